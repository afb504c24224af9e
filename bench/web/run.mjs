// The web game's figures, in one run: node bench/web/run.mjs [BUILD_WEB] [NATIVE_BUILD]
// (defaults build-web/game and build; scripts/web --build and the native build come first).
//   - what a player downloads: the page, its script, the WebAssembly, the packed content and, within
//     it, the font, as they are and as the published site holds them compressed (brotli, gzip);
//   - the bytes from the network and the time to the first drawn frame of a first and a second visit,
//     on networks throttled to 1.6 and 9 Mbit/s;
//   - launch to the first drawn frame in headless Chromium, a fresh profile each time;
//   - a frame of the busy level-11 restaurant in the browser (in its window, and drawn offscreen)
//     beside the native offscreen figure of the same frame (pelmora_bench BM_DrawGameFrame), and in
//     the window at device pixel ratios 1 to 3, with the device's ratio and the page's own choice.

import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { chromium, launchOptions } from '../../tests/web/browser.mjs';
import { serveGame } from '../../web/serve.mjs';

const [web, native] = [process.argv[2] || 'build-web/game', process.argv[3] || 'build'].map((p) => resolve(p));
const LAUNCHES = 7;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

console.log('== download (the published site: as it is, brotli, gzip)');
const site = join(web, 'site');
const published = readdirSync(site).filter((f) => /^pelmora\.[0-9a-f]+\.(js|wasm|data)$/.test(f));
for (const file of ['pelmora.html', ...published]) {
  const size = (suffix) => { try { return kb(statSync(join(site, file + suffix)).size).padStart(8); } catch { return '       -'; } };
  console.log(`${file.padEnd(28)} ${size('')}   brotli ${size('.br')}   gzip ${size('.gz')}`);
}
console.log(`${'res/font.ttf (in the data)'.padEnd(28)} ${kb(readFileSync(join(web, 'res/font.ttf')).length).padStart(8)}`);

execFileSync('cmake', ['--build', web, '--target', 'pelmora_busy'], { stdio: 'inherit' });
const busyPage = ['html', 'js', 'wasm', 'data'].map((ext) => `pelmora_busy.${ext}`);
const server = await serveGame([join(web, 'site'), web], 0, {}, busyPage);
const url = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch(launchOptions);

console.log('== first and second visit on a throttled network (the service worker keeps the game)');
for (const [name, bitsPerSecond, latency] of [['1.6 Mbit/s', 1.6e6, 150], ['9 Mbit/s', 9e6, 40]]) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const visit = async () => {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency,
      downloadThroughput: bitsPerSecond / 8, uploadThroughput: bitsPerSecond / 8 });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(`${url}/pelmora.html`);
    await page.waitForSelector('#status', { state: 'hidden', timeout: 120000 });
    const ms = await page.evaluate(() => performance.now());
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();
    return `${kb(bytes)} from the network, first frame after ${(ms / 1000).toFixed(2)} s`;
  };
  console.log(`${name}: first visit ${await visit()}; second visit ${await visit()}`);
  await context.close();
}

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
await context.close();

// The same busy frame in the window of a phone-sized page at device pixel ratios 1 to 3: with the
// device's ratio as the backing resolution, and with the one the page chooses (web/backing.js).
const phoneFrames = [];
for (const [scale, backing] of [[1, 'device'], [2, 'device'], [3, 'device'], [3, 'chosen']]) {
  const phone = await browser.newContext({ viewport: { width: 640, height: 960 }, deviceScaleFactor: scale });
  const tab = await phone.newPage();
  await tab.goto(`${url}/pelmora_busy.html${backing === 'device' ? '?backing=device' : ''}`);
  const frame = await (await tab.waitForFunction(() => window.Module && window.Module.benchResult, null, { timeout: 300000 })).jsonValue();
  const software = await tab.evaluate(() => window.Module.backing.software);
  phoneFrames.push(`device ratio ${scale}, ${backing === 'device' ? 'the device\'s' : 'the chosen'} backing ` +
    `${frame.width} × ${frame.height}${software ? ' (software WebGL)' : ''}: ${(1000 / frame.windowMs).toFixed(0)} frames/s (${frame.windowMs.toFixed(2)} ms)`);
  await phone.close();
}
await browser.close();
server.close();

const bench = JSON.parse(execFileSync(join(native, 'pelmora_bench'),
  ['--benchmark_filter=BM_DrawGameFrame/prepared:1/zooming:0$', '--benchmark_format=json'],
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
console.log('== the busy frame in the window at phone pixel ratios');
for (const line of phoneFrames) console.log(line);
