// The offline copy of the page: its files in a cache named by the build's content hash, served
// before the network, so the game starts again with no network; a new build gets a cache of its own.
"use strict";

const BUILD = /*tridrop-build*/ null;
const CACHE = "tridrop-" + BUILD.hash;
const SCOPE = new URL("./", self.registration.scope);
const KEPT = new Set(BUILD.cached.map((name) => new URL(name, SCOPE).href));

// The page put the big files it downloaded in the cache already; only what is missing is fetched.
// A new build takes over as soon as its copy is whole (the page tells files of two builds apart).
self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => Promise.all([...KEPT].map((url) =>
        cache.match(url).then((hit) => hit || cache.add(new Request(url, { cache: "no-cache" }))))))
      .then(() => self.skipWaiting()));
});

// Pages open at once are taken over, the first visit's too; the copies of older builds go.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("tridrop-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  // The page itself, with whatever options its query string holds.
  if (request.mode === "navigate" && (url.href === SCOPE.href || url.href === SCOPE.href + "index.html")) url.href = SCOPE.href;
  if (!KEPT.has(url.href)) return;  // files named by the options and the like: the network's
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(url.href)).then((hit) => hit || fetch(request)));
});
