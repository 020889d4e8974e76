// The page's service worker: one build of the site, kept whole in a cache named after the
// build's version, answers the page's requests from that cache, so that a second visit
// downloads nothing and the game starts offline. A version is cached only when every file it
// needs matches the build's list (size and SHA-256) below: a file cut short or from another
// build (a deploy caught halfway) fails the install, and the version in use stays until the
// new one is complete. It needs every file but the picture sets' and those of the set named
// in its address (sw.js?pictures=2x: the page registers it with the set its screen uses; a
// page on a screen of the other set registers it again with that one). Files come from any
// cache that holds them with the listed hash (the page puts what it downloaded and checked;
// an older version shares what did not change) or from the browser's cache, the rest from the
// server.
const VERSION = '@BJ_SITE_VERSION@';
const CACHE = `blackjack-${VERSION}`;
const FILES = {
  @BJ_SITE_FILES@
};
// A worker registered without a set (by a page of a build that had one set only) keeps the
// design-size one, which that page used.
const PICTURES = new URL(self.location.href).searchParams.get('pictures') || '1x';
const NEEDED = Object.keys(FILES).filter((name) => !FILES[name].pictures || FILES[name].pictures === PICTURES);
// The hash a cached answer was checked against.
const HASH_HEADER = 'X-Blackjack-SHA256';

const urlOf = (name) => new URL(name, self.registration.scope).href;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file's bytes when `response` holds exactly the listed file, else null.
async function checked(name, response) {
  if (!response || !response.ok) return null;
  const bytes = await response.arrayBuffer();
  const file = FILES[name];
  if (bytes.byteLength !== file.size || (await sha256(bytes)) !== file.sha256) return null;
  return { bytes, type: response.headers.get('Content-Type') || 'application/octet-stream' };
}

async function fromAnyCache(name) {
  for (const key of await caches.keys()) {
    if (!key.startsWith('blackjack-')) continue;
    const hit = await (await caches.open(key)).match(urlOf(name));
    if (hit && hit.headers.get(HASH_HEADER) === FILES[name].sha256) {
      const file = await checked(name, hit);
      if (file) return file;
    }
  }
  return null;
}

// What the browser's own cache holds of the file at the address the page loaded it from (the
// page itself, its manifest and icon), when it is the listed file: those need not come again.
async function fromBrowserCache(name) {
  const url = name === 'index.html' ? self.registration.scope : urlOf(name);
  const response = await fetch(url, { cache: 'only-if-cached', mode: 'same-origin' }).catch(() => null);
  return checked(name, response);
}

async function fromServer(name) {
  const url = `${urlOf(name)}?${FILES[name].sha256}`;
  const response = await fetch(url, { cache: 'no-cache' }).catch(() => null);
  const file = await checked(name, response);
  if (!file) {
    throw new Error(`${name}: ${response ? `${response.status}, not the build's file` : 'no answer'}`);
  }
  return file;
}

async function install() {
  const files = {};
  if (!Object.keys(FILES).some((name) => FILES[name].pictures === PICTURES)) {
    throw new Error(`no picture set "${PICTURES}" in this version`);
  }
  for (const name of NEEDED) {
    files[name] = (await fromAnyCache(name)) || (await fromBrowserCache(name)) || (await fromServer(name));
  }
  const cache = await caches.open(CACHE);
  for (const [name, file] of Object.entries(files)) {
    const headers = { 'Content-Type': file.type, [HASH_HEADER]: FILES[name].sha256 };
    await cache.put(urlOf(name), new Response(file.bytes, { headers }));
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    install().then(
      () => self.skipWaiting(),
      (error) => {
        console.log(`blackjack: version ${VERSION} not installed: ${error.message}`);
        throw error;
      },
    ),
  );
});

// The new version takes over whole: older versions' caches go, and the pages are told (a
// page of another version offers to reload).
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const key of await caches.keys()) {
        if (key.startsWith('blackjack-') && key !== CACHE) await caches.delete(key);
      }
      await self.clients.claim();
      for (const client of await self.clients.matchAll({ type: 'window' })) {
        client.postMessage({ version: VERSION });
      }
    })(),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'version') event.source.postMessage({ version: VERSION });
});

// The build's files from the cache (the other picture set's too, once a page has put it
// there); a request for another hash than this version's (a page of another build), for a
// file not cached or one that reloads past every cache goes to the server.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const name = request.mode === 'navigate' ? 'index.html' : url.href.slice(self.registration.scope.length).replace(/[?#].*/, '');
  const file = FILES[name];
  if (!file || request.cache === 'reload' || (request.mode !== 'navigate' && url.search && url.search !== `?${file.sha256}`)) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(urlOf(name)))
      .then((hit) => hit || fetch(request)),
  );
});
