// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What players get holds no test hook: the site's module exports nothing of what only the
// test build of it exports, and its script sets up no global for the tests and names none
// of those exports. What a server sends compressed is what it would send as it is, with no
// file name or time in it, which would make two builds of the same sources differ. And the
// site holds only what the page uses.
// Usage: node shipped_test.mjs SITE_DIR TEST_MODULE
import assert from "node:assert/strict";
import { readdir, readFile } from "node:fs/promises";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { test } from "node:test";
import { gunzipSync } from "node:zlib";

const [site, testModule] = process.argv.slice(2);
const exportsOf = async (file) =>
  WebAssembly.Module.exports(await WebAssembly.compile(await readFile(file)))
    .map((entry) => entry.name);

test("the shipped module and script hold none of the tests' hooks", async () => {
  const shipped = await exportsOf(path.join(site, "headpop.wasm"));
  const testOnly = (await exportsOf(testModule)).filter((name) => !shipped.includes(name));
  assert.ok(testOnly.length > 0, "the test build exports nothing of its own");
  // Every export the shipped module has is one the page's script calls.
  const script = await readFile(path.join(site, "headpop.js"), "utf8");
  const unused = shipped.filter((name) => name !== "memory" && !script.includes(name));
  assert.deepEqual(unused, [], "exports the page never calls");
  assert.deepEqual(testOnly.filter((name) => script.includes(name)), [],
    "the script names test exports");
  assert.doesNotMatch(script, /globalThis/, "the script sets up a global");
});

test("every compressed copy in the site holds its file's bytes and no name or time, and every " +
  "text file has one", async () => {
    const files = (await readdir(site, { recursive: true })).sort();
    const compressed = files.filter((file) => file.endsWith(".gz"));
    const textual = files.filter((file) => /\.(html|js|css|json|wasm|txt)$/.test(file));
    assert.deepEqual(compressed, textual.map((file) => `${file}.gz`).sort());
    for (const file of textual) {
      const packed = await readFile(path.join(site, `${file}.gz`));
      assert.ok(gunzipSync(packed).equals(await readFile(path.join(site, file))),
        `${file}.gz holds other bytes`);
      // The gzip header's flags (FNAME, 8, marks a name) and its time (0: none).
      assert.equal(packed[3] & 8, 0, `${file}.gz holds its file's name`);
      assert.equal(packed.readUInt32LE(4), 0, `${file}.gz holds its file's time`);
    }
  });

// A file or property the page never reads is weight on every phone that loads the site, and
// a fact that drifts unseen from the one the page really uses.
test("the site ships only the pictures the page asks for, and declares only what it reads",
  async () => {
    const read = (file) => readFile(path.join(site, file), "utf8");
    const design = await import(pathToFileURL(path.join(site, "design.js")));
    const named = `${await read("index.html")}\n${await read("manifest.json")}`;
    const asked = new Set([...design.PICTURES, design.TITLE_PICTURE, design.WINDOW_PICTURE,
      design.START_PICTURE, design.QUIT_PICTURE].map((stem) => `${stem}.png`));
    const pointer = new RegExp(`^${design.GUNSIGHT_PICTURE}-[1-9]x\\.png$`);
    const unasked = (await readdir(path.join(site, "pictures"))).filter((picture) =>
      !asked.has(picture) && !pointer.test(picture) && !named.includes(`pictures/${picture}`));
    assert.deepEqual(unasked, [], "pictures the page never asks for");

    const style = await read("headpop.css");
    const declared = [...style.matchAll(/(--[\w-]+)\s*:/g)].map((match) => match[1]);
    assert.ok(declared.length > 0, "the style sheet declares no design property");
    assert.deepEqual(declared.filter((name) => !style.includes(`var(${name})`)), [],
      "properties nothing reads");
  });
