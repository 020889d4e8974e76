// The web build in headless Chromium, one scenario a run, each with the real event: a played
// hand kept across browsers (play), real reloads and a navigation away and back in the middle
// of a hand (reload), two tabs on one profile (tabs), storage that fails (storage), downloads
// that fail (loading), the second visit and the game offline (offline), the page's buttons
// (buttons), a phone held upright (portrait), screens of every pixel ratio (pixels), the
// picture set each screen downloads (pictures), and the engine's HTTP client (http, the page
// of HttpClientPage.cpp). Screenshots go to the
// --screenshots folder.
//
// node tests/web/browser_test.mjs --scenario NAME --site DIR [--screenshots DIR]
//     [--package-id ID] [--chromium PATH]
//
// Chromium is driven through its DevTools protocol over a pipe (--remote-debugging-pipe), so
// nothing beyond node and Debian's chromium is needed.
import { spawn, spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const DESIGN_WIDTH = 800;
const DESIGN_HEIGHT = 480;
// Open felt right of the cards, clear of the stacks and the buttons: a tap there hits.
const TABLE_TAP = { x: 60, y: 300 };
const STAND_ON = 17;

function options() {
  const args = process.argv.slice(2);
  const value = (name, fallback) => {
    const i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.length) {
      if (fallback !== undefined) return fallback;
      throw new Error(`missing ${name}`);
    }
    return args[i + 1];
  };
  return {
    scenario: value('--scenario'),
    site: value('--site'),
    screenshots: value('--screenshots', null),
    packageId: value('--package-id', null),
    chromium: value('--chromium', 'chromium'),
    rebuilt: value('--rebuilt', null),
    finishSite: value('--finish-site', null),
  };
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A console call's line as the page wrote it.
function consoleText(message) {
  return message.params.args.map((a) => a.value ?? a.description).join(' ');
}

class Browser {
  // A headless Chromium on `profile`, its DevTools protocol on file descriptors 3 and 4; with
  // `privateWindow`, the page is in a private (off the record) window of it.
  static async launch(chromium, profile, { privateWindow = false } = {}) {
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
    let targetId;
    if (privateWindow) {
      const { browserContextId } = await browser.send('Target.createBrowserContext');
      ({ targetId } = await browser.send('Target.createTarget', { url: 'about:blank', browserContextId }));
    } else {
      const { targetInfos } = await browser.send('Target.getTargets');
      targetId = targetInfos.find((t) => t.type === 'page').targetId;
    }
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    return { browser, page: new Page(browser, sessionId) };
  }

  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.pending = new Map();
    this.stderr = '';
    this.console = [];
    this.listeners = new Set();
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
          this.console = [...this.console.slice(-200), consoleText(message)];
        }
        if (message.method) for (const listener of this.listeners) listener(message);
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

  // Another tab of the same browser, at `url`.
  async newTab(url) {
    const { targetId } = await this.browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.browser.send('Target.attachToTarget', {
      targetId,
      flatten: true,
    });
    const page = new Page(this.browser, sessionId);
    await page.prepare();
    await page.send('Page.navigate', { url });
    return page;
  }

  async prepare() {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true });
  }

  // Polls `expression` in the page until it is truthy; fails after `seconds`.
  async waitForPage(what, expression, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => null);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  // The next line the page writes to its console that matches `pattern`; fails after `seconds`.
  nextConsoleLine(what, pattern, seconds) {
    return new Promise((done, fail) => {
      const listener = (message) => {
        if (message.sessionId !== this.sessionId || message.method !== 'Runtime.consoleAPICalled') return;
        const text = consoleText(message);
        if (!pattern.test(text)) return;
        stop();
        done(text);
      };
      const timer = setTimeout(() => {
        stop();
        fail(new Error(`timed out waiting for ${what}`));
      }, seconds * 1000);
      const stop = () => {
        clearTimeout(timer);
        this.browser.listeners.delete(listener);
      };
      this.browser.listeners.add(listener);
    });
  }

  // Whether the page's cover or notice `id` (web/shell.html) shows, and its text.
  shown(id) {
    return this.evaluate(
      `(function () { var e = document.getElementById(${JSON.stringify(id)});
        return e && getComputedStyle(e).display !== 'none' ? e.innerText : null; })()`,
    );
  }

  // A real click on the page's element matched by `selector`.
  async clickElement(selector) {
    const rect = await this.waitForPage(
      selector,
      `(function () { var e = document.querySelector(${JSON.stringify(selector)});
        if (!e || !e.offsetParent && getComputedStyle(e).position !== 'fixed') return null;
        var r = e.getBoundingClientRect(); return r.width ? {x: r.x + r.width / 2, y: r.y + r.height / 2} : null; })()`,
      10,
    );
    const event = { x: rect.x, y: rect.y, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: rect.x, y: rect.y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...event });
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...event });
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  // The game's state (web/BrowserHost.cpp), or null before the game runs.
  status() {
    return this.evaluate("typeof Module !== 'undefined' && Module.calledRun ? Module.blackjackStatus() : null");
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
    const rect = await this.evaluate('JSON.parse(JSON.stringify(Module.canvas.getBoundingClientRect()))');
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

// A browser on `profile` with the page at `url`; `before(page)` runs before it is opened.
async function openGame(chromium, profile, url, before = null, launch = {}) {
  const { browser, page } = await Browser.launch(chromium, profile, launch);
  await page.prepare();
  if (before) await before(page);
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
    if (!s) {
      await sleep(100);
      continue;
    }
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
  const dataFile = names
    .filter((n) => /^GameData_.*\.xml$/.test(n))
    .sort()
    .pop();
  if (!dataFile) throw new Error(`no data file in the browser: ${names.join(', ')}`);
  const bytes = await page.evaluate(`Array.from(Module.blackjackReadDataFile(${JSON.stringify(dataFile)}))`);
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

// A served site and a fresh profile for one scenario, cleaned up after it. `server.sent()` is
// what the server has sent so far (bodies and headers), `server.stop()` stops it.
async function withSite(opts, answer, body) {
  const server = await serve(opts.site, 0, answer);
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  server.sent = () => [...sockets].reduce((sum, s) => sum + s.bytesWritten, closedBytes);
  server.stop = () => {
    server.close();
    server.closeAllConnections();
  };
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'blackjack-web-profile-'));
  const session = { browser: null, page: null };
  try {
    await body({ url, profile, server, session });
  } catch (error) {
    if (session.browser) {
      console.error(`the page's last console lines:\n${session.browser.console.join('\n')}`);
      if (opts.screenshots) {
        await session.page.screenshot(join(opts.screenshots, `web-${opts.scenario}-failed.png`)).catch(() => {});
      }
    }
    throw error;
  } finally {
    if (session.browser) await session.browser.close();
    server.stop();
    rmSync(profile, { recursive: true, force: true });
  }
}

async function open(opts, site, before = null, launch = {}) {
  if (site.session.browser) await site.session.browser.close();
  const { browser, page } = await openGame(opts.chromium, site.profile, site.url, before, launch);
  site.session.browser = browser;
  site.session.page = page;
  return page;
}

const shot = (opts, name) => join(opts.screenshots, name);

// A hand played by clicks, then a second one left in the middle when the browser is closed:
// a new browser on the same profile finds the chips, the hand count and the hand.
async function playScenario(opts) {
  await withSite(opts, null, async (site) => {
    let page = await open(opts, site);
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
    const result = await playToResult(page, shot(opts, 'web-table.png'));
    await page.click({ x: DESIGN_WIDTH / 2, y: DESIGN_HEIGHT / 2 });
    const kept = await page.waitFor(
      'the hand to be counted',
      (s) => !s.resultShown && !s.inHand && s.hands === ready.hands + 1 && s.chip,
      30,
    );
    console.log(
      `hand played: ${RESULTS[result.result] || result.result} ${result.resultAccount}; ` +
        `chips ${ready.cash} -> ${kept.cash}, hands ${ready.hands} -> ${kept.hands}`,
    );

    // The browser is closed as a person closes it, with nothing waited for.
    await betAndDeal(page);
    const midHand = await nextDecision(page);
    await site.session.browser.close();
    site.session.browser = null;

    page = await open(opts, site);
    await walkToTable(page);
    const again = await page.waitFor('the table', (s) => s.table && s.inHand, 30);
    if (again.cash !== midHand.cash || again.hands !== midHand.hands) {
      throw new Error(
        `a new browser found ${again.cash} chips and ${again.hands} hands; ` +
          `${midHand.cash} and ${midHand.hands} were left`,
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
  });
}

// Closes the result of a hand that ended without a decision and deals again, until a hand
// waits for the player's decision.
async function nextDecision(page) {
  for (let hands = 0; hands < 10; ++hands) {
    const s = await page.waitFor('the hand', (t) => t.inHand && (t.decision || t.resultShown), 60);
    if (s.decision) return s;
    await page.click({ x: DESIGN_WIDTH / 2, y: DESIGN_HEIGHT / 2 });
    await page.waitFor('the next bet', (t) => !t.inHand && t.chip, 30);
    await betAndDeal(page);
  }
  throw new Error('ten hands in a row ended without a decision');
}

// What a hand shows that must survive a reload.
const handOf = (s) => ({ cash: s.cash, hands: s.hands, betChips: s.betChips, total: s.total });

// Reloads for real (DevTools Page.reload, as the reload button) at several moments of a hand,
// and leaves for another page and comes back: each time the same hand, with its bet, is found.
async function reloadScenario(opts) {
  await withSite(opts, null, async (site) => {
    const page = await open(opts, site);
    const ready = await goToTable(page);

    // Each arrival waits for a new document first: a reload's answer comes before it.
    let document = await page.evaluate('performance.timeOrigin');
    const backAtTable = async (how) => {
      await page.waitForPage('a new page', `performance.timeOrigin !== ${document}`, 30);
      document = await page.evaluate('performance.timeOrigin');
      await walkToTable(page);
      return page.waitFor(`the hand after ${how}`, (s) => s.table && s.inHand && s.decision, 60);
    };
    const same = (what, before, after) => {
      const a = JSON.stringify(handOf(before));
      const b = JSON.stringify(handOf(after));
      if (a !== b) throw new Error(`${what}: the hand was ${a}, came back as ${b}`);
      console.log(`${what}: the same hand came back (${b})`);
    };

    // Right after the tap on DEAL, while the cards are still moving: the hand comes back dealt
    // (at the decision, or over at once when a blackjack ended it).
    await betAndDeal(page);
    const dealt = await page.status();
    await page.send('Page.reload');
    await page.waitForPage('a new page', `performance.timeOrigin !== ${document}`, 30);
    document = await page.evaluate('performance.timeOrigin');
    await walkToTable(page);
    const back = await page.waitFor(
      'the hand after a reload during the deal',
      (s) => s.table && s.inHand && (s.decision || s.resultShown),
      60,
    );
    if (back.hands !== ready.hands || (back.decision && back.cash !== dealt.cash)) {
      throw new Error(`after a reload during the deal: ${JSON.stringify(handOf(back))}`);
    }
    console.log(`reload during the deal: the hand came back dealt (${JSON.stringify(handOf(back))})`);
    const first = back.decision ? back : await nextDecision(page);

    // At the player's decision.
    await page.send('Page.reload');
    same('reload at the decision', first, await backAtTable('a reload at the decision'));

    // Away to another page and back in the same tab.
    await page.send('Page.navigate', { url: 'about:blank' });
    await sleep(300);
    await page.send('Page.navigate', { url: site.url });
    same('away and back', first, await backAtTable('going away and back'));

    // With the result panel up: the same result comes back, and closing it counts the hand.
    const result = await playToResult(page, shot(opts, 'web-reload-table.png'));
    await page.send('Page.reload');
    await page.waitForPage('a new page', `performance.timeOrigin !== ${document}`, 30);
    await walkToTable(page);
    const shown = await page.waitFor('the result', (s) => s.table && s.resultShown, 60);
    if (shown.result !== result.result || shown.resultAccount !== result.resultAccount) {
      throw new Error(
        `after a reload with the result up: ${RESULTS[shown.result]} ${shown.resultAccount}; ` +
          `the hand had ended ${RESULTS[result.result]} ${result.resultAccount}`,
      );
    }
    await page.click({ x: DESIGN_WIDTH / 2, y: DESIGN_HEIGHT / 2 });
    const after = await page.waitFor('the hand to be counted', (s) => !s.inHand && s.chip, 30);
    if (after.hands !== first.hands + 1 || after.cash !== first.cash + result.resultAccount) {
      throw new Error(`${after.hands} hands and ${after.cash} chips after the result`);
    }
    console.log(
      `reload with the result up: the same ${RESULTS[shown.result]} came back; ` +
        `closed, the hand counted (${after.cash} chips)`,
    );
  });
}

// Two tabs on one profile: the second says where the game is and offers to play there; its
// button makes the first save and stop, and the second goes on from the first's chips.
async function tabsScenario(opts) {
  await withSite(opts, null, async (site) => {
    const first = await open(opts, site);
    const ready = await goToTable(first);
    await betAndDeal(first);
    const midHand = await nextDecision(first);

    const second = await first.newTab(site.url);
    const text = await second.waitForPage(
      'the other-tab notice',
      "document.getElementById('elsewhere').classList.contains('shown')",
      30,
    );
    if (!text) throw new Error('the second tab did not say the game is open elsewhere');
    if (await second.status()) throw new Error('the second tab started a second game');
    await second.screenshot(shot(opts, 'web-other-tab.png'));
    await second.clickElement('#play-here');

    await first.waitForPage(
      'the first tab to stop',
      "/moved to another tab/.test(document.getElementById('elsewhere-text').textContent)",
      30,
    );
    const framesStopped = (await first.status()).frames;
    await walkToTable(second);
    const taken = await second.waitFor('the hand in the second tab', (s) => s.inHand && s.decision, 60);
    if (taken.cash !== midHand.cash || taken.total !== midHand.total || taken.hands !== midHand.hands) {
      throw new Error(`the second tab found ${JSON.stringify(handOf(taken))}, not ${JSON.stringify(handOf(midHand))}`);
    }
    // A tab behind another has no animation frames: in front again, the first tab has them,
    // and a game still running there would run frames in them.
    await first.send('Page.bringToFront');
    const animated = await first.evaluate(`new Promise(function (done) {
      setTimeout(done, 10000, false);
      (function next(n) { n ? requestAnimationFrame(function () { next(n - 1); }) : done(true); })(10);
    })`);
    if (!animated) throw new Error('the first tab had no animation frames');
    if ((await first.status()).frames !== framesStopped) throw new Error('the first tab plays on');
    console.log(`the second tab took over the hand at ${taken.total} with ${taken.cash} chips; the first stopped`);
  });
}

// The table's top buttons (the back button, the other games) and the top of the dealer's
// cards, in design units from the top left: a notice must leave them clear.
const TOP_OF_TABLE = [
  { name: 'the back button', left: 8, right: 72, top: 8, bottom: 68 },
  { name: "the other games' buttons", left: 485, right: 795, top: 13, bottom: 63 },
  { name: "the dealer's cards", left: 230, right: 370, top: 53, bottom: 160 },
];

// The notice's text once it shows, after checking it leaves the top of the table clear.
async function noticeClearOfTable(page, what) {
  const seen = await page.waitForPage(
    `the notice (${what})`,
    `(function () { var n = document.getElementById('notice');
      if (!n.classList.contains('shown')) return null;
      var r = n.getBoundingClientRect(), c = Module.canvas.getBoundingClientRect();
      var x = ${DESIGN_WIDTH} / c.width, y = ${DESIGN_HEIGHT} / c.height;
      return { text: n.innerText, left: (r.left - c.left) * x, right: (r.right - c.left) * x,
               top: (r.top - c.top) * y, bottom: (r.bottom - c.top) * y,
               cut: n.scrollHeight > n.clientHeight }; })()`,
    40,
  );
  for (const area of TOP_OF_TABLE) {
    if (seen.left < area.right && seen.right > area.left && seen.top < area.bottom && seen.bottom > area.top) {
      throw new Error(`${what}: the notice covers ${area.name}: ${JSON.stringify(seen)}`);
    }
  }
  if (seen.cut) throw new Error(`${what}: the notice's text does not fit: ${seen.text}`);
  return seen.text.replace(/\s*OK$/, '');
}

// Site data is kept in two stores, IndexedDB and a copy in localStorage. Either may fail: missing,
// refusing, a quota too small, full, or both refused by a browser that blocks site data; and a
// private window forgets both when it closes. The game plays on, one notice says in the game's
// words which store keeps the game (never the browser's error text), the log says why, and the
// browser is asked to keep the data.
async function storageScenario(opts) {
  // The game's own copy goes first: a copy the first visit made before the filling would leave
  // its room to the next copy, which then fits (and the store is not full for the game).
  const fillLocalStorage = `(function () { var chunk = 'x'.repeat(1 << 20);
    localStorage.removeItem('blackjack-data');
    for (var i = 0; ; ++i) { try { localStorage.setItem('filler-' + i, chunk); } catch (e) { break; } }
    for (var k = 1 << 19; k > 0; k >>= 1) { try { localStorage.setItem('filler-end-' + k, 'x'.repeat(k)); } catch (e) {} }
  })();`;
  const cases = [
    {
      name: 'no IndexedDB',
      script: "Object.defineProperty(window, 'indexedDB', { value: undefined });",
      notice: 'backup-only',
    },
    {
      name: 'indexedDB.open throws',
      script: "IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };",
      notice: 'backup-only',
    },
    { name: 'a tiny quota', quota: 1, notice: 'backup-only', reload: true },
    { name: 'localStorage full', fill: true, notice: 'no-backup', shot: 'web-storage-full.png' },
    { name: 'site data blocked', blocked: true, notice: 'blocked', shot: 'web-storage-blocked.png' },
    { name: 'a private window', privateWindow: true, notice: 'may-be-cleared', shot: 'web-storage-private.png' },
  ];
  for (const c of cases) {
    await withSite(opts, null, async (site) => {
      if (c.blocked) {
        // The browser's setting that blocks every site from keeping data.
        mkdirSync(join(site.profile, 'Default'), { recursive: true });
        writeFileSync(
          join(site.profile, 'Default', 'Preferences'),
          JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }),
        );
      }
      if (c.fill) {
        // A first visit fills this origin's localStorage; the game comes on the second.
        await open(opts, site, null);
        await site.session.page.waitForPage('the page', "typeof Module !== 'undefined'", 60);
        await site.session.page.evaluate(`${fillLocalStorage} 1`);
      }
      const page = await open(
        opts,
        site,
        async (p) => {
          if (c.script) await p.send('Page.addScriptToEvaluateOnNewDocument', { source: c.script });
          if (c.quota) {
            await p.send('Storage.overrideQuotaForOrigin', { origin: site.url.replace(/\/$/, ''), quotaSize: c.quota });
          }
        },
        { privateWindow: !!c.privateWindow },
      );
      await goToTable(page);
      await betAndDeal(page);
      const hand = await nextDecision(page);
      const kind = await page
        .waitForPage(`the notice ${c.notice}`, `Module.blackjackStorageNotice() === '${c.notice}'`, 40)
        .catch(() => page.evaluate('Module.blackjackStorageNotice()'));
      if (kind !== true) throw new Error(`${c.name}: the notice says ${kind}, not ${c.notice}`);
      const text = await noticeClearOfTable(page, c.name);
      if (/error|exceeded|denied|refused|indexeddb|localstorage/i.test(text)) {
        throw new Error(`${c.name}: the notice shows the browser's words: "${text}"`);
      }
      const log = site.session.browser.console;
      if (c.notice !== 'may-be-cleared' && !log.some((l) => /cannot keep the game: ./.test(l))) {
        throw new Error(`${c.name}: the log does not say what failed`);
      }
      const asked = log.find((l) => /persistent storage (granted|not granted)/.test(l));
      if (!asked) throw new Error(`${c.name}: the browser was not asked to keep the data`);
      if (c.shot) await page.screenshot(shot(opts, c.shot));
      if (c.reload) {
        // What the notice says holds: the backup store brings the hand back after a reload.
        const origin = await page.evaluate('performance.timeOrigin');
        await page.send('Page.reload');
        await page.waitForPage('a new page', `performance.timeOrigin !== ${origin}`, 30);
        await walkToTable(page);
        const back = await page.waitFor('the hand after the reload', (s) => s.inHand && s.decision, 60);
        if (back.cash !== hand.cash || back.total !== hand.total || back.hands !== hand.hands) {
          throw new Error(`${c.name}: after a reload the hand was ${JSON.stringify(handOf(back))}`);
        }
        // Told once: the failing store's later failures add no second notice.
        await noticeClearOfTable(page, `${c.name}, after the reload`);
        await page.clickElement('#notice button');
        // Once the store's next failure is logged (the hit's save, or a retry of an earlier
        // one), the page has decided about a second notice.
        const failedAgain = page.nextConsoleLine('the store failing again', /cannot keep the game: /, 30);
        await page.click(TABLE_TAP);
        await failedAgain;
        if (await page.evaluate("document.getElementById('notice').classList.contains('shown')")) {
          throw new Error('the notice came back after it was closed');
        }
      }
      console.log(`${c.name}: the game plays on; the player read "${text}"; ${asked}`);
    });
  }
  // A damaged copy in localStorage is logged and passed over; the game starts as new.
  await withSite(opts, null, async (site) => {
    const page = await open(opts, site, (p) =>
      p.send('Page.addScriptToEvaluateOnNewDocument', {
        source: 'localStorage.setItem(\'blackjack-data\', \'{"stamp": 9e15, "files": \');',
      }),
    );
    const home = await page.waitFor('the home menu', (s) => s.play, 120);
    if (!site.session.browser.console.some((l) => /ignoring the damaged copy/.test(l))) {
      throw new Error('the damaged copy was not logged');
    }
    console.log(`a damaged copy in localStorage: logged and passed over (${home.cash} chips)`);
  });
}

// Each file the page loads, failing as servers fail: missing, cut off mid-way, cut short but
// answered as if whole, from another build, or stalling. The page says so with a Retry button
// (within the stall's 20 s), which then loads the game from the mended server.
async function loadingScenario(opts) {
  const cut = (response, body, length) => {
    response.writeHead(200, { 'Content-Length': length, 'Content-Type': 'application/octet-stream' });
    response.write(body);
    setTimeout(() => response.destroy(), 100);
  };
  const cases = [
    {
      file: 'index.data',
      how: 'cut off',
      serve: (r, bytes) => cut(r, bytes.subarray(0, 2000000), bytes.length),
      says: /index\.data did not arrive/,
    },
    { file: 'index.wasm', how: 'missing', serve: (r) => r.writeHead(404).end(), says: /index\.wasm answered 404/ },
    { file: 'index.js', how: 'missing', serve: (r) => r.writeHead(404).end(), says: /index\.js answered 404/ },
    {
      file: 'index.js',
      how: 'cut short',
      serve: (r, bytes) => r.writeHead(200).end(bytes.subarray(0, 100000)),
      says: /index\.js was cut short/,
    },
    {
      file: 'index.data',
      how: 'cut short',
      serve: (r, bytes) => r.writeHead(200).end(bytes.subarray(0, 3000000)),
      says: /index\.data was cut short/,
    },
    {
      file: 'index.wasm',
      how: 'from another build',
      serve: (r, bytes) => {
        const other = Buffer.from(bytes);
        other[other.length - 1] ^= 1;
        r.writeHead(200).end(other);
      },
      says: /index\.wasm is not the build's file/,
    },
    {
      file: 'index.data',
      how: 'stalled',
      serve: (r, bytes) => r.writeHead(200).write(bytes.subarray(0, 500000)),
      says: /index\.data stopped arriving/,
      shot: 'web-loading-failed.png',
    },
  ];
  for (const c of cases) {
    const bytes = readFileSync(join(opts.site, c.file));
    let failing = true;
    const stalled = [];
    const answer = (request, response) => {
      if (!failing || new URL(request.url, 'http://x').pathname !== `/${c.file}`) return false;
      stalled.push(response);
      c.serve(response, bytes);
      return true;
    };
    await withSite(opts, answer, async (site) => {
      const page = await open(opts, site, (p) =>
        p.send('Page.addScriptToEvaluateOnNewDocument', {
          source: `window.seenStatus = []; new MutationObserver(function () {
            var e = document.getElementById('status'); if (e) window.seenStatus.push(e.textContent);
          }).observe(document, { subtree: true, childList: true, characterData: true });`,
        }),
      );
      const text = await page.waitForPage(
        `the failure of ${c.file} (${c.how})`,
        "document.getElementById('failed').classList.contains('shown') && document.getElementById('failed-text').textContent",
        45,
      );
      if (!c.says.test(text)) throw new Error(`${c.file} ${c.how}: the page says "${text}"`);
      if (c.shot) await page.screenshot(shot(opts, c.shot));
      failing = false;
      for (const response of stalled) response.destroy();
      await page.clickElement('#failed button');
      await page.waitFor('the home menu after the retry', (s) => s.play, 60);
      const percents = await page.evaluate('window.seenStatus.filter(function (t) { return /%/.test(t); })');
      if (!percents.length) throw new Error('the loading showed no percentage');
      console.log(`${c.file} ${c.how}: "${text}"; the retry loaded the game (loading showed ${percents.slice(-1)[0]})`);
    });
  }
}

// What the server sends of the site's files (gzipped where it gzips) but those of the picture
// set `unused`, in bytes.
function siteBytes(dir, unused) {
  const gzipped = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);
  return readdirSync(dir).filter((name) => !name.startsWith(`pictures-${unused}.`)).reduce((sum, name) => {
    const bytes = readFileSync(join(dir, name));
    return sum + (gzipped.has(name.slice(name.lastIndexOf('.'))) ? gzipSync(bytes, { level: 9 }).length : bytes.length);
  }, 0);
}

// Once the page's service worker has this version whole in its cache and controls the page.
function offlineReady(page) {
  return page.waitForPage(
    'the version in the cache',
    `navigator.serviceWorker.controller && caches.open('blackjack-' + blackjackPage.version)
      .then(function (c) { return c.keys(); }).then(function (k) { return k.length === 9; })`,
    60,
  );
}

// A first visit on a slow link (the bar moves with every file's bytes, and each byte comes
// once: the worker takes what the page downloaded), a second visit and a visit with the
// server gone: the bytes the server sent and the time to the home menu.
async function offlineScenario(opts) {
  await withSite(opts, null, async (site) => {
    const visit = async (what, page) => {
      const sentBefore = site.server.sent();
      const t0 = Date.now();
      await page.waitFor(`the home menu (${what})`, (s) => s.play, 120);
      const ms = Date.now() - t0;
      return { ms, bytes: site.server.sent() - sentBefore };
    };
    // 4 MB/s with 40 ms of latency.
    const slowLink = { offline: false, latency: 40, downloadThroughput: 4e6, uploadThroughput: 1e6 };
    let page = await open(opts, site, async (p) => {
      await p.send('Network.enable');
      await p.send('Network.emulateNetworkConditions', slowLink);
      await p.send('Page.addScriptToEvaluateOnNewDocument', {
        source: `window.seenStatus = []; new MutationObserver(function () {
          var e = document.getElementById('status'); if (e) window.seenStatus.push(e.textContent);
        }).observe(document, { subtree: true, childList: true, characterData: true });`,
      });
    });
    const first = await visit('first visit', page);
    await offlineReady(page);
    await sleep(500);
    first.bytes = site.server.sent();
    const percents = [
      ...new Set(await page.evaluate('window.seenStatus.filter(function (t) { return /%/.test(t); })')),
    ];
    if (percents.length < 40 || percents[percents.length - 1] !== 'Loading… 100%') {
      throw new Error(`the bar showed ${percents.join(', ')}`);
    }
    // The browser's window is a screen of pixel ratio 1: the design-size pictures.
    const served = siteBytes(opts.site, '2x');
    if (first.bytes > 1.02 * served) {
      throw new Error(`the first visit took ${first.bytes} bytes for a site of ${served}`);
    }
    page = await open(opts, site);
    const second = await visit('second visit', page);
    site.server.stop();
    page = await open(opts, site);
    const offline = await visit('offline', page);
    const mb = (n) => (n / 1e6).toFixed(2);
    console.log(
      `first visit at 4 MB/s: ${mb(first.bytes)} MB sent for ${mb(served)} MB of site ` +
        `for its screen (${(first.bytes / served).toFixed(3)}x), home menu after ${first.ms} ms; the bar took ${percents.length} steps`,
    );
    console.log(`second visit: ${second.bytes} bytes sent, home menu after ${second.ms} ms`);
    console.log(`server stopped: home menu after ${offline.ms} ms`);
    if (second.bytes >= 50000) throw new Error(`the second visit took ${second.bytes} bytes`);
  });
}

// A folder served as the site, filled with the files of `from`; `deploy` puts files in as a
// host's upload does, one by one, each with a new time.
function siteFolder() {
  const dir = mkdtempSync(join(tmpdir(), 'blackjack-web-site-'));
  return {
    dir,
    deploy(from, names = readdirSync(from)) {
      for (const name of names) copyFileSync(join(from, name), join(dir, name));
    },
    remove: () => rmSync(dir, { recursive: true, force: true }),
  };
}

// A rebuild with no change in the sources: the second build's files are the first's bytes,
// and a returning player, through the service worker or the browser's cache alone, downloads
// almost nothing of it.
async function rebuildScenario(opts) {
  const different = readdirSync(opts.site).filter(
    (name) => !readFileSync(join(opts.site, name)).equals(readFileSync(join(opts.rebuilt, name))),
  );
  if (different.length) throw new Error(`the same sources built twice differ in ${different.join(', ')}`);
  for (const worker of [true, false]) {
    const folder = siteFolder();
    folder.deploy(opts.site);
    try {
      await withSite({ ...opts, site: folder.dir }, null, async (site) => {
        const before = async (p) => {
          if (!worker) await p.send('Network.setBypassServiceWorker', { bypass: true });
        };
        let page = await open(opts, site, before);
        await page.waitFor('the home menu', (s) => s.play, 120);
        if (worker) await offlineReady(page);
        await sleep(500);
        // Each file written again, at a new time.
        await sleep(1100);
        folder.deploy(opts.rebuilt);
        const sent = site.server.sent();
        page = await open(opts, site, before);
        await page.waitFor('the home menu after the rebuild', (s) => s.play, 120);
        await sleep(2000);
        const bytes = site.server.sent() - sent;
        const how = worker ? 'through the service worker' : "through the browser's cache alone";
        console.log(`a rebuild with no change, ${how}: ${bytes} bytes sent to a returning player`);
        if (bytes > 50000) throw new Error(`the rebuild cost a returning player ${bytes} bytes ${how}`);
      });
    } finally {
      folder.remove();
    }
  }
}

// Another build of the site, made from this one: a wasm with one more (ignored) section, an
// asset pack with bytes after its files and an index.js with a comment, listed again by the
// build's own step.
function anotherBuild(opts) {
  const folder = siteFolder();
  folder.deploy(opts.site);
  const custom = Buffer.from([0, 8, 5, ...Buffer.from('other'), 1, 2]);
  writeFileSync(join(folder.dir, 'index.wasm'), Buffer.concat([readFileSync(join(opts.site, 'index.wasm')), custom]));
  writeFileSync(
    join(folder.dir, 'index.data'),
    Buffer.concat([readFileSync(join(opts.site, 'index.data')), Buffer.alloc(64)]),
  );
  writeFileSync(
    join(folder.dir, 'index.js'),
    Buffer.concat([readFileSync(join(opts.site, 'index.js')), Buffer.from('\n// another build\n')]),
  );
  const command = opts.finishSite.split('|');
  const script = command.splice(-2);
  const run = spawnSync(command[0], [...command.slice(1), `-DSITE=${folder.dir}`, ...script], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`listing another build failed: ${run.stderr}`);
  return folder;
}

// What the page's service worker did with the version the server offers now: 'activated'
// (a new version took over), 'redundant' (it was refused) or 'none' (nothing new).
function workerUpdate(page) {
  return page.evaluate(`navigator.serviceWorker.getRegistration().then(function (r) {
    return new Promise(function (done) {
      r.addEventListener('updatefound', function () {
        var w = r.installing;
        w.addEventListener('statechange', function () {
          if (w.state === 'activated' || w.state === 'redundant') done(w.state);
        });
      });
      r.update().then(function () { if (!r.installing) done('none'); }, function () {});
    });
  })`);
}

// Updates: a file of the worker's cut short is never cached (the version waits until every file
// matches); a deploy caught halfway is refused by the worker (a returning player keeps the old
// version whole) and told to a new one with Retry; once the deploy is done the new version
// comes in, and the page offers it between hands, never in the middle of one.
async function updateScenario(opts) {
  const v2 = anotherBuild(opts);
  const folder = siteFolder();
  folder.deploy(opts.site);
  let cutIcon = true;
  const answer = (request, response) => {
    if (!cutIcon || !request.url.startsWith('/icon-512.png')) return false;
    response
      .writeHead(200, { 'Content-Type': 'image/png' })
      .end(readFileSync(join(opts.site, 'icon-512.png')).subarray(0, 1000));
    return true;
  };
  try {
    await withSite({ ...opts, site: folder.dir }, answer, async (site) => {
      let page = await open(opts, site);
      await page.waitFor('the home menu', (s) => s.play, 120);
      const v1 = await page.evaluate('blackjackPage.version');
      const refused = await page.waitForPage(
        'the worker refusing a file cut short',
        "blackjackPage.worker === 'refused'",
        30,
      );
      const cached = await page.evaluate(
        `caches.open('blackjack-${v1}').then(function (c) { return c.match('icon-512.png'); }).then(function (m) { return !!m; })`,
      );
      if (!refused || cached) throw new Error('a file cut short was cached');
      cutIcon = false;
      page = await open(opts, site);
      await offlineReady(page);
      console.log(
        'a file cut short: the worker cached nothing of it; mended, the next visit installed the version whole',
      );

      await goToTable(page);
      await betAndDeal(page);
      const hand = await nextDecision(page);

      // Halfway: the new page, script and worker, the old wasm and asset pack.
      folder.deploy(v2.dir, ['index.html', 'index.js', 'sw.js']);
      const half = await workerUpdate(page);
      if (half !== 'redundant') throw new Error(`the worker took a deploy caught halfway: ${half}`);
      page = await open(opts, site);
      await walkToTable(page);
      const kept = await page.waitFor('the hand on the old version', (s) => s.inHand && s.decision, 60);
      if (kept.total !== hand.total || (await page.evaluate('blackjackPage.version')) !== v1) {
        throw new Error('the old version did not come back whole after a deploy caught halfway');
      }
      const fresh = await openGame(opts.chromium, mkdtempSync(join(tmpdir(), 'blackjack-web-new-')), site.url);
      try {
        const told = await fresh.page.waitForPage(
          'a new player told',
          "document.getElementById('failed').classList.contains('shown') && document.getElementById('failed-text').textContent",
          60,
        );
        console.log(`a deploy caught halfway: the returning player plays the old version; a new one reads "${told}"`);
      } finally {
        await fresh.browser.close();
      }

      // The deploy done: the new version comes in while the hand is played.
      folder.deploy(v2.dir, ['index.wasm', 'index.data']);
      const done = await workerUpdate(page);
      if (done !== 'activated') throw new Error(`the finished deploy was not taken: ${done}`);
      // The page has heard of the new version and looked at the hand: it holds the offer back.
      const held = await page.waitForPage('the page to take the new version up', 'blackjackPage.newVersion', 30);
      if (held !== 'held' || (await page.shown('notice'))) {
        throw new Error('the new version was offered in the middle of a hand');
      }
      await playToResult(page, shot(opts, 'web-update-table.png'));
      await page.click({ x: DESIGN_WIDTH / 2, y: DESIGN_HEIGHT / 2 });
      const text = await page.waitForPage(
        'the new version offered',
        "document.getElementById('notice').classList.contains('shown') && document.getElementById('notice').innerText",
        30,
      );
      if (!/A new version is ready/.test(text)) throw new Error(`the page offers: ${text}`);
      if ((await page.status()).inHand) throw new Error('the new version was offered in the middle of a hand');
      await page.screenshot(shot(opts, 'web-update-ready.png'));
      const origin = await page.evaluate('performance.timeOrigin');
      await page.clickElement('#notice-button');
      await page.waitForPage('the reload', `performance.timeOrigin !== ${origin}`, 30);
      await page.waitFor('the home menu on the new version', (s) => s.play, 120);
      const now = await page.evaluate('blackjackPage.version');
      if (now === v1) throw new Error('Reload brought the old version back');
      console.log(
        `the deploy done: offered after the hand ("${text.replace(/\s+/g, ' ')}"); Reload: version ${v1} -> ${now}`,
      );
    });
  } finally {
    folder.remove();
    v2.remove();
  }
}

// The sandbox shop's dialog in the page, a page opened in a new tab (TRY IT on the quit
// layer), and EXIT, which leaves the page that offers to play again.
async function buttonsScenario(opts) {
  await withSite(opts, null, async (site) => {
    const page = await open(opts, site);
    const home = await page.waitFor('the home menu', (s) => s.play && s.getChips, 120);
    const escape = { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 };
    const pressEscape = async () => {
      await page.send('Input.dispatchKeyEvent', { type: 'keyDown', ...escape });
      await page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...escape });
    };
    const shopShown = "document.getElementById('shop').classList.contains('shown')";
    // The dialog has the keys: Escape closes it and the game behind it gets none.
    await page.click({ x: home.getChips[0], y: home.getChips[1] });
    await page.waitForPage(
      'the shop dialog',
      `${shopShown} && document.getElementById('shop').contains(document.activeElement)`,
      10,
    );
    await pressEscape();
    await page.waitForPage('the dialog closed by Escape', `!${shopShown}`, 5);
    // Both of the key's events are in the page; a few frames on, the game has taken all that
    // reached it.
    const closedAt = (await page.status()).frames;
    const behind = await page.waitFor('frames after the dialog closed', (s) => s.frames >= closedAt + 5, 10);
    if (behind.exit || behind.cash !== home.cash) {
      throw new Error(`Escape on the shop dialog reached the game: ${JSON.stringify(behind)}`);
    }
    await page.click({ x: home.getChips[0], y: home.getChips[1] });
    const text = await page.waitForPage(
      'the shop dialog',
      `${shopShown} && document.getElementById('shop').innerText`,
      10,
    );
    if (!/no money changes hands/.test(text) || !/2,000 chips/.test(text)) {
      throw new Error(`the shop dialog says: ${text}`);
    }
    await page.screenshot(shot(opts, 'web-shop.png'));
    const buttons = await page.evaluate(
      "Array.from(document.querySelectorAll('#shop button')).map(function (b) { return b.textContent; })",
    );
    await page.clickElement('#shop button:nth-child(2)');
    const bought = await page.waitFor('the chips', (s) => s.cash === home.cash + 2000, 10);
    const order = site.session.browser.console.find((l) => /sandbox shop: order sandbox-[\d-]+-1, 2000 chips/.test(l));
    if (!order) throw new Error('no order id in the log');
    console.log(
      `shop dialog: Escape closed it, the game got no key; ${buttons.join(' | ')}; ${order}; chips ${home.cash} -> ${bought.cash}`,
    );

    // The tabs there are now are announced first; a tab opened later is new.
    const opened = [];
    const { targetInfos } = await site.session.browser.send('Target.getTargets');
    const known = new Set(targetInfos.map((t) => t.targetId));
    site.session.browser.listeners.add((m) => {
      const info = m.params && m.params.targetInfo;
      if (/^Target\.target(Created|InfoChanged)$/.test(m.method) && info.type === 'page' && !known.has(info.targetId)) {
        opened.push(info);
      }
    });
    await site.session.browser.send('Target.setDiscoverTargets', { discover: true });
    // Escape (the back key) on the home menu brings the quit layer.
    const quitLayer = async () => {
      await page.waitFor('the home menu', (s) => s.play, 20);
      await pressEscape();
      return page.waitFor('the quit layer', (s) => s.exit && s.tryIt, 10);
    };
    const quit = await quitLayer();
    await page.click({ x: quit.tryIt[0], y: quit.tryIt[1] });
    // The tap opens its tabs at once: once one of them has gone to its address, every tab it
    // opened has been announced.
    const addressed = () => opened.find((t) => t.url && t.url !== 'about:blank');
    const end = Date.now() + 10000;
    while (!addressed() && Date.now() < end) await sleep(100);
    if (!opened.length) throw new Error('TRY IT opened no tab');
    const tabs = new Set(opened.map((t) => t.targetId)).size;
    if (tabs !== 1) throw new Error(`TRY IT opened ${tabs} tabs`);
    const asked = site.session.browser.console.filter((l) => /^opening /.test(l)).pop();
    const tab = (addressed() || opened[0]).url || '';
    console.log(`TRY IT opened a new tab (${asked}; the tab shows ${tab || 'nothing'})`);
    // A browser shows nothing for an address only a phone's store app takes.
    if (!/^https:\/\//.test(tab)) throw new Error(`TRY IT opened ${tab || 'an empty tab'}`);
    // A person comes back to the game's tab; a tab in the background runs no frames.
    await page.send('Page.bringToFront');

    const again = await quitLayer();
    await page.click({ x: again.exit[0], y: again.exit[1] });
    const ended = await page.waitForPage(
      'the ended page',
      "document.getElementById('ended').classList.contains('shown') && document.getElementById('ended').innerText",
      10,
    );
    await page.screenshot(shot(opts, 'web-ended.png'));
    await page.clickElement('#ended button');
    await page.waitFor('the home menu after play again', (s) => s.play, 60);
    console.log(`EXIT: "${ended.replace(/\s+/g, ' ')}"; play again opened the home menu`);

    // The browser offers to install the game: an Install button, which asks the browser and
    // goes (the browser offers again if the player said no).
    const installShown = "document.getElementById('install').classList.contains('shown')";
    await page.waitForPage('the Install button', installShown, 30);
    await page.screenshot(shot(opts, 'web-install.png'));
    await page.clickElement('#install');
    await page.waitForPage('the Install button gone once asked', `!${installShown}`, 10);
    console.log('Install: shown on the home menu while the browser offers it, gone once asked');
  });
}

// The browser's Back button (a mouse's back button, as the browser takes it) goes through the
// game as its back key: table to map, map to home, home to the quit layer; the page stays.
async function backScenario(opts) {
  await withSite(opts, null, async (site) => {
    const page = await open(opts, site);
    await goToTable(page);
    const origin = await page.evaluate('performance.timeOrigin');
    const back = async () => {
      const { x, y } = await page.pagePoint({ x: 400, y: 240 });
      await page.send('Input.dispatchMouseEvent', {
        type: 'mousePressed',
        x,
        y,
        button: 'back',
        buttons: 8,
        clickCount: 1,
      });
      await page.send('Input.dispatchMouseEvent', {
        type: 'mouseReleased',
        x,
        y,
        button: 'back',
        buttons: 0,
        clickCount: 1,
      });
    };
    const steps = [
      { to: 'the map', test: (s) => !s.table && s.casino },
      { to: 'the home menu', test: (s) => s.play },
      { to: 'the quit layer', test: (s) => s.exit && s.tryIt },
    ];
    for (const step of steps) {
      await sleep(300);
      await back();
      await page.waitFor(`${step.to} after Back`, step.test, 10);
      const same = await page.evaluate(`performance.timeOrigin === ${origin} && location.href`);
      if (same !== site.url) throw new Error(`Back left the game for ${same}`);
    }
    console.log(
      'Back: the table went to the map, the map to the home menu, the home menu to the quit layer; the page stayed',
    );
  });
}

// A phone held upright, then turned: the hint shows only upright; the first tap asks for the
// whole screen.
async function portraitScenario(opts) {
  await withSite(opts, null, async (site) => {
    const phone = (width, height, angle) => ({
      width,
      height,
      deviceScaleFactor: 3,
      mobile: true,
      screenOrientation: { type: angle ? 'landscapePrimary' : 'portraitPrimary', angle },
    });
    const page = await open(opts, site, (p) => p.send('Emulation.setDeviceMetricsOverride', phone(390, 844, 0)));
    await page.waitFor('the game', (s) => s.play, 120);
    if (!(await page.shown('turn'))) throw new Error('no hint to turn the phone');
    await page.screenshot(shot(opts, 'web-portrait.png'));
    await page.tap({ x: 400, y: 240 });
    const full = await page.waitForPage('full screen', '!!document.fullscreenElement', 10).catch(() => false);
    await page.send('Emulation.setDeviceMetricsOverride', phone(844, 390, 90));
    await sleep(300);
    if (await page.shown('turn')) throw new Error('the hint stays when the phone is turned');
    console.log(`portrait: the hint shows; turned: it goes; full screen on the first tap: ${full}`);
    if (!full) throw new Error('the first tap did not ask for the whole screen');
  });
}

// A screen held sideways, for Emulation.setDeviceMetricsOverride.
const screen = (width, height, ratio, mobile) => ({
  width,
  height,
  deviceScaleFactor: ratio,
  mobile,
  screenOrientation: { type: 'landscapePrimary', angle: mobile ? 90 : 0 },
});

// The canvas holds as many pixels as the screen shows it on, and the game draws into all of
// them: on a desktop, on a phone of pixel ratio 3 where taps still land, and after the page
// moves to a screen of another size and ratio.
async function pixelsScenario(opts) {
  await withSite(opts, null, async (site) => {
    // The canvas's pixels against its size on the page times the ratio, and the game's scale.
    const canvasMatches = async (page, ratio, what) => {
      const c = await page.waitForPage(
        `the canvas at ${what}`,
        `(function () { var r = Module.canvas.getBoundingClientRect();
          var want = [Math.floor(r.width) * ${ratio}, Math.floor(r.height) * ${ratio}];
          var got = [Module.canvas.width, Module.canvas.height];
          return Math.abs(got[0] - want[0]) <= ${ratio} && Math.abs(got[1] - want[1]) <= ${ratio}
            ? { css: [r.width, r.height], pixels: got } : null; })()`,
        10,
      );
      const s = await page.waitFor(
        `the game's scale at ${what}`,
        (st) => Math.abs(st.renderScale - Math.min(c.pixels[0] / DESIGN_WIDTH, c.pixels[1] / DESIGN_HEIGHT)) < 0.01,
        10,
      );
      console.log(
        `${what}: canvas ${c.css.map(Math.round).join(' x ')} on the page, ` +
          `${c.pixels.join(' x ')} pixels; render scale ${s.renderScale.toFixed(2)}, text scale ${s.textScale}`,
      );
      return s;
    };
    let page = await open(opts, site, (p) => p.send('Emulation.setDeviceMetricsOverride', screen(1000, 600, 1, false)));
    await page.waitFor('the game', (s) => s.play, 120);
    await canvasMatches(page, 1, 'a desktop of pixel ratio 1');

    page = await open(opts, site, (p) => p.send('Emulation.setDeviceMetricsOverride', screen(844, 390, 3, true)));
    await page.waitFor('the game', (s) => s.play, 120);
    const phone = await canvasMatches(page, 3, 'a phone of pixel ratio 3');
    if (phone.textScale < 2) throw new Error(`text is drawn at ${phone.textScale} on the phone`);
    console.log(`${(await framesPerSecond(page, 3)).toFixed(1)} frames a second on the phone`);
    await goToTable(page);
    await betAndDeal(page);
    await playToResult(page, shot(opts, 'web-dense-table.png'));
    console.log('on the phone, taps went from the home menu to a played hand');

    await page.send('Emulation.setDeviceMetricsOverride', screen(1280, 720, 2, false));
    await canvasMatches(page, 2, 'the page moved to a screen of pixel ratio 2');
  });
}

// The picture set of the screen, and only that one: a first visit as a phone of pixel ratio 3
// downloads the pictures drawn at twice the detail, one as a desktop of ratio 1 the
// design-size ones, each within its bytes; the game draws from the set it was given (the other
// set's files are not in its file system). On the phone a hand is played by taps and the game
// starts again offline; the desktop's next visit as a phone brings the phone's set alone, and
// the phone's set then starts offline too.
async function picturesScenario(opts) {
  const visits = [
    { what: 'a phone of pixel ratio 3', screen: screen(844, 390, 3, true), set: '2x', scale: 2, most: 12e6 },
    { what: 'a desktop of pixel ratio 1', screen: screen(1000, 600, 1, false), set: '1x', scale: 1, most: 6e6 },
  ];
  const mb = (n) => (n / 1e6).toFixed(2);
  for (const visit of visits) {
    const asked = [];
    const answer = (request) => {
      asked.push(new URL(request.url, 'http://x').pathname.slice(1));
      return false;
    };
    await withSite(opts, answer, async (site) => {
      const other = visit.set === '2x' ? '1x' : '2x';
      // With the server gone, a phone's visit starts the game on the 2x pictures.
      const startsOffline = async (what) => {
        site.server.stop();
        const page = await open(opts, site, (p) => p.send('Emulation.setDeviceMetricsOverride', visits[0].screen));
        const s = await page.waitFor(`the home menu offline (${what})`, (st) => st.play, 120);
        if (s.pictureScale !== 2) throw new Error(`${what} offline: the game draws at picture scale ${s.pictureScale}`);
        console.log(`${what} with the server gone: the game started from the cached 2x pictures`);
      };
      // The page's files on a visit, the game's picture set, and what the server sent.
      const check = async (page, what, set, scale) => {
        const s = await page.waitFor(`the home menu (${what})`, (st) => st.play, 120);
        if (s.pictureScale !== scale) throw new Error(`${what}: the game draws at picture scale ${s.pictureScale}`);
        // The cards drawn at twice the detail, and their design-size twin.
        const inFs = await page.evaluate(
          `['/assets/2x/cards.pvr.ccz', '/assets/cards.pvr.ccz'].map(function (p) { return FS.analyzePath(p).exists; })`,
        );
        if (inFs[0] !== (set === '2x') || inFs[1] !== (set === '1x')) {
          throw new Error(`${what}: the game's files hold the cards of ${inFs[0] ? '2x' : ''} ${inFs[1] ? '1x' : ''}`);
        }
        const cached = `caches.open('blackjack-' + blackjackPage.version).then(function (c) {
          return c.match('pictures-${set}.data'); }).then(function (m) { return !!m && !!navigator.serviceWorker.controller; })`;
        await page.waitForPage(`the ${set} pictures kept for offline (${what})`, cached, 60);
        await sleep(500);
        const pictures = asked.filter((name) => name.startsWith('pictures-'));
        console.log(`${what}: picture scale ${s.pictureScale}, the cards of ${set} only; pictures fetched: ${[...new Set(pictures)].join(', ')}`);
      };
      const page = await open(opts, site, (p) => p.send('Emulation.setDeviceMetricsOverride', visit.screen));
      await check(page, visit.what, visit.set, visit.scale);
      const first = site.server.sent();
      if (asked.some((name) => name.startsWith(`pictures-${other}`))) {
        throw new Error(`${visit.what}: the ${other} pictures were fetched: ${asked.join(', ')}`);
      }
      console.log(`${visit.what}, first visit: ${first} bytes sent (at most ${mb(visit.most)} MB)`);
      if (first > visit.most) throw new Error(`${visit.what}: the first visit took ${first} bytes`);
      if (visit.set === '2x') {
        await goToTable(page);
        await betAndDeal(page);
        await playToResult(page, shot(opts, 'web-pictures-phone.png'));
        console.log('on the phone, taps played a hand at the table drawn from the 2x pictures');
        await startsOffline(visit.what);
      } else {
        asked.length = 0;
        const phone = visits[0];
        const next = await open(opts, site, (p) => p.send('Emulation.setDeviceMetricsOverride', phone.screen));
        await check(next, `${visit.what}'s next visit as ${phone.what}`, phone.set, phone.scale);
        const bytes = site.server.sent() - first;
        const size = readFileSync(join(opts.site, 'pictures-2x.data')).length;
        console.log(`the next visit as a phone: ${mb(bytes)} MB sent for ${mb(size)} MB of 2x pictures`);
        if (asked.some((name) => /^(index\.(js|wasm|data)|pictures-1x)/.test(name))) {
          throw new Error(`the next visit as a phone fetched ${asked.join(', ')}`);
        }
        await next.waitForPage(
          'the worker of the 2x pictures',
          "navigator.serviceWorker.getRegistration().then(function (r) { return !!r.active && /pictures=2x$/.test(r.active.scriptURL); })",
          60,
        );
        await startsOffline(`${visit.what}, then a phone,`);
      }
    });
  }
}

const SCENARIOS = {
  play: playScenario,
  reload: reloadScenario,
  tabs: tabsScenario,
  storage: storageScenario,
  loading: loadingScenario,
  offline: offlineScenario,
  rebuild: rebuildScenario,
  update: updateScenario,
  buttons: buttonsScenario,
  back: backScenario,
  portrait: portraitScenario,
  pixels: pixelsScenario,
  pictures: picturesScenario,
  http: httpTest,
};

async function main() {
  const opts = options();
  const scenario = SCENARIOS[opts.scenario];
  if (!scenario) throw new Error(`no scenario ${opts.scenario}`);
  await scenario(opts);
  console.log(`browser test ${opts.scenario} passed`);
}

main().catch((error) => {
  console.error(`browser test failed: ${error.message}`);
  process.exit(1);
});
