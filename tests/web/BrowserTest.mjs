// The browser build played in headless Chromium: the page is served on 127.0.0.1, loaded with
// options in its query string, and judged by the log lines it keeps and the pixels it shows.
//   node tests/web/BrowserTest.mjs --page build/web --tests build/web-tests \
//     --native build/default/app/tridrop --content build/default/tests/content/test_content \
//     --wasm-content build/web-cmake/tests/content/test_content.js
// Exit 0 when every case passes, 1 when one fails, 77 (skipped) when this machine has no
// Chromium or no emscripten to build the page with.
//
// To check more of the game, add a case to CASES: the query string, the lines the log must hold
// in that order, and pixels of the last frame (taken when the run has ended: give ?frames=N);
// `native` also compares the whole log, line for line, with the desktop build's headless run of
// those arguments (files named by their name here are the ones in tests/app/data, which the
// page is served beside). A case with `needs: "--option"` runs once the game's --help lists it.
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { startServer } from "../../tools/web/serve.mjs";
import { Chromium, findChromium } from "./Chromium.mjs";
import { decodePng } from "./Png.mjs";

// The smallest module with a tail call: Debian 12's node (18) validates it only behind V8's flag.
const TAIL_CALL_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 6, 1, 4, 0, 18, 0, 11]);
const wasmTailCallFlags = () => (WebAssembly.validate(TAIL_CALL_PROBE) ? [] : ["--experimental-wasm-return_call"]);

const HERE = dirname(fileURLToPath(import.meta.url));
// The recorded inputs and stage tables of the desktop's whole-run tests, served beside the page.
const DATA = resolve(HERE, "../app/data");
const SKIP = 77;

const FIRST_SCENE = "I <color=yellow>->InitializeScene</color>";
const TO_TITLE = "I <color=yellow>InitializeScene->TitleScene</color>";
const TO_GAME = "I <color=yellow>TitleScene->GameScene</color>";
const FIRST_START = "I <color=cyan> Change  -> StageStartState</color>";
const TO_END = "I <color=cyan> Change StageStartState -> StageEndState</color>";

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
    noErrors: true,
    figure: TO_TITLE,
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
    query: "?input=stage1_to_stage2.jsonl&frames=376",
    native: ["--input", "stage1_to_stage2.jsonl", "--frames", "376"],
    lines: [TO_TITLE, TO_GAME, FIRST_START, TO_END, "I Stage 1 CLEAR!: red 9/3, green 0/0, blue 0/0, balls 9, blocks 1"],
    noErrors: true,
    pixels: [
      { x: 150, y: 365, what: "CLEAR! in gold", test: near(25, golden) },
      { x: 200, y: 560, what: "the white next button", test: (p) => brightness(p) > 650 },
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
];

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
  })`);
  page.shot = decodePng(await browser.screenshot());
  return page;
}

function check(c, page, binary) {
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
  if (page.logText !== page.lines.map((l) => l + "\n").join("")) problems.push("#log does not hold the lines");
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

async function playAndCheck(browser, urls, c, binary) {
  const page = await play(browser, urls.game, c.query, c.seconds ?? 90);
  const problems = check(c, page, binary);
  const figure = page.lines.indexOf(c.figure);
  if (figure >= 0) console.log(`  figure: ${c.query}: "${c.figure}" ${page.times[figure].toFixed(0)} ms after the page began to load`);
  if (problems.length) problems.push(`the page logged ${JSON.stringify(page.lines)}`);
  return problems;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const pageDir = resolve(options.page ?? "build/web");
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
  const browser = await Chromium.launch(chromium);
  let failed = 0;
  let skipped = 0;
  try {
    const gl = await browser.evaluate("!!document.createElement('canvas').getContext('webgl2')");
    if (!gl) throw new Error("this Chromium gives no WebGL 2 context (software renderer missing?)");
    for (const c of CASES) {
      if (c.needs && !gameHas(options.native, c.needs)) {
        ++skipped;
        console.log(`skip ${c.name}: the game has no ${c.needs} yet`);
        continue;
      }
      let problems;
      try {
        problems = c.run ? await c.run(browser, urls, options) : await playAndCheck(browser, urls, c, options.native);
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
