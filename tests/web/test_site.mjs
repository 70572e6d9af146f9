// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A web server of the tests' own for the page with its test hooks, for browsers whose driver
// cannot change what the page is sent: headpop.js with in_page_hooks.mjs in front of it,
// and the test build of the module (headpop_test.wasm, which can read the rules' state) in
// place of headpop.wasm; every other file as the site has it. Each one listens on a port of
// its own, so each page it serves is an origin of its own: no service worker or cache
// carries over from one to the next in a browser that is kept between tests. It can go
// offline: every connection is then cut as it comes, as with no network.
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";

const hooks = await readFile(new URL("in_page_hooks.mjs", import.meta.url), "utf8");

const TYPES = {
  ".css": "text/css", ".html": "text/html", ".js": "text/javascript", ".json": "application/json",
  ".png": "image/png", ".svg": "image/svg+xml", ".wasm": "application/wasm", ".wav": "audio/wav",
  ".woff2": "font/woff2",
};

// The file a request path stands for, and its body.
async function fileFor(site, testModule, path) {
  const name = path.endsWith("/") ? `${path}index.html` : path;
  if (name === "/headpop.wasm") {
    return { type: TYPES[".wasm"], body: await readFile(testModule) };
  }
  const body = await readFile(join(site, normalize(name).replace(/^(\.\.[/\\])+/, "")));
  if (name === "/headpop.js") {
    return { type: TYPES[".js"], body: `${hooks}\n${body}` };
  }
  return { type: TYPES[extname(name)] ?? "application/octet-stream", body };
}

export async function serveTestSite(site = process.env.HEADPOP_SITE_DIR,
  testModule = process.env.HEADPOP_TEST_MODULE) {
  let offline = false;
  const sockets = new Set();
  const server = createServer(async (request, response) => {
    try {
      const { type, body } = await fileFor(site, testModule,
        decodeURIComponent(new URL(request.url, "http://here").pathname));
      response.writeHead(200, { "Content-Type": type, "Cache-Control": "no-store" });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.on("connection", (socket) => {
    if (offline) {
      socket.destroy();
      return;
    }
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((resolve) => { server.listen(0, "127.0.0.1", resolve); });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    goOffline() {
      offline = true;
      for (const socket of sockets) {
        socket.destroy();
      }
    },
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => { server.close(() => resolve()); });
    },
  };
}
