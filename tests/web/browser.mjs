// Headless Chromium for the browser tests and the web benchmark: found on PATH (or in
// $PELMORA_CHROMIUM), started quietly, driven through playwright-core.

import { existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';

export { chromium } from 'playwright-core';

function findChromium() {
  if (process.env.PELMORA_CHROMIUM) return process.env.PELMORA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  throw new Error('no chromium on PATH (or in $PELMORA_CHROMIUM)');
}

// Without these Chromium keeps calling out to the network, which this machine refuses.
const QUIET = ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync'];

export const launchOptions = { executablePath: findChromium(), args: QUIET, timeout: 60000 };
