// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the page's tests and benchmarks read of the page, as globalThis.headpop: put in
// front of web/headpop.js by page_hooks.mjs as the tests serve it, never shipped; a part of
// that module, not a module of its own. Run at the top of the page's module, it sees the
// module's own bindings (the globals below, and its exports) once the module has set them
// up, and wraps what the page calls before the page first calls it: the module's exports,
// to count the events that reached the rules, and the sound sources, to note the effects
// played.
/* global audio, fit, PageTimer, sounds, timers */
{
  // What reached the rules: a count per event, and the arguments each last came with.
  const delivered = { counts: {}, last: {} };
  const counted = (instance) => {
    const wrapped = {};
    for (const [name, value] of Object.entries(instance.exports)) {
      wrapped[name] = typeof value !== "function" ? value : (...args) => {
        delivered.counts[name] = (delivered.counts[name] ?? 0) + 1;
        delivered.last[name] = args;
        return value(...args);
      };
    }
    return { exports: wrapped };
  };
  const { instantiate, instantiateStreaming } = WebAssembly;
  WebAssembly.instantiateStreaming = async (...args) => {
    const made = await instantiateStreaming(...args);
    return { module: made.module, instance: counted(made.instance) };
  };
  WebAssembly.instantiate = async (...args) => {
    const made = await instantiate(...args);
    return { module: made.module, instance: counted(made.instance) };
  };

  // The effects started, by file name, and how many were stopped before their end.
  const played = { names: [], cutOff: 0 };
  const { start, stop } = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function startNoted(...args) {
    const [name] = [...sounds].find(([, buffer]) => buffer === this.buffer) ?? ["?"];
    played.names.push(name);
    return start.apply(this, args);
  };
  AudioBufferSourceNode.prototype.stop = function stopNoted(...args) {
    played.cutOff += 1;
    return stop.apply(this, args);
  };

  const decoder = new TextDecoder();
  globalThis.headpop = {
    get exports() { return exports; },
    get timers() { return timers; },
    get audio() { return audio; },
    get fit() { return fit; },
    get PageTimer() { return PageTimer; },
    delivered,
    played,
    // The rules' state and the window's, by name (web/test_exports.cpp): needs the test
    // build of the module.
    state() {
      const bytes = new Uint8Array(exports.memory.buffer, exports.State_Json());
      return JSON.parse(decoder.decode(bytes.subarray(0, bytes.indexOf(0))));
    },
  };
}
