// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The browser engines the page's tests run in, behind one small interface, each driven
// through a standard protocol: Chromium through its DevTools protocol (playwright-core),
// Firefox through WebDriver BiDi (puppeteer-core), WebKitGTK through classic WebDriver
// (selenium-webdriver). engines_test.sh starts the browsers and hands over where they
// listen: HEADPOP_CHROMIUM, and for Firefox and WebKit a browser or driver per pixel ratio,
// as RATIO=ADDRESS pairs joined by spaces (HEADPOP_FIREFOX, HEADPOP_WEBKIT).
//
//   engine.name, engine.ratios      its name; the device pixel ratios it can open pages at
//   await engine.open({ width, height, ratio })
//                                   a fresh page of the test site (test_site.mjs) in a
//                                   window of width x height CSS pixels, once the page's
//                                   script has run; opened by the page itself, so that the
//                                   browser grants no activation for its own navigation
//   page.url, page.ratio
//   await page.evaluate(fn, ...args)  fn's value in the page (awaited), given JSON args;
//                                   never an activation of the page
//   await page.waitFor(fn, arg, ms) until fn(arg) is true in the page
//   await page.click(x, y)          a mouse click at the page's (x, y), in CSS pixels
//   await page.press(key)           a key ("Space", "Enter", "Escape", "Tab") pressed and
//                                   released on the focused element
//   await page.screenshot()         the page as PNG bytes, in device pixels
//   await page.resize(width, height)  the window resized to width x height CSS pixels
//   page.goOffline(), page.reload() the test site gone from the network; the page loaded
//                                   again
//   await page.close(), await engine.close()
import { setTimeout as sleep } from "node:timers/promises";
import { chromium } from "playwright-core";
import puppeteer from "puppeteer-core";
import { Builder, Key, Origin } from "selenium-webdriver";
import { serveTestSite } from "./test_site.mjs";

// An expression that calls fn with args and gives its value.
const call = (fn, args) => `(${fn})(...${JSON.stringify(args)})`;

// "1=ADDRESS 2=ADDRESS" to [[1, ADDRESS], [2, ADDRESS]].
const perRatio = (list) => list.trim().split(/\s+/)
  .map((pair) => { const [ratio, address] = pair.split("="); return [Number(ratio), address]; });

// The parts every engine's page shares: the test site behind it, and waiting.
function pageOf(site, ratio, own) {
  const page = {
    url: site.url,
    ratio,
    async waitFor(fn, arg, timeout = 10000) {
      // A page on its way to the next one may answer with an error: asked again.
      const deadline = Date.now() + timeout;
      let failure = "";
      for (;;) {
        try {
          if (await page.evaluate(fn, arg)) {
            return;
          }
        } catch (error) {
          failure = ` (last: ${error.message})`;
        }
        if (Date.now() > deadline) {
          throw new Error(`timed out after ${timeout} ms waiting for ${fn}${failure}`);
        }
        await sleep(20);
      }
    },
    goOffline: () => site.goOffline(),
    ...own,
    async close() {
      await own.close();
      await site.close();
    },
  };
  return page;
}

async function loaded(page) {
  await page.evaluate((address) => { location.href = address; }, page.url);
  await sleep(100);
  await page.waitFor(() => document.readyState === "complete" &&
    globalThis.headpop !== undefined, null, 30000);
}

// Lets the page paint what it has changed before a screenshot.
const painted = () => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)));
});

async function chromiumEngine(endpoint) {
  const browser = await chromium.connectOverCDP(endpoint);
  return {
    name: "Chromium",
    ratios: [1, 1.5, 2],
    async open({ width, height, ratio }) {
      const site = await serveTestSite();
      const context = await browser.newContext({ viewport: { width, height },
        deviceScaleFactor: ratio });
      const tab = await context.newPage();
      // Evaluated through the protocol itself: Playwright's own evaluation would count as
      // the player's activation.
      const cdp = await context.newCDPSession(tab);
      await tab.goto("about:blank");
      const page = pageOf(site, ratio, {
        async evaluate(fn, ...args) {
          const { result, exceptionDetails } = await cdp.send("Runtime.evaluate",
            { expression: call(fn, args), awaitPromise: true, returnByValue: true });
          if (exceptionDetails) {
            throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
          }
          return result.value;
        },
        click: (x, y) => tab.mouse.click(x, y),
        press: (key) => tab.keyboard.press(key),
        async screenshot() {
          await page.evaluate(painted);
          return tab.screenshot({ scale: "device" });
        },
        resize: (w, h) => tab.setViewportSize({ width: w, height: h }),
        reload: () => tab.reload(),
        close: () => context.close(),
      });
      await loaded(page);
      return page;
    },
    close: () => browser.close(),
  };
}

async function firefoxEngine(endpoints) {
  const browsers = new Map();
  for (const [ratio, endpoint] of perRatio(endpoints)) {
    browsers.set(ratio, await puppeteer.connect({ browserWSEndpoint: `${endpoint}/session`,
      protocol: "webDriverBiDi" }));
  }
  return {
    name: "Firefox",
    ratios: [...browsers.keys()],
    async open({ width, height, ratio }) {
      const site = await serveTestSite();
      const context = await browsers.get(ratio).createBrowserContext();
      const tab = await context.newPage();
      await tab.setViewport({ width, height });
      const page = pageOf(site, ratio, {
        // Through the protocol's own script.evaluate: Puppeteer's evaluation counts as the
        // player's activation. The value comes back as JSON text.
        async evaluate(fn, ...args) {
          const result = await tab.mainFrame().mainRealm().realm.evaluate(
            `(async () => JSON.stringify(await ${call(fn, args)}))()`, true,
            { userActivation: false, resultOwnership: "none" });
          if (result.type === "exception") {
            throw new Error(result.exceptionDetails.text);
          }
          return result.result.type === "string" ? JSON.parse(result.result.value) : undefined;
        },
        click: (x, y) => tab.mouse.click(x, y),
        press: (key) => tab.keyboard.press(key === "Space" ? " " : key),
        async screenshot() {
          await page.evaluate(painted);
          return Buffer.from(await tab.screenshot());
        },
        resize: (w, h) => tab.setViewport({ width: w, height: h }),
        reload: () => tab.reload(),
        close: () => context.close(),
      });
      await loaded(page);
      return page;
    },
    async close() {
      await Promise.all([...browsers.values()].map((browser) => browser.disconnect()));
    },
  };
}

// One browser per driver, kept from page to page: each starts in seconds. The window's
// toolbar takes some of its height, measured once.
const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const WEBKIT_KEYS = { Space: Key.SPACE, Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB };

async function webkitEngine(drivers) {
  const sessions = new Map();
  for (const [ratio, url] of perRatio(drivers)) {
    sessions.set(ratio, { url, driver: null });
  }
  async function driverAt(ratio) {
    const session = sessions.get(ratio);
    if (session.driver === null) {
      session.driver = await new Builder().usingServer(session.url).withCapabilities({
        browserName: "MiniBrowser",
        "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation",
          // Sound waits for the player, as in the other browsers.
          "--media-playback-requires-user-gesture=true"] },
      }).build();
      await session.driver.manage().setTimeouts({ script: 60000 });
    }
    return session.driver;
  }
  return {
    name: "WebKitGTK",
    ratios: [...sessions.keys()],
    async open({ width, height, ratio }) {
      const site = await serveTestSite();
      const driver = await driverAt(ratio);
      await driver.get("about:blank");
      const page = pageOf(site, ratio, {
        async evaluate(fn, ...args) {
          const { value, error } = await driver.executeAsyncScript(`
            const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => ${call(fn, args)})
              .then((value) => done({ value }), (error) => done({ error: String(error) }));`);
          if (error !== undefined) {
            throw new Error(error);
          }
          return value;
        },
        async click(x, y) {
          await driver.actions().move({ x: Math.round(x), y: Math.round(y),
            origin: Origin.VIEWPORT }).press().release().perform();
        },
        async press(key) {
          const code = WEBKIT_KEYS[key];
          await driver.actions().keyDown(code).keyUp(code).perform();
        },
        async screenshot() {
          await page.evaluate(painted);
          return Buffer.from(await driver.takeScreenshot(), "base64");
        },
        async resize(w, h) {
          // Twice: the toolbar's height is known once the window has one size.
          for (let step = 0; step < 2; step += 1) {
            const [innerW, innerH, outerW, outerH] = await page.evaluate(() =>
              [innerWidth, innerHeight, outerWidth, outerHeight]);
            await driver.manage().window().setRect({ width: w + outerW - innerW,
              height: h + outerH - innerH });
          }
        },
        reload: () => driver.navigate().refresh(),
        close: () => driver.get("about:blank"),
      });
      await page.resize(width, height);
      await loaded(page);
      return page;
    },
    async close() {
      await Promise.all([...sessions.values()].filter((s) => s.driver !== null)
        .map((s) => s.driver.quit()));
    },
  };
}

// The engines engines_test.sh started, connected.
export async function connectEngines() {
  const engines = [];
  if (process.env.HEADPOP_CHROMIUM) {
    engines.push(await chromiumEngine(process.env.HEADPOP_CHROMIUM));
  }
  if (process.env.HEADPOP_FIREFOX) {
    engines.push(await firefoxEngine(process.env.HEADPOP_FIREFOX));
  }
  if (process.env.HEADPOP_WEBKIT) {
    engines.push(await webkitEngine(process.env.HEADPOP_WEBKIT));
  }
  return engines;
}
