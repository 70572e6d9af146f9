// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page: the window's controls, timers and sounds around the rules, which run in
// headpop.wasm (built from game/). Every event goes to the module through one export and
// runs to its end; the module asks for every window operation through one import, and the
// playfield's pixels are read from the module's memory into the canvas as each event ends.

// The design of game/design.h, written out by the build. PICTURES is in the module's order
// (web/web_window.h): sprites, then screen pictures.
import {
  CLIENT_HEIGHT, CLIENT_WIDTH, EXPLOSION_PERIOD, GUNSIGHT_HOT_SPOT, GUNSIGHT_PICTURE, PICTURES,
  PLAYFIELD, TIMER1_DESIGN_INTERVAL, TITLE_PICTURE,
} from "./design.js";

const { width: WIDTH, height: HEIGHT } = PLAYFIELD;
const SOUNDS = ["fire.wav", "explosion.wav"];

const $ = (id) => document.getElementById(id);
const form1 = $("Form1");
const picture1 = $("Picture1");
const canvas = picture1.querySelector("canvas");
canvas.width = WIDTH;
canvas.height = HEIGHT;
const command1 = $("Command1");
const command2 = $("Command2");
const label3 = $("Label3");
const labels = [$("scorelbl"), $("levellbl")];
const question = $("QuitQuestion");

// ---------------------------------------------------------------- fitting the screen

// The window's size at one CSS pixel per window pixel, as the style sheet lays it out.
const design = { width: CLIENT_WIDTH, height: CLIENT_HEIGHT };
// The pointer pictures: the gunsight enlarged 1 to 6 times, block by block, at build time.
const POINTER_SCALES = 6;
// Browsers refuse a pointer larger than this many CSS pixels, and drop one larger than 32
// near the edge of the page, for the next in the list.
const POINTER_LARGEST = 128;
const POINTER_SIZE = 32;
// Device pixels per window pixel, set by fitWindow.
const fit = { scale: 1, pointer: 1 };

function pointerPicture(scale) {
  // The hot spot is given in whole CSS pixels: the one nearest the middle of the gunsight's
  // hot-spot pixel whose first device pixel lies in that pixel's block.
  const ratio = devicePixelRatio;
  const spot = GUNSIGHT_HOT_SPOT;
  const hot = Math.min(Math.max(Math.round(((spot + 0.5) * scale - 0.5) / ratio),
    Math.ceil(spot * scale / ratio)), Math.ceil((spot + 1) * scale / ratio) - 1);
  return `image-set(url("pictures/${GUNSIGHT_PICTURE}-${scale}x.png") ${ratio}x) ${hot} ${hot}`;
}

// Deviation (see docs/deviations.md, "fitted to the screen"): as large as the page allows.
// Every window pixel is a square block of whole device pixels, the largest that lets the
// whole window show; where that would leave it under three quarters of the size the page
// allows, it fills the page with blocks of two neighbouring sizes instead, never smoothed.
// On whole device pixels, centred; fitted again whenever the page's size or pixel ratio
// changes.
function fitWindow() {
  const ratio = devicePixelRatio;
  const width = document.documentElement.clientWidth * ratio;
  const height = document.documentElement.clientHeight * ratio;
  const allowed = Math.min(width / design.width, height / design.height);
  let scale = Math.floor(allowed);
  if (scale < 1 || scale < 0.75 * allowed) {
    scale = allowed;
  }
  fit.scale = scale;
  // Enlarged as a picture is, not laid out again: the layout keeps to whole CSS pixels,
  // and no length in the window is rounded to the layout's steps on its way to the screen.
  // Its texts are drawn at the size they show at all the same, as long as nothing in it
  // needs a layer of its own (see the playfield's canvas).
  const left = Math.floor((width - design.width * scale) / 2) / ratio;
  const top = Math.floor((height - design.height * scale) / 2) / ratio;
  form1.style.transform = `translate(${left}px, ${top}px) scale(${scale / ratio})`;
  form1.style.left = form1.style.top = "0";
  form1.classList.add("fitted");
  // The question holds no pictures: zoomed, laid out and drawn at the size it shows at. An
  // enlarged layer of its own would be enlarged as a bitmap, soft at a fractional scale.
  question.style.zoom = String(scale / ratio);
  // The gunsight in whole blocks as well: as large as the window's blocks where browsers
  // allow that, and at most 32 CSS pixels near the page's edge.
  const largest = Math.floor(POINTER_LARGEST * ratio / POINTER_SIZE);
  fit.pointer = Math.max(1, Math.min(Math.floor(scale), POINTER_SCALES, largest));
  showPointer();
}

// The gunsight's pictures are asked for once the title is on the screen, not before: until
// then a plain crosshair stands in for it (the style sheet's).
let pointerWanted = false;
function showPointer() {
  if (pointerWanted) {
    const small = Math.max(1, Math.min(fit.pointer, Math.floor(devicePixelRatio)));
    canvas.style.cursor = `${pointerPicture(fit.pointer)}, ${pointerPicture(small)}, crosshair`;
  }
}

// A new pixel ratio (the browser's zoom, or a window moved to another screen) fires no
// resize where the page's size in CSS pixels stays.
function watchPixelRatio() {
  matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener("change", () => {
    fitWindow();
    watchPixelRatio();
  }, { once: true });
}

let exports = null;
let ended = false;
const decoder = new TextDecoder();
const text = (pointer, length) =>
  decoder.decode(new Uint8Array(exports.memory.buffer, pointer, length));

// A file the server answered with an error status: asking again would not help.
class MissingFile extends Error {}

// A file of the page's own folder, whole, as bytes. A connection that fails or a body that
// breaks off is tried twice more: a busy local server can drop one when a page asks for
// many files at once. Bytes, not a Blob: Chromium at times fails to read a preloaded
// response as a Blob (one page load in thirty to sixty here), and the page would never
// start.
async function fetchBytes(name, options = {}) {
  for (let attempt = 1; ; attempt += 1) {
    try {
      const response = await fetch(name, options);
      if (!response.ok) {
        throw new MissingFile(`${name}: ${response.status}`);
      }
      return await response.arrayBuffer();
    } catch (error) {
      if (error instanceof MissingFile || attempt === 3) {
        throw error;
      }
    }
  }
}

// The module compiled as it arrives; if that fails (a server that does not serve it as
// application/wasm, or a broken connection), compiled from the whole file.
async function startModule() {
  try {
    return (await WebAssembly.instantiateStreaming(fetch("headpop.wasm"), imports)).instance;
  } catch {
    return (await WebAssembly.instantiate(await fetchBytes("headpop.wasm"), imports)).instance;
  }
}

// ---------------------------------------------------------------- the playfield

// Drawn by the processor: the canvas then needs no layer of its own, and neither does the
// window around it, whose texts WebKit would otherwise enlarge with that layer as a bitmap,
// soft at a fractional scale. A playfield this small is drawn as fast either way.
const context = canvas.getContext("2d", { alpha: false, willReadFrequently: true });
let shown = null; // an ImageData over the module's pixels, remade if its memory grows

function showChanges() {
  const area = new Int32Array(exports.memory.buffer, exports.Playfield_TakeChangedArea(), 4);
  const [left, top, width, height] = area;
  if (width <= 0 || height <= 0) {
    return;
  }
  if (shown === null || shown.data.buffer !== exports.memory.buffer) {
    const bytes = new Uint8ClampedArray(exports.memory.buffer, exports.Playfield_Pixels(),
      WIDTH * HEIGHT * 4);
    shown = new ImageData(bytes, WIDTH, HEIGHT);
  }
  context.putImageData(shown, 0, 0, left, top, width, height);
}

// Hands one event to the rules; the playfield shows what it changed as it ends.
function deliver(event, ...args) {
  if (ended) {
    return;
  }
  exports[event](...args);
  if (!ended) {
    showChanges();
  }
}

// ---------------------------------------------------------------- timers

// Deviation (see docs/deviations.md, "hidden tab"): missed ticks are dropped, not made up.
// A periodic timer that keeps to its grid: each tick is due one interval after the one
// before, not after the moment it ran, so the mean interval stays exact. A tick that comes
// more than one interval late drops the ones it missed instead of making them up in a
// burst. Enabling, or a new interval while enabled, starts a fresh interval.
class PageTimer {
  constructor(onTick, interval) {
    this.onTick = onTick;
    this.interval = interval;
    this.enabled = false;
    this.handle = 0;
    this.due = 0;
    this.lastDue = 0; // when the last tick was due
    this.ticks = 0;
  }

  setEnabled(enabled) {
    if (enabled && !this.enabled) {
      this.enabled = true;
      this.start();
    } else if (!enabled && this.enabled) {
      this.enabled = false;
      clearTimeout(this.handle);
    }
  }

  setInterval(milliseconds) {
    this.interval = milliseconds;
    if (this.enabled) {
      clearTimeout(this.handle);
      this.start();
    }
  }

  start() {
    this.due = performance.now() + this.interval;
    this.schedule();
  }

  schedule() {
    this.handle = setTimeout(() => this.fire(), Math.max(0, this.due - performance.now()));
  }

  fire() {
    const handle = this.handle;
    this.ticks += 1;
    this.lastDue = this.due;
    this.onTick();
    // The tick may have stopped this timer, or restarted it with a fresh interval.
    if (!this.enabled || this.handle !== handle) {
      return;
    }
    this.due += this.interval;
    const late = performance.now() - this.due;
    if (late >= this.interval) {
      this.due += Math.floor(late / this.interval) * this.interval;
    }
    this.schedule();
  }

  stop() {
    this.enabled = false;
    clearTimeout(this.handle);
  }
}

const timers = [
  new PageTimer(() => deliver("Timer1_Timer"), TIMER1_DESIGN_INTERVAL),
  new PageTimer(() => deliver("Timer2_Timer"), EXPLOSION_PERIOD),
];

// ---------------------------------------------------------------- sound

// Decoded without a sound device, once the title shows; the device is opened at the first
// click, tap or key press, the moment a browser allows sound (opening it earlier can take
// seconds).
const decoding = typeof OfflineAudioContext === "function"
  ? new OfflineAudioContext(1, 1, 44100) : null;
let audio = null;
const sounds = new Map();
let playing = null;

// Whether a file of the page's folder is there, from the server's answer alone: asked for
// without its body, so that the window does not wait for the sounds' bytes (a server that
// takes no HEAD is asked for the file, and its body left unread). A connection that fails
// is tried twice more, as in fetchBytes.
async function isThere(name) {
  for (let attempt = 1; ; attempt += 1) {
    try {
      const head = await fetch(name, { method: "HEAD" });
      if (head.status !== 405 && head.status !== 501) {
        return head.ok;
      }
      const whole = await fetch(name, { priority: "low" });
      await whole.body?.cancel();
      return whole.ok;
    } catch {
      if (attempt === 3) {
        return false;
      }
    }
  }
}

// Sound is on when both files are there, as the window is told at load; their bodies come
// later (loadSounds).
async function soundFilesThere() {
  if (decoding === null) {
    return false;
  }
  return (await Promise.all(SOUNDS.map(isThere))).every((there) => there);
}

// The sounds' bodies, behind everything else the page asks for. A file that cannot be read
// or decoded stays silent.
async function loadSounds() {
  await Promise.all(SOUNDS.map(async (name) => {
    try {
      sounds.set(name,
        await decoding.decodeAudioData(await fetchBytes(name, { priority: "low" })));
    } catch {
      // silent
    }
  }));
}

// Resolves once the frame drawn next has been painted.
const afterNextPaint = () => new Promise((resolve) => {
  requestAnimationFrame(() => { setTimeout(resolve, 0); });
});

// Resolves once the browser reports that the page's first contentful paint reached the
// screen, which can be a frame or two after the script's part of it is done; at once where
// it reports no paints, and after a second at most, so that a browser that never reports
// one cannot hold the game back.
const firstPaintShown = () => new Promise((resolve) => {
  if (!PerformanceObserver.supportedEntryTypes?.includes("paint")) {
    resolve();
    return;
  }
  const observer = new PerformanceObserver((entries) => {
    if (entries.getEntriesByName("first-contentful-paint").length > 0) {
      done();
    }
  });
  const timeout = setTimeout(() => done(), 1000);
  function done() {
    clearTimeout(timeout);
    observer.disconnect();
    resolve();
  }
  observer.observe({ type: "paint", buffered: true });
});

// A new effect cuts off the one still playing.
function playSound(name) {
  const buffer = sounds.get(name);
  if (buffer === undefined || audio === null || audio.state !== "running") {
    return;
  }
  if (playing !== null) {
    playing.stop();
  }
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.destination);
  source.addEventListener("ended", () => {
    if (playing === source) {
      playing = null;
    }
  });
  source.start();
  playing = source;
}

// Deviation (see docs/deviations.md, "sound after the first click"): silent until then.
// Browsers hold sound back until the player has done something on the page, and count only
// some events as that: a key press, a mouse button's release or click, and for a finger or
// a pen its lift, never its touch. The context is made or resumed inside one of those.
const ACTIVATIONS = ["keydown", "mousedown", "pointerdown", "mouseup", "pointerup", "touchend",
  "click"];
function unlockSound() {
  if (audio === null && soundOn && !ended) {
    audio = new AudioContext();
  }
  if (audio !== null && audio.state === "suspended") {
    audio.resume();
  }
}

// ---------------------------------------------------------------- pictures

// An image of the page's folder, decoded as the browser decodes any image: off the main
// thread, as its bytes arrive. That brings the title to the screen a good deal sooner than
// decoding bytes the script has read, since the page's start keeps the main thread busy.
// A load that fails is tried twice more, as in fetchBytes.
async function decodedImage(url) {
  for (let attempt = 1; ; attempt += 1) {
    const image = new Image();
    image.src = url;
    try {
      await image.decode();
      return image;
    } catch (error) {
      if (attempt === 3) {
        throw error;
      }
    }
  }
}

// A picture as the module takes it: its pixels exactly as drawn (every picture is opaque,
// so none passes through alpha).
async function loadPicture(name) {
  const image = await decodedImage(`pictures/${name}.png`);
  const bitmap = await createImageBitmap(image,
    { colorSpaceConversion: "none", premultiplyAlpha: "none" });
  const scratch = new OffscreenCanvas(bitmap.width, bitmap.height);
  const scratchContext = scratch.getContext("2d", { willReadFrequently: true });
  scratchContext.drawImage(bitmap, 0, 0);
  return scratchContext.getImageData(0, 0, bitmap.width, bitmap.height);
}

function handPictureOver(number, picture) {
  const room = exports.Picture_Room(number, picture.width, picture.height);
  if (room === 0) {
    throw new Error(`no room for picture ${PICTURES[number]}`);
  }
  new Uint8Array(exports.memory.buffer, room, picture.data.length).set(picture.data);
}

// ---------------------------------------------------------------- the window's operations

// Deviation (see docs/deviations.md, "the page's window"): the end leaves an empty page.
function endProgram() {
  ended = true;
  for (const timer of timers) {
    timer.stop();
  }
  if (playing !== null) {
    playing.stop();
  }
  if (audio !== null) {
    audio.close();
  }
  document.body.replaceChildren();
}

let standardError = "";
let focusAfterQuestion = null;

const imports = {
  headpop: {
    SetCaption(label, pointer, length) {
      labels[label].textContent = text(pointer, length);
      if (label === 1) {
        sizeLevelLabel();
      }
    },
    SetTimerEnabled(timer, enabled) {
      timers[timer].setEnabled(enabled !== 0);
    },
    SetTimer1Interval(milliseconds) {
      timers[0].setInterval(milliseconds);
    },
    FocusStartButton() {
      // The open question holds the focus, and gives it back to Quit as it closes: the
      // focus goes where the rules asked once it has.
      focusAfterQuestion = question.open ? command1 : null;
      command1.focus();
    },
    AskYesNo(prompt, promptLength, title, titleLength) {
      $("QuitPrompt").textContent = text(prompt, promptLength);
      $("QuitTitle").textContent = text(title, titleLength);
      question.returnValue = "";
      question.showModal();
    },
    EndProgram: endProgram,
    SoundFilesFound: () => (soundOn ? 1 : 0),
    PlaySoundFile(pointer, length) {
      playSound(text(pointer, length));
    },
    ClockMilliseconds: () => performance.timeOrigin + performance.now(),
  },
  // The C library's own needs: standard error goes to the console.
  wasi_snapshot_preview1: {
    fd_write(fd, vectors, count, written) {
      const memory = new DataView(exports.memory.buffer);
      let total = 0;
      for (let i = 0; i < count; i += 1) {
        const base = memory.getUint32(vectors + i * 8, true);
        const length = memory.getUint32(vectors + i * 8 + 4, true);
        standardError += text(base, length);
        total += length;
      }
      memory.setUint32(written, total, true);
      const lines = standardError.split("\n");
      standardError = lines.pop();
      for (const line of lines) {
        console.error(line);
      }
      return 0;
    },
    fd_close: () => 0,
    fd_seek: () => 70, // ESPIPE: standard error has no position
  },
};

// ---------------------------------------------------------------- events

// The level label is sized to its text, in whole pixels so that its border stays crisp.
function sizeLevelLabel() {
  const label = labels[1];
  label.style.width = "";
  label.style.width = `${label.offsetWidth}px`;
}

function setAboutHighlight(on) {
  label3.classList.toggle("highlight", on);
}

// A control pressed while the title shows, before the other pictures are in, is not lost:
// its event waits for them and comes as soon as they are.
let ready = false;
const waiting = [];
function whenReady(event, ...args) {
  if (ready) {
    deliver(event, ...args);
  } else {
    waiting.push([event, args]);
  }
}

// Device pixels from the left or top of the drawing area to the window pixel under them:
// the one the browser shows there, the block that holds the device pixel's middle.
function fieldPixel(offset) {
  const device = Math.floor(offset * devicePixelRatio + 1e-6);
  return Math.floor((device + 0.5) / fit.scale);
}

function connectEvents() {
  command1.addEventListener("click", () => whenReady("Command1_Click"));
  command2.addEventListener("click", () => whenReady("Command2_Click"));
  label3.addEventListener("click", () => whenReady("Label3_Click"));
  question.addEventListener("close", () => {
    whenReady("QuitQuestion_Answered", question.returnValue === "yes" ? 1 : 0);
    if (focusAfterQuestion !== null) {
      focusAfterQuestion.focus();
      focusAfterQuestion = null;
    }
  });

  // The hover highlight: moves over the window's own background or the two buttons turn
  // the About label grey, moves over it yellow; moves over anything else leave it be.
  form1.addEventListener("mousemove", (event) => {
    const target = event.target;
    if (target === label3 || label3.contains(target)) {
      setAboutHighlight(true);
    } else if (target === form1 || command1.contains(target) || command2.contains(target)) {
      setAboutHighlight(false);
    }
  });

  // A release of any button, finger or pen whose press began on the drawing area is a shot,
  // wherever the pointer is by then: the press captures the pointer. Each pointer counts
  // for itself, so two fingers make two shots; a mouse's buttons count one by one, the
  // second and later ones arriving as moves that change the buttons held.
  const BUTTON_CODES = [1, 4, 2]; // left, middle, right
  const BUTTON_BITS = [1, 4, 2, 8, 16]; // event.button to its bit in event.buttons
  const pressed = new Map(); // pointer id: the buttons pressed on the drawing area, as bits
  const press = (event) => {
    pressed.set(event.pointerId, (pressed.get(event.pointerId) ?? 0) | (1 << event.button));
    canvas.setPointerCapture(event.pointerId);
  };
  const release = (event) => {
    const bit = 1 << event.button;
    const buttons = pressed.get(event.pointerId) ?? 0;
    if ((buttons & bit) === 0) {
      return;
    }
    pressed.set(event.pointerId, buttons & ~bit);
    const bounds = canvas.getBoundingClientRect();
    const shift = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    whenReady("Picture1_MouseUp", BUTTON_CODES[event.button] ?? 0, shift,
      fieldPixel(event.clientX - bounds.left), fieldPixel(event.clientY - bounds.top));
  };
  canvas.addEventListener("pointerdown", (event) => {
    press(event);
    if (event.pointerType !== "mouse") {
      event.preventDefault(); // no mouse events made up for a finger or a pen
    }
  });
  canvas.addEventListener("mousedown", (event) => {
    if (event.button !== 0) {
      event.preventDefault(); // no scrolling with the middle button
    }
  });
  canvas.addEventListener("pointermove", (event) => {
    if (event.button >= 0) {
      const down = (event.buttons & (BUTTON_BITS[event.button] ?? 0)) !== 0;
      if (down) {
        press(event);
      } else {
        release(event);
      }
    }
  });
  canvas.addEventListener("pointerup", release);
  const forget = (event) => {
    pressed.delete(event.pointerId);
  };
  canvas.addEventListener("pointercancel", forget);
  canvas.addEventListener("lostpointercapture", forget);
  // No long-press or right-button menu anywhere in the window.
  document.addEventListener("contextmenu", (event) => event.preventDefault());

  for (const activation of ACTIVATIONS) {
    document.addEventListener(activation, unlockSound, { capture: true });
  }
}

// ---------------------------------------------------------------- start-up

let soundOn = false;

const TITLE = PICTURES.indexOf(TITLE_PICTURE);

// The title first: the window opens as soon as the module and the title picture are in and
// the server has said whether both sounds are there; the other pictures, the gunsight and
// the sounds' bytes are asked for only once the title is on the screen, so that they take
// neither the two cores of a small machine nor a phone's network from it. The controls are
// connected from the start: what they asked for in the meantime comes once the pictures and
// the labels' faces are in.
async function start() {
  const module = startModule();
  const title = loadPicture(PICTURES[TITLE]);
  const soundFiles = soundFilesThere();
  connectEvents();
  const faces = Promise.all([document.fonts.load('bold 11px "Headpop Small Labels"'),
    document.fonts.load('bold 12px "Headpop About Label"')]);
  ({ exports } = await module);
  exports._initialize();
  handPictureOver(TITLE, await title);
  soundOn = await soundFiles;
  deliver("Form_Load");
  document.documentElement.dataset.shown = "title";
  // The title's frame goes first, and the first screen's files have a phone's network to
  // themselves until it is on the screen: asking for twenty files holds the main thread for
  // a while, and their bytes would hold back the window's picture.
  await afterNextPaint();
  await firstPaintShown();
  pointerWanted = true;
  showPointer();
  const others = Promise.all(PICTURES.map((name, number) =>
    (number === TITLE ? title : loadPicture(name))));
  const soundBodies = soundOn ? loadSounds() : null;
  await faces;
  sizeLevelLabel();
  (await others).forEach((picture, number) => {
    if (number !== TITLE) {
      handPictureOver(number, picture);
    }
  });
  ready = true;
  command1.focus();
  for (const [event, args] of waiting.splice(0)) {
    deliver(event, ...args);
  }
  // The game does not wait for the sounds: a slow or stalled file only leaves its effect
  // silent until it is in. The page is whole once they are.
  await soundBodies;
  document.documentElement.dataset.shown = "ready";
}

// The start-up's files asked for first, the window fitted while they come: the fit is on the
// screen before the first frame all the same.
const started = start();
fitWindow();
addEventListener("resize", fitWindow);
watchPixelRatio();

// The files are kept for offline play once the game is up, not while it loads.
started.then(() => {
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js");
  }
});
