// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Serves a browser context the page with its test hooks: headpop.js with in_page_hooks.mjs in
// front of it, and, when given, the test build of the module (headpop_test.wasm, which
// can read the rules' state) in place of headpop.wasm. The site itself holds neither. With
// no test module (null), the shipped module with the hooks in front of the script.
import { readFile } from "node:fs/promises";

const hooks = await readFile(new URL("in_page_hooks.mjs", import.meta.url), "utf8");

// The test build of the module, as bytes.
export function readTestModule(testModule = process.env.HEADPOP_TEST_MODULE) {
  return readFile(testModule);
}

export async function serveTestHooks(context, testModule = process.env.HEADPOP_TEST_MODULE) {
  await context.route("**/headpop.js", async (route) => {
    try {
      const response = await route.fetch();
      await route.fulfill({ response, body: `${hooks}\n${await response.text()}` });
    } catch {
      // The page closed while its script was on its way: nothing left to serve.
    }
  });
  if (testModule) {
    const module = await readTestModule(testModule);
    await context.route("**/headpop.wasm", (route) => route.fulfill({ status: 200,
      contentType: "application/wasm", body: module }));
  }
}
