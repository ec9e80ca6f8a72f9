// The page's build and serving tools without a browser: the server's choice of encoding, the
// characters the fonts keep, and what pack.mjs stamps and compresses. node tests/web/PageToolsTest.mjs
import { createHash } from "node:crypto";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";

import { charactersOf, fontCharacters } from "../../tools/web/font-characters.mjs";
import { pack } from "../../tools/web/pack.mjs";
import { acceptedEncodings, startServer } from "../../tools/web/serve.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const PAGE_SOURCE = resolve(HERE, "../../app/web");

function get(url, headers) {
  return new Promise((done, fail) => {
    request(url, { headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on("error", fail).end();
  });
}

function decoded(response) {
  const encoding = response.headers["content-encoding"];
  if (encoding === "br") return brotliDecompressSync(response.body);
  if (encoding === "gzip") return gunzipSync(response.body);
  return response.body;
}

/// The part of a stamped file that the build wrote in: the JSON after `const BUILD = `.
function stamped(text) {
  const at = text.indexOf("const BUILD = ") + "const BUILD = ".length;
  return JSON.parse(text.slice(at, text.indexOf(";", at)));
}

/// Bytes that begin as a PNG of `size` x `size` pixels: all that pack.mjs reads of an icon.
function pngHeader(size) {
  const header = Buffer.alloc(33);
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]).copy(header, 0);
  header.writeUInt32BE(13, 8);
  header.write("IHDR", 12, "latin1");
  header.writeUInt32BE(size, 16);
  header.writeUInt32BE(size, 20);
  return Buffer.concat([header, Buffer.alloc(size * 4, size)]); // some bytes that compress
}

const CASES = [
  {
    name: "the server sends the best compressed file the browser accepts, or the file itself",
    run: async () => {
      const top = mkdtempSync(join(tmpdir(), "tridrop-serve-"));
      const dir = join(top, "served");
      mkdirSync(dir);
      writeFileSync(join(top, "secret.txt"), "not to be served\n");
      const text = Buffer.from("a line of the page\n".repeat(200));
      writeFileSync(join(dir, "page.js"), text);
      writeFileSync(join(dir, "page.js.gz"), gzipSync(text));
      writeFileSync(join(dir, "page.js.br"), brotliCompressSync(text));
      writeFileSync(join(dir, "plain.txt"), text);
      const { server, url } = await startServer([dir]);
      const table = [
        { file: "page.js", accept: "gzip, deflate, br", want: "br" },
        { file: "page.js", accept: "gzip", want: "gzip" },
        { file: "page.js", accept: "br;q=0, gzip;q=0.5", want: "gzip" },
        { file: "page.js", accept: "gzip;q=0, br;q=0", want: undefined },
        { file: "page.js", accept: undefined, want: undefined },
        { file: "page.js", accept: "identity", want: undefined },
        { file: "page.js", accept: "*", want: "br" },
        { file: "page.js", accept: "br;q=0, *", want: "gzip" },
        { file: "plain.txt", accept: "gzip, br", want: undefined },
      ];
      const problems = [];
      try {
        for (const t of table) {
          const response = await get(url + t.file, t.accept === undefined ? {} : { "Accept-Encoding": t.accept });
          const encoding = response.headers["content-encoding"];
          if (encoding !== t.want) problems.push(`${t.file} for "${t.accept}": ${encoding ?? "plain"}, not ${t.want ?? "plain"}`);
          if (!decoded(response).equals(text)) problems.push(`${t.file} for "${t.accept}": another body`);
          if (Number(response.headers["content-length"]) !== response.body.length) problems.push(`${t.file}: a wrong length`);
          if (response.headers["content-type"] !== "text/javascript; charset=utf-8" && t.file === "page.js")
            problems.push(`page.js as ${response.headers["content-type"]}`);
        }
        // A copy the browser holds is confirmed, for each encoding apart.
        const first = await get(url + "page.js", { "Accept-Encoding": "br" });
        const again = await get(url + "page.js", { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
        const other = await get(url + "page.js", { "Accept-Encoding": "gzip", "If-None-Match": first.headers.etag });
        if (again.status !== 304 || again.body.length) problems.push(`a held copy gets ${again.status}`);
        if (other.status !== 200) problems.push(`another encoding's copy gets ${other.status}`);
        for (const path of ["..%2fsecret.txt", "%2e%2e/secret.txt", "..%5csecret.txt"]) {
          const outside = await get(url + path, {});
          if (outside.status !== 404) problems.push(`${path}, out of the folder, gets ${outside.status}`);
        }
      } finally {
        server.close();
        rmSync(top, { recursive: true, force: true });
      }
      return problems;
    },
  },
  {
    name: "the fonts keep printable ASCII and every character the sources hold, raw or escaped",
    run: async () => {
      const table = [
        { text: "plain ASCII", want: [] },
        { text: 'caption = "… ok"', want: [0x2026] },
        { text: 'caption = "\\u221E"', want: [0x221e] },
        { text: 'caption = "\\U0001F600"', want: [0x1f600] },
        { text: 'caption = "\\xe2\\x96\\xb6 play"', want: [0x25b6] },
        { text: 'bytes = "\\xff\\xfe"', want: [] }, // no UTF-8: not text
      ];
      const problems = [];
      for (const t of table) {
        const found = [...charactersOf(t.text)].filter((cp) => cp > 0x7e);
        if (JSON.stringify(found) !== JSON.stringify(t.want)) problems.push(`${t.text}: ${found}, not ${t.want}`);
      }
      const dir = mkdtempSync(join(tmpdir(), "tridrop-chars-"));
      mkdirSync(join(dir, "ui"));
      writeFileSync(join(dir, "ui", "View.cpp"), 'Say("\\u2605 \\x1b \\u0085");\n');
      writeFileSync(join(dir, "ui", "notes.md"), "é is in no source file the game reads\n");
      const kept = fontCharacters([dir]);
      rmSync(dir, { recursive: true, force: true });
      for (let cp = 0x20; cp < 0x7f; ++cp) if (!kept.includes(cp)) problems.push(`U+${cp.toString(16)} is left out`);
      if (!kept.includes(0x2605)) problems.push("the star of View.cpp is left out");
      // Control characters draw nothing; a file of another kind is not read.
      for (const cp of [0x0a, 0x1b, 0x85, 0xe9]) if (kept.includes(cp)) problems.push(`U+${cp.toString(16)} is kept`);
      return problems;
    },
  },
  {
    name: "pack stamps the page and its worker with one hash of what they hold, and compresses each file",
    run: async () => {
      const dir = mkdtempSync(join(tmpdir(), "tridrop-pack-"));
      const out = join(dir, "web");
      const icons = join(dir, "icons");
      mkdirSync(out);
      mkdirSync(icons);
      for (const size of [16, 32, 48, 180, 192, 512]) writeFileSync(join(icons, `tridrop-${size}.png`), pngHeader(size));
      for (const size of [192, 512]) writeFileSync(join(icons, `tridrop-maskable-${size}.png`), pngHeader(size));
      const game = { "tridrop.js": "var Module;\n".repeat(300), "tridrop.wasm": "\0asm".repeat(400), "tridrop.data": "data ".repeat(500) };
      for (const [name, body] of Object.entries(game)) writeFileSync(join(out, name), body);
      const problems = [];
      try {
        const first = pack(out, PAGE_SOURCE, icons);
        const page = stamped(readFileSync(join(out, "index.html"), "utf8"));
        const worker = stamped(readFileSync(join(out, "sw.js"), "utf8"));
        if (page.hash !== first || worker.hash !== first) problems.push(`hashes ${page.hash}, ${worker.hash}, ${first}`);
        for (const f of page.files) {
          const body = readFileSync(join(out, f.name));
          const sha256 = createHash("sha256").update(body).digest("hex");
          if (f.size !== body.length || f.sha256 !== sha256) problems.push(`${f.name}: size ${f.size}, sha256 ${f.sha256}`);
        }
        for (const name of worker.cached.filter((n) => n !== "./"))
          if (!readFileSync(join(out, name)).length) problems.push(`the cached ${name} is empty`);
        // The favicon: its entries point at the small icons, each of its own size.
        const ico = readFileSync(join(out, "favicon.ico"));
        const count = ico.readUInt16LE(4);
        for (let i = 0; i < count; ++i) {
          const entry = 6 + 16 * i;
          const png = ico.subarray(ico.readUInt32LE(entry + 12), ico.readUInt32LE(entry + 12) + ico.readUInt32LE(entry + 8));
          if (!png.equals(readFileSync(join(icons, `tridrop-${ico[entry]}.png`)))) problems.push(`favicon entry ${i} is not its icon`);
        }
        if (count !== 3) problems.push(`the favicon holds ${count} pictures`);
        // Compressed copies decode to their files; none is bigger.
        for (const name of ["index.html", "sw.js", "manifest.webmanifest", ...Object.keys(game), "icons/tridrop-512.png"]) {
          const body = readFileSync(join(out, name));
          const gz = readFileSync(join(out, name + ".gz"));
          const br = readFileSync(join(out, name + ".br"));
          if (!gunzipSync(gz).equals(body) || !brotliDecompressSync(br).equals(body)) problems.push(`${name}: a copy decodes to another file`);
          if (gz.length >= body.length || br.length >= body.length) problems.push(`${name}: a copy is not smaller`);
        }
        // The same build packs to the same name; a change of a game file, to another.
        if (pack(out, PAGE_SOURCE, icons) !== first) problems.push("packing again changed the hash");
        writeFileSync(join(out, "tridrop.data"), game["tridrop.data"] + "more");
        const second = pack(out, PAGE_SOURCE, icons);
        if (second === first) problems.push("a changed tridrop.data kept the hash");
        if (stamped(readFileSync(join(out, "sw.js"), "utf8")).hash !== second) problems.push("sw.js kept the old hash");
        if (!gunzipSync(readFileSync(join(out, "tridrop.data.gz"))).equals(readFileSync(join(out, "tridrop.data"))))
          problems.push("tridrop.data.gz is the old file's");
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
      return problems;
    },
  },
  {
    name: "the server reads an Accept-Encoding header as its q values say",
    run: async () => {
      const table = [
        ["br, gzip", ["br", "gzip"]],
        ["GZIP", ["gzip"]],
        ["gzip; q=0.001, br; q=0", ["gzip"]],
        ["deflate", []],
        ["*;q=0.5", ["br", "gzip"]],
        ["*, gzip;q=0", ["br"]],
        ["br;q=nonsense", []],
        ["", []],
      ];
      return table
        .filter(([header, want]) => JSON.stringify(acceptedEncodings(header)) !== JSON.stringify(want))
        .map(([header, want]) => `"${header}": ${JSON.stringify(acceptedEncodings(header))}, not ${JSON.stringify(want)}`);
    },
  },
];

let failed = 0;
for (const c of CASES) {
  let problems;
  try {
    problems = await c.run();
  } catch (e) {
    problems = [e.stack ?? String(e)];
  }
  console.log(`${problems.length ? "FAIL" : "ok  "} ${c.name}`);
  for (const p of problems) console.log(`       ${p}`);
  if (problems.length) ++failed;
}
console.log(`${CASES.length - failed} passed, ${failed} failed`);
process.exitCode = failed ? 1 : 0;
