// Builds the static site into the given folder: the page, its loader, the
// font read from Debian's PC font at build time, and a bundle of the module
// and the font for pages opened from a file (file:// allows no fetch).
import { copyFileSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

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

for (const file of ['index.html', 'glacialis.js']) copyFileSync(join(here, file), join(out, file));
const wasm = readFileSync(join(out, 'glacialis.wasm'));
writeFileSync(
  join(out, 'bundle.js'),
  `globalThis.GLACIALIS_BUNDLE={wasm:"${wasm.toString('base64')}",font:"${Buffer.from(font).toString('base64')}"};\n`,
);
