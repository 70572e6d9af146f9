// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The browser page_test.sh started, for the tests of one file: connected before the first,
// left after the last, and every context or page a test put in `opened` closed after it,
// whatever its outcome.
import { after, afterEach, before } from "node:test";
import { chromium } from "playwright-core";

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
  return session;
}
