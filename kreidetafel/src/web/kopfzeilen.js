// For web hosts that cannot send headers: a service worker that gives every response of
// the pages' origin the two headers shared memory needs. The page registers it when it
// finds itself without them, and loads again once it is in charge.
'use strict';
self.addEventListener('install', function () { self.skipWaiting(); });
self.addEventListener('activate', function (e) { e.waitUntil(self.clients.claim()); });
self.addEventListener('fetch', function (e) {
  const anfrage = e.request;
  if (anfrage.cache === 'only-if-cached' && anfrage.mode !== 'same-origin') return;
  e.respondWith(fetch(anfrage).then(function (antwort) {
    if (antwort.status === 0) return antwort;  // opaque: nothing to add to
    const kopf = new Headers(antwort.headers);
    kopf.set('Cross-Origin-Opener-Policy', 'same-origin');
    kopf.set('Cross-Origin-Embedder-Policy', 'require-corp');
    return new Response(antwort.body,
                        { status: antwort.status, statusText: antwort.statusText, headers: kopf });
  }));
});
