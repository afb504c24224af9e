// Serves a built web game on this machine only: node web/serve.mjs FOLDER [PORT], FOLDER being the
// published site (build-web/game/site, web/publish.mjs). The browser tests and the web benchmark
// start the same server with routes of their own (serveGame).
//
// Only the game's own files are served, never the rest of a build folder (its CMake cache, the
// compile commands, the tests); a request that cannot be read is answered with 400, and no request
// stops the server. A file with a brotli or gzip copy beside it is sent compressed to a browser that
// takes it; every answer has an ETag (a matching If-None-Match gets 304), and content-hashed names
// may be kept for a year, the rest is checked again on every use.

import { createHash } from 'node:crypto';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The game's files, published or as linked; "/" is the page itself.
const HASHED = /^(pelmora|icon-\d+)\.[0-9a-f]{12}\.(js|wasm|data|png)$/;
const GAME_FILE = /^(pelmora\.(html|js|wasm|data)|manifest\.webmanifest|sw\.js)$/;
const INDEX = 'pelmora.html';
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']]; // by preference

// Starts serving the game's files, and the names in `files`, of `folders` (the first folder that has
// one wins) on 127.0.0.1:`port` (0: any free port). `routes` maps a path to a handler (req, res)
// that answers instead of a file. Resolves to the server once it listens.
export function serveGame(folders, port, routes = {}, files = []) {
  const roots = folders.map((f) => resolve(f));
  const served = new Set(files);
  const tags = new Map(); // file → [modified, ETag]
  const tagOf = (file, stat) => {
    const known = tags.get(file);
    if (known && known[0] === stat.mtimeMs) return known[1];
    const tag = '"' + createHash('sha256').update(readFileSync(file)).digest('base64url').slice(0, 22) + '"';
    tags.set(file, [stat.mtimeMs, tag]);
    return tag;
  };
  const server = createServer((req, res) => {
    try {
      answerRequest(req, res);
    } catch (error) {
      console.error(`web/serve.mjs: ${req.method} ${req.url}: ${error.message}`);
      if (!res.headersSent) answer(res, 500, 'the server failed on this request');
      else res.destroy();
    }
  });

  function answerRequest(req, res) {
    const path = pathOf(req.url);
    if (path === null) return answer(res, 400, 'a request this server cannot read');
    if (routes[path]) return routes[path](req, res);
    if (req.method !== 'GET' && req.method !== 'HEAD') return answer(res, 405, 'only GET here');
    const name = path === '/' ? INDEX : path.slice(1);
    if (!served.has(name) && !HASHED.test(name) && !GAME_FILE.test(name)) return answer(res, 404, 'no such file');
    const accepted = String(req.headers['accept-encoding'] || '');
    for (const root of roots) {
      const plain = join(root, name);
      const found = (file) => { try { const s = statSync(file); return s.isFile() ? s : null; } catch { return null; } };
      if (!found(plain)) continue;
      let file = plain, encoding = null;
      for (const [coding, suffix] of ENCODINGS)
        if (new RegExp(`\\b${coding}\\b`).test(accepted) && found(plain + suffix)) { file = plain + suffix; encoding = coding; break; }
      const stat = found(file);
      const tag = tagOf(file, stat);
      const headers = {
        'Content-Type': TYPES[extname(plain)] || 'application/octet-stream',
        'Cache-Control': HASHED.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache',
        ETag: tag,
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (String(req.headers['if-none-match'] || '').split(/\s*,\s*/).includes(tag)) {
        res.writeHead(304, headers);
        return res.end();
      }
      res.writeHead(200, { ...headers, 'Content-Length': stat.size });
      if (req.method === 'HEAD') return res.end();
      const stream = createReadStream(file);
      stream.on('error', () => res.destroy()); // gone while being sent: the browser sees a cut
      return stream.pipe(res);
    }
    answer(res, 404, 'no such file');
  }

  // A connection that does not speak HTTP gets 400 and is closed; it never reaches the handler.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.headersSent) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

// The decoded path of a request's target, or null when it is no plain absolute path ("//", a
// broken escape, a NUL byte).
function pathOf(target) {
  if (typeof target !== 'string' || !target.startsWith('/') || target.startsWith('//')) return null;
  const raw = target.split(/[?#]/, 1)[0];
  let path;
  try { path = decodeURIComponent(raw); } catch { return null; }
  return path.includes('\0') ? null : path;
}

function answer(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
  res.end(text + '\n');
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8640'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs SITE [PORT]');
    process.exit(2);
  }
  try {
    const server = await serveGame([folder], Number(port));
    console.log(`Pelmora is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
  } catch (error) {
    console.error(`web/serve.mjs: cannot serve on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  }
}
