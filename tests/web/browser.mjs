// What the browser test and the budget figures share: the local server for build-web/ and
// Debian's chromium with WebGL 2 on SwiftShader.
import { spawn } from 'node:child_process';
import { accessSync, constants, existsSync } from 'node:fs';
import { createInterface } from 'node:readline';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const built = process.env.CV_WEB_BUILD || path.join(root, 'build-web');
export const minute = 60_000;

// Chromium from CHROMIUM, else the first on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  return '/usr/bin/chromium';
}

// Starts web/serve.py on a free port; resolves to { base, stop }.
export async function startServer() {
  if (!existsSync(path.join(built, 'cargovane.wasm'))) throw new Error(`no web build in ${built}: run tools/web.sh --build`);
  const server = spawn('python3', [path.join(root, 'web/serve.py'), built, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const base = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error(`web/serve.py ended (${code})`)));
    createInterface({ input: server.stdout }).once('line', resolve);
  });
  return { base, stop: () => server.kill() };
}

// A fresh browser with a profile of its own (so IndexedDB starts empty).
export function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-sync',
    '--disable-background-networking', '--disable-component-update', '--disable-quic',
    // A page in a background tab still gets its frames.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // chromium refuses to start as root otherwise
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args, protocolTimeout: 5 * minute });
}

// A page of the game that keeps its console lines (page.lines).
export async function openPage(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.lines.push('page error: ' + error.message));
  return page;
}

// Waits for the end of a run of a given length; returns its status and its dump as { NAME: VALUE }.
export async function finishedRun(page, timeout = 4 * minute) {
  await page.waitForFunction(() => document.documentElement.dataset.finished !== undefined ||
    document.documentElement.dataset.error !== undefined, { timeout, polling: 50 });
  const status = await page.evaluate(() => document.documentElement.dataset.finished);
  const dump = {};
  for (const line of page.lines) {
    const m = /^([^ ]+) = (.*)$/.exec(line);
    if (m) dump[m[1]] = m[2];
  }
  return { status, dump };
}
