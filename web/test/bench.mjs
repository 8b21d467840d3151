// The browser edition's figures: what the page loads, gzipped; its first
// frame after the page's load event, and over a slow network; each key's
// frame, drawn before the next animation frame; and the screen's size at
// each browser zoom. Measured in Debian's Chromium (and Firefox ESR for the
// zoom), headless.
import { readFileSync } from 'node:fs';
import { basename, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { PredefinedNetworkConditions } from 'puppeteer-core';
import { launch, zoomed } from '../tools/browsers.mjs';
import { serve } from '../tools/serve.mjs';

const site = resolve(process.argv[2] || 'build/web');
const files = new Set();
const server = await serve(site, 0, (file) => files.add(file));
const url = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launch();
try {
  const page = await browser.newPage();
  const firsts = [];
  for (let run = 0; run < 5; run++) {
    await page.goto(`${url}?run=${run}`, { waitUntil: 'load' });
    await page.evaluate(() => window.glacialis.ready);
    firsts.push(await page.evaluate(() => {
      const load = performance.getEntriesByType('navigation')[0].loadEventStart;
      return window.glacialis.firstFrameAt - load;
    }));
  }
  // The first frame over puppeteer's Slow 3G (2 s a round trip, 400 kbit/s),
  // from a fresh page with nothing cached: the round trips the page takes
  // in series are what this measures.
  const slow = [];
  for (let run = 0; run < 3; run++) {
    const fresh = await browser.createBrowserContext();
    const p = await fresh.newPage();
    await p.emulateNetworkConditions(PredefinedNetworkConditions['Slow 3G']);
    await p.goto(`${url}?slow=${run}`, { waitUntil: 'load', timeout: 60000 });
    await p.evaluate(() => window.glacialis.ready);
    slow.push(await p.evaluate(() => window.glacialis.firstFrameAt));
    await fresh.close();
  }
  slow.sort((a, b) => a - b);
  let total = 0;
  const sizes = [];
  for (const file of files) {
    const gz = gzipSync(readFileSync(file), { level: 9 }).length;
    total += gz;
    sizes.push(`${basename(file)} ${gz}`);
  }
  // A key's frame: drawn in the key's own event, so it is on the screen at
  // the next animation frame; the time from the key to the drawn frame, and
  // whether the frame came before that animation frame.
  const keys = await page.evaluate(async () => {
    const canvas = document.getElementById('screen');
    const codes = ['ArrowUp', 'ArrowDown', 'ArrowRight', 'ArrowLeft', 't', 't', 'w', 'w'];
    canvas.dispatchEvent(new KeyboardEvent('keydown', { key: 'x', bubbles: true }));
    const times = [];
    let inTime = 0;
    for (let i = 0; i < 200; i++) {
      const frames = window.glacialis.frames;
      const start = performance.now();
      canvas.dispatchEvent(new KeyboardEvent('keydown', { key: codes[i % codes.length], bubbles: true }));
      const drawn = window.glacialis.frames > frames ? window.glacialis.lastFrameAt : Infinity;
      const next = await new Promise((r) => requestAnimationFrame(() => r(performance.now())));
      times.push(drawn - start);
      if (drawn <= next) inTime++;
    }
    times.sort((a, b) => a - b);
    return { median: times[100], worst: times[199], inTime, keys: times.length };
  });
  firsts.sort((a, b) => a - b);
  console.log('glacialis in the browser (Chromium, headless)');
  console.log(`page weight, gzipped:       ${total} bytes (${sizes.join(', ')})`);
  console.log(`first frame after load:     ${firsts[2].toFixed(1)} ms median, ${firsts[4].toFixed(1)} ms worst of 5`);
  console.log(`first frame over Slow 3G:    ${slow[1].toFixed(0)} ms median, ${slow[2].toFixed(0)} ms worst of 3 (from the navigation)`);
  console.log(`key to drawn frame:         ${keys.median.toFixed(2)} ms median, ${keys.worst.toFixed(2)} ms worst of ${keys.keys}`);
  console.log(`frames before the next animation frame: ${keys.inTime} of ${keys.keys}`);
  await zoomSeries('Chromium', browser);
} finally {
  await close();
}
try {
  const firefox = await launch('firefox');
  try {
    await zoomSeries('Firefox', firefox.browser);
  } finally {
    await firefox.close();
  }
} catch (e) {
  console.log(`Firefox: skipped (${e.message})`);
} finally {
  server.close();
}

// The screen's width in device pixels at each browser zoom.
async function zoomSeries(name, browser) {
  for (const [width, height] of [[1280, 900], [1920, 1000]]) {
    const sizes = [];
    for (const zoom of [1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4]) {
      const page = await browser.newPage();
      await page.setViewport(zoomed(width, height, zoom));
      await page.goto(url);
      await page.evaluate(() => window.glacialis.ready);
      const device = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width * devicePixelRatio);
      sizes.push(`${Math.round(zoom * 100)}% ${Math.round(device)}`);
      await page.close();
    }
    console.log(`${name}, the screen's device pixels by zoom in ${width}x${height}: ${sizes.join(', ')}`);
  }
}
