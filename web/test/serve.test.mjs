// The static server of `make web-run` and the tests: hostile paths answered
// with a status and never a file outside the site, the server alive after
// them; an ETag for each encoding; the Content-Security-Policy on every
// answer.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { CONTENT_SECURITY_POLICY, serve } from '../tools/serve.mjs';

let dir = '';
let server = null;

// A raw request: the path goes out as written, not normalised by a URL.
function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port: server.address().port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

before(async () => {
  // The site, and beside it a folder whose name begins with the site's.
  dir = mkdtempSync(join(tmpdir(), 'glacialis-serve-'));
  mkdirSync(join(dir, 'web'));
  mkdirSync(join(dir, 'web-module'));
  writeFileSync(join(dir, 'web', 'index.html'), '<!doctype html><title>t</title>');
  writeFileSync(join(dir, 'web-module', 'CMakeCache.txt'), 'secret');
  server = await serve(join(dir, 'web'));
});

after(() => {
  server.close();
  rmSync(dir, { recursive: true, force: true });
});

test('hostile paths get a status, never a file outside the site, and the server stays up', async () => {
  const table = [
    ['/%E0%A4%A', 400],                      // a % that ends a character short
    ['/%', 400],
    ['/a%00b', 400],                         // a NUL
    ['/..%2fweb-module/CMakeCache.txt', 403],  // the site's name as a prefix of another
    ['/%2e%2e/web-module/CMakeCache.txt', 404],  // a URL's %2e%2e is its own dot segment
    ['/..%2f..%2f..%2fetc%2fpasswd', 403],
    ['/../web-module/CMakeCache.txt', 404],  // the URL's own dot segments stay inside
    ['/..\\web-module\\CMakeCache.txt', 404],
    ['/missing.js', 404],
    ['/', 200],
    ['/index.html', 200],
  ];
  for (const [path, status] of table) {
    const r = await get(path);
    assert.equal(r.status, status, path);
    assert.ok(!r.body.toString().includes('secret'), `${path} served the file outside`);
  }
  assert.equal((await get('/')).status, 200, 'the server went down');
});

test('each encoding has its own ETag, and a revalidation matches only its own', async () => {
  const plain = await get('/index.html');
  const gzip = await get('/index.html', { 'Accept-Encoding': 'gzip' });
  assert.equal(gzip.headers['content-encoding'], 'gzip');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.ok(plain.headers.etag && gzip.headers.etag);
  assert.notEqual(plain.headers.etag, gzip.headers.etag);
  assert.equal((await get('/index.html', { 'If-None-Match': plain.headers.etag })).status, 304);
  assert.equal((await get('/index.html', { 'If-None-Match': gzip.headers.etag })).status, 200);
  assert.equal((await get('/index.html', { 'Accept-Encoding': 'gzip', 'If-None-Match': gzip.headers.etag })).status,
               304);
});

test('every answer carries the Content-Security-Policy', async () => {
  assert.equal((await get('/')).headers['content-security-policy'], CONTENT_SECURITY_POLICY);
  assert.match(CONTENT_SECURITY_POLICY, /style-src 'self'/);
  assert.doesNotMatch(CONTENT_SECURITY_POLICY, /unsafe-inline/);
});
