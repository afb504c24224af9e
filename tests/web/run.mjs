// The web game's tests in a real browser: node tests/web/run.mjs GAME NATIVE OUT
//   GAME    the web build's folder (pelmora.html and its files)
//   NATIVE  the native pelmora, whose --screenshot the browser's offscreen frame must equal
//   OUT     a folder for the pictures the tests take, to look at
// The game is served on 127.0.0.1 and opened in headless Chromium (found on PATH, or in
// $PELMORA_CHROMIUM) with a fresh profile per test. Closes with "N passed, N failed".

import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { serveGame } from '../../web/serve.mjs';
import { chromium, launchOptions } from './browser.mjs';
import { comparePictures, readPng } from './png.mjs';

const [gameDir, nativeGame, outDir] = process.argv.slice(2).map((p) => p && resolve(p));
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
// folder held when the game was about to start, and a hook just before main().
function prepare({ args, damageSave }) {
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
      if (damageSave) window.Module.FS.writeFile('/save/save.db', 'this is no database');
    },
    postRun: [() => { window.mainReturned = true; }],
  };
  if (args) window.Module.arguments = args;
  window.listSave = listSave;
}

async function openGame(context, options = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (/pelmora:|Aborted/.test(m.text())) problems.push(m.text()); });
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

// ---------------------------------------------------------------- running the tests

const results = [];
async function test(name, body) {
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

const server = await serveGame([gameDir], 0);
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
    const state = { error, loaded: await page.evaluate(() => window.loadedSave), now: await page.evaluate(() => window.listSave()),
      problems: page.problems };
    await context.close();
    return state;
  };
  const first = await visit({ args: ['--seed', '3', '--lang', 'en'] });
  expect(first.error === null, `the save could not be stored: ${first.error}`);
  expect(Object.keys(first.loaded).length === 0, `a fresh profile came with files: ${Object.keys(first.loaded)}`);
  expect('save.db' in first.now, `no save.db was written: ${Object.keys(first.now)}`);
  const second = await visit({ args: ['--seed', '4', '--lang', 'en'] });
  const same = (a, b) => JSON.stringify(Object.entries(a).sort()) === JSON.stringify(Object.entries(b).sort());
  expect(same(second.loaded, first.now),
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

server.close();
rmSync(scratch, { recursive: true, force: true });
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
