// Serves a built web game on this machine only: node web/serve.mjs FOLDER [PORT].
// The browser tests start the same server with routes of their own (serveGame).

import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// Starts serving the files of `folders` (the first that has a path wins) on 127.0.0.1:`port` (0: any
// free port). `routes` maps a path to a handler (req, res) that answers instead of a file.
// Resolves to the server once it listens.
export function serveGame(folders, port, routes = {}) {
  const roots = folders.map((f) => resolve(f));
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (routes[path]) return routes[path](req, res);
    if (req.method !== 'GET' && req.method !== 'HEAD') return answer(res, 405, 'only GET here');
    for (const root of roots) {
      const file = resolve(join(root, path.endsWith('/') ? path + 'pelmora.html' : path));
      if (file !== root && !file.startsWith(root + sep)) return answer(res, 403, 'outside the game');
      let stat;
      try { stat = statSync(file); } catch { continue; }
      if (!stat.isFile()) continue;
      res.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') return res.end();
      return createReadStream(file).pipe(res);
    }
    answer(res, 404, 'no such file');
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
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
