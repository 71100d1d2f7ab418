// Drives the browser build in Debian's chromium through playwright-core: a static
// server for the web folder, a phone-sized page with touch, the game's probe (its
// state with positions in page pixels, src/app/web/WebMain.cpp), and real touches.
import { chromium } from "playwright-core";
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".json": "application/json", ".txt": "text/plain; charset=utf-8" };

// Serves `root` on 127.0.0.1 at a free port, as any static web host would.
export function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://x");
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    if (file.endsWith("/")) file += "index.html";
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end("not found"); return; }
      res.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream", "cache-control": "no-cache" });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) });
  }));
}

export function launch() {
  return chromium.launch({
    executablePath: process.env.TAVORO_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--autoplay-policy=user-gesture-required"],
  });
}

// A phone: 375 x 667 CSS pixels at a pixel ratio of 2, so the canvas has the design
// canvas' 750 x 1334 pixels, as the desktop's screenshots.
export function phone(browser) {
  return browser.newContext({ viewport: { width: 375, height: 667 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
}

export class Game {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on("console", (m) => this.log.push(m.text()));
    page.on("pageerror", (e) => this.log.push("page error: " + e.message));
  }
  static async open(context, url) {
    const page = await context.newPage();
    const game = new Game(page);
    await page.goto(url);
    return game;
  }
  async started(timeout = 30000) {
    await this.page.waitForFunction(() => window.tavoro && window.tavoro.running && window.tavoro.stats.firstFrameMs !== null,
                                    null, { timeout });
    return this;
  }
  probe(name = "") { return this.page.evaluate((n) => window.tavoro.probe(n), name); }
  async board() { return (await this.probe()).board; }
  // Waits until `test(probe)` holds, checking every 50 ms.
  async until(test, what, timeout = 15000, name = "") {
    const end = Date.now() + timeout;
    let last;
    while (Date.now() < end) {
      last = await this.probe(name);
      if (test(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last && { ...last, board: last.board && { ...last.board, cells: undefined, answer: undefined } })}`);
  }
  async tap([x, y]) { await this.page.touchscreen.tap(x, y); await this.page.waitForTimeout(40); }
  async tapOn(name) {
    const p = await this.until((s) => s.found, `"${name}" on screen`, 10000, name);
    await this.tap(p.found);
  }
  // A finger pressed at the first point, moved through the others, lifted at the last.
  async drag(points) {
    const cdp = await this.page.context().newCDPSession(this.page);
    const touch = (type, [x, y]) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
    await touch("touchStart", points[0]);
    await this.page.waitForTimeout(30);
    for (const p of points.slice(1)) { await touch("touchMove", p); await this.page.waitForTimeout(30); }
    await touch("touchEnd", points[points.length - 1]);
    await this.page.waitForTimeout(40);
    await cdp.detach();
  }
  cell(b, r, c) { return b.cells[r][c].slice(0, 2); }
  async dragRow(r, from, to) {
    const b = await this.board();
    const pts = [];
    for (let c = from; c <= to; ++c) pts.push(this.cell(b, r, c));
    await this.drag(pts);
  }
  async tapCell(r, c) { await this.tap(this.cell(await this.board(), r, c)); }
  // Paints every filled cell of the answer, a row's runs one drag each.
  async solve() {
    let b = await this.board();
    if (b.pen !== "yes") { await this.tap(b.switch); await this.until((s) => s.board.pen === "yes", "the pen"); b = await this.board(); }
    for (let r = b.rows - 1; r >= 0; --r) {
      for (let c = 0; c < b.cols; ) {
        if (!b.answer[r][c]) { ++c; continue; }
        let e = c;
        while (e + 1 < b.cols && b.answer[r][e + 1]) ++e;
        await this.until((s) => !s.board.busy, "painting allowed");
        await this.dragRow(r, c, e);
        c = e + 1;
      }
    }
    return this.until((s) => s.board && s.board.solved, "the solve");
  }
  // The canvas' pixels (RGBA, device pixels) as the page shows them.
  canvasPixels() {
    return this.page.evaluate(() => {
      const c = document.getElementById("game");
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height);
      return { width: c.width, height: c.height, data: Array.from(d.data) };
    });
  }
}
