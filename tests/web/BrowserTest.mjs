// The browser build played in headless Chromium, judged by its log lines and pixels; exit 0, 1 or
// 77 (skipped: no Chromium or emscripten). Its options and how to add a case: tools/web/README.md.
import { spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

import { pack } from "../../tools/web/pack.mjs";
import { startServer } from "../../tools/web/serve.mjs";
import { Chromium, findChromium } from "./Chromium.mjs";
import { decodePng } from "./Png.mjs";

// The smallest module with a tail call: Debian 12's node (18) validates it only behind V8's flag.
const TAIL_CALL_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 6, 1, 4, 0, 18, 0, 11]);
const wasmTailCallFlags = () => (WebAssembly.validate(TAIL_CALL_PROBE) ? [] : ["--experimental-wasm-return_call"]);

const HERE = dirname(fileURLToPath(import.meta.url));
// The page's sources, packed again by the case of a new build.
const PAGE_SOURCE = resolve(HERE, "../../app/web");
// The recorded inputs and stage tables of the desktop's whole-run tests, served beside the page.
const DATA = resolve(HERE, "../app/data");
const SKIP = 77;

const FIRST_SCENE = "I <color=yellow>->InitializeScene</color>";
const TO_TITLE = "I <color=yellow>InitializeScene->TitleScene</color>";
const TO_GAME = "I <color=yellow>TitleScene->GameScene</color>";
const FIRST_START = "I <color=cyan> Change  -> StageStartState</color>";
const TO_END = "I <color=cyan> Change StageStartState -> StageEndState</color>";
const BACK_TO_TITLE = "I <color=yellow>GameScene->TitleScene</color>";
const GAME_FILES = ["tridrop.js", "tridrop.wasm", "tridrop.data"];
// What the page's offline copy holds (relative to the page), and the worker that keeps it.
const OFFLINE_COPY = ["", ...GAME_FILES, "manifest.webmanifest", "favicon.ico"];
const PAGE_FILES = ["index.html", "sw.js", ...OFFLINE_COPY.slice(1)];
const ONE_MEGABYTE = 1000000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const has = (line) => `window.tridrop.lines.includes(${JSON.stringify(line)})`;
const STATE = "document.documentElement.dataset.state";

const brightness = ([r, g, b]) => r + g + b;
const dark = (p) => brightness(p) < 300;
const reddish = ([r, g, b]) => r > 150 && r > g + 60 && r > b + 60;
const greenish = ([r, g, b]) => g > 120 && g > r + 40 && g > b + 40;
const bluish = ([r, g, b]) => b > 150 && b > r + 60 && b > g + 40;
const golden = ([r, g, b]) => r > 200 && g > 160 && b < 120;

/// A pixel test that holds somewhere in the box of `radius` around (x, y).
const near = (radius, test) => (p, shot, x, y) => {
  for (let dy = -radius; dy <= radius; ++dy)
    for (let dx = -radius; dx <= radius; ++dx) if (test(shot.pixel(x + dx, y + dy))) return true;
  return false;
};

// Where a point of the play plane z = 0 shows on the 540 x 960 page: the boot scene's camera looks
// along +z at (3, 2.5), 14.585 pixels to a world unit (as tests/app/ScreenshotTest.cpp has it).
const screenX = (x) => Math.trunc(270 + (x - 3) * 14.585);
const screenY = (y) => Math.trunc(480 - (y - 2.5) * 14.585);

/// The cup of each goal of tests/app/data/three_goals.json in its colour, sky over its rim where
/// the balls arrive, and the gauge's dark panel standing above that.
function goalPixels() {
  const goals = [
    { name: "red", x: 6, y: 6, colour: reddish },
    { name: "green", x: -10, y: -10, colour: greenish },
    { name: "blue", x: 13, y: -14, colour: bluish },
  ];
  return goals.flatMap((g) => {
    const x = screenX(g.x);
    const y = screenY(g.y);
    return [
      { x, y: y + 12, what: `the ${g.name} goal's cup`, test: near(10, g.colour) },
      {
        x,
        y: y - 33,
        what: `sky between the ${g.name} goal's rim and its gauge`,
        test: (p, shot, px, py) => !near(4, dark)(p, shot, px, py),
      },
      { x, y: y - 69, what: `the dark panel of the ${g.name} gauge`, test: dark },
      { x: x - 40, y: y - 69, what: `the ${g.name} gauge's panel's left part`, test: dark },
    ];
  });
}

// The first case also gives the figure of a cold start: a fresh browser that has compiled nothing.
const CASES = [
  {
    name: "a cold start reaches the title: its name, the play button, the version",
    query: "?frames=60",
    lines: [FIRST_SCENE, TO_TITLE],
    // The log panel shows the lines without their colour tags.
    panel: ["I ->InitializeScene", "I InitializeScene->TitleScene"],
    noErrors: true,
    figure: TO_TITLE,
    wholeDownload: true,
    pixels: [
      { x: 80, y: 310, what: "the name's red first letter", test: near(20, reddish) },
      { x: 330, y: 310, what: "the rest of the name in ink", test: near(20, dark) },
      { x: 150, y: 700, what: "the play button's yellow face", test: golden },
      { x: 390, y: 700, what: "the play button's yellow face", test: golden },
      { x: 480, y: 935, what: "the version at the bottom right", test: near(8, dark) },
    ],
  },
  {
    name: "the first frame shows the cover with the logo's first face; ?log shows the log",
    query: "?frames=1&log",
    lines: [],
    logShown: true,
    pixels: [
      { x: 10, y: 10, what: "dark blue cover", test: ([r, , b]) => r < 90 && b > r },
      { x: 230, y: 480, what: "red face of the logo in the middle", test: ([r]) => r > 150 },
    ],
  },
  {
    name: "a stage of three goals in play shows a gauge above each goal in the goal's colour",
    query: "?input=play.jsonl&stages=three_goals.json&frames=120",
    native: ["--input", "play.jsonl", "--stages", "three_goals.json", "--frames", "120"],
    lines: [TO_TITLE, TO_GAME, FIRST_START],
    noErrors: true,
    pixels: [
      ...goalPixels(),
      { x: 60, y: 44, what: "the stage's number at the top left", test: near(12, dark) },
      { x: 500, y: 40, what: "the ball counter at the top right", test: dark },
    ],
  },
  {
    name: "the first stage played from a replayed input is cleared as on the desktop",
    query: "?input=stage1_to_stage2.jsonl&frames=303",
    native: ["--input", "stage1_to_stage2.jsonl", "--frames", "303"],
    lines: [TO_TITLE, TO_GAME, FIRST_START, TO_END, "I Stage 1 CLEAR!: red 9/3, green 0/0, blue 0/0, balls 9, blocks 1, stars 3"],
    noErrors: true,
    pixels: [
      { x: 150, y: 300, what: "CLEAR! in gold", test: near(25, golden) },
      { x: 200, y: 612, what: "the white next button", test: (p) => brightness(p) > 650 },
    ],
  },
  {
    name: "a watched rewarded ad (the simulated network) gives one more block",
    query: "?input=ad_granted.jsonl&stages=short_stages.json&frames=520",
    native: ["--input", "ad_granted.jsonl", "--stages", "short_stages.json", "--frames", "520"],
    lines: [TO_GAME, FIRST_START, TO_END, "I Stage 1 FAILED: red 0/2, green 0/0, blue 0/0, balls 4, blocks 2"],
    noErrors: true,
  },
  {
    name: "with ?ads=nofill no ad comes and the stage keeps its one block",
    query: "?ads=nofill&input=ad_no_fill.jsonl&stages=short_stages.json&frames=520",
    native: ["--ads", "nofill", "--input", "ad_no_fill.jsonl", "--stages", "short_stages.json", "--frames", "520"],
    lines: [TO_GAME, FIRST_START, TO_END, "I Stage 1 FAILED: red 0/2, green 0/0, blue 0/0, balls 4, blocks 1"],
    noErrors: true,
  },
  {
    // The built-in player: runs by itself once the game has it.
    name: "the built-in player reaches the title, a stage and its clear",
    needs: "--autoplay",
    query: "?autoplay&frames=3000",
    lines: [TO_TITLE, TO_GAME, FIRST_START, TO_END],
    lineMatching: [/^I Stage 1 CLEAR!/],
    noErrors: true,
    seconds: 240,
  },
  {
    name: "a finger on the touch screen taps play on the title",
    run: async (browser, urls) => {
      await browser.navigate(urls.game + "?frames=100000");
      await browser.waitFor(`window.tridrop.lines.includes(${JSON.stringify(TO_TITLE)})`, 60, "the title");
      // The title's play button waits for its fade-in before it takes a tap.
      await new Promise((r) => setTimeout(r, 1500));
      await browser.tap(270, 700);
      await browser.waitFor(`window.tridrop.lines.includes(${JSON.stringify(TO_GAME)})`, 30, "the game scene");
      return [];
    },
  },
  {
    name: "a wrong option stops with the parser's line and status 2",
    query: "?wat",
    exit: 2,
    lines: ["tridrop: unknown option '--wat' (see --help)"],
  },
  {
    name: "a file option takes a file beside the page only",
    query: "?input=..%2Fsecret.jsonl",
    exit: 2,
    lines: ["tridrop: --input takes the name of a file beside the page, not '../secret.jsonl' (see ?help)"],
  },
  {
    name: "a missing file is reported as on the desktop",
    query: "?input=missing.jsonl",
    exit: 2,
    nativeError: ["--headless", "--input", "missing.jsonl"],
  },
  {
    name: "the browser's back ends pass their own tests (build/web-tests)",
    run: async (browser, urls) => {
      await browser.navigate(urls.tests);
      await browser.waitFor("document.documentElement.dataset.state === 'ended'", 120, "the tests to end");
      const { exit, lines } = await browser.evaluate(
        "({ exit: Number(document.documentElement.dataset.exit), lines: window.tridrop.lines })");
      const summary = lines.filter((l) => /^\[  (PASSED|FAILED|SKIPPED) /.test(l));
      console.log(`       ${summary.join("; ")}`);
      return exit === 0 ? [] : [`exit status ${exit}:`, ...lines.filter((l) => !l.startsWith("[       OK"))];
    },
  },
  {
    name: "the wasm build moves the balls to the same bits as the desktop build",
    run: async (browser, urls, options) => {
      // DeterminismTest drops 37 balls onto blocks and a goal and prints their positions' bits;
      // node runs the wasm build on the browser's own engine.
      const filter = "--gtest_filter=DeterminismTest.TwoHeadlessRunsGiveTheSamePositions";
      const bits = (command, args) => {
        const run = spawnSync(command, args, { encoding: "utf8", timeout: 120000 });
        const line = (run.stdout ?? "").split("\n").find((l) => l.startsWith("positions after"));
        if (run.status !== 0 || !line) throw new Error(`${command} ${args.join(" ")} failed: ${run.stdout}${run.stderr}`);
        return line;
      };
      const desktop = bits(options.content, [filter]);
      const wasm = bits(process.execPath, [...wasmTailCallFlags(), options["wasm-content"], filter]);
      console.log(`       desktop and wasm: ${desktop}`);
      return desktop === wasm ? [] : [`desktop: ${desktop}`, `wasm:    ${wasm}`];
    },
  },
  {
    name: "what the game writes to its storage folder is there after a reload",
    run: async (browser, urls) => {
      const base = urls.game;
      const storage = "/home/web_user/.local/share/tridrop";
      const started = "window.tridrop.lines.length > 0";
      await browser.navigate(base + "?frames=100000");
      await browser.waitFor(started, 60, "the game to start");
      const stamp = String(Date.now());
      await browser.evaluate(`Module.FS.writeFile("${storage}/kept.txt", "${stamp}"), 1`);
      await new Promise((r) => setTimeout(r, 2500)); // the page keeps the folder every second
      await browser.navigate(base + "?frames=100000");
      await browser.waitFor(started, 60, "the game to start again");
      const read = await browser.evaluate(`(() => {
        try { return Module.FS.readFile("${storage}/kept.txt", { encoding: "utf8" }); } catch { return null; }
      })()`);
      return read === stamp ? [] : [`the file holds ${JSON.stringify(read)} after the reload`];
    },
  },
  {
    name: "every option that names a file takes a bare name, else the page stops with one line and status 2",
    run: async (browser, urls, options) => {
      // The options --help shows with a FILE, so that one added later is held to it too.
      const help = spawnSync(options.native, ["--help"], { encoding: "utf8" }).stdout ?? "";
      const fileOptions = [...help.matchAll(/^\s+--([a-z-]+) (\S*FILE\S*)/gm)].map((m) => ({ name: m[1], form: m[2] }));
      const problems = [];
      if (fileOptions.length < 4) problems.push(`--help names only ${fileOptions.map((o) => o.name)} with a FILE`);
      const hostile = [
        { name: "../secret.jsonl", shown: "../secret.jsonl" },
        { name: "/home/web_user/.local/share/tridrop/save.dat", shown: "/home/web_user/.local/share/tridrop/save.dat" },
        { name: "folder/file.jsonl", shown: "folder/file.jsonl" },
        { name: ".hidden", shown: ".hidden" },
        { name: "forged\nI a line of its own", shown: "forged\\nI a line of its own" },
      ];
      for (const option of fileOptions) {
        for (const h of hostile) {
          const prefix = option.form.startsWith("N:") ? "5:" : "";
          const query = `?${option.name}=${encodeURIComponent(prefix + h.name)}&frames=10`;
          await browser.navigate(urls.game + query);
          await browser.waitFor(`${STATE} === "ended"`, 30, `the page of ${query} to end`);
          const { exit, lines } = await browser.evaluate(
            "({ exit: Number(document.documentElement.dataset.exit), lines: window.tridrop.lines })");
          const want = `tridrop: --${option.name} takes the name of a file beside the page, not '${prefix}${h.shown}' (see ?help)`;
          if (exit !== 2 || lines.length !== 1 || lines[0] !== want)
            problems.push(`${query}: exit ${exit}, lines ${JSON.stringify(lines)}`);
        }
      }
      // Bare names still work: what the game writes lands in the page's own folder.
      const written = [
        { query: "?record=moves.jsonl&frames=30", file: "/page/moves.jsonl" },
        { query: "?screenshot=5:shot.png&frames=10", file: "/page/shot.png" },
      ];
      for (const w of written) {
        await browser.navigate(urls.game + w.query);
        await browser.waitFor(`${STATE} === "ended"`, 60, `the page of ${w.query} to end`);
        const { exit, size } = await browser.evaluate(`({ exit: Number(document.documentElement.dataset.exit),
          size: (() => { try { return Module.FS.stat(${JSON.stringify(w.file)}).size; } catch { return -1; } })() })`);
        if (exit !== 0 || size < 0) problems.push(`${w.query}: exit ${exit}, ${w.file} ${size < 0 ? "missing" : "written"}`);
      }
      return problems;
    },
  },
  {
    name: "a browser without what the game needs says so in a line a player understands, and downloads nothing",
    run: async (browser, urls, options) => {
      const cases = [
        {
          without: "WebGL 2",
          stub: `const get = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
              return kind === "webgl2" ? null : get.call(this, kind, ...rest);
            };`,
          message: "This browser cannot run tridrop: it needs WebGL 2.",
        },
        {
          without: "tail calls",
          stub: "WebAssembly.validate = () => false;",
          message: "This browser cannot run tridrop: it needs WebAssembly tail calls, which newer browsers have.",
        },
        { without: "WebAssembly", stub: "delete window.WebAssembly;", message: "This browser cannot run tridrop: it needs WebAssembly." },
        // A real browser that offers no WebGL at all.
        { without: "WebGL", launch: ["--disable-webgl"], message: "This browser cannot run tridrop: it needs WebGL 2." },
      ];
      const problems = [];
      for (const c of cases) {
        // An origin of its own: nothing of it is in the browser's caches or worker.
        const own = await startServer([options.pageDir]);
        const asked = [];
        own.server.on("request", (request) => asked.push(request.url));
        const other = c.launch ? await Chromium.launch(options.chromium, { extraArgs: c.launch }) : null;
        const b = other ?? browser;
        const script = c.stub ? await b.addInitScript(c.stub) : null;
        try {
          await b.navigate(own.url + "?frames=100");
          await b.waitFor(`${STATE} !== "loading"`, 30, "the page to decide");
          await sleep(500);
          const page = await b.evaluate(`navigator.serviceWorker.getRegistration().then((registration) => ({
            state: ${STATE}, status: document.getElementById("status").textContent,
            statusShown: !document.getElementById("status").hidden, lines: window.tridrop.lines,
            fetched: performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname),
            worker: Boolean(registration) }))`);
          const fetched = [...asked, ...page.fetched].filter((p) => GAME_FILES.some((f) => p.startsWith("/" + f)) || p.startsWith("/sw.js"));
          if (page.state !== "unsupported") problems.push(`without ${c.without}: data-state is ${page.state}`);
          if (page.status !== c.message || !page.statusShown) problems.push(`without ${c.without}: the page says ${JSON.stringify(page.status)}`);
          if (JSON.stringify(page.lines) !== JSON.stringify([c.message])) problems.push(`without ${c.without}: lines ${JSON.stringify(page.lines)}`);
          if (fetched.length || page.worker) problems.push(`without ${c.without}: fetched ${fetched.join(", ")}${page.worker ? " and registered the worker" : ""}`);
        } finally {
          if (script) await b.removeInitScript(script);
          if (other) await other.close();
          await stopServer(own);
        }
      }
      return problems;
    },
  },
  {
    name: "a first visit installs the page: manifest, icons, favicon, and a worker that takes control at once and keeps the game",
    run: async (browser, urls, options) => {
      const own = await startServer([options.pageDir, DATA]);
      try {
        const copy = await firstVisit(browser, own.url);
        const problems = [];
        for (const name of OFFLINE_COPY) {
          const want = readFileSync(join(options.pageDir, name || "index.html")).length;
          if (copy.sizes[name] !== want) problems.push(`the offline copy holds ${copy.sizes[name]} bytes of "${name}", not ${want}`);
        }
        const { errors, data } = await browser.send("Page.getAppManifest", {}, browser.session);
        if (errors.length || !data) return [...problems, `the manifest: ${JSON.stringify(errors)}`];
        const manifest = JSON.parse(data);
        const fields = { name: "tridrop", short_name: "tridrop", start_url: "./", orientation: "portrait" };
        for (const [key, value] of Object.entries(fields))
          if (manifest[key] !== value) problems.push(`the manifest's ${key} is ${JSON.stringify(manifest[key])}`);
        if (!["standalone", "fullscreen"].includes(manifest.display)) problems.push(`the manifest's display is ${manifest.display}`);
        for (const key of ["theme_color", "background_color"])
          if (!/^#[0-9a-f]{6}$/i.test(manifest[key] ?? "")) problems.push(`the manifest's ${key} is ${manifest[key]}`);
        for (const [size, purpose] of [[192, "any"], [512, "any"], [192, "maskable"], [512, "maskable"]]) {
          const found = manifest.icons.some((i) => i.sizes === `${size}x${size}` && (i.purpose ?? "any").split(" ").includes(purpose));
          if (!found) problems.push(`the manifest has no ${size} px icon for "${purpose}"`);
        }
        // Every picture the manifest and the page name, as the browser decodes it.
        const pictures = [
          ...manifest.icons.map((i) => ({ src: new URL(i.src, own.url).href, sizes: [i.sizes] })),
          { src: "link[rel=icon]", sizes: ["16x16", "32x32", "48x48"] },
          { src: "link[rel=apple-touch-icon]", sizes: ["180x180"] },
        ];
        const decoded = await browser.evaluate(`Promise.all(${JSON.stringify(pictures.map((p) => p.src))}.map(async (src) => {
          const url = src.startsWith("link") ? document.querySelector(src)?.href : src;
          if (!url) return "no " + src;
          const response = await fetch(url);
          if (!response.ok) return "HTTP " + response.status;
          const bitmap = await createImageBitmap(await response.blob());
          return bitmap.width + "x" + bitmap.height;
        }))`);
        pictures.forEach((p, i) => {
          if (!p.sizes.includes(decoded[i])) problems.push(`${p.src} gives ${decoded[i]}, not ${p.sizes.join(" or ")}`);
        });
        const { installabilityErrors } = await browser.send("Page.getInstallabilityErrors", {}, browser.session);
        for (const e of installabilityErrors) problems.push(`not installable: ${e.errorId} ${JSON.stringify(e.errorArguments)}`);
        return problems;
      } finally {
        await stopServer(own);
      }
    },
  },
  {
    name: "with the server stopped, a reload starts the game from the offline copy and reaches the title",
    run: async (browser, urls, options) => {
      const own = await startServer([options.pageDir, DATA]);
      let running = true;
      try {
        await firstVisit(browser, own.url);
        await stopServer(own);
        running = false;
        await browser.navigate(own.url + "?frames=100000");
        await browser.waitFor(has(TO_TITLE), 60, "the title with the server stopped");
        const lines = await browser.evaluate("window.tridrop.lines");
        return lines.filter((l) => l.startsWith("E ") || l.startsWith("tridrop:"));
      } finally {
        if (running) await stopServer(own);
      }
    },
  },
  {
    name: "a new build takes over at the next load, and its copy replaces the old one",
    run: async (browser, urls, options) => {
      const dir = mkdtempSync(join(tmpdir(), "tridrop-builds-"));
      const out = join(dir, "web");
      const source = join(dir, "page");
      cpSync(options.pageDir, out, { recursive: true });
      cpSync(PAGE_SOURCE, source, { recursive: true });
      const own = await startServer([out]);
      try {
        const old = await firstVisit(browser, own.url);
        // The next build: a page that differs by a comment.
        const marker = "<!-- the next build -->";
        const page = readFileSync(join(source, "index.html"), "utf8");
        writeFileSync(join(source, "index.html"), page.replace("</body>", `${marker}\n</body>`));
        const next = "tridrop-" + pack(out, source, options.icons);
        if (next === old.name) return [`the next build's copy has the old name ${next}`];
        // The old page comes from its copy, and the new worker takes over once it has its own.
        await browser.navigate(own.url + "?frames=100000");
        await browser.waitFor(`caches.keys().then((names) => names.includes(${JSON.stringify(next)}) && names.length === 1)`,
          60, "the new build's copy alone");
        await browser.navigate(own.url + "?frames=100000");
        await browser.waitFor(has(TO_TITLE), 60, "the title of the new build");
        const now = await browser.evaluate(`caches.keys().then((names) => ({
          names, page: new XMLSerializer().serializeToString(document) }))`);
        const problems = [];
        if (!now.page.includes(marker)) problems.push("the page is still the old build's");
        if (JSON.stringify(now.names) !== JSON.stringify([next])) problems.push(`the caches are ${now.names}, not ${next} alone`);
        return problems;
      } finally {
        await stopServer(own);
        rmSync(dir, { recursive: true, force: true });
      }
    },
  },
  {
    name: "a page whose game files are another build's loads once more, then stops with a line",
    run: async (browser, urls, options) => {
      const dir = mkdtempSync(join(tmpdir(), "tridrop-mixed-"));
      cpSync(options.pageDir, dir, { recursive: true, filter: (f) => !/tridrop\.data\.(gz|br)$/.test(f) });
      writeFileSync(join(dir, "tridrop.data"), Buffer.concat([readFileSync(join(dir, "tridrop.data")), Buffer.from("\n")]));
      const own = await startServer([dir]);
      try {
        await browser.navigate(own.url + "?frames=100000");
        await browser.waitFor(`${STATE} === "ended"`, 60, "the page to stop");
        const page = await browser.evaluate(`({ exit: Number(document.documentElement.dataset.exit),
          lines: window.tridrop.lines, how: performance.getEntriesByType("navigation")[0].type })`);
        const want = ["tridrop: the game could not be loaded: tridrop.data is not the one this page was built with"];
        const problems = [];
        if (page.exit !== 3 || JSON.stringify(page.lines) !== JSON.stringify(want))
          problems.push(`exit ${page.exit}, lines ${JSON.stringify(page.lines)}`);
        if (page.how !== "reload") problems.push(`the page stopped without loading again (${page.how})`);
        return problems;
      } finally {
        await stopServer(own);
        rmSync(dir, { recursive: true, force: true });
      }
    },
  },
  {
    name: "the game's files come compressed, in an encoding the browser asked for",
    run: async (browser, urls, options) => {
      const own = await startServer([options.pageDir, DATA]);
      const asked = new Map();
      const answers = new Map();
      const stop = browser.onEvent((method, params) => {
        if (method === "Network.requestWillBeSentExtraInfo") asked.set(params.requestId, params.headers["Accept-Encoding"] ?? params.headers["accept-encoding"] ?? "");
        if (method === "Network.responseReceived") answers.set(params.requestId, params.response);
      });
      await browser.send("Network.enable", {}, browser.session);
      try {
        await browser.navigate(own.url + "?frames=100000");
        await browser.waitFor(has(TO_TITLE), 60, "the title");
        const problems = [];
        for (const name of ["", ...GAME_FILES]) {
          const url = own.url + name;
          const [id, response] = [...answers].find(([, r]) => r.url === url || r.url.startsWith(url + "?")) ?? [];
          if (!response) {
            problems.push(`no response for /${name}`);
            continue;
          }
          const header = (key) => Object.entries(response.headers).find(([k]) => k.toLowerCase() === key)?.[1];
          const encoding = header("content-encoding");
          const accepted = (asked.get(id) ?? "").split(",").map((t) => t.trim().split(";")[0]);
          const file = join(options.pageDir, name || "index.html");
          const suffix = { br: ".br", gzip: ".gz" }[encoding];
          if (!suffix || !accepted.includes(encoding)) {
            problems.push(`/${name} came as ${encoding ?? "it is"}; the browser asked for ${accepted.join(", ")}`);
          } else if (Number(header("content-length")) !== readFileSync(file + suffix).length) {
            problems.push(`/${name} sent ${header("content-length")} bytes, not its ${suffix} file's`);
          }
          if (name === "tridrop.wasm") console.log(`       ${name} came as ${encoding}: ${header("content-length")} bytes`);
        }
        return problems;
      } finally {
        stop();
        await browser.send("Network.disable", {}, browser.session);
        await stopServer(own);
      }
    },
  },
  {
    name: "over a phone's link (9 Mbit/s, 150 ms latency) the bar fills as the bytes come, then the title",
    run: async (browser, urls, options) => {
      const own = await startServer([options.pageDir, DATA]);
      let transferred = 0;
      const stop = browser.onEvent((method, params) => {
        if (method === "Network.loadingFinished") transferred += params.encodedDataLength;
      });
      await browser.send("Network.enable", {}, browser.session);
      await browser.send("Network.emulateNetworkConditions",
        { offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 }, browser.session);
      try {
        await browser.navigate(own.url + "?frames=100000");
        const seen = [];
        const until = Date.now() + 60000;
        while ((await browser.evaluate(STATE)) === "loading" && Date.now() < until) {
          seen.push(await browser.evaluate("window.tridrop.download.loaded"));
          await sleep(50);
        }
        await browser.waitFor(has(TO_TITLE), 60, "the title");
        const t = await browser.evaluate(`({ first: window.tridrop.firstFrame, total: window.tridrop.download.total,
          title: window.tridrop.times[window.tridrop.lines.indexOf(${JSON.stringify(TO_TITLE)})] })`);
        console.log(`  figure: at 9 Mbit/s and 150 ms: first frame ${t.first.toFixed(0)} ms, title ${t.title.toFixed(0)} ms ` +
          `after the page began to load; ${transferred} bytes transferred by the title`);
        const between = seen.filter((v) => v > 0 && v < t.total);
        return between.length ? [] : [`the bar went ${[...new Set(seen)].join(", ")} of ${t.total} bytes: no part between`];
      } finally {
        stop();
        await browser.send("Network.emulateNetworkConditions",
          { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }, browser.session);
        await browser.send("Network.disable", {}, browser.session);
        await stopServer(own);
      }
    },
  },
  {
    name: "the page weighs at most 1,000,000 bytes gzipped (-9)",
    run: async (browser, urls, options) => {
      let gzipped = 0;
      let brotli = 0;
      for (const name of PAGE_FILES) {
        const body = readFileSync(join(options.pageDir, name));
        gzipped += gzipSync(body, { level: 9 }).length;
        brotli += brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
      }
      console.log(`  figure: ${PAGE_FILES.join(", ")}: ${gzipped} bytes gzipped (-9), ${brotli} bytes with brotli (11)`);
      return gzipped <= ONE_MEGABYTE ? [] : [`${gzipped} bytes gzipped`];
    },
  },
  {
    name: "a finger taps play on a phone's screen (390 x 844 at 3 pixels a point)",
    run: async (browser, urls) => {
      await browser.setViewport(390, 844, { mobile: true, scale: 3 });
      try {
        await browser.navigate(urls.game + "?frames=100000");
        await browser.waitFor(has(TO_TITLE), 60, "the title");
        await sleep(1500); // the play button's fade-in
        // The play button: three quarters down the column, as on the wider page.
        await browser.tap(195, 640);
        await browser.waitFor(has(TO_GAME), 30, "the game scene");
        return [];
      } finally {
        await browser.setViewport(540, 960);
      }
    },
  },
  {
    name: "Esc in a stage asks, Enter answers OK and leaves for the title; on the title Esc leaves the page running",
    run: async (browser, urls) => {
      const escape = () => browser.press("Escape", "Escape", 27);
      const enter = () => browser.press("Enter", "Enter", 13);
      const running = async (when) => ((await browser.evaluate(STATE)) === "running" ? [] : [`Esc ${when} ended the page`]);
      await browser.navigate(urls.game + "?frames=100000");
      await browser.waitFor(has(TO_TITLE), 60, "the title");
      await escape();
      await sleep(500);
      const problems = await running("on the title");
      await sleep(1000); // the play button's fade-in
      await browser.click(270, 700);
      await browser.waitFor(has(TO_GAME), 30, "the game scene");
      // A press while the scene is still changing is dropped: pressed until the title comes.
      for (let i = 0; i < 20 && !(await browser.evaluate(has(BACK_TO_TITLE))); ++i) {
        await escape();
        await sleep(150);
        await enter();
        await sleep(250);
      }
      await browser.waitFor(has(BACK_TO_TITLE), 10, "the title after Esc in the stage");
      await sleep(500);
      await escape();
      await sleep(500);
      return [...problems, ...(await running("on the title after a stage"))];
    },
  },
  {
    name: "hidden, the page stands still; shown again it plays on; Enter presses PLAY",
    run: async (browser, urls) => {
      // A headless page is never really hidden: the page is told it is, as a browser tells it.
      const setHidden = (hidden) => browser.evaluate(`(() => {
        Object.defineProperty(document, "hidden", { value: ${hidden}, configurable: true });
        Object.defineProperty(document, "visibilityState", { value: "${hidden ? "hidden" : "visible"}", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      })()`);
      const problems = [];
      await browser.navigate(urls.game + "?frames=150");
      await browser.waitFor(has(TO_TITLE), 60, "the title");
      await setHidden(true);
      await sleep(6000); // longer than the 150 frames take at 30 a second
      if ((await browser.evaluate(STATE)) !== "running") problems.push("the hidden page played on to its last frame");
      await setHidden(false);
      await browser.waitFor(`${STATE} === "ended"`, 30, "the page to play on to its last frame once shown");
      await browser.navigate(urls.game + "?frames=100000");
      await browser.waitFor(has(TO_TITLE), 60, "the title");
      await sleep(1000); // the play button's fade-in
      await browser.press("Enter", "Enter", 13);
      await browser.waitFor(has(TO_GAME), 30, "the game scene after Enter on the title");
      return problems;
    },
  },
  {
    name: "a fullscreen button where the browser offers full screen, hidden while the page is full screen",
    run: async (browser, urls) => {
      const button = () => browser.evaluate(`(() => {
        const b = document.getElementById("fullscreen");
        const r = b.getBoundingClientRect();
        return { hidden: b.hidden || r.width === 0, x: r.left + r.width / 2, y: r.top + r.height / 2 };
      })()`);
      const problems = [];
      await browser.navigate(urls.game + "?frames=100000");
      await browser.waitFor(`${STATE} === "running"`, 60, "the game to run");
      const shown = await button();
      if (shown.hidden) return ["no fullscreen button in a browser that offers full screen"];
      await browser.click(shown.x, shown.y);
      await browser.waitFor("document.fullscreenElement !== null", 10, "the full screen");
      await sleep(200);
      if (!(await button()).hidden) problems.push("the button stays in full screen");
      await browser.evaluate("document.exitFullscreen()");
      await browser.waitFor(`document.fullscreenElement === null && !document.getElementById("fullscreen").hidden`, 10,
        "the button after leaving full screen");
      // A browser that offers none (an iPhone's) shows no button.
      const script = await browser.addInitScript(
        `for (const name of ["fullscreenEnabled", "webkitFullscreenEnabled"])
          Object.defineProperty(Document.prototype, name, { get: () => false, configurable: true });`);
      try {
        await browser.navigate(urls.game + "?frames=100000");
        await browser.waitFor(`${STATE} === "running"`, 60, "the game to run");
        if (!(await button()).hidden) problems.push("a fullscreen button where the browser offers none");
      } finally {
        await browser.removeInitScript(script);
      }
      return problems;
    },
  },
];

/// Stops a server of a case at once, with the connections the browser keeps open.
function stopServer({ server }) {
  return new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });
}

/// Visits `url` and waits until the page reached the title, its worker controls it and the offline
/// copy holds every file: what a first visit leaves. Returns the copy's name and its files' sizes.
async function firstVisit(browser, url) {
  await browser.navigate(url + "?frames=100000");
  await browser.waitFor(has(TO_TITLE), 60, "the title");
  await browser.waitFor("navigator.serviceWorker.controller !== null", 30, "the worker to control the page");
  return browser.waitFor(`caches.keys().then(async (names) => {
    const copies = names.filter((n) => n.startsWith("tridrop-"));
    if (copies.length !== 1) return null;
    const cache = await caches.open(copies[0]);
    const held = await cache.keys();
    if (held.length < ${OFFLINE_COPY.length}) return null;
    const sizes = {};
    for (const request of held)
      sizes[request.url.slice(location.origin.length + 1)] = (await (await cache.match(request)).arrayBuffer()).byteLength;
    return { name: copies[0], sizes };
  })`, 30, "the offline copy");
}

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, "")] = argv[i + 1];
  return options;
}

/// A headless desktop run of the game with `args`, in the folder of the files the page is served
/// beside (so that both name them alike): its status and its lines as it prints them.
function nativeRun(binary, args) {
  const run = spawnSync(binary, ["--headless", ...args.filter((a) => a !== "--headless")],
    { encoding: "utf8", timeout: 120000, cwd: DATA });
  const lines = (text) => (text ?? "").split("\n").filter((l) => l !== "");
  return { status: run.status, lines: lines(run.stdout), errors: lines(run.stderr) };
}

function nativeLines(binary, args) {
  const run = nativeRun(binary, args);
  if (run.status !== 0) throw new Error(`${binary} ${args.join(" ")} exited ${run.status}: ${run.errors.join(" ")}`);
  return run.lines;
}

/// Whether the desktop game's --help lists `option` (a case for a feature still to come).
function gameHas(binary, option) {
  const help = spawnSync(binary, ["--help"], { encoding: "utf8", timeout: 10000 }).stdout ?? "";
  return help.split(/\s+/).some((word) => word === option || word.startsWith(option + "="));
}

/// Loads the page with `query`, waits for the run to end, and returns what it showed.
async function play(browser, base, query, seconds) {
  await browser.navigate(base + query);
  await browser.waitFor("document.documentElement.dataset.state === 'ended'", seconds, `the run of ${query} to end`);
  const page = await browser.evaluate(`({
    exit: Number(document.documentElement.dataset.exit),
    lines: window.tridrop.lines,
    times: window.tridrop.times,
    logText: document.getElementById("log").textContent,
    logHidden: document.getElementById("log").hidden,
    firstFrame: window.tridrop.firstFrame,
    download: window.tridrop.download,
  })`);
  page.shot = decodePng(await browser.screenshot());
  return page;
}

function check(c, page, binary, pageDir) {
  const problems = [];
  const wantExit = c.exit ?? 0;
  if (page.exit !== wantExit) problems.push(`exit status ${page.exit}, wanted ${wantExit}`);
  // The wanted lines in order, others may come between.
  let at = 0;
  for (const line of c.lines ?? []) {
    const found = page.lines.indexOf(line, at);
    if (found < 0) problems.push(`no line "${line}" (after line ${at})`);
    else at = found + 1;
  }
  if (c.noErrors && page.lines.some((l) => l.startsWith("E "))) problems.push("an error line was logged");
  // The panel holds every line, its colour tags left out.
  const panel = page.logText.split("\n").slice(0, -1);
  const untagged = page.lines.map((l) => l.replace(/<color=[^>]*>|<\/color>/g, ""));
  if (JSON.stringify(panel) !== JSON.stringify(untagged)) problems.push(`#log holds ${JSON.stringify(panel)}`);
  for (const line of c.panel ?? []) if (!panel.includes(line)) problems.push(`#log shows no "${line}"`);
  if (c.wholeDownload) {
    // The bar counts the game's files as they are on disk, every byte once.
    const size = GAME_FILES.reduce((sum, f) => sum + readFileSync(join(pageDir, f)).length, 0);
    if (page.download.total !== size || page.download.loaded !== size)
      problems.push(`the download counted ${page.download.loaded} of ${page.download.total} bytes; the files hold ${size}`);
  }
  // The log is the page's to show when asked for, or when the run failed.
  const wantShown = c.logShown ?? wantExit !== 0;
  if (page.logHidden === wantShown) problems.push(`#log is ${page.logHidden ? "hidden" : "shown"}`);
  for (const pattern of c.lineMatching ?? [])
    if (!page.lines.some((l) => pattern.test(l))) problems.push(`no line matching ${pattern}`);
  if (c.native) {
    // Line for line: the first that differs is named.
    const want = nativeLines(binary, c.native);
    const n = Math.max(want.length, page.lines.length);
    for (let i = 0; i < n; ++i) {
      if (want[i] === page.lines[i]) continue;
      problems.push(`line ${i + 1} is ${JSON.stringify(page.lines[i])}; the desktop's is ${JSON.stringify(want[i])}`);
      break;
    }
  }
  if (c.nativeError) {
    // What the desktop says on standard error is what the page logs.
    const want = nativeRun(binary, c.nativeError);
    if (want.status !== wantExit) problems.push(`the desktop build exited ${want.status}`);
    if (JSON.stringify(want.errors) !== JSON.stringify(page.lines))
      problems.push(`the desktop build said ${JSON.stringify(want.errors)}`);
  }
  for (const p of c.pixels ?? []) {
    const pixel = page.shot.pixel(p.x, p.y);
    if (!p.test(pixel, page.shot, p.x, p.y)) problems.push(`pixel (${p.x}, ${p.y}) is ${pixel}, not ${p.what}`);
  }
  return problems;
}

async function playAndCheck(browser, urls, c, options) {
  const page = await play(browser, urls.game, c.query, c.seconds ?? 90);
  const problems = check(c, page, options.native, options.pageDir);
  const figure = page.lines.indexOf(c.figure);
  if (figure >= 0) {
    console.log(`  figure: ${c.query}: first frame ${page.firstFrame.toFixed(0)} ms, "${c.figure}" ` +
      `${page.times[figure].toFixed(0)} ms after the page began to load`);
  }
  if (problems.length) problems.push(`the page logged ${JSON.stringify(page.lines)}`);
  return problems;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const pageDir = resolve(options.page ?? "build/web");
  options.pageDir = pageDir;
  options.icons = resolve(options.icons ?? "packaging/icons");
  if (options.native) options.native = resolve(options.native);
  const testsDir = resolve(options.tests ?? "build/web-tests");
  const chromium = findChromium();
  if (!chromium) {
    console.log("SKIPPED: no Chromium on this machine (Debian's chromium package); the page is not tested");
    return SKIP;
  }
  const built = [join(pageDir, "index.html"), join(testsDir, "index.html"), options["wasm-content"]];
  const missing = built.filter((f) => f && !existsSync(f));
  if (missing.length) {
    if (spawnSync("emcc", ["--version"], { stdio: "ignore" }).status !== 0) {
      console.log("SKIPPED: no emscripten on this machine to build the page with (Debian's emscripten package)");
      return SKIP;
    }
    console.log(`FAILED: ${missing.join(", ")} missing: build the browser build with ./dev web`);
    return 1;
  }
  const game = await startServer([pageDir, DATA]);
  const tests = await startServer([testsDir]);
  const urls = { game: game.url, tests: tests.url };
  options.chromium = chromium;
  const browser = await Chromium.launch(chromium);
  let failed = 0;
  let skipped = 0;
  try {
    const gl = await browser.evaluate("!!document.createElement('canvas').getContext('webgl2')");
    if (!gl) throw new Error("this Chromium gives no WebGL 2 context (software renderer missing?)");
    for (const c of CASES) {
      if (options.only && !c.name.includes(options.only)) {
        ++skipped;
        continue;
      }
      if (c.needs && !gameHas(options.native, c.needs)) {
        ++skipped;
        console.log(`skip ${c.name}: the game has no ${c.needs} yet`);
        continue;
      }
      let problems;
      try {
        problems = c.run ? await c.run(browser, urls, options) : await playAndCheck(browser, urls, c, options);
      } catch (e) {
        problems = [e.message];
      }
      console.log(`${problems.length ? "FAIL" : "ok  "} ${c.name}${c.query ? ` (${c.query})` : ""}`);
      for (const p of problems) console.log(`       ${p}`);
      if (problems.length) ++failed;
    }
  } finally {
    await browser.close();
    game.server.close();
    tests.server.close();
  }
  const said = browser.stderr.split("\n").filter((l) => l && !l.includes("dbus")).slice(-30);
  if (failed && said.length) console.log(`chromium said:\n${said.join("\n")}`);
  console.log(`${CASES.length - failed - skipped} passed, ${failed} failed, ${skipped} skipped`);
  return failed ? 1 : 0;
}

process.exitCode = await main().catch((e) => {
  console.log(`FAILED: ${e.stack ?? e}`);
  return 1;
});
