// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's answer to the player, for web_bench.mjs: how long a press on Start and the
// shots on heads take to show (Event Timing, with the CPU as it is and four times slower),
// and the main thread's work a second while level 1 plays, beside a page that puts the
// same changed areas on a canvas fitted the same way (play_floor.html). Each function
// takes web_bench.mjs's inFreshPage and returns `name=value` lines, and `note ...` lines
// for the notes.
import { readFile } from "node:fs/promises";
import { serveTestHooks } from "../../tests/web/page_hooks.mjs";

const SHOTS = 25;
const CPU_RATES = [1, 4];
const PLAY_ROUNDS = 3;
const PLAY_SECONDS = 5;
// Event Timing reports an event only from this duration on, and rounds every duration to
// 8 ms: an event it leaves out took 8 ms or less, and counts as 8.
const THRESHOLD_MS = 16;
const UNREPORTED_MS = 8;
const GIVE_UP_MS = 180000;

const idle = (milliseconds) => new Promise((resolve) => { setTimeout(resolve, milliseconds); });

// Every event entry the page reports from now on, in globalThis.eventEntries.
const observeEvents = (threshold) => {
  globalThis.eventEntries = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      globalThis.eventEntries.push({ name: entry.name, duration: entry.duration });
    }
  }).observe({ type: "event", durationThreshold: threshold });
};

// The longest event of one interaction (a press and release at a point of the page):
// its entries come once the frame after it is on the screen.
async function timedClick(page, x, y) {
  const before = await page.evaluate(() => globalThis.eventEntries.length);
  await page.mouse.click(x, y);
  await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 50)));
  }));
  const entries = await page.evaluate((from) => globalThis.eventEntries.slice(from), before);
  return Math.max(UNREPORTED_MS, ...entries.map((entry) => entry.duration));
}

const state = (page) => page.evaluate(() => globalThis.headpop.state());

// A page point of the window's client area or of the playfield, through the window's fit.
async function placer(page) {
  const { PLAYFIELD, CONTROLS } = await page.evaluate(async () => import("./design.js"));
  const canvas = await page.locator("#Picture1 canvas").boundingBox();
  const scale = canvas.width / PLAYFIELD.width;
  const onField = (x, y) => [canvas.x + (x + 0.5) * scale, canvas.y + (y + 0.5) * scale];
  const { left, top, width, height } = CONTROLS.Command1;
  const start = onField(left + width / 2 - PLAYFIELD.left, top + height / 2 - PLAYFIELD.top);
  return { onField, start };
}

async function pressStart(page, start) {
  const took = await timedClick(page, ...start);
  await page.waitForFunction(() => globalThis.headpop.timers[0].enabled, null,
    { timeout: 20000 });
  return took;
}

// The press on Start from the title, then SHOTS shots each at the middle of a head wholly
// on the field; between levels, or after a lost game, Start again, not timed.
async function interactionsAt(page, rate) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await page.evaluate(observeEvents, THRESHOLD_MS);
  const { onField, start } = await placer(page);
  const startPress = await pressStart(page, start);
  const shots = [];
  let hits = 0;
  const { TARGET_SIZE } = await page.evaluate(async () => import("./design.js"));
  // A game that stops showing heads (it should not) ends the shots, not the benchmark.
  const deadline = Date.now() + GIVE_UP_MS;
  while (shots.length < SHOTS && Date.now() < deadline) {
    const s = await state(page);
    if (s.gameOver !== 0 || s.betweenLevels) {
      await pressStart(page, start);
      continue;
    }
    const head = s.targets.find((t) => t.kind !== 0 && t.y > 0 && t.y < 240 && t.x > 0 &&
      t.x < 300 - TARGET_SIZE);
    if (head === undefined) {
      await idle(50);
      continue;
    }
    shots.push(await timedClick(page, ...onField(head.x + TARGET_SIZE / 2,
      head.y + TARGET_SIZE / 2)));
    hits += (await state(page)).score > s.score ? 1 : 0;
  }
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  return { startPress, shots, hits };
}

export async function measureInteractions(inFreshPage, url, testModule) {
  const module = await readFile(testModule);
  const lines = [];
  for (const rate of CPU_RATES) {
    const { startPress, shots, hits } = await inFreshPage(async (page) => {
      await serveTestHooks(page.context(), null);
      await page.context().route("**/headpop.wasm", (route) => route.fulfill({ status: 200,
        contentType: "application/wasm", body: module }));
      await page.goto(url);
      await page.waitForFunction(() => document.documentElement.dataset.shown === "ready",
        null, { timeout: 20000 });
      return interactionsAt(page, rate);
    });
    lines.push(`start_press_ms_${rate}=${startPress}`);
    lines.push(`shot_worst_ms_${rate}=${shots.length === SHOTS ? Math.max(...shots) : ""}`);
    lines.push(`note the press on Start and ${shots.length} shots on heads (${hits} hits), Event ` +
      `Timing, ms, CPU throttled ${rate}× (${UNREPORTED_MS}: under ${THRESHOLD_MS}, not ` +
      `reported): ${startPress}; ${shots.join(" ")}`);
  }
  return lines;
}

// The main thread's busy time so far, in ms (Chromium's TaskDuration).
async function taskMs(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((metric) => metric.name === "TaskDuration").value * 1000;
}

// The game's page at level 1, no shot, for PLAY_SECONDS from a second after Start: the
// main thread's work a second, and every area it put on its canvas meanwhile, timed from
// the window's start.
async function gameAtPlay(page, url) {
  await page.addInitScript(() => {
    globalThis.putAreas = null;
    const { putImageData } = CanvasRenderingContext2D.prototype;
    CanvasRenderingContext2D.prototype.putImageData = function noted(...args) {
      if (globalThis.putAreas !== null && args.length === 7) {
        globalThis.putAreas.push([performance.now() - globalThis.putStart, ...args.slice(3)]);
      }
      return putImageData.apply(this, args);
    };
  });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.shown === "ready", null,
    { timeout: 20000 });
  await page.focus("#Command1");
  await page.keyboard.press("Space");
  await idle(1000);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  await page.evaluate(() => { globalThis.putStart = performance.now(); globalThis.putAreas = []; });
  const before = await taskMs(cdp);
  await idle(PLAY_SECONDS * 1000);
  const work = (await taskMs(cdp) - before) / PLAY_SECONDS;
  const areas = await page.evaluate(() => globalThis.putAreas);
  return { work, areas };
}

async function floorAtPlay(page, url, areas) {
  await page.goto(`${url}bench/play_floor.html`);
  await page.waitForFunction(() => globalThis.replay !== undefined);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const before = await taskMs(cdp);
  await page.evaluate(([changed, seconds]) => globalThis.replay(changed, seconds),
    [areas, PLAY_SECONDS]);
  return (await taskMs(cdp) - before) / PLAY_SECONDS;
}

export async function measurePlayWork(inFreshPage, url) {
  const game = [];
  const floor = [];
  const puts = [];
  for (let round = 0; round < PLAY_ROUNDS; round += 1) {
    const { work, areas } = await inFreshPage((page) => gameAtPlay(page, url));
    game.push(work);
    puts.push(areas.length);
    floor.push(await inFreshPage((page) => floorAtPlay(page, url, areas)));
  }
  const rounds = (values) => values.map((value) => value.toFixed(3)).join(" ");
  return [`play_task_rounds=${rounds(game)}`, `play_floor_task_rounds=${rounds(floor)}`,
    `note level 1 at play, ${PLAY_SECONDS} s a round: ${puts.join(", ")} areas put on the ` +
    "canvas, replayed by the floor page"];
}
