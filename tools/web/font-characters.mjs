// node tools/web/font-characters.mjs OUT.txt PATH...: the characters the page's fonts keep, one U+XXXX
// a line: printable ASCII and every other one the sources and text assets hold, raw or escaped.
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { extname, join } from "node:path";
import { pathToFileURL } from "node:url";

const TEXT_FILES = new Set([".cpp", ".h", ".json", ".txt"]);

function* filesUnder(path) {
  if (statSync(path).isDirectory()) {
    for (const entry of readdirSync(path).sort()) yield* filesUnder(join(path, entry));
  } else if (TEXT_FILES.has(extname(path))) {
    yield path;
  }
}

// A code point a caption could show: no control character, no lone surrogate.
const drawable = (cp) => cp >= 0x20 && cp !== 0x7f && !(cp >= 0x80 && cp <= 0x9f) && !(cp >= 0xd800 && cp <= 0xdfff) && cp <= 0x10ffff;

/// The code points `text` holds raw and through escapes; a run of \x bytes counts where it is UTF-8.
export function charactersOf(text) {
  const found = new Set();
  for (const c of text) found.add(c.codePointAt(0));
  for (const m of text.matchAll(/\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})/g)) found.add(parseInt(m[1] ?? m[2], 16));
  const strict = new TextDecoder("utf-8", { fatal: true });
  for (const m of text.matchAll(/(?:\\x[0-9A-Fa-f]{2})+/g)) {
    const bytes = Uint8Array.from(m[0].match(/[0-9A-Fa-f]{2}/g), (h) => parseInt(h, 16));
    try {
      for (const c of strict.decode(bytes)) found.add(c.codePointAt(0));
    } catch {
      // not text: a byte pattern of some other kind
    }
  }
  return found;
}

/// Printable ASCII and the drawable characters of the files under `paths`, in order.
export function fontCharacters(paths) {
  const all = new Set();
  for (let cp = 0x20; cp < 0x7f; ++cp) all.add(cp);
  for (const path of paths)
    for (const file of filesUnder(path)) for (const cp of charactersOf(readFileSync(file, "utf8"))) all.add(cp);
  return [...all].filter(drawable).sort((a, b) => a - b);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [out, ...paths] = process.argv.slice(2);
  if (!out || paths.length === 0) {
    console.error("usage: node tools/web/font-characters.mjs OUT.txt FILE_OR_FOLDER...");
    process.exit(2);
  }
  const lines = fontCharacters(paths).map((cp) => "U+" + cp.toString(16).toUpperCase().padStart(4, "0"));
  writeFileSync(out, lines.join("\n") + "\n");
}
