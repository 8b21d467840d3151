// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core, loading the built site from a server on 127.0.0.1. The
// title and main screens are compared with the golden screens cell by cell
// (glyphs from #screen-text, colours from the canvas's pixels); then keys,
// the bell, Esc, the page opened from a file, and a phone's screen.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../tools/serve.mjs';

const site = resolve(process.argv[2] || 'build/web');
const root = fileURLToPath(new URL('../..', import.meta.url));

// The CGA palette as the hardware showed it (dark yellow as brown): what the
// page's colours must be, by colour number.
const CGA = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
             0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

export function browserPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH (scripts/deps.sh test installs Debian\'s chromium)');
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'glacialis-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`];
  // Chromium will not start as root with its sandbox; users' runs keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: browserPath(), args, headless: true });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

function golden(name) {
  const lines = readFileSync(join(root, 'tests/golden', `${name}.txt`), 'utf8').split('\n');
  return { glyphs: lines.slice(0, 25), fg: lines.slice(26, 51), bg: lines.slice(52, 77) };
}

// The canvas's cells: the most common colour of each 8x16 cell is its
// background (no glyph of these screens covers half a cell), any other its
// foreground; as CGA colour numbers, -1 for a colour not in the palette.
async function canvasCells(page) {
  const data = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  });
  const cells = [];
  for (let r = 0; r < 25; r++) {
    const row = [];
    for (let c = 0; c < 80; c++) {
      const counts = new Map();
      for (let y = 0; y < 16; y++) {
        for (let x = 0; x < 8; x++) {
          const i = ((r * 16 + y) * 640 + c * 8 + x) * 4;
          const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
          counts.set(rgb, (counts.get(rgb) || 0) + 1);
        }
      }
      const sorted = [...counts.entries()].sort((a, b) => b[1] - a[1]);
      row.push({ bg: CGA.indexOf(sorted[0][0]), fg: sorted.length > 1 ? CGA.indexOf(sorted[1][0]) : null,
                 colours: sorted.length });
    }
    cells.push(row);
  }
  return cells;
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

async function press(page, key) {
  await page.keyboard.press(key);
}

async function main() {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { browser, close } = await launch();
  let failed = 0;
  const check = async (title, fn) => {
    try {
      await fn();
      console.log(`ok - ${title}`);
    } catch (e) {
      failed++;
      console.log(`not ok - ${title}\n${e.stack}`);
    }
  };
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(url);
    await page.evaluate(() => window.glacialis.ready);
    await page.evaluate(() => {
      window.prevented = [];
      document.addEventListener('keydown', (e) => window.prevented.push(e.defaultPrevented));
    });

    await check('the title screen is the golden one, and the screen has the focus', async () => {
      await expectGolden(page, 'title');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    });
    await check('any key leads to the main screen, the golden one', async () => {
      await press(page, 'ArrowUp');
      await expectGolden(page, 'main');
      assert.equal(await page.$eval('#announce', (e) => e.textContent),
                   '30 °F, wind 10 MPH: feels like 16 °F');
    });
    await check('Up Up Right T W: the readout, announced in one sentence', async () => {
      for (const key of ['ArrowUp', 'ArrowUp', 'ArrowRight', 't', 'w']) await press(page, key);
      assert.equal(await page.$eval('#announce', (e) => e.textContent),
                   '0 °C, wind 18 KPH: feels like -8 °C');
      const rows = (await page.$eval('#screen-text', (e) => e.textContent)).split('\n');
      assert.equal(rows[5].slice(36, 43), '  0 °C.');
      assert.equal(rows[9].slice(37, 44), '18 KPH,');
      assert.equal(rows[13].slice(35, 42), '  -8 °C');
      assert.ok((await page.evaluate(() => window.prevented)).every((p) => p), 'keys reach the page');
    });
    await check('Shift with an arrow is the arrow; another key rings the bell and flashes', async () => {
      await page.keyboard.down('Shift');
      await press(page, 'ArrowDown');
      await page.keyboard.up('Shift');
      assert.match(await page.$eval('#announce', (e) => e.textContent), /^-1 °C/);
      const bells = await page.evaluate(() => {
        // Whether the screen flashed, however briefly.
        window.flashed = false;
        new MutationObserver(() => {
          window.flashed ||= document.getElementById('screen').classList.contains('flash');
        }).observe(document.getElementById('screen'), { attributes: true });
        return window.glacialis.bells;
      });
      await press(page, 'q');
      await press(page, 'F1');
      assert.equal(await page.evaluate(() => window.glacialis.bells), bells + 2);
      assert.ok(await page.evaluate(() => window.flashed));
    });
    await check('the key bar sends the keys', async () => {
      await page.click('#keys button[data-key="up"]');
      await page.click('#keys button[data-key="t"]');
      assert.match(await page.$eval('#announce', (e) => e.textContent), /^32 °F/);
    });
    await page.screenshot({ path: join(site, 'page.png') });
    if (process.env.GLACIALIS_UPDATE_PICTURES) copyFileSync(join(site, 'page.png'), join(root, 'docs/web.png'));
    await check('Esc ends on a black screen, then the page offers to start again', async () => {
      await press(page, 'Escape');
      assert.equal(await page.evaluate(() => window.glacialis.status), 0);
      const cells = await canvasCells(page);
      for (let r = 1; r < 25; r++) {
        for (let c = 0; c < 80; c++) assert.deepEqual(cells[r][c], { bg: 0, fg: null, colours: 1 });
      }
      assert.equal(await page.$eval('#restart', (e) => e.hidden), false);
      await page.click('#restart button');
      await expectGolden(page, 'title');
    });
    await check('a phone in portrait: the screen fits its width, the keys fit a thumb', async () => {
      const phone = await browser.newPage();
      await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await phone.goto(url);
      await phone.evaluate(() => window.glacialis.ready);
      const box = await phone.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
      assert.ok(box.width <= 390 && box.width >= 300, `screen ${box.width} wide`);
      for (const b of await phone.$$eval('#keys button', (bs) => bs.map((x) => x.getBoundingClientRect().height))) {
        assert.ok(b >= 48, `key ${b} high`);
      }
      await phone.tap('#keys button[data-key="esc"]');
      await phone.tap('#keys button[data-key="right"]');
      assert.match(await phone.$eval('#announce', (e) => e.textContent), /wind 11 MPH/);
      await phone.close();
    });
    await check('opened from a file, the page works all the same', async () => {
      const local = await browser.newPage();
      await local.goto(`file://${join(site, 'index.html')}`);
      await local.evaluate(() => window.glacialis.ready);
      await expectGolden(local, 'title');
      await local.close();
    });
  } finally {
    await close();
    server.close();
  }
  if (failed > 0) {
    console.log(`${failed} browser check(s) failed`);
    process.exit(1);
  }
}

if (!existsSync(join(site, 'glacialis.wasm'))) {
  console.error(`${site} holds no built site: scripts/web.sh build`);
  process.exit(1);
}
if (process.argv[1] === fileURLToPath(import.meta.url)) await main();
