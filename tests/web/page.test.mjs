// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page in Debian's Chromium, headless, driven through its DevTools socket: what needs
// Playwright's routes and mouse or Chromium's own reports (the start-up's loads and files,
// the pointer, the About label's highlight, a game's timing, the mouse's buttons, the
// sound's files, a run of random events). What every engine shares is in engines.test.mjs.
// page_test.sh starts the web server and the browser and hands over HEADPOP_SITE_URL and
// HEADPOP_CHROMIUM.
import assert from "node:assert/strict";
import { test } from "node:test";
import { useBrowser } from "./browser_session.mjs";
import { modelCheck, readState, showsOnlyScreen, siteDesign } from "./page_checks.mjs";
import { readTestModule } from "./page_hooks.mjs";

const url = process.env.HEADPOP_SITE_URL;
const { CONTROLS, GUNSIGHT_HOT_SPOT, GUNSIGHT_PICTURE, PLAYFIELD, TITLE_PICTURE } =
  await siteDesign(url);
const session = useBrowser();
const { opened } = session;

const openPage = ({ scale = 1, routes = [], plain = false } = {}) =>
  session.openPage(url, { viewport: { width: 480, height: 520 }, scale, routes, plain });

const state = (page) => page.evaluate(readState);
const idle = (milliseconds) => new Promise((resolve) => { setTimeout(resolve, milliseconds); });

// A point of the window's client area, on the screen.
async function at(page, x, y) {
  const box = await page.locator("#Form1").boundingBox();
  return { x: box.x + x, y: box.y + y };
}
async function moveTo(page, x, y) {
  const p = await at(page, x, y);
  await page.mouse.move(p.x, p.y);
}
async function clickAt(page, x, y, options = {}) {
  const p = await at(page, x, y);
  await page.mouse.click(p.x, p.y, options);
}
// Where the drawing area begins.
const onField = (x, y) => [PLAYFIELD.left + x, PLAYFIELD.top + y];
// The middle of a control, where a player clicks it.
const middleOf = (id) => {
  const { left, top, width, height } = CONTROLS[id];
  return [left + Math.floor(width / 2), top + Math.floor(height / 2)];
};

async function waitFor(page, predicate, arg, timeout = 10000) {
  await page.waitForFunction(predicate, arg, { timeout, polling: 10 });
}

async function startGame(page) {
  await clickAt(page, ...middleOf("Command1"));
  await waitFor(page, () => globalThis.headpop.timers[0].enabled);
}

test("the page starts on every load", async () => {
  // Chromium at times fails to read a preloaded file as a Blob, and a page that read its
  // files so stayed black one load in thirty to sixty here: sixty loads catch that most of
  // the time, and each load counts any file read as a Blob, which catches it always.
  // A load that stalls so never starts, however long it is given: a minute each keeps a
  // busy machine's slow load from passing for one.
  const patience = 60000;
  const stalled = [];
  let blobs = 0;
  for (let load = 0; load < 60; load += 1) {
    const context = await session.browser.newContext();
    opened.push(context);
    await context.addInitScript(() => {
      const read = Response.prototype.blob;
      globalThis.blobsRead = 0;
      Response.prototype.blob = function blob() {
        globalThis.blobsRead += 1;
        return read.call(this);
      };
    });
    const page = await context.newPage();
    await page.goto(url, { waitUntil: "commit", timeout: patience });
    try {
      await page.waitForFunction(() => document.documentElement.dataset.shown === "ready",
        null, { timeout: patience, polling: 50 });
    } catch {
      stalled.push(`load ${load}: ${await page.evaluate(() =>
        document.documentElement.dataset.shown ?? "nothing shown")}`);
    }
    blobs += await page.evaluate(() => globalThis.blobsRead);
    await context.close();
  }
  assert.deepEqual(stalled, [], "loads that never showed the window");
  assert.equal(blobs, 0, "files read as a Blob");
});

test("the first screen's files come first: the rest wait until its paint is on the screen",
  async () => {
    const page = await openPage({ plain: true });
    const { firstPaint, files } = await page.evaluate(() => ({
      firstPaint: performance.getEntriesByName("first-contentful-paint")[0]?.startTime,
      files: performance.getEntriesByType("resource").map((file) => [
        new URL(file.name).pathname.replace(/^.*\/(pictures\/)?/, ""), file.startTime]),
    }));
    assert.ok(firstPaint > 0, "no first contentful paint reported");
    const shown = new Map(files);
    // The title's picture comes before it; every other picture of the module's, the
    // gunsight and the sounds' bytes (each sound's last request: its first asks only
    // whether it is there) after it. The browser asks for the icons in its own time.
    assert.ok(shown.get(`${TITLE_PICTURE}.png`) < firstPaint, "the title picture came late");
    const later = [...shown].filter(([name]) => (name.endsWith(".png") &&
      name !== `${TITLE_PICTURE}.png` && !/^(window|start|quit)\.png$|icon/.test(name)) ||
      name.endsWith(".wav"));
    assert.ok(later.length >= 20, `only ${later.length} pictures and sounds asked for`);
    for (const [name, start] of later) {
      assert.ok(start >= firstPaint, `${name} asked for ${firstPaint - start} ms before the paint`);
    }
    assert.deepEqual(page.errors, []);
  });

test("start-up copes with a dropped file and a server that does not know the module's type",
  async () => {
    let drops = 0;
    const page = await openPage({ routes: [
      // The first two requests for the title picture (its preload and its first load)
      // find the connection reset.
      [`**/pictures/${TITLE_PICTURE}.png`, (route) => {
        drops += 1;
        return drops <= 2 ? route.abort("connectionreset") : route.continue();
      }],
      ["**/headpop.wasm", async (route) => {
        await route.fulfill({ body: await readTestModule(),
          contentType: "application/octet-stream" });
      }],
    ] });
    assert.ok(drops >= 3, `the title picture was asked for ${drops} times`);
    assert.equal(await showsOnlyScreen(page, TITLE_PICTURE), "");
    assert.ok((await state(page)).soundOn);
    assert.deepEqual(page.errors, []);
  });

test("the pointer: the gunsight over the drawing area, the arrow on its border", async () => {
  const page = await openPage();
  const cursors = await page.evaluate(() => [
    getComputedStyle(document.querySelector("#Picture1 canvas")).cursor,
    getComputedStyle(document.getElementById("Picture1")).cursor]);
  // At one device pixel per window pixel: the gunsight as drawn, then the same for the
  // page's edge, where browsers drop a large pointer.
  const hot = GUNSIGHT_HOT_SPOT;
  const gunsight =
    `image-set\\(url\\("[^"]*pictures/${GUNSIGHT_PICTURE}-1x\\.png"\\) 1dppx\\) ${hot} ${hot}`;
  assert.match(cursors[0], new RegExp(`^${gunsight}, ${gunsight}, crosshair$`));
  assert.equal(cursors[1], "default");
});

test("the About label's highlight follows the window's rule", async () => {
  const page = await openPage();
  const colour = () => page.evaluate(() => getComputedStyle(document.getElementById("Label3")).color);
  const grey = "rgb(128, 128, 128)";
  const yellow = "rgb(255, 255, 0)";
  // [where, x, y, colour afterwards]
  const path = [
    ["the About label", 284, 394, yellow],
    ["the score label", 80, 368, yellow],
    ["the playfield", 150, 150, yellow],
    ["the level label's title", 60, 392, yellow],
    ["the window's background", 8, 8, grey],
    ["the About label", 270, 390, yellow],
    ["Start", 152, 384, grey],
    ["the About label", 300, 400, yellow],
    ["Quit", 224, 384, grey],
    ["the About label", 284, 394, yellow],
    ["the playfield's border", 17, 200, yellow],
    ["the window's background", 340, 412, grey],
  ];
  for (const [where, x, y, expected] of path) {
    await moveTo(page, x, y);
    assert.equal(await colour(), expected, `after a move over ${where}`);
  }
  // Leaving the window changes nothing.
  await moveTo(page, 284, 394);
  await page.mouse.move(2, 2);
  assert.equal(await colour(), yellow);
});

test("a game: heads rise 10 px per 200 ms, a hit scores, its explosion goes", async () => {
  const page = await openPage();
  await startGame(page);
  assert.equal(await page.textContent("#scorelbl"), " 0");
  assert.equal(await page.textContent("#levellbl"), " 1");
  // " 1" is narrower than "00": the label follows its text, from the same left edge.
  const level = await page.locator("#levellbl").boundingBox();
  const form = await page.locator("#Form1").boundingBox();
  assert.deepEqual([level.x - form.x, level.width], [88, 14]);
  let s = await state(page);
  assert.equal(s.timer1Interval, 200);
  assert.equal(await page.evaluate(() => globalThis.headpop.timers[0].interval), 200);
  assert.equal(await page.evaluate(() => globalThis.headpop.timers[1].interval), 80);

  // Ten movement ticks, each noted as it runs: every head that stays rises 10 px on each,
  // and each is due on the timer's 200 ms grid and runs once it is due. A busy machine may
  // run one late, and drop one that came a whole interval late: how close to time they
  // come is the benchmark's to judge (timer1_mean_ms), not a test's. Then the heads are
  // held still, so that a head stays where the test saw it until its click lands.
  const ticks = await page.evaluate(async (readStateText) => {
    const read = new Function(`return (${readStateText})()`);
    const timer = globalThis.headpop.timers[0];
    const { onTick } = timer;
    const seen = [];
    await new Promise((resolve) => {
      timer.onTick = () => {
        const at = performance.now();
        onTick();
        seen.push({ due: timer.lastDue, at, targets: read().targets });
        if (seen.length === 10) {
          timer.onTick = onTick;
          timer.stop();
          resolve();
        }
      };
    });
    return seen;
  }, readState.toString());
  for (let i = 1; i < ticks.length; i += 1) {
    const apart = ticks[i].due - ticks[i - 1].due;
    assert.ok(apart > 0 && Math.abs(apart / 200 - Math.round(apart / 200)) < 1e-9,
      `ticks due ${apart} ms apart, off the 200 ms grid`);
    for (const before of ticks[i - 1].targets) {
      const now = ticks[i].targets[before.slot - 1];
      if (before.kind !== 0 && now.kind === before.kind && now.y < before.y) {
        assert.equal(before.y - now.y, 10, `slot ${before.slot} rose 10 px`);
      }
    }
  }
  // setTimeout takes whole milliseconds, cutting off the timer's fraction of one: a tick
  // comes up to one before it is due.
  const lateness = ticks.map((t) => t.at - t.due);
  assert.ok(lateness.every((late) => late > -1), `ticks ran early: ${lateness}`);

  // Every explosion tick's stages, noted as it runs, from before the hit on.
  await page.evaluate((readStateText) => {
    const read = new Function(`return (${readStateText})()`);
    const timer = globalThis.headpop.timers[1];
    const { onTick } = timer;
    globalThis.blastStages = [];
    timer.onTick = () => {
      onTick();
      globalThis.blastStages.push(read().blasts.map((blast) => blast.stage));
    };
  }, readState.toString());
  // Shoot the first head in view until one is hit.
  let hit = null;
  for (let attempt = 0; attempt < 100 && hit === null; attempt += 1) {
    s = await state(page);
    const head = s.targets.find((t) => t.kind !== 0 && t.y < 250 && t.y > -20 &&
      t.x > -20 && t.x < 290);
    if (head === undefined) {
      await page.evaluate(() => globalThis.headpop.timers[0].onTick()); // a tick by hand
      continue;
    }
    await clickAt(page, ...onField(Math.round(head.x) + 18, Math.round(head.y) + 18));
    s = await state(page);
    if (s.score > 0) {
      hit = s.blasts.find((b) => b.stage !== 0);
    }
  }
  assert.ok(hit, "a head was hit");
  assert.equal(await page.textContent("#scorelbl"), " 10");
  // The hit used up one of the level's 20 heads, as each head that got away before did.
  s = await state(page);
  assert.equal(s.remaining + s.escaped, 19);
  // A stage further on each explosion tick after the hit (which shows the first), gone at
  // the fifth, however late a busy machine runs them.
  const stagesSinceHit = (slot) => {
    const stages = globalThis.blastStages.map((all) => all[slot - 1]);
    const first = stages.findIndex((stage) => stage !== 0);
    return first < 0 ? [] : stages.slice(first);
  };
  await waitFor(page, `(${stagesSinceHit})(${hit.slot}).includes(0)`);
  assert.deepEqual((await page.evaluate(stagesSinceHit, hit.slot)).slice(0, 5), [2, 3, 4, 5, 0],
    "the explosion's stage after each tick from the hit");
  assert.equal(await page.evaluate(modelCheck), "");

  // About: the title, timers stopped.
  await clickAt(page, ...middleOf("Label3"));
  s = await state(page);
  assert.ok(!s.timer1 && !s.timer2);
  assert.ok(await page.evaluate(() => globalThis.headpop.timers.every((t) => !t.enabled)));
  assert.equal(await showsOnlyScreen(page, TITLE_PICTURE), "");
  assert.deepEqual(page.errors, []);
});

test("a press on the drawing area shoots wherever it is released; one on the border never",
  async () => {
    const page = await openPage();
    await startGame(page);
    const releases = () => page.evaluate(() => globalThis.headpop.delivered.counts
      .Picture1_MouseUp ?? 0);
    const last = () => page.evaluate(() => globalThis.headpop.delivered.last.Picture1_MouseUp);

    // Pressed on the border, released inside: no shot.
    let p = await at(page, 17, 100);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    p = await at(page, ...onField(50, 50));
    await page.mouse.move(p.x, p.y);
    await page.mouse.up();
    assert.equal(await releases(), 0);

    // Pressed inside with the right button, released outside the page: a shot, there.
    p = await at(page, ...onField(0, 0));
    await page.mouse.move(p.x, p.y);
    await page.mouse.down({ button: "right" });
    await page.mouse.move(p.x - 60, p.y + 600);
    await page.mouse.up({ button: "right" });
    assert.equal(await releases(), 1);
    assert.deepEqual(await last(), [2, 0, -60, 600]);

    // The corners of the drawing area arrive as (0, 0) and (width - 1, height - 1).
    const corner = [PLAYFIELD.width - 1, PLAYFIELD.height - 1];
    await clickAt(page, ...onField(...corner));
    assert.deepEqual((await last()).slice(2), corner);
    await page.keyboard.down("Shift");
    await clickAt(page, ...onField(0, 0), { button: "middle" });
    await page.keyboard.up("Shift");
    assert.deepEqual(await last(), [4, 1, 0, 0]);
  });

test("sound: both files decoded, a new effect cuts off the one playing; one missing, none",
  async () => {
    let page = await openPage();
    assert.ok((await state(page)).soundOn);
    await startGame(page); // the click unlocks the page's sound
    await waitFor(page, () => globalThis.headpop.audio?.state === "running");
    // Two misses (no head is near the top yet), sent together: the second comes while the
    // first still sounds, however busy the machine.
    const first = await at(page, ...onField(5, 5));
    const second = await at(page, ...onField(6, 5));
    await Promise.all([page.mouse.click(first.x, first.y), page.mouse.click(second.x, second.y)]);
    await waitFor(page, () => globalThis.headpop.played.names.length === 2);
    const played = await page.evaluate(() => globalThis.headpop.played);
    assert.deepEqual(played.names, ["fire.wav", "fire.wav"]);
    assert.equal(played.cutOff, 1);

    page = await openPage({ routes: [["**/fire.wav", (route) => route.fulfill({ status: 404 })]] });
    assert.ok(!(await state(page)).soundOn);
    await startGame(page);
    await clickAt(page, ...onField(5, 5));
    assert.deepEqual(await page.evaluate(() => globalThis.headpop.played.names), []);
  });

test("after a run of random events every pixel is the screen XOR the sprites held", async () => {
  const page = await openPage();
  await startGame(page);
  // A repeatable run: a small generator of our own.
  let seed = 20260;
  const random = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  let checks = 0;
  for (let event = 0; event < 80; event += 1) {
    const r = random();
    const s = await state(page);
    if (!s.playing && r < 0.8) {
      await clickAt(page, ...middleOf("Command1")); // Start, or continue
    } else if (r < 0.45) {
      const heads = s.targets.filter((t) => t.kind !== 0 && t.y < 280 && t.x < 300);
      const head = heads[Math.floor(random() * heads.length)];
      if (head !== undefined) {
        await clickAt(page, ...onField(Math.max(0, Math.round(head.x) + 18),
          Math.max(0, Math.round(head.y) + 18)));
      }
    } else if (r < 0.6) {
      await clickAt(page, ...onField(Math.floor(random() * PLAYFIELD.width),
        Math.floor(random() * PLAYFIELD.height)),
        { button: random() < 0.5 ? "left" : "middle" });
    } else if (r < 0.9) {
      await idle(Math.floor(random() * 250));
    } else if (r < 0.95) {
      await clickAt(page, ...middleOf("Command1"));
    } else {
      await clickAt(page, ...middleOf("Label3"));
    }
    if (event % 20 === 19) {
      assert.equal(await page.evaluate(modelCheck), "", `after event ${event}`);
      checks += 1;
    }
  }
  assert.equal(checks, 4);
  assert.deepEqual(page.errors, []);
});
