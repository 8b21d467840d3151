// The browser host's page side: loads the calculator's WebAssembly module,
// turns key events into PC key codes, draws the screen model's cells with
// the PC font in the CGA palette, rings the bell, and keeps a text copy of
// the screen for screen readers.
'use strict';
(() => {
  const COLS = 80;
  const ROWS = 25;
  const CELL_W = 8;
  const CELL_H = 16;
  // The 6845 CRT controller of the CGA blinks characters every 32 fields
  // and the cursor every 16; at 60 fields a second, 533 and 267 ms a cycle.
  const CURSOR_HALF_MS = 133;

  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const image = ctx.createImageData(COLS * CELL_W, ROWS * CELL_H);
  const pixels = new Uint32Array(image.data.buffer);
  const screenText = document.getElementById('screen-text');
  const announce = document.getElementById('announce');
  const restart = document.getElementById('restart');

  // What the tests and the bench read: counts and times, nothing else.
  const state = { bells: 0, frames: 0, ended: false, status: -1, firstFrameAt: 0, lastFrameAt: 0 };
  window.glacialis = state;

  let exports = null;
  let font = null;
  let rgba = null;  // the palette as canvas pixels (0xAABBGGRR)
  let lastSentence = '';
  let blinkPhase = 0;  // counts cursor half-cycles; characters change every second one
  let hasBlink = false;

  function text(which) {
    const at = exports.text(which);
    const bytes = new Uint8Array(exports.memory.buffer, at, exports.textLength());
    return new TextDecoder().decode(bytes);
  }

  function draw() {
    const cells = new Uint8Array(exports.memory.buffer, exports.cells(), ROWS * COLS * 4);
    const blinkOff = (blinkPhase & 2) !== 0;
    hasBlink = false;
    for (let r = 0; r < ROWS; r++) {
      for (let c = 0; c < COLS; c++) {
        const i = (r * COLS + c) * 4;
        const code = cells[i];
        const bg = rgba[cells[i + 2] & 7];
        const blink = cells[i + 3] !== 0;
        hasBlink ||= blink;
        const fg = blink && blinkOff ? bg : rgba[cells[i + 1] & 15];
        let p = r * CELL_H * COLS * CELL_W + c * CELL_W;
        for (let y = 0; y < CELL_H; y++, p += COLS * CELL_W) {
          const bits = font[code * CELL_H + y];
          for (let x = 0; x < CELL_W; x++) pixels[p + x] = bits & (0x80 >> x) ? fg : bg;
        }
      }
    }
    // The cursor shows only once the program has ended, where it stopped:
    // the PC's underline in the cell's foreground, blinking.
    if (state.ended && (blinkPhase & 1) === 0) {
      const at = exports.cursor();
      const r = Math.min((at >> 8) - 1, ROWS - 1);
      const c = Math.min((at & 255) - 1, COLS - 1);
      const colour = rgba[cells[(r * COLS + c) * 4 + 1] & 15];
      for (const y of [CELL_H - 2, CELL_H - 1]) {
        pixels.fill(colour, (r * CELL_H + y) * COLS * CELL_W + c * CELL_W,
                    (r * CELL_H + y) * COLS * CELL_W + c * CELL_W + CELL_W);
      }
    }
    ctx.putImageData(image, 0, 0);
  }

  // A frame from the calculator: the canvas, the text copy, and the
  // sentence a screen reader announces when the readout changes.
  function present() {
    draw();
    state.frames++;
    state.lastFrameAt = performance.now();
    if (state.firstFrameAt === 0) state.firstFrameAt = state.lastFrameAt;
    screenText.textContent = text(0);
    const sentence = text(1);
    if (sentence !== lastSentence && sentence !== '') announce.textContent = sentence;
    lastSentence = sentence;
  }

  let audio = null;
  // The PC speaker's beep: a square wave near 800 Hz for a sixth of a
  // second, once the user has pressed a key (browsers allow sound only then).
  function bell() {
    state.bells++;
    canvas.classList.add('flash');
    setTimeout(() => canvas.classList.remove('flash'), 100);
    if (!audio) return;
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.type = 'square';
    osc.frequency.value = 800;
    gain.gain.value = 0.1;
    osc.connect(gain).connect(audio.destination);
    osc.start();
    osc.stop(audio.currentTime + 0.16);
  }

  function end(status) {
    state.ended = true;
    state.status = status;
    restart.hidden = false;
  }

  function startAudio() {
    if (audio || !window.AudioContext) return;
    try {
      audio = new AudioContext();
    } catch {
      audio = null;
    }
  }

  // PC key codes for the browser's keys (the IBM PC keyboard's extended
  // codes for keys without a character): [length, code1, code2].
  const EXTENDED = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73,
    PageDown: 81, Insert: 82, Delete: 83, F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65,
    F8: 66, F9: 67, F10: 68, F11: 133, F12: 134,
  };
  const CHARACTERS = { Escape: 27, Enter: 13, Backspace: 8, Tab: 9 };
  const MODIFIERS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock',
                             'ScrollLock', 'Fn', 'OS', 'Dead', 'Unidentified', 'Process']);

  function pcKey(e) {
    if (MODIFIERS.has(e.key)) return null;
    if (e.key in EXTENDED) return [2, 0, EXTENDED[e.key]];  // Shift with an arrow is the arrow
    if (e.key in CHARACTERS) return [1, CHARACTERS[e.key], 0];
    if (e.key.length === 1) {
      const code = e.key.charCodeAt(0);
      if (e.ctrlKey && /^[a-z]$/i.test(e.key)) return [1, e.key.toUpperCase().charCodeAt(0) - 64, 0];
      if (e.altKey) return [2, 0, 255];
      return code > 0 && code < 128 ? [1, code, 0] : [1, 63, 0];  // no code page 437 glyph: '?'
    }
    return [2, 0, 255];  // any other key: one key the program answers with the bell
  }

  function send(key) {
    if (!exports || state.ended) return;
    exports.key(key[0], key[1], key[2]);
  }

  canvas.addEventListener('keydown', (e) => {
    if (state.ended) {
      if (e.key === 'Enter') startAgain();
      return;
    }
    const key = pcKey(e);
    if (!key) return;
    e.preventDefault();  // the keys the program takes do not reach the page
    startAudio();
    send(key);
  });
  canvas.addEventListener('pointerdown', () => canvas.focus());

  const BUTTONS = { up: [2, 0, 72], down: [2, 0, 80], left: [2, 0, 75], right: [2, 0, 77],
                    t: [1, 84, 0], w: [1, 87, 0], esc: [1, 27, 0] };
  for (const button of document.querySelectorAll('#keys button')) {
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();  // the screen keeps the focus
      startAudio();
      canvas.focus();
      send(BUTTONS[button.dataset.key]);
    });
  }

  function startAgain() {
    state.ended = false;
    restart.hidden = true;
    lastSentence = '';
    exports.start();
    canvas.focus();
  }
  restart.querySelector('button').addEventListener('click', startAgain);

  // The largest whole number of pixels per font pixel that fits the window;
  // a window narrower than the screen (a phone in portrait) gets its width.
  function fit() {
    const view = document.documentElement;
    const room = Math.max(160, Math.min(view.clientWidth - 16, (view.clientHeight - 160) * 1.6));
    const width = room >= COLS * CELL_W ? COLS * CELL_W * Math.floor(room / (COLS * CELL_W)) : room;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${(width * ROWS * CELL_H) / (COLS * CELL_W)}px`;
  }
  window.addEventListener('resize', fit);
  fit();

  function base64(s) {
    return Uint8Array.from(atob(s), (ch) => ch.charCodeAt(0));
  }

  // Opened from a file, the page can fetch nothing: the module and the font
  // then come in a script.
  function bundle() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'bundle.js';
      script.onload = () => resolve([base64(GLACIALIS_BUNDLE.wasm), base64(GLACIALIS_BUNDLE.font)]);
      script.onerror = reject;
      document.head.appendChild(script);
    });
  }

  async function load() {
    const [wasm, fontBytes] = location.protocol === 'file:'
      ? await bundle()
      : await Promise.all([fetch('glacialis.wasm'), fetch('font.bin')]
          .map((p) => p.then((r) => r.arrayBuffer())));
    font = new Uint8Array(fontBytes);
    const { instance } = await WebAssembly.instantiate(wasm, { env: { present, bell, end } });
    exports = instance.exports;
    exports._initialize();
    const palette = new Uint32Array(exports.memory.buffer, exports.palette(), 16);
    rgba = Uint32Array.from(palette, (rgb) =>
      0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff));
    exports.start();
    canvas.focus();
    setInterval(() => {
      blinkPhase++;
      if (hasBlink || state.ended) draw();
    }, CURSOR_HALF_MS);
  }

  state.ready = load();
})();
