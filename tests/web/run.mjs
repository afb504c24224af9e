// The web game's tests in a real browser: node tests/web/run.mjs GAME NATIVE OUT [WORDS]
//   GAME    the web build's folder (its published site in GAME/site is what the tests serve)
//   NATIVE  the native pelmora, whose pictures, day lines and checksums the browser's must equal (it
//           plays in a window too, on an X display made by xvfb-run)
//   OUT     a folder for the pictures the tests take, to look at
//   WORDS   only the tests whose name holds these words
// The game is served on 127.0.0.1 and opened in headless Chromium (found on PATH, or in
// $PELMORA_CHROMIUM) with a fresh profile per test. Closes with "N passed, N failed".

import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { request } from 'node:http';
import { connect } from 'node:net';
import { fileURLToPath } from 'node:url';

import { serveGame } from '../../web/serve.mjs';
import { chromium, launchOptions } from './browser.mjs';
import { comparePictures, readPng } from './png.mjs';

const [gameDir, nativeGame, outDir] = process.argv.slice(2, 5).map((p) => p && resolve(p));
const only = process.argv[5] || '';
if (!gameDir || !nativeGame || !outDir) {
  console.error('usage: node tests/web/run.mjs GAME NATIVE OUT');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), 'pelmora-web-'));

const VIEW = { width: 400, height: 700 };
// Steps of a channel: x86 SDL blends and scales pictures with SIMD code that rounds a little
// differently from the portable code the browser runs (pictures drawn at the map's zoom are scaled once
// by that code, so their edges may differ by a step more than a plain blend).
const BLEND_ROUNDING = 6;

// ---------------------------------------------------------------- the game in a page

// Set up in the page before its own scripts: the flags (none: the page chooses), what the save
// folder held when the game was about to start, and a hook just before main() that writes `files`
// (by path: a text, or an array of bytes).
function prepare({ args, damageSave, blockStorage, shareSheet, loading, files }) {
  const listSave = () => {
    const FS = window.Module.FS;
    const files = {};
    for (const name of FS.readdir('/save')) {
      const path = '/save/' + name;
      if (!FS.isFile(FS.stat(path).mode)) continue;
      let hash = 2166136261; // FNV-1a: enough to tell one file's bytes from another's
      for (const byte of FS.readFile(path)) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
      files[name] = hash;
    }
    return files;
  };
  window.Module = {
    onRuntimeInitialized() {
      window.loadedSave = listSave();
      window.loadedFiles = window.saveFiles();
      if (damageSave) window.Module.FS.writeFile('/save/save.db', 'this is no database');
      for (const [path, content] of Object.entries(files || {}))
        window.Module.FS.writeFile(path, typeof content === 'string' ? content : new Uint8Array(content));
    },
    postRun: [() => { window.mainReturned = true; }],
  };
  // A page reloaded to play a replay takes the replay's flags, as the page does without flags of a test's.
  let replaying = false;
  try { replaying = sessionStorage.getItem('pelmora-replay') !== null; } catch (e) { /* a document without storage */ }
  if (args && !replaying) window.Module.arguments = args;
  window.listSave = listSave;
  // How the page loads: a browser without WebAssembly, or without the memory the game needs; a
  // short stall limit; the progress bar's values as it shows them.
  if (loading === 'no WebAssembly') delete window.WebAssembly;
  if (loading === 'no memory')
    WebAssembly.instantiate = () => Promise.reject(new RangeError('WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory for new instance'));
  if (loading === 'stall') window.Module.stallSeconds = 2;
  window.progressSeen = [];
  const watchProgress = () => {
    const bar = document.getElementById('progress');
    if (bar && !bar.hidden && bar.value !== window.progressSeen[window.progressSeen.length - 1]) window.progressSeen.push(bar.value);
    if (!window.mainReturned) requestAnimationFrame(watchProgress);
  };
  requestAnimationFrame(watchProgress);
  // The save folder's files as they are, to read the save with sqlite3 outside the browser.
  window.saveFiles = () => {
    const FS = window.Module.FS;
    return FS.readdir('/save').filter((n) => FS.isFile(FS.stat('/save/' + n).mode))
      .map((name) => [name, Array.from(FS.readFile('/save/' + name))]);
  };
  // The browser's storage, refused while `window.storageBlocked` is true (as a browser set to keep
  // no site data does); the page's requests for persistent storage are counted.
  window.storageBlocked = !!blockStorage;
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...a) {
    if (window.storageBlocked) throw new DOMException('storage is blocked', 'SecurityError');
    return open.apply(this, a);
  };
  // A share sheet that writes down what it was given (as a phone's does), or none at all.
  if (shareSheet === 'none') Object.defineProperty(Navigator.prototype, 'share', { value: undefined, configurable: true });
  if (shareSheet === 'recording') navigator.share = async (data) => { window.shared = data; };
  window.persistAsked = 0;
  if (navigator.storage) navigator.storage.persist = async () => { window.persistAsked++; return true; };
}

async function openGame(context, options = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.printed = [];
  page.on('console', (m) => {
    if (/pelmora:|Aborted/.test(m.text())) problems.push(m.text());
    page.printed.push(m.text());
  });
  await page.addInitScript(prepare, options);
  await page.goto(server.url + '/pelmora.html');
  page.problems = problems;
  return page;
}

// The loading text goes when the first frame is on the screen.
async function firstFrame(page) {
  await page.waitForSelector('#status', { state: 'hidden', timeout: 30000 });
}

const stored = (page) => page.evaluate(() => window.Module.saveStore.settled());

// The page's last word before the test closes it: the day's clock and every change stored, as a
// page being left does, then nothing more written (closing would store the clock once more), so
// that a next visit can be held to exactly the files this returns.
async function lastStore(page) {
  await page.evaluate(() => window.Module.saveStore.keepNow());
  await stored(page);
  return page.evaluate(() => { window.Module.saveStore.stopped = true; return window.listSave(); });
}

// What the save in a page's folder holds: the day row and the restaurant row, read with sqlite3.
let saveCopies = 0;
// `loaded`: as the page found it when the game was about to start.
async function readSave(page, loaded = false) {
  const dir = join(scratch, `save-${++saveCopies}`);
  mkdirSync(dir);
  const files = await page.evaluate((l) => (l ? window.loadedFiles : window.saveFiles()), loaded);
  for (const [name, bytes] of files) writeFileSync(join(dir, name), Buffer.from(bytes));
  const row = (sql) => execFileSync('sqlite3', ['-separator', ' ', join(dir, 'save.db'), sql], { encoding: 'utf8' }).trim();
  const [day, minute, open] = row('SELECT day, minute, isYingye FROM day WHERE id=1').split(' ').map(Number);
  const [cash, renqi, level] = row('SELECT cash, renqi, level FROM resturant WHERE id=1').split(' ').map(Number);
  return { day, minute, open, cash, renqi, level };
}

// Two listings of the save folder (listSave) are the same files with the same bytes.
const sameFiles = (a, b) => JSON.stringify(Object.entries(a).sort()) === JSON.stringify(Object.entries(b).sort());

// A next visit in `context`: it must start on exactly `files` (a listing of the save folder).
async function nextVisitFinds(context, files, what) {
  const page = await openGame(context, { args: ['--seed', '20', '--lang', 'en'] });
  await firstFrame(page);
  expect(sameFiles(await page.evaluate(() => window.loadedSave), files), `the next visit did not find ${what}`);
  return page;
}

const told = (page) => page.evaluate(() => window.Module.saveStore.told.slice());

// The page's own screen: its text, once it shows one matching `pattern`.
async function pageSays(page, pattern, timeout = 15000) {
  await page.waitForFunction((source) => {
    const status = document.getElementById('status');
    return !status.hidden && new RegExp(source).test(status.textContent);
  }, pattern.source, { timeout });
  return page.evaluate(() => document.getElementById('status').textContent);
}

// At the design's own size, a tap where the native --screenshot shows the spot.
const DESIGN_VIEW = { width: 640, height: 960 };
const OPEN_BUTTON = [320, 795], SETTINGS_BUTTON = [160, 900], GUIDE_ANSWER = [320, 590];
// In the settings panel of the page, two to a row: share and done, the save's export and import, the
// replay's download and play.
const SHARE_BUTTON = [185, 472], EXPORT_BUTTON = [185, 568], IMPORT_BUTTON = [455, 568];
const REPLAY_DOWNLOAD_BUTTON = [185, 664], REPLAY_PLAY_BUTTON = [455, 664];

// A new game opens with the guide's two lines over everything: answered, the map and the HUD are free.
async function answerGuide(page) {
  for (let i = 0; i < 2; i++) {
    await page.waitForTimeout(700);
    await page.mouse.click(...GUIDE_ANSWER);
  }
  await page.waitForTimeout(700);
}

// Opens the settings panel and taps `button` in it: the browser's `event` that follows (a download, a
// file chooser). A tap while the panel still moves in may miss the button: it is tried again.
async function fromSettings(page, button, event) {
  await page.mouse.click(...SETTINGS_BUTTON);
  await page.waitForTimeout(1000);
  for (let tries = 1; ; tries++) {
    const coming = page.waitForEvent(event, { timeout: 5000 });
    await page.mouse.click(...button);
    try {
      return await coming;
    } catch (error) {
      if (tries === 3) throw error;
    }
  }
}

// Every table of a save file as SQL text: two saves are the same game when these are equal.
const dumpOf = (file) => execFileSync('sqlite3', [file, '.dump'], { encoding: 'utf8' });

// ---------------------------------------------------------------- running the tests

const results = [];
async function test(name, body) {
  if (!name.includes(only)) return;
  const contexts = [];
  const browser = await chromium.launch(launchOptions);
  try {
    await body({ browser, newContext: async (o) => { const c = await browser.newContext({ viewport: VIEW, ...o }); contexts.push(c); return c; } });
    results.push(true);
    console.log(`ok      ${name}`);
  } catch (error) {
    results.push(false);
    console.log(`FAILED  ${name}\n        ${String(error.stack || error).split('\n').join('\n        ')}`);
  } finally {
    await browser.close();
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const siteDir = join(gameDir, 'site');
const published = (extension) => readdirSync(siteDir).find((f) => new RegExp(`^pelmora\\.[0-9a-f]{12}\\.${extension}$`).test(f));
const server = await serveGame([siteDir], 0);
server.url = `http://127.0.0.1:${server.address().port}`;

await test('the game starts in the browser, draws its first frame and speaks the browser\'s language', async ({ newContext }) => {
  for (const [locale, lang] of [['en-US', 'en'], ['zh-CN', 'zh'], ['zh-TW', 'zh'], ['fr-FR', 'en']]) {
    const page = await openGame(await newContext({ locale }));
    await firstFrame(page);
    const state = await page.evaluate(() => ({ args: window.Module.arguments, width: window.Module.canvas.width,
      height: window.Module.canvas.height, ratio: devicePixelRatio }));
    expect(state.args.join(' ') === `--lang ${lang}`, `${locale}: the game got ${state.args.join(' ')}`);
    expect(state.width === Math.round(VIEW.width * state.ratio) && state.height === Math.round(VIEW.height * state.ratio),
      `${locale}: the canvas is ${state.width} × ${state.height}, the window ${VIEW.width} × ${VIEW.height}`);
    await page.waitForTimeout(500);
    await page.screenshot({ path: join(outDir, `window-${locale}.png`) });
    expect(page.problems.length === 0, `${locale}: ${page.problems.join('; ')}`);
  }
});

await test('the offscreen frame drawn in the browser equals the native --screenshot', async ({ newContext }) => {
  for (const [seed, frames, lang] of [[7, 1, 'en'], [11, 90, 'zh']]) {
    const flags = ['--seed', String(seed), '--lang', lang, '--frames', String(frames)];
    const page = await openGame(await newContext(), { args: [...flags, '--screenshot', '/frame.png'] });
    await page.waitForFunction(() => window.mainReturned, null, { timeout: 60000 });
    const web = Buffer.from(await page.evaluate(() => Array.from(window.Module.FS.readFile('/frame.png'))));
    const webFile = join(outDir, `offscreen-${seed}-web.png`);
    writeFileSync(webFile, web);
    const nativeFile = join(outDir, `offscreen-${seed}-native.png`);
    const data = mkdtempSync(join(scratch, 'native-'));
    const run = spawnSync(nativeGame, [...flags, '--screenshot', nativeFile, '--data-dir', data], { encoding: 'utf8' });
    expect(run.status === 0, `the native game failed: ${run.stderr}`);
    // The native SDL blends translucent edges with x86 SIMD code that rounds a little differently
    // from its portable code, which the browser runs: those edges may differ by a few steps, text by
    // one; anything drawn differently differs by far more, and over more of the picture.
    const diff = comparePictures(readPng(web), readPng(readFileSync(nativeFile)), 1);
    expect(diff.sameSize, `seed ${seed}: the pictures differ in size`);
    expect(diff.largest <= BLEND_ROUNDING, `seed ${seed}: a pixel differs by ${diff.largest}`);
    expect(diff.beyond <= diff.pixels * 0.05, `seed ${seed}: ${diff.beyond} pixels differ by more than 1`);
    expect(page.problems.length === 0, page.problems.join('; '));
  }
});

await test('a save written in one visit is there after the browser is closed and started again', async () => {
  const profile = mkdtempSync(join(scratch, 'profile-'));
  const visit = async (options) => {
    const context = await chromium.launchPersistentContext(profile, { ...launchOptions, viewport: VIEW });
    const page = await openGame(context, options);
    await firstFrame(page);
    const error = await stored(page);
    const state = { error, loaded: await page.evaluate(() => window.loadedSave), now: await lastStore(page), problems: page.problems };
    await context.close();
    return state;
  };
  const first = await visit({ args: ['--seed', '3', '--lang', 'en'] });
  expect(first.error === null, `the save could not be stored: ${first.error}`);
  expect(Object.keys(first.loaded).length === 0, `a fresh profile came with files: ${Object.keys(first.loaded)}`);
  expect('save.db' in first.now, `no save.db was written: ${Object.keys(first.now)}`);
  const second = await visit({ args: ['--seed', '4', '--lang', 'en'] });
  expect(sameFiles(second.loaded, first.now),
    `the second visit found ${JSON.stringify(second.loaded)}, the first left ${JSON.stringify(first.now)}`);
  expect(second.problems.length === 0, second.problems.join('; '));

  // A damaged save is kept aside, and what is kept aside is kept in the browser too.
  const damaged = await visit({ args: ['--lang', 'en'], damageSave: true });
  const aside = Object.keys(damaged.now).filter((name) => name.startsWith('save.db.damaged-') && !/-(wal|shm)$/.test(name));
  expect(aside.length === 1, `the damaged save was not kept aside: ${Object.keys(damaged.now)}`);
  expect('save.db' in damaged.now, 'no new save after the damaged one');
  const after = await visit({ args: ['--lang', 'en'] });
  expect(aside[0] in after.loaded, `the damaged save kept aside is gone after a restart: ${Object.keys(after.loaded)}`);
});

await test('touches, the mouse wheel, sound and the window size work as on a phone', async ({ newContext }) => {
  const context = await newContext({ hasTouch: true });
  const page = await openGame(context, { args: ['--seed', '5', '--lang', 'en'] });
  await firstFrame(page);
  await page.waitForTimeout(300);
  const picture = async (name) => {
    await page.waitForTimeout(400);
    const shot = await page.screenshot({ path: join(outDir, `input-${name}.png`) });
    return readPng(shot);
  };
  // A browser holds sound back until the player touches the page; the first touch lets it play.
  await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
  await page.touchscreen.tap(200, 120);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
  // A new game opens with the guide's two lines, which hold the map until they are answered; both
  // stand in the middle of the page, their answer at the same place.
  for (const [x, y] of [[200, 420], [200, 420]]) {
    await page.waitForTimeout(500);
    await page.touchscreen.tap(x, y);
  }
  const start = await picture('start');
  // Two fingers spread apart: the map zooms in.
  const cdp = await context.newCDPSession(page);
  const fingers = (spread) => [{ x: 200 - spread, y: 350, id: 1 }, { x: 200 + spread, y: 350, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(40) });
  for (let spread = 50; spread <= 140; spread += 10)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(spread) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const pinched = await picture('pinched');
  expect(comparePictures(start, pinched, 0).beyond > 10000, 'a two-finger spread did not zoom the map');
  // The wheel zooms back out.
  await page.mouse.move(200, 350);
  for (let i = 0; i < 6; i++) await page.mouse.wheel(0, 120);
  const wheeled = await picture('wheeled');
  expect(comparePictures(pinched, wheeled, 0).beyond > 10000, 'the mouse wheel did not zoom the map');
  // Turning the phone: the canvas takes the new shape and the game draws into all of it.
  await page.setViewportSize({ width: 700, height: 400 });
  await page.waitForFunction(() => window.Module.canvas.width === Math.round(700 * devicePixelRatio), null, { timeout: 5000 });
  const turned = await picture('turned');
  let bare = 0; // pixels of the page's own background: the game left them undrawn
  for (let i = 0; i < turned.rgba.length; i += 4)
    if (turned.rgba[i] === 0x2b && turned.rgba[i + 1] === 0x24 && turned.rgba[i + 2] === 0x20) bare++;
  expect(turned.width === 700 && bare < turned.width * turned.height * 0.01, `after turning, ${bare} pixels are undrawn`);
  expect(page.problems.length === 0, page.problems.join('; '));
});

await test('a tap or a click answers the guide\'s welcome and on the start-business button opens the day; the back button asks to leave, and leaves once the game has', async ({ newContext }) => {
  // A window of the design's own size, so the button is where the native screenshot shows it.
  const view = { width: 640, height: 960 };
  const changed = (a, b, [x0, y0, x1, y1]) => {
    let n = 0;
    for (let y = y0; y < y1; y++)
      for (let x = x0; x < x1; x++) {
        const i = (y * a.width + x) * 4;
        if (Math.max(...[0, 1, 2].map((c) => Math.abs(a.rgba[i + c] - b.rgba[i + c]))) > 16) n++;
      }
    return n / ((x1 - x0) * (y1 - y0));
  };
  const BUTTON = [170, 755, 470, 835], CLOCK = [40, 12, 190, 48], MIDDLE = [120, 300, 520, 660];
  for (const way of ['touch', 'mouse']) {
    const page = await openGame(await newContext({ viewport: view, hasTouch: way === 'touch' }), { args: ['--seed', '9', '--lang', 'zh'] });
    await firstFrame(page);
    const shot = async (name) => { await page.waitForTimeout(600); return readPng(await page.screenshot({ path: join(outDir, `day-${way}-${name}.png`) })); };
    // A new game: the guide's welcome is answered first, and the start button comes with the premises.
    for (const line of ['welcome', 'build']) {
      await shot(line);
      if (way === 'touch') await page.touchscreen.tap(320, 594);
      else await page.mouse.click(320, 594);
    }
    await page.waitForTimeout(2500);
    const ready = await shot('ready');
    if (way === 'touch') await page.touchscreen.tap(320, 795);
    else await page.mouse.click(320, 795);
    await page.waitForTimeout(2500); // five game minutes and more
    const open = await shot('open');
    expect(changed(ready, open, BUTTON) > 0.3, `${way}: the start-business button is still there`);
    expect(changed(ready, open, CLOCK) > 0.01, `${way}: the clock did not move`);
    // The phone's back button (the browser's history) is the game's back key.
    await page.goBack();
    const asked = await shot('back');
    expect(changed(open, asked, MIDDLE) > 0.2, `${way}: the back button brought up no question`);
    expect(page.url().endsWith('/pelmora.html'), `${way}: the back button left the game for ${page.url()}`);
    // Yes, leave: the page says the game has closed, and the back button now leaves the page.
    if (way === 'touch') await page.touchscreen.tap(187, 577);
    else await page.mouse.click(187, 577);
    await page.waitForFunction(() => /游戏已退出/.test(document.getElementById('status').textContent), null, { timeout: 5000 });
    await page.screenshot({ path: join(outDir, `day-${way}-left.png`) });
    await page.goBack();
    await page.waitForFunction(() => !location.href.endsWith('/pelmora.html'), null, { timeout: 5000 });
    expect(page.problems.length === 0, page.problems.join('; '));
  }
});

// ---------------------------------------------------------------- the save is never lost

await test('one tab plays at a time: a second tab is told, takes the game over on a tap, and the first stops without writing over it', async ({ newContext }) => {
  const context = await newContext({ viewport: DESIGN_VIEW });
  const first = await openGame(context, { args: ['--seed', '21', '--lang', 'en'] });
  await firstFrame(first);
  await answerGuide(first);
  await first.mouse.click(...OPEN_BUTTON); // the day begins: the clock runs and the save changes
  await first.waitForTimeout(1500);
  await stored(first);

  // The second tab has not read the save and does not start; it says why, in the game's language.
  const second = await openGame(context, { args: ['--seed', '22', '--lang', 'zh'] });
  const question = await pageSays(second, /另一个标签页/);
  expect(/在这里玩/.test(question), `the second tab offers no take-over: ${question}`);
  expect(await second.evaluate(() => !window.loadedSave), 'the second tab read the save while the first played');
  await second.screenshot({ path: join(outDir, 'tabs-second-asks.png') });

  // Taking over: the first stores what it has and stops, saying so; the second starts on exactly that.
  await second.click('#action');
  const moved = await pageSays(first, /another tab/);
  await firstFrame(second);
  const handedOver = await first.evaluate(() => window.listSave());
  const loaded = await second.evaluate(() => window.loadedSave);
  expect(sameFiles(loaded, handedOver),
    `the second tab started on ${JSON.stringify(loaded)}, the first left ${JSON.stringify(handedOver)}`);
  expect(/Play here/.test(moved), `the stopped tab offers nothing: ${moved}`);
  await first.screenshot({ path: join(outDir, 'tabs-first-stopped.png') });

  // The second plays on; the stopped first, asked to store, writes nothing over it.
  await second.waitForTimeout(1500);
  const secondState = await lastStore(second);
  await first.evaluate(() => { window.Module.saveStore.keepNow(); window.Module.saveStore.store(); });
  await stored(first);
  await second.close();
  await first.close();
  const third = await nextVisitFinds(context, secondState, 'the game the second tab left');
  for (const page of [first, second, third]) expect(page.problems.length === 0, page.problems.join('; '));
});

await test('storage cleared or blocked mid-game: the player is told at once, the game keeps trying and nothing is lost', async ({ newContext }) => {
  const context = await newContext({ viewport: DESIGN_VIEW });
  const page = await openGame(context, { args: ['--seed', '24', '--lang', 'en'] });
  await firstFrame(page);
  expect(await stored(page) === null, 'the first store failed');
  expect(await page.evaluate(() => window.persistAsked) === 1, 'persistent storage was not asked for on the first save');
  await answerGuide(page);
  await page.mouse.click(...OPEN_BUTTON);
  await page.waitForTimeout(1000);

  // The site's storage is cleared and, for a while, refused.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: server.url, storageTypes: 'indexeddb' });
  await page.evaluate(() => { window.storageBlocked = true; window.Module.saveStore.keepNow(); });
  await page.waitForFunction(() => window.Module.saveStore.told.includes('refused'), null, { timeout: 20000 });
  await page.waitForTimeout(4000); // a retry or two, refused too: told once only
  await page.screenshot({ path: join(outDir, 'storage-refused.png') });
  expect(JSON.stringify(await told(page)) === '["refused"]', `told ${JSON.stringify(await told(page))}`);

  // Storage comes back: the next try stores the whole save again, and says so.
  await page.evaluate(() => { window.storageBlocked = false; });
  await page.waitForFunction(() => window.Module.saveStore.told.includes('kept'), null, { timeout: 20000 });
  const left = await lastStore(page);
  const state = await readSave(page);
  await page.close();
  const again = await nextVisitFinds(context, left, 'the save as the game left it');
  const back = await readSave(again, true);
  expect(back.open === 1 && back.minute >= state.minute, `the next visit found ${JSON.stringify(back)}, the game left ${JSON.stringify(state)}`);
  expect(page.problems.every((p) => /could not be kept/.test(p)), page.problems.join('; '));
  expect(again.problems.length === 0, again.problems.join('; '));
});

await test('a save the browser cannot read at the start is told and never written over', async ({ newContext }) => {
  const context = await newContext({ viewport: DESIGN_VIEW });
  const first = await openGame(context, { args: ['--seed', '26', '--lang', 'en'] });
  await firstFrame(first);
  const kept = await lastStore(first);
  await first.close();

  const blocked = await openGame(context, { args: ['--seed', '27', '--lang', 'zh'], blockStorage: true });
  await firstFrame(blocked);
  await blocked.waitForFunction(() => window.Module.saveStore.told.includes('unread'), null, { timeout: 10000 });
  await blocked.waitForTimeout(600);
  await blocked.screenshot({ path: join(outDir, 'storage-unread.png') });
  // Storage works again, but this session plays a new game: it must not replace the stored one.
  await blocked.evaluate(() => { window.storageBlocked = false; window.Module.saveStore.keepNow(); });
  await stored(blocked);
  await blocked.close();

  await nextVisitFinds(context, kept, 'the save stored before: a session that could not read it wrote over it');
});

await test('a reload keeps the clock: the day\'s state is stored when the page is hidden or left', async ({ newContext }) => {
  const context = await newContext({ viewport: DESIGN_VIEW });
  const page = await openGame(context, { args: ['--seed', '29', '--lang', 'en'] });
  await firstFrame(page);
  await answerGuide(page);
  await page.mouse.click(...OPEN_BUTTON);
  await page.waitForTimeout(6000); // a dozen game minutes
  await stored(page);
  const before = await readSave(page); // what the game itself stored so far
  await page.reload();
  await firstFrame(page);
  const after = await page.evaluate(() => window.loadedSave);
  expect('save.db' in after, 'nothing was loaded after the reload');
  const state = await readSave(page); // the game has begun on it: its clock only goes forwards
  expect(state.open === 1, 'the day was no longer open after the reload');
  expect(state.minute >= 8 && state.minute > before.minute,
    `after the reload the clock stands at minute ${state.minute} (stored before it: ${before.minute})`);
  expect(page.problems.length === 0, page.problems.join('; '));
});


await test('export then import gives the same game; a file that is no save is kept aside and changes nothing', async ({ newContext }) => {
  const from = await openGame(await newContext({ viewport: DESIGN_VIEW }), { args: ['--seed', '31', '--lang', 'en'] });
  await firstFrame(from);
  await answerGuide(from);
  await from.mouse.click(...OPEN_BUTTON);
  await from.waitForTimeout(2500);
  const download = await fromSettings(from, EXPORT_BUTTON, 'download');
  await from.screenshot({ path: join(outDir, 'save-file-settings.png') });
  expect(download.suggestedFilename() === 'save.db', `the download is called ${download.suggestedFilename()}`);
  const exported = join(scratch, 'exported.db');
  await download.saveAs(exported);
  const exportedDump = dumpOf(exported);
  expect(/INSERT INTO day VALUES\(1,1,[1-9]/.test(exportedDump), 'the exported save does not hold the running day\'s clock');

  // Another browser profile takes it: the page starts again on exactly that save.
  const to = await openGame(await newContext({ viewport: DESIGN_VIEW }), { args: ['--seed', '32', '--lang', 'en'] });
  await firstFrame(to);
  await answerGuide(to);
  const importFile = async (file) => (await fromSettings(to, IMPORT_BUTTON, 'filechooser')).setFiles(file);
  await to.evaluate(() => { window.beforeImport = true; });
  await importFile(exported);
  await to.waitForFunction(() => !window.beforeImport && window.loadedFiles, null, { timeout: 30000 });
  await firstFrame(to);
  const dir = mkdtempSync(join(scratch, 'imported-'));
  for (const [name, bytes] of await to.evaluate(() => window.loadedFiles)) writeFileSync(join(dir, name), Buffer.from(bytes));
  expect(dumpOf(join(dir, 'save.db')) === exportedDump, 'the imported save differs from the exported one');
  await to.waitForTimeout(1500);
  await to.screenshot({ path: join(outDir, 'save-file-imported.png') });

  // A file that is no save: told, kept aside, never applied.
  const before = await readSave(to);
  const junk = join(scratch, 'junk.db');
  writeFileSync(junk, 'SQLite format 3\0 but nothing after it');
  await answerGuide(to);
  await importFile(junk);
  await to.waitForFunction(() => Object.keys(window.listSave()).some((n) => n.startsWith('imported.db.damaged-')), null, { timeout: 10000 });
  await to.waitForTimeout(800);
  await to.screenshot({ path: join(outDir, 'save-file-rejected.png') });
  const after = await readSave(to);
  expect(after.day === before.day && after.cash === before.cash && after.level === before.level,
    `a rejected file changed the game: ${JSON.stringify(before)} → ${JSON.stringify(after)}`);
  expect(!('import.db' in await to.evaluate(() => window.listSave())), 'the rejected file was left under its import name');
  expect(from.problems.length === 0 && to.problems.length === 0, [...from.problems, ...to.problems].join('; '));
});

// ---------------------------------------------------------------- the page

await test('the page speaks the game\'s language to the browser and to screen readers, and keeps the game out of a notch', async ({ newContext }) => {
  for (const [locale, lang] of [['zh-CN', 'zh-Hans'], ['en-GB', 'en']]) {
    const page = await openGame(await newContext({ locale }));
    const status = await page.evaluate(() => {
      const element = document.getElementById('status');
      return { live: element.getAttribute('aria-live'), role: element.getAttribute('role') };
    });
    expect(status.live === 'polite' && status.role === 'status', `${locale}: the status line is not announced: ${JSON.stringify(status)}`);
    await firstFrame(page);
    const seen = await page.evaluate(() => ({ lang: document.documentElement.lang, name: document.getElementById('canvas').getAttribute('aria-label'),
      role: document.getElementById('canvas').getAttribute('role') }));
    expect(seen.lang === lang, `${locale}: <html lang="${seen.lang}">`);
    expect(seen.role === 'img' && /Pelmora/.test(seen.name) && (lang === 'en') === !/餐厅/.test(seen.name),
      `${locale}: the canvas is named ${JSON.stringify(seen)}`);
  }
  // A phone with a notch and a home bar: the game's canvas stays inside the safe area and fills it.
  const context = await newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
  const page = await openGame(context, { args: ['--lang', 'en'] });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  await firstFrame(page);
  await page.waitForFunction(() => window.Module.canvas.height === Math.round((844 - 81) * devicePixelRatio), null, { timeout: 5000 });
  const box = await page.evaluate(() => { const r = window.Module.canvas.getBoundingClientRect(); return [r.top, r.bottom, r.left, r.right]; });
  expect(JSON.stringify(box) === JSON.stringify([47, 810, 0, 390]), `the canvas stands at ${box} (top, bottom, left, right)`);
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(outDir, 'page-notch.png') });
  expect(page.problems.length === 0, page.problems.join('; '));
});

await test('on a phone whose WebGL is drawn in software the canvas is backed by fewer pixels, never fewer than the page\'s', async ({ newContext }) => {
  const page = await openGame(await newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true }), { args: ['--lang', 'en'] });
  await firstFrame(page);
  const seen = await page.evaluate(() => ({ software: window.Module.backing.software, device: window.Module.backing.deviceRatio(),
    width: window.Module.canvas.width, height: window.Module.canvas.height }));
  expect(seen.device === 3, `the device's ratio reads ${seen.device}`);
  if (seen.software) // headless Chromium draws WebGL in software
    expect(seen.width * seen.height <= 0.401e6 && seen.width >= 390 && seen.width < 1170, `the canvas is backed by ${seen.width} × ${seen.height}`);
  else expect(seen.width === 1170, `with a graphics processor the canvas is backed by ${seen.width} × ${seen.height}`);
  await page.waitForTimeout(400);
  await page.screenshot({ path: join(outDir, 'phone-backing.png') });
  expect(page.problems.length === 0, page.problems.join('; '));
});

await test('share hands the text and the game\'s address to the browser\'s share sheet, else copies them and says so; no page opens', async ({ newContext }) => {
  const context = await newContext({ viewport: DESIGN_VIEW, permissions: ['clipboard-read', 'clipboard-write'] });
  let opened = 0;
  context.on('page', () => { opened++; });
  const address = server.url + '/pelmora.html';
  for (const shareSheet of ['recording', 'none']) {
    const page = await openGame(context, { args: ['--seed', '33', '--lang', 'en'], shareSheet });
    opened--; // the page itself
    await firstFrame(page);
    await answerGuide(page);
    await page.mouse.click(...SETTINGS_BUTTON);
    await page.waitForTimeout(1000);
    await page.mouse.click(...SHARE_BUTTON);
    if (shareSheet === 'recording') {
      const shared = await (await page.waitForFunction(() => window.shared, null, { timeout: 5000 })).jsonValue();
      expect(shared.text === 'I run my own restaurant in Pelmora!' && shared.url === address, `shared ${JSON.stringify(shared)}`);
    } else {
      await page.waitForTimeout(600);
      await page.screenshot({ path: join(outDir, 'share-copied.png') });
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      expect(copied === `I run my own restaurant in Pelmora! ${address}`, `copied ${JSON.stringify(copied)}`);
    }
    expect(page.url() === address, `the page went to ${page.url()}`);
    expect(page.problems.length === 0, page.problems.join('; '));
    await page.close();
  }
  expect(opened === 0, `${opened} other pages were opened`);
});

// ---------------------------------------------------------------- loading

await test('loading shows one progress bar over the game\'s files; each failure shows its message in the player\'s language and a retry that works', async ({ newContext }) => {
  const page = await openGame(await newContext(), { args: ['--lang', 'en'] });
  await firstFrame(page);
  const seen = await page.evaluate(() => window.progressSeen);
  expect(await page.locator('progress').count() === 1, 'not one progress bar');
  expect(seen.length >= 2 && seen[seen.length - 1] === 1 && seen.every((v, i) => i === 0 || v >= seen[i - 1]),
    `the bar went ${seen.map((v) => v.toFixed(2)).join(' ')}`);

  // Data that stops coming: a server that sends the start of pelmora.data and then nothing.
  const data = join(siteDir, published('data'));
  const stalling = await serveGame([siteDir], 0, {
    ['/' + published('data')]: (req, res) => {
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': statSync(data).size });
      res.write(readFileSync(data).subarray(0, 65536));
    },
  });
  const failures = [
    ['the WebAssembly answers 404', 'en', (r) => r.fulfill({ status: 404, body: 'no' }), published('wasm'), /could not be downloaded/],
    ['the data is cut off', 'zh', (r) => r.abort('connectionreset'), published('data'), /下载失败/],
    ['the script answers 404', 'en', (r) => r.fulfill({ status: 404, body: 'no' }), published('js'), /could not be downloaded/],
    ['the data stalls', 'en', null, 'stall', /stopped moving/],
    ['no WebAssembly', 'zh', null, 'no WebAssembly', /WebAssembly/],
    ['no memory', 'en', null, 'no memory', /not enough memory/],
  ];
  for (const [what, lang, answer, file, message] of failures) {
    const context = await newContext();
    if (answer) await context.route(`**/${file}`, answer);
    const options = { args: ['--lang', lang], loading: answer ? undefined : file };
    const failing = file === 'stall' ? await context.newPage() : await openGame(context, options);
    if (file === 'stall') {
      failing.problems = [];
      await failing.addInitScript(prepare, options);
      await failing.goto(`http://127.0.0.1:${stalling.address().port}/pelmora.html`);
    }
    await pageSays(failing, message, 20000);
    const shown = () => failing.evaluate(() => ({ text: document.getElementById('message').textContent,
      button: !document.getElementById('action').hidden && document.getElementById('action').textContent }));
    const said = await shown();
    await failing.waitForTimeout(1500); // nothing later writes over it
    const still = await shown();
    expect(message.test(still.text) && still.text === said.text, `${what}: the message went from ${said.text} to ${still.text}`);
    expect(still.button === (lang === 'zh' ? '重试' : 'Try again'), `${what}: the retry button reads ${still.button}`);
    await failing.screenshot({ path: join(outDir, `loading-${file.replace(/\W+/g, '-')}.png`) });
    if (answer) { // the file comes back: the retry plays
      await context.unroute(`**/${file}`);
      await failing.click('#action');
      await firstFrame(failing);
    }
  }
  stalling.closeAllConnections();
  stalling.close();
});

// ---------------------------------------------------------------- downloads and offline play

await test('the site sends compressed files with validators and long caching; a second visit downloads only what changed', async ({ newContext }) => {
  // As a server answers one request.
  const fetchOne = (path, headers = {}) => new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port: server.address().port, path, headers }, (res) => {
      let bytes = 0;
      res.on('data', (d) => { bytes += d.length; });
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, bytes }));
    });
    req.on('error', fail);
    req.end();
  });
  for (const [extension, accepts, coding, suffix] of [['wasm', 'gzip, deflate, br', 'br', '.br'], ['data', 'gzip', 'gzip', '.gz'], ['js', '', undefined, '']]) {
    const name = published(extension);
    const first = await fetchOne('/' + name, { 'Accept-Encoding': accepts });
    expect(first.status === 200 && first.headers['content-encoding'] === coding, `${name} for "${accepts}": ${first.status} ${first.headers['content-encoding']}`);
    expect(first.bytes === statSync(join(siteDir, name + suffix)).size, `${name}: ${first.bytes} bytes sent`);
    expect(/immutable/.test(first.headers['cache-control']) && first.headers.etag, `${name}: ${first.headers['cache-control']}, ETag ${first.headers.etag}`);
    const again = await fetchOne('/' + name, { 'Accept-Encoding': accepts, 'If-None-Match': first.headers.etag });
    expect(again.status === 304 && again.bytes === 0, `${name} again: ${again.status}`);
  }
  const page = await fetchOne('/pelmora.html');
  expect(page.headers['cache-control'] === 'no-cache' && page.headers.etag, `the page: ${page.headers['cache-control']}`);

  // In the browser, the service worker held back: what each visit takes from the network.
  const context = await newContext({ serviceWorkers: 'block' });
  const visit = async () => {
    const tab = await context.newPage();
    const cdp = await context.newCDPSession(tab);
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await tab.goto(server.url + '/pelmora.html');
    await firstFrame(tab);
    await tab.waitForTimeout(300);
    await tab.close();
    return bytes;
  };
  const firstVisit = await visit(), secondVisit = await visit();
  expect(firstVisit < 3.4e6, `the first visit took ${firstVisit} bytes`);
  expect(secondVisit < 20000, `the second visit took ${secondVisit} bytes`);
});

await test('a second visit plays with no network, from what the service worker kept', async ({ newContext }) => {
  const context = await newContext();
  const page = await openGame(context, { args: ['--seed', '35', '--lang', 'en'] });
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
  expect(manifest.display === 'standalone' && manifest.orientation === 'portrait' && manifest.icons.length === 2,
    `the manifest: ${JSON.stringify(manifest)}`);
  const kept = await lastStore(page);
  await page.close();
  await context.setOffline(true);
  const offline = await nextVisitFinds(context, kept, 'the save, offline');
  await offline.waitForTimeout(500);
  await offline.screenshot({ path: join(outDir, 'offline.png') });
  expect(offline.problems.length === 0, offline.problems.join('; '));
});

await test('a new build takes over on the next start, never under a page that is playing', async ({ newContext }) => {
  // A copy of the site on a server of its own, so that a new build can be put in its place.
  const copy = mkdtempSync(join(scratch, 'site-'));
  for (const file of readdirSync(siteDir)) copyFileSync(join(siteDir, file), join(copy, file));
  const own = await serveGame([copy], 0);
  const url = `http://127.0.0.1:${own.address().port}/pelmora.html`;
  const context = await newContext();
  const open = async () => {
    const page = await context.newPage();
    page.problems = [];
    page.on('pageerror', (e) => page.problems.push(e.message));
    await page.goto(url);
    return page;
  };
  const playing = await open();
  await firstFrame(playing);
  await playing.evaluate(() => navigator.serviceWorker.ready);
  // The new build: another page, and with it another worker.
  const edit = (file, from, to) => writeFileSync(join(copy, file), readFileSync(join(copy, file), 'utf8').replace(from, to));
  edit('pelmora.html', '<title>Pelmora</title>', '<title>Pelmora, next build</title>');
  edit('sw.js', /pelmora-[0-9a-f]+'/, "pelmora-next'");
  const meanwhile = await open();
  expect(await meanwhile.title() === 'Pelmora', 'a page opened while the game plays got the new build at once');
  let waiting = false;
  for (let i = 0; i < 50 && !waiting; i++) {
    await meanwhile.waitForTimeout(200);
    waiting = await meanwhile.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting);
  }
  expect(waiting, 'the new build\'s worker was not installed');
  await meanwhile.close();
  await playing.close();
  let next;
  for (let tries = 0; tries < 10; tries++) { // the old worker lets go once its last page has gone
    next = await open();
    if (await next.title() !== 'Pelmora') break;
    await next.close();
    await new Promise((done) => setTimeout(done, 300));
  }
  expect(await next.title() === 'Pelmora, next build', 'the next start did not get the new build');
  await firstFrame(next);
  expect(next.problems.length === 0, next.problems.join('; '));
  own.close();
});

// ---------------------------------------------------------------- the server

await test('web/serve.mjs answers bad requests with 400, keeps serving, and serves only the game\'s files', async () => {
  const script = join(dirname(fileURLToPath(import.meta.url)), '../../web/serve.mjs');
  const child = spawn(process.execPath, [script, gameDir, '0'], { stdio: ['ignore', 'pipe', 'pipe'] }); // the whole build folder
  let output = '';
  child.stdout.on('data', (d) => { output += d; });
  child.stderr.on('data', (d) => { output += d; });
  try {
    const port = await new Promise((done, fail) => {
      const timer = setTimeout(() => fail(new Error(`the server printed no address: ${output}`)), 10000);
      child.stdout.on('data', () => {
        const found = /127\.0\.0\.1:(\d+)\//.exec(output);
        if (found) { clearTimeout(timer); done(Number(found[1])); }
      });
    });
    // Paths as a client sends them, unchanged.
    const get = (path, method = 'GET') => new Promise((done, fail) => {
      const req = request({ host: '127.0.0.1', port, path, method }, (res) => { res.resume(); res.on('end', () => done(res.statusCode)); });
      req.on('error', fail);
      req.end();
    });
    const raw = (text) => new Promise((done) => {
      const socket = connect(port, '127.0.0.1', () => socket.write(text));
      let reply = '';
      socket.on('data', (d) => { reply += d; });
      socket.on('close', () => done(reply.split('\r\n')[0]));
      socket.on('error', () => done(reply.split('\r\n')[0]));
    });
    const cases = [
      ['//', 400], ['/%E0%A4%A', 400], ['/%00', 400], ['/pelmora.html%', 400],
      ['/', 200], ['/pelmora.html', 200], ['/pelmora.js?v=1', 200], ['/pelmora.wasm', 200], ['/pelmora.data', 200],
      ['/CMakeCache.txt', 404], ['/compile_commands.json', 404], ['/build.ninja', 404], ['/pelmora_tests_ui.js', 404],
      ['/pelmora_tests_ui.wasm', 404], ['/res/strings.plist', 404], ['/../CMakeLists.txt', 404], ['/%2e%2e/CMakeLists.txt', 404],
      ['/.', 404], ['/pelmora.html/', 404],
    ];
    for (const [path, status] of cases) {
      const got = await get(path);
      expect(got === status, `GET ${path}: ${got}, not ${status}`);
    }
    expect(await get('/pelmora.html', 'POST') === 405, 'a POST was not refused');
    expect(/^HTTP\/1\.1 400/.test(await raw('this is not HTTP\r\n\r\n')), 'a request that is not HTTP got no 400');
    expect(await get('/pelmora.html') === 200, `the server stopped serving: ${output}`);
    expect(child.exitCode === null, `the server exited: ${output}`);
  } finally {
    child.kill();
  }
});

// The lines a game printed that start with `prefix`, one string.
const linesOf = (text, prefix) => text.split('\n').filter((line) => line.startsWith(prefix)).join('\n');

// Plays `args` in a page to the end of main(); what it printed.
async function printedBy(newContext, args, files) {
  const page = await openGame(await newContext(), { args, files });
  await page.waitForFunction(() => window.mainReturned, null, { timeout: 240000 });
  expect(page.problems.length === 0, page.problems.join('; '));
  return page.printed.join('\n');
}

// Plays `args` with the native game on the data folder `data` (a new one by default); what it printed.
function runNative(args, data = mkdtempSync(join(scratch, 'native-'))) {
  const run = spawnSync(nativeGame, [...args, '--data-dir', data], { encoding: 'utf8', cwd: scratch });
  expect(run.status === 0, `the native game failed: ${run.stderr}`);
  return run.stdout;
}

await test('the same seed gives the same 30 day lines natively and in the browser', async ({ newContext }) => {
  const args = ['--seed', '7', '--lang', 'en', '--headless', '--autoplay', '--days', '30'];
  const native = linesOf(runNative(args), 'day ');
  expect(native.split('\n').filter((line) => /^day \d+: cash /.test(line)).length === 30, `the native game printed ${native}`);
  const web = linesOf(await printedBy(newContext, args), 'day ');
  expect(web === native, `the browser printed\n${web}\nwhere the native game printed\n${native}`);
});

await test('a replay recorded natively gives the same checksums in the browser, headless and offscreen', async ({ newContext }) => {
  const script = join(scratch, 'session.txt');
  writeFileSync(script, 'wait 0.5\ntap 320 594\nwait 0.6\ntap 320 594\nwait 3\ntap 320 594\nwait 1\n' +
    'drag 300 500 200 400 0.5\nwheel 320 480 2\nwait 1\ntap 185 650\nwait 3\n');
  const replayFile = join(scratch, 'session.rpl');
  const recorded = linesOf(runNative(['--seed', '7', '--lang', 'en', '--script', script, '--screenshot', join(outDir, 'replay-native.png'),
    '--record', replayFile]), 'checksum ');
  expect(/checksum end: [0-9a-f]{16}$/.test(recorded), `the recording printed ${recorded}`);
  const files = { '/session.rpl': readFileSync(replayFile, 'utf8') };
  for (const how of [['--headless'], ['--screenshot', '/replay.png']]) {
    const web = linesOf(await printedBy(newContext, ['--replay', '/session.rpl', ...how], files), 'checksum ');
    expect(web === recorded, `${how[0]}: the browser printed\n${web}\nwhere the recording printed\n${recorded}`);
  }
});

await test('a desktop save imported into the page, played on, exported and played on by the desktop plays as all-native play', async ({ newContext }) => {
  // Three days on the desktop; then three more and three after those, all native, for reference.
  const desktop = mkdtempSync(join(scratch, 'desktop-'));
  const native = (seed, data) => linesOf(runNative(['--seed', String(seed), '--lang', 'en', '--headless', '--autoplay', '--days', '3'], data), 'day ');
  native(7, desktop);
  const reference = mkdtempSync(join(scratch, 'reference-'));
  copyFileSync(join(desktop, 'save.db'), join(reference, 'save.db'));
  const [nativeOn, nativeAfter] = [native(9, reference), native(11, reference)];
  expect(/^day 4: cash /.test(nativeOn) && /^day 7: cash /.test(nativeAfter), `the desktop played\n${nativeOn}\n${nativeAfter}`);

  // The page takes the desktop's save through the settings panel and starts again on it.
  const context = await newContext({ viewport: DESIGN_VIEW });
  const page = await openGame(context, { args: ['--seed', '40', '--lang', 'en'] });
  await firstFrame(page);
  await answerGuide(page);
  await page.evaluate(() => { window.beforeImport = true; });
  await (await fromSettings(page, IMPORT_BUTTON, 'filechooser')).setFiles(join(desktop, 'save.db'));
  await page.waitForFunction(() => !window.beforeImport && window.loadedFiles, null, { timeout: 30000 });
  await firstFrame(page);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(outDir, 'desktop-save-imported.png') });
  await lastStore(page);
  await page.close();

  // Three days played on in the browser, with the seed the desktop's next three had.
  const playing = await openGame(context, { args: ['--seed', '9', '--lang', 'en', '--headless', '--autoplay', '--days', '3'] });
  await playing.waitForFunction(() => window.mainReturned, null, { timeout: 240000 });
  await stored(playing);
  const webOn = linesOf(playing.printed.join('\n'), 'day ');
  expect(webOn === nativeOn, `the browser played on\n${webOn}\nwhere the desktop played\n${nativeOn}`);
  expect(playing.problems.length === 0, playing.problems.join('; '));
  await playing.close();

  // Exported through the settings panel, the save plays on the desktop as the desktop's own did.
  const back = await openGame(context, { args: ['--seed', '41', '--lang', 'en'] });
  await firstFrame(back);
  await back.waitForTimeout(1000);
  const download = await fromSettings(back, EXPORT_BUTTON, 'download');
  const returned = mkdtempSync(join(scratch, 'returned-'));
  await download.saveAs(join(returned, 'save.db'));
  await back.close();
  const after = native(11, returned);
  expect(after === nativeAfter, `the exported save played on\n${after}\nwhere the desktop's own played\n${nativeAfter}`);
  expect(page.problems.length === 0 && back.problems.length === 0, [...page.problems, ...back.problems].join('; '));
});

await test('a recorded first week gives the same day checksums headless, offscreen, in a window under Xvfb and in the browser', async ({ newContext }) => {
  // A save whose guide is over, played for its first week: each morning the start button, then a tap
  // at the door every two seconds, which lets the waiting guests in (with no staff they leave
  // unserved). Recorded offscreen on a small picture, which draws quicker.
  const start = mkdtempSync(join(scratch, 'week-start-'));
  runNative(['--headless', '--seconds', '0.1'], start);
  for (const file of readdirSync(start).filter((f) => f.endsWith('.db')))
    execFileSync('sqlite3', [join(start, file), "UPDATE ext SET data = 'done:1;' WHERE id = 1"]);
  const copyOfStart = () => {
    const dir = mkdtempSync(join(scratch, 'week-'));
    for (const file of readdirSync(start)) copyFileSync(join(start, file), join(dir, file));
    return dir;
  };
  let script = 'wait 0.5\n';
  for (let round = 1; round <= 8; round++) { // a day's length varies with what happens in it: eight rounds make seven days
    script += 'tap 80 198\n' + 'wait 2\ntap 46 162\n'.repeat(190) + 'wait 20\n';
  }
  writeFileSync(join(scratch, 'week.txt'), script);
  const week = join(scratch, 'week.rpl');
  const recorded = linesOf(runNative(['--seed', '7', '--lang', 'en', '--size', '160x240', '--script', join(scratch, 'week.txt'),
    '--screenshot', join(outDir, 'week-recorded.png'), '--record', week], copyOfStart()), 'checksum ');
  for (let day = 1; day <= 7; day++) expect(recorded.includes(`checksum day ${day}: `), `the recording printed\n${recorded}`);
  expect(readFileSync(week, 'utf8').includes('\nstart save '), 'the week does not start from the save');

  const ways = {
    headless: linesOf(runNative(['--replay', week, '--headless'], copyOfStart()), 'checksum '),
    offscreen: linesOf(runNative(['--replay', week, '--screenshot', join(outDir, 'week-offscreen.png')], copyOfStart()), 'checksum '),
  };
  const inAWindow = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1200x24', 'env', 'SDL_VIDEODRIVER=x11', 'SDL_AUDIODRIVER=dummy',
    nativeGame, '--replay', week, '--speed', '1000', '--data-dir', copyOfStart()], { encoding: 'utf8', cwd: scratch, timeout: 180000 });
  expect(inAWindow.status === 0, `the window under Xvfb failed (${inAWindow.status}): ${inAWindow.stderr}`);
  ways['the window under Xvfb'] = linesOf(inAWindow.stdout, 'checksum ');
  // In the browser the save folder starts as the week's did.
  const startFiles = Object.fromEntries(readdirSync(start).map((f) => [`/save/${f}`, Array.from(readFileSync(join(start, f)))]));
  const files = { '/week.rpl': readFileSync(week, 'utf8'), ...startFiles };
  ways['the browser, headless'] = linesOf(await printedBy(newContext, ['--replay', '/week.rpl', '--headless'], files), 'checksum ');
  const page = await openGame(await newContext(), { args: ['--replay', '/week.rpl', '--speed', '1000'], files });
  const playing = Date.now();
  while (!page.printed.some((line) => line.startsWith('checksum end: ')) && Date.now() - playing < 180000) await page.waitForTimeout(500);
  await page.screenshot({ path: join(outDir, 'week-browser.png') });
  ways['the browser\'s window'] = linesOf(page.printed.join('\n'), 'checksum ');
  expect(page.problems.length === 0, page.problems.join('; '));
  for (const [way, lines] of Object.entries(ways))
    expect(lines === recorded, `${way} printed\n${lines}\nwhere the recording printed\n${recorded}`);
});

await test('the settings panel downloads the session\'s replay and plays one on a save of its own, by taps, for a new game and a returning player; a file that is no replay changes nothing', async ({ newContext }) => {
  const page = await openGame(await newContext({ viewport: DESIGN_VIEW }), { args: ['--seed', '5', '--lang', 'en'] });
  await firstFrame(page);
  await answerGuide(page); // the day is not opened: no guide line comes over the panel
  const closeBoxes = async (boxes) => {
    for (let i = 0; i < boxes; i++) { // each closes in turn, once the one above it has gone
      await page.keyboard.press('Escape', { delay: 50 });
      await page.waitForTimeout(800);
    }
  };
  // The session's replay, downloaded through the panel; the checksums it gives natively on `data`.
  const downloadSession = async (name, start, data) => {
    const download = await fromSettings(page, REPLAY_DOWNLOAD_BUTTON, 'download');
    expect(download.suggestedFilename() === 'pelmora-replay.txt', `the download is called ${download.suggestedFilename()}`);
    const file = join(scratch, name);
    await download.saveAs(file);
    const session = readFileSync(file, 'utf8');
    expect(session.startsWith('pelmora replay 1\n') && session.includes(`\nseed 5\nlang en\nstart ${start}`),
      `the session's replay is\n${session}`);
    const native = linesOf(runNative(['--replay', file, '--headless'], data), 'checksum ');
    expect(/checksum end: /.test(native), `the native replay printed ${native}`);
    await closeBoxes(1);
    return { file, native };
  };
  // Plays `file` through the panel: the page reloads, plays it and offers the way back to the game.
  const playSession = async ({ file, native }, round) => {
    const from = page.printed.length;
    await (await fromSettings(page, REPLAY_PLAY_BUTTON, 'filechooser')).setFiles(file);
    await page.waitForFunction(() => window.Module && window.Module.arguments && window.Module.arguments[0] === '--replay', null,
      { timeout: 30000 });
    const playing = Date.now();
    const printed = () => page.printed.slice(from);
    while (!printed().some((line) => line.startsWith('checksum end: ')) && Date.now() - playing < 60000) await page.waitForTimeout(200);
    const played = linesOf(printed().join('\n'), 'checksum ');
    expect(played === native, `${round}: the page played\n${played}\nwhere the native game played\n${native}`);
    // On a save folder of its own: an empty one for a new game, else a copy of the session's start,
    // and nothing of the replay stored in the browser.
    const own = await page.evaluate(() => window.Module.saveStore.stopped &&
      (Object.keys(window.loadedSave).length === 0 || window.Module.ENV.PELMORA_DATA_DIR === '/replay'));
    expect(own, `${round}: the replay did not play on a save folder of its own`);
    await pageSays(page, /The replay has ended/);
    await page.screenshot({ path: join(outDir, 'replay-ended.png') });
    await page.click('#action');
    await page.waitForFunction(() => window.Module && window.Module.arguments && window.Module.arguments[0] === '--seed', null,
      { timeout: 30000 });
    await firstFrame(page);
    expect('save.db' in await page.evaluate(() => window.loadedSave), `${round}: the way back did not find the player's save`);
  };

  const newGame = await downloadSession('new-game.rpl', 'new game\n');
  await page.screenshot({ path: join(outDir, 'replay-settings.png') });

  // A file that is no replay: told, and the game goes on.
  const junk = join(scratch, 'junk.txt');
  writeFileSync(junk, 'a shopping list\n');
  await page.evaluate(() => { window.beforeJunk = true; });
  await (await fromSettings(page, REPLAY_PLAY_BUTTON, 'filechooser')).setFiles(junk);
  const started = Date.now();
  while (!page.printed.some((line) => line.startsWith('page: the replay picked cannot be played')) && Date.now() - started < 10000)
    await page.waitForTimeout(200);
  await page.waitForTimeout(800);
  await page.screenshot({ path: join(outDir, 'replay-refused.png') });
  expect(page.printed.some((line) => /^page: the replay picked cannot be played: .*is not a pelmora replay/.test(line)),
    `the refusal was not said: ${page.printed.join('\n')}`);
  expect(await page.evaluate(() => window.beforeJunk), 'the page reloaded to play the junk');
  await closeBoxes(2);
  await playSession(newGame, 'a new game');

  // Back in the game the session starts from the save kept in the browser: its replay plays on the
  // save as this session found it, natively and in the page alike.
  await page.waitForTimeout(1000);
  const kept = await page.evaluate(() => window.Module.FS.readdir('/save/replay-start').filter((n) => n[0] !== '.')
    .map((name) => [name, Array.from(window.Module.FS.readFile('/save/replay-start/' + name))]));
  expect(kept.some(([name]) => name === 'save.db'), `the session's start was not kept: ${kept.map(([n]) => n)}`);
  const start = mkdtempSync(join(scratch, 'session-start-'));
  for (const [name, bytes] of kept) writeFileSync(join(start, name), Buffer.from(bytes));
  const returning = await downloadSession('returning.rpl', 'save ', start);
  await playSession(returning, 'a returning player');
  expect(page.problems.length === 0, page.problems.join('; '));

  // A replay the game refuses when the page reloads for it (from the console, or a new build took over
  // meanwhile) is said, with the way back.
  const text = readFileSync(returning.file, 'utf8');
  await page.evaluate((t) => window.Module.playReplay(t), text.replace(/\nversion [^\n]*\n/, '\nversion 0.0.1\n'));
  await pageSays(page, /cannot be played here/);
  await page.click('#action');
  await page.waitForFunction(() => window.Module && window.Module.arguments && window.Module.arguments[0] === '--seed', null,
    { timeout: 30000 });
  await firstFrame(page);
});

// The web benchmark's page (bench/web/BusyPage.cpp): the busy restaurant drawn in its window by WebGL.
await test('the benchmark\'s busy frame draws the restaurant in the window in a few WebGL calls, uploads nothing, and looks as with a texture per picture', async ({ newContext }) => {
  execFileSync('cmake', ['--build', gameDir, '--target', 'pelmora_busy'], { stdio: ['ignore', 'ignore', 'inherit'] });
  const busy = await serveGame([siteDir, gameDir], 0, {}, ['html', 'js', 'wasm', 'data'].map((ext) => `pelmora_busy.${ext}`));
  try {
    const frame = async (query) => {
      const page = await (await newContext({ viewport: DESIGN_VIEW })).newPage();
      const problems = [];
      page.on('pageerror', (e) => problems.push(e.message));
      await page.goto(`http://127.0.0.1:${busy.address().port}/pelmora_busy.html${query}`);
      const result = await (await page.waitForFunction(() => window.Module && window.Module.benchResult, null, { timeout: 300000 })).jsonValue();
      const window = Buffer.from(await page.evaluate(() => Array.from(window.Module.FS.readFile('/busy-window.png'))));
      writeFileSync(join(outDir, `busy-window${query ? '-own' : ''}.png`), window);
      await page.waitForTimeout(200); // what the page does once main() has returned
      expect(!result.error, `${query || 'shared pages'}: ${result.error}`);
      expect(problems.length === 0, `${query || 'shared pages'}: ${problems.join('; ')}`);
      return { ...result, picture: readPng(window) };
    };
    const shared = await frame(''), own = await frame('?pages=off');
    expect(shared.glUploads === 0 && own.glUploads === 0, `a frame uploaded ${shared.glUploads} and ${own.glUploads} pictures that had not changed`);
    // The ground kept as one picture for the view, the pictures that replace what lies below, the rest.
    expect(shared.glDrawCalls <= 4, `the frame took ${shared.glDrawCalls} WebGL draw calls`);
    expect(own.glDrawCalls > 10 * shared.glDrawCalls, `a texture per picture took ${own.glDrawCalls} draw calls, shared pages ${shared.glDrawCalls}`);
    // The device rounds texture points at their last bit, which moves a blend by a step at most.
    const diff = comparePictures(shared.picture, own.picture, 1);
    expect(diff.sameSize && diff.beyond === 0, `drawn from shared pages ${diff.beyond} pixels differ by up to ${diff.largest}`);
  } finally {
    busy.close();
  }
});

server.close();
rmSync(scratch, { recursive: true, force: true });
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
