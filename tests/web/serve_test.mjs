// web/serve.mjs: its answers (validators made from content, 304s, gzip, ranges, methods it does
// not serve, the favicon, a malformed address), its memory under many requests for a big file
// and its gzip cache across builds, and its failures as a command (a port in use).
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const script = new URL('../../web/serve.mjs', import.meta.url).pathname;

function get(port, path, headers = {}, method = 'GET') {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, headers, method }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () =>
        done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }),
      );
    });
    req.on('error', fail);
    req.end();
  });
}

const dir = mkdtempSync(join(tmpdir(), 'blackjack-serve-'));
const problems = [];
const server = await serve(dir);
try {
  const page = '<p>' + 'the page '.repeat(500) + '</p>';
  writeFileSync(join(dir, 'index.html'), page);
  writeFileSync(join(dir, 'icon-192.png'), 'picture');
  const port = server.address().port;
  const first = await get(port, '/', { 'Accept-Encoding': 'gzip' });
  if (first.status !== 200 || !first.headers.etag || !first.headers['last-modified']) {
    problems.push(`the page: ${first.status} without validators`);
  }
  if (first.headers['content-encoding'] !== 'gzip' || gunzipSync(first.body).toString() !== page) {
    problems.push('the page was not gzipped');
  }
  const plain = await get(port, '/index.html');
  const cases = [
    { name: 'the same ETag', headers: { 'If-None-Match': plain.headers.etag }, status: 304 },
    {
      name: 'the same ETag, gzipped',
      headers: { 'If-None-Match': first.headers.etag, 'Accept-Encoding': 'gzip' },
      status: 304,
    },
    { name: 'the same date', headers: { 'If-Modified-Since': first.headers['last-modified'] }, status: 304 },
    { name: 'another ETag', headers: { 'If-None-Match': '"other"' }, status: 200 },
    { name: 'no gzip asked', headers: {}, status: 200, body: page },
  ];
  for (const c of cases) {
    const answer = await get(port, '/index.html', c.headers);
    if (answer.status !== c.status) problems.push(`${c.name}: ${answer.status}, not ${c.status}`);
    if (c.body && answer.body.toString() !== c.body) problems.push(`${c.name}: another body`);
  }
  const paths = [
    { path: '/favicon.ico', status: 200 },
    { path: '/%E0%A4%A', status: 400 },
    { path: '/missing.js', status: 404 },
    { path: '/..%2F..%2Fetc%2Fpasswd', status: 403 },
  ];
  for (const p of paths) {
    const answer = await get(port, p.path);
    if (answer.status !== p.status) problems.push(`${p.path}: ${answer.status}, not ${p.status}`);
  }
  // Still serving after the malformed address.
  if ((await get(port, '/')).status !== 200) problems.push('the server died');

  for (const method of ['POST', 'OPTIONS', 'DELETE', 'PUT']) {
    const answer = await get(port, '/index.html', {}, method);
    if (answer.status !== 405 || answer.headers.allow !== 'GET, HEAD' || answer.body.length) {
      problems.push(`${method}: ${answer.status} with ${answer.body.length} bytes`);
    }
  }
  const head = await get(port, '/index.html', {}, 'HEAD');
  if (head.status !== 200 || head.body.length || Number(head.headers['content-length']) !== page.length) {
    problems.push(`HEAD: ${head.status}, ${head.body.length} bytes, length ${head.headers['content-length']}`);
  }
  const ranges = [
    { range: 'bytes=3-9', status: 206, body: page.slice(3, 10), span: `bytes 3-9/${page.length}` },
    {
      range: 'bytes=-5',
      status: 206,
      body: page.slice(-5),
      span: `bytes ${page.length - 5}-${page.length - 1}/${page.length}`,
    },
    { range: `bytes=${page.length - 2}-`, status: 206, body: page.slice(-2) },
    { range: `bytes=${page.length}-`, status: 416, span: `bytes */${page.length}` },
    { range: 'bytes=1-2,5-6', status: 200, body: page },
    { range: 'bytes=3-9', ifRange: '"old"', status: 200, body: page },
  ];
  for (const r of ranges) {
    const headers = { Range: r.range, 'Accept-Encoding': 'gzip', ...(r.ifRange ? { 'If-Range': r.ifRange } : {}) };
    const answer = await get(port, '/index.html', headers);
    const body = answer.headers['content-encoding'] === 'gzip' ? gunzipSync(answer.body) : answer.body;
    if (
      answer.status !== r.status ||
      (r.body && body.toString() !== r.body) ||
      (r.span && answer.headers['content-range'] !== r.span)
    ) {
      problems.push(
        `Range ${r.range}: ${answer.status} ${answer.headers['content-range']} "${body.toString().slice(0, 20)}"`,
      );
    }
  }

  // A rebuild writes the same bytes at a new time: the same ETag, a 304. Other bytes: another.
  const before = await get(port, '/index.html', { 'Accept-Encoding': 'gzip' });
  writeFileSync(join(dir, 'index.html'), page);
  const later = new Date(Date.now() + 60000);
  utimesSync(join(dir, 'index.html'), later, later);
  const rebuilt = await get(port, '/index.html', { 'Accept-Encoding': 'gzip', 'If-None-Match': before.headers.etag });
  if (rebuilt.status !== 304) problems.push(`the same bytes rebuilt: ${rebuilt.status}, not 304`);
  writeFileSync(join(dir, 'index.html'), page + ' ');
  const changed = await get(port, '/index.html', { 'Accept-Encoding': 'gzip', 'If-None-Match': before.headers.etag });
  if (changed.status !== 200 || changed.headers.etag === before.headers.etag) {
    problems.push(`other bytes: ${changed.status} with ETag ${changed.headers.etag}`);
  }

  const busy = spawnSync(process.execPath, [script, dir, String(port)], { encoding: 'utf8', timeout: 10000 });
  if (busy.status !== 1 || !/port \d+ is in use/.test(busy.stderr) || /at .*\(/.test(busy.stderr)) {
    problems.push(`a port in use: exit ${busy.status}, "${busy.stderr.trim()}"`);
  }
} finally {
  server.close();
}

// A big file asked for 200 times at once, plainly and gzipped, is streamed, not read whole per
// request; and many builds of it keep no more than the bound of gzipped bodies.
const bound = 4 << 20;
const big = await serve(dir, 0, null, '127.0.0.1', { cacheBytes: bound });
try {
  const port = big.address().port;
  const size = 8 << 20;
  const noise = (seed) => {
    // Half of it random (gzip keeps that), so that each build's body is big.
    const bytes = Buffer.alloc(size);
    let x = seed;
    for (let i = 0; i < size; i += 8) {
      x = (x * 1103515245 + 12345) >>> 0;
      bytes.writeUInt32LE(x, i);
    }
    return bytes;
  };
  writeFileSync(join(dir, 'index.data'), noise(1));
  const rssBefore = process.memoryUsage().rss;
  let peak = rssBefore;
  const watch = setInterval(() => (peak = Math.max(peak, process.memoryUsage().rss)), 20);
  const lengths = await Promise.all(
    Array.from(
      { length: 200 },
      (_, i) =>
        new Promise((done, fail) => {
          const headers = i % 2 ? { 'Accept-Encoding': 'gzip' } : {};
          request({ host: '127.0.0.1', port, path: '/index.data', headers }, (response) => {
            let length = 0;
            response.on('data', (c) => (length += c.length));
            response.on('end', () => done(response.headers['content-encoding'] ? -1 : length));
          })
            .on('error', fail)
            .end();
        }),
    ),
  );
  clearInterval(watch);
  if (lengths.some((l) => l !== size && l !== -1)) problems.push('a streamed answer was cut short');
  const grew = (peak - rssBefore) / 2 ** 20;
  // Read whole for each request, 200 answers would take 1.6 GB.
  if (grew > 300) problems.push(`200 requests for an 8 MB file took ${grew.toFixed(0)} MB`);
  for (let build = 2; build < 6; ++build) {
    writeFileSync(join(dir, 'index.data'), noise(build));
    await get(port, '/index.data', { 'Accept-Encoding': 'gzip' });
  }
  const kept = big.gzippedBytes();
  if (!kept || kept > bound) problems.push(`after 5 builds ${kept} bytes of gzipped bodies are kept`);
  console.log(
    `200 requests for an 8 MB file: ${grew.toFixed(0)} MB more at the peak; gzip cache after 5 builds ${kept} bytes`,
  );
} finally {
  big.close();
  rmSync(dir, { recursive: true, force: true });
}
if (problems.length) {
  console.error(`serve.mjs: ${problems.join('; ')}`);
  process.exit(1);
}
console.log('serve.mjs: validators, gzip, ranges, methods, favicon, bad addresses, memory and a busy port as expected');
