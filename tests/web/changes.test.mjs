// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page as things change around it, in Debian's Chromium, headless: the screen's pixel
// ratio, again and again; a press that comes before the pictures; a timer that comes late, as
// a hidden tab's do; an update of the site over the copy kept for offline play. page_test.sh
// starts the web server and the browser and hands over HEADPOP_SITE_URL and HEADPOP_CHROMIUM.
import assert from "node:assert/strict";
import { test } from "node:test";
import { useBrowser } from "./browser_session.mjs";
import { modelCheck, readState, siteDesign } from "./page_checks.mjs";

const url = process.env.HEADPOP_SITE_URL;
const { CLIENT_WIDTH, PICTURES, TITLE_PICTURE } = await siteDesign(url);
const session = useBrowser();
const { opened } = session;

const VIEWPORT = { width: 800, height: 900 };

// Waits for the whole page unless told which `shown` state to wait for.
async function openPage({ plain = false, routes = [], shown = "ready" } = {}) {
  const page = await session.openPage(url,
    { viewport: VIEWPORT, plain, routes, shown, waitUntil: "commit" });
  page.cdp = await page.context().newCDPSession(page);
  return page;
}

const state = (page) => page.evaluate(readState);

// Every pointer picture the drawing area offers (the cursor's image-sets): the picture's
// address, the factor it enlarges the gunsight by, the pixel ratio it is shown for (one of
// its pixels a device pixel) and its hot spot in device pixels.
function pointers(cursor) {
  return [...cursor.matchAll(
    /image-set\(url\("([^"]+-(\d+)x\.png)"\) ([\d.]+)(?:x|dppx)\) ([\d.]+) ([\d.]+)/g)]
    .map(([, picture, factor, ratio, x, y]) => ({ picture, factor: Number(factor),
      ratio: Number(ratio), hot: [Number(x) * Number(ratio), Number(y) * Number(ratio)] }));
}

// The middle of the gunsight as drawn, in its own pixels (x and y): the middle of the box
// around its opaque pixels, read from the enlarged picture the browser shows. The gunsight
// is drawn around its hot spot, so this is where a shot must land.
const drawnMiddle = async ({ picture, factor }) => {
  const bitmap = await createImageBitmap(await (await fetch(picture)).blob());
  const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
  scratch.drawImage(bitmap, 0, 0);
  const { data } = scratch.getImageData(0, 0, bitmap.width, bitmap.height);
  const low = [Infinity, Infinity];
  const high = [-1, -1];
  for (let y = 0; y < bitmap.height; y += 1) {
    for (let x = 0; x < bitmap.width; x += 1) {
      if (data[(y * bitmap.width + x) * 4 + 3] !== 0) {
        [x, y].forEach((v, axis) => {
          low[axis] = Math.min(low[axis], v);
          high[axis] = Math.max(high[axis], v + 1);
        });
      }
    }
  }
  return low.map((v, axis) => Math.floor((v + high[axis]) / 2 / factor));
};

test("each change of pixel ratio alone fits the window again, the gunsight's hot spot on its " +
  "middle", async () => {
  const page = await openPage();
  await page.evaluate(() => {
    globalThis.resizes = 0;
    addEventListener("resize", () => { globalThis.resizes += 1; });
  });
  // The ratio and the device pixels per window pixel the page then shows, as a window
  // dragged from screen to screen, or zoomed, meets them: the page's size in CSS pixels
  // stays. Not all in proportion to the ratio, so that a window left as it was shows.
  const RATIOS = [[1, 2], [2, 4], [1.75, 3], [3, 6], [2.25, 4], [1, 2]];
  for (const [step, [ratio, block]] of RATIOS.entries()) {
    if (step > 0) {
      await page.cdp.send("Emulation.setDeviceMetricsOverride",
        { ...VIEWPORT, deviceScaleFactor: ratio, mobile: false });
      // Chromium's emulation changes the ratio without having the media queries looked at
      // again, as a real change of screen does; a change of an emulated media feature does.
      await page.cdp.send("Emulation.setEmulatedMedia", { features: [
        { name: "prefers-reduced-motion", value: step % 2 === 1 ? "reduce" : "no-preference" }] });
    }
    const shows = (expected) => Math.round(document.getElementById("Form1")
      .getBoundingClientRect().width * devicePixelRatio) === expected;
    await page.waitForFunction(shows, CLIENT_WIDTH * block, { timeout: 5000, polling: 10 })
      .catch(() => {});
    const { width, cursor } = await page.evaluate(() => ({
      width: document.getElementById("Form1").getBoundingClientRect().width * devicePixelRatio,
      cursor: getComputedStyle(document.querySelector("#Picture1 canvas")).cursor }));
    assert.equal(Math.round(width), CLIENT_WIDTH * block,
      `change ${step} to a ratio of ${ratio}: the window is not in blocks of ${block}`);
    const offered = pointers(cursor);
    assert.equal(offered.length, 2, cursor);
    for (const pointer of offered) {
      assert.equal(pointer.ratio, ratio, `at a ratio of ${ratio}: ${cursor}`);
      const middle = await page.evaluate(drawnMiddle, pointer);
      const spot = pointer.hot.map((v) => Math.floor(v / pointer.factor));
      assert.deepEqual(spot, middle, `at a ratio of ${ratio}, ${pointer.picture}: the hot ` +
        `spot is on the gunsight's pixel ${spot}, its middle is ${middle}`);
    }
  }
  assert.equal(await page.evaluate(() => globalThis.resizes), 0, "the page was resized");
  assert.deepEqual(page.errors, []);
});

test("a press on Start while the title shows waits for the other pictures, then starts",
  async () => {
    // The module's pictures but the title's held back until the test lets them come: a slow
    // network at its slowest.
    let letThrough;
    const held = new Promise((resolve) => { letThrough = resolve; });
    const heldBack = new Set(PICTURES.filter((name) => name !== TITLE_PICTURE)
      .map((name) => `${name}.png`));
    let asked = 0;
    try {
      const page = await openPage({ shown: "title", routes: [["**/pictures/*.png",
        async (route) => {
          if (heldBack.has(new URL(route.request().url()).pathname.split("/").pop())) {
            asked += 1;
            await held;
          }
          await route.continue();
        }]] });
      // Pressed once the page has asked for them, while they are held.
      for (let wait = 0; asked === 0; wait += 1) {
        assert.ok(wait < 300, "no picture was asked for while the title showed");
        await new Promise((resolve) => { setTimeout(resolve, 50); });
      }
      const start = await page.locator("#Command1").boundingBox();
      await page.mouse.click(start.x + start.width / 2, start.y + start.height / 2);
      const early = await page.evaluate(() => ({
        shown: document.documentElement.dataset.shown,
        clicks: globalThis.headpop.delivered.counts.Command1_Click ?? 0 }));
      assert.equal(early.shown, "title");
      assert.equal(early.clicks, 0, "Start reached the rules before the pictures were in");
      letThrough();
      await page.waitForFunction(() => document.documentElement.dataset.shown === "ready",
        null, { timeout: 30000 });
      const s = await state(page);
      assert.ok(s.playing && s.level === 1, "the press started no game");
      // The heads rise with their own pictures: every pixel the screen XOR the sprites held.
      await page.waitForFunction(() => globalThis.headpop.delivered.counts.Timer1_Timer >= 5);
      assert.equal(await page.evaluate(modelCheck), "");
      assert.deepEqual(page.errors, []);
    } finally {
      letThrough();
    }
  });

// The "hidden tab" deviation of docs/deviations.md. A headless browser shows every page, so
// the late timer a hidden tab gets is made here by holding the page's thread for ten
// intervals: the tick that then comes late must not bring the ones it missed with it.
test("a timer that comes ten intervals late drops the ticks it missed, no burst", async () => {
  const page = await openPage();
  const start = await page.locator("#Command1").boundingBox();
  await page.mouse.click(start.x + start.width / 2, start.y + start.height / 2);
  await page.waitForFunction(() => globalThis.headpop.timers[0].enabled);
  const { interval, ticks } = await page.evaluate(async () => {
    const timer = globalThis.headpop.timers[0];
    const stamps = [];
    const onTick = timer.onTick;
    timer.onTick = () => {
      stamps.push(performance.now());
      onTick();
    };
    const held = performance.now() + 10 * timer.interval;
    while (performance.now() < held) {
      // the page's thread held, as a hidden tab's timers are
    }
    await new Promise((resolve) => { setTimeout(resolve, 2 * timer.interval); });
    timer.onTick = onTick;
    return { interval: timer.interval,
      ticks: stamps.filter((stamp) => stamp < held + timer.interval).length };
  });
  // The late tick, the one due by the time it ran, and at most the next on the grid.
  assert.ok(ticks <= 3, `${ticks} ticks in the first ${interval} ms after the wait`);
  assert.deepEqual(page.errors, []);
});

// An older version's copy, as the worker of an earlier visit kept it: the new worker, once
// active, leaves only its own.
test("an update of the site removes the copy the older version kept", async () => {
  const worker = await (await fetch(new URL("sw.js", url))).text();
  const [, current] = worker.match(/const CACHE = "([^"]+)";/);
  const older = "headpop-0000000000000000";
  assert.notEqual(current, older);
  const context = await session.browser.newContext({ viewport: VIEWPORT });
  opened.push(context);
  const page = await context.newPage();
  await page.goto(new URL("manifest.json", url).href);
  await page.evaluate(async (name) => {
    const kept = await caches.open(name);
    await kept.put("./", new Response("the older page"));
    await kept.put("./headpop.js", new Response("// the older script"));
  }, older);
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.shown === "ready");
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (registration.active.state !== "activated") {
      await new Promise((resolve) => {
        registration.active.addEventListener("statechange", resolve);
      });
    }
  });
  assert.deepEqual(await page.evaluate(() => caches.keys()), [current],
    "the older version's copy is still kept");
});
