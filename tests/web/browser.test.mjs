// The web build played in a real browser: Debian's chromium (WebGL 2 on SwiftShader) driven by
// puppeteer-core, against web/serve.py serving build-web/ (tools/web.sh --build makes it).
// Every run has a fixed frame step (fps=60), so the game does not depend on how fast SwiftShader
// draws; every wait is for something the page reports (a scene drawn, a frame count, the end of a
// run), with generous time limits for a slow machine.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { built, finishedRun, launch, minute, openPage as openBrowserPage, root, startServer } from './browser.mjs';

// The 16:10 page the game lays out for, so the whole viewport is the game's box.
const viewport = { width: 800, height: 500, hasTouch: true };

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

const openPage = (browser) => openBrowserPage(browser, viewport);

async function visit(page, query) {
  page.lines.length = 0;
  await page.goto(`${server.base}?${query}`, { waitUntil: 'load' });
}

function failureText(page) {
  return page.lines.slice(-30).join('\n');
}

// Waits until the scene has been drawn and `frames` more frames have passed (screens settle
// their intro tweens first).
async function waitForScene(page, scene, frames = 0, timeout = 2 * minute) {
  try {
    await page.waitForFunction(
      (name, more) => window.Module?.cvScene === name && Module.cvFrame >= Module.cvSceneFrame + more,
      { timeout, polling: 50 }, scene, frames);
  } catch (error) {
    const shown = await page.evaluate(() => window.Module?.cvScene);
    throw new Error(`scene "${scene}" was not drawn (the page shows "${shown}"):\n${failureText(page)}`);
  }
}

async function waitFrames(page, frames) {
  const from = await page.evaluate(() => Module.cvFrame);
  await page.waitForFunction((n) => Module.cvFrame >= n, { timeout: minute, polling: 20 }, from + frames);
}

// Waits for the end of a run of a given length, which must end well; returns its dump.
async function finishedDump(page) {
  const { status, dump } = await finishedRun(page);
  assert.equal(status, '0', `the run did not end well:\n${failureText(page)}`);
  return dump;
}

async function screenPointOf(page, name) {
  const text = await page.evaluate((n) => Module.ccall('cvScreenPointOf', 'string', ['string'], [n]), name);
  assert.ok(text, `"${name}" is not on the screen`);
  const [x, y] = text.split(' ').map(Number);
  return { x, y };
}

// The middle of a level's Start button: it stands at (W / 2.7, H / 1.5) from the top-left, W / 4 by H / 4.
function startButton() {
  const { width: W, height: H } = viewport;
  return { x: W / 2.7 + W / 8, y: H / 1.5 + H / 8 };
}

// A finger down, held for two frames, and up: the game sees a tap whatever the frame timing.
async function touch(page, { x, y }) {
  await page.touchscreen.touchStart(x, y);
  await waitFrames(page, 2);
  await page.touchscreen.touchEnd();
}

async function click(page, { x, y }) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await waitFrames(page, 2);
  await page.mouse.up();
}

// The colour of the page's pixel at (x, y), from a screenshot of what the browser shows.
async function pixels(page, points) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, at) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return at.map(({ x, y }) => Array.from(context.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)));
  }, png, points);
}

test('the hub draws, touch, mouse and keys play level 1 to its end, and a reload finds level 2 open', { timeout: 12 * minute }, async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await visit(page, 'fps=60');
    // Three seconds of the hub's frames: its boxes have flown in and turn on their places.
    await waitForScene(page, 'hub', 180);
    const drawn = page.lines.map((l) => /^scene "hub" first drawn (\d+) ms/.exec(l)).find(Boolean);
    console.log(`# hub first drawn ${drawn?.[1]} ms after navigation`);

    // The hub's sky (blue), its meadow (green) and the orange Levels box (its faces turn in the
    // light, so only the hue is certain, somewhere near its middle).
    const levels = await screenPointOf(page, 'BoxLevels');
    const near = [];
    for (let dx = -20; dx <= 20; dx += 10) for (let dy = -20; dy <= 20; dy += 10) near.push({ x: levels.x + dx, y: levels.y + dy });
    const [sky, meadow, ...box] = await pixels(page, [{ x: 20, y: 10 }, { x: 20, y: viewport.height * 0.6 }, ...near]);
    assert.ok(sky[2] > sky[0] + 40, `the sky is not blue: ${sky}`);
    assert.ok(meadow[1] > meadow[0] + 20 && meadow[1] > meadow[2] + 20, `the meadow is not green: ${meadow}`);
    const orange = box.filter(([r, g, b]) => r >= g && g > b + 30 && r > b + 60);
    assert.ok(orange.length >= box.length / 2, `the Levels box is not orange: ${box.join(' | ')}`);

    await touch(page, levels);
    await waitForScene(page, 'levelselectionpage', 60);
    await click(page, await screenPointOf(page, 'level1'));
    await waitForScene(page, 'TruckSelection', 60);
    await touch(page, { x: viewport.width / 2, y: viewport.height * 0.475 });  // the truck in front
    await waitForScene(page, 'LEVEL1', 60);

    await touch(page, startButton());
    await page.waitForFunction(() => Module.ccall('cvValueOf', 'string', ['string'], ['JControlledCar.started']) === 'true',
      { timeout: minute, polling: 50 });

    // The Up arrow holds the accelerator, as the on-screen pedal does.
    await page.keyboard.down('ArrowUp');
    await page.waitForFunction(() => Module.ccall('cvValueOf', 'string', ['string'], ['multitouch.accelG']) === 'true',
      { timeout: minute, polling: 20 });
    await page.keyboard.up('ArrowUp');

    await page.evaluate(() => Module._cvStartAutopilot());
    await waitForScene(page, 'levelcomplete', 0, 8 * minute);
    await page.evaluate(() => window.cvProgressSaved());

    await visit(page, 'fps=60&frames=3&dump=1');
    const dump = await finishedDump(page);
    assert.equal(dump['pref.LevelsUnlocked'], '2', failureText(page));
  } finally {
    await browser.close();
  }
});

test('address parameters are the runner\'s options, the dump reaches the console, the pixel ratio is capped', { timeout: 5 * minute }, async () => {
  const browser = await launch();
  try {
    const page = await openBrowserPage(browser, { ...viewport, deviceScaleFactor: 3 });
    await visit(page, 'scene=levelcomplete&set=JControlledCar.currentlevel=4&set=JControlledCar.timeseconds=25' +
      '&set=selectlevel.goodscount=3&prefs=memory&fps=60&frames=30&dump=1');
    const dump = await finishedDump(page);
    assert.equal(dump.scene, 'levelcomplete');
    assert.equal(dump['JControlledCar.currentlevel'], '4');
    assert.equal(dump['pref.LevelsUnlocked'], '5');
    // A phone's three device pixels to the CSS pixel are drawn at two.
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.clientWidth]);
    assert.deepEqual(canvas, [2 * viewport.width, viewport.width]);

    await visit(page, 'frames=lots');
    await page.waitForFunction(() => document.documentElement.dataset.error !== undefined, { timeout: minute });
    const error = await page.evaluate(() => document.getElementById('error-text').textContent);
    assert.match(error, /bad value "lots" for --frames/);
  } finally {
    await browser.close();
  }
});

test('P pauses a running level, as the browser keeps Escape for leaving full screen', { timeout: 5 * minute }, async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await visit(page, 'scene=LEVEL1&prefs=memory&fps=60');
    await waitForScene(page, 'LEVEL1', 60);
    await touch(page, startButton());
    await page.waitForFunction(() => Module.ccall('cvValueOf', 'string', ['string'], ['JControlledCar.started']) === 'true',
      { timeout: minute, polling: 50 });
    await page.keyboard.press('p');
    await page.waitForFunction(() => Module.ccall('cvValueOf', 'string', ['string'], ['JControlledCar.ispaused']) === 'true',
      { timeout: minute, polling: 50 });
  } finally {
    await browser.close();
  }
});

test('a second tab plays from the stored progress but never overwrites it', { timeout: 5 * minute }, async () => {
  const browser = await launch();
  try {
    const won = (level) => `scene=levelcomplete&set=JControlledCar.currentlevel=${level}&set=JControlledCar.timeseconds=25` +
      '&set=selectlevel.goodscount=3&fps=60&frames=30&dump=1';
    const first = await openPage(browser);
    await visit(first, won(2));
    assert.equal((await finishedDump(first))['pref.LevelsUnlocked'], '3');
    await first.evaluate(() => window.cvProgressSaved());

    const second = await openPage(browser);
    await visit(second, won(6));
    assert.equal((await finishedDump(second))['pref.LevelsUnlocked'], '7');  // kept in that tab only
    assert.match(await second.evaluate(() => document.getElementById('notice').textContent), /another tab/);
    await second.close();
    await first.close();

    const later = await openPage(browser);
    await visit(later, 'fps=60&frames=3&dump=1');
    assert.equal((await finishedDump(later))['pref.LevelsUnlocked'], '3');
  } finally {
    await browser.close();
  }
});

test('a phone held upright is asked to turn; a browser without WebGL 2 and a failed download get a page that says so', { timeout: 3 * minute }, async () => {
  const browser = await launch();
  try {
    const upright = await openBrowserPage(browser, { width: 400, height: 700, hasTouch: true, isMobile: true });
    await visit(upright, 'fps=60&prefs=memory');
    await waitForScene(upright, 'hub');
    assert.equal(await upright.evaluate(() => document.getElementById('rotate').hidden), false);
    await upright.setViewport({ width: 700, height: 400, hasTouch: true, isMobile: true });
    await upright.waitForFunction(() => document.getElementById('rotate').hidden, { timeout: minute });

    const page = await openPage(browser);
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    await visit(page, 'fps=60');
    await page.waitForFunction(() => document.documentElement.dataset.error !== undefined, { timeout: minute });
    assert.match(await page.evaluate(() => document.getElementById('error-text').textContent), /needs WebGL 2/);

    const offline = await openPage(browser);
    // The page above has put this build in the service worker's cache: the download must fail here.
    await offline.setBypassServiceWorker(true);
    await offline.setRequestInterception(true);
    offline.on('request', (request) => (request.url().endsWith('.data') ? request.abort() : request.continue()));
    await visit(offline, 'fps=60');
    await offline.waitForFunction(() => document.documentElement.dataset.error !== undefined, { timeout: minute });
    assert.match(await offline.evaluate(() => document.getElementById('error-text').textContent), /could not be downloaded/);
    assert.equal(await offline.evaluate(() => document.getElementById('retry').hidden), false);
  } finally {
    await browser.close();
  }
});

// The files the service worker keeps and their SHA-256, as the build wrote them into it.
function keptFiles(folder) {
  const worker = readFileSync(path.join(folder, 'service-worker.js'), 'utf8');
  return new Map([...worker.matchAll(/'([^']+)': '([0-9a-f]{64})'/g)].map((m) => [m[1], m[2]]));
}

// The names of the worker's caches and of the files in each.
function caches(page) {
  return page.evaluate(async () => {
    const scope = (await navigator.serviceWorker.ready).scope;
    const names = await window.caches.keys();
    return Promise.all(names.map(async (name) =>
      ({ name, files: (await (await window.caches.open(name)).keys()).map((r) => r.url.slice(scope.length)).sort() })));
  });
}

test('after a first visit the page plays with the network cut, and can go on a home screen', { timeout: 5 * minute }, async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await visit(page, 'fps=60&prefs=memory');
    await waitForScene(page, 'hub');
    const kept = await caches(page);
    assert.equal(kept.length, 1, `one build is kept: ${JSON.stringify(kept)}`);
    assert.deepEqual(kept[0].files, [...keptFiles(built).keys()].sort());

    const cdp = await page.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    assert.ok(JSON.parse(data).icons.some((icon) => icon.sizes === '512x512'), data);

    await page.setOfflineMode(true);
    await visit(page, 'fps=60&prefs=memory');
    await waitForScene(page, 'hub', 60);
  } finally {
    await browser.close();
  }
});

test('a new build replaces the kept one whole and is announced, and a half-updated server changes nothing', { timeout: 5 * minute }, async () => {
  // A copy of the build that the test then rebuilds in part, served on a port of its own.
  const folder = mkdtempSync(path.join(tmpdir(), 'cargovane-web-'));
  const names = [...keptFiles(built).keys()];
  for (const name of [...names, 'service-worker.js']) cpSync(path.join(built, name), path.join(folder, name));
  const rewriteWorker = () => execFileSync('cmake', [`-DFOLDER=${folder}`, `-DTEMPLATE=${path.join(root, 'web/service-worker.js.in')}`,
    `-DFILES=${names.join(',')}`, '-P', path.join(root, 'cmake/write_service_worker.cmake')]);
  const copy = await startServer(folder);
  const browser = await launch();
  try {
    let page = await openPage(browser);
    const open = async () => {
      page.lines.length = 0;
      await page.goto(`${copy.base}?fps=60&prefs=memory`, { waitUntil: 'load' });
      await waitForScene(page, 'hub');
    };
    await open();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await open();  // now a page of the kept build
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
    const [first] = await caches(page);
    // Asks for the server's worker; resolves to the state a new one ends its install in. (Chromium
    // takes about a minute to look for the first update after a visit.)
    const update = () => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const found = new Promise((done) => registration.addEventListener('updatefound', done, { once: true }));
      registration.update().catch(() => {});  // a failed install is an outcome asked about
      await found;
      const worker = registration.installing;
      await new Promise((done) => {
        const settled = () => worker.state !== 'installing' && done();
        worker.addEventListener('statechange', settled);
        settled();
      });
      return worker.state;
    });

    // The style sheet of a new build, while the server still has the old game.
    appendFileSync(path.join(folder, 'style.css'), '\n/* another build */\n');
    rewriteWorker();
    appendFileSync(path.join(folder, 'shell.js'), '\n// not yet in the worker\n');
    assert.equal(await update(), 'redundant');
    assert.deepEqual(await caches(page), [first], 'a build of mixed files was kept');
    const noticeText = () => page.evaluate(() => document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent);
    assert.doesNotMatch(await noticeText(), /new version/, 'a failed update is not offered');

    // The server has the whole new build: it waits until no page plays the old one, then replaces it.
    rewriteWorker();
    assert.equal(await update(), 'installed');
    await page.waitForFunction(() => /A new version of Cargo Vane is ready/.test(document.getElementById('notice').textContent),
      { timeout: minute, polling: 50 }).catch(async () => assert.fail(`no notice of the new version: "${await noticeText()}"`));
    const both = await caches(page);
    assert.deepEqual(both.map((cache) => cache.name === first.name), [true, false], 'the old build is kept while it plays');
    assert.deepEqual(both[1].files, first.files);
    await page.close();
    page = await openPage(browser);
    await page.setOfflineMode(true);
    await open();
    // The new worker's activation (which drops the old cache) ends after the page has come.
    await page.evaluate(async () => {
      const worker = (await navigator.serviceWorker.ready).active;
      if (worker.state !== 'activated') await new Promise((done) => worker.addEventListener('statechange', done, { once: true }));
    });
    const now = await caches(page);
    assert.equal(now.length, 1, `one build is kept: ${JSON.stringify(now)}`);
    assert.notEqual(now[0].name, first.name);
    assert.match(await page.evaluate(async () => (await fetch('style.css')).text()), /another build/);
  } finally {
    await browser.close();
    copy.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});
