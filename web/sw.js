// Keeps this build of the game for offline play. The cache is named after the build, so a new
// build (a new name) is fetched afresh and the old cache is dropped once the new worker takes over.
// The files are fetched past the HTTP cache: behind a host's max-age a new worker would otherwise
// keep the old build's files. A new worker waits until the page asks it to take over (the player
// tapped "update ready"), so the game never changes under a run.
const CACHE = 'waxline-@WX_BUILD_VERSION@';
const FILES = ['waxline.html', 'waxline.js', 'waxline.wasm', 'waxline.data', 'ui_atlas_cjk.png', 'manifest.webmanifest',
  'icons/icon-192.png', 'icons/icon-512.png', 'icons/maskable-192.png', 'icons/maskable-512.png'];

self.addEventListener('install', (event) => {
  const first = !self.registration.active;
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((file) => fetch(new Request(file, { cache: 'reload' })).then((response) => {
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      return cache.put(file, response);
    }))))
    .then(() => { if (first) return self.skipWaiting(); }));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('waxline-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The build's own files come from the cache; anything else goes to the network as usual. Offline,
// any page of the site (the folder's index.html, say) opens the game.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request).catch((e) => {
      if (event.request.mode !== 'navigate') throw e;
      return cache.match('waxline.html');
    }))));
});
