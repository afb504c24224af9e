// The web game's figures, in one run: node bench/web/run.mjs [BUILD_WEB] [NATIVE_BUILD] [busy]
// (defaults build-web/game and build; scripts/web --build and the native build come first; "busy"
// measures only the busy frame).
//   - what a player downloads: the page, its script, the WebAssembly, the packed content and, within
//     it, the font, as they are and as the published site holds them compressed (brotli, gzip);
//   - the bytes from the network and the time to the first drawn frame of a first and a second visit,
//     on networks throttled to 1.6 and 9 Mbit/s;
//   - launch to the first drawn frame in headless Chromium, a fresh profile each time;
//   - a frame of the busy level-11 restaurant (bench/web/BusyPage.cpp) in the browser's window and
//     drawn offscreen, beside the same frame drawn natively in the desktop window (pelmora_busy under
//     Xvfb unless there is a display) and offscreen, measured by turns in the same run: the quads each
//     draws, the WebGL draw calls and uploads of a frame, the ratio of the windows; the browser's
//     frame also with each picture file a texture of its own, as it was drawn before; and the frame
//     in the window at device pixel ratios 1 to 3, with the device's ratio and the page's own choice.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { chromium, launchOptions } from '../../tests/web/browser.mjs';
import { serveGame } from '../../web/serve.mjs';

const [web, native] = [process.argv[2] || 'build-web/game', process.argv[3] || 'build'].map((p) => resolve(p));
const LAUNCHES = 7;
const onlyBusy = process.argv[4] === 'busy';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

if (!onlyBusy) {
  console.log('== download (the published site: as it is, brotli, gzip)');
  const site = join(web, 'site');
  const published = readdirSync(site).filter((f) => /^pelmora\.[0-9a-f]+\.(js|wasm|data)$/.test(f));
  for (const file of ['pelmora.html', ...published]) {
    const size = (suffix) => { try { return kb(statSync(join(site, file + suffix)).size).padStart(8); } catch { return '       -'; } };
    console.log(`${file.padEnd(28)} ${size('')}   brotli ${size('.br')}   gzip ${size('.gz')}`);
  }
  console.log(`${'res/font.ttf (in the data)'.padEnd(28)} ${kb(readFileSync(join(web, 'res/font.ttf')).length).padStart(8)}`);
}

execFileSync('cmake', ['--build', web, '--target', 'pelmora_busy'], { stdio: 'inherit' });
const busyPage = ['html', 'js', 'wasm', 'data'].map((ext) => `pelmora_busy.${ext}`);
const server = await serveGame([join(web, 'site'), web], 0, {}, busyPage);
const url = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch(launchOptions);

if (!onlyBusy) {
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
}

console.log('== a frame of the busy level-11 restaurant, four game hours into the day');
const ROUNDS = 3;
const pictures = mkdtempSync(join(tmpdir(), 'pelmora-busy-'));
// The browser's page: its figures and the frame it drew in its window and offscreen.
async function browserFrame(query = '') {
  const context = await browser.newContext({ viewport: { width: 640, height: 960 } });
  const page = await context.newPage();
  await page.goto(`${url}/pelmora_busy.html${query}`);
  const result = await (await page.waitForFunction(() => window.Module && window.Module.benchResult, null, { timeout: 300000 })).jsonValue();
  result.renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : 'unknown';
  });
  for (const [from, to] of [['/busy.png', 'busy-frame.png'], ['/busy-window.png', `busy-window${query ? '-own' : ''}.png`]])
    writeFileSync(join(web, to), Buffer.from(await page.evaluate((file) => Array.from(window.Module.FS.readFile(file)), from)));
  await context.close();
  return result;
}
// The desktop window, 640 × 960 on a screen of that size as the page's: under Xvfb without a display.
execFileSync('cmake', ['--build', native, '--target', 'pelmora_busy'], { stdio: 'inherit' });
function nativeFrame() {
  const command = [join(native, 'pelmora_busy'), pictures];
  const [program, ...args] = process.env.DISPLAY ? command : ['xvfb-run', '-a', '-s', '-screen 0 640x960x24', ...command];
  const printed = execFileSync(program, args, { env: { ...process.env, PELMORA_RES_DIR: join(native, 'res') }, encoding: 'utf8' });
  return JSON.parse(printed.trim().split('\n').pop());
}
const runs = { browser: [], own: [], native: [] };
for (let round = 0; round < ROUNDS; round++) {
  runs.native.push(nativeFrame());
  runs.browser.push(await browserFrame());
  runs.own.push(await browserFrame('?pages=off'));
}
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

const all = [...runs.browser, ...runs.own, ...runs.native];
const failed = all.map((r) => r.error).filter(Boolean);
if (failed.length) {
  console.error(`busy frame not measured: ${[...new Set(failed)].join('; ')}`);
  process.exit(1);
}
const fps = (ms) => `${(1000 / ms).toFixed(0)} frames/s (${ms.toFixed(2)} ms)`;
const figure = (list, key) => median(list.map((r) => r[key]));
const rounds = (list, key) => list.map((r) => r[key].toFixed(2)).join(', ');
const [b, o, n] = [runs.browser[0], runs.own[0], runs.native[0]];
console.log(`${b.characters} characters on the floor (native ${n.characters}); quads: browser window ${b.windowQuads}, ` +
  `browser offscreen ${b.quads}, native window ${n.windowQuads}, native offscreen ${n.quads}; the frames: ` +
  `${join(web, 'busy-window.png')}, ${join(web, 'busy-frame.png')}`);
console.log(`WebGL: ${b.renderer}${/SwiftShader|llvmpipe|Software/i.test(b.renderer) ? ' (drawn in software)' : ''}`);
console.log(`a WebGL frame: ${b.glDrawCalls} draw calls and ${b.glUploads} texture uploads from shared pages; ` +
  `${o.glDrawCalls} draw calls and ${o.glUploads} uploads with each picture a texture of its own`);
console.log(`medians of ${ROUNDS} runs by turns, each the median of its rounds (the runs' own figures in brackets):`);
console.log(`browser, window (step + WebGL draw until done + present) ${fps(figure(runs.browser, 'windowMs'))} [${rounds(runs.browser, 'windowMs')}]`);
console.log(`  the same, each picture a texture of its own              ${fps(figure(runs.own, 'windowMs'))} [${rounds(runs.own, 'windowMs')}]`);
console.log(`native, window (step + software draw + present)          ${fps(figure(runs.native, 'windowMs'))} [${rounds(runs.native, 'windowMs')}]`);
const ratios = runs.browser.map((r, i) => r.windowMs / runs.native[i].windowMs);
console.log(`browser window / native window: ${median(ratios).toFixed(2)}× (by run: ${ratios.map((r) => r.toFixed(2)).join(', ')}; ` +
  `the quickest rounds: ${(figure(runs.browser, 'windowBestMs') / figure(runs.native, 'windowBestMs')).toFixed(2)}×)`);
console.log(`browser, offscreen software draw                         ${fps(figure(runs.browser, 'offscreenMs'))}`);
console.log(`native, offscreen software draw                          ${fps(figure(runs.native, 'offscreenMs'))}`);
rmSync(pictures, { recursive: true, force: true });
console.log('== the busy frame in the window at phone pixel ratios');
for (const line of phoneFrames) console.log(line);
