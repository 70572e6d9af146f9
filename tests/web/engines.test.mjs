// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page in every browser engine engines_test.sh started (Chromium, Firefox, WebKitGTK):
// each behaviour one test, run in each engine, as a subtest of its own, through the
// engine-neutral driver of engines.mjs. What needs Chromium's own device emulation, touch
// input, throttling or reports is in page.test.mjs and screens.test.mjs.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { after, afterEach, before, test } from "node:test";
import { connectEngines } from "./engines.mjs";
import { blocksShown, modelCheck, readState, showsOnlyScreen } from "./page_checks.mjs";

// The design of game/design.h as the site has it (its design.js).
const design = await readFile(join(process.env.HEADPOP_SITE_DIR, "design.js"), "utf8");
const { CLIENT_HEIGHT, CLIENT_WIDTH, CONTROLS, PLAYFIELD, TITLE_PICTURE } =
  await import(`data:text/javascript,${encodeURIComponent(design)}`);

let engines = [];
before(async () => { engines = await connectEngines(); });
after(() => Promise.all(engines.map((engine) => engine.close())));
const opened = [];
afterEach(() => Promise.all(opened.splice(0).map((page) => page.close().catch(() => {}))));

// One test of a behaviour, run in each engine as a subtest of its own.
function inEveryEngine(name, run) {
  test(name, async (t) => {
    assert.ok(engines.length > 0, "no engine started");
    for (const engine of engines) {
      await t.test(engine.name, (st) => run(st, engine));
    }
  });
}

// The page, started, in a window of width x height CSS pixels.
async function open(engine, { width = 480, height = 520, ratio = 1 } = {}) {
  const page = await engine.open({ width, height, ratio });
  opened.push(page);
  await page.waitFor(() => document.documentElement.dataset.shown === "ready", null, 30000);
  return page;
}

const state = (page) => page.evaluate(readState);

// A point of the window's client area, in the page's CSS pixels.
async function clickAt(page, x, y) {
  const [left, top, scale] = await page.evaluate(() => {
    const r = document.getElementById("Form1").getBoundingClientRect();
    return [r.left, r.top, r.width / document.getElementById("Form1").offsetWidth];
  });
  await page.click(left + x * scale, top + y * scale);
}
const middleOf = (id) => {
  const { left, top, width, height } = CONTROLS[id];
  return [left + Math.floor(width / 2), top + Math.floor(height / 2)];
};
const onField = (x, y) => [PLAYFIELD.left + x, PLAYFIELD.top + y];
// The middle of an element, in the page's CSS pixels.
const centreOf = (page, selector) => page.evaluate((s) => {
  const r = document.querySelector(s).getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
}, selector);

const playing = (page) => page.waitFor(() => globalThis.headpop.timers[0].enabled);

inEveryEngine("the title and the window's controls as it opens", async (t, engine) => {
  const page = await open(engine);
  const layout = await page.evaluate(() => {
    const form = document.getElementById("Form1").getBoundingClientRect();
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return [r.left - form.left, r.top - form.top, r.width, r.height];
    };
    const ids = ["Form1", "Picture1", "Command1", "Command2", "Label4", "scorelbl", "Label1",
      "levellbl", "Label3"];
    const result = Object.fromEntries(ids.map((id) => [id, box(document.getElementById(id))]));
    const canvas = document.querySelector("#Picture1 canvas");
    result.canvas = box(canvas);
    result.canvasPixels = [canvas.width, canvas.height];
    result.formOnWholePixels = Number.isInteger(form.left) && Number.isInteger(form.top);
    return result;
  });
  const rect = ({ left, top, width, height }) => [left, top, width, height];
  assert.deepEqual(layout.Form1, [0, 0, CLIENT_WIDTH, CLIENT_HEIGHT]);
  assert.ok(layout.formOnWholePixels, "the window lies on whole pixels");
  assert.deepEqual(layout.canvas, rect(PLAYFIELD));
  assert.deepEqual(layout.canvasPixels, [PLAYFIELD.width, PLAYFIELD.height]);
  for (const id of ["Picture1", "Command1", "Command2", "Label4", "scorelbl", "Label1", "Label3"]) {
    assert.deepEqual(layout[id], rect(CONTROLS[id]), id);
  }
  // Sized to its text in whole pixels, "00" 14 pixels wide as on the desktop.
  const { levellbl } = CONTROLS;
  assert.deepEqual(layout.levellbl, [levellbl.left, levellbl.top, 18, levellbl.height]);

  const texts = await page.evaluate(() => Object.fromEntries(
    ["Label4", "scorelbl", "Label1", "levellbl", "Label3"].map((id) => {
      const element = document.getElementById(id);
      const style = getComputedStyle(element);
      return [id, [element.textContent, style.color, style.textAlign,
        style.fontFamily.replaceAll('"', ""), style.fontSize, style.fontWeight]];
    })));
  const small = "Headpop Small Labels, DejaVu Sans Condensed, sans-serif";
  assert.deepEqual(texts.Label4, ["Poin :", "rgb(255, 255, 255)", "start", small, "11px", "700"]);
  assert.deepEqual(texts.scorelbl, ["00", "rgb(0, 255, 255)", "center", small, "11px", "700"]);
  assert.deepEqual(texts.Label1, ["Level :", "rgb(255, 255, 255)", "start", small, "11px", "700"]);
  assert.deepEqual(texts.levellbl, ["00", "rgb(255, 255, 0)", "start", small, "11px", "700"]);
  assert.deepEqual(texts.Label3, ["About ?", "rgb(128, 128, 128)", "start",
    "Headpop About Label, DejaVu Sans, sans-serif", "12px", "700"]);
  assert.equal(await page.evaluate(() => document.querySelector("#Label3 u").textContent), "A");
  assert.ok(await page.evaluate(() => document.fonts.check('bold 11px "Headpop Small Labels"') &&
    document.fonts.check('bold 12px "Headpop About Label"')), "the faces are loaded");
  // The buttons: their tooltips and names.
  assert.deepEqual(await page.evaluate(() => ["Command1", "Command2"].map((id) => {
    const button = document.getElementById(id);
    return [button.title, button.getAttribute("aria-label")];
  })), [["Let's Get it on !!", "Start"], ["I want Out..", "Quit"]]);

  // The title picture on the playfield; no timer runs; Start has the focus.
  assert.equal(await showsOnlyScreen(page, TITLE_PICTURE), "");
  const s = await state(page);
  assert.equal(s.gameOver, -1);
  assert.ok(!s.timer1 && !s.timer2);
  assert.equal(await page.evaluate(() => document.activeElement.id), "Command1");
});

inEveryEngine("Start: by a click, by Space and by Enter; Tab goes to the playfield and Quit",
  async (t, engine) => {
    const page = await open(engine);
    const focused = () => page.evaluate(() => document.activeElement.id);
    await clickAt(page, ...middleOf("Command1"));
    await playing(page);
    assert.equal(await page.evaluate(() => document.getElementById("scorelbl").textContent), " 0");
    assert.equal((await state(page)).level, 1);
    // About ends the game; Space on the focused Start begins the next.
    await clickAt(page, ...middleOf("Label3"));
    assert.equal((await state(page)).gameOver, -1);
    await page.evaluate(() => document.getElementById("Command1").focus());
    await page.press("Space");
    await playing(page);
    await clickAt(page, ...middleOf("Label3"));
    await page.evaluate(() => document.getElementById("Command1").focus());
    await page.press("Enter");
    await playing(page);
    assert.equal((await state(page)).level, 1);
    await page.evaluate(() => document.getElementById("Command1").focus());
    await page.press("Tab");
    assert.equal(await focused(), "Picture1");
    await page.press("Tab");
    assert.equal(await focused(), "Command2");
  });

// The heads held still: the movement timer stopped and ticked by hand, until a head is
// wholly in view.
async function headInView(page) {
  await page.evaluate(() => globalThis.headpop.timers[0].stop());
  for (let ticks = 0; ticks < 200; ticks += 1) {
    const head = (await state(page)).targets.find((target) => target.kind !== 0 &&
      target.y >= 0 && target.y <= 250 && target.x >= 0 && target.x <= 270);
    if (head !== undefined) {
      return head;
    }
    await page.evaluate(() => globalThis.headpop.timers[0].onTick());
  }
  throw new Error("no head came into view");
}

inEveryEngine("a hit scores 10 and explodes; a miss scores nothing", async (t, engine) => {
  const page = await open(engine);
  await clickAt(page, ...middleOf("Command1"));
  await playing(page);
  const head = await headInView(page);
  await clickAt(page, ...onField(Math.round(head.x) + 18, Math.round(head.y) + 18));
  let s = await state(page);
  assert.equal(s.score, 10, "the head was hit");
  assert.equal(s.remaining, 19);
  assert.ok(s.blasts.some((blast) => blast.stage !== 0), "an explosion where it was");
  assert.equal(await page.evaluate(() => document.getElementById("scorelbl").textContent), " 10");
  // A miss: no head is near the top of the field, which they have not reached.
  const shots = await page.evaluate(() => globalThis.headpop.delivered.counts.Picture1_MouseUp);
  await clickAt(page, ...onField(5, 5));
  s = await state(page);
  assert.equal(await page.evaluate(() => globalThis.headpop.delivered.counts.Picture1_MouseUp),
    shots + 1, "the miss reached the rules");
  assert.equal(s.score, 10);
  assert.equal(s.remaining, 19);
  assert.equal(await page.evaluate(modelCheck), "");
});

inEveryEngine("the quit question: modal, Yes the default, the game going on; Yes ends it all",
  async (t, engine) => {
    const page = await open(engine);
    await clickAt(page, ...middleOf("Command1"));
    await playing(page);
    await clickAt(page, ...middleOf("Command2"));
    const asked = await page.evaluate(() => {
      const dialog = document.getElementById("QuitQuestion");
      return [dialog.open && dialog.matches(":modal"),
        document.getElementById("QuitTitle").textContent,
        document.getElementById("QuitPrompt").textContent,
        [...dialog.querySelectorAll("button")].map((button) => button.textContent),
        document.activeElement.textContent];
    });
    assert.deepEqual(asked, [true, "I don't believe it !!", "Are you sure to go to Hell ??",
      ["Yes", "No"], "Yes"]);
    const ticks = () => page.evaluate(() => globalThis.headpop.timers[0].ticks);
    const before = await ticks();
    await page.waitFor((count) => globalThis.headpop.timers[0].ticks > count, before);

    await page.click(...await centreOf(page, "#QuitQuestion button[value=no]"));
    assert.ok(!(await page.evaluate(() => document.getElementById("QuitQuestion").open)));
    const s = await state(page);
    assert.ok(s.playing && s.timer1 && s.timer2, "No goes on with the game");

    await clickAt(page, ...middleOf("Command2"));
    await page.press("Enter"); // Yes, the default
    await page.waitFor(() => document.body.childElementCount === 0);
    assert.ok(await page.evaluate(() => globalThis.headpop.timers.every((timer) => !timer.enabled)),
      "no timer runs after the end");
  });

// Each size in CSS pixels, with the blocks expected at each pixel ratio: whole blocks of the
// largest size that fits, or 0 for uneven blocks where whole ones would leave the window
// under three quarters of the size the page allows.
const FITS = [
  ["480 x 520", 480, 520, { 1: 1, 1.5: 0, 2: 2 }],
  ["800 x 600", 800, 600, { 1: 0, 1.5: 2, 2: 0 }],
];

// Defines windowOnPage in the page: the window's left, top, right and bottom on the page.
function windowOnPage() {
  globalThis.windowOnPage = () => {
    const r = document.getElementById("Form1").getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom];
  };
}

inEveryEngine("fitted to every size and pixel ratio, every playfield pixel a block of its own",
  async (t, engine) => {
    for (const ratio of engine.ratios) {
      const [, width, height] = FITS[0];
      const page = await open(engine, { width, height, ratio });
      await page.evaluate(windowOnPage);
      for (const [name, w, h, blocks] of FITS) {
        const where = `${name} at ${ratio}`;
        await page.resize(w, h);
        await page.waitFor(([ww, hh]) => innerWidth === ww && innerHeight === hh, [w, h]);
        // Fitted again to the new size: centred, to the device pixel.
        await page.waitFor((r) => {
          const [left, top, right, bottom] = globalThis.windowOnPage();
          return devicePixelRatio === r && Math.abs(left - (innerWidth - right)) * r <= 2 &&
            Math.abs(top - (innerHeight - bottom)) * r <= 2;
        }, ratio);
        const fitted = await page.evaluate(() => ({ scale: globalThis.headpop.fit.scale,
          form: globalThis.windowOnPage(), scroll: [scrollX, scrollY,
            document.documentElement.scrollWidth - document.documentElement.clientWidth] }));
        assert.deepEqual(fitted.scroll, [0, 0, 0], `${where}: the page scrolls`);
        const [left, top, right, bottom] = fitted.form;
        // Within the layout's own steps, 1/64 of a CSS pixel, which painting rounds away.
        assert.ok(left >= 0 && top >= 0 && right <= w + 1 / 64 && bottom <= h + 1 / 64,
          `${where}: the window at ${fitted.form} is cut off`);
        const allowed = Math.min(w * ratio / CLIENT_WIDTH, h * ratio / CLIENT_HEIGHT);
        const block = blocks[ratio];
        if (block !== 0) {
          assert.equal(fitted.scale, block, `${where}: blocks of ${fitted.scale}`);
        } else {
          assert.ok(Math.abs(fitted.scale - allowed) < 1e-9, `${where}: blocks of ${fitted.scale}`);
        }
        assert.equal(await blocksShown(page, block), "", where);
      }
      await page.close();
    }
  });

inEveryEngine("sound: held back until the first click, then running", async (t, engine) => {
  const page = await open(engine);
  // The page makes no sound device of its own before the player acts, and the browser
  // would not let one play.
  assert.equal(await page.evaluate(() => globalThis.headpop.audio), null);
  assert.equal(await page.evaluate(async () => {
    const probe = new AudioContext();
    await new Promise((resolve) => { setTimeout(resolve, 500); });
    const held = probe.state;
    await probe.close();
    return held;
  }), "suspended");
  await clickAt(page, ...middleOf("Command1"));
  await page.waitFor(() => globalThis.headpop.audio?.state === "running", null, 15000);
  await clickAt(page, ...onField(5, 5)); // a miss, with its shot's sound
  await page.waitFor(() => globalThis.headpop.played.names.length === 1);
  assert.deepEqual(await page.evaluate(() => globalThis.headpop.played.names), ["fire.wav"]);
});

inEveryEngine("once loaded, the page plays offline, with its sound", async (t, engine) => {
  const page = await open(engine);
  // The worker becomes active once it has kept every file of the site.
  await page.waitFor(async () => (await navigator.serviceWorker.getRegistration())?.active
    ?.state === "activated", null, 30000);
  page.goOffline();
  assert.equal(await page.evaluate(async (url) => {
    try {
      await fetch(`${url}nothing-kept-${Math.random()}`, { cache: "no-store" });
      return "fetched";
    } catch {
      return "offline";
    }
  }, page.url), "offline");
  await page.reload();
  await page.waitFor(() => document.documentElement.dataset.shown === "ready", null, 30000);
  assert.equal(await showsOnlyScreen(page, TITLE_PICTURE), "");
  await clickAt(page, ...middleOf("Command1"));
  await playing(page);
  await page.waitFor(() => globalThis.headpop.audio?.state === "running", null, 15000);
  await clickAt(page, ...onField(5, 5));
  await page.waitFor(() => globalThis.headpop.played.names.length === 1);
});

// The texts measured: the labels (inside their sunken borders) and the question's texts and
// its No button (their letters alone; Yes has the focus, and a dotted ring around them),
// each with the largest share of its ink that may be grey. Drawn at its size, a bold text's
// strokes are two device pixels wide or more, with grey only along their edges: about a
// third of its ink, where a bitmap enlarged by 1.43 has a half; the thinner strokes of the
// regular face are grey for a half, and for three quarters and more when so enlarged.
const TEXTS = [["#Label4", "inside", 0.4], ["#scorelbl", "inside", 0.4],
  ["#Label1", "inside", 0.4], ["#levellbl", "inside", 0.4], ["#Label3", "inside", 0.4],
  ["#QuitTitle", "letters", 0.4], ["#QuitPrompt", "letters", 0.65],
  ["#QuitQuestion button[value=no]", "letters", 0.65]];

// For each box (CSS pixels) of the screenshot, holding a text on a plain background: how
// many of its pixels are inked (a quarter of the way or more from the background, the
// commonest colour on the box's edge, to the text's colour, the farthest from it) and the
// share of those that are grey, under three quarters of the way. Text drawn at its size
// has grey only along the edges of its strokes; text enlarged as a bitmap at a fractional
// scale blurs, and is grey through and through.
function inkShares([base64, boxes]) {
  return (async () => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes]));
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    scratch.drawImage(bitmap, 0, 0);
    const image = scratch.getImageData(0, 0, bitmap.width, bitmap.height);
    const ratio = devicePixelRatio;
    return boxes.map(({ box: [left, top, width, height] }) => {
      const x0 = Math.floor(left * ratio);
      const y0 = Math.floor(top * ratio);
      const x1 = Math.ceil((left + width) * ratio);
      const y1 = Math.ceil((top + height) * ratio);
      const at = (x, y) => [0, 1, 2].map((c) => image.data[(y * image.width + x) * 4 + c]);
      const counts = new Map();
      const edge = [];
      for (let x = x0; x < x1; x += 1) {
        edge.push([x, y0], [x, y1 - 1]);
      }
      for (let y = y0; y < y1; y += 1) {
        edge.push([x0, y], [x1 - 1, y]);
      }
      for (const [x, y] of edge) {
        const key = at(x, y).join();
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
      const ground = [...counts].sort((a, b) => b[1] - a[1])[0][0].split(",").map(Number);
      // How far each pixel is from the background, against the farthest one: the text's
      // own colour as the engine draws it.
      const away = (x, y) => Math.hypot(...at(x, y).map((v, c) => v - ground[c]));
      let farthest = 1;
      for (let y = y0; y < y1; y += 1) {
        for (let x = x0; x < x1; x += 1) {
          farthest = Math.max(farthest, away(x, y));
        }
      }
      let inked = 0;
      let between = 0;
      for (let y = y0; y < y1; y += 1) {
        for (let x = x0; x < x1; x += 1) {
          const t = away(x, y) / farthest;
          inked += t > 0.25 ? 1 : 0;
          between += t > 0.25 && t < 0.75 ? 1 : 0;
        }
      }
      return { ground: `rgb(${ground.join(", ")})`, inked, grey: between / Math.max(1, inked) };
    });
  })();
}

// How grey each text is on the screen. Rectangles of a zoomed element come in its own
// pixels in some engines, in the page's in others: its width on the page tells which.
async function greyness(page) {
  const boxes = await page.evaluate((texts) => {
    const zoom = globalThis.headpop.fit.scale / devicePixelRatio;
    return texts.map(([selector, part]) => {
      const element = document.querySelector(selector);
      const toPage = element.offsetWidth * zoom / element.getBoundingClientRect().width;
      let r = element.getBoundingClientRect();
      const inset = part === "inside" ? 3 * zoom / toPage : 0;
      if (part === "letters") {
        const range = document.createRange();
        range.selectNodeContents(element);
        r = range.getBoundingClientRect();
      }
      return { box: [r.left + inset, r.top + inset, r.width - 2 * inset, r.height - 2 * inset]
        .map((v) => v * toPage) };
    });
  }, TEXTS);
  const measured = await page.evaluate(inkShares,
    [(await page.screenshot()).toString("base64"), boxes]);
  return TEXTS.map(([selector, , most], i) => ({ selector, most, ...measured[i] }));
}

inEveryEngine("texts drawn at the fitted size, never enlarged as a bitmap", async (t, engine) => {
  // 800 x 600: blocks of 1.43 device pixels.
  const page = await open(engine, { width: 800, height: 600 });
  assert.ok(!Number.isInteger(await page.evaluate(() => globalThis.headpop.fit.scale)));
  await page.evaluate(() => document.getElementById("Command2").click());
  await page.waitFor(() => document.getElementById("QuitQuestion").open);
  const measured = await greyness(page);
  const report = ({ selector, inked, grey }) =>
    `${selector}: ${grey.toFixed(2)} of its ${inked} inked pixels grey`;
  for (const text of measured) {
    t.diagnostic(report(text));
  }
  for (const text of measured) {
    assert.ok(text.inked > 20, `${report(text)}: no text found`);
    assert.ok(text.grey <= text.most, `soft: ${report(text)}, not ${text.most}`);
  }
});
