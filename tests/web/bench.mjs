// The browser build's figures in headless chromium on this machine:
//     node bench.mjs [RUNS]     (TAVORO_WEB_SITE: the web folder; scripts/web_bench.sh)
// - navigation to the first interactive frame (the game's first frame on the canvas,
//   its input listening), each run in a fresh profile (nothing cached);
// - a full-frame redraw (every pixel drawn and copied) and a one-cell redraw (one tap
//   on a 10 x 10 board: the frames it starts), as the game's own timing of them;
// - the tab's memory (the renderer process' resident set, and the game's wasm heap);
// - the tab's CPU over 10 s once idle (the renderer process' CPU time).
// Prints one line a figure.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve, launch, phone, Game } from "./driver.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.TAVORO_WEB_SITE || path.join(here, "../../build-web/site"));
const runs = Number(process.argv[2] || 5);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const server = await serve(site);
const browser = await launch();
const cdp = await browser.newBrowserCDPSession();

async function renderer(page) {
  // The renderer process of this tab: the one whose CPU time moves while it draws.
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  return processInfo.filter((p) => p.type === "renderer");
}
const rssKb = (pid) => {
  try { return Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"))[1]); } catch { return 0; }
};

// 1. First interactive frame.
const firsts = [];
for (let i = 0; i < runs; ++i) {
  const context = await phone(browser);
  const g = await (await Game.open(context, server.url)).started();
  firsts.push(await g.page.evaluate(() => window.tavoro.stats.firstFrameMs));
  await context.close();
}
console.log(`first interactive frame: median ${median(firsts).toFixed(0)} ms over ${runs} runs (${firsts.map((x) => x.toFixed(0)).join(", ")})`);

// 2. Redraws on a 10 x 10 board.
const context = await phone(browser);
const g = await (await Game.open(context, server.url + "?level=22")).started();
await g.until((s) => s.board && s.board.level === 22 && !s.board.busy, "level 22");
await g.page.waitForTimeout(1500);
const full = [];
for (let i = 0; i < 15; ++i) {
  await g.probe();
  await g.page.evaluate(() => window.dispatchEvent(new Event("resize"))); // every pixel drawn again
  await g.page.waitForTimeout(120);
  const d = (await g.probe()).draws.filter(([, px]) => px >= 750 * 1334);
  if (d.length) full.push(d[0][0]);
}
console.log(`full-frame redraw (750 x 1334): median ${median(full).toFixed(2)} ms over ${full.length}`);
const b = await g.board();
const one = [], onePixels = [];
for (let r = 0; r < 3; ++r)
  for (let c = 0; c < b.cols && one.length < 12; ++c) {
    if (b.answer[r][c]) continue; // a cross: no line completes, nothing else moves
    if ((await g.board()).pen !== "cross") { await g.tap(b.switch); await g.page.waitForTimeout(600); }
    await g.page.waitForTimeout(700);
    await g.probe();
    await g.tapCell(r, c);
    await g.page.waitForTimeout(700);
    const d = (await g.probe()).draws;
    if (d.length) { one.push(Math.max(...d.map(([ms]) => ms))); onePixels.push(d.reduce((n, [, px]) => n + px, 0) / d.length); }
  }
console.log(`one-cell redraw: median ${median(one).toFixed(2)} ms a frame (its slowest frame) over ${one.length} taps, ` +
            `${median(onePixels).toFixed(0)} pixels copied a frame`);

// 3. Memory and idle CPU, on the first start's lesson left alone.
await context.close();
const idleContext = await phone(browser);
const before = new Set((await renderer()).map((p) => p.id));
const idle = await (await Game.open(idleContext, server.url)).started();
await idle.page.waitForTimeout(4000); // the lesson's first animations end
const mine = (await renderer()).filter((p) => !before.has(p.id));
const pick = mine.length ? mine : await renderer();
const heapMb = await idle.page.evaluate(() => window.Module.HEAPU8.length / 1048576);
const t0 = (await renderer()).filter((p) => pick.some((q) => q.id === p.id));
const frames0 = (await idle.probe()).frames;
const wall0 = Date.now();
await new Promise((r) => setTimeout(r, 10000));
const t1 = (await renderer()).filter((p) => pick.some((q) => q.id === p.id));
const frames1 = (await idle.probe()).frames;
const cpu = t1.reduce((n, p) => n + p.cpuTime, 0) - t0.reduce((n, p) => n + p.cpuTime, 0);
const span = (Date.now() - wall0) / 1000;
console.log(`tab memory: renderer resident ${pick.map((p) => (rssKb(p.id) / 1024).toFixed(0)).join("+")} MB, wasm heap ${heapMb.toFixed(0)} MB`);
console.log(`idle tab: ${(cpu * 1000).toFixed(1)} ms of CPU over ${span.toFixed(1)} s (${(cpu / span * 100).toFixed(3)} % of a core), ` +
            `${frames1 - frames0} game frames run`);
await browser.close();
await server.close();
