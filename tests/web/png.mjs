// Reads the PNG files the desktop build writes (8-bit RGB or RGBA, not interlaced)
// into RGBA pixels, with node's own zlib.
import zlib from "node:zlib";
import fs from "node:fs";

export function readPng(file) {
  const buf = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString("ascii", pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error(file + ": only 8-bit, non-interlaced PNG files are read");
      colorType = body[9];
    } else if (type === "IDAT") idat.push(body);
    pos += 12 + len;
  }
  const channels = colorType === 6 ? 4 : colorType === 2 ? 3 : 0;
  if (!channels) throw new Error(file + ": only RGB and RGBA PNG files are read");
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = new Uint8Array(width * height * 4);
  let prev = new Uint8Array(stride), line = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = v & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    [prev, line] = [line, prev];
  }
  return { width, height, data: out };
}

// The pixels of `a` that no pixel of `b` within `radius` matches to within `tolerance`
// on every channel: an edge a fraction of a pixel away passes, a wrong colour, a
// missing cell or a moved text does not.
export function mismatches(a, b, { tolerance = 24, radius = 1 } = {}) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let bad = 0;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      let ok = false;
      for (let dy = -radius; dy <= radius && !ok; ++dy)
        for (let dx = -radius; dx <= radius && !ok; ++dx) {
          const xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= b.width || yy >= b.height) continue;
          const j = (yy * b.width + xx) * 4;
          ok = Math.abs(a.data[i] - b.data[j]) <= tolerance && Math.abs(a.data[i + 1] - b.data[j + 1]) <= tolerance &&
               Math.abs(a.data[i + 2] - b.data[j + 2]) <= tolerance;
        }
      if (!ok) ++bad;
    }
  return bad;
}

// The pixels of `a` that lie outside the range of colours `b` has around the same
// place (within `radius`, widened by `tolerance`), channel by channel: a board a
// pixel or two further along, whose edges and thin lines blend differently, passes;
// a cell of the wrong colour does not.
export function outsideEnvelope(a, b, { tolerance = 16, radius = 2, rows = [0, a.height] } = {}) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let bad = 0;
  for (let y = rows[0]; y < rows[1]; ++y)
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      for (let k = 0; k < 3; ++k) {
        let lo = 255, hi = 0;
        for (let dy = -radius; dy <= radius; ++dy)
          for (let dx = -radius; dx <= radius; ++dx) {
            const xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= b.width || yy >= b.height) continue;
            const v = b.data[(yy * b.width + xx) * 4 + k];
            if (v < lo) lo = v;
            if (v > hi) hi = v;
          }
        if (a.data[i + k] < lo - tolerance || a.data[i + k] > hi + tolerance) { ++bad; break; }
      }
    }
  return bad;
}

// The same pixels within `tolerance` in rows [rows[0], rows[1]).
export function differing(a, b, { tolerance = 8, rows = [0, a.height] } = {}) {
  let bad = 0;
  for (let y = rows[0]; y < rows[1]; ++y)
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      if (Math.abs(a.data[i] - b.data[i]) > tolerance || Math.abs(a.data[i + 1] - b.data[i + 1]) > tolerance ||
          Math.abs(a.data[i + 2] - b.data[i + 2]) > tolerance) ++bad;
    }
  return bad;
}
