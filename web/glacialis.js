// The browser host's page side: loads the calculator's WebAssembly module,
// turns key events into PC key codes, draws the screen model's cells with
// the PC font in the CGA palette, rings the bell, and tells screen readers
// what the screen says, in the reader's language.
'use strict';
(() => {
  const COLS = 80;
  const ROWS = 25;
  const CELL_W = 8;
  const CELL_H = 16;
  const WIDTH = COLS * CELL_W;
  const HEIGHT = ROWS * CELL_H;
  // The 6845 CRT controller of the CGA blinks characters every 32 fields
  // and the cursor every 16; at 60 fields a second, 533 and 267 ms a cycle.
  const CURSOR_HALF_MS = 133;
  // WCAG 2.3.1: no more than three flashes in any one second.
  const FLASHES_PER_SECOND = 3;
  // A screen reader hears the reading once the keys have paused this long:
  // a held key says its last value, not every one on the way.
  const ANNOUNCE_QUIET_MS = 400;
  const ANNOUNCE_AT_LEAST_MS = 1000;

  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const image = ctx.createImageData(WIDTH, HEIGHT);
  const pixels = new Uint32Array(image.data.buffer);
  const screenText = document.getElementById('screen-text');
  const reading = document.getElementById('reading');
  const announce = document.getElementById('announce');
  const readingLarge = document.getElementById('reading-large');
  const statusText = document.getElementById('status-text');
  const bellMark = document.getElementById('bell-mark');
  const restart = document.getElementById('restart');
  const restartButton = restart.querySelector('button');
  const sharpButton = document.getElementById('sharp');
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

  // What the tests and the bench read: counts, times and the scale.
  const state = { bells: 0, flashes: [], frames: 0, draws: 0, ended: false, status: -1,
                  firstFrameAt: 0, lastFrameAt: 0, scale: 0, sharp: false, failure: '',
                  announcing: false, announcements: 0, cursorDraws: 0 };
  window.glacialis = state;

  // The page's words in the reader's language: each English text is its
  // own message id (po/glacialis.pot), its translations in words.js, which
  // the build makes from po/*.po. words() gives the text for now, its %1 to
  // %9 replaced by `args`; N_() marks a text said later.
  const WORDS = globalThis.GLACIALIS_WORDS || {};
  const LANGUAGES = ['en', ...Object.keys(WORDS)];
  let language = 'en';
  function words(english, ...args) {
    const text = WORDS[language]?.[english] ?? english;
    return text.replace(/%([1-9%])/g, (all, n) => (n === '%' ? '%' : String(args[n - 1] ?? '')));
  }
  const N_ = (english) => english;
  // The script runs: the notice for a page whose script never came goes,
  // "Loading…" stays until the first frame, and the screen and the controls
  // are seen (the page's style keeps them unseen until the script runs).
  document.getElementById('load-help')?.remove();
  document.body.classList.add('live');
  const stage = document.getElementById('stage');
  const keyHelp = document.getElementById('key-help');
  const toggles = document.getElementById('toggles');
  const LIVE_LABEL = canvas.getAttribute('aria-label');
  const ENDED_LABEL = N_('Glacialis wind chill calculator, ended: the keys do nothing. Start again with the button below.');
  // How long the module and the font may take before the page says so.
  const LOAD_LIMIT_MS = window.GLACIALIS_LOAD_LIMIT_MS || 30000;

  let exports = null;
  let font = null;
  // The colours of each foreground and background pair as canvas pixels:
  // the palette's own, or under high contrast each pair made readable.
  let pairs = new Uint32Array(256);
  let lastSentence = '';
  let announceTimer = 0;
  let lastKey = null;      // the PC key last sent, for the words of a bell
  let keyChanged = false;  // the last key changed the sentence
  let blinkPhase = 0;  // counts cursor half-cycles; characters change every second one
  let hasBlink = false;

  function text(which) {
    const at = exports.text(which);
    const bytes = new Uint8Array(exports.memory.buffer, at, exports.textLength());
    return new TextDecoder().decode(bytes);
  }

  // The colour pair of the cell at byte `i`: foreground, background << 4.
  const pairAt = (cells, i) => (cells[i + 1] & 15) | ((cells[i + 2] & 7) << 4);

  // One cell into the image: its glyph in its pair's colours, hidden in
  // the blink's off half; true where it blinks.
  function drawCell(cells, r, c, blinkOff) {
    const i = (r * COLS + c) * 4;
    const code = cells[i];
    const pair = pairAt(cells, i);
    const bg = pairs[pair * 2 + 1];
    const blink = cells[i + 3] !== 0;
    const fg = blink && blinkOff ? bg : pairs[pair * 2];
    let p = r * CELL_H * WIDTH + c * CELL_W;
    for (let y = 0; y < CELL_H; y++, p += WIDTH) {
      const bits = font[code * CELL_H + y];
      for (let x = 0; x < CELL_W; x++) pixels[p + x] = bits & (0x80 >> x) ? fg : bg;
    }
    return blink;
  }

  // The cursor's cell, [row, column] from 0, within the screen.
  function cursorCell() {
    const at = exports.cursor();
    return [Math.min((at >> 8) - 1, ROWS - 1), Math.min((at & 255) - 1, COLS - 1)];
  }

  // The cursor shows only once the program has ended, where it stopped:
  // the PC's underline in the cell's foreground, blinking (steady under
  // reduced motion).
  function drawCursor(cells, steady) {
    if (!steady && (blinkPhase & 1) !== 0) return;
    const [r, c] = cursorCell();
    const colour = pairs[pairAt(cells, (r * COLS + c) * 4) * 2];
    for (const y of [CELL_H - 2, CELL_H - 1]) {
      const row = (r * CELL_H + y) * WIDTH + c * CELL_W;
      pixels.fill(colour, row, row + CELL_W);
    }
  }

  function cellsNow() {
    return new Uint8Array(exports.memory.buffer, exports.cells(), ROWS * COLS * 4);
  }

  function draw() {
    state.draws++;
    const cells = cellsNow();
    // Under reduced motion nothing blinks: blinking text stays shown.
    const steady = reducedMotion.matches;
    const blinkOff = !steady && (blinkPhase & 2) !== 0;
    hasBlink = false;
    for (let r = 0; r < ROWS; r++) {
      for (let c = 0; c < COLS; c++) hasBlink = drawCell(cells, r, c, blinkOff) || hasBlink;
    }
    if (state.ended) drawCursor(cells, steady);
    ctx.putImageData(image, 0, 0);
  }

  // The ended screen's blink: its cursor's cell alone.
  function drawCursorCell() {
    state.cursorDraws++;
    const cells = cellsNow();
    const [r, c] = cursorCell();
    drawCell(cells, r, c, false);
    drawCursor(cells, false);
    ctx.putImageData(image, 0, 0, c * CELL_W, r * CELL_H, CELL_W, CELL_H);
  }

  // A frame from the calculator: the canvas, the text copy, the sentence
  // the screen says now (read when the screen gets the focus), and the
  // same sentence announced when it changes.
  function present() {
    draw();
    state.frames++;
    state.lastFrameAt = performance.now();
    if (state.firstFrameAt === 0) {
      state.firstFrameAt = state.lastFrameAt;
      statusText.textContent = '';
      delete statusText.dataset.words;  // "Loading…" is gone, in any language
    }
    screenText.textContent = text(0);
    const sentence = showSentence();
    // The title is read with the screen's name when it takes the focus (at
    // the start, and at Start again): only what a key changes is announced.
    if (sentence !== lastSentence && sentence !== '' && lastSentence !== '') {
      keyChanged = true;
      announceSoon(sentence);
    }
    lastSentence = sentence;
  }

  // What the screen says now, in the page's language: the description
  // holds it (the keys are in the screen's name, said once), and the
  // reading in large type.
  // At the title the sentence is the screen's own words, English on a page
  // in any language: marked so, for a screen reader's voice. Once ended,
  // the large reading leaves the words to the line of the button below.
  function showSentence() {
    const sentence = text(1);
    let own = false;
    if (state.ended) {
      reading.textContent = words('The program has ended.');
    } else if (sentence !== '') {
      reading.textContent = sentence.split('\nKeys:')[0];
      own = language !== 'en' && exports.atTitle();
    }
    for (const element of [reading, readingLarge]) {
      if (own) element.lang = 'en';
      else element.removeAttribute('lang');
    }
    readingLarge.textContent = state.ended ? '' : reading.textContent;
    return sentence;
  }

  // One announcement after the keys pause, of the last thing to say; while
  // they keep coming, the current one at least once a second.
  let pendingSince = 0;
  function announceSoon(words) {
    clearTimeout(announceTimer);
    const now = performance.now();
    if (!state.announcing) pendingSince = now;
    state.announcing = true;
    const wait = Math.max(0, Math.min(ANNOUNCE_QUIET_MS, ANNOUNCE_AT_LEAST_MS - (now - pendingSince)));
    announceTimer = setTimeout(() => {
      state.announcing = false;
      state.announcements++;
      announce.textContent = words;
    }, wait);
  }

  // A bell from an arrow is a limit reached: said in words, as the screen
  // shows it only by not changing.
  const LIMITS = { ArrowUp: N_('The highest temperature.'), ArrowDown: N_('The lowest temperature.'),
                   ArrowRight: N_('The highest wind speed.'), ArrowLeft: N_('Calm: the lowest wind speed.') };
  function sayBell() {
    if (keyChanged || !lastKey) return;
    const name = lastKey[0] === 2 ? KEY_NAMES.find((n) => PC[n] === lastKey[2]) : undefined;
    const limit = name ? LIMITS[name] : undefined;
    announceSoon(limit ? `${words(limit)} ${lastSentence}` : words('That key does nothing here.'));
  }

  let audio = null;
  let bellMarkTimer = 0;
  // The PC speaker's beep: a square wave near 800 Hz for a sixth of a
  // second, once the user has pressed a key (browsers allow sound only then).
  // The screen flashes with it, at most three times in any second, and not
  // at all under reduced motion: a still mark beside the status then shows
  // while bells keep coming.
  function bell() {
    sayBell();
    state.bells++;
    const now = performance.now();
    if (reducedMotion.matches) {
      bellMark.classList.add('on');
      clearTimeout(bellMarkTimer);
      bellMarkTimer = setTimeout(() => bellMark.classList.remove('on'), 700);
    } else {
      const recent = state.flashes.filter((t) => now - t < 1000);
      if (recent.length < FLASHES_PER_SECOND) {
        state.flashes.push(now);
        canvas.classList.add('flash');
        setTimeout(() => canvas.classList.remove('flash'), 100);
      }
    }
    if (!audio || !soundOn) return;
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
    clearTimeout(announceTimer);
    state.announcing = false;
    announce.textContent = words('The program has ended. Start again, or leave the page.');
    showSentence();
    restart.hidden = false;
    for (const b of keyButtons) b.disabled = true;
    canvas.setAttribute('aria-label', words(ENDED_LABEL));
    keyHelp.hidden = true;
    restartButton.focus();
  }

  function startAudio() {
    if (audio || !window.AudioContext) return;
    try {
      audio = new AudioContext();
    } catch {
      audio = null;
    }
  }

  // PC key codes for the keys the screen takes, by the browser's key names:
  // the module's own (its keyCodes, in this order), the IBM PC keyboard's
  // extended codes for the keys without a character and the characters of
  // the rest. A press is [length, code1, code2]. Tab, the function keys and
  // every key with Ctrl, Alt or Meta are the browser's: focus, reload,
  // find, zoom, history.
  const KEY_NAMES = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp',
                     'PageDown', 'Insert', 'Delete', 'Escape', 'Enter', 'Backspace'];
  const EXTENDED_KEYS = 10;  // the first ten have extended codes
  const PC = {};  // the code of each, once the module is there
  function pressOf(name) {
    const extended = KEY_NAMES.indexOf(name) < EXTENDED_KEYS;
    return extended ? [2, 0, PC[name]] : [1, PC[name], 0];
  }

  function pcKey(e) {
    // A character made with AltGr (Ctrl+Alt on some systems) is a character.
    const altGraph = e.getModifierState?.('AltGraph') && e.key.length === 1;
    if ((e.ctrlKey || e.altKey || e.metaKey) && !altGraph) return null;
    if (e.key in PC) return pressOf(e.key);  // Shift with an arrow is the arrow
    if (e.key.length === 1) {
      const code = e.key.charCodeAt(0);
      return code > 0 && code < 128 ? [1, code, 0] : [1, 63, 0];  // no code page 437 glyph: '?'
    }
    return null;
  }

  function send(key) {
    if (!exports || state.ended) return;
    lastKey = key;
    keyChanged = false;
    exports.key(key[0], key[1], key[2]);
  }

  canvas.addEventListener('keydown', (e) => {
    if (state.ended) return;
    const key = pcKey(e);
    if (!key) return;
    e.preventDefault();  // the keys the screen takes do not reach the page (arrows do not scroll)
    startAudio();
    send(key);
  });
  // A tap or a click on the screen: the focus, and at the title a key, as
  // any key is there.
  canvas.addEventListener('click', () => {
    canvas.focus();
    if (exports && !state.ended && exports.atTitle()) {
      startAudio();
      send(pressOf('Enter'));
    }
  });

  const keyButtons = document.querySelectorAll('#keys button');
  const BUTTONS = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
                    esc: 'Escape' };
  const buttonPress = (key) => key in BUTTONS ? pressOf(BUTTONS[key]) : [1, key.toUpperCase().charCodeAt(0), 0];
  for (const button of keyButtons) {
    // A pointer leaves the focus where it was (the screen); the key itself
    // is the click, which Enter, Space, a tap and a screen reader all give.
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      startAudio();
      send(buttonPress(button.dataset.key));
    });
  }

  // A control used with a pointer (a click, a tap) gives the keys back to
  // the screen at once; one reached with Tab keeps the focus, as usual.
  // `pointerdown` says which: a keyboard's Enter or Space sends none.
  function keysBackAfterPointer(control, event) {
    let byPointer = false;
    control.addEventListener('pointerdown', () => { byPointer = true; });
    control.addEventListener('keydown', () => { byPointer = false; });
    control.addEventListener(event, () => {
      if (byPointer && !state.ended && exports) canvas.focus();
      byPointer = false;
    });
  }

  function startAgain() {
    state.ended = false;
    restart.hidden = true;
    for (const b of keyButtons) b.disabled = false;
    canvas.setAttribute('aria-label', words(LIVE_LABEL));
    keyHelp.hidden = false;
    clearTimeout(announceTimer);
    state.announcing = false;
    announce.textContent = '';
    lastSentence = '';
    exports.start();
    canvas.focus();
  }
  restartButton.addEventListener('click', startAgain);
  for (const id of ['sharp', 'contrast', 'sound', 'copy', 'full']) {
    keysBackAfterPointer(document.getElementById(id), 'click');
  }
  // The menu: its choice made with a pointer.
  keysBackAfterPointer(document.getElementById('language'), 'change');

  // High contrast (prefers-contrast: more, forced colours, or the page's
  // control, remembered): grey backgrounds white, coloured ones dark, and
  // each foreground the light or dark form of its hue, whichever stands out
  // more from its background (WCAG 2 contrast, at least 4.5:1 for every
  // pair the screens show). A glyph in its own background stays hidden.
  const HC_BACKGROUND = [0x000000, 0x00005a, 0x003a00, 0x003a3a, 0x6a0000, 0x4a004a, 0x4a2a00, 0xffffff];
  const HC_DARK = [0x000000, 0x00007a, 0x004d00, 0x004d4d, 0x7a0000, 0x6a006a, 0x5c3a00, 0x404040];
  const HC_LIGHT = [0xffffff, 0x8888ff, 0x55ff55, 0x55ffff, 0xff8888, 0xff88ff, 0xffff55, 0xffffff];
  function luminance(rgb) {
    const lin = (v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
    return 0.2126 * lin(((rgb >> 16) & 255) / 255) + 0.7152 * lin(((rgb >> 8) & 255) / 255) +
           0.0722 * lin((rgb & 255) / 255);
  }
  function contrast(a, b) {
    const [x, y] = [luminance(a), luminance(b)];
    return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
  }
  const pixel = (rgb) => 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
  const contrastQuery = window.matchMedia('(prefers-contrast: more), (forced-colors: active)');
  const contrastButton = document.getElementById('contrast');
  // A choice kept between visits: its text, or null where none is kept
  // (or the page may keep nothing, and then still switches); an on or off
  // one as true, false or null.
  function kept(name) {
    try {
      return localStorage.getItem(`glacialis.${name}`);
    } catch {
      return null;
    }
  }
  function keep(name, value) {
    try {
      localStorage.setItem(`glacialis.${name}`, value);
    } catch {
      // a page that may keep nothing still switches
    }
  }
  function remembered(name) {
    const value = kept(name);
    return value === null ? null : value === 'on';
  }
  const remember = (name, on) => keep(name, on ? 'on' : 'off');
  let highContrast = remembered('contrast') ?? contrastQuery.matches;
  contrastButton.setAttribute('aria-pressed', String(highContrast));
  function makePairs() {
    for (let bg = 0; bg < 8; bg++) {
      for (let fg = 0; fg < 16; fg++) {
        let f = palette[fg];
        let b = palette[bg];
        if (highContrast) {
          b = HC_BACKGROUND[bg];
          const hue = fg & 7;
          f = fg === bg ? b : contrast(HC_LIGHT[hue], b) >= contrast(HC_DARK[hue], b) ? HC_LIGHT[hue] : HC_DARK[hue];
        }
        pairs[(fg | (bg << 4)) * 2] = pixel(f);
        pairs[(fg | (bg << 4)) * 2 + 1] = pixel(b);
      }
    }
    state.highContrast = highContrast;
    contrastButton.setAttribute('aria-pressed', String(highContrast));
  }
  let palette = null;  // the CGA palette as 0xRRGGBB, from the module
  contrastButton.addEventListener('click', () => {
    highContrast = !highContrast;
    remember('contrast', highContrast);
    contrastButton.setAttribute('aria-pressed', String(highContrast));
    if (palette) {
      makePairs();
      draw();
    }
  });
  // The system's setting, where the user has made no choice of their own
  // (asked now: a choice made since the page loaded holds).
  contrastQuery.addEventListener?.('change', () => {
    if (remembered('contrast') !== null || !palette) return;
    highContrast = contrastQuery.matches;
    makePairs();
    draw();
  });

  // The scale. The screen fills the room the window leaves below the status
  // line and above the key bar (beside the keys on a short screen), and is
  // never smaller than its own 640x400 CSS pixels while the width allows:
  // browser zoom shrinks the CSS viewport, so that floor is what makes zoom
  // enlarge the screen, as it enlarges text (the page then scrolls). With
  // sharp pixels the size is a whole number of device pixels, a whole
  // multiple of the font where one fills the room, otherwise drawn nearest
  // pixel (each font pixel whole device pixels, none blended); below one
  // device pixel a font pixel, or without sharp pixels, drawn smoothly.
  // Sharp pixels are the default for mouse screens; touch screens, whose
  // pixels are small, default to smooth. The choice is remembered.
  let sharp = remembered('sharp') ?? !window.matchMedia('(pointer: coarse)').matches;

  const main = document.querySelector('main');
  function fitOnce() {
    const view = document.documentElement;
    const dpr = window.devicePixelRatio || 1;
    const beside =
      window.matchMedia('(orientation: landscape) and (max-height: 540px) and (pointer: coarse)').matches;
    const keys = document.getElementById('keys');
    // What the window keeps for the rest, measured: above the screen, and
    // below it down to the key bar's foot (8 is the page's padding).
    const screenBox = canvas.getBoundingClientRect();
    const keysBox = keys.getBoundingClientRect();
    const above = screenBox.top + window.scrollY;
    const below = beside ? 0 : keysBox.bottom - screenBox.bottom;
    const gap = parseFloat(getComputedStyle(keys.parentElement).columnGap) || 0;
    const keysWidth = beside ? keysBox.width + gap : 0;
    // The page's side padding, 16 device pixels whatever the zoom: else it
    // would grow with the zoom and eat into the screen, which zoom must
    // only enlarge.
    const pad = 16 / dpr;
    main.style.paddingLeft = main.style.paddingRight = `${pad / 2}px`;
    // The room, in device pixels. The page's own lines above and below
    // the screen are counted as at a device pixel ratio of 1, whatever the
    // zoom: counted at the zoom they take more of the window the more it
    // zooms in, and the room (and a screen that fills it) would shrink as
    // the zoom grows, where zoom must only enlarge the screen. Zoomed in,
    // the page then scrolls down to the keys; never sideways.
    // (The window's device pixels whole: its CSS size is rounded to CSS
    // pixels, which a zoom makes more than one device pixel each.)
    const width = Math.round(view.clientWidth * dpr) - (pad + keysWidth) * dpr;
    const height = (Math.round(view.clientHeight * dpr) - (above + below + 8)) * (WIDTH / HEIGHT);
    const room = Math.max(160 * dpr, Math.min(width, height));
    const natural = Math.min(beside ? room / dpr : width / dpr, WIDTH);
    const device = sharp
      ? Math.max(Math.floor(room / WIDTH) * WIDTH, Math.floor(natural * dpr))
      : Math.max(room, natural * dpr);
    const crisp = sharp && device >= WIDTH;
    const cssWidth = device / dpr;
    const changed = canvas.style.width !== `${cssWidth}px`;
    canvas.classList.toggle('sharp', crisp);
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${(cssWidth * HEIGHT) / WIDTH}px`;
    state.scale = device / WIDTH;
    state.sharp = crisp;
    return changed;
  }
  // The screen's own size changes the room (a scroll bar comes or goes, the
  // keys move beside it): measured again until it holds, a few times at most.
  function fit() {
    for (let i = 0; i < 3 && fitOnce(); i++);
    sharpButton.setAttribute('aria-pressed', String(sharp));
  }
  window.addEventListener('resize', fit);
  sharpButton.addEventListener('click', () => {
    sharp = !sharp;
    remember('sharp', sharp);
    fit();
  });
  fit();

  // A page that cannot run: the message, and nothing left that looks usable.
  function fail(message) {
    state.failure = message;
    statusText.textContent = message;
    stage.hidden = true;
    keyHelp.hidden = true;
    toggles.hidden = true;
  }

  // The bell's sound (the PC speaker's): on unless turned off, as the
  // program rings it and its tone says a key did nothing; remembered.
  const soundButton = document.getElementById('sound');
  let soundOn = remembered('sound') ?? true;
  soundButton.setAttribute('aria-pressed', String(soundOn));
  soundButton.addEventListener('click', () => {
    soundOn = !soundOn;
    remember('sound', soundOn);
    soundButton.setAttribute('aria-pressed', String(soundOn));
  });

  // The screen's lines as text, as a terminal copies them: no blanks at
  // their ends, none of the blank lines above and below the text. Ctrl+C on
  // the screen (the browser's copy, which the screen does not take as a
  // key), or the button.
  const screenLines = () => `${screenText.textContent.split('\n').map((l) => l.trimEnd())
    .join('\n').replace(/^\n+/, '').replace(/\n+$/, '')}\n`;
  document.addEventListener('copy', (e) => {
    if (document.activeElement !== canvas || !exports) return;
    e.clipboardData.setData('text/plain', screenLines());
    e.preventDefault();
    state.copies = (state.copies || 0) + 1;
  });
  document.getElementById('copy').addEventListener('click', async () => {
    if (!exports) return;
    try {
      await navigator.clipboard.writeText(screenLines());
      announce.textContent = words('The screen is copied as text.');
      state.copies = (state.copies || 0) + 1;
    } catch {
      announce.textContent = words('The browser did not let the page copy; select the text with Ctrl+C on the screen.');
    }
  });

  // Full screen: the screen and its keys alone, scaled to fill it (F11 is
  // the browser's own, for the whole page).
  const fullButton = document.getElementById('full');
  fullButton.hidden = !document.fullscreenEnabled;
  fullButton.setAttribute('aria-pressed', 'false');
  fullButton.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen?.();
    } else {
      stage.requestFullscreen?.().catch(() => {});
    }
  });
  document.addEventListener('fullscreenchange', () => {
    fullButton.setAttribute('aria-pressed', String(document.fullscreenElement === stage));
    fit();
    canvas.focus();
  });

  // The page's language: the one chosen here, remembered; else the first of
  // the browser's languages the page has ("fr-CA" is "fr"); else English.
  // Each of its marked elements (data-words; "attributes" for their words
  // in attributes alone) takes its words from its English, kept from the
  // page as it came; the module says the readout in it too.
  const WORD_ATTRIBUTES = ['aria-label', 'aria-roledescription', 'content'];
  const collapse = (t) => t.replace(/\s+/g, ' ').trim();
  const english = new Map();
  let moduleLanguages = ['en'];
  function chooseLanguage() {
    const chosen = kept('language');
    if (LANGUAGES.includes(chosen)) return chosen;
    for (const tag of navigator.languages || [navigator.language || 'en']) {
      const base = tag.toLowerCase().split('-')[0];
      if (LANGUAGES.includes(base)) return base;
    }
    return 'en';
  }
  function showLanguage() {
    document.documentElement.lang = language;
    for (const element of document.querySelectorAll('[data-words]')) {
      if (!english.has(element)) {
        english.set(element, {
          text: element.dataset.words === 'attributes' ? '' : collapse(element.textContent),
          attributes: WORD_ATTRIBUTES.filter((a) => element.hasAttribute(a))
            .map((a) => [a, collapse(element.getAttribute(a))]),
        });
      }
      const { text: own, attributes } = english.get(element);
      if (own !== '') element.textContent = words(own);
      for (const [name, value] of attributes) element.setAttribute(name, words(value));
    }
    if (state.ended) canvas.setAttribute('aria-label', words(ENDED_LABEL));
    if (exports) {
      exports.language(Math.max(0, moduleLanguages.indexOf(language)));
      lastSentence = showSentence();
    }
    state.language = language;
  }
  // Each language named in its own words, as the browser names it.
  function languageName(code) {
    try {
      const name = new Intl.DisplayNames([code], { type: 'language' }).of(code);
      return name.charAt(0).toLocaleUpperCase(code) + name.slice(1);
    } catch {
      return code;
    }
  }
  const languageChoice = document.getElementById('language-choice');
  const languageSelect = document.getElementById('language');
  language = chooseLanguage();
  for (const code of LANGUAGES) {
    const option = document.createElement('option');
    option.value = code;
    option.lang = code;
    option.textContent = languageName(code);
    languageSelect.append(option);
  }
  languageSelect.value = language;
  languageChoice.hidden = LANGUAGES.length < 2;
  languageSelect.addEventListener('change', () => {
    language = languageSelect.value;
    keep('language', language);
    showLanguage();
  });
  showLanguage();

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
      script.onerror = () => reject(new Error(words('bundle.js, beside the page, could not be read')));
      document.head.appendChild(script);
    });
  }

  // The module and the font are preloaded from the page's head (one round
  // trip for all the page's files, not three in series). A preload is used
  // only by a request of its own mode and credentials: the head's links
  // carry no crossorigin (which would fail, loudly, on a page opened from a
  // file), so these are same-origin no-cors requests, whose answers are
  // whole and readable all the same.
  async function fetchFile(name) {
    let response;
    try {
      response = await fetch(name, { mode: 'no-cors', credentials: 'include' });
    } catch {
      throw new Error(words('%1 could not be fetched: the network failed', name));
    }
    if (!response.ok) throw new Error(words('%1 could not be fetched (HTTP %2)', name, response.status));
    return response.arrayBuffer();
  }

  async function load() {
    if (typeof WebAssembly !== 'object') {
      throw new Error(words('this browser cannot run WebAssembly, which Glacialis needs; use a current Firefox, Chrome, Safari or Edge, or run Glacialis in a terminal'));
    }
    let timer = 0;
    const seconds = Math.round(LOAD_LIMIT_MS / 1000);
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(seconds === 1
        ? words('the site did not answer within %1 second', seconds)
        : words('the site did not answer within %1 seconds', seconds))), LOAD_LIMIT_MS);
    });
    const files = location.protocol === 'file:'
      ? bundle()
      : Promise.all([fetchFile('glacialis.wasm'), fetchFile('font.bin')]);
    const [wasm, fontBytes] = await Promise.race([files, late]).finally(() => clearTimeout(timer));
    font = new Uint8Array(fontBytes);
    if (font.length !== 256 * CELL_H) throw new Error(words('font.bin is not the 8x16 PC font'));
    let instance;
    try {
      ({ instance } = await WebAssembly.instantiate(wasm, { env: { present, bell, end } }));
    } catch (e) {
      throw new Error(words('glacialis.wasm could not be started (%1)', e.message));
    }
    exports = instance.exports;
    exports._initialize();
    moduleLanguages = text(2).split(' ');
    showLanguage();
    palette = Array.from(new Uint32Array(exports.memory.buffer, exports.palette(), 16));
    const codes = new Uint8Array(exports.memory.buffer, exports.keyCodes(), KEY_NAMES.length);
    KEY_NAMES.forEach((name, i) => { PC[name] = codes[i]; });
    makePairs();
    exports.start();
    canvas.focus();
    // The blink, drawn only while something blinks and the page is seen.
    setInterval(() => {
      blinkPhase++;
      if (document.hidden || reducedMotion.matches) return;
      if (hasBlink) {
        draw();
      } else if (state.ended) {
        drawCursorCell();
      }
    }, CURSOR_HALF_MS);
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden) draw();
    });
  }

  // Kept for later visits without a network: a service worker caches the
  // site (not where the page was opened from a file).
  if (location.protocol.startsWith('http')) {
    // The web app manifest where the page is on the web (a page opened from
    // a file may fetch none).
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
  }
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // the page works all the same, only not offline
    });
  }

  state.ready = load().catch((e) => {
    fail(words('Glacialis could not start: %1. Reload the page; if it happens again, the site is not complete or not reachable: try again later.', e.message));
  });
})();
