// Serves a built web game on this machine only: node web/serve.mjs FOLDER [PORT].
// The browser tests and the web benchmark start the same server with routes of their own (serveGame).
//
// Only the game's own files are served, never the rest of the build folder (its CMake cache, the
// compile commands, the tests); a request that cannot be read is answered with 400, and no request
// stops the server.

import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// The files of the page; "/" is the page itself.
export const GAME_FILES = ['pelmora.html', 'pelmora.js', 'pelmora.wasm', 'pelmora.data'];
const INDEX = 'pelmora.html';

// Starts serving `files` (names in the folders; the first folder that has one wins) of `folders` on
// 127.0.0.1:`port` (0: any free port). `routes` maps a path to a handler (req, res) that answers
// instead of a file. Resolves to the server once it listens.
export function serveGame(folders, port, routes = {}, files = GAME_FILES) {
  const roots = folders.map((f) => resolve(f));
  const served = new Set(files);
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
    if (!served.has(name)) return answer(res, 404, 'no such file');
    for (const root of roots) {
      const file = join(root, name);
      let stat;
      try { stat = statSync(file); } catch { continue; }
      if (!stat.isFile()) continue;
      res.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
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
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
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
