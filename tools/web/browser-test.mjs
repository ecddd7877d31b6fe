// The browser build in the system's headless Chromium (software WebGL 2), at a phone viewport with touch and at a
// desktop one: the first frame appears with a clean console, a figure dragged with touch events is laid on the board
// (read through the page's test hook), a reload brings the game back as it was, and the page never scrolls. Then, each
// in a browser context of its own: two tabs of one origin hand the game over, a language switch to Japanese fetches
// its font without a reload, a second visit with the network cut still plays, a lost WebGL context comes back, the
// leave dialog ends on a closing screen, a desktop game and the page see each other's scores through one local
// leaderboard service (its redis-server started here on a loopback port), and a phone held sideways is asked to turn.
// `node tools/web/browser-test.mjs [BUILD_FOLDER] [DESKTOP_BUILD_FOLDER]`; screenshots go to BUILD_FOLDER/shots/web-*.png (docs/ with SKYLOFT_WEB_SHOTS=docs), the
// figures (bytes of each visit, first-frame time) to stdout.
import puppeteer from "puppeteer-core";
import {spawn} from "node:child_process";
import {existsSync, mkdirSync, mkdtempSync, rmSync} from "node:fs";
import {createServer as createNetServer} from "node:net";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import {startServer} from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const buildFolder = resolve(process.argv[2] || join(repo, "build-web"));
const desktopBuild = resolve(process.argv[3] || join(repo, "build"));
// Pictures go beside the build, so a test run leaves the tree as it was; SKYLOFT_WEB_SHOTS=docs retakes the README's.
const shots = resolve(repo, process.env.SKYLOFT_WEB_SHOTS || join(buildFolder, "shots"));
mkdirSync(shots, {recursive: true});
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const kWait = 90_000;  // software rendering on a loaded two-core machine is slow; a hang still ends the test

const phone = {name: "phone", width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const viewports = [phone, {name: "desktop", width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: true}];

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

// The game opens on its start scene and then its menu; the 9 by 9 rating game is loaded from there, as its button does.
async function openRatingGame(page) {
  if (!(await waitFor(page, "the menu shown", () => {
        try {
          const state = window.skyloft.test("dump");
          return state && state.scene === "Main";
        } catch {
          return false;
        }
      }))) {
    return false;
  }
  check(await test(page, "load RatingGame"), "the rating game is loaded from the menu");
  return waitForScene(page, "RatingGame");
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

// The page asks whether a leaderboard service answers on its origin; a plain web server's "404" for it is the
// browser's own log line, not a fault.
function isLeaderboardQuestion(message) {
  return /Failed to load resource/.test(message.text()) && (message.location().url || "").includes("/Client/");
}

async function waitForFirstFrame(page, what) {
  return waitFor(page, `${what}: first frame`, () => window.skyloft && window.skyloft.firstFrameMs !== null);
}

// The service worker has taken the page's files into its cache (it installs after the first frame).
async function waitForOfflineCopy(page, what) {
  return waitFor(page, `${what}: the service worker controls the page with the files kept`, async () => {
    if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
    const cache = await caches.open("skyloft");
    const kept = await Promise.all(["skyloft.wasm", "skyloft.data", "skyloft.js"].map((f) => cache.match(f)));
    return kept.every(Boolean);
  });
}

async function newPage(context, viewport = phone) {
  const page = await context.newPage();
  page.consoleErrors = [];
  page.on("console", (message) => {
    if (message.type() === "error" && !isLeaderboardQuestion(message)) page.consoleErrors.push(message.text());
  });
  page.on("pageerror", (error) => page.consoleErrors.push(String(error)));
  await page.emulate({viewport, userAgent: await page.browser().userAgent()});
  return page;
}

function checkConsole(page, what) {
  check(page.consoleErrors.length === 0, `${what}: console errors: ${page.consoleErrors.join(" | ")}`);
}

async function waitForMenu(page, what) {
  return waitFor(page, `${what}: the menu shown`, () => {
    try {
      const state = window.skyloft.test("dump");
      return state && state.scene === "Main" && state.ui && state.ui.SettingsBtn;
    } catch {
      return false;
    }
  });
}

// The menu with the panels a new player meets there closed: the daily reward (claimed) and the rating request.
async function menuReady(page, what) {
  if (!(await waitForMenu(page, what))) return false;
  await frames(page, 10);
  for (let i = 0; i < 6; ++i) {
    let tapped = false;
    for (const name of ["DailyRewardClaim", "DailyRewardPrizeOk", "DailyRewardClose", "RateMeClose"])
      if (await tapWidget(page, name)) {
        tapped = true;
        await frames(page, 10);
      }
    if (!tapped) break;
  }
  return true;
}

// A tap with one finger on the shown widget `name`; false when it is not shown.
async function tapWidget(page, name) {
  const pixel = await test(page, `widget ${name}`);
  if (!pixel) return false;
  const point = await pagePoint(page, pixel);
  await page.touchscreen.touchStart(point.x, point.y);
  await frames(page, 2);
  await page.touchscreen.touchEnd();
  await frames(page, 3);
  return true;
}

async function waitForWidget(page, name, shown = true) {
  return waitFor(page, `widget ${name} ${shown ? "shown" : "hidden"}`, (n, s) => {
    try {
      return Boolean(window.skyloft.test(`widget ${n}`)) === s;
    } catch {
      return false;
    }
  }, name, shown);
}

async function shown(page, selector) {
  return page.evaluate((s) => {
    const element = document.querySelector(s);
    return Boolean(element) && getComputedStyle(element).display !== "none";
  }, selector);
}

async function runViewport(browser, server, url, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const consoleErrors = [];
  page.on("console", (message) => {
    if (message.type() === "error" && !isLeaderboardQuestion(message)) consoleErrors.push(message.text());
  });
  page.on("pageerror", (error) => consoleErrors.push(String(error)));
  await page.emulate({
    viewport: viewport,
    userAgent: await browser.userAgent(),
  });
  const result = {viewport: viewport.name};

  // First visit: the loading bar, then the first frame.
  const firstBytes = server.sentBytes();
  await page.goto(url, {waitUntil: "load"});
  if (!(await waitForFirstFrame(page, viewport.name))) return result;
  result.firstFrameMs = Math.round(await page.evaluate(() => window.skyloft.firstFrameMs));
  await waitForOfflineCopy(page, viewport.name);
  result.firstVisitBytes = server.sentBytes() - firstBytes;
  // The first game of a new player is the tutorial, which is never saved; this player has done it.
  check(await test(page, "set bool isTutorial true"), "the store takes the tutorial as done");
  await sleep(1000);  // the store writes its changes within a quarter of a second
  await frames(page, 2);
  await waitFor(page, "the store written to the browser's storage", () => window.skyloft.storageIdle());

  // A repeat visit: every file is asked again and answered "not modified".
  const repeatBytes = server.sentBytes();
  await page.reload({waitUntil: "load"});
  await waitForFirstFrame(page, `${viewport.name} repeat visit`);
  result.repeatVisitBytes = server.sentBytes() - repeatBytes;
  check(result.repeatVisitBytes < 50_000, `${viewport.name}: a repeat visit transfers ${result.repeatVisitBytes} bytes`);
  if (!(await openRatingGame(page))) return result;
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
  if (await openRatingGame(page)) {
    await frames(page, 5);
    const afterReload = (await dump(page)).board;
    check(afterReload.usedSpace.join() === beforeReload.usedSpace.join(),
          `${viewport.name}: the board is back after a reload (${afterReload.usedSpace} vs ${beforeReload.usedSpace})`);
  }
  check(consoleErrors.length === 0, `${viewport.name}: console errors: ${consoleErrors.join(" | ")}`);
  await context.close();
  return result;
}
// Two pages of one browser on one origin: the second says the game is open elsewhere and plays only when asked; the
// first then saves, stops and says so, and the second goes on with the first one's board.
async function twoTabs(browser, url) {
  const context = await browser.createBrowserContext();
  const first = await newPage(context);
  await first.goto(url, {waitUntil: "load"});
  if (!(await waitForFirstFrame(first, "tabs: the first tab"))) return null;
  check(await test(first, "set bool isTutorial true"), "tabs: the store takes the tutorial as done");
  if (!(await openRatingGame(first))) return null;
  const laid = await dragFigure(first, 0);
  const board = (await dump(first)).board;
  check(laid && laidOn(board, laid.figure, laid.place), "tabs: a figure laid in the first tab");

  const second = await newPage(context);
  await second.goto(url, {waitUntil: "load"});
  await waitFor(second, "tabs: the second tab says the game is open in another tab",
                () => getComputedStyle(document.getElementById("other-tab")).display !== "none");
  await sleep(500);
  check(!(await second.evaluate(() => window.skyloft.playing())) &&
        (await second.evaluate(() => window.skyloft.firstFrameMs)) === null, "tabs: the second tab does not start the game");
  check(await first.evaluate(() => window.skyloft.playing()), "tabs: the first tab plays on meanwhile");
  await second.screenshot({path: join(shots, "web-other-tab.png")});

  await second.click("#play-here");
  await waitFor(first, "tabs: the first tab says the game moved",
                () => getComputedStyle(document.getElementById("moved-tab")).display !== "none");
  const stoppedAt = (await dump(first)).frame;
  if (await waitForFirstFrame(second, "tabs: the second tab after the hand-over") && await openRatingGame(second)) {
    const taken = (await dump(second)).board;
    check(taken.usedSpace.join() === board.usedSpace.join(),
          `tabs: the second tab goes on with the first one's board (${taken.usedSpace} vs ${board.usedSpace})`);
  }
  await sleep(300);
  check((await dump(first)).frame === stoppedAt, "tabs: the first tab's game has stopped");
  checkConsole(first, "tabs: first tab");
  checkConsole(second, "tabs: second tab");
  await context.close();
  return {handedOver: true};
}

// A player whose browser speaks Japanese: the texts' font is fetched before the first frame, the Hangul one is not.
async function japaneseFirstVisit(browser, server, url) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  const fonts = [];
  page.on("request", (request) => { if (request.url().includes("/fonts/")) fonts.push(request.url().split("/").pop()); });
  const before = server.sentBytes();
  await page.goto(url + "&lang=ja", {waitUntil: "load"});
  if (!(await waitForFirstFrame(page, "japanese"))) return null;
  await waitForOfflineCopy(page, "japanese");
  const bytes = server.sentBytes() - before;
  check(bytes <= 3_000_000, `japanese: a first visit transfers ${bytes} bytes`);
  check(fonts.join() === "DroidSansFallbackFull.ttf", `japanese: only the CJK font is fetched (${fonts})`);
  if (await waitForMenu(page, "japanese")) await page.screenshot({path: join(shots, "web-japanese.png")});
  checkConsole(page, "japanese");
  await context.close();
  return {firstVisitBytes: bytes};
}

// In the settings, the language picker shows every language's own name before any font is fetched; Japanese is
// applied without a reload: its font comes under the loading bar and the menu comes back in Japanese.
async function languageSwitch(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  const fonts = [];
  page.on("request", (request) => { if (request.url().includes("/fonts/")) fonts.push(request.url().split("/").pop()); });
  await page.goto(url, {waitUntil: "load"});
  if (!(await menuReady(page, "language"))) return null;
  await page.evaluate(() => {
    window.samePage = true;
    const loading = document.getElementById("loading");
    new MutationObserver(() => { if (!loading.classList.contains("gone")) window.loadingBarShown = true; })
      .observe(loading, {attributes: true});
  });
  check(await tapWidget(page, "SettingsBtn"), "language: the settings button");
  if (!(await waitForWidget(page, "ApplyLanguage"))) return null;
  const names = [];
  for (let i = 0; i < 20; ++i) {
    const name = (await dump(page)).ui.Lang.text;
    names.push(name);
    if (name === "日本語") break;
    if (name === "한국어") await page.screenshot({path: join(shots, "web-language-picker-korean.png")});
    await tapWidget(page, "LanguageRight");
  }
  if (!check(names.at(-1) === "日本語", `language: the picker reaches Japanese (${names})`)) return null;
  await page.screenshot({path: join(shots, "web-language-picker.png")});
  check(fonts.length === 0, `language: no font fetched while picking (${fonts})`);
  await tapWidget(page, "ApplyLanguage");
  await waitFor(page, "language: the menu in Japanese", () => {
    try {
      const state = window.skyloft.test("dump");
      return state.scene === "Main" && state.store.strings.Languages === "Japanese" && state.ui.SettingsBtn &&
             document.getElementById("loading").classList.contains("gone");
    } catch {
      return false;
    }
  });
  check(await page.evaluate(() => window.samePage === true), "language: the page was not reloaded");
  check(await page.evaluate(() => window.loadingBarShown === true), "language: the loading bar showed the fetch");
  check(fonts.join() === "DroidSansFallbackFull.ttf", `language: only the CJK font is fetched (${fonts})`);
  await frames(page, 5);
  await page.screenshot({path: join(shots, "web-language-japanese.png")});
  checkConsole(page, "language");
  await context.close();
  return {fetched: fonts};
}

// One visit, then the network is cut: the page loads from the service worker's copy and a figure is still laid.
async function offlineSecondVisit(browser) {
  const own = await startServer(buildFolder);
  const address = `http://127.0.0.1:${own.address().port}/?seed=11`;
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  await page.goto(address, {waitUntil: "load"});
  if (!(await waitForFirstFrame(page, "offline: first visit")) || !(await waitForOfflineCopy(page, "offline"))) {
    await own.cut();
    return null;
  }
  check(await test(page, "set bool isTutorial true"), "offline: the store takes the tutorial as done");
  await sleep(1000);
  await waitFor(page, "offline: the store written", () => window.skyloft.storageIdle());
  await own.cut();
  await page.reload({waitUntil: "load"});
  let played = false;
  if (await waitForFirstFrame(page, "offline: second visit") && await openRatingGame(page)) {
    const laid = await dragFigure(page, 0);
    played = Boolean(laid) && laidOn((await dump(page)).board, laid.figure, laid.place);
  }
  check(played, "offline: a figure laid with the network cut");
  page.consoleErrors = page.consoleErrors.filter((line) => !/Failed to load resource|ERR_CONNECTION_REFUSED/.test(line));
  checkConsole(page, "offline");
  await context.close();
  return {played};
}

// The PNG size of a screenshot: a black canvas packs into a few kilobytes, a drawn board into far more. The
// pictures are kept in the system's temporary folder for a look.
async function pictureBytes(page, name) {
  const picture = await page.screenshot({path: join(tmpdir(), name)});
  return picture.length;
}

// WEBGL_lose_context takes the context away and gives it back: the game is drawn again and plays on.
async function lostContext(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  await page.goto(url, {waitUntil: "load"});
  if (!(await waitForFirstFrame(page, "context"))) return null;
  check(await test(page, "set bool isTutorial true"), "context: the store takes the tutorial as done");
  if (!(await openRatingGame(page))) return null;
  await frames(page, 5);
  const drawn = await pictureBytes(page, "web-context-before.png");
  await page.evaluate(() => {
    window.loseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
    window.contextEvents = [];
    const canvas = document.getElementById("canvas");
    canvas.addEventListener("webglcontextlost", () => window.contextEvents.push("lost"));
    canvas.addEventListener("webglcontextrestored", () => window.contextEvents.push("restored"));
    window.loseContext.loseContext();
  });
  await waitFor(page, "context: the context is lost", () => window.contextEvents.includes("lost"));
  await frames(page, 5);
  const lost = await pictureBytes(page, "web-context-lost.png");
  await page.evaluate(() => window.loseContext.restoreContext());
  await waitFor(page, "context: the context is restored", () => window.contextEvents.includes("restored"));
  await frames(page, 10);
  const restored = await pictureBytes(page, "web-context-restored.png");
  check(restored > lost * 3 && restored > drawn / 2,
        `context: the board is drawn again (picture bytes before ${drawn}, lost ${lost}, restored ${restored})`);
  const laid = await dragFigure(page, 0);
  check(laid && laidOn((await dump(page)).board, laid.figure, laid.place), "context: a figure laid after the restore");
  checkConsole(page, "context");
  await context.close();
  return {pictureBytes: {drawn, lost, restored}};
}

// "Leave the game?": No closes the dialog and the menu answers; Yes ends on the closing screen, whose button plays
// again.
async function leaveDialog(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  await page.goto(url, {waitUntil: "load"});
  if (!(await menuReady(page, "leave"))) return null;
  await page.keyboard.press("Escape");
  if (!(await waitForWidget(page, "ExitNoBtn"))) return null;
  await tapWidget(page, "ExitNoBtn");
  await waitForWidget(page, "ExitNoBtn", false);
  check(await tapWidget(page, "SettingsBtn") && await waitForWidget(page, "CloseSetting"), "leave: the menu answers after No");
  await tapWidget(page, "CloseSetting");
  await waitForWidget(page, "CloseSetting", false);
  await page.keyboard.press("Escape");
  if (!(await waitForWidget(page, "ExitYesBtn"))) return null;
  await tapWidget(page, "ExitYesBtn");
  await waitFor(page, "leave: the closing screen", () =>
    getComputedStyle(document.getElementById("left-game")).display !== "none");
  const started = Date.now();
  await page.evaluate(() => new Promise((done) => setTimeout(done, 10)));
  check(Date.now() - started < 2000, "leave: the page still answers");
  await page.screenshot({path: join(shots, "web-left.png")});
  await Promise.all([page.waitForNavigation({waitUntil: "load"}), page.click("#play-again")]);
  check(await waitForMenu(page, "leave: played again"), "leave: Play again starts the game again");
  checkConsole(page, "leave");
  await context.close();
  return {};
}

// A phone held sideways is asked to turn; held upright, and a desktop window of the same shape, are not.
async function sidewaysPhone(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context, {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await page.goto(url, {waitUntil: "load"});
  await waitForFirstFrame(page, "landscape");
  const sideways = await shown(page, "#turn-phone");
  await page.screenshot({path: join(shots, "web-landscape.png")});
  await page.setViewport(phone);
  await frames(page, 2);
  const upright = await shown(page, "#turn-phone");
  const desktop = await newPage(context, {width: 844, height: 390, deviceScaleFactor: 1, isMobile: false, hasTouch: false});
  await desktop.goto("about:blank");
  await desktop.goto(url, {waitUntil: "load"});
  await sleep(500);
  const wide = await shown(desktop, "#turn-phone");
  check(sideways && !upright && !wide,
        `landscape: the turn screen on a sideways phone only (sideways ${sideways}, upright ${upright}, desktop ${wide})`);
  await context.close();
  return {sideways, upright, desktop: wide};
}

function freePort() {
  return new Promise((done) => {
    const probe = createNetServer();
    probe.listen(0, "127.0.0.1", () => {
      const {port} = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function untilAnswers(what, attempt) {
  for (let i = 0; i < 100; ++i) {
    try {
      if (await attempt()) return true;
    } catch {
      // not up yet
    }
    await sleep(100);
  }
  check(false, what);
  return false;
}

// The desktop game headless, its scenario fed on a pipe: the leaderboard's replies come over the network in real
// time, so the test waits for them between commands.
class DesktopGame {
  constructor(dataDir, service) {
    this.output = "";
    this.process = spawn(join(desktopBuild, "app", "skyloft"),
                         ["--headless", "--script", "-", "--data-dir", dataDir, "--leaderboard", service],
                         {stdio: ["pipe", "pipe", "ignore"]});
    this.process.stdout.on("data", (chunk) => { this.output += chunk; });
    this.ended = new Promise((done) => this.process.on("close", done));
  }
  send(commands) {
    this.process.stdin.write(commands);
  }
  lastDump() {
    const lines = this.output.split("\n").filter((line) => line.startsWith("{"));
    return lines.length ? JSON.parse(lines.at(-1)) : null;
  }
  // Runs the game on until its dump satisfies `wanted` (or 15 s pass); the last dump.
  async until(wanted) {
    const deadline = Date.now() + 15_000;
    while (Date.now() < deadline) {
      this.send("wait 0.1\ndump\n");
      await sleep(200);
      const state = this.lastDump();
      if (state && wanted(state)) return state;
    }
    return this.lastDump();
  }
  async quit() {
    this.send("app quit\n");
    this.process.stdin.end();
    await Promise.race([this.ended, sleep(5000)]);
    this.process.kill();
  }
}

// The nicknames in the shown leaderboard panel's rows, top first.
function rowNicks(ui) {
  const nicks = [];
  for (let row = 1; ; ++row) {
    const entry = ui[row === 1 ? "RowNick" : `RowNick#${row}`];
    if (!entry || !entry.active) return nicks;
    nicks.push(entry.text);
  }
}

// A rating game lost on purpose (a full row swept, a checkerboard over the rest, three squares that fit nowhere):
// the game-over panel opens with the nickname field.
function playAndLose() {
  let script = "offer Single Single Single\n";
  for (let x = 0; x < 9; ++x) script += `autoplant ${x} 0\n`;
  script += "autoplant 3 0\nautoplant 5 0\n";
  for (let z = 2; z < 9; ++z) for (let x = z % 2; x < 9; x += 2) script += `autoplant ${x} ${z}\n`;
  return script + "offer Square3 Square3 Square3\nwait 9\n";
}

// One local service (its own redis-server), a desktop game and the page: each sees the other's score (the desktop
// player by its id, the page's by the nickname it is asked for). The page
// reaches the service through serve.mjs on its own origin; a page of an allowed other origin reaches it directly
// (CORS), one of an origin not allowed does not.
async function sharedLeaderboard(browser) {
  const serviceBinary = join(desktopBuild, "server", "skyloft-leaderboard");
  if (!check(existsSync(serviceBinary) && existsSync(join(desktopBuild, "app", "skyloft")),
             `leaderboard: the desktop game and the service are built in ${desktopBuild}`)) return null;
  const work = mkdtempSync(join(tmpdir(), "skyloft-web-leaderboard-"));
  const [redisPort, servicePort] = [await freePort(), await freePort()];
  const redis = spawn("redis-server", ["--port", String(redisPort), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no",
                                       "--dir", work], {stdio: "ignore"});
  const page = await startServer(buildFolder, 0, {leaderboard: `http://127.0.0.1:${servicePort}`});
  const pageOrigin = `http://127.0.0.1:${page.address().port}`;
  const otherSite = await startServer(buildFolder);
  const service = spawn(serviceBinary, ["--port", String(servicePort), "--redis-port", String(redisPort),
                                        "--cors-origin", pageOrigin], {stdio: "ignore"});
  const serviceUrl = `http://127.0.0.1:${servicePort}`;
  const context = await browser.createBrowserContext();
  const result = {};
  try {
    if (!(await untilAnswers("leaderboard: the service answers", async () =>
      (await fetch(`${serviceUrl}/Client/GetAccountInfo`, {method: "POST", body: "{}"})).status > 0)))
      return null;
    mkdirSync(join(work, "desktop"));
    // The desktop player loses a rating game: its height goes to the service and its row is named by its id.
    const desktop = new DesktopGame(join(work, "desktop"), serviceUrl);
    desktop.send("set bool isTutorial true\nstart RatingGame\nframes 2\n" + playAndLose());
    const over = await desktop.until((state) => state.ui && rowNicks(state.ui).length > 0);
    await desktop.quit();
    const desktopName = over && rowNicks(over.ui)[0];
    if (!check(desktopName, "leaderboard: the desktop game's game-over panel lists its own row")) return null;

    const tab = await newPage(context);
    await tab.goto(`${pageOrigin}/?seed=11`, {waitUntil: "load"});
    if (!(await waitForFirstFrame(tab, "leaderboard"))) return null;
    check(await test(tab, "set bool isTutorial true"), "leaderboard: the store takes the tutorial as done");
    if (!(await openRatingGame(tab))) return null;
    await sleep(1500);  // the rating game puts its height on the service at its start
    check(await test(tab, "load Main"), "leaderboard: back to the menu");
    await menuReady(tab, "leaderboard");
    await tapWidget(tab, "LeaderboardBtn");
    // A player without a nickname is asked for one first; it is typed on the page's keyboard.
    if (await waitForWidget(tab, "NicknameField")) {
      await tapWidget(tab, "NicknameField");
      await tab.keyboard.type("Webby");
      await frames(tab, 3);
      await tapWidget(tab, "NickSubmitBtn");
    }
    await waitForWidget(tab, "Tab9Btn");
    await tapWidget(tab, "Tab9Btn");  // the 9 by 9 rating game's board, the one both players played
    await waitFor(tab, "leaderboard: the page's panel lists the desktop player", (name) => {
      const ui = window.skyloft.test("dump").ui;
      return Object.keys(ui).some((row) => row.startsWith("RowNick") && ui[row].active && ui[row].text === name);
    }, desktopName);
    const pageNicks = rowNicks((await dump(tab)).ui);
    await tab.screenshot({path: join(shots, "web-leaderboard.png")});

    // The desktop player loses another game: its game-over panel lists the page's player.
    const again = new DesktopGame(join(work, "desktop"), serviceUrl);
    again.send("set bool isTutorial true\nstart RatingGame\nframes 2\n" + playAndLose());
    const seen = await again.until((state) => rowNicks(state.ui || {}).includes("Webby"));
    await again.quit();
    const desktopNicks = seen ? rowNicks(seen.ui) : [];
    check(desktopNicks.length === 2 && desktopNicks.includes(desktopName) && desktopNicks.includes("Webby"),
          `leaderboard: the desktop game lists the page's player Webby beside itself (${desktopNicks}; page: ${pageNicks})`);
    result.pageRows = pageNicks;
    result.desktopRows = desktopNicks;

    // CORS: the allowed origin's page reads the service's reply, another origin's page is refused by its browser.
    const call = (address) => fetch(address, {method: "POST", headers: {"Content-Type": "application/json"}, body: "{}"})
      .then((reply) => reply.status, () => "refused");
    const allowed = await tab.evaluate(call, `${serviceUrl}/Client/GetAccountInfo`);
    const other = await newPage(context);
    await other.goto(`http://127.0.0.1:${otherSite.address().port}/manifest.webmanifest`);
    const refused = await other.evaluate(call, `${serviceUrl}/Client/GetAccountInfo`);
    check(allowed !== "refused" && refused === "refused",
          `leaderboard: CORS for the allowed origin only (allowed: ${allowed}, other: ${refused})`);
    checkConsole(tab, "leaderboard");
  } finally {
    await context.close();
    service.kill();
    redis.kill();
    page.close();
    otherSite.close();
    rmSync(work, {recursive: true, force: true});
  }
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
const only = process.env.SKYLOFT_WEB_ONLY ? process.env.SKYLOFT_WEB_ONLY.split(",") : null;  // a few, while iterating
const scenarios = [
  ...viewports.map((viewport) => [viewport.name, () => runViewport(browser, server, url, viewport)]),
  ["tabs", () => twoTabs(browser, url)],
  ["japanese", () => japaneseFirstVisit(browser, server, url)],
  ["language", () => languageSwitch(browser, url)],
  ["offline", () => offlineSecondVisit(browser)],
  ["context", () => lostContext(browser, url)],
  ["leave", () => leaveDialog(browser, url)],
  ["landscape", () => sidewaysPhone(browser, url)],
  ["leaderboard", () => sharedLeaderboard(browser)],
];
try {
  for (const [name, run] of scenarios) {
    if (only && !only.includes(name)) continue;
    const started = Date.now();
    const result = (await run()) || {};
    results.push({scenario: name, seconds: Math.round((Date.now() - started) / 100) / 10, ...result});
  }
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
