// The web game's figures, in one run: node bench/web/run.mjs [BUILD_WEB] [NATIVE_BUILD]
// (defaults build-web/game and build; scripts/web --build and the native build come first).
//   - what a player downloads: the page, its script, the WebAssembly, the packed content and, within
//     it, the font, as they are and compressed as a server would send them;
//   - launch to the first drawn frame in headless Chromium, a fresh profile each time;
//   - a frame of the busy level-11 restaurant in the browser (in its window, and drawn offscreen)
//     beside the native offscreen figure of the same frame (pelmora_bench BM_DrawGameFrame).

import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { chromium, launchOptions } from '../../tests/web/browser.mjs';
import { serveGame } from '../../web/serve.mjs';

const [web, native] = [process.argv[2] || 'build-web/game', process.argv[3] || 'build'].map((p) => resolve(p));
const LAUNCHES = 7;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

console.log('== download');
for (const file of ['pelmora.html', 'pelmora.js', 'pelmora.wasm', 'pelmora.data', 'res/font.ttf']) {
  const bytes = readFileSync(join(web, file));
  console.log(`${file.padEnd(14)} ${kb(bytes.length).padStart(8)}   gzip ${kb(gzipSync(bytes, { level: 9 }).length).padStart(8)}`);
}

execFileSync('cmake', ['--build', web, '--target', 'pelmora_busy'], { stdio: 'inherit' });
const server = await serveGame([web], 0);
const url = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch(launchOptions);

console.log('== launch to the first frame (headless Chromium, fresh profile)');
const launches = [];
for (let i = 0; i < LAUNCHES; i++) {
  const context = await browser.newContext({ viewport: { width: 640, height: 960 } });
  const page = await context.newPage();
  await page.goto(`${url}/pelmora.html`);
  await page.waitForSelector('#status', { state: 'hidden', timeout: 30000 });
  // From the start of the navigation: the page, the downloads, the start-up and the first frame.
  launches.push(await page.evaluate(() => performance.now()));
  await context.close();
}
console.log(`median ${median(launches).toFixed(0)} ms, min ${Math.min(...launches).toFixed(0)}, max ${Math.max(...launches).toFixed(0)} (${LAUNCHES} launches)`);

console.log('== a frame of the busy level-11 restaurant, four game hours into the day');
const context = await browser.newContext({ viewport: { width: 640, height: 960 } });
const page = await context.newPage();
await page.goto(`${url}/pelmora_busy.html`);
const busy = await page.waitForFunction(() => window.Module && window.Module.benchResult, null, { timeout: 300000 });
const result = await busy.jsonValue();
writeFileSync(join(web, 'busy-frame.png'), Buffer.from(await page.evaluate(() => Array.from(window.Module.FS.readFile('/busy.png')))));
await browser.close();
server.close();

const bench = JSON.parse(execFileSync(join(native, 'pelmora_bench'),
  ['--benchmark_filter=BM_DrawGameFrame$', '--benchmark_format=json'],
  { env: { ...process.env, PELMORA_RES_DIR: join(native, 'res') }, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
const failed = [result.error, ...bench.benchmarks.map((b) => b.error_occurred && `native ${b.name}: ${b.error_message}`)].filter(Boolean);
if (failed.length) {
  console.error(`busy frame not measured: ${failed.join('; ')}`);
  process.exit(1);
}
const nativeMs = bench.benchmarks[0].real_time;
const fps = (ms) => `${(1000 / ms).toFixed(0)} frames/s (${ms.toFixed(2)} ms)`;
console.log(`${result.characters} characters on the floor, ${result.quads} quads in the browser (native ${bench.benchmarks[0].quads}); the frame: ${join(web, 'busy-frame.png')}`);
console.log(`browser, window (step + WebGL draw + present) ${fps(result.windowMs)}`);
console.log(`browser, offscreen software draw            ${fps(result.offscreenMs)}`);
console.log(`native, offscreen software draw             ${fps(nativeMs)}`);
