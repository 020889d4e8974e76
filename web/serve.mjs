// Serves a folder (no package needed): node web/serve.mjs DIR [PORT] [--host ADDRESS]
// Listens on 127.0.0.1 unless --host names another address (0.0.0.0: every network, so that
// a phone on the same network can open the page). Prints the address once it listens. Every
// answer carries validators made from the file's content (ETag) and its time (Last-Modified),
// so a browser's second visit, and a visit after a rebuild that changed nothing, gets 304s;
// text, the wasm and the asset pack are gzipped for browsers that take it. Files are streamed;
// gzipped bodies are kept up to a bound, by content. GET and HEAD only; Range requests are
// served (from the file as it is). The site itself is plain files that any static host can
// serve: this is a small server for trying it. Also used by the browser test.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { createHash } from 'node:crypto';
import { createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
// Worth gzipping: text, the wasm (a third of its size) and the asset pack (a tenth: its
// sounds and fonts shrink, its pictures are packed already). Pictures gain nothing.
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.svg']);
// The browser asks for /favicon.ico by itself: the page's icon.
const aliases = { '/': '/index.html', '/favicon.ico': '/icon-192.png' };

// A map that forgets its oldest entries beyond `limit` of their `weight`s.
class Bounded {
  constructor(limit) {
    this.limit = limit;
    this.total = 0;
    this.entries = new Map();
  }
  get(key) {
    const entry = this.entries.get(key);
    if (!entry) return undefined;
    this.entries.delete(key);
    this.entries.set(key, entry);
    return entry.value;
  }
  set(key, value, weight) {
    if (this.entries.has(key)) this.delete(key);
    this.entries.set(key, { value, weight });
    this.total += weight;
    for (const [oldest] of this.entries) {
      if (this.total <= this.limit || oldest === key) break;
      this.delete(oldest);
    }
  }
  delete(key) {
    const entry = this.entries.get(key);
    if (!entry) return;
    this.total -= entry.weight;
    this.entries.delete(key);
  }
}

// The whole of a stream, as one promise.
function collect(stream) {
  return new Promise((done, fail) => {
    const chunks = [];
    stream.on('data', (chunk) => chunks.push(chunk));
    stream.on('end', () => done(Buffer.concat(chunks)));
    stream.on('error', fail);
  });
}

// Each value made once: requests that ask while it is made wait for the same promise; a
// failure is forgotten so that it is tried again.
function once(cache, key, weightOf, make) {
  const known = cache.get(key);
  if (known) return known;
  const made = make();
  cache.set(key, made, 0);
  made.then(
    (value) => {
      if (cache.get(key) === made) cache.set(key, made, weightOf(value));
    },
    () => cache.delete(key),
  );
  return made;
}

// `[start, end]` of a "bytes=" range within `size`, null when there is none to serve, or
// 'unsatisfiable'. One range only; a list of ranges is answered whole.
function byteRange(header, size) {
  const match = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!match || (match[1] === '' && match[2] === '')) return null;
  let start;
  let end;
  if (match[1] === '') {
    start = Math.max(0, size - Number(match[2]));
    end = size - 1;
  } else {
    start = Number(match[1]);
    end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
  }
  return start > end || start >= size ? 'unsatisfiable' : [start, end];
}

// A file streamed into the answer; a read that fails (the file gone) cuts the answer off.
function send(stream, response) {
  stream.on('error', () => response.destroy());
  stream.pipe(response);
}

const matches = (header, etag) =>
  header.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag || tag.trim() === '*');

// `answer(request, response)`, when given, may answer a request itself (returning true).
// `cacheBytes` bounds the gzipped bodies kept.
export function serve(dir, port = 0, answer = null, host = '127.0.0.1', { cacheBytes = 64 << 20 } = {}) {
  const root = resolve(dir);
  // Content hashes by file, size and time; gzipped bodies by content hash.
  const hashes = new Bounded(4096);
  const gzipped = new Bounded(cacheBytes);
  const server = createServer(async (request, response) => {
    if (answer && answer(request, response)) return;
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end('bad address');
      return;
    }
    path = aliases[path] || path;
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const hash = await once(
        hashes,
        `${file}:${info.ino}:${info.size}:${info.mtimeMs}`,
        () => 1,
        () => collect(createReadStream(file).pipe(createHash('sha256'))).then((d) => d.toString('base64url')),
      );
      const range = request.headers.range ? byteRange(request.headers.range, info.size) : null;
      const gzip =
        !range && compressible.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      const etag = gzip ? `"${hash}-gzip"` : `"${hash}"`;
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        // Asked again every time, answered with 304 while the validators match.
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': info.mtime.toUTCString(),
        Vary: 'Accept-Encoding',
        'Accept-Ranges': 'bytes',
      };
      const noneMatch = request.headers['if-none-match'];
      const since = request.headers['if-modified-since'];
      if (
        (noneMatch && matches(noneMatch, etag)) ||
        (!noneMatch && since && Date.parse(since) >= Math.floor(info.mtimeMs / 1000) * 1000)
      ) {
        response.writeHead(304, headers).end();
        return;
      }
      const ifRange = request.headers['if-range'];
      if (range && !(ifRange && ifRange !== etag)) {
        if (range === 'unsatisfiable') {
          response.writeHead(416, { 'Content-Range': `bytes */${info.size}` }).end();
          return;
        }
        const [start, end] = range;
        headers['Content-Range'] = `bytes ${start}-${end}/${info.size}`;
        headers['Content-Length'] = end - start + 1;
        response.writeHead(206, headers);
        if (request.method === 'HEAD') response.end();
        else send(createReadStream(file, { start, end }), response);
        return;
      }
      if (gzip) {
        const body = await once(
          gzipped,
          hash,
          (b) => b.length,
          () => collect(createReadStream(file).pipe(createGzip({ level: 9 }))),
        );
        headers['Content-Encoding'] = 'gzip';
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
        return;
      }
      headers['Content-Length'] = info.size;
      response.writeHead(200, headers);
      if (request.method === 'HEAD') response.end();
      else send(createReadStream(file), response);
    } catch {
      if (!response.headersSent) response.writeHead(404).end();
      else response.destroy();
    }
  });
  // The bytes of gzipped bodies kept.
  server.gzippedBytes = () => gzipped.total;
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      server.off('error', fail);
      done(server);
    });
  });
}
if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const args = process.argv.slice(2);
  let host = '127.0.0.1';
  const hostAt = args.indexOf('--host');
  if (hostAt >= 0) {
    host = args[hostAt + 1];
    args.splice(hostAt, 2);
  }
  const [dir, port] = args;
  if (!dir || !host) {
    console.error('usage: node web/serve.mjs DIR [PORT] [--host ADDRESS]');
    process.exit(2);
  }
  try {
    const server = await serve(dir, Number(port || 8080), null, host);
    const shown = host === '0.0.0.0' ? '<this machine>' : host.includes(':') ? `[${host}]` : host;
    console.log(`http://${shown}:${server.address().port}/`);
  } catch (error) {
    const why =
      error.code === 'EADDRINUSE'
        ? `port ${port || 8080} is in use on ${host}: stop what uses it or give another port`
        : error.code === 'EADDRNOTAVAIL'
          ? `${host} is not an address of this machine`
          : error.message;
    console.error(`serve.mjs: cannot listen: ${why}`);
    process.exit(1);
  }
}
