// The page's service worker: after one visit the game starts and plays with the network off. Every file is asked
// of the network first (the server's validators make an unchanged file a few hundred bytes), and what arrives is
// kept; when the network does not answer, the kept copy is served. The files the first visit loaded before this
// worker ran are copied into the cache from the browser's HTTP cache at install, so they are not downloaded twice.
const cacheName = "skyloft";
const pageFiles = ["./", "index.html", "skyloft.js", "skyloft.wasm", "skyloft.data", "manifest.webmanifest",
                   "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all(pageFiles.map((file) => {
      const request = new Request(file, {cache: "force-cache"});
      return fetch(request).then((reply) => (reply.ok ? cache.put(file, reply) : undefined)).catch(() => undefined);
    })))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

// Requests to other origins and anything but GET (the leaderboard's calls) pass by untouched.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const keyOf = (url) => {
    const address = new URL(url);
    address.search = "";  // ?lang=… and ?seed=… load the same page
    return address.href;
  };
  event.respondWith(fetch(request).then((reply) => {
    if (reply.ok) {
      const copy = reply.clone();
      event.waitUntil(caches.open(cacheName).then((cache) => cache.put(keyOf(request.url), copy)));
    }
    return reply;
  }).catch(() => caches.open(cacheName)
    .then((cache) => cache.match(keyOf(request.url)))
    .then((kept) => kept || Response.error())));
});
