// The two real browsers the tests drive, Debian's Chromium and Firefox ESR,
// headless through puppeteer-core, each in a profile of its own: for the
// page's tests and the npm package's.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

function which(names) {
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  return null;
}

export function browserPath() {
  const path = process.env.CHROMIUM || which(['chromium', 'chromium-browser', 'google-chrome']);
  if (!path) throw new Error('no Chromium on PATH (scripts/deps.sh test installs Debian\'s chromium)');
  return path;
}

// Chromium's flags for a quiet headless run in the profile folder given.
export function chromiumArgs(profile) {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`];
  // Chromium will not start as root with its sandbox; users' runs keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Browser zoom as a page meets it: a CSS viewport smaller by the zoom, with
// that many more device pixels to the CSS pixel.
export function zoomed(width, height, zoom) {
  return { width: Math.round(width / zoom), height: Math.round(height / zoom), deviceScaleFactor: zoom };
}

// Chromium, or Firefox (`engine` 'firefox'), headless, in a profile of its
// own; `reducedMotion` sets Firefox's preference for it (Chromium emulates
// the media feature per page); `languages` ("fr-CA,fr") the user's
// languages, as each browser's own setting.
export async function launch(engine = 'chromium', { reducedMotion = false, languages = '' } = {}) {
  const profile = mkdtempSync(join(tmpdir(), `glacialis-${engine}-`));
  let browser;
  if (engine === 'firefox') {
    const path = process.env.FIREFOX || which(['firefox-esr', 'firefox']);
    if (!path) throw new Error('no Firefox on PATH (scripts/deps.sh test installs Debian\'s firefox-esr)');
    const prefs = {};
    if (reducedMotion) prefs['ui.prefersReducedMotion'] = 1;
    if (languages) prefs['intl.accept_languages'] = languages;
    browser = await puppeteer.launch({ browser: 'firefox', executablePath: path, headless: true,
                                       userDataDir: profile, extraPrefsFirefox: prefs });
  } else {
    const args = chromiumArgs(profile);
    if (languages) args.push(`--lang=${languages.split(',')[0]}`, `--accept-lang=${languages}`);
    browser = await puppeteer.launch({ executablePath: browserPath(), args, headless: true });
  }
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}
