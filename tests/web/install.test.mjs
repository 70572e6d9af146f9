// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page as an app a player installs, in Debian's Chromium, headless: nothing stops the
// browser installing it, its icons are what the manifest says they are, and once loaded it
// plays with the web server gone. install_test.sh starts the web server and the browser and
// hands over HEADPOP_SITE_URL, HEADPOP_CHROMIUM and HEADPOP_WEB_SERVER_PID.
import assert from "node:assert/strict";
import { test } from "node:test";
import { useBrowser } from "./browser_session.mjs";

const url = process.env.HEADPOP_SITE_URL;
const serverPid = Number(process.env.HEADPOP_WEB_SERVER_PID);
const session = useBrowser();
const { opened } = session;

// A fresh context each time, so that no service worker or cache carries over; a phone's
// screen. Chromium installs nothing from such a context, an incognito one: the question
// whether it would is asked in the browser's own, over its fresh profile.
async function openPage({ ownProfile = false } = {}) {
  let page;
  if (ownProfile) {
    page = await session.browser.contexts()[0].newPage();
    opened.push(page);
  } else {
    const context = await session.browser.newContext({ viewport: { width: 412, height: 823 } });
    opened.push(context);
    page = await context.newPage();
  }
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.shown === "ready");
  return page;
}

// Every icon the page offers, from the manifest and the page's head: where it is, the
// sizes and purpose it is declared with, and what it is decoded to (its size, and whether
// every pixel is opaque).
function readIcons() {
  const decode = async (src) => {
    const response = await fetch(src);
    if (!response.ok) {
      return { status: response.status };
    }
    const bitmap = await createImageBitmap(await response.blob());
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    scratch.drawImage(bitmap, 0, 0);
    const { data } = scratch.getImageData(0, 0, bitmap.width, bitmap.height);
    let opaque = true;
    for (let i = 3; i < data.length; i += 4) {
      opaque &&= data[i] === 255;
    }
    return { type: response.headers.get("content-type"), width: bitmap.width,
      height: bitmap.height, opaque };
  };
  return (async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const manifestUrl = new URL(link.href);
    const manifest = await (await fetch(manifestUrl)).json();
    const icons = manifest.icons.map((icon) => ({
      src: new URL(icon.src, manifestUrl).href, sizes: icon.sizes,
      purpose: icon.purpose ?? "any" }));
    const touch = document.querySelector('link[rel="apple-touch-icon"]');
    icons.push({ src: touch.href, sizes: touch.sizes.value, purpose: "apple-touch-icon" });
    for (const icon of icons) {
      icon.decoded = await decode(icon.src);
    }
    return icons;
  })();
}

test("Chromium finds nothing that stops the page being installed", async () => {
  const page = await openPage({ ownProfile: true });
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  // The id stays the same when the start page moves, so an installed copy is found again.
  assert.equal(new URL(parsed.id, url).href, new URL("headpop", url).href);
  const description = await page.locator('meta[name="description"]').getAttribute("content");
  assert.ok(description.length > 50, description);
});

test("every icon loads as a PNG of its declared size; app sizes, maskable and touch icons",
  async () => {
    const page = await openPage();
    const icons = await page.evaluate(readIcons);
    for (const icon of icons) {
      const { decoded } = icon;
      assert.equal(decoded.type, "image/png", icon.src);
      assert.equal(`${decoded.width}x${decoded.height}`, icon.sizes, icon.src);
    }
    const offered = (purpose) => icons.filter((icon) => icon.purpose.split(" ").includes(purpose))
      .map((icon) => icon.sizes);
    for (const size of ["192x192", "512x512"]) {
      assert.ok(offered("any").includes(size), `no ${size} icon for any purpose`);
      assert.ok(offered("maskable").includes(size), `no ${size} maskable icon`);
    }
    assert.deepEqual(offered("apple-touch-icon"), ["180x180"]);
    // A launcher cuts these to its own shape, and a home screen fills clear pixels black.
    for (const icon of icons.filter((i) => i.purpose !== "any")) {
      assert.ok(icon.decoded.opaque, `${icon.src} has clear pixels`);
    }
  });

// Last: it ends the web server.
test("once loaded, the page plays with its web server gone", async () => {
  const page = await openPage();
  // The worker becomes active only once it has kept every file of the site.
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (registration.active.state !== "activated") {
      await new Promise((resolve) => {
        registration.active.addEventListener("statechange", resolve);
      });
    }
  });
  // Without the browser's own cache, which would otherwise serve what the worker lacks.
  await (await page.context().newCDPSession(page)).send("Network.clearBrowserCache");
  process.kill(serverPid, "SIGTERM");
  await assert.rejects(async () => {
    for (let i = 0; i < 50; i += 1) {
      await fetch(url);
      await new Promise((resolve) => { setTimeout(resolve, 100); });
    }
  }, "the web server is still there");

  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.shown === "ready",
    null, { timeout: 10000 });
  // The title is on the playfield: the canvas is the title picture, not black.
  const { lit, pixels } = await page.evaluate(() => {
    const canvas = document.querySelector("#Picture1 canvas");
    const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      count += data[i] + data[i + 1] + data[i + 2] > 0 ? 1 : 0;
    }
    return { lit: count, pixels: data.length / 4 };
  });
  assert.ok(lit > pixels / 2, `only ${lit} pixels lit`);
  // Start answers: a game begins, its score shown.
  await page.click("#Command1");
  await page.waitForFunction(() => document.getElementById("scorelbl").textContent === " 0",
    null, { timeout: 5000 });
  // The icons too come from the worker's cache, as a launcher asks for them.
  for (const icon of await page.evaluate(readIcons)) {
    assert.equal(`${icon.decoded.width}x${icon.decoded.height}`, icon.sizes, icon.src);
  }
  assert.deepEqual(page.errors, []);
});
