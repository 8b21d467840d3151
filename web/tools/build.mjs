// Builds the static site into the given folder: the page, its loader, the
// font read from Debian's PC font at build time, the web app manifest and
// icon, a service worker that keeps the site for visits without a network,
// and a bundle of the module and the font for pages opened from a file
// (file:// allows no fetch).
import { copyFileSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';
import { pageWords, readPo } from './page-words.mjs';
import { writeServiceWorker } from './service-worker.mjs';

const out = process.argv[2];
const here = dirname(dirname(fileURLToPath(import.meta.url)));
const fontPath = process.env.GLACIALIS_FONT || '/usr/share/consolefonts/default8x16.psf.gz';
if (!existsSync(fontPath)) {
  console.error(`${fontPath} is missing: install console-data (scripts/deps.sh web)`);
  process.exit(1);
}

// PSF1 (the Linux console's font format): bytes 36 04, a mode byte, the
// glyph height, then the glyphs a row a byte. This font's 256 glyphs are in
// code page 437 order.
const psf = gunzipSync(readFileSync(fontPath));
if (psf[0] !== 0x36 || psf[1] !== 0x04 || psf[3] !== 16) {
  console.error(`${fontPath} is not an 8x16 PSF1 font`);
  process.exit(1);
}
const font = psf.subarray(4, 4 + 256 * 16);
writeFileSync(join(out, 'font.bin'), font);

for (const file of ['index.html', 'glacialis.js', 'glacialis.css', 'noscript.css', 'icon.svg']) {
  copyFileSync(join(here, file), join(out, file));
}
// The page's words in each language of po/LINGUAS: the translations of
// the page's own texts alone, from the same .po files the program compiles in.
const po = join(dirname(here), 'po');
const languages = readFileSync(join(po, 'LINGUAS'), 'utf8').split('\n')
  .map((l) => l.trim()).filter((l) => l !== '' && !l.startsWith('#'));
const pageTexts = [...pageWords(here).keys()];
const table = {};
for (const code of languages) {
  const entries = readPo(readFileSync(join(po, `${code}.po`), 'utf8'));
  table[code] = Object.fromEntries(pageTexts.filter((t) => entries.has(t)).map((t) => [t, entries.get(t)]));
}
writeFileSync(join(out, 'words.js'), `// The page's words in other languages, made from po/*.po by web/tools/build.mjs.
globalThis.GLACIALIS_WORDS=${JSON.stringify(table)};
`);

writeFileSync(join(out, 'manifest.webmanifest'), `${JSON.stringify({
  name: 'Glacialis: wind chill calculator',
  short_name: 'Glacialis',
  description: 'A wind chill calculator on a PC-style 80x25 colour text screen',
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#000000',
  theme_color: '#000000',
  icons: [{ src: 'icon.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' }],
}, null, 2)}\n`);

writeServiceWorker(out);

const wasm = readFileSync(join(out, 'glacialis.wasm'));
writeFileSync(
  join(out, 'bundle.js'),
  `globalThis.GLACIALIS_BUNDLE={wasm:"${wasm.toString('base64')}",font:"${Buffer.from(font).toString('base64')}"};\n`,
);
