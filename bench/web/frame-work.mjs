// The browser build's frame work at a phone viewport (390 x 844 CSS pixels at 3x, touch) in the system's headless
// Chromium (software WebGL 2): for the menu, the rating game with a figure held under a finger and a level, the
// 50th and 99th percentile of the time the game's own frame took (its step and its drawing, Module.frameWorkMs) and
// of the interval between animation frames. A measurement, not a test: it prints one JSON line per scene.
// `node bench/web/frame-work.mjs [BUILD_FOLDER] [FRAMES]` (the packages of tools/web installed: `npm ci` there).
import {createRequire} from "node:module";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const toolsWeb = join(repo, "tools/web");
const puppeteer = (await import(pathToFileURL(createRequire(join(toolsWeb, "package.json")).resolve("puppeteer-core"))))
    .default;
const {startServer} = await import(pathToFileURL(join(toolsWeb, "serve.mjs")));

const buildFolder = resolve(process.argv[2] || join(repo, "build-web"));
const measuredFrames = Number(process.argv[3] || 300);
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const kWait = 120_000;
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

const test = (page, request) => page.evaluate((r) => window.skyloft.test(r), request);

async function waitForScene(page, scene, needsBoard) {
  await page.waitForFunction((s, board) => {
    try {
      const state = window.skyloft.test("dump");
      return state && state.scene === s && (!board || (state.offered && state.offered.length > 0));
    } catch {
      return false;
    }
  }, {timeout: kWait, polling: 100}, scene, needsBoard);
}

async function frames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

// Every animation frame's own work and interval over `count` frames.
async function measure(page, count) {
  const samples = await page.evaluate((n) => new Promise((done) => {
    const work = [], intervals = [];
    let last = null;
    const step = (t) => {
      if (last !== null) intervals.push(t - last);
      last = t;
      if (typeof Module.frameWorkMs === "number") work.push(Module.frameWorkMs);
      if (intervals.length >= n) done({work, intervals});
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), count);
  const percentile = (values, p) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted.length ? Number(sorted[Math.min(sorted.length - 1, Math.round(p * (sorted.length - 1)))].toFixed(2)) : null;
  };
  return {frames: samples.work.length, workP50: percentile(samples.work, 0.5), workP99: percentile(samples.work, 0.99),
          intervalP50: percentile(samples.intervals, 0.5), intervalP99: percentile(samples.intervals, 0.99)};
}

const server = await startServer(buildFolder);
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--disable-dev-shm-usage", "--lang=en-US"],
});
try {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.emulate({viewport: phone, userAgent: await browser.userAgent()});
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=11`, {waitUntil: "load"});
  await page.waitForFunction(() => window.skyloft && window.skyloft.firstFrameMs !== null, {timeout: kWait});
  await test(page, "set bool isTutorial true");
  for (let build = 1; build <= 9; ++build) await test(page, `set bool OpenBuildID_${build}LevelID_1 true`);
  await test(page, "load Main");
  await waitForScene(page, "Main", false);
  await frames(page, 30);
  console.log(JSON.stringify({scene: "Main", ...(await measure(page, measuredFrames))}));

  await test(page, "load RatingGame");
  await waitForScene(page, "RatingGame", true);
  await frames(page, 30);
  const pressPixel = await test(page, "press 0");
  const point = await page.evaluate(([x, y]) => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return {x: box.left + (x * box.width) / canvas.width, y: box.top + ((canvas.height - y) * box.height) / canvas.height};
  }, pressPixel);
  await page.touchscreen.touchStart(point.x, point.y);
  await frames(page, 3);
  await page.touchscreen.touchMove(point.x, point.y - 120);
  await frames(page, 3);
  console.log(JSON.stringify({scene: "RatingGame, figure held", ...(await measure(page, measuredFrames))}));
  await page.touchscreen.touchEnd();

  await test(page, "load Russia");
  await waitForScene(page, "Russia", true);
  await frames(page, 30);
  console.log(JSON.stringify({scene: "Russia", ...(await measure(page, measuredFrames))}));
} finally {
  await browser.close();
  server.close();
}
