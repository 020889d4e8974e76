// Lighthouse (from npm, run against Debian's chromium) on the served site, as a phone: prints
// the scores, the figures behind the performance score and the long tasks (a goal that is
// measured and reported here, not passed or failed), and fails when an audit of the page's
// own making fails: the meta description, the manifest's icons, the document's title and
// language.
//
// node tests/web/lighthouse_test.mjs --site DIR --lighthouse PATH [--chromium PATH]
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';

const args = process.argv.slice(2);
const value = (name, fallback) => {
  const i = args.indexOf(name);
  if (i >= 0 && i + 1 < args.length) return args[i + 1];
  if (fallback !== undefined) return fallback;
  throw new Error(`missing ${name}`);
};
const site = value('--site');
const lighthouse = value('--lighthouse');
const chromium = value('--chromium', 'chromium');

const server = await serve(site);
const dir = mkdtempSync(join(tmpdir(), 'blackjack-lighthouse-'));
try {
  const report = join(dir, 'report.json');
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  // Run beside this process's server, which must go on answering.
  const child = spawn(
    process.execPath,
    [
      lighthouse,
      `http://127.0.0.1:${server.address().port}/`,
      '--only-categories=performance,accessibility,best-practices,seo',
      `--chrome-flags=${flags.join(' ')}`,
      '--output=json',
      `--output-path=${report}`,
      '--quiet',
    ],
    { env: { ...process.env, CHROME_PATH: chromium }, stdio: ['ignore', 'inherit', 'pipe'] },
  );
  let stderr = '';
  child.stderr.on('data', (d) => (stderr = (stderr + d).slice(-2000)));
  const status = await new Promise((done) => child.on('exit', done));
  if (status !== 0) throw new Error(`lighthouse failed (${status}): ${stderr}`);
  const result = JSON.parse(readFileSync(report, 'utf8'));
  const scores = Object.values(result.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`);
  console.log(`Lighthouse ${result.lighthouseVersion}, ${result.configSettings.formFactor}: ${scores.join(', ')}`);
  const figures = [
    'first-contentful-paint',
    'largest-contentful-paint',
    'total-blocking-time',
    'speed-index',
    'interactive',
    'bootup-time',
  ];
  console.log(figures.map((id) => `${result.audits[id].title}: ${result.audits[id].displayValue}`).join('; '));
  // The main thread's tasks that blocked it (on the phone Lighthouse plays), longest first.
  const longTasks = (result.audits['long-tasks'].details?.items || []).map((t) => Math.round(t.duration));
  console.log(`Long tasks: ${longTasks.length ? longTasks.map((ms) => `${ms} ms`).join(', ') : 'none'}`);
  const ours = ['meta-description', 'document-title', 'html-has-lang', 'installable-manifest', 'is-on-https'];
  const failed = ours.filter((id) => result.audits[id] && result.audits[id].score === 0);
  if (failed.length) throw new Error(`the page fails ${failed.join(', ')}`);
} finally {
  server.close();
  rmSync(dir, { recursive: true, force: true });
}
console.log('lighthouse: the page passes its own audits');
