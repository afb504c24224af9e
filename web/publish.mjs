// Makes the linked web game ready for any static web host: node web/publish.mjs BUILD writes
// BUILD/site with
//   - the script, the WebAssembly and the packed content under content-hashed names (a new build
//     never meets an old copy in a cache, so a host may let browsers keep them for a year), each
//     with a brotli (.br) and a gzip (.gz) file beside it for a server to send as they are;
//   - pelmora.html naming those files and their sizes (for its one progress bar), with the icon,
//     the manifest and the service worker;
//   - manifest.webmanifest and the icons the art generator drew (BUILD/res/web);
//   - sw.js, the service worker: it keeps every file of this build, so a second visit plays with no
//     network; a new build's worker waits until every page of the old one is closed, so an update
//     takes effect on the next start.

import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const build = process.argv[2];
if (!build) {
  console.error('usage: node web/publish.mjs BUILD');
  process.exit(2);
}
const site = join(build, 'site');
rmSync(site, { recursive: true, force: true });
mkdirSync(site);

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// A file under its hashed name, compressed beside it when compressing pays.
function publish(source, stem, extension, compress) {
  const bytes = readFileSync(source);
  const name = `${stem}.${hashOf(bytes)}.${extension}`;
  writeFileSync(join(site, name), bytes);
  if (compress) {
    writeFileSync(join(site, name + '.br'), brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
    writeFileSync(join(site, name + '.gz'), gzipSync(bytes, { level: 9 }));
  }
  return { name, size: bytes.length };
}

const game = ['js', 'wasm', 'data'].map((extension) => publish(join(build, `pelmora.${extension}`), 'pelmora', extension, true));
const icons = readdirSync(join(build, 'res', 'web')).filter((f) => /^icon-\d+\.png$/.test(f)).sort()
  .map((file) => ({ ...publish(join(build, 'res', 'web', file), file.replace(/\.png$/, ''), 'png', false), side: file.match(/\d+/)[0] }));

const manifest = {
  name: 'Pelmora',
  short_name: 'Pelmora',
  description: 'Run a small eatery in a Chinese town, one day at a time.',
  start_url: 'pelmora.html',
  scope: './',
  display: 'standalone',
  orientation: 'portrait',
  background_color: '#2b2420',
  theme_color: '#2b2420',
  icons: icons.map((icon) => ({ src: icon.name, sizes: `${icon.side}x${icon.side}`, type: 'image/png', purpose: 'any' })),
};
writeFileSync(join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

let page = readFileSync(join(build, 'pelmora.html'), 'utf8');
const filesLine = /var files = \[[^\n]*\];/;
if (!filesLine.test(page)) throw new Error('pelmora.html has no list of files for its loader');
page = page.replace(filesLine, `var files = ${JSON.stringify(game)};`);
page = page.replace('<link rel="icon" href="data:,">', `<link rel="icon" href="${icons[0].name}">\n` +
  `<link rel="apple-touch-icon" href="${icons[icons.length - 1].name}">\n<link rel="manifest" href="manifest.webmanifest">`);
page = page.replace(/<!-- The game's script[^\n]*-->\n/, '');
writeFileSync(join(site, 'pelmora.html'), page);

const kept = ['pelmora.html', 'manifest.webmanifest', ...game.map((f) => f.name), ...icons.map((f) => f.name)];
const version = hashOf(Buffer.from(kept.join('\n') + page));
writeFileSync(join(site, 'sw.js'), `// Pelmora's service worker, build ${version}: written by web/publish.mjs.
// Keeps this build's files; answers from them first, so the game plays with no network. A new
// build's worker installs beside this one and takes over once every page of this one is closed.
const CACHE = 'pelmora-${version}';
const FILES = ${JSON.stringify(kept)};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('pelmora-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  const file = url.pathname === scope.pathname ? 'pelmora.html' : url.pathname.slice(scope.pathname.length);
  if (!FILES.includes(file)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(file)).then((kept) => kept || fetch(event.request)));
});
`);

const total = (suffix) => game.reduce((sum, f) => sum + readFileSync(join(site, f.name + suffix)).length, 0);
console.log(`site: ${game.map((f) => f.name).join(', ')}; ${(total('') / 1e6).toFixed(2)} MB, ` +
  `brotli ${(total('.br') / 1e6).toFixed(2)} MB, gzip ${(total('.gz') / 1e6).toFixed(2)} MB`);
