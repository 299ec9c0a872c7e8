// Keeps every file of the game on the device once it has been opened, so that it starts again
// without a network. The page registers this worker as sw.js?v=VERSION, VERSION being files.json's:
// a new build gives a new address, the browser fetches the new set in the background, and the new
// set takes over only when the page starts again (the page asks for it then), never mid-game.
'use strict';

const SCOPE = self.registration.scope;
const VERSION = new URL(self.location.href).searchParams.get('v') || '';
// One cache per site folder and version: two copies of the game in two folders of one site keep
// out of each other's way.
const PREFIX = `portlot ${SCOPE} `;
const CACHE = PREFIX + VERSION;
// files.json is asked of the network first (that is how a new version is noticed), but a network
// that hangs does not hold up an offline start for longer than this.
const LIST_WAIT_MS = 4000;

const inScope = (name) => new URL(name, SCOPE).href;

async function fetchFresh(url) {
  const response = await fetch(url, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
  return response;
}

async function precache() {
  if (!VERSION) throw new Error('the page registers this worker as sw.js?v=VERSION');
  const listResponse = await fetchFresh(inScope('files.json'));
  const list = await listResponse.clone().json();
  if (!list || typeof list.files !== 'object' || !list.files) throw new Error('files.json lists no files');
  // The site changed again while this version was being fetched: the next start tries the newer one.
  if (list.version !== VERSION) throw new Error(`files.json is version ${list.version}, not ${VERSION}`);

  const cache = await caches.open(CACHE);
  try {
    const names = ['./', 'index.html', ...Object.keys(list.files)];
    await Promise.all(
      names.map(async (name) => {
        const url = inScope(name);
        const response = await fetchFresh(url);
        const expected = list.files[name];
        if (typeof expected !== 'number' && !response.redirected) {
          await cache.put(url, response);
          return;
        }
        // A file of another size than the list says belongs to another build: keeping it would
        // mix two versions. (A host that answered through a redirect gets its answer kept as a
        // plain one, which a browser accepts for opening the page.)
        const body = await response.blob();
        if (typeof expected === 'number' && body.size !== expected) {
          throw new Error(`${name} has ${body.size} bytes, files.json says ${expected}`);
        }
        await cache.put(url, new Response(body, { status: response.status, headers: response.headers }));
      })
    );
    await cache.put(inScope('files.json'), listResponse);
  } catch (error) {
    // Half a set would start a broken game offline: none is kept, and the next start tries again.
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(precache());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const names = await caches.keys();
      const older = names.filter((name) => name.startsWith(PREFIX) && name !== CACHE);
      await Promise.all(older.map((name) => caches.delete(name)));
      // The first copy ever kept serves the open page at once; a later version waits for its start.
      if (older.length === 0) await self.clients.claim();
    })()
  );
});

// The page asks a waiting version to take over as it starts, before the game loads.
self.addEventListener('message', (event) => {
  if (event.data === 'portlot-activate') self.skipWaiting();
});

async function fromCache(request, options) {
  const cache = await caches.open(CACHE);
  return cache.match(request, options);
}

async function fileList(request) {
  const network = fetch(request, { cache: 'no-cache' }).then((response) => {
    if (!response.ok) throw new Error(`files.json: HTTP ${response.status}`);
    return response;
  });
  const kept = await fromCache(inScope('files.json'));
  if (!kept) return network;
  const late = new Promise((resolve) => setTimeout(() => resolve(kept), LIST_WAIT_MS));
  return Promise.race([network.catch(() => kept), late]);
}

async function page(request) {
  const kept = await fromCache(request, { ignoreSearch: true });
  if (kept) return kept;
  try {
    return await fetch(request);
  } catch (error) {
    const index = await fromCache(inScope('index.html'));
    if (index) return index;
    throw error;
  }
}

async function file(request) {
  const kept = await fromCache(request);
  return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  const url = new URL(request.url);
  if (url.href.split(/[?#]/)[0] === inScope('files.json')) {
    event.respondWith(fileList(request));
  } else if (request.mode === 'navigate') {
    event.respondWith(page(request));
  } else {
    event.respondWith(file(request));
  }
});
