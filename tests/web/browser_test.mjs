// The web build in headless Chromium: opens the served page, plays a hand by clicks, reads
// the outcome back from the page, closes the browser, opens a new one on the same profile and
// checks that the chips and the hand count were kept. Writes a screenshot of the table and
// prints the time to the first frame and the frames per second at the table.
//
// node tests/web/browser_test.mjs --site DIR --screenshot FILE.png --package-id ID
// node tests/web/browser_test.mjs --http --site DIR      (the page of HttpClientPage.cpp)
//
// Chromium is driven through its DevTools protocol over a pipe (--remote-debugging-pipe), so
// nothing beyond node and Debian's chromium is needed.
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { serve } from '../../web/serve.mjs';

const DESIGN_WIDTH = 800;
const DESIGN_HEIGHT = 480;
// Open felt right of the cards, clear of the stacks and the buttons: a tap there hits.
const TABLE_TAP = { x: 60, y: 300 };
const STAND_ON = 17;

function options() {
  const args = process.argv.slice(2);
  const value = (name) => {
    const i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.length) throw new Error(`missing ${name}`);
    return args[i + 1];
  };
  const http = args.includes('--http');
  return {
    http,
    site: value('--site'),
    screenshot: http ? null : value('--screenshot'),
    packageId: http ? null : value('--package-id'),
    chromium: args.includes('--chromium') ? value('--chromium') : 'chromium',
  };
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class Browser {
  // A headless Chromium on `profile`, its DevTools protocol on file descriptors 3 and 4.
  static async launch(chromium, profile) {
    const flags = [
      '--headless=new',
      '--remote-debugging-pipe',
      `--user-data-dir=${profile}`,
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--no-first-run',
      '--no-default-browser-check',
      '--window-size=1000,600',
      'about:blank',
    ];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    const child = spawn(chromium, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child);
    const { targetInfos } = await browser.send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await browser.send('Target.attachToTarget', {
      targetId: page.targetId,
      flatten: true,
    });
    return { browser, page: new Page(browser, sessionId) };
  }

  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.pending = new Map();
    this.stderr = '';
    this.console = [];
    this.exited = new Promise((done) => child.on('exit', done));
    child.stderr.on('data', (data) => {
      this.stderr = (this.stderr + data).slice(-4000);
    });
    let buffer = '';
    child.stdio[4].on('data', (data) => {
      buffer += data;
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.method === 'Runtime.consoleAPICalled') {
          const text = message.params.args.map((a) => a.value ?? a.description).join(' ');
          this.console = [...this.console.slice(-40), text];
        }
        const call = this.pending.get(message.id);
        if (!call) continue;
        this.pending.delete(message.id);
        if (message.error) call.fail(new Error(`${call.method}: ${message.error.message}`));
        else call.done(message.result);
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) });
    return new Promise((done, fail) => {
      this.pending.set(id, { done, fail, method });
      this.child.stdio[3].write(message + '\0');
    });
  }

  // Closes the browser as a person would (the profile is written out), within 20 s.
  async close() {
    this.send('Browser.close').catch(() => {});
    let timer;
    const late = new Promise((done) => (timer = setTimeout(done, 20000, false)));
    const closed = await Promise.race([this.exited.then(() => true), late]);
    clearTimeout(timer);
    if (!closed) {
      console.log('the browser did not close within 20 s: killed');
      this.child.kill('SIGKILL');
    }
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  // The game's state (web/BrowserHost.cpp), or null before the game runs.
  status() {
    return this.evaluate(
      "typeof Module !== 'undefined' && Module.calledRun ? Module.blackjackStatus() : null",
    );
  }

  // Polls the status until `test` holds; fails after `seconds`.
  async waitFor(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const status = await this.status();
      if (status && test(status)) return status;
      if (Date.now() > end) {
        throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(status)}`);
      }
      await sleep(50);
    }
  }

  // A design point of the game (origin bottom left) on the page.
  async pagePoint({ x, y }) {
    const rect = await this.evaluate(
      'JSON.parse(JSON.stringify(Module.canvas.getBoundingClientRect()))',
    );
    return {
      x: rect.left + (x * rect.width) / DESIGN_WIDTH,
      y: rect.top + ((DESIGN_HEIGHT - y) * rect.height) / DESIGN_HEIGHT,
    };
  }

  // A click as a hand makes it: the pointer moves there (SDL places a button event at the
  // pointer's last position) and the button is held for a few frames.
  async click(designPoint) {
    const { x, y } = await this.pagePoint(designPoint);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    const event = { x, y, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...event });
    await sleep(80);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...event });
  }

  async tap(designPoint) {
    const { x, y } = await this.pagePoint(designPoint);
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await sleep(80);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async screenshot(path) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, Buffer.from(data, 'base64'));
  }
}

async function openGame(chromium, profile, url) {
  const { browser, page } = await Browser.launch(chromium, profile);
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true });
  await page.send('Page.navigate', { url });
  return { browser, page };
}

// The way from the page's start to a table waiting for a bet. The game opens at the table
// today: the first touch (a finger, as on a phone) closes the "how to play" panel.
// The way a person goes from wherever the game opens (the splash, then the home menu) to the
// first casino's table: PLAY on the home menu, then The Mirage on the map.
async function walkToTable(page) {
  await page.waitFor('the home menu or the table', (s) => s.play || s.table, 120);
  for (let tries = 0; tries < 60; ++tries) {
    const s = await page.status();
    if (s.table) return s;
    const at = s.play || s.casino;
    if (at) await page.click({ x: at[0], y: at[1] });
    await sleep(500);
  }
  throw new Error('the table did not come after taps on PLAY and the first casino');
}

async function goToTable(page) {
  const status = await walkToTable(page);
  if (status.help) {
    await page.tap({ x: DESIGN_WIDTH / 2, y: DESIGN_HEIGHT / 2 });
    await page.waitFor('the help to close', (s) => !s.help, 10);
  }
  return page.waitFor('chips to bet', (s) => s.chip && !s.inHand, 30);
}

async function framesPerSecond(page, seconds) {
  const start = await page.status();
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const end = await page.status();
  return ((end.frames - start.frames) * 1000) / (Date.now() - t0);
}

// Waits up to `seconds` for `test`; false when it did not come.
function within(page, what, test, seconds) {
  return page
    .waitFor(what, test, seconds)
    .then(() => true)
    .catch(() => false);
}

// A chip onto the bet and a tap on DEAL, until the cards are dealt. As a person would, it taps
// again when a tap came before the table was ready for it.
async function betAndDeal(page) {
  for (let tries = 0; ; ++tries) {
    const ready = await page.waitFor('a chip at rest', (s) => s.chip, 10);
    await page.click({ x: ready.chip[0], y: ready.chip[1] });
    if (await within(page, 'a bet', (s) => s.betChips > 0, 2)) break;
    if (tries === 3) throw new Error('no chip reached the bet after four taps');
  }
  for (let tries = 0; ; ++tries) {
    const bet = await page.waitFor('the bet at rest', (s) => s.betChips > 0 && s.deal, 10);
    await page.click({ x: bet.deal[0], y: bet.deal[1] });
    if (await within(page, 'the deal', (s) => s.inHand, 2)) return;
    if (tries === 3) throw new Error('no hand was dealt after four taps on DEAL');
  }
}

// The rest of a dealt hand by clicks: a tap on the table to hit below 17, a tap on the last
// card to stand. Returns the status with the result overlay up.
async function playToResult(page, screenshot) {
  let shot = false;
  const end = Date.now() + 90000;
  for (;;) {
    const status = await page.status();
    if (status.resultShown) return status;
    if (Date.now() > end) throw new Error(`the hand did not end: ${JSON.stringify(status)}`);
    if (status.decision) {
      if (!shot) {
        await page.screenshot(screenshot);
        shot = true;
      }
      if (status.total < STAND_ON) await page.click(TABLE_TAP);
      else await page.click({ x: status.card[0], y: status.card[1] });
      await sleep(400);
    } else {
      await sleep(50);
    }
  }
}

// The page's Web Audio state ("suspended" until the first tap or key, then "running").
function audioState(page) {
  return page.evaluate('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state');
}

const RESULTS = { 1: 'win', 2: 'loss', 3: 'push', 4: 'blackjack' };

// The data files kept in IndexedDB open as the desktop's do: a zip whose one entry, under the
// package identifier as password, is the XML document with the statistics record.
async function checkDataFile(page, packageId) {
  const names = await page.evaluate('Module.blackjackDataFiles()');
  const dataFile = names.filter((n) => /^GameData_.*\.xml$/.test(n)).sort().pop();
  if (!dataFile) throw new Error(`no data file in the browser: ${names.join(', ')}`);
  const bytes = await page.evaluate(
    `Array.from(Module.blackjackReadDataFile(${JSON.stringify(dataFile)}))`,
  );
  const unzip = spawnSync('unzip', ['-v'], { encoding: 'utf8' });
  if (unzip.error) {
    console.log(`unzip is not installed: ${dataFile} (${bytes.length} bytes) not opened`);
    return;
  }
  const dir = mkdtempSync(join(tmpdir(), 'blackjack-web-data-'));
  try {
    const path = join(dir, dataFile);
    writeFileSync(path, Buffer.from(bytes));
    const out = spawnSync('unzip', ['-p', '-P', packageId, path], { encoding: 'utf8' });
    if (out.status !== 0 || !out.stdout.includes('Game_Statistics')) {
      throw new Error(`unzip -P could not open ${dataFile}: ${out.stderr}`);
    }
    console.log(`${dataFile} from IndexedDB opens with unzip -P`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The answers of the HTTP test page's server: an echo of the request line, a missing page, a
// redirect to the echo, and an answer that comes too late for a short timeout.
function answerHttpTest(request, response) {
  const path = request.url;
  if (path.startsWith('/echo')) {
    response.writeHead(200, { 'Content-Type': 'text/plain' }).end(`${request.method} ${path}`);
  } else if (path === '/status/404') {
    response.writeHead(404).end('missing');
  } else if (path === '/redirect') {
    response.writeHead(302, { Location: '/echo?redirected=1' }).end();
  } else if (path === '/slow') {
    const timer = setTimeout(() => response.writeHead(200).end('late'), 3000);
    request.on('close', () => clearTimeout(timer));
  } else {
    return false;
  }
  return true;
}

async function httpTest(opts) {
  const server = await serve(opts.site, 0, answerHttpTest);
  const url = `http://127.0.0.1:${server.address().port}/http.html`;
  const profile = mkdtempSync(join(tmpdir(), 'blackjack-web-http-'));
  let browser;
  try {
    let page;
    ({ browser, page } = await openGame(opts.chromium, profile, url));
    const end = Date.now() + 30000;
    let json;
    while (!(json = await page.evaluate('typeof Module !== "undefined" && Module.httpOutcomes'))) {
      if (Date.now() > end) throw new Error('the HTTP test page did not finish');
      await sleep(50);
    }
    const outcomes = JSON.parse(json);
    const expected = [
      { tag: 'echo', succeeded: true, code: 200, body: 'GET /echo?event=Login&id=7' },
      { tag: 'missing', succeeded: false, code: 404 },
      { tag: 'ftp', succeeded: false, code: 0 },
      { tag: 'timeout', succeeded: false, code: 0 },
      { tag: 'redirect', succeeded: true, code: 200, body: 'GET /echo?redirected=1' },
      // Eight may wait at once; the ninth of a burst fails at once, so its answer comes first.
      { tag: 'over', succeeded: false, code: 0, error: 'too many requests pending' },
    ];
    for (let i = 1; i <= 8; ++i) {
      expected.push({ tag: `burst-${i}`, succeeded: true, code: 200, body: `GET /echo?burst=${i}` });
    }
    const problems = [];
    if (outcomes.length !== expected.length) problems.push(`${outcomes.length} answers`);
    expected.forEach((want, i) => {
      const got = outcomes[i] || {};
      for (const key of Object.keys(want)) {
        if (got[key] !== want[key]) problems.push(`${want.tag}: ${key} ${JSON.stringify(got)}`);
      }
      if (want.code === 0 && !got.error) problems.push(`${want.tag}: no error text`);
    });
    if (problems.length) throw new Error(`HTTP through fetch: ${problems.join('; ')}`);
    console.log(`HTTP through the page's fetch: ${outcomes.length} requests answered as expected`);
    await browser.close();
    browser = null;
  } finally {
    if (browser) await browser.close();
    server.close();
    server.closeAllConnections();
    rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const opts = options();
  if (opts.http) {
    await httpTest(opts);
    return;
  }
  const server = await serve(opts.site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'blackjack-web-profile-'));
  let browser;
  let page;
  try {
    ({ browser, page } = await openGame(opts.chromium, profile, url));
    await page.waitFor('the game', (s) => s.frames > 0, 120);
    const beforeTap = await audioState(page);
    const ready = await goToTable(page);
    const firstFrame = await page.evaluate('Module.blackjackFirstFrameMs');
    console.log(`first frame ${Math.round(firstFrame)} ms after the page was opened`);
    console.log(`${(await framesPerSecond(page, 3)).toFixed(1)} frames a second at the table`);
    const afterTap = await audioState(page);
    console.log(`sound: ${beforeTap} before the first tap, ${afterTap} after it`);
    if (afterTap !== 'running') throw new Error(`no sound after the first tap: ${afterTap}`);

    await betAndDeal(page);
    const result = await playToResult(page, opts.screenshot);
    await page.click({ x: DESIGN_WIDTH / 2, y: DESIGN_HEIGHT / 2 });
    // The restore point is taken when the table has come to rest after the hand.
    await page.waitFor(
      'the hand to be counted and saved',
      (s) => !s.resultShown && !s.inHand && s.hands === ready.hands + 1 && !s.saving && s.chip,
      30,
    );
    await sleep(500);
    const kept = await page.waitFor('the save to end', (s) => !s.saving, 10);
    console.log(
      `hand played: ${RESULTS[result.result] || result.result} ${result.resultAccount}; ` +
        `chips ${ready.cash} -> ${kept.cash}, hands ${ready.hands} -> ${kept.hands}`,
    );

    // A second hand is left in the middle: the page is hidden (as when its tab is closed),
    // which takes the restore point, and the browser goes.
    await betAndDeal(page);
    const midHand = await page.waitFor('a decision', (s) => s.decision, 30);
    await page.evaluate("window.dispatchEvent(new PageTransitionEvent('pagehide'))");
    await sleep(200);
    await page.waitFor('the save to end', (s) => !s.saving, 10);
    await browser.close();

    ({ browser, page } = await openGame(opts.chromium, profile, url));
    await walkToTable(page);
    const again = await page.waitFor('the table', (s) => s.table && s.inHand, 30);
    if (again.cash !== midHand.cash || again.hands !== kept.hands) {
      throw new Error(
        `a new browser found ${again.cash} chips and ${again.hands} hands; ` +
          `${midHand.cash} and ${kept.hands} were left`,
      );
    }
    const restored = await page.waitFor('the hand in progress', (s) => s.decision, 30);
    if (restored.total !== midHand.total) {
      throw new Error(`the hand in progress came back at ${restored.total}, not ${midHand.total}`);
    }
    console.log(
      `a new browser on the same profile found ${again.cash} chips, ${again.hands} hands ` +
        `and the hand in progress at ${restored.total}`,
    );
    await checkDataFile(page, opts.packageId);
    await browser.close();
    browser = null;
    console.log('browser test passed');
  } catch (error) {
    if (browser) {
      console.error(`the page's last console lines:\n${browser.console.join('\n')}`);
      await page.screenshot(opts.screenshot.replace(/\.png$/, '-failed.png')).catch(() => {});
    }
    throw error;
  } finally {
    if (browser) await browser.close();
    server.close();
    server.closeAllConnections();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`browser test failed: ${error.message}`);
  process.exit(1);
});
