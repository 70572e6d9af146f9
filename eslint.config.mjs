// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// ESLint's recommended rules over every script of the page, its service worker and the
// page's tests and benchmark. scripts/lint.sh runs it (`make lint`).
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["build/", "node_modules/", "debian/"] },
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: "error" },
  },
  {
    // The page's module, in the browser.
    files: ["web/**/*.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    // The service worker: web/sw.js.in with the build's list of files left out, which
    // scripts/lint.sh hands over as web/sw.js.
    files: ["web/sw.js"],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
  },
  {
    // Node scripts that drive Chromium; the functions they hand to the page run there.
    files: ["tests/**/*.mjs", "bench/**/*.mjs", "bench/**/*.js"],
    languageOptions: {
      sourceType: "module",
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
