// The service worker of the built site, made from the site's files: they
// are cached under a name made from their contents, so that a new build is
// a new cache and the worker of that build removes the old one.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// Writes OUT/sw.js for the files in OUT.
export function writeServiceWorker(out) {
  const site = ['./', 'index.html', 'words.js', 'glacialis.js', 'glacialis.css', 'noscript.css', 'glacialis.wasm',
                'font.bin', 'manifest.webmanifest', 'icon.svg'];
  const hash = createHash('sha256');
  for (const file of site.slice(1)) hash.update(readFileSync(join(out, file)));
  const version = hash.digest('hex').slice(0, 16);
  writeFileSync(join(out, 'sw.js'), `// The site for visits without a network: cached whole when the worker is
// installed, served from the cache first, the cache of an older build
// removed once this one is in charge. Made by web/tools/build.mjs.
'use strict';
const CACHE = 'glacialis-${version}';
const FILES = ${JSON.stringify(site)};
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('glacialis-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
`);
}
