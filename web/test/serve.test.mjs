// The static server of `make web-run` and the tests: hostile paths answered
// with a status and never a file outside the site, the server alive after
// them; an ETag for each encoding; the Content-Security-Policy on every
// answer.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { connect } from 'node:net';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { acceptsGzip, CONTENT_SECURITY_POLICY, noneMatch, portOf, serve } from '../tools/serve.mjs';

let dir = '';
let server = null;

// A raw request: the path goes out as written, not normalised by a URL.
function get(path, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port: server.address().port, path, headers, method }, (res) => {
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
  // Links in the site: to a folder outside it, to a file outside it, and
  // to a file inside it.
  symlinkSync(join(dir, 'web-module'), join(dir, 'web', 'outside'));
  symlinkSync(join(dir, 'web-module', 'CMakeCache.txt'), join(dir, 'web', 'cache.txt'));
  symlinkSync(join(dir, 'web', 'index.html'), join(dir, 'web', 'home.html'));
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
    ['/outside/CMakeCache.txt', 403],         // a link out of the site, to a folder
    ['/cache.txt', 403],                      // and to a file
    ['/outside/missing', 404],
    ['/home.html', 200],                      // a link that stays inside
    ['/', 200],
    ['/index.html', 200],
  ];
  for (const [path, status] of table) {
    const r = await get(path);
    assert.equal(r.status, status, path);
    assert.ok(!r.body.toString().includes('secret'), `${path} served the file outside`);
    // Every answer has its headers; an error says its reason.
    assert.equal(r.headers['content-security-policy'], CONTENT_SECURITY_POLICY, path);
    assert.equal(r.headers['x-content-type-options'], 'nosniff', path);
    if (status >= 400) assert.match(r.body.toString(), new RegExp(`^${status} [A-Z]`), path);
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

test('GET and HEAD only; HEAD has the headers and no body', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH']) {
    const r = await get('/index.html', {}, method);
    assert.equal(r.status, 405, method);
    assert.equal(r.headers.allow, 'GET, HEAD', method);
  }
  const head = await get('/index.html', {}, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(Number(head.headers['content-length']), (await get('/index.html')).body.length);
});

test('the encodings as the client weighs them, and every form of If-None-Match', async () => {
  const table = [['gzip', true], ['gzip;q=0', false], ['gzip; q=0.0, identity', false],
                 ['deflate, gzip;q=0.5', true], ['*', true], ['*;q=0', false], ['br', false],
                 ['gzip;q=0, *', false], ['', false], [undefined, false]];
  for (const [header, gzip] of table) assert.equal(acceptsGzip(header), gzip, String(header));
  assert.equal((await get('/index.html', { 'Accept-Encoding': 'gzip;q=0' })).headers['content-encoding'], undefined);
  const etag = (await get('/index.html')).headers.etag;
  for (const header of [etag, `W/${etag}`, `"other", ${etag}`, '*', ` "x" , W/${etag} `]) {
    assert.ok(noneMatch(header, etag), header);
    assert.equal((await get('/index.html', { 'If-None-Match': header })).status, 304, header);
  }
  assert.equal((await get('/index.html', { 'If-None-Match': '"other"' })).status, 200);
});

test('a port that is no port, or no site, is one clear line', () => {
  assert.equal(portOf(undefined), 8025);
  for (const [text, port] of [['8026', 8026], ['abc', null], ['0', null], ['65536', null], ['80x', null]]) {
    assert.equal(portOf(text), port, text);
  }
  const server = fileURLToPath(new URL('../tools/serve.mjs', import.meta.url));
  for (const [args, said] of [[[join(dir, 'web'), 'abc'], /^glacialis: PORT must be a number from 1 to 65535 .*'abc'\n$/],
                              [[join(dir, 'none'), '8026'], /^glacialis: no site at .*none to serve/]]) {
    let error = null;
    try {
      execFileSync(process.execPath, [server, ...args], { stdio: 'pipe' });
    } catch (e) {
      error = e;
    }
    assert.ok(error, `${args} started`);
    assert.equal(error.status, 1);
    assert.match(error.stderr.toString(), said);
  }
});

test('every answer carries the Content-Security-Policy', async () => {
  assert.equal((await get('/')).headers['content-security-policy'], CONTENT_SECURITY_POLICY);
  assert.match(CONTENT_SECURITY_POLICY, /style-src 'self'/);
  assert.doesNotMatch(CONTENT_SECURITY_POLICY, /unsafe-inline/);
});

// A raw exchange on the server's port: the bytes sent, the answer's text.
function raw(bytes) {
  return new Promise((resolve, reject) => {
    const socket = connect(server.address().port, '127.0.0.1', () => socket.end(bytes));
    let text = '';
    socket.on('data', (d) => { text += d; });
    socket.on('end', () => resolve(text));
    socket.on('error', reject);
  });
}

test('the answers Node gives itself (400, 431) carry every answer\'s headers and a reason line', async () => {
  const answers = [
    [400, 'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nno colon here\r\n\r\n'],
    [431, `GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: ${'a'.repeat(70000)}\r\n\r\n`],
  ];
  for (const [status, request] of answers) {
    const text = await raw(request);
    const [head, body] = text.split('\r\n\r\n');
    assert.match(head, new RegExp(`^HTTP/1.1 ${status} `));
    assert.match(head, new RegExp(`Content-Security-Policy: ${CONTENT_SECURITY_POLICY.replace(/[()*+?.[\]\\^$|{}]/g, '\\$&')}`));
    assert.match(head, /X-Content-Type-Options: nosniff/);
    assert.match(body, new RegExp(`^${status} [A-Z]`));
  }
  assert.equal((await get('/index.html')).status, 200, 'the server is gone');
});

test('only a Host that names the loopback is answered (no DNS rebinding)', async () => {
  for (const [host, status] of [['127.0.0.1', 200], ['localhost:8025', 200], ['[::1]:8025', 200],
                                 ['evil.example', 403], ['127.0.0.1.evil.example', 403],
                                 ['localhost.', 403]]) {
    const got = await get('/index.html', { Host: host });
    assert.equal(got.status, status, host);
    assert.equal(got.headers['content-security-policy'], CONTENT_SECURITY_POLICY, host);
  }
  // No Host at all (HTTP/1.0 allows it): no name of the loopback either.
  assert.match(await raw('GET /index.html HTTP/1.0\r\n\r\n'), /^HTTP\/1.1 403 /);
});
