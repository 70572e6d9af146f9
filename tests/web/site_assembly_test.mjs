// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The site's assembly (web/assemble_site.cmake), run as the build runs it, over small stand-ins
// for what the build hands it and the page's own files of web/: the same sources make the same
// site byte for byte, whenever they were checked out; a file whose contents change under the
// same name gives the service worker a new version, so that an installed page updates.
// Usage: node site_assembly_test.mjs CMAKE WEB_DIR GZIP
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdir, mkdtemp, readFile, readdir, rm, utimes, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { after, test } from "node:test";

const [cmake, webDir, gzip] = process.argv.slice(2);
const scratch = await mkdtemp(path.join(os.tmpdir(), "headpop-site-"));
after(() => rm(scratch, { recursive: true, force: true }));

// The first bytes of a PNG file, as far as the assembly reads them: the size in its header.
function pngHead(width, height) {
  const head = Buffer.alloc(24);
  Buffer.from("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", "latin1").copy(head);
  head.writeUInt32BE(width, 16);
  head.writeUInt32BE(height, 20);
  return head;
}

// Every input of the assembly, in `folder`, each file with contents of its own, all dated
// `time` (seconds since 1970) as a checkout of that moment would leave them.
async function makeInputs(folder, time) {
  const files = [];
  const file = async (name, contents) => {
    const at = path.join(folder, name);
    await mkdir(path.dirname(at), { recursive: true });
    await writeFile(at, contents);
    files.push(at);
    return at;
  };
  const inputs = {
    WEB_DIR: webDir,
    ASSETS_DIR: path.join(folder, "assets"),
    MODULE: await file("headpop.wasm", "\0asm\x01\0\0\0 the rules"),
    FACES: [await file("fonts/DejaVuSansCondensed-Bold.woff2", "small labels' face"),
      await file("fonts/DejaVuSans-Bold.woff2", "About label's face")],
    DESIGN: [await file("design/design.js", "export const TARGET_SIZE = 36;\n"),
      await file("design/design.css", ":root { --client-width: 320px; }\n")],
    PICTURES: [await file("pictures/a-head.png",
      Buffer.concat([pngHead(36, 36), Buffer.from("a head")])),
      await file("pictures/the-title.png",
        Buffer.concat([pngHead(310, 250), Buffer.from("the title")]))],
    POINTERS: [await file("pointers/the-sight-1x.png", pngHead(32, 32))],
    GZIP: gzip,
    WINDOW_PICTURE: "window-face.png",
    TITLE_PICTURE: "the-title.png",
    START_PICTURE: "go-button.png",
    QUIT_PICTURE: "out-button.png",
    WINDOW_ICONS: ["small-icon.png", "large-icon.png"],
    FONT_LICENCE: await file("copyright", "the faces' licence\n"),
  };
  await file("assets/small-icon.png", pngHead(16, 16));
  await file("assets/large-icon.png", pngHead(32, 32));
  await file("assets/sounds/fire.wav", "RIFF a shot");
  await file("assets/sounds/explosion.wav", "RIFF an explosion");
  for (const at of files) {
    await utimes(at, time, time);
  }
  return inputs;
}

// The site assembled from `inputs` into `site`: every file's bytes, by its path there.
async function assemble(inputs, site) {
  const definitions = Object.entries(inputs).map(([name, value]) =>
    `-D${name}=${[value].flat().join(";")}`);
  execFileSync(cmake, [...definitions, `-DSITE=${site}`, "-P",
    path.join(webDir, "assemble_site.cmake")], { stdio: ["ignore", "ignore", "inherit"] });
  const files = new Map();
  for (const entry of await readdir(site, { recursive: true, withFileTypes: true })) {
    if (entry.isFile()) {
      const at = path.join(entry.parentPath ?? entry.path, entry.name);
      files.set(path.relative(site, at), await readFile(at));
    }
  }
  return files;
}

const version = (site) => {
  const worker = site.get("sw.js").toString();
  const [, name] = worker.match(/const CACHE = "([^"]+)";/) ?? [];
  assert.ok(name, "the worker names no cache");
  return name;
};

test("the same sources make the same site, byte for byte, whenever they were checked out",
  async () => {
    const first = await assemble(await makeInputs(path.join(scratch, "a"), 1e9),
      path.join(scratch, "a", "site"));
    const second = await assemble(await makeInputs(path.join(scratch, "b"), 1.7e9),
      path.join(scratch, "b", "site"));
    assert.ok(first.has("headpop.js.gz") && first.has("index.html.gz"), "no compressed copies");
    assert.deepEqual([...second.keys()].sort(), [...first.keys()].sort());
    for (const [name, bytes] of first) {
      assert.ok(bytes.equals(second.get(name)), `${name} differs between the two builds`);
    }
  });

test("a file's new contents under the same name give the worker a new version", async () => {
  const base = version(await assemble(await makeInputs(path.join(scratch, "base"), 1e9),
    path.join(scratch, "base", "site")));
  const changes = [
    ["the module", (inputs) => inputs.MODULE],
    ["a sprite", (inputs) => inputs.PICTURES[0]],
    ["a sound", (inputs) => path.join(inputs.ASSETS_DIR, "sounds", "fire.wav")],
    ["the design", (inputs) => inputs.DESIGN[0]],
  ];
  for (const [what, fileOf] of changes) {
    const folder = path.join(scratch, what.replaceAll(" ", "-"));
    const inputs = await makeInputs(folder, 1e9);
    const changed = fileOf(inputs);
    await writeFile(changed, Buffer.concat([await readFile(changed), Buffer.from("!")]));
    const site = await assemble(inputs, path.join(folder, "site"));
    assert.notEqual(version(site), base, `${what} changed, the version not`);
  }
});
