// The browser build in the system's headless Chromium (software WebGL 2), at a phone viewport with touch and at a
// desktop one: the first frame appears with a clean console, a figure dragged with touch events is laid on the board
// (read through the page's test hook), a reload brings the game back as it was, and the page never scrolls.
// `node tools/web/browser-test.mjs [BUILD_FOLDER]`; screenshots go to docs/web-*.png, the figures to stdout.
import puppeteer from "puppeteer-core";
import {mkdirSync} from "node:fs";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import {startServer} from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const buildFolder = resolve(process.argv[2] || join(repo, "build-web"));
const shots = join(repo, "docs");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const kWait = 90_000;  // software rendering on a loaded two-core machine is slow; a hang still ends the test

const viewports = [
  {name: "phone", width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  {name: "desktop", width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: true},
];

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  return condition;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function test(page, request) {
  return page.evaluate((r) => window.skyloft.test(r), request);
}

async function dump(page) {
  return test(page, "dump");
}

// Waits for `count` animation frames of the page, so the game has seen what was sent.
async function frames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

async function waitFor(page, what, predicate, ...args) {
  try {
    await page.waitForFunction(predicate, {timeout: kWait, polling: 100}, ...args);
    return true;
  } catch {
    check(false, what);
    return false;
  }
}

async function waitForScene(page, scene) {
  return waitFor(page, `scene ${scene} shown`, (s) => {
    try {
      const state = window.skyloft.test("dump");
      return state && state.scene === s && state.board && state.offered && state.offered.length > 0;
    } catch {
      return false;
    }
  }, scene);
}

// The page's CSS point over a canvas pixel given with the engine's origin at the bottom left.
async function pagePoint(page, pixel) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return {x: box.left + (x * box.width) / canvas.width, y: box.top + ((canvas.height - y) * box.height) / canvas.height};
  }, pixel);
}

// The figure's cubes as offsets from its first cube, the one a drag carries over the cell.
function offsetsOf(figure) {
  const [fx, fz] = figure.cubes[0];
  return figure.cubes.map(([x, z]) => [x - fx, z - fz]);
}

function freeCellsOf(board) {
  return (row, column) => board.usedSpace[row] && board.usedSpace[row][column] === "0";
}

// The cells where every cube of the offered figure lands on a free cell of the board, nearest the centre first.
function placesFor(board, figure) {
  const size = board.usedSpace.length;
  const free = freeCellsOf(board);
  const places = [];
  for (let row = 0; row < size; ++row)
    for (let column = 0; column < size; ++column)
      if (offsetsOf(figure).every(([ox, oz]) => free(row + oz, column + ox))) places.push([column, row]);
  const centre = (size - 1) / 2;
  const away = ([c, r]) => Math.abs(c - centre) + Math.abs(r - centre);
  return places.sort((a, b) => away(a) - away(b));
}

async function scrollOffset(page) {
  return page.evaluate(() => ({x: window.scrollX, y: window.scrollY, top: document.scrollingElement.scrollTop}));
}

// Presses on the figure of a slot with one finger, carries it over a free cell in small moves and lets go.
async function dragFigure(page, slot) {
  const before = await dump(page);
  const figure = before.offered.find((f) => f.slot === slot);
  const places = figure ? placesFor(before.board, figure) : [];
  if (!check(places.length > 0, `a free place for the figure of slot ${slot}`)) return null;
  const pressPixel = await test(page, `press ${slot}`);
  if (!check(pressPixel, `the figure of slot ${slot} is on the screen`)) return null;
  const press = await pagePoint(page, pressPixel);
  await page.touchscreen.touchStart(press.x, press.y);
  await frames(page, 3);
  let place = null;
  let releasePixel = null;
  for (const candidate of places) {
    releasePixel = await test(page, `release ${candidate[0]} ${candidate[1]}`);
    if (releasePixel) {
      place = candidate;
      break;
    }
  }
  if (!check(releasePixel, `the held figure of slot ${slot} reaches one of its free places`)) {
    await page.touchscreen.touchEnd();
    return null;
  }
  const release = await pagePoint(page, releasePixel);
  const moves = 6;
  for (let i = 1; i <= moves; ++i) {
    await page.touchscreen.touchMove(press.x + ((release.x - press.x) * i) / moves,
                                     press.y + ((release.y - press.y) * i) / moves);
    await frames(page, 1);
  }
  const scrolled = await scrollOffset(page);
  check(scrolled.x === 0 && scrolled.y === 0 && scrolled.top === 0, `no page scroll during the drag (${JSON.stringify(scrolled)})`);
  await page.touchscreen.touchEnd();
  await frames(page, 4);
  return {figure, place, before};
}

function laidOn(board, figure, [column, row]) {
  return offsetsOf(figure).every(([ox, oz]) => board.usedSpace[row + oz][column + ox] === "1");
}

async function waitForSavedBoard(page) {
  return waitFor(page, "the board saved and written to the browser's storage", () => {
    const state = window.skyloft.test("dump");
    const save = state.files && state.files["RatingGame.json"];
    return save && save.includes("IdMaterial") && window.skyloft.storageIdle();
  });
}

// Mean interval of `count` animation frames, and the mean time the game's own frame work took in them.
async function frameTimes(page, count) {
  return page.evaluate((n) => new Promise((done) => {
    const stamps = [];
    const work = [];
    const step = (t) => {
      stamps.push(t);
      if (typeof Module.frameWorkMs === "number") work.push(Module.frameWorkMs);
      if (stamps.length > n) {
        const mean = (stamps[n] - stamps[0]) / n;
        done({interval: mean, work: work.reduce((a, b) => a + b, 0) / Math.max(1, work.length)});
      } else {
        requestAnimationFrame(step);
      }
    };
    requestAnimationFrame(step);
  }), count);
}

async function runViewport(browser, url, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const consoleErrors = [];
  page.on("console", (message) => {
    if (message.type() === "error") consoleErrors.push(message.text());
  });
  page.on("pageerror", (error) => consoleErrors.push(String(error)));
  let transferred = 0;
  page.on("response", (response) => {
    transferred += Number(response.headers()["content-length"] || 0);
  });
  await page.emulate({
    viewport: viewport,
    userAgent: await browser.userAgent(),
  });
  const result = {viewport: viewport.name};

  // First visit: the loading bar, then the first frame.
  await page.goto(url, {waitUntil: "load"});
  if (!(await waitFor(page, `${viewport.name}: first frame`, () => window.skyloft.firstFrameMs !== null))) return result;
  result.firstFrameMs = Math.round(await page.evaluate(() => window.skyloft.firstFrameMs));
  result.firstVisitBytes = transferred;
  // The first game of a new player is the tutorial, which is never saved; this player has done it.
  check(await test(page, "set bool isTutorial true"), "the store takes the tutorial as done");
  await sleep(1000);  // the store writes its changes within a quarter of a second
  await frames(page, 2);
  await waitFor(page, "the store written to the browser's storage", () => window.skyloft.storageIdle());

  await page.reload({waitUntil: "load"});
  if (!(await waitForScene(page, "RatingGame"))) return result;
  await frames(page, 10);
  const state = await dump(page);
  check(!state.board.isTutorial, `${viewport.name}: a rating game after the tutorial`);
  mkdirSync(shots, {recursive: true});
  await page.screenshot({path: join(shots, `web-${viewport.name}.png`)});

  const laid = await dragFigure(page, 0);
  if (laid) {
    const after = (await dump(page)).board;
    check(laidOn(after, laid.figure, laid.place), `${viewport.name}: the dragged figure ${JSON.stringify(laid.figure)} ` +
          `is laid at ${laid.place} (board ${after.usedSpace.join("/")})`);
    check(after.countBlock > laid.before.board.countBlock || after.usedSpace.join() !== laid.before.board.usedSpace.join(),
          `${viewport.name}: the board changed after the drag`);
  }
  if (viewport.name === "desktop") {
    // A board well into a game for the frame time: a few more figures.
    for (let i = 0; i < 4; ++i) {
      const d = await dump(page);
      if (d.board.isGameOver || !d.offered.length) break;
      await dragFigure(page, d.offered[0].slot);
    }
    result.frame = await frameTimes(page, 120);
    await page.screenshot({path: join(shots, `web-desktop-mid-game.png`)});
  }
  // The player leaves the window: the game pauses, its board is saved and written to the browser's storage.
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
  const pausedAt = (await dump(page)).frame;
  await frames(page, 5);
  check((await dump(page)).frame === pausedAt, `${viewport.name}: the blurred page pauses the game`);
  await waitForSavedBoard(page);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
  // Back in the game, one more figure, then the page is reloaded at once, as a closed tab would be.
  await frames(page, 3);
  const more = await dragFigure(page, (await dump(page)).offered[0].slot);
  const beforeReload = (await dump(page)).board;
  check(more && laidOn(beforeReload, more.figure, more.place), `${viewport.name}: a figure laid after the pause`);

  await page.reload({waitUntil: "load"});
  if (await waitForScene(page, "RatingGame")) {
    await frames(page, 5);
    const afterReload = (await dump(page)).board;
    check(afterReload.usedSpace.join() === beforeReload.usedSpace.join(),
          `${viewport.name}: the board is back after a reload (${afterReload.usedSpace} vs ${beforeReload.usedSpace})`);
  }
  check(consoleErrors.length === 0, `${viewport.name}: console errors: ${consoleErrors.join(" | ")}`);
  await context.close();
  return result;
}

const server = await startServer(buildFolder);
const url = `http://127.0.0.1:${server.address().port}/?seed=11`;
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--disable-dev-shm-usage", "--lang=en-US"],
});
const results = [];
try {
  for (const viewport of viewports) results.push(await runViewport(browser, url, viewport));
} finally {
  await browser.close();
  server.close();
}
for (const r of results) console.log(JSON.stringify(r));
if (failures.length) {
  console.error("Browser test failed:\n  " + failures.join("\n  "));
  process.exit(1);
}
console.log("Browser test passed");
