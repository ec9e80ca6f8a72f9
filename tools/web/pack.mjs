// node tools/web/pack.mjs OUT_DIR PAGE_SOURCE_DIR ICON_DIR: the page folder finished after the link:
// icons, favicon, manifest, page and service worker stamped with the build's hash, .gz and .br files.
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";
import { pathToFileURL } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

// The files the game loads, fetched by the page with their progress.
const GAME_FILES = ["tridrop.js", "tridrop.wasm", "tridrop.data"];
// What the home screen and the browser's tab show; the favicon is made of the small ones.
const ICONS = ["tridrop-180.png", "tridrop-192.png", "tridrop-512.png", "tridrop-maskable-192.png", "tridrop-maskable-512.png"];
const FAVICON_SIZES = [16, 32, 48];
// The offline copy: the page (by its folder's URL), the game and what the page links.
const CACHED = ["./", ...GAME_FILES, "manifest.webmanifest", "favicon.ico"];
const PLACEHOLDER = "/*tridrop-build*/ null";
const COMPRESSED = /\.(gz|br)$/;

/// An .ico of PNG images (each a square of its own size), as every browser reads a favicon.
export function iconFile(pngs) {
  const header = Buffer.alloc(6 + 16 * pngs.length);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2); // an icon
  header.writeUInt16LE(pngs.length, 4);
  let offset = header.length;
  pngs.forEach((png, i) => {
    const width = png.readUInt32BE(16);
    const height = png.readUInt32BE(20);
    const at = 6 + 16 * i;
    header.writeUInt8(width >= 256 ? 0 : width, at);
    header.writeUInt8(height >= 256 ? 0 : height, at + 1);
    header.writeUInt16LE(1, at + 4); // colour planes
    header.writeUInt16LE(32, at + 6); // bits a pixel
    header.writeUInt32LE(png.length, at + 8);
    header.writeUInt32LE(offset, at + 12);
    offset += png.length;
  });
  return Buffer.concat([header, ...pngs]);
}

function stamp(template, what, build) {
  const text = template.toString("utf8");
  if (!text.includes(PLACEHOLDER)) throw new Error(`${what} has no ${PLACEHOLDER} for the build's details`);
  return text.replace(PLACEHOLDER, JSON.stringify(build));
}

function* filesUnder(dir) {
  for (const entry of readdirSync(dir).sort()) {
    const path = join(dir, entry);
    if (statSync(path).isDirectory()) yield* filesUnder(path);
    else yield path;
  }
}

/// Writes `file`.gz and `file`.br where they are smaller than it, and removes stale ones.
function compress(file) {
  const body = readFileSync(file);
  const outputs = [
    [".gz", () => gzipSync(body, { level: 9 })],
    [".br", () => brotliCompressSync(body, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } })],
  ];
  for (const [suffix, make] of outputs) {
    const packed = make();
    if (packed.length < body.length) writeFileSync(file + suffix, packed);
    else rmSync(file + suffix, { force: true });
  }
}

export function pack(out, pageSource, iconDir) {
  for (const name of GAME_FILES)
    if (!existsSync(join(out, name))) throw new Error(`${join(out, name)} is missing: link the game first`);
  mkdirSync(join(out, "icons"), { recursive: true });
  for (const name of ICONS) copyFileSync(join(iconDir, name), join(out, "icons", name));
  writeFileSync(join(out, "favicon.ico"), iconFile(FAVICON_SIZES.map((s) => readFileSync(join(iconDir, `tridrop-${s}.png`)))));
  copyFileSync(join(pageSource, "manifest.webmanifest"), join(out, "manifest.webmanifest"));

  const page = readFileSync(join(pageSource, "index.html"));
  const worker = readFileSync(join(pageSource, "sw.js"));
  // Named by everything the copy holds and by the code that serves it.
  const hash = createHash("sha256");
  const parts = [["index.html", page], ["sw.js", worker],
    ...CACHED.filter((n) => n !== "./").map((n) => [n, readFileSync(join(out, n))])];
  for (const [name, bytes] of parts) hash.update(`${name}\0${bytes.length}\0`).update(bytes);
  const id = hash.digest("hex").slice(0, 16);
  const files = GAME_FILES.map((name) => {
    const bytes = readFileSync(join(out, name));
    return { name, size: bytes.length, sha256: createHash("sha256").update(bytes).digest("hex") };
  });
  writeFileSync(join(out, "index.html"), stamp(page, "index.html", { hash: id, files }));
  writeFileSync(join(out, "sw.js"), stamp(worker, "sw.js", { hash: id, cached: CACHED }));

  for (const file of filesUnder(out)) {
    if (COMPRESSED.test(file)) {
      if (!existsSync(file.replace(COMPRESSED, ""))) rmSync(file);
      continue;
    }
    compress(file);
  }
  return id;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [out, pageSource, iconDir] = process.argv.slice(2);
  if (!iconDir) {
    console.error("usage: node tools/web/pack.mjs OUT_DIR PAGE_SOURCE_DIR ICON_DIR");
    process.exit(2);
  }
  try {
    const id = pack(out, pageSource, iconDir);
    console.log(`web: packed ${relative(process.cwd(), out) || out} (build ${id})`);
  } catch (e) {
    console.error(`web: ${e.message}`);
    process.exit(1);
  }
}
