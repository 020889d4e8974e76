// Serves a folder (no package needed): node web/serve.mjs DIR [PORT] [--host ADDRESS]
// Listens on 127.0.0.1 unless --host names another address (0.0.0.0: every network, so that
// a phone on the same network can open the page). Prints the address once it listens. Every
// answer carries validators (ETag, Last-Modified), so a browser's second visit gets 304s;
// text, the wasm and the asset pack are gzipped for browsers that take it. Also used by the browser test.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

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

// `answer(request, response)`, when given, may answer a request itself (returning true).
export function serve(dir, port = 0, answer = null, host = '127.0.0.1') {
  const root = resolve(dir);
  // Gzipped bodies by file and modification time, made once.
  const gzipped = new Map();
  const server = createServer(async (request, response) => {
    if (answer && answer(request, response)) return;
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
      const etag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}"`;
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        // Asked again every time, answered with 304 while the validators match.
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': info.mtime.toUTCString(),
        Vary: 'Accept-Encoding',
      };
      const since = request.headers['if-modified-since'];
      if (
        request.headers['if-none-match'] === etag ||
        (!request.headers['if-none-match'] && since && Date.parse(since) >= Math.floor(info.mtimeMs / 1000) * 1000)
      ) {
        response.writeHead(304, headers).end();
        return;
      }
      let body = await readFile(file);
      if (compressible.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        const key = `${file}:${etag}`;
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, { level: 9 }));
        body = gzipped.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      if (!response.headersSent) response.writeHead(404).end();
    }
  });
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
