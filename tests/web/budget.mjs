// Prints the web build's budget figures, one "NAME = VALUE" a line:
//   node tests/web/budget.mjs
// web.download_gzip_mib   the page's files as a browser downloads them (gzip, as web/serve.py sends them)
// web.hub_first_ms        navigation to the hub's first drawn frame, first visit and with the files cached
// web.level15_*           LEVEL15, 2400 frames (40 s) of the autopilot's drive at 1280x800 with a fixed step: wall time
//                         per frame (SwiftShader's drawing included) and frame.logic_ms (the game logic alone)
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { built, finishedRun, launch, minute, openPage, startServer } from './browser.mjs';

const page = /\.(html|js|css|wasm|data)$/;
let gzipped = 0;
for (const name of readdirSync(built).filter((n) => page.test(n)))
  gzipped += gzipSync(readFileSync(path.join(built, name)), { level: 6 }).length;
console.log(`web.download_gzip_mib = ${(gzipped / 1048576).toFixed(2)}`);

const server = await startServer();
const browser = await launch();
try {
  const tab = await openPage(browser, { width: 1280, height: 800 });
  const hubDrawn = async () => {
    await tab.waitForFunction(() => window.Module?.cvScene === 'hub', { timeout: minute, polling: 20 });
    return tab.lines.map((l) => /^scene "hub" first drawn (\d+) ms/.exec(l)).find(Boolean)[1];
  };
  await tab.goto(`${server.base}?fps=60&prefs=memory`);
  console.log(`web.hub_first_ms.first_visit = ${await hubDrawn()}`);
  tab.lines.length = 0;
  await tab.reload();
  console.log(`web.hub_first_ms.cached = ${await hubDrawn()}`);

  tab.lines.length = 0;
  await tab.goto(`${server.base}?scene=LEVEL15&autopilot=1&prefs=memory&fps=60&seed=1&frames=2400&frame-stats=1&dump=1`);
  await tab.waitForFunction(() => window.Module?.cvScene === 'LEVEL15', { timeout: minute, polling: 20 });
  const start = await tab.evaluate(() => [performance.now(), Module.cvFrame]);
  const { status, dump } = await finishedRun(tab, 10 * minute);
  const end = await tab.evaluate(() => [performance.now(), Module.cvFrame]);
  if (status !== '0') throw new Error('the LEVEL15 run failed:\n' + tab.lines.slice(-20).join('\n'));
  console.log(`web.level15_scene = ${dump.scene}`);
  console.log(`web.level15_frames = ${end[1] - start[1]}`);
  console.log(`web.level15_wall_ms_per_frame = ${((end[0] - start[0]) / (end[1] - start[1])).toFixed(2)}`);
  console.log(`web.level15_logic_ms = ${dump['frame.logic_ms']}`);
} finally {
  await browser.close();
  server.stop();
}
