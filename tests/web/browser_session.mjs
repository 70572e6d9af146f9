// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The browser page_test.sh started, for the tests of one file: connected before the first,
// left after the last, and every context or page a test put in `opened` closed after it,
// whatever its outcome; and the page opened as the tests open it.
import { after, afterEach, before } from "node:test";
import { chromium } from "playwright-core";
import { serveTestHooks } from "./page_hooks.mjs";

export function useBrowser() {
  const session = { browser: null, opened: [] };
  before(async () => {
    session.browser = await chromium.connectOverCDP(process.env.HEADPOP_CHROMIUM);
  });
  after(async () => {
    await session.browser?.close();
  });
  afterEach(async () => {
    await Promise.all(session.opened.splice(0).map((opener) => opener.close().catch(() => {})));
  });
  // A fresh profile each time, so that no service worker or cache carries over: the page
  // at `url` in a `viewport` of CSS pixels at a device pixel ratio of `scale`, with its test
  // hooks unless `plain`, and each of `routes`. What it throws is kept in page.errors. Waits
  // for the page's `shown` state, once the navigation is as far as `waitUntil`.
  session.openPage = async (url, { viewport, scale = 1, routes = [], plain = false,
    shown = "ready", waitUntil = "load" }) => {
    const context = await session.browser.newContext({ viewport, deviceScaleFactor: scale });
    session.opened.push(context);
    if (!plain) {
      await serveTestHooks(context);
    }
    for (const route of routes) {
      await context.route(...route);
    }
    const page = await context.newPage();
    page.errors = [];
    page.on("pageerror", (error) => page.errors.push(error.message));
    await page.goto(url, { waitUntil });
    await page.waitForFunction((wanted) => document.documentElement.dataset.shown === wanted,
      shown, { timeout: 30000, polling: 10 });
    return page;
  };
  return session;
}
