// Serves a folder on 127.0.0.1 as a static server in production would:
// gzip where the browser accepts it, an ETag for each encoding, "no-cache"
// (the names stay the same from build to build, so every visit asks whether
// a file changed; the service worker keeps the site for visits offline),
// and a strict Content-Security-Policy. A path that does not decode is a
// bad request; one that leads outside the folder is refused. Used by
// `make web-run` and by the browser tests and the bench.
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.bin': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
};

// The page's own files and nothing else: no inline script or style, the
// module compiled by the page's script.
export const CONTENT_SECURITY_POLICY =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'";

// The file a request's path names under `root`, or a status: 400 for a
// path that does not decode (a stray %), 403 for one that leads outside.
export function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return { status: 400 };
  }
  if (path.includes('\0')) return { status: 400 };
  const base = resolve(root);
  const file = resolve(base, `.${path.endsWith('/') ? `${path}index.html` : path}`);
  if (file !== base && !file.startsWith(base + sep)) return { status: 403 };
  return { file };
}

// `served`, when given, is told the path of every file sent; `delay` holds
// the module and the font back that many milliseconds, as a slow network
// would (the tests' "Loading…").
export function serve(root, port = 0, served = null, delay = 0) {
  const server = createServer((req, res) => {
    answer(req, res).catch(() => {
      if (!res.headersSent) res.writeHead(500);
      res.end();
    });
  });
  async function answer(req, res) {
    const { file, status } = fileFor(root, req.url);
    if (!file) {
      res.writeHead(status).end();
      return;
    }
    if (delay > 0 && /\.(wasm|bin)$/.test(file)) await new Promise((r) => setTimeout(r, delay));
    let body;
    try {
      body = await readFile(file);
    } catch {
      res.writeHead(404).end();
      return;
    }
    // The gzipped bytes are other bytes: their ETag is their own (RFC 9110
    // 8.8.3), so that a cache never answers one encoding with the other.
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && extname(file) !== '.png';
    const digest = createHash('sha256').update(body).digest('hex').slice(0, 20);
    const etag = `"${digest}${gzip ? '-gzip' : ''}"`;
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache', ETag: etag, Vary: 'Accept-Encoding',
                      'Content-Security-Policy': CONTENT_SECURITY_POLICY,
                      'X-Content-Type-Options': 'nosniff' };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    if (gzip) {
      body = gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    res.writeHead(200, headers);
    res.end(body);
    served?.(file);
  }
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const port = Number(process.argv[3] || 8025);
  process.on('uncaughtException', (error) => {
    // A port taken by another server, or one not allowed: said in one line.
    if (error.code === 'EADDRINUSE' || error.code === 'EACCES') {
      console.error(`glacialis: port ${port} on 127.0.0.1 is ${error.code === 'EADDRINUSE'
        ? 'in use' : 'not allowed'}; choose another with PORT (make web-run PORT=8026)`);
    } else {
      console.error(`glacialis: ${error.message}`);
    }
    process.exit(1);
  });
  const server = await serve(process.argv[2], port);
  console.log(`Glacialis: http://127.0.0.1:${server.address().port}/`);
}
