// web/serve.mjs: its answers (validators, 304s, gzip, the favicon, a malformed address) and
// its failures as a command (a port in use).
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const script = new URL('../../web/serve.mjs', import.meta.url).pathname;

function get(port, path, headers = {}) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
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
  const cases = [
    { name: 'the same ETag', headers: { 'If-None-Match': first.headers.etag }, status: 304 },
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

  const busy = spawnSync(process.execPath, [script, dir, String(port)], { encoding: 'utf8', timeout: 10000 });
  if (busy.status !== 1 || !/port \d+ is in use/.test(busy.stderr) || /at .*\(/.test(busy.stderr)) {
    problems.push(`a port in use: exit ${busy.status}, "${busy.stderr.trim()}"`);
  }
} finally {
  server.close();
  rmSync(dir, { recursive: true, force: true });
}
if (problems.length) {
  console.error(`serve.mjs: ${problems.join('; ')}`);
  process.exit(1);
}
console.log('serve.mjs: validators, gzip, favicon, bad addresses and a busy port as expected');
