// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Helpers of the page's tests: reading the rules' state from the test build of the module,
// the model check of the canvas, rebuilt from the pictures with code of its own, and the
// check of the blocks on the screen. What is handed to page.evaluate stands alone;
// siteDesign runs in Node.

// The design of game/design.h as the site at `url` has it (its design.js).
export async function siteDesign(url) {
  const source = await (await fetch(new URL("design.js", url))).text();
  return import(`data:text/javascript,${encodeURIComponent(source)}`);
}

// The rules' state and the window's, by name, as web/test_exports.cpp writes it (the page
// runs the test build of the module, see page_hooks.mjs); `playing` while a level is played.
export function readState() {
  const state = globalThis.headpop.state();
  return { ...state, playing: state.gameOver === 0 && !state.betweenLevels };
}

// The playfield shows the screen picture on black and nothing else.
export async function showsOnlyScreen(page, name) {
  return page.evaluate(async (picture) => {
    const blob = await (await fetch(`pictures/${picture}.png`)).blob();
    const bitmap = await createImageBitmap(blob,
      { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    scratch.drawImage(bitmap, 0, 0);
    const want = scratch.getImageData(0, 0, bitmap.width, bitmap.height);
    const canvas = document.querySelector("#Picture1 canvas");
    const { width, height } = canvas;
    const got = canvas.getContext("2d").getImageData(0, 0, width, height).data;
    for (let y = 0; y < height; y += 1) {
      for (let x = 0; x < width; x += 1) {
        const inside = x < want.width && y < want.height;
        for (let c = 0; c < 4; c += 1) {
          const expected = c === 3 ? 255 : inside ? want.data[(y * want.width + x) * 4 + c] : 0;
          if (got[(y * width + x) * 4 + c] !== expected) {
            return `(${x}, ${y}) differs`;
          }
        }
      }
    }
    return "";
  }, name);
}

// Every pixel of the canvas against the screen picture on black, XOR-ed with the sprites
// that the rules hold on the field while a level is played. Reads state and canvas in one
// task, so no tick comes between. Returns "" or the first difference.
export async function modelCheck() {
  // The pictures in the module's order: the sprites, then the screens from the title on.
  const { PICTURES, TITLE_PICTURE, TARGET_SIZE } = await import("./design.js");
  const firstScreen = PICTURES.indexOf(TITLE_PICTURE);
  const decode = async (name) => {
    const blob = await (await fetch(`pictures/${name}.png`)).blob();
    const bitmap = await createImageBitmap(blob,
      { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    scratch.drawImage(bitmap, 0, 0);
    return scratch.getImageData(0, 0, bitmap.width, bitmap.height);
  };
  globalThis.modelPictures ??= {
    screens: await Promise.all(PICTURES.slice(firstScreen).map(decode)),
    sprites: await Promise.all(PICTURES.slice(0, firstScreen).map(decode)),
  };
  const pictures = globalThis.modelPictures;
  // Half to even, by hand.
  const pixelOf = (v) => {
    const below = Math.floor(v);
    const fraction = v - below;
    return fraction > 0.5 || (fraction === 0.5 && below % 2 !== 0) ? below + 1 : below;
  };

  // One task from here on: the state and the canvas belong together.
  const { blasts, betweenLevels, gameOver, shown, targets } = globalThis.headpop.state();
  const canvas = document.querySelector("#Picture1 canvas");
  const { width, height } = canvas;
  const actual = canvas.getContext("2d").getImageData(0, 0, width, height).data;

  const expected = new Uint8ClampedArray(width * height * 4);
  for (let i = 3; i < expected.length; i += 4) {
    expected[i] = 255;
  }
  if (shown !== null) {
    const screen = pictures.screens[shown];
    for (let y = 0; y < Math.min(height, screen.height); y += 1) {
      for (let x = 0; x < Math.min(width, screen.width); x += 1) {
        for (let c = 0; c < 3; c += 1) {
          expected[(y * width + x) * 4 + c] = screen.data[(y * screen.width + x) * 4 + c];
        }
      }
    }
  }
  const xor = (sprite, px, py) => {
    const left = pixelOf(px);
    const top = pixelOf(py);
    for (let v = 0; v < TARGET_SIZE; v += 1) {
      for (let u = 0; u < TARGET_SIZE; u += 1) {
        const x = left + u;
        const y = top + v;
        if (x >= 0 && x < width && y >= 0 && y < height) {
          for (let c = 0; c < 3; c += 1) {
            expected[(y * width + x) * 4 + c] ^= sprite.data[(v * sprite.width + u) * 4 + c];
          }
        }
      }
    }
  };
  // Sprites numbered as game/design.h numbers them: three frames of each of three heads,
  // then the explosion's stages.
  let sprites = 0;
  if (gameOver === 0 && !betweenLevels) {
    for (const { kind, x, y, frame } of targets.filter((target) => target.kind !== 0)) {
      xor(pictures.sprites[(kind - 1) * 3 + frame - 1], x, y);
      sprites += 1;
    }
    for (const { stage, x, y } of blasts.filter((blast) => blast.stage !== 0)) {
      xor(pictures.sprites[9 + stage - 1], x, y);
      sprites += 1;
    }
  }
  for (let i = 0; i < expected.length; i += 1) {
    if (expected[i] !== actual[i]) {
      const p = Math.floor(i / 4);
      return `pixel (${p % width}, ${Math.floor(p / width)}) channel ${i % 4} is ${actual[i]}, ` +
        `expected ${expected[i]} (screen ${shown}, ${sprites} sprites)`;
    }
  }
  return "";
}

// Every device pixel of the drawing area on the screen against the playfield pixel whose
// block holds it: equal blocks of `block` device pixels, or for uneven blocks (block 0)
// the pixel under the device pixel's middle or a neighbour of it, never a blend.
export async function blocksShown(page, block) {
  const shot = await page.screenshot({ scale: "device" });
  return page.evaluate(async ([base64, size]) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes]));
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    scratch.drawImage(bitmap, 0, 0);
    const shown = scratch.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const canvas = document.querySelector("#Picture1 canvas");
    const { width: columns, height: rows } = canvas;
    const pixels = canvas.getContext("2d").getImageData(0, 0, columns, rows).data;
    const r = canvas.getBoundingClientRect();
    const ratio = devicePixelRatio;
    const left = Math.round(r.left * ratio);
    const top = Math.round(r.top * ratio);
    const width = Math.round(r.width * ratio);
    const height = Math.round(r.height * ratio);
    if (size !== 0 && (width !== columns * size || height !== rows * size)) {
      return `the drawing area shows as ${width} x ${height} device pixels`;
    }
    const scale = width / columns;
    const same = (x, y, px, py) => px >= 0 && px < columns && py >= 0 && py < rows &&
      [0, 1, 2].every((c) => shown[((top + y) * bitmap.width + left + x) * 4 + c] ===
        pixels[(py * columns + px) * 4 + c]);
    // Uneven blocks leave the drawing area's edge between two device pixels: its inside.
    const edge = size === 0 ? 1 : 0;
    for (let y = edge; y < height - edge; y += 1) {
      for (let x = edge; x < width - edge; x += 1) {
        if (size !== 0) {
          if (!same(x, y, Math.floor(x / size), Math.floor(y / size))) {
            return `device pixel (${x}, ${y}) is not its playfield pixel`;
          }
        } else {
          const px = Math.floor((x + 0.5) / scale);
          const py = Math.floor((y + 0.5) / scale);
          if (![[0, 0], [-1, 0], [1, 0], [0, -1], [0, 1], [-1, -1], [1, -1], [-1, 1], [1, 1]]
            .some(([dx, dy]) =>
            same(x, y, px + dx, py + dy))) {
            return `device pixel (${x}, ${y}) is no playfield pixel near it: smoothed`;
          }
        }
      }
    }
    return "";
  }, [shot.toString("base64"), block]);
}
