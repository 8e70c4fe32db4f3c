// Shared links: the source itself in the page's fragment, "#q=" and then the base64url
// (no padding) of its UTF-8 bytes compressed as raw deflate.
'use strict';

const VORSILBE = '#q=';
// Far above the 64 KiB the server compiles: a link that unpacks to more is refused
// before it fills the memory.
const HOECHSTENS = 1 << 20;

function base64url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function ausBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('kein base64url');
  const roh = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(roh.length);
  for (let i = 0; i < roh.length; i++) bytes[i] = roh.charCodeAt(i);
  return bytes;
}

async function alleBytes(strom, grenze) {
  const leser = strom.getReader();
  const teile = [];
  let laenge = 0;
  for (;;) {
    const { done, value } = await leser.read();
    if (done) break;
    laenge += value.length;
    if (laenge > grenze) {
      leser.cancel();
      throw new Error('zu lang');
    }
    teile.push(value);
  }
  const alles = new Uint8Array(laenge);
  let stelle = 0;
  for (const teil of teile) {
    alles.set(teil, stelle);
    stelle += teil.length;
  }
  return alles;
}

export async function packen(quelltext) {
  const roh = new Blob([new TextEncoder().encode(quelltext)]).stream();
  return base64url(await alleBytes(roh.pipeThrough(new CompressionStream('deflate-raw')),
                                   Infinity));
}

export async function entpacken(kette) {
  const roh = new Blob([ausBase64url(kette)]).stream();
  const bytes = await alleBytes(roh.pipeThrough(new DecompressionStream('deflate-raw')),
                                HOECHSTENS);
  return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
}

// The link to this page that holds `quelltext`.
export async function link(quelltext) {
  return location.origin + location.pathname + VORSILBE + await packen(quelltext);
}

// What the fragment `hash` holds: null where it holds no source.
export function ausFragment(hash) {
  return hash.startsWith(VORSILBE) ? hash.slice(VORSILBE.length) : null;
}
