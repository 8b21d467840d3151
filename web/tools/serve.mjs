// Serves a folder on 127.0.0.1 as a static server in production would:
// gzip where the browser accepts it, an ETag for each encoding, "no-cache"
// (the names stay the same from build to build, so every visit asks whether
// a file changed; the service worker keeps the site for visits offline),
// and a strict Content-Security-Policy. A path that does not decode is a
// bad request; one that leads outside the folder, by its name or through a
// symbolic link, is refused; GET and HEAD only. Every answer has its
// headers, and an error its line of text. Used by `make web-run` and by the
// browser tests and the bench.
import { createHash } from 'node:crypto';
import { statSync } from 'node:fs';
import { readFile, realpath } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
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
// path that does not decode (a stray %), 403 for one that leads outside by
// its name (a symbolic link is resolved as it is read: inside()).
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

// Whether `file`, its symbolic links followed, is inside the real `root`:
// a link in the site to /etc serves nothing of /etc.
async function inside(root, file) {
  const [base, real] = await Promise.all([realpath(root), realpath(file)]);
  return real === base || real.startsWith(base + sep);
}

// Whether the client takes gzip (RFC 9110 12.5.3): "gzip" or "*" with a
// weight above 0, "gzip;q=0" refusing it.
export function acceptsGzip(header) {
  let gzip = null;
  let any = null;
  for (const part of (header || '').split(',')) {
    const [coding, ...params] = part.trim().toLowerCase().split(';').map((t) => t.trim());
    const q = params.find((p) => p.startsWith('q='));
    const weight = q === undefined ? 1 : Number(q.slice(2));
    if (coding === 'gzip' || coding === 'x-gzip') gzip = weight > 0;
    if (coding === '*') any = weight > 0;
  }
  return gzip ?? any ?? false;
}

// Whether If-None-Match matches `etag` (RFC 9110 13.1.2, the weak
// comparison): "*", or a list of tags, weak (W/) or not.
export function noneMatch(header, etag) {
  if (header === undefined) return false;
  if (header.trim() === '*') return true;
  const tag = etag.replace(/^W\//, '');
  return header.split(',').some((t) => t.trim().replace(/^W\//, '') === tag);
}

const reasons = { 400: 'Bad Request', 403: 'Forbidden', 404: 'Not Found',
                  405: 'Method Not Allowed', 408: 'Request Timeout',
                  431: 'Request Header Fields Too Large', 500: 'Internal Server Error' };

// Whether a request's Host names the loopback the server listens on
// (127.0.0.1, localhost or [::1], any port): a page of another site that a
// name of its own resolves to 127.0.0.1 (DNS rebinding) sends its own name
// and is refused, though the site is public, as a habit.
export function loopbackHost(header) {
  if (typeof header !== 'string') return false;
  const host = header.trim().toLowerCase();
  const name = host.startsWith('[') ? host.slice(0, host.indexOf(']') + 1) : host.split(':')[0];
  if (!/^(\[[^\]]*\]|[^:]*)(:[0-9]{1,5})?$/.test(host)) return false;
  return name === '127.0.0.1' || name === 'localhost' || name === '[::1]';
}

// The headers every answer carries.
function common(type) {
  return { 'Content-Type': type, 'Cache-Control': 'no-cache',
           'Content-Security-Policy': CONTENT_SECURITY_POLICY, 'X-Content-Type-Options': 'nosniff' };
}

// An error: its status, the headers, and its reason as a line of text.
function refuse(req, res, status, extra = {}) {
  const body = `${status} ${reasons[status]}\n`;
  res.writeHead(status, { ...common('text/plain; charset=utf-8'), ...extra,
                          'Content-Length': Buffer.byteLength(body) });
  res.end(req.method === 'HEAD' ? undefined : body);
}

// `served`, when given, is told the path of every file sent; `delay` holds
// the module and the font back that many milliseconds, as a slow network
// would (the tests' "Loading…").
export function serve(root, port = 0, served = null, delay = 0) {
  const server = createServer((req, res) => {
    answer(req, res).catch(() => {
      if (!res.headersSent) refuse(req, res, 500);
      else res.end();
    });
  });
  async function answer(req, res) {
    if (!loopbackHost(req.headers.host)) {
      refuse(req, res, 403);
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      refuse(req, res, 405, { Allow: 'GET, HEAD' });
      return;
    }
    const { file, status } = fileFor(root, req.url);
    if (!file) {
      refuse(req, res, status);
      return;
    }
    if (delay > 0 && /\.(wasm|bin)$/.test(file)) await new Promise((r) => setTimeout(r, delay));
    let body;
    try {
      if (!(await inside(root, file))) {
        refuse(req, res, 403);
        return;
      }
      body = await readFile(file);
    } catch {
      refuse(req, res, 404);
      return;
    }
    // The gzipped bytes are other bytes: their ETag is their own (RFC 9110
    // 8.8.3), so that a cache never answers one encoding with the other.
    const gzip = acceptsGzip(req.headers['accept-encoding']) && extname(file) !== '.png';
    const digest = createHash('sha256').update(body).digest('hex').slice(0, 20);
    const etag = `"${digest}${gzip ? '-gzip' : ''}"`;
    const headers = { ...common(types[extname(file)] || 'application/octet-stream'), ETag: etag,
                      Vary: 'Accept-Encoding' };
    if (noneMatch(req.headers['if-none-match'], etag)) {
      res.writeHead(304, headers).end();
      return;
    }
    if (gzip) {
      body = gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    served?.(file);
  }
  // What Node answers itself (a request it cannot parse, headers past its
  // limit: 400, 431) carries the headers and the reason line of every other
  // answer.
  server.on('clientError', (error, socket) => {
    if (!socket.writable) return;
    const status = error.code === 'HPE_HEADER_OVERFLOW' ? 431
      : error.code === 'ERR_HTTP_REQUEST_TIMEOUT' ? 408 : 400;
    const body = `${status} ${reasons[status]}\n`;
    const headers = { ...common('text/plain; charset=utf-8'), 'Content-Length': Buffer.byteLength(body),
                      Connection: 'close' };
    socket.end(`HTTP/1.1 ${status} ${reasons[status]}\r\n${Object.entries(headers)
      .map(([k, v]) => `${k}: ${v}\r\n`).join('')}\r\n${body}`);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// The port as `make web-run PORT=...` gives it: a number from 1 to 65535,
// else null.
export function portOf(text) {
  if (text === undefined || text === '') return 8025;
  return /^[0-9]{1,5}$/.test(text) && Number(text) >= 1 && Number(text) <= 65535 ? Number(text) : null;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const site = process.argv[2];
  const port = portOf(process.argv[3]);
  if (port === null) {
    console.error(`glacialis: PORT must be a number from 1 to 65535 (make web-run PORT=8026), not '${process.argv[3]}'`);
    process.exit(1);
  }
  let folder = false;
  try {
    folder = statSync(site).isDirectory();
  } catch {
    folder = false;
  }
  if (!folder) {
    console.error(`glacialis: no site at ${site} to serve (make web builds it)`);
    process.exit(1);
  }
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
  const server = await serve(site, port);
  console.log(`Glacialis: http://127.0.0.1:${server.address().port}/`);
}
