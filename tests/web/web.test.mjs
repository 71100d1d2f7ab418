// The browser build in Debian's chromium, headless, on a phone-sized page with touch:
// the lesson and two levels played with real touches, the solved board's pixels
// beside the desktop build's screenshot of the same state, progress kept across a
// reload, a second tab refused while the first is open, the save's promises when
// a page is closed in the middle of saving, and a key after the page has stood still
// handed to the game only once its clock has caught up.
//     node --test web.test.mjs   (TAVORO_WEB_SITE: the web folder, TAVORO_APP: the desktop program)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve, launch, phone, Game } from "./driver.mjs";
import { readPng, outsideEnvelope, differing } from "./png.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.TAVORO_WEB_SITE || path.join(here, "../../build-web/site"));
const app = path.resolve(process.env.TAVORO_APP || path.join(here, "../../build/tavoro"));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tavoro-web-"));
let server, browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, "engine.wasm")), `no web build in ${site} (scripts/build_web.sh makes it)`);
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// The lesson as the first start asks for it, step by step (row 4 is the top row).
async function playLesson(g) {
  const sw = async () => g.tap((await g.board()).switch);
  const moves = [
    [1, sw, 2],
    [2, () => g.dragRow(4, 0, 4), 4],
    [4, () => g.dragRow(3, 1, 3), 6],
    [6, async () => { await g.dragRow(2, 0, 1); await g.dragRow(2, 3, 4); }, 8],
    [8, async () => { await g.dragRow(1, 0, 2); await g.tapCell(1, 4); }, 10],
    [10, sw, 11],
    [11, async () => { for (const [r, c] of (await g.board()).crosses) await g.tapCell(r, c); }, 12],
    [12, sw, 13],
    [13, () => g.tapCell(0, 2), 14],
  ];
  for (const [at, act, next] of moves) {
    await g.until((s) => s.board && s.board.step === at && !s.board.busy, `lesson step ${at}`);
    await g.page.waitForTimeout(700); // the next row slides in before its bars show
    await act();
    await g.until((s) => s.board.step === next, `lesson step ${next}`);
  }
  return g.until((s) => s.board.solved, "the lesson solved");
}

// Taps the button once it has slid fully onto the page.
async function tapWhenShown(g, name) {
  const { found } = await g.until((s) => s.found && s.found[0] > 10 && s.found[0] < 365, `"${name}" on the page`, 20000, name)
    .then(() => g.page.waitForTimeout(800)).then(() => g.probe(name));
  await g.tap(found);
}

test("a phone plays the lesson and a 5x5 with touches, keeps them over a reload, and a second tab waits", async () => {
  const context = await phone(browser);
  const g = await (await Game.open(context, server.url)).started();
  const lesson = await playLesson(g);
  assert.equal(lesson.board.lives, 3, "no life lost in the lesson");

  await tapWhenShown(g, "NextButton");
  const second = await g.until((s) => s.board && s.board.level === 2 && !s.board.solved && !s.board.busy, "level 2 on the board", 20000);
  assert.equal(second.board.rows, 5);
  const solved = await g.solve();
  assert.equal(solved.board.lives, 3);
  await g.until((s) => s.save.solved >= 2 && s.stores > 0, "the solve saved");

  // A reload is a later start: the progress is there, the lesson is not shown again.
  await g.page.reload();
  await g.started();
  const back = await g.until((s) => s.time > 1, "the game running again");
  assert.ok(back.save.solved >= 2, `solves kept: ${back.save.solved}`);
  assert.ok(!back.board || back.board.step !== 1, "the lesson does not start again");

  // A second tab of the game on the site is refused while this one is open...
  const other = await context.newPage();
  await other.goto(server.url);
  await other.waitForSelector("#notice:not([hidden])", { timeout: 10000 });
  assert.match(await other.textContent("#notice-text"), /already open in another tab/);
  await other.waitForTimeout(1500);
  assert.equal(await other.evaluate(() => window.tavoro.running), false, "the refused tab runs no game");
  // ...and starts as soon as the first closes, with the same progress.
  await g.page.close();
  const g2 = await new Game(other).started(20000);
  const later = await g2.until((s) => s.time > 0.5, "the second tab's game");
  assert.ok(later.save.solved >= 2);
  assert.ok(await other.isHidden("#notice"), "the refusal is gone");
  await context.close();
});

test("a solved 10x10 shows the desktop build's pixels of the same state", async () => {
  const context = await phone(browser);
  const g = await (await Game.open(context, server.url + "?level=22")).started();
  const b = (await g.until((s) => s.board && s.board.level === 22 && !s.board.busy, "level 22 on the board")).board;
  assert.equal(b.rows, 10);
  // The desktop plays the same runs from a script, in design-canvas units, `late`
  // seconds later than from 1 s on.
  let t = 1.0;
  const steps = [];
  if (b.pen !== "yes") { steps.push([t, "tap on PenClose"]); t += 0.4; }
  for (let r = b.rows - 1; r >= 0; --r)
    for (let c = 0; c < b.cols; ) {
      if (!b.answer[r][c]) { ++c; continue; }
      let e = c;
      while (e + 1 < b.cols && b.answer[r][e + 1]) ++e;
      const [, , x0, y0] = b.cells[r][c], [, , x1, y1] = b.cells[r][e];
      steps.push([t, e === c ? `tap ${x0} ${y0}` : `drag ${x0} ${y0} ${x1} ${y1}`]);
      t += 0.3;
      c = e + 1;
    }
  const script = (late) => steps.map(([at, what]) => `${(at + late).toFixed(3)} ${what}`).join("\n") + "\n";
  await g.solve();
  await g.page.waitForTimeout(9000); // the clear sequence settles
  const web = await g.canvasPixels();
  const settled = (await g.board()).cells; // where the cells are now, in page pixels
  await context.close();

  assert.equal(web.width, 750);
  assert.equal(web.height, 1334);
  // The clear's glide stops at the first fixed step (50 a second) past 95 % of the way,
  // so where the board rests depends on how the glide's start fell between two steps,
  // which in the page depends on when its frames fell. The desktop solves the board
  // one to five of its frames (60 a second) later as well, which takes the glide's
  // start through every place between two steps that its frames can give, and the
  // page is held to the screenshot whose board rests where the page's does.
  const screenshot = (frames) => {
    const late = frames / 60;
    const name = `solve-${frames}`;
    fs.writeFileSync(path.join(scratch, `${name}.txt`), script(late));
    const shot = path.join(scratch, `${name}.png`);
    execFileSync(app, ["--data-dir", path.join(scratch, `desktop-data-${frames}`), "--level", "22",
                       "--size", `${web.width}x${web.height}`, "--script", path.join(scratch, `${name}.txt`),
                       "--screenshot", shot, "--after", (t + 9 + late).toFixed(3)],
                 { env: { ...process.env, TAVORO_NO_MESSAGE_BOX: "1" }, stdio: "pipe" });
    const image = readPng(shot);
    return { image, bad: outsideEnvelope(web, image, { tolerance: 40, radius: 6 }) };
  };
  const shots = [0, 1, 2, 3, 4, 5].map(screenshot);
  const best = shots.reduce((a, b) => (b.bad < a.bad ? b : a));
  const desktop = best.image;
  // The top bar (title, coins, lives) stands still: the same pixels, the text drawn by
  // the one rasteriser both builds share.
  const header = differing(web, desktop, { rows: [0, 220] });
  assert.ok(header <= web.width * 220 * 0.001, `${header} pixels of the top bar differ from the desktop's`);
  // Each cell shows the picture's colour at its centre, as on the desktop.
  const at = (img, x, y) => Array.from(img.data.slice((y * img.width + x) * 4, (y * img.width + x) * 4 + 3));
  for (let r = 0; r < b.rows; ++r)
    for (let c = 0; c < b.cols; ++c) {
      const x = Math.round(settled[r][c][0] * 2), y = Math.round(settled[r][c][1] * 2);
      const [p, q] = [at(web, x, y), at(desktop, x, y)];
      assert.ok(p.every((v, k) => Math.abs(v - q[k]) <= 8), `cell ${r},${c}: ${p} in the browser, ${q} on the desktop`);
    }
  // The whole frame within a small tolerance: the board may still rest a fraction of
  // a pixel apart, which moves its edges and thin lines, and nothing else may move.
  const bad = best.bad;
  assert.ok(bad <= web.width * web.height * 0.005,
            `${bad} pixels differ from the closest of the desktop's screenshots (${shots.map((s) => s.bad).join(", ")})`);
});

// The stored save, read in the page.
const storedSave = (page) => page.evaluate(() => localStorage.getItem("tavoro:savedata.json"));

test("a page closed in a burst of saves leaves the save whole", async () => {
  const context = await phone(browser);
  for (let round = 0; round < 3; ++round) {
    const g = await (await Game.open(context, server.url + "?level=22")).started();
    const b = (await g.until((s) => s.board && s.board.level === 22 && !s.board.busy, "level 22 on the board")).board;
    if (b.pen !== "yes") await g.tap(b.switch);
    // Every mark saves: a burst of taps on the filled cells, and the page closes in it.
    const cells = [];
    for (let r = 0; r < b.rows; ++r) for (let c = 0; c < b.cols; ++c) if (b.answer[r][c]) cells.push(b.cells[r][c]);
    const stores = (await g.probe()).stores;
    const burst = g.page.evaluate((pts) => {
      const canvas = document.getElementById("game");
      let i = 0;
      const next = () => {
        if (i >= pts.length) return;
        const [x, y] = pts[i++];
        for (const type of ["pointerdown", "pointerup"])
          canvas.dispatchEvent(new PointerEvent(type, { clientX: x, clientY: y, pointerId: 7, pointerType: "touch", isPrimary: true, bubbles: true }));
        setTimeout(next, 8);
      };
      next();
    }, cells.slice(round * 9, round * 9 + 30));
    await burst;
    await g.until((s) => s.stores > stores + 2, "saves under way", 5000);
    await g.page.close(); // mid-burst: no unload handler runs, nothing is flushed
    const check = await context.newPage();
    await check.goto(server.url + "?level=22");
    const text = await storedSave(check);
    assert.ok(text, "a save is stored");
    assert.doesNotThrow(() => JSON.parse(text), "the stored save is whole JSON");
    const g2 = await new Game(check).started();
    const s = await g2.until((p) => p.board && p.board.level === 22, "the game on the stored save");
    assert.equal(s.save.unreadable, false, "the stored save reads back");
    await check.close();
  }
  await context.close();
});

test("an unreadable save is kept aside and reported, and a new game is saved", async () => {
  const context = await phone(browser);
  await context.addInitScript(() => {
    if (!sessionStorage.getItem("seeded")) {
      localStorage.setItem("tavoro:savedata.json", "{ this is no save");
      sessionStorage.setItem("seeded", "1");
    }
  });
  const g = await (await Game.open(context, server.url)).started();
  const s = await g.until((p) => p.time > 0.5, "the game");
  assert.equal(s.save.unreadable, true);
  assert.match(s.save.keptAs, /savedata\.json\.unreadable-/);
  await g.page.waitForSelector("#notice:not([hidden])");
  assert.match(await g.page.textContent("#notice-text"), /could not be read/);
  const kept = await g.page.evaluate((name) => localStorage.getItem("tavoro:" + name), path.basename(s.save.keptAs));
  assert.equal(kept, "{ this is no save", "the damaged bytes are kept as they were");
  const fresh = await storedSave(g.page);
  assert.doesNotThrow(() => JSON.parse(fresh), "the new game's save is stored whole");
  await context.close();
});

test("a key after the page has stood still reaches the game in a frame of the usual length", async () => {
  const context = await phone(browser);
  const g = await (await Game.open(context, server.url + "?level=22")).started();
  await g.until((s) => s.board && s.board.level === 22 && !s.board.busy, "level 22 on the board");
  // Wait for the page to ask for no frames: the count stays put for a second.
  const deadline = Date.now() + 15000;
  let still = await g.probe(), since = Date.now();
  while (Date.now() - since < 1000) {
    assert.ok(Date.now() < deadline, "the page never stood still");
    await g.page.waitForTimeout(100);
    const now = await g.probe();
    if (now.frames !== still.frames) still = now, since = Date.now();
  }
  const slept = (Date.now() - since) / 1000; // at least this long without a frame
  await g.page.keyboard.press("ArrowRight");
  const after = await g.until((s) => s.frames > still.frames && s.board.level === 22, "a frame for the key");
  // What the key starts moves on from a sliver of game time, not from the whole sleep...
  assert.ok(after.inputStep < slept / 2, `slept ${slept} s; the key's frame moved the clock ${after.inputStep} s`);
  // ...and the sleep itself was not lost.
  assert.ok(after.time - still.time >= slept - 0.05, `slept ${slept} s; the clock moved ${after.time - still.time} s`);
  await context.close();
});
