// The page's service worker: the game's files of one build, kept in a cache named after the
// build, answer from the cache first, so that a second visit downloads nothing and the game
// starts offline. A new build has a new name here; its worker fetches the new files and drops
// the old cache once it takes over.
const CACHE = 'blackjack-@BJ_SITE_VERSION@';
const FILES = [@BJ_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself is kept as index.html, whatever its address's query.
  const key = event.request.mode === 'navigate' ? './index.html' : event.request;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key, { ignoreSearch: event.request.mode === 'navigate' }).then(
        (hit) => hit || fetch(event.request),
      ),
    ),
  );
});
