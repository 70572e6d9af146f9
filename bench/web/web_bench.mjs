// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's figures in headless Chromium, one `name=value` line each:
//   first_frame_rounds               navigation start to the first frame showing the title,
//                                    round by round
//   title_floor_rounds               the same of a page that shows the title from the rules
//                                    alone, with no window around them, in the same rounds
//   title_floor_ms, empty_frame_ms   the median of those, and of a page with one empty canvas
//   title_image_ms                   and of a page that shows only the title picture
//   title_bytes                      the bytes the game's page asked for before its title
//                                    showed (the page and every file requested until
//                                    then, as sent), median of the runs
//   blit_ns, copy_ns                 one 37 x 37 sprite blit, and a plain copy of its rows
//   timer1_mean_ms, timer2_mean_ms   the mean interval of the page's two timers
//   start_press_ms_RATE              the press on Start, as Event Timing reports it, with
//   shot_worst_ms_RATE               the CPU RATE times slower (1 and 4), and the worst of
//                                    the shots on heads that follow it
//   play_task_rounds                 the main thread's work, ms a second, while level 1
//   play_floor_task_rounds           plays, and the same of a page that puts the same
//                                    changed areas on a canvas fitted the same way, round
//                                    by round
// and, for the notes, lines that begin with "note ".
// Usage: node web_bench.mjs CHROMIUM_ENDPOINT SITE_URL RUNS TIMER_SECONDS TEST_MODULE [frames]
// TEST_MODULE is the test build of the page's module, which tells where the heads are.
// With "frames", only the rounds of the game's first frame and the rules-alone page's, for
// more rounds of a ratio whose spread straddles its budget.
import { chromium } from "playwright-core";
import { serveTestHooks } from "../../tests/web/page_hooks.mjs";
import { measureInteractions, measurePlayWork } from "./interaction_bench.mjs";

const [endpoint, url, runsText, timerSecondsText, testModule, part] = process.argv.slice(2);
const framesOnly = part === "frames";
const runs = Number(runsText);
const timerSeconds = Number(timerSecondsText);
const browser = await chromium.connectOverCDP(endpoint);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// A fresh context each time: nothing cached, as a first visit.
async function inFreshPage(work) {
  const context = await browser.newContext({ viewport: { width: 480, height: 520 } });
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  page.on("requestfailed", (r) => console.error(`failed: ${r.url()} ${r.failure()?.errorText}`));
  try {
    return await work(page);
  } finally {
    await context.close();
  }
}

// The first animation frame whose callbacks see the title drawn: the frame that shows it.
const watchTitle = () => {
  const look = (time) => {
    if (document.documentElement.dataset.shown !== undefined) {
      globalThis.firstFrame = time;
    } else {
      requestAnimationFrame(look);
    }
  };
  requestAnimationFrame(look);
};

async function firstFrame(page, path) {
  await page.goto(url + path);
  await page.waitForFunction(() => globalThis.firstFrame !== undefined, null, { timeout: 20000 });
  return page.evaluate(() => globalThis.firstFrame);
}

// Every file asked for before the title's frame counts in full, whether or not it had
// arrived by then: the page waits for it, or it takes a phone's bandwidth from the title.
async function bytesBeforeTitle(page) {
  await page.waitForFunction(() => document.documentElement.dataset.shown === "ready", null,
    { timeout: 20000 });
  return page.evaluate(() => {
    const files = [...performance.getEntriesByType("navigation"),
      ...performance.getEntriesByType("resource")];
    return files.filter((file) => file.startTime < globalThis.firstFrame)
      .reduce((sum, file) => sum + file.transferSize, 0);
  });
}

const game = [];
const empty = [];
const titleImage = [];
const titleFloor = [];
const titleBytes = [];
for (let run = 0; run < runs; run += 1) {
  // Side by side, so that all four see the same load on the machine.
  if (!framesOnly) {
    empty.push(await inFreshPage((page) => firstFrame(page, "bench/empty_canvas.html")));
    titleImage.push(await inFreshPage((page) => firstFrame(page, "bench/title_image.html")));
  }
  titleFloor.push(await inFreshPage((page) => firstFrame(page, "bench/title_floor.html")));
  game.push(await inFreshPage(async (page) => {
    await page.addInitScript(watchTitle);
    const frame = await firstFrame(page, "");
    // Only where the figure is reported: the frames-only pass reports none.
    if (!framesOnly) {
      titleBytes.push(await bytesBeforeTitle(page));
    }
    return frame;
  }));
}
const rounds = (values) => values.map((value) => value.toFixed(1)).join(" ");
console.log(`first_frame_rounds=${rounds(game)}`);
console.log(`title_floor_rounds=${rounds(titleFloor)}`);
if (framesOnly) {
  await browser.close();
  process.exit(0);
}
console.log(`empty_frame_ms=${median(empty).toFixed(1)}`);
console.log(`title_image_ms=${median(titleImage).toFixed(1)}`);
console.log(`title_floor_ms=${median(titleFloor).toFixed(1)}`);
console.log(`title_bytes=${median(titleBytes)}`);

const blit = await inFreshPage(async (page) => {
  await page.goto(`${url}bench/blit.html`);
  return page.evaluate(async () => {
    const { instance } = await WebAssembly.instantiateStreaming(fetch("blit_bench.wasm"));
    const { Blit, Copy, _initialize } = instance.exports;
    _initialize();
    const times = 20000;
    const timeOf = (work) => {
      const start = performance.now();
      work(times);
      return ((performance.now() - start) * 1e6) / times;
    };
    const blits = [];
    const copies = [];
    for (let round = 0; round < 31; round += 1) {
      blits.push(timeOf(Blit));
      copies.push(timeOf(Copy));
    }
    const middle = (values) => values.sort((a, b) => a - b)[15];
    return { blit: middle(blits), copy: middle(copies) };
  });
});
console.log(`blit_ns=${blit.blit.toFixed(1)}`);
console.log(`copy_ns=${blit.copy.toFixed(1)}`);

// The two timers at their game intervals, each tick stamped as it runs: the page's own
// timer, read through the tests' hooks.
const timers = await inFreshPage(async (page) => {
  await serveTestHooks(page.context(), null);
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.shown === "ready");
  return page.evaluate(async (seconds) => {
    const { PageTimer } = globalThis.headpop;
    const { EXPLOSION_PERIOD } = await import("./design.js");
    const stamps = [[], []];
    const made = [200, EXPLOSION_PERIOD].map((interval, i) =>
      new PageTimer(() => stamps[i].push(performance.now()), interval));
    made.forEach((timer) => timer.setEnabled(true));
    await new Promise((resolve) => { setTimeout(resolve, seconds * 1000); });
    made.forEach((timer) => timer.stop());
    return stamps.map((s) => (s.at(-1) - s[0]) / (s.length - 1));
  }, timerSeconds);
});
console.log(`timer1_mean_ms=${timers[0].toFixed(3)}`);
console.log(`timer2_mean_ms=${timers[1].toFixed(3)}`);

for (const line of await measureInteractions(inFreshPage, url, testModule)) {
  console.log(line);
}
for (const line of await measurePlayWork(inFreshPage, url)) {
  console.log(line);
}
await browser.close();
