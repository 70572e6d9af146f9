// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page on phones, tablets and large screens, under fingers, on a slow network, and its
// sound from the first tap, in Debian's Chromium with its own device emulation and touch
// input. page_test.sh starts the web server and the browser (which holds sound back until
// the page is used) and hands over HEADPOP_SITE_URL and HEADPOP_CHROMIUM; with
// HEADPOP_SCREENSHOTS set to a folder, the screens' pictures are written there.
import assert from "node:assert/strict";
import { writeFile } from "node:fs/promises";
import { test } from "node:test";
import { blocksShown, readState, siteDesign } from "./page_checks.mjs";
import { useBrowser } from "./browser_session.mjs";
import { serveTestHooks } from "./page_hooks.mjs";

const url = process.env.HEADPOP_SITE_URL;
const { CLIENT_HEIGHT, CLIENT_WIDTH, GUNSIGHT_PICTURE, PICTURES, PLAYFIELD } =
  await siteDesign(url);
const screenshots = process.env.HEADPOP_SCREENSHOTS;
const session = useBrowser();
const { opened } = session;

const PHONE = { width: 360, height: 740, ratio: 3, mobile: true };

async function openPage({ width, height, ratio, mobile }, { wait = true, setUp } = {}) {
  const context = await session.browser.newContext({ viewport: { width, height },
    deviceScaleFactor: ratio, isMobile: mobile, hasTouch: mobile });
  opened.push(context);
  await serveTestHooks(context);
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.cdp = await context.newCDPSession(page);
  await setUp?.(page);
  // Opened by the page itself, not by the browser, which would count its own navigation
  // as the player's activation.
  await page.goto("about:blank");
  await page.evaluate((address) => { location.href = address; }, url);
  await page.waitForURL(url, { waitUntil: "commit" });
  if (wait) {
    await page.waitForFunction(() => document.documentElement.dataset.shown === "ready");
  }
  return page;
}

// Read in the page without the player's activation, which Playwright's own evaluation
// would give it.
async function quietly(page, expression) {
  const { result } = await page.cdp.send("Runtime.evaluate",
    { expression, awaitPromise: true, returnByValue: true });
  return result.value;
}

const state = (page) => page.evaluate(readState);
// Read without activating the page (see quietly).
const box = async (page, selector) => JSON.parse(await quietly(page, `(() => {
  const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
  return JSON.stringify({ x: r.left, y: r.top, width: r.width, height: r.height });
})()`));

// The middle of playfield pixel (x, y) on the page, in CSS pixels.
async function fieldPoint(page, x, y) {
  const canvas = await box(page, "#Picture1 canvas");
  return { x: canvas.x + (x + 0.5) * canvas.width / PLAYFIELD.width,
    y: canvas.y + (y + 0.5) * canvas.height / PLAYFIELD.height };
}

// Fingers through the browser's own touch input.
const touch = (page, type, points) => page.cdp.send("Input.dispatchTouchEvent",
  { type, touchPoints: points.map((p, id) => ({ id, radiusX: 4, radiusY: 4, ...p })) });
async function tap(page, point) {
  await touch(page, "touchStart", [point]);
  await touch(page, "touchEnd", []);
}

// Heads held still: the page's movement timer stopped, and ticked by hand where a test
// needs the heads to move.
async function holdStill(page) {
  await page.evaluate(() => globalThis.headpop.timers[0].stop());
}
const tick = (page) => page.evaluate(() => globalThis.headpop.timers[0].onTick());

async function startGame(page) {
  await tap(page, await centre(page, "#Command1"));
  await page.waitForFunction(() => globalThis.headpop.timers[0].enabled);
}
async function centre(page, selector) {
  const r = await box(page, selector);
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
}

// A head wholly in view whose middle no other head covers, ticking the heads up until one
// is.
async function headInView(page, others = [], { left = 0, right = 270 } = {}) {
  for (let ticks = 0; ticks < 200; ticks += 1) {
    const s = await state(page);
    const near = others.map((o) => s.targets[o.slot - 1]);
    const head = s.targets.find((t) => t.kind !== 0 && t.y >= 0 && t.y <= 250 && t.x >= left &&
      t.x <= right && !near.some((o) => o.slot === t.slot ||
        (Math.abs(o.x - t.x) < 40 && Math.abs(o.y - t.y) < 40)));
    if (head !== undefined) {
      return head;
    }
    await tick(page);
  }
  throw new Error("no head came into view");
}

// Rule: whole blocks of the largest size that fits; blocks of two sizes where whole ones
// would leave the window under three quarters of the size the page allows. `block` is the
// expected number of device pixels per window pixel, 0 for the uneven case.
const SCREENS = [
  ["phone, portrait", { width: 360, height: 740, ratio: 3, mobile: true }, 3],
  ["phone, landscape", { width: 640, height: 360, ratio: 3, mobile: true }, 2],
  ["phone, landscape, the browser's bars shown", { width: 732, height: 300, ratio: 3,
    mobile: true }, 2],
  ["small phone", { width: 320, height: 568, ratio: 2, mobile: true }, 0],
  ["smallest page", { width: 320, height: 300, ratio: 1, mobile: false }, 0],
  ["phone at 2.625", { width: 412, height: 915, ratio: 2.625, mobile: true }, 3],
  ["tablet, portrait", { width: 768, height: 1024, ratio: 2, mobile: true }, 4],
  ["laptop", { width: 1366, height: 768, ratio: 1, mobile: false }, 0],
  ["laptop at 1.25", { width: 1536, height: 864, ratio: 1.25, mobile: false }, 2],
  ["laptop at 1.5", { width: 1707, height: 900, ratio: 1.5, mobile: false }, 3],
  ["2560 x 1440", { width: 2560, height: 1440, ratio: 1, mobile: false }, 3],
  ["4K", { width: 3840, height: 2160, ratio: 1, mobile: false }, 5],
];

test("every screen: the whole window, no scrolling, the largest blocks the rule allows",
  async () => {
    for (const [name, screen, block] of SCREENS) {
      const page = await openPage(screen);
      const fitted = await page.evaluate(() => {
        const root = document.documentElement;
        const form = document.getElementById("Form1").getBoundingClientRect();
        const ratio = devicePixelRatio;
        window.scrollTo(0, 1000);
        return { scroll: [root.scrollWidth - root.clientWidth, root.scrollHeight -
          root.clientHeight, window.scrollX, window.scrollY],
        form: [form.left, form.top, form.right, form.bottom], view: [innerWidth, innerHeight],
        device: [form.left * ratio, form.top * ratio, form.width * ratio, form.height * ratio],
        scale: globalThis.headpop.fit.scale, zoom: visualViewport.scale,
        cursor: getComputedStyle(document.querySelector("#Picture1 canvas")).cursor };
      });
      assert.deepEqual(fitted.scroll, [0, 0, 0, 0], `${name}: the page scrolls`);
      const [left, top, right, bottom] = fitted.form;
      assert.ok(left >= 0 && top >= 0 && right <= fitted.view[0] + 0.01 &&
        bottom <= fitted.view[1] + 0.01, `${name}: the window at ${fitted.form} is cut off`);
      assert.equal(fitted.zoom, 1, `${name}: the page is zoomed`);
      const allowed = Math.min(screen.width * screen.ratio / CLIENT_WIDTH,
        screen.height * screen.ratio / CLIENT_HEIGHT);
      if (block !== 0) {
        assert.equal(fitted.scale, block, `${name}: blocks of ${fitted.scale}`);
        // Within the layout's own steps, 1/64 of a CSS pixel, which painting rounds away.
        const onWhole = fitted.device.every((v) => Math.abs(v - Math.round(v)) < 0.05);
        assert.ok(onWhole, `${name}: the window at ${fitted.device} device pixels`);
        assert.deepEqual(fitted.device.slice(2).map(Math.round),
          [CLIENT_WIDTH * block, CLIENT_HEIGHT * block]);
        // The pointer in whole blocks: the gunsight enlarged, one picture pixel a device
        // pixel, no larger than browsers allow.
        const pointer = Math.min(block, 6, Math.floor(4 * screen.ratio));
        const picture = `image-set(url("${url}pictures/${GUNSIGHT_PICTURE}-${pointer}x.png") ` +
          `${screen.ratio}dppx)`;
        assert.ok(fitted.cursor.startsWith(picture), `${name}: the pointer is ${fitted.cursor}`);
      } else {
        assert.ok(Math.floor(allowed) < 0.75 * allowed, `${name}: uneven blocks where whole fit`);
        assert.ok(Math.abs(fitted.scale - allowed) < 1e-9, `${name}: blocks of ${fitted.scale}`);
      }
      assert.equal(await blocksShown(page, block), "", name);
      if (screenshots && ["phone, portrait", "phone, landscape", "2560 x 1440"].includes(name)) {
        await writeFile(`${screenshots}/${name.replaceAll(/[^a-z0-9]+/g, "-")}.png`,
          await page.screenshot());
      }
      assert.deepEqual(page.errors, [], name);
      await page.context().close();
    }
  });

test("fitted again when the phone turns, and a press lands on its window pixel at any scale",
  async () => {
    const page = await openPage(PHONE);
    assert.equal(await page.evaluate(() => globalThis.headpop.fit.scale), 3);
    await page.setViewportSize({ width: 740, height: 360 });
    await page.waitForFunction(() => globalThis.headpop.fit.scale === 2);
    const form = await box(page, "#Form1");
    assert.ok(form.y >= 0 && form.y + form.height <= 360, "the turned window fits");
    await startGame(page);
    await holdStill(page);
    // Taps at the four corners of the drawing area and at a pixel in its middle, each
    // somewhere inside the pixel's block, arrive as those pixels.
    const [right, bottom] = [PLAYFIELD.width - 1, PLAYFIELD.height - 1];
    for (const [x, y, within] of [[0, 0, 0.1], [right, bottom, 0.9], [154, 100, 0.5],
      [7, bottom - 1, 0.2]]) {
      const canvas = await box(page, "#Picture1 canvas");
      const u = canvas.width / PLAYFIELD.width;
      await tap(page, { x: canvas.x + (x + within) * u, y: canvas.y + (y + within) * u });
      const last = await page.evaluate(() => globalThis.headpop.delivered.last.Picture1_MouseUp);
      assert.deepEqual(last, [1, 0, x, y], `a tap on pixel (${x}, ${y})`);
    }
  });

test("fingers: a tap hits, a slide shoots where it lifts, two thumbs score twice", async () => {
  const page = await openPage(PHONE);
  await startGame(page);
  await holdStill(page);
  let head = await headInView(page);
  await tap(page, await fieldPoint(page, head.x + 18, head.y + 18));
  assert.equal((await state(page)).score, 10, "a tap on a head");

  // Down on an empty corner of the field, slid 60 pixels and more onto a head, lifted.
  head = await headInView(page);
  await touch(page, "touchStart", [await fieldPoint(page, 2, 2)]);
  for (let step = 1; step <= 5; step += 1) {
    await touch(page, "touchMove", [await fieldPoint(page, 2 + (head.x + 16) * step / 5,
      2 + (head.y + 16) * step / 5)]);
  }
  await touch(page, "touchEnd", []);
  let s = await state(page);
  assert.equal(s.score, 20, "a slide onto a head");
  assert.deepEqual(await page.evaluate(() => globalThis.headpop.delivered.last.Picture1_MouseUp),
    [1, 0, Math.round(head.x + 18), Math.round(head.y + 18)]);

  // Two thumbs, each on its own head, down together and lifted together. The heads tick on
  // while the second is looked for: the first must still be in view, apart from it.
  let first;
  let second;
  for (let tries = 1; ; tries += 1) {
    first = await headInView(page);
    second = await headInView(page, [first]);
    first = (await state(page)).targets[first.slot - 1];
    if (first.kind !== 0 && first.y >= 0 && first.y <= 250 && first.x >= 0 &&
      first.x <= 270 && !(Math.abs(first.x - second.x) < 40 && Math.abs(first.y - second.y) < 40)) {
      break;
    }
    assert.ok(tries < 20, "two heads in view together");
  }
  const shots = await page.evaluate(() => globalThis.headpop.delivered.counts.Picture1_MouseUp);
  await touch(page, "touchStart", [await fieldPoint(page, first.x + 18, first.y + 18),
    await fieldPoint(page, second.x + 18, second.y + 18)]);
  await touch(page, "touchEnd", []);
  // Both lifts reach the rules, however busy the machine; then both have scored.
  const delivered = () => page.evaluate(() => globalThis.headpop.delivered.counts.Picture1_MouseUp);
  await page.waitForFunction((count) =>
    globalThis.headpop.delivered.counts.Picture1_MouseUp >= count, shots + 2, { timeout: 5000 })
    .catch(() => {});
  assert.equal(await delivered(), shots + 2);
  s = await state(page);
  assert.equal(s.score, 40, "two thumbs on two heads");
  assert.deepEqual(page.errors, []);
});

test("fingers: a double tap zooms nothing, a slide scrolls nothing, a long press opens nothing",
  async () => {
    const page = await openPage(PHONE);
    const start = await centre(page, "#Command1");
    await tap(page, start);
    await tap(page, start);
    await page.waitForFunction(() => globalThis.headpop.timers[0].enabled);
    // A slide down the window's background and the page's margin, and a pinch.
    const form = await box(page, "#Form1");
    await touch(page, "touchStart", [{ x: form.x + 4, y: form.y + form.height - 4 }]);
    for (let y = form.height - 40; y > -200; y -= 60) {
      await touch(page, "touchMove", [{ x: form.x + 4, y: form.y + y }]);
    }
    await touch(page, "touchEnd", []);
    await touch(page, "touchStart", [{ x: 150, y: 300 }, { x: 200, y: 350 }]);
    await touch(page, "touchMove", [{ x: 50, y: 200 }, { x: 300, y: 450 }]);
    await touch(page, "touchEnd", []);
    await new Promise((resolve) => { setTimeout(resolve, 300); });
    const view = await page.evaluate(() => [visualViewport.scale, visualViewport.offsetTop,
      scrollX, scrollY, getSelection().toString()]);
    assert.deepEqual(view, [1, 0, 0, 0, ""]);
    const menus = await page.evaluate(() => {
      const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      return document.querySelector("#Picture1 canvas").dispatchEvent(event);
    });
    assert.equal(menus, false, "the long-press menu is held back");
  });

test("a tap on Start while the title shows on a slow network starts the game", async () => {
  // A sprite's picture held back until the tap is in: however fast the rest comes, the tap
  // lands while the title shows and the other pictures are still on their way.
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  const page = await openPage(PHONE, { wait: false, setUp: async (p) => {
    await p.cdp.send("Network.enable");
    await p.cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 150,
      downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
    await p.route(`**/pictures/${PICTURES[0]}.png`, async (route) => {
      await released;
      await route.continue().catch(() => {});
    });
  } });
  await page.waitForFunction(() => document.documentElement.dataset.shown === "title",
    null, { timeout: 30000, polling: 10 });
  await page.evaluate(() => document.getElementById("Command1").addEventListener("click",
    () => { globalThis.startClicked = true; }));
  await tap(page, await centre(page, "#Command1"));
  await page.waitForFunction(() => globalThis.startClicked === true);
  // The click waits for the pictures: the rules have not had it yet.
  assert.equal(await quietly(page, "document.documentElement.dataset.shown"), "title");
  assert.equal(await quietly(page, "globalThis.headpop.delivered.counts.Command1_Click ?? 0"), 0,
    "the tap reached the rules before the pictures were in");
  release();
  await page.waitForFunction(() => document.documentElement.dataset.shown === "ready",
    null, { timeout: 30000 });
  const s = await state(page);
  assert.ok(s.playing && s.level === 1, "the tap started the game");
  assert.equal(await page.textContent("#levellbl"), " 1");
  assert.deepEqual(page.errors, []);
});

test("the first tap lets the sound play", async () => {
  const page = await openPage(PHONE, { wait: false });
  for (let wait = 0; !(await quietly(page, "document.documentElement.dataset.shown === 'ready'"));
    wait += 1) {
    assert.ok(wait < 300, "the page did not start");
    await new Promise((resolve) => { setTimeout(resolve, 50); });
  }
  assert.equal(await quietly(page, "[navigator.userActivation.hasBeenActive, " +
    "globalThis.headpop.audio].join()"), "false,");
  // The browser holds sound back until then.
  assert.equal(await quietly(page, "(async () => { const c = new AudioContext(); " +
    "const held = c.state; await c.close(); return held; })()"), "suspended");
  await tap(page, await centre(page, "#Command1"));
  // Opening the sound device can take a while on a busy machine: wait for it, up to 15 s.
  let state;
  for (let wait = 0; (state = await quietly(page, "globalThis.headpop.audio?.state")) !== "running" &&
    wait < 300; wait += 1) {
    await new Promise((resolve) => { setTimeout(resolve, 50); });
  }
  assert.equal(state, "running");
});

test("fast fire: each shot's effect cuts off the one before, however many", async () => {
  const page = await openPage({ width: 480, height: 520, ratio: 1, mobile: false }, {
    setUp: (p) => p.addInitScript(() => {
      // Every effect started, and whether it was stopped or had ended when the next began.
      const sources = [];
      globalThis.overlaps = 0;
      const start = AudioBufferSourceNode.prototype.start;
      const stop = AudioBufferSourceNode.prototype.stop;
      AudioBufferSourceNode.prototype.start = function started(...args) {
        globalThis.overlaps += sources.filter((s) => !s.stopped && !s.ended).length;
        const record = { stopped: false, ended: false };
        sources.push(record);
        this.record = record;
        this.addEventListener("ended", () => { record.ended = true; });
        return start.apply(this, args);
      };
      AudioBufferSourceNode.prototype.stop = function stopped(...args) {
        this.record.stopped = true;
        return stop.apply(this, args);
      };
    }) });
  const startButton = await centre(page, "#Command1");
  await page.mouse.click(startButton.x, startButton.y);
  await page.waitForFunction(() => globalThis.headpop.audio?.state === "running");
  await holdStill(page);
  // Misses at the top of the field, where no head is yet, 60 ms apart: each comes while the
  // one before still sounds, and after the one before that has been stopped and is gone.
  const miss = await fieldPoint(page, 5, 5);
  for (let shot = 0; shot < 6; shot += 1) {
    await page.mouse.click(miss.x, miss.y);
    await new Promise((resolve) => { setTimeout(resolve, 60); });
  }
  await page.waitForFunction(() => globalThis.headpop.played.names.length === 6);
  // On a busy machine an effect may end by itself before the next shot: not every shot
  // need cut one off, but none may sound over another.
  assert.equal(await page.evaluate(() => globalThis.overlaps), 0, "effects overlapped");
  assert.ok(await page.evaluate(() => globalThis.headpop.played.cutOff) >= 2);
});

test("focus goes to Start when a level ends under the open quit question", async () => {
  const page = await openPage({ width: 480, height: 520, ratio: 1, mobile: false });
  const startButton = await centre(page, "#Command1");
  await page.mouse.click(startButton.x, startButton.y);
  await page.waitForFunction(() => globalThis.headpop.timers[0].enabled);
  await holdStill(page);
  // Every head of the level's quota but one shot down, wherever it rises: one that starts
  // at the right edge is hit on its part in view.
  for (let s = await state(page); s.remaining > 1; s = await state(page)) {
    const last = PLAYFIELD.width - 1;
    const head = await headInView(page, [], { left: -18, right: last });
    const p = await fieldPoint(page, Math.min(last, Math.max(0, head.x + 18)), head.y + 18);
    await page.mouse.click(p.x, p.y);
  }
  let s = await state(page);
  assert.ok(s.playing && s.remaining === 1, "one head of the quota left, the level on");
  const quit = await centre(page, "#Command2");
  await page.mouse.click(quit.x, quit.y);
  assert.ok(await page.evaluate(() => document.getElementById("QuitQuestion").open));
  // The last one escapes, and the level ends, while the question is open.
  for (let ticks = 0; !(await state(page)).betweenLevels; ticks += 1) {
    assert.ok(ticks < 400, "the level did not end");
    await tick(page);
  }
  assert.ok(await page.evaluate(() => document.getElementById("QuitQuestion").open));
  await page.keyboard.press("Escape"); // No
  await page.waitForFunction(() => globalThis.headpop.delivered.counts.QuitQuestion_Answered === 1);
  assert.equal(await page.evaluate(() => document.activeElement.id), "Command1");
  await page.keyboard.press("Space");
  s = await state(page);
  assert.ok(s.playing && s.level === 2, "Space went on to level 2");
  assert.ok(!(await page.evaluate(() => document.getElementById("QuitQuestion").open)));
});
