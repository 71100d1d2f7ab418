// The page around the game (engine.js and engine.wasm, built from the same sources
// as the desktop program). It
//   - lets one tab of the game run on the site at a time (the Web Locks API, or a
//     BroadcastChannel where there is none): a second tab says so and waits;
//   - puts the save kept in localStorage back into the game's data folder before the
//     game starts, and stores what the game saves (src/platform/web/BrowserStorage.h);
//   - sizes the canvas to the window at the device's pixel ratio and copies the
//     rectangles the game redrew onto it;
//   - turns touch, mouse, wheel and keys into the game's pointer and key events;
//   - asks for a frame only when the game wants one (src/app/web/WebLoop.h), so an
//     idle tab does nothing;
//   - opens Web Audio on the first tap or key, as browsers require.
(function () {
  "use strict";

  const LOCK_NAME = "tavoro-game";
  const KEY_PREFIX = "tavoro:";
  const DATA_DIR = "/data";
  // A canvas larger than this many device pixels is drawn at a lower pixel ratio.
  const MAX_PIXELS = 3840 * 2160;

  const canvas = document.getElementById("game");
  const context = canvas.getContext("2d", { alpha: false });
  const params = new URLSearchParams(location.search);
  let running = false;     // the game's main has run
  let frameRequest = 0;    // a pending requestAnimationFrame
  let timer = 0;           // a pending wake-up for timed work
  let activePointer = null, activeButton = 0;
  let audio = null, playing = 0, suspendTimer = 0;
  const buffers = new Map();

  const stats = { startedAt: performance.now(), firstFrameMs: null, frames: 0 };

  // --- Notices ---
  function notice(fatal, text) {
    const box = document.getElementById("notice");
    document.getElementById("notice-text").textContent = text;
    const ok = document.getElementById("notice-ok");
    ok.hidden = fatal;
    ok.onclick = () => { box.hidden = true; canvas.focus(); };
    box.hidden = false;
    box.dataset.fatal = fatal ? "1" : "0";
  }

  // --- Storage: whole values, one setItem each ---
  function storePut(key, bytes) {
    try {
      let text = "";
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      localStorage.setItem(key, text);
      return true;
    } catch (e) {
      console.warn("tavoro: the browser refused to store " + key + ": " + e);
      return false;
    }
  }
  function storeRemove(key) {
    try { localStorage.removeItem(key); } catch (e) { /* nothing stored, nothing to remove */ }
  }
  function restoreSaves(FS) {
    FS.mkdirTree(DATA_DIR);
    let keys = [];
    try {
      for (let i = 0; i < localStorage.length; ++i) keys.push(localStorage.key(i));
    } catch (e) {
      console.warn("tavoro: no access to this site's storage (" + e + "); progress will not be kept");
      keys = [];
    }
    for (const key of keys) {
      if (!key || !key.startsWith(KEY_PREFIX)) continue;
      const name = key.slice(KEY_PREFIX.length);
      if (!/^[\w.+-]+$/.test(name)) continue;
      const text = localStorage.getItem(key) || "";
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
      FS.writeFile(DATA_DIR + "/" + name, bytes);
    }
  }

  // --- One tab at a time ---
  // Resolves true once this tab holds the game's lock; calls `refused` first when
  // another tab holds it (this one then waits for it to close).
  function takeLock(refused) {
    if (navigator.locks && navigator.locks.request) {
      return new Promise((resolve) => {
        const hold = () => { resolve(true); return new Promise(() => {}); }; // held until the tab goes
        navigator.locks.request(LOCK_NAME, { ifAvailable: true }, (lock) => {
          if (lock) return hold();
          refused();
          navigator.locks.request(LOCK_NAME, hold);
          return undefined;
        });
      });
    }
    // No Web Locks (an insecure origin): ask the other tabs over a channel.
    return new Promise((resolve) => {
      if (!window.BroadcastChannel) { resolve(true); return; }
      const channel = new BroadcastChannel(LOCK_NAME);
      let mine = false, answered = false;
      channel.onmessage = (e) => {
        if (e.data === "who" && mine) channel.postMessage("here");
        else if (e.data === "here" && !mine) answered = true;
      };
      const ask = () => {
        answered = false;
        channel.postMessage("who");
        setTimeout(() => {
          if (!answered) { mine = true; resolve(true); return; }
          if (!ask.told) { ask.told = true; refused(); }
          setTimeout(ask, 1000);
        }, 300);
      };
      ask();
    });
  }

  // --- Frames ---
  function requestFrame() {
    if (!running) return;
    if (timer) { clearTimeout(timer); timer = 0; }
    if (!frameRequest) frameRequest = requestAnimationFrame(tick);
  }
  function tick(now) {
    frameRequest = 0;
    const wait = Module._tavoro_frame(now);
    stats.frames++;
    if (wait === 0) frameRequest = requestAnimationFrame(tick);
    else if (wait > 0) timer = setTimeout(() => { timer = 0; requestFrame(); }, Math.ceil(wait * 1000));
  }
  function putRect(image, x, y, w, h) {
    context.putImageData(image, 0, 0, x, y, w, h);
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = performance.now();
      const loading = document.getElementById("loading");
      if (loading) loading.remove();
    }
  }
  function fit() {
    const w = window.innerWidth, h = window.innerHeight;
    let ratio = window.devicePixelRatio || 1;
    if (w * h * ratio * ratio > MAX_PIXELS) ratio = Math.sqrt(MAX_PIXELS / (w * h));
    const pw = Math.max(1, Math.round(w * ratio)), ph = Math.max(1, Math.round(h * ratio));
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    if (canvas.width !== pw || canvas.height !== ph) { canvas.width = pw; canvas.height = ph; }
    if (running) { Module._tavoro_resize(pw, ph, w, h); requestFrame(); }
  }

  // --- Sound ---
  function unlockAudio() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try { audio = new Context(); } catch (e) { audio = null; return; }
    audio.resume();
  }
  function playSound(id, samples, rate, volume) {
    if (!audio || audio.state === "closed") return false;
    let buffer = buffers.get(id);
    if (!buffer) {
      if (!samples) return false;
      buffer = audio.createBuffer(1, samples.length, rate);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
      buffers.set(id, buffer);
    }
    if (audio.state === "suspended") audio.resume();
    const source = audio.createBufferSource();
    source.buffer = buffer;
    const gain = audio.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(audio.destination);
    playing++;
    clearTimeout(suspendTimer);
    source.onended = () => {
      // Quiet again: the context stops, so a still page does no audio work.
      if (--playing === 0) suspendTimer = setTimeout(() => { if (!playing) audio.suspend(); }, 1500);
    };
    source.start();
    return true;
  }

  // --- Remote configuration ---
  function fetchText(id, url) {
    const answer = (text, why) => { if (running) Module.ccall("tavoro_fetched", null, ["number", "string", "string"], [id, text, why]); };
    fetch(url, { cache: "no-store" })
      .then((r) => (r.ok ? r.text() : Promise.reject(new Error(r.status + " " + r.statusText))))
      .then((text) => answer(text, null), (e) => answer(null, String(e && e.message ? e.message : e)));
  }

  // --- Input ---
  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  }
  function listen() {
    canvas.addEventListener("pointerdown", (e) => {
      unlockAudio();
      canvas.focus();
      if (activePointer !== null) return; // one finger or button drives the pointer
      if (e.pointerType === "mouse" && e.button !== 0 && e.button !== 2) return;
      activePointer = e.pointerId;
      activeButton = e.pointerType === "mouse" ? e.button : 0;
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* released already */ }
      const [x, y] = at(e);
      Module._tavoro_pointer(0, x, y, activeButton);
      requestFrame();
      e.preventDefault();
    });
    canvas.addEventListener("pointermove", (e) => {
      if (activePointer !== null ? e.pointerId !== activePointer : e.pointerType !== "mouse") return;
      const [x, y] = at(e);
      Module._tavoro_pointer(1, x, y, activeButton);
      requestFrame();
    });
    const release = (e) => {
      if (e.pointerId !== activePointer) return;
      const [x, y] = at(e);
      Module._tavoro_pointer(2, x, y, activeButton);
      activePointer = null;
      requestFrame();
    };
    canvas.addEventListener("pointerup", release);
    canvas.addEventListener("pointercancel", release);
    canvas.addEventListener("contextmenu", (e) => e.preventDefault()); // the right button crosses
    canvas.addEventListener("wheel", (e) => {
      const perNotch = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 / 3 : 100;
      const [x, y] = at(e);
      Module._tavoro_wheel(x, y, e.deltaX / perNotch, -e.deltaY / perNotch);
      requestFrame();
      e.preventDefault();
    }, { passive: false });
    const names = { ArrowLeft: "left", ArrowRight: "right", ArrowUp: "up", ArrowDown: "down", Tab: "tab",
                    Enter: "enter", " ": "space", Backspace: "backspace", Escape: "escape" };
    window.addEventListener("keydown", (e) => {
      if (e.ctrlKey || e.metaKey || e.altKey) return; // the browser's own shortcuts
      unlockAudio();
      let name = names[e.key];
      if (!name && /^Key[A-Z]$/.test(e.code)) name = e.code.slice(3).toLowerCase();
      if (!name) return;
      if (name === "escape" && e.repeat) return;
      if (e.shiftKey && name !== "escape") name = "shift+" + name;
      Module.ccall("tavoro_key", null, ["string"], [name]);
      requestFrame();
      e.preventDefault();
    });
    window.addEventListener("keyup", (e) => {
      if (e.key === "Shift") { Module.ccall("tavoro_key", null, ["string"], ["shift-released"]); requestFrame(); }
    });
    document.addEventListener("visibilitychange", () => {
      Module._tavoro_hidden(document.hidden ? 1 : 0);
      requestFrame();
    });
    window.addEventListener("resize", fit);
    canvas.addEventListener("contextlost", () => {}, false);
    canvas.addEventListener("contextrestored", () => { Module._tavoro_redraw(); requestFrame(); }, false);
  }

  // --- Start ---
  const page = {
    putRect, notice, storePut, storeRemove, fetchText, playSound,
    wake: requestFrame,
    lang: () => { const l = params.get("lang"); return l === "ja" || l === "en" ? l : ""; },
    level: () => { const n = parseInt(params.get("level") || "0", 10); return n > 0 && n < 100000 ? n : 0; },
  };
  // For the page's tests and benchmarks: the game's state (src/app/web/WebMain.cpp).
  window.tavoro = {
    stats,
    get running() { return running; },
    probe: (name) => (running ? JSON.parse(Module.ccall("tavoro_probe", "string", ["string"], [name || ""])) : null),
  };

  fit();
  takeLock(() => notice(true, "Tavoro is already open in another tab or window of this browser.\n" +
                              "Play on there, or close it: this tab starts the game as soon as the other one closes."))
    .then(() => {
      const box = document.getElementById("notice");
      if (box.dataset.fatal === "1") box.hidden = true; // the other tab has gone
      window.Module = {
        tavoroPage: page,
        canvas,
        preRun: [() => restoreSaves(window.Module.FS)],
        postRun: [() => { running = true; listen(); fit(); }], // after the game's main
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => notice(true, "Tavoro stopped: " + what + "\nReload the page to play again."),
      };
      const script = document.createElement("script");
      script.src = "engine.js";
      script.onerror = () => notice(true, "The game could not be loaded (engine.js). Reload the page to try again.");
      document.body.appendChild(script);
    });
})();
