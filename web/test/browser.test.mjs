// The page in two real browsers, Debian's Chromium and Firefox ESR, both
// headless and driven by puppeteer-core, loading the built site from a
// server on 127.0.0.1. The title and main screens are compared with the
// golden screens cell by cell (glyphs from #screen-text, colours from the
// canvas's pixels); then what keyboard, screen-reader and phone users get:
// focus, the keys the page leaves to the browser, the bell's flashes, the
// scale in device pixels, failures, the end, offline visits, idling, and
// axe-core's accessibility rules.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appendFileSync, copyFileSync, cpSync, existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { writeServiceWorker } from '../tools/service-worker.mjs';
import { serve } from '../tools/serve.mjs';
import { launch, zoomed } from '../tools/browsers.mjs';

const site = resolve(process.argv[2] || 'build/web');
const root = fileURLToPath(new URL('../..', import.meta.url));
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The CGA palette as the hardware showed it (dark yellow as brown): what the
// page's colours must be, by colour number.
const CGA = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
             0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

function golden(name) {
  const lines = readFileSync(join(root, 'tests/golden', `${name}.txt`), 'utf8').split('\n');
  return { glyphs: lines.slice(0, 25), fg: lines.slice(26, 51), bg: lines.slice(52, 77) };
}

// The canvas's cells: the most common colour of each 8x16 cell is its
// background (no glyph of these screens covers half a cell), any other its
// foreground; as CGA colour numbers, -1 for a colour not in the palette.
// The counting is done in the page: a million pixel values sent to the
// test through the browser's protocol take seconds in Firefox.
async function canvasCells(page) {
  return page.evaluate((cga) => {
    const c = document.getElementById('screen');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const cells = [];
    for (let r = 0; r < 25; r++) {
      const row = [];
      for (let col = 0; col < 80; col++) {
        const counts = new Map();
        for (let y = 0; y < 16; y++) {
          for (let x = 0; x < 8; x++) {
            const i = ((r * 16 + y) * 640 + col * 8 + x) * 4;
            const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
            counts.set(rgb, (counts.get(rgb) || 0) + 1);
          }
        }
        const sorted = [...counts.entries()].sort((p, q) => q[1] - p[1]);
        row.push({ bg: cga.indexOf(sorted[0][0]), fg: sorted.length > 1 ? cga.indexOf(sorted[1][0]) : null,
                   colours: sorted.length });
      }
      cells.push(row);
    }
    return cells;
  }, CGA);
}

async function expectGolden(page, name) {
  const want = golden(name);
  const text = await page.$eval('#screen-text', (e) => e.textContent);
  assert.deepEqual(text.split('\n').slice(0, 25), want.glyphs, `${name}: the glyphs`);
  const cells = await canvasCells(page);
  const wrong = [];
  for (let r = 0; r < 25; r++) {
    for (let c = 0; c < 80; c++) {
      const got = cells[r][c];
      const bg = parseInt(want.bg[r][c], 16);
      const fg = want.fg[r][c] === '.' ? null : parseInt(want.fg[r][c], 16);
      // A blank, or a glyph in its own background (the prompt's hidden second
      // frame), shows one colour.
      const blank = want.glyphs[r][c] === ' ' || fg === bg;
      const ok = got.bg === bg && (blank ? got.colours === 1 : got.colours === 2 && got.fg === fg);
      if (!ok && wrong.length < 5) wrong.push(`(${r + 1},${c + 1}) ${JSON.stringify(got)} want bg ${bg} fg ${fg}`);
    }
  }
  assert.deepEqual(wrong, [], `${name}: the colours`);
}

// What the live region says once the keys have paused (the page announces
// only then).
const announced = async (page) => {
  await page.waitForFunction(() => !window.glacialis.announcing);
  return page.$eval('#announce', (e) => e.textContent);
};
const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.dataset?.key || document.activeElement?.textContent);

async function open(browser, url, viewport = { width: 1280, height: 900 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  await page.evaluate(() => window.glacialis.ready);
  return page;
}

// A key event as the browser would send it to the screen, and whether the
// page took it (prevented its default) and what it did.
async function synthetic(page, init) {
  return page.evaluate((init) => {
    const bells = window.glacialis.bells;
    const frames = window.glacialis.frames;
    const e = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
    document.getElementById('screen').dispatchEvent(e);
    return { prevented: e.defaultPrevented, bells: window.glacialis.bells - bells,
             frames: window.glacialis.frames - frames };
  }, init);
}

// axe-core's serious and critical findings on the page as it is now.
async function axeFindings(page) {
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  return violations;
}

// Flash onsets while a key is held (a bell every 60 ms for 2.4 seconds, as
// a key repeats), and the most of them within any one second.
async function flashesWhileHeld(page) {
  return page.evaluate(async () => {
    const canvas = document.getElementById('screen');
    const onsets = [];
    let on = false;
    const watch = new MutationObserver(() => {
      const now = canvas.classList.contains('flash');
      if (now && !on) onsets.push(performance.now());
      on = now;
    });
    watch.observe(canvas, { attributes: true, attributeFilter: ['class'] });
    for (let i = 0; i < 40; i++) {
      canvas.dispatchEvent(new KeyboardEvent('keydown', { key: 'q', bubbles: true, cancelable: true }));
      await new Promise((r) => setTimeout(r, 60));
    }
    watch.disconnect();
    let most = 0;
    for (const t of onsets) most = Math.max(most, onsets.filter((u) => u >= t && u < t + 1000).length);
    return { onsets: onsets.length, most };
  });
}

// A page of its own for each check, brought to the screen it starts from:
// 'title', 'main' (one key later) or 'ended' (Esc after that); closed after
// the check, whatever it found, so that no check starts where another
// failed.
async function withPage(browser, url, screen, fn) {
  const page = await open(browser, url);
  try {
    if (screen !== 'title') {
      await page.keyboard.press('x');
      assert.equal(await announced(page), '30 °F, wind 10 MPH: feels like 16 °F', 'the main screen');
    }
    if (screen === 'ended') await page.keyboard.press('Escape');
    return await fn(page);
  } finally {
    await page.close();
  }
}

function checks(engine, context, check) {
  const firefox = engine === 'firefox';
  const onPage = (screen, fn) => async () => withPage(context.browser, context.url, screen, fn);

  check('the title screen is the golden one, the screen has the focus, nothing loads any more', onPage('title', async (page) => {
    await expectGolden(page, 'title');
    assert.equal(await focused(page), 'screen');
    assert.equal(await page.$eval('#status-text', (e) => e.textContent), '');
    assert.match(await page.$eval('#reading', (e) => e.textContent), /^GLACIALIS COMPUTATOR, Version 1\.1\. /);
    // The keys are said once, in the screen's name: not in its description,
    // not announced at the start.
    assert.match(await page.$eval('#screen', (e) => e.getAttribute('aria-label')), /Up and Down/);
    assert.doesNotMatch(await page.$eval('#reading', (e) => e.textContent), /Keys:|Up and Down|arrows/);
    assert.equal(await page.$eval('#announce', (e) => e.textContent), '');
  }));
  check('any key leads to the main screen, the golden one', onPage('title', async (page) => {
    await page.keyboard.press('ArrowUp');
    await expectGolden(page, 'main');
    assert.equal(await announced(page), '30 °F, wind 10 MPH: feels like 16 °F');
  }));
  check('Up Up Right T W: the readout, announced in one sentence; the keys go no further', onPage('main', async (page) => {
    await page.evaluate(() => {
      window.prevented = [];
      document.addEventListener('keydown', (e) => window.prevented.push(e.defaultPrevented));
    });
    for (const key of ['ArrowUp', 'ArrowUp', 'ArrowRight', 't', 'w']) await page.keyboard.press(key);
    assert.equal(await announced(page), '0 °C, wind 18 KPH: feels like -8 °C');
    const rows = (await page.$eval('#screen-text', (e) => e.textContent)).split('\n');
    assert.equal(rows[5].slice(36, 43), '  0 °C.');
    assert.equal(rows[9].slice(37, 44), '18 KPH,');
    assert.equal(rows[13].slice(35, 42), '  -8 °C');
    const prevented = await page.evaluate(() => window.prevented);
    assert.equal(prevented.length, 5);
    assert.ok(prevented.every((p) => p), 'a key reached the page');
  }));
  check('a held key is announced once, after the keys pause; a limit is said in words', onPage('main', async (page) => {
    const count = await page.evaluate(async () => {
      const before = window.glacialis.announcements;
      const canvas = document.getElementById('screen');
      for (let i = 0; i < 25; i++) {  // 20 steps to 50 °F, then 5 at the limit
        canvas.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowUp', bubbles: true, cancelable: true }));
        await new Promise((r) => setTimeout(r, 30));
      }
      await new Promise((r) => setTimeout(r, 700));
      return window.glacialis.announcements - before;
    });
    assert.equal(count, 1, 'announcements while the key was held');
    assert.match(await announced(page), /^The highest temperature\. 50 °F, wind 10 MPH/);
    await page.keyboard.press('q');
    assert.equal(await announced(page), 'That key does nothing here.');
  }));
  check('steady presses are announced at least once a second while they keep coming', onPage('main', async (page) => {
    const times = await page.evaluate(async () => {
      const canvas = document.getElementById('screen');
      const announce = document.getElementById('announce');
      const start = performance.now();
      const said = [];
      const seen = new MutationObserver(() => said.push(performance.now() - start));
      seen.observe(announce, { childList: true, characterData: true, subtree: true });
      for (let i = 0; i < 10; i++) {  // ten steps down, 300 ms apart
        canvas.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true, cancelable: true }));
        await new Promise((r) => setTimeout(r, 300));
      }
      await new Promise((r) => setTimeout(r, 700));
      seen.disconnect();
      return said;
    });
    assert.ok(times.length >= 3, `announced at ${times}`);
    assert.ok(times[0] <= 1200, `the first after ${times[0]} ms`);
    assert.match(await announced(page), /^20 °F/);
  }));
  check('Shift with an arrow is the arrow; another key the screen takes rings the bell', onPage('main', async (page) => {
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.up('Shift');
    assert.match(await announced(page), /^29 °F/);
    for (const key of ['q', 'Home', 'Enter']) {
      const r = await synthetic(page, { key });
      assert.deepEqual([r.prevented, r.bells], [true, 1], key);
    }
  }));
  check('Tab and Shift+Tab move the focus, and ring nothing', onPage('main', async (page) => {
    const bells = await page.evaluate(() => window.glacialis.bells);
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'up', 'Tab: the first key of the bar');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(page), 'screen', 'Shift+Tab: the screen again');
    assert.equal(await page.evaluate(() => window.glacialis.bells), bells);
  }));
  check('keys with Ctrl, Alt or Meta and the function keys are the browser\'s', onPage('main', async (page) => {
    const before = await announced(page);
    for (const init of [{ key: 'l', ctrlKey: true }, { key: 'f', ctrlKey: true }, { key: 'F5' },
                        { key: 'F1' }, { key: '0', ctrlKey: true }, { key: '=', ctrlKey: true },
                        { key: '-', ctrlKey: true }, { key: 'ArrowLeft', altKey: true },
                        { key: 'r', metaKey: true }, { key: 'Tab' }]) {
      const r = await synthetic(page, init);
      assert.deepEqual(r, { prevented: false, bells: 0, frames: 0 }, JSON.stringify(init));
    }
    assert.equal(await announced(page), before, 'Alt+Left moved the wind');
  }));
  check('a held key flashes the screen at most three times in any second', onPage('main', async (page) => {
    const { onsets, most } = await flashesWhileHeld(page);
    assert.ok(onsets >= 3, `${onsets} flashes: the bell shows`);
    assert.ok(most <= 3, `${most} flashes within a second`);
  }));
  check('the key bar is a labelled group whose buttons say what they show, and act on click', onPage('main', async (page) => {
    assert.deepEqual(await page.$eval('#keys', (e) => [e.getAttribute('role'), e.getAttribute('aria-label')]),
                     ['group', 'Keys']);
    for (const [label, shown] of await page.$$eval('#keys button', (bs) => bs.map((b) => [b.getAttribute('aria-label'), b.textContent]))) {
      if (/\w/.test(shown)) assert.ok(label.startsWith(shown), `"${label}" for "${shown}"`);
    }
    await page.click('#keys button[data-key="up"]');  // a mouse: one key, the focus stays
    assert.match(await announced(page), /^31 °F/);
    assert.equal(await focused(page), 'screen');
    await page.focus('#keys button[data-key="up"]');
    await page.keyboard.press('Enter');
    await page.keyboard.press(' ');
    assert.match(await announced(page), /^33 °F/, 'Enter and Space on a key of the bar');
    await page.focus('#screen');
    // Beside the site, never in it: the server would serve it.
    const shot = join(resolve(site, '..'), `page-${engine}.png`);
    await page.screenshot({ path: shot });
    if (process.env.GLACIALIS_UPDATE_PICTURES && !firefox) copyFileSync(shot, join(root, 'docs/web.png'));
  }));
  check('forced colours (high contrast): the focused screen has a ring, the keys their shape', async () => {
    if (firefox) return 'skipped: puppeteer emulates forced colours in Chromium only';
    return withPage(context.browser, context.url, 'title', async (page) => {
      // puppeteer's emulateMediaFeatures knows no forced-colors; the
      // DevTools protocol does.
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
      assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches));
      await page.focus('#screen');
      const ring = await page.$eval('#screen', (e) => getComputedStyle(e).outlineStyle);
      assert.notEqual(ring, 'none');
      const border = await page.$eval('#keys button', (e) => getComputedStyle(e).borderTopStyle);
      assert.notEqual(border, 'none');
      return '';
    });
  });
  check('the Sharp pixels control shows its state', onPage('title', async (page) => {
    const mark = () => page.$eval('#sharp', (e) => [e.getAttribute('aria-pressed'),
      getComputedStyle(e.querySelector('.mark'), '::before').visibility, e.getBoundingClientRect().width,
      getComputedStyle(e.querySelector('.mark'), '::before').content]);
    const before = await mark();
    await page.click('#sharp');
    const after = await mark();
    assert.notEqual(before[0], after[0]);
    const pressed = before[0] === 'true' ? before : after;
    const unpressed = before[0] === 'true' ? after : before;
    assert.equal(pressed[1], 'visible');
    assert.match(pressed[3], /\u2713/);
    assert.equal(unpressed[1], 'hidden');
    assert.equal(pressed[2], unpressed[2], 'the control changed its width');
    await page.evaluate(() => localStorage.removeItem('glacialis.sharp'));
    await page.click('#sharp');
    assert.deepEqual(await mark(), before);
    // The choice is remembered: forgotten again for the checks after.
    await page.evaluate(() => localStorage.removeItem('glacialis.sharp'));
  }));
  check('high contrast: every glyph stands out 4.5:1; a control, remembered; prefers-contrast turns it on', async () => {
    // The lowest contrast between a cell's two colours, over the cells that
    // show a glyph.
    const lowest = (page) => page.evaluate(() => {
      const c = document.getElementById('screen');
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const lum = (r, g, b) => [r, g, b].map((v) => v / 255)
        .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
        .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
      let low = 21;
      for (let r = 0; r < 25; r++) {
        for (let col = 0; col < 80; col++) {
          const seen = new Map();
          for (let y = 0; y < 16; y++) {
            for (let x = 0; x < 8; x++) {
              const i = ((r * 16 + y) * 640 + col * 8 + x) * 4;
              seen.set((data[i] << 16) | (data[i + 1] << 8) | data[i + 2], [data[i], data[i + 1], data[i + 2]]);
            }
          }
          if (seen.size !== 2) continue;
          const [a, b] = [...seen.values()].map((p) => lum(...p));
          low = Math.min(low, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05));
        }
      }
      return low;
    });
    await withPage(context.browser, context.url, 'title', async (page) => {
      assert.ok(await lowest(page) < 4.5, 'the CGA palette is the default');
      await page.click('#contrast');
      assert.equal(await page.$eval('#contrast', (e) => e.getAttribute('aria-pressed')), 'true');
      assert.ok(await lowest(page) >= 4.5, `title: ${await lowest(page)}`);
      await page.keyboard.press('x');
      assert.ok(await lowest(page) >= 4.5, `main: ${await lowest(page)}`);
      await page.keyboard.press('t');
      assert.ok(await lowest(page) >= 4.5, `in Celsius: ${await lowest(page)}`);
    });
    await withPage(context.browser, context.url, 'title', async (page) => {
      assert.equal(await page.evaluate(() => window.glacialis.highContrast), true, 'not remembered');
      await page.click('#contrast');
      assert.equal(await page.evaluate(() => window.glacialis.highContrast), false);
      await page.evaluate(() => localStorage.removeItem('glacialis.contrast'));
    });
    // prefers-contrast: puppeteer emulates it in Chromium only.
    if (firefox) return '';
    const page = await context.browser.newPage();
    try {
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-contrast', value: 'more' }] });
      await page.goto(context.url);
      await page.evaluate(() => window.glacialis.ready);
      assert.equal(await page.evaluate(() => window.glacialis.highContrast), true);
    } finally {
      await page.close();
    }
    return '';
  });
  check('axe-core finds nothing serious on the title and main screens', async () => {
    await withPage(context.browser, context.url, 'main', async (page) => assert.deepEqual(await axeFindings(page), [], 'main screen'));
    await withPage(context.browser, context.url, 'title', async (page) => assert.deepEqual(await axeFindings(page), [], 'title screen'));
  });
  check('Esc ends on a black screen, says so, and gives the focus to "Start again"', onPage('main', async (page) => {
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => window.glacialis.status), 0);
    const cells = await canvasCells(page);
    for (let r = 1; r < 25; r++) {
      for (let c = 0; c < 80; c++) assert.deepEqual(cells[r][c], { bg: 0, fg: null, colours: 1 });
    }
    assert.match(await announced(page), /^The program has ended\./);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Start again');
    assert.ok(await page.$$eval('#keys button', (bs) => bs.every((b) => b.disabled)), 'a key of the bar still acts');
    assert.deepEqual(await axeFindings(page), [], 'ended screen');
  }));
  check('a hidden tab draws nothing; shown again, it draws; the ended screen blinks its cursor\'s cell alone', onPage('ended', async (page) => {
    const draws = await page.evaluate(async () => {
      const g = window.glacialis;
      const count = () => g.draws + g.cursorDraws;
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
      const before = count();
      await new Promise((r) => setTimeout(r, 700));
      const hidden = count() - before;
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
      document.dispatchEvent(new Event('visibilitychange'));
      const whole = g.draws;
      const cursor = g.cursorDraws;
      await new Promise((r) => setTimeout(r, 700));
      return { hidden, whole: g.draws - whole, cursor: g.cursorDraws - cursor };
    });
    assert.equal(draws.hidden, 0, 'drawn while hidden');
    assert.ok(draws.whole <= 1, `${draws.whole} whole frames for a blinking cursor`);
    assert.ok(draws.cursor >= 2, `${draws.cursor} draws of the cursor once shown (it blinks)`);
    const cells = await canvasCells(page);
    for (let r = 1; r < 25; r++) {
      for (let c = 0; c < 80; c++) assert.deepEqual(cells[r][c].bg, 0);
    }
  }));
  check('"Start again", then a click on the title screen counts as its key', onPage('ended', async (page) => {
    await page.click('#restart button');
    await expectGolden(page, 'title');
    assert.ok(await page.$$eval('#keys button', (bs) => bs.every((b) => !b.disabled)), 'the bar stays off');
    await page.click('#screen');
    await expectGolden(page, 'main');
  }));
  check('under the served Content-Security-Policy nothing is refused, and the hidden text stays hidden', async () => {
    const page = await context.browser.newPage();
    try {
      await page.evaluateOnNewDocument(() => {
        window.refused = [];
        document.addEventListener('securitypolicyviolation', (e) => window.refused.push(e.violatedDirective));
      });
      const response = await page.goto(context.url);
      await page.evaluate(() => window.glacialis.ready);
      assert.match(response.headers()['content-security-policy'], /style-src 'self'/);
      await expectGolden(page, 'title');
      assert.deepEqual(await page.evaluate(() => window.refused), []);
      const box = await page.$eval('#screen-text', (e) => e.getBoundingClientRect().toJSON());
      assert.ok(box.width <= 1 && box.height <= 1, `the screen's text shows, ${box.width}x${box.height}`);
    } finally {
      await page.close();
    }
  });
  check('screen readers hear sentences, never the frames\' lines', onPage('main', async (page) => {
    assert.equal(await page.$eval('h1', (e) => e.textContent), 'Glacialis: wind chill calculator');
    assert.match(await page.$eval('meta[name="description"]', (e) => e.content), /wind chill calculator/);
    assert.equal(await page.$eval('#screen-text', (e) => e.getAttribute('aria-hidden')), 'true');
    assert.equal(await page.$eval('#screen', (e) => e.getAttribute('role')), 'application');
    assert.match(await page.$eval('#screen', (e) => e.getAttribute('aria-label')), /Up and Down/);
    for (const id of ['#reading', '#announce']) {
      assert.doesNotMatch(await page.$eval(id, (e) => e.textContent), /[─│┌┐└┘├┬]|G L A/, id);
    }
  }));
  check('under reduced motion: no flash, a still mark; no blinking', async () => {
    // Firefox takes the preference at its start: a browser of its own.
    const own = firefox ? await launch(engine, { reducedMotion: true }) : null;
    const calm = await (own ? own.browser : context.browser).newPage();
    if (!firefox) await calm.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await calm.goto(context.url);
    await calm.evaluate(() => window.glacialis.ready);
    assert.ok(await calm.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches));
    await calm.keyboard.press('x');
    const { onsets } = await flashesWhileHeld(calm);
    assert.equal(onsets, 0);
    assert.ok(await calm.$eval('#bell-mark', (e) => e.classList.contains('on')), 'no mark for the bell');
    await calm.keyboard.press('Escape');
    const draws = await calm.evaluate(async () => {
      const g = window.glacialis;
      const before = g.draws + g.cursorDraws;
      await new Promise((r) => setTimeout(r, 700));
      return g.draws + g.cursorDraws - before;
    });
    assert.equal(draws, 0, 'the cursor blinked');
    await calm.close();
    await own?.close();
  });
  check('the scale: whole device pixels where sharp, smooth below one', async () => {
    const rows = [
      { viewport: { width: 1280, height: 900, deviceScaleFactor: 1 }, scale: 1, sharp: true },
      { viewport: { width: 1600, height: 1000, deviceScaleFactor: 2 }, scale: 4, sharp: true },
      { viewport: { width: 600, height: 500, deviceScaleFactor: 1 }, below: 1, sharp: false },
      // 1200x900 at 150% zoom: the screen keeps its 640 CSS pixels, nearest pixel.
      { viewport: { width: 800, height: 600, deviceScaleFactor: 1.5 }, scale: 1.5, sharp: true },
    ];
    for (const row of rows) {
      const p = await open(context.browser, context.url, row.viewport);
      const got = await p.evaluate(() => ({
        scale: window.glacialis.scale, sharp: window.glacialis.sharp,
        pixelated: getComputedStyle(document.getElementById('screen')).imageRendering }));
      const what = JSON.stringify(row.viewport);
      assert.equal(got.sharp, row.sharp, what);
      if (row.scale) assert.ok(Math.abs(got.scale - row.scale) < 1e-9, `${what}: ${got.scale}`);
      if (row.below) assert.ok(got.scale < row.below, `${what}: ${got.scale}`);
      if (!row.sharp) assert.ok(!/pixelated|crisp/.test(got.pixelated), `${what}: ${got.pixelated}`);
      await p.close();
    }
  });
  // Window sizes from 800x600 to 3840x2160, zoom from 100% to 500%: each
  // step of zoom leaves the screen as large or larger, in whole device
  // pixels, and the page never scrolls sideways.
  check('zoom never makes the screen smaller, at every window size, nor scrolls sideways', async () => {
    const first = await open(context.browser, context.url);
    await first.evaluate(() => localStorage.clear());  // the defaults: sharp pixels on a mouse screen
    await first.close();
    for (const [width, height] of [[800, 600], [1280, 900], [2560, 1440], [3840, 2160]]) {
      let before = 0;
      for (const zoom of [1, 1.1, 1.25, 1.5, 2, 2.5, 3, 4, 5]) {
        const p = await open(context.browser, context.url, zoomed(width, height, zoom));
        const got = await p.evaluate(() => ({
          device: document.getElementById('screen').getBoundingClientRect().width * devicePixelRatio,
          room: document.documentElement.clientWidth * devicePixelRatio - 16,
          sideways: document.documentElement.scrollWidth - innerWidth, sharp: window.glacialis.sharp }));
        await p.close();
        const what = `${width}x${height} at ${zoom * 100}%: ${JSON.stringify(got)}`;
        // Whole device pixels where sharp, but where the window's width
        // holds it (the browser lays a width out in 64ths or 60ths of a CSS
        // pixel, which a zoom's device pixels need not be): within one.
        const full = got.device > got.room - 1;
        assert.ok(!got.sharp || full || Math.abs(got.device - Math.round(got.device)) < 0.05, `${what}: not whole device pixels`);
        assert.ok(got.sideways <= 0, `${what}: scrolls sideways`);
        // (Never smaller, but than the window's width: a scroll bar the zoom
        // brings takes more device pixels the more it zooms in.)
        assert.ok(got.device >= Math.min(before, got.room) - (full ? 1 : 0.05), `${what}: smaller than at the zoom before (${before})`);
        // Up to 150%, where the keys stay below it, the screen keeps its
        // 640 CSS pixels at least, as text keeps its size.
        if (zoom <= 1.5) assert.ok(got.device >= Math.min(640 * zoom, got.room) - 1, `${what}: under 640 CSS pixels`);
        before = got.device;
      }
    }
  });
  check('a phone: fills its width smoothly, or sharp at one device pixel; on its side, the keys beside', async () => {
    if (firefox) return 'skipped: puppeteer drives no touch screen in Firefox';
    {
      const phone = await open(context.browser, context.url, { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      const box = await phone.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
      assert.ok(box.width <= 390 && box.width >= 300, `screen ${box.width} wide`);
      for (const b of await phone.$$eval('#keys button', (bs) => bs.map((x) => x.getBoundingClientRect().height))) {
        assert.ok(b >= 48, `key ${b} high`);
      }
      await phone.tap('#keys button[data-key="esc"]');
      await phone.tap('#keys button[data-key="right"]');
      assert.match(await announced(phone), /wind 11 MPH/, 'one tap, one key');
      await phone.tap('#sharp');
      const [crisp, scale, wide] = await phone.evaluate(() => [window.glacialis.sharp, window.glacialis.scale,
        document.getElementById('screen').getBoundingClientRect().width]);
      assert.ok(crisp && Number.isInteger(scale * 640) && wide >= 300, `sharp ${crisp}, scale ${scale}, ${wide} wide`);
      await phone.tap('#sharp');
      await phone.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      const [screen, keys] = await phone.evaluate(() => ['#screen', '#keys'].map((s) => document.querySelector(s).getBoundingClientRect().toJSON()));
      assert.ok(keys.left >= screen.right, `keys at ${keys.left}, screen ends at ${screen.right}`);
      assert.ok(screen.bottom <= 390, `screen ends at ${screen.bottom}`);
      await phone.close();
    }
    return '';
  });
  check('narrow and on its side: every key on the screen, no sideways scroll, the reading in large type', async () => {
    // Phones (touch screens); a desktop window's keys may be below the fold
    // when it is zoomed (the zoom's own check).
    const phone = { isMobile: true, hasTouch: true };
    for (const viewport of [{ width: 320, height: 256, ...phone }, { width: 740, height: 360, ...phone },
                            { width: 390, height: 844, ...phone }, { width: 1280, height: 900 }]) {
      const page = await open(context.browser, context.url, viewport);
      try {
        // Firefox's driver emulates no touch screen: its phones are skipped.
        if (viewport.hasTouch && !(await page.evaluate(() => matchMedia('(pointer: coarse)').matches))) continue;
        await page.keyboard.press('x');
        const got = await page.evaluate(() => ({
          scroll: document.documentElement.scrollWidth - window.innerWidth,
          keys: [...document.querySelectorAll('#keys button')].map((b) => b.getBoundingClientRect().toJSON()),
          large: (({ display, fontSize }) => ({ display, fontSize }))(getComputedStyle(document.getElementById('reading-large'))),
          largeText: document.getElementById('reading-large').textContent,
          reading: document.getElementById('reading').textContent,
          width: window.innerWidth,
          height: window.innerHeight,
        }));
        const what = `${viewport.width}x${viewport.height}`;
        assert.ok(got.scroll <= 0, `${what}: scrolls ${got.scroll}px sideways`);
        for (const k of got.keys) {
          assert.ok(k.left >= 0 && k.right <= got.width && k.top >= 0 && k.bottom <= got.height,
                    `${what}: a key at ${JSON.stringify(k)}`);
          assert.ok(k.width >= 24 && k.height >= 24, `${what}: a key ${k.width}x${k.height}`);
        }
        const small = viewport.width <= 600 || viewport.height <= 540;
        assert.equal(got.large.display !== 'none', small, `${what}: the large reading`);
        if (small) {
          assert.equal(got.largeText, got.reading);
          assert.ok(parseFloat(got.large.fontSize) >= 18, `${what}: ${got.large.fontSize}`);
        }
      } finally {
        await page.close();
      }
    }
  });
  check('a control used with a pointer gives the keys back to the screen; one reached with Tab keeps them', onPage('main', async (page) => {
    const upReachesTheScreen = async (what) => {
      const frames = await page.evaluate(() => window.glacialis.frames);
      await page.keyboard.press('ArrowUp');
      const after = await page.evaluate(() => ({ frames: window.glacialis.frames,
        focus: document.activeElement?.id || document.activeElement?.tagName }));
      assert.equal(after.focus, 'screen', `after ${what} the focus is on ${after.focus}`);
      assert.ok(after.frames > frames, `after ${what} Up did nothing`);
    };
    for (const id of ['sharp', 'contrast', 'sound', 'copy']) {
      await page.click(`#${id}`);
      await upReachesTheScreen(id);
      if (id !== 'copy') await page.click(`#${id}`);  // and back as it was
    }
    // The language menu, its choice made with the pointer (a click opens
    // it, the choice changes it).
    await page.click('#language');
    await page.select('#language', 'fr');
    await upReachesTheScreen('the language menu');
    await page.click('#language');
    await page.select('#language', 'en');
    await page.evaluate(() => localStorage.removeItem('glacialis.language'));
    // Tab to a control and press it: the focus stays with it.
    await page.focus('#sound');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'sound');
    await page.keyboard.press('Enter');
    await page.evaluate(() => localStorage.removeItem('glacialis.sound'));
  }));
  check('the controls\' names hold no check mark; every target is 24 CSS pixels at least; the menu stays by its label', async () => {
    const page = await open(context.browser, context.url, { width: 1280, height: 900 });
    try {
      const boxes = await page.$$eval('#keys button, #toggles button, #language, #restart button', (all) =>
        all.filter((e) => e.offsetParent !== null).map((e) => ({ id: e.id || e.dataset.key, ...e.getBoundingClientRect().toJSON() })));
      for (const b of boxes) assert.ok(b.width >= 24 && b.height >= 24, `${b.id}: ${b.width}x${b.height}`);
      const [label, menu] = await page.evaluate(() => [document.querySelector('#language-choice span'),
        document.getElementById('language')].map((e) => e.getBoundingClientRect().toJSON()));
      assert.ok(Math.abs(label.top + label.height / 2 - (menu.top + menu.height / 2)) < 8,
                `the menu ${JSON.stringify(menu)} is not beside its label ${JSON.stringify(label)}`);
      if (!firefox) {
        const tree = await page.accessibility.snapshot({ interestingOnly: true });
        const names = [];
        const walk = (n) => { if (n.role === 'button') names.push(n.name); (n.children || []).forEach(walk); };
        walk(tree);
        for (const name of ['Sharp pixels', 'High contrast', 'Sound', 'Full screen']) {
          if (name === 'Full screen' && !names.includes(name)) continue;  // no full screen here
          assert.ok(names.includes(name), `no button named "${name}" among ${JSON.stringify(names)}`);
        }
        assert.ok(!names.some((n) => n.includes('\u2713')), `a check mark in ${JSON.stringify(names)}`);
      }
    } finally {
      await page.close();
    }
  });
  check('on a phone the ended screen says it has ended once; held sideways, left is beside right', async () => {
    if (firefox) return 'skipped: puppeteer drives no touch screen in Firefox';
    const phone = await open(context.browser, context.url, { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    try {
      await phone.keyboard.press('x');
      await phone.keyboard.press('Escape');
      await phone.waitForFunction(() => window.glacialis.ended);
      // What is seen: the page's parts but those for screen readers alone.
      const seen = await phone.evaluate(() => [...document.querySelectorAll('main > *')]
        .filter((e) => !e.classList.contains('hidden-text') && getComputedStyle(e).display !== 'none')
        .map((e) => e.innerText).join('\n'));
      assert.equal(seen.split('The program has ended.').length - 1, 1, seen);
    } finally {
      await phone.close();
    }
    const side = await open(context.browser, context.url, { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
    try {
      const at = await side.evaluate(() => Object.fromEntries([...document.querySelectorAll('#keys button')]
        .map((b) => [b.dataset.key, b.getBoundingClientRect().toJSON()])));
      assert.ok(at.left.right <= at.right.left + 1 && Math.abs(at.left.top - at.right.top) < 2,
                `left ${JSON.stringify(at.left)}, right ${JSON.stringify(at.right)}`);
      assert.ok(at.up.bottom <= at.left.top + 1 && at.left.bottom <= at.down.top + 1, 'up, left and down not in that order');
    } finally {
      await side.close();
    }
    return '';
  });
  check('after the end nothing looks live: the keys plainly off, the screen and the footer say it ended', onPage('main', async (page) => {
    const live = await page.$eval('#keys button', (b) => getComputedStyle(b).backgroundColor);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.glacialis.ended);
    const after = await page.evaluate(() => ({
      disabled: [...document.querySelectorAll('#keys button')].every((b) => b.disabled),
      look: getComputedStyle(document.querySelector('#keys button')).backgroundColor,
      label: document.getElementById('screen').getAttribute('aria-label'),
      help: getComputedStyle(document.getElementById('key-help')).display,
    }));
    assert.ok(after.disabled);
    assert.notEqual(after.look, live, 'the disabled keys look as the live ones');
    assert.doesNotMatch(after.label, /Up and Down set/);
    assert.match(after.label, /ended/);
    assert.equal(after.help, 'none', 'the footer still tells the keys');
    // Start again: live again, and nothing stale in the live region.
    await page.click('#restart button');
    const again = await page.evaluate(() => ({
      label: document.getElementById('screen').getAttribute('aria-label'),
      announce: document.getElementById('announce').textContent,
      help: getComputedStyle(document.getElementById('key-help')).display,
    }));
    assert.match(again.label, /Up and Down set/);
    assert.equal(again.announce, '');
    assert.notEqual(again.help, 'none');
  }));
  check('the sentence is in browse mode once: the description is hidden, the live region alone shows it', onPage('main', async (page) => {
    const shown = await page.evaluate(() => ['reading', 'screen-text'].map((id) => {
      const e = document.getElementById(id);
      return e.hidden || e.getAttribute('aria-hidden') === 'true';
    }));
    assert.deepEqual(shown, [true, true]);
    // The screen's description is still the sentence (aria-describedby
    // reads a hidden element).
    assert.match(await page.$eval('#reading', (e) => e.textContent), /feels like/);
  }));
  check('the user\'s high contrast holds when the system\'s setting changes', async () => {
    if (firefox) return 'skipped: puppeteer emulates prefers-contrast in Chromium only';
    const page = await open(context.browser, context.url);
    try {
      await page.click('#contrast');  // on
      await page.click('#contrast');  // and off again: the user's choice
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-contrast', value: 'more' }] });
      await new Promise((r) => setTimeout(r, 200));
      assert.equal(await page.evaluate(() => window.glacialis.highContrast), false, 'the system overrode the user');
      assert.equal(await page.$eval('#contrast', (e) => e.getAttribute('aria-pressed')), 'false');
      await page.evaluate(() => localStorage.removeItem('glacialis.contrast'));
    } finally {
      await page.close();
    }
    return '';
  });
  check('copy gives the screen\'s lines as a terminal copies them; sound is a control that says its state and is kept', async () => {
    const page = await open(context.browser, context.url);
    try {
      const copied = await page.evaluate(() => {
        const data = new DataTransfer();
        const e = new ClipboardEvent('copy', { clipboardData: data, bubbles: true, cancelable: true });
        document.getElementById('screen').focus();
        document.dispatchEvent(e);
        return { text: data.getData('text/plain'), taken: e.defaultPrevented };
      });
      assert.ok(copied.taken, 'the copy was not the screen\'s');
      // Firefox keeps no data put into a copy event the page made itself.
      // As a terminal copies: no blanks at the lines' ends, no blank line
      // above or below the text.
      if (!firefox) {
        const lines = copied.text.split('\n');
        assert.equal(lines.pop(), '', 'the last line has no line end');
        assert.ok(lines.length > 5 && lines.length <= 25, `${lines.length} lines`);
        assert.ok(lines.every((l) => l === l.trimEnd()), 'blanks at the ends of lines');
        assert.notEqual(lines[0], '', 'a blank line above the text');
        assert.notEqual(lines[lines.length - 1], '', 'a blank line below the text');
        assert.match(copied.text, /C O M P U T A T O R/);
      }
      assert.equal(await page.$eval('#sound', (e) => e.getAttribute('aria-pressed')), 'true');
      await page.click('#sound');
      assert.equal(await page.$eval('#sound', (e) => e.getAttribute('aria-pressed')), 'false');
    } finally {
      await page.close();
    }
    const again = await open(context.browser, context.url);
    try {
      assert.equal(await again.$eval('#sound', (e) => e.getAttribute('aria-pressed')), 'false', 'not remembered');
      await again.evaluate(() => localStorage.removeItem('glacialis.sound'));
    } finally {
      await again.close();
    }
  });
  check('printed: the screen and the reading, no controls', async () => {
    if (firefox) return 'skipped: puppeteer emulates print media in Chromium only';
    const page = await open(context.browser, context.url);
    try {
      await page.emulateMediaType('print');
      const shown = await page.evaluate(() => Object.fromEntries(['keys', 'status', 'screen', 'reading-large']
        .map((id) => [id, getComputedStyle(document.getElementById(id)).display !== 'none'])
        .concat([['footer', getComputedStyle(document.querySelector('footer')).display !== 'none']])));
      assert.deepEqual(shown, { keys: false, status: false, screen: true, 'reading-large': true, footer: false });
      // The focused screen prints without its ring.
      await page.focus('#screen');
      assert.equal(await page.$eval('#screen', (e) => getComputedStyle(e).boxShadow), 'none');
    } finally {
      await page.close();
    }
    return '';
  });
  check('the module and the font are asked for with the page\'s style, before its script, once each', async () => {
    // Preloaded from the page's head, so that a slow network takes one round
    // trip for all of them, not three in series; used as preloaded, so no
    // second request and nothing said in the console.
    const fresh = await context.browser.createBrowserContext();
    const p = await fresh.newPage();
    const asked = [];
    const said = [];
    p.on('request', (r) => asked.push(new URL(r.url()).pathname.slice(1)));
    p.on('console', (m) => said.push(`${m.type()}: ${m.text()}`));
    await p.goto(context.url);
    await p.evaluate(() => window.glacialis.ready);
    await new Promise((r) => setTimeout(r, 3500));
    await fresh.close();
    const files = ['glacialis.wasm', 'font.bin', 'glacialis.js'];
    for (const f of files) assert.equal(asked.filter((a) => a === f).length, 1, `${f}: ${asked}`);
    const at = (f) => asked.indexOf(f);
    assert.ok(at('glacialis.wasm') < at('glacialis.js') && at('font.bin') < at('glacialis.js'), `${asked}`);
    assert.deepEqual(said, [], 'the console');
  });
  check('loading moves nothing: the screen starts near its size, the notices take no room', async () => {
    if (firefox) return 'skipped: Firefox reports no layout shifts';
    for (const viewport of [{ width: 1350, height: 940 }, { width: 412, height: 823, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }]) {
      const p = await context.browser.newPage();
      await p.setViewport(viewport);
      await p.evaluateOnNewDocument(() => {
        window.shifts = 0;
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) window.shifts += e.value;
        }).observe({ type: 'layout-shift', buffered: true });
      });
      // The script held back, so that the page is painted before it runs,
      // as on a network slower than this one.
      await p.setRequestInterception(true);
      p.on('request', (r) => (r.url().endsWith('/glacialis.js') ? setTimeout(() => r.continue(), 300) : r.continue()));
      await p.goto(context.url);
      await p.evaluate(() => window.glacialis.ready);
      const shifts = await p.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(window.shifts))));
      await p.close();
      // Lighthouse counts 0.1 and under as good; a notice's or a control's
      // room coming or going gave 0.15 to 0.27.
      assert.ok(shifts < 0.05, `${JSON.stringify(viewport)}: layout shifts ${shifts}`);
    }
    return '';
  });
  check('opened from a file, the page works all the same', async () => {
    const local = await context.browser.newPage();
    const errors = [];
    local.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await local.goto(`file://${join(site, 'index.html')}`);
    await local.evaluate(() => window.glacialis.ready);
    await expectGolden(local, 'title');
    assert.deepEqual(errors, [], 'errors in the console');
    await local.close();
  });
}

// Failures are said in words: a missing font, no WebAssembly, a network
// that has not answered yet.
function failures(engine, context, check) {
  describe('failures', () => {
    const servers = {};
    let broken = '';
    let noscriptSite = '';
    before(async () => {
      broken = mkdtempSync(join(tmpdir(), 'glacialis-broken-'));
      cpSync(site, broken, { recursive: true });
      rmSync(join(broken, 'font.bin'));
      servers.broken = await serve(broken);
      servers.slow = await serve(site, 0, null, 1500);
      noscriptSite = mkdtempSync(join(tmpdir(), 'glacialis-noscript-'));
      cpSync(site, noscriptSite, { recursive: true });
      rmSync(join(noscriptSite, 'glacialis.js'));
      servers.noscript = await serve(noscriptSite);
    });
    after(() => {
      for (const server of Object.values(servers)) server.close();
      rmSync(broken, { recursive: true, force: true });
      rmSync(noscriptSite, { recursive: true, force: true });
    });
    const at = (name) => `http://127.0.0.1:${servers[name].address().port}/`;
    check('a missing file is named, with what to do', async () => {
      const p = await open(context.browser, at('broken'));
      const message = await p.$eval('#status-text', (e) => e.textContent);
      assert.match(message, /font\.bin could not be fetched \(HTTP 404\).*Reload the page/);
      assert.equal(await p.$eval('#stage', (e) => e.hidden), true);
      // Gone, not only marked: no dead screen, no key to reach.
      assert.equal(await p.$eval('#stage', (e) => getComputedStyle(e).display), 'none');
      assert.equal(await p.evaluate(() => {
        document.getElementById('screen').focus();
        return document.activeElement.id;
      }), '', 'the dead screen takes the focus');
      assert.doesNotMatch(message, /make web/);
      // No control left that looks live, no key instructions.
      for (const id of ['toggles', 'key-help']) {
        assert.equal(await p.$eval(`#${id}`, (e) => getComputedStyle(e).display), 'none', id);
      }
      await p.close();
    });
    check('a browser without WebAssembly is told so', async () => {
      const p = await context.browser.newPage();
      await p.evaluateOnNewDocument(() => { delete window.WebAssembly; });
      await p.goto(at('broken'));
      await p.evaluate(() => window.glacialis.ready);
      assert.match(await p.$eval('#status-text', (e) => e.textContent), /cannot run WebAssembly/);
      await p.close();
    });
    check('"Loading…" until the first frame, over a slow network', async () => {
      const p = await context.browser.newPage();
      await p.goto(at('slow'), { waitUntil: 'domcontentloaded' });
      assert.equal(await p.$eval('#status-text', (e) => e.textContent), 'Loading…');
      await p.evaluate(() => window.glacialis.ready);
      assert.equal(await p.$eval('#status-text', (e) => e.textContent), '');
      await p.close();
    });
    check('a module that never comes is given up after the time limit, in words', async () => {
      const p = await context.browser.newPage();
      await p.evaluateOnNewDocument(() => { window.GLACIALIS_LOAD_LIMIT_MS = 1000; });
      await p.goto(at('slow'), { waitUntil: 'domcontentloaded' });
      await p.evaluate(() => window.glacialis.ready);
      assert.match(await p.$eval('#status-text', (e) => e.textContent),
                   /did not answer within 1 second\. Reload the page/);
      assert.equal(await p.$eval('#stage', (e) => getComputedStyle(e).display), 'none');
      await p.close();
    });
    check('a page whose script never comes says so after a while, by its style alone', async () => {
      const p = await context.browser.newPage();
      await p.goto(at('noscript'));
      const help = await p.$eval('#load-help', (e) => {
        const style = getComputedStyle(e);
        return { name: style.animationName, delay: style.animationDelay, text: e.textContent };
      });
      assert.deepEqual([help.name, help.delay], ['load-help', '15s']);
      assert.match(help.text, /has not loaded/);
      // Nothing that looks usable, from the start: no screen, no control.
      const usable = () => p.evaluate(() => [...document.querySelectorAll('canvas, button')]
        .filter((e) => getComputedStyle(e).visibility === 'visible' && e.getClientRects().length > 0)
        .map((e) => e.id || e.textContent));
      assert.deepEqual(await usable(), []);
      // Once the time is up: the notice alone, "Loading…" gone.
      await p.evaluate(() => document.getAnimations().forEach((a) => a.finish()));
      assert.equal(await p.$eval('#status', (e) => getComputedStyle(e).visibility), 'hidden');
      assert.equal(await p.$eval('#load-help', (e) => getComputedStyle(e).opacity), '1');
      assert.deepEqual(await usable(), []);
      await p.close();
      // Where the script runs, the notice is gone at once.
      const ok = await open(context.browser, context.url);
      assert.equal(await ok.$('#load-help'), null);
      await ok.close();
    });
    check('without JavaScript, a line says what the page needs', async () => {
      if (engine !== 'chromium') return 'skipped: puppeteer cannot turn JavaScript off in Firefox';
      const p = await context.browser.newPage();
      await p.setJavaScriptEnabled(false);
      await p.goto(context.url);
      assert.match(await p.$eval('body noscript', (e) => e.textContent), /needs JavaScript/);
      assert.match(await p.evaluate(() => document.body.innerText), /needs JavaScript/);
      assert.doesNotMatch(await p.evaluate(() => document.body.innerText), /Loading/);
      await p.close();
      return '';
    });
  });
}

// Offline: a visit once online keeps the site; with the server gone, the
// page comes from the service worker's cache and works.
// The checks follow one another: the first visit installs the worker the
// next two rely on.
function offline(engine, context, check) {
  describe('offline', () => {
    let copy = '';
    let server = null;
    let url = '';
    const notFound = [];
    before(async () => {
      copy = mkdtempSync(join(tmpdir(), 'glacialis-offline-'));
      cpSync(site, copy, { recursive: true });
      server = await serve(copy);
      url = `http://127.0.0.1:${server.address().port}/`;
    });
    after(() => {
      server.close();
      rmSync(copy, { recursive: true, force: true });
    });
    check('no request of the page fails (the icon included); the server gzips and revalidates', async () => {
      const p = await context.browser.newPage();
      p.on('response', (r) => { if (r.status() >= 400) notFound.push(`${r.status()} ${r.url()}`); });
      const page = await p.goto(url);
      await p.evaluate(() => window.glacialis.ready);
      await p.evaluate(() => navigator.serviceWorker.ready);
      await new Promise((r) => setTimeout(r, 300));
      assert.deepEqual(notFound, []);
      const headers = page.headers();
      assert.equal(headers['content-encoding'], 'gzip');
      assert.equal(headers['cache-control'], 'no-cache');
      assert.ok(headers.etag, 'no ETag');
      await p.close();
    });
    check('a new build replaces the old: its worker takes over, the old cache goes', async () => {
      const p = await context.browser.newPage();
      await p.goto(url);
      await p.evaluate(() => navigator.serviceWorker.ready);
      const before = await p.evaluate(() => caches.keys());
      appendFileSync(join(copy, 'glacialis.js'), '// the next build\n');
      writeServiceWorker(copy);
      // The browser looks for a new worker; the page waits (5 s at most)
      // until the caches are one again, and not the old one.
      const after = await p.evaluate(async (old) => {
        await (await navigator.serviceWorker.getRegistration()).update();
        for (let i = 0; i < 50; i++) {
          const keys = await caches.keys();
          if (keys.length === 1 && keys[0] !== old) return keys;
          await new Promise((r) => setTimeout(r, 100));
        }
        return caches.keys();
      }, before[0]);
      assert.equal(before.length, 1, `caches ${before}`);
      assert.equal(after.length, 1, `caches ${after}`);
      assert.notEqual(after[0], before[0], 'the same cache after a new build');
      await p.close();
    });
    check('reloaded without a network, it works from the cache', async () => {
      const p = await context.browser.newPage();
      await p.goto(url);
      await p.evaluate(() => window.glacialis.ready);
      await p.evaluate(() => navigator.serviceWorker.ready);
      assert.ok(await p.evaluate(() => navigator.serviceWorker.controller !== null), 'no worker in charge');
      await new Promise((r) => server.close(r));
      server.closeAllConnections?.();
      await p.reload();
      await p.evaluate(() => window.glacialis.ready);
      await expectGolden(p, 'title');
      await p.keyboard.press('x');
      assert.equal(await announced(p), '30 °F, wind 10 MPH: feels like 16 °F');
      await p.close();
    });
  });
}

// The page for a reader whose browser asks for French (each browser's own
// language setting, in a browser of its own): its words, its sentences and
// its messages in French, the screen as it is; a language chosen on the page
// is kept over the browser's.
function french(engine, context, check) {
  describe('en français', () => {
    let fr = null;
    let broken = '';
    let brokenServer = null;
    before(async () => {
      fr = await launch(engine, { languages: 'fr-CA,fr' });
      broken = mkdtempSync(join(tmpdir(), 'glacialis-broken-fr-'));
      cpSync(site, broken, { recursive: true });
      rmSync(join(broken, 'font.bin'));
      brokenServer = await serve(broken);
    });
    after(async () => {
      await fr?.close();
      brokenServer?.close();
      rmSync(broken, { recursive: true, force: true });
    });
    const words = (page) => page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      keyHelp: document.getElementById('key-help').textContent,
      screen: document.getElementById('screen').getAttribute('aria-label'),
      up: document.querySelector('[data-key=up]').getAttribute('aria-label'),
      contrast: document.getElementById('contrast').textContent,
      choice: document.getElementById('language').value,
      choices: [...document.querySelectorAll('#language option')].map((o) => o.textContent),
    }));
    check('the page, its sentences and the end in French; the screen as it is', async () => {
      const page = await open(fr.browser, context.url);
      const said = await words(page);
      assert.equal(said.lang, 'fr');
      assert.equal(said.title, 'Glacialis\u00a0: calculateur de refroidissement éolien');
      assert.match(said.keyHelp, /^Haut et Bas règlent la température/);
      assert.match(said.screen, /^Calculateur de refroidissement éolien Glacialis\./);
      assert.equal(said.up, 'Haut');
      assert.equal(said.contrast, 'Contraste élevé');
      assert.equal(said.choice, 'fr');
      assert.deepEqual(said.choices.map((c) => c.toLowerCase()), ['english', 'français']);
      await expectGolden(page, 'title');
      // The title's own words are the screen's English: marked so.
      assert.equal(await page.$eval('#reading', (e) => e.lang), 'en');
      assert.equal(await page.$eval('[data-key=esc]', (e) => e.textContent), 'Échap');
      assert.match(await page.$eval('[data-key=esc]', (e) => e.getAttribute('aria-label')), /^Échap, /);
      await page.keyboard.press('x');
      assert.equal(await announced(page), '30 °F, vent de 10 mi/h\u00a0: refroidissement éolien de 16 °F');
      assert.equal(await page.$eval('#reading', (e) => e.lang), '', 'the readout is French');
      assert.equal(await page.$eval('#reading', (e) => e.textContent),
                   '30 °F, vent de 10 mi/h\u00a0: refroidissement éolien de 16 °F');
      await expectGolden(page, 'main');
      for (let i = 0; i < 21; i++) await page.keyboard.press('ArrowUp');  // 20 steps to 50 °F, then the limit
      assert.equal(await announced(page),
                   'La température la plus élevée. 50 °F, vent de 10 mi/h\u00a0: refroidissement éolien de 40 °F');
      await page.keyboard.press('q');
      assert.equal(await announced(page), 'Cette touche est sans effet ici.');
      await page.keyboard.press('Escape');
      assert.equal(await page.$eval('#announce', (e) => e.textContent),
                   'Le programme est terminé. Recommencez ou quittez la page.');
      assert.match(await page.$eval('#screen', (e) => e.getAttribute('aria-label')), /, terminé\u00a0:/);
      assert.equal(await page.$eval('#restart button', (e) => e.textContent), 'Recommencer');
      assert.deepEqual(await axeFindings(page), []);
      await page.close();
    });
    check('English chosen on the page: every word and the readout at once, and kept at the next visit', async () => {
      const page = await open(fr.browser, context.url);
      await page.keyboard.press('x');
      await announced(page);
      await page.select('#language', 'en');
      const said = await words(page);
      assert.equal(said.lang, 'en');
      assert.equal(said.title, 'Glacialis: wind chill calculator');
      assert.match(said.keyHelp, /^Up and Down set the temperature/);
      assert.equal(said.up, 'Up');
      assert.equal(await page.$eval('#reading', (e) => e.textContent), '30 °F, wind 10 MPH: feels like 16 °F');
      await page.reload();
      await page.evaluate(() => window.glacialis.ready);
      assert.equal((await words(page)).lang, 'en', 'the choice is not kept');
      await page.select('#language', 'fr');
      assert.equal((await words(page)).title, 'Glacialis\u00a0: calculateur de refroidissement éolien');
      await page.close();
    });
    check('a failure is said in French', async () => {
      const page = await open(fr.browser, `http://127.0.0.1:${brokenServer.address().port}/`);
      assert.match(await page.$eval('#status-text', (e) => e.textContent),
                   /^Glacialis n'a pas pu démarrer\u00a0: font\.bin n'a pas pu être téléchargé \(HTTP 404\)\. Rechargez la page/);
      await page.close();
    });
  });
}

// Each engine's checks as node:test tests: one browser and one server for
// the engine, a page of its own for each check.
function main() {
  const engines = (process.env.GLACIALIS_BROWSERS || 'chromium,firefox').split(',');
  for (const engine of engines) {
    describe(engine, () => {
      const context = { browser: null, url: '', server: null, close: null };
      before(async () => {
        context.server = await serve(site);
        context.url = `http://127.0.0.1:${context.server.address().port}/`;
        const launched = await launch(engine);
        context.browser = launched.browser;
        context.close = launched.close;
      });
      after(async () => {
        await context.close?.();
        context.server?.close();
      });
      const check = (title, fn) => test(title, async (t) => {
        const skipped = await fn();
        if (skipped) t.skip(skipped);
      });
      checks(engine, context, check);
      failures(engine, context, check);
      offline(engine, context, check);
      french(engine, context, check);
    });
  }
}

if (!existsSync(join(site, 'glacialis.wasm'))) {
  console.error(`${site} holds no built site: scripts/web.sh build`);
  process.exit(1);
}
if (process.argv[1] === fileURLToPath(import.meta.url)) main();
