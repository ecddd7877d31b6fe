// One tab plays at a time on an origin: each tab keeps its own copy of the game's files in memory, so two playing
// tabs would overwrite each other's progress. The playing tab holds a Web Lock for as long as it plays; a tab that
// opens while another holds it shows "open in another tab" with a button to play here. Playing here asks the holder
// (over a BroadcastChannel) to hand over: it saves, waits until its files are in IndexedDB, stops its game and only
// then lets the lock go, so the new tab reads what the old one wrote. The game starts (its files are read) only
// once the lock is held. A browser without Web Locks plays as before.
(function tabLock() {
  const lockName = "skyloft-playing";
  const takeOverKey = "skyloft-take-over";  // sessionStorage: this tab asked to play here and reloaded
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("skyloft-tabs") : null;
  let release = null;  // lets the held lock go
  let stopping = false;
  const waiting = [];

  function playing() {
    Module.tabLock.playing = true;
    for (const then of waiting.splice(0)) then();
  }

  function hold(lock) {
    if (!lock) return false;
    playing();
    return new Promise((done) => { release = done; });
  }

  function showOverlay(id) {
    const overlay = document.getElementById(id);
    if (overlay) overlay.classList.add("shown");
  }
  function hideOverlay(id) {
    const overlay = document.getElementById(id);
    if (overlay) overlay.classList.remove("shown");
  }

  // Asks the playing tab to stop and waits for its lock.
  function playHere() {
    hideOverlay("other-tab");
    if (Module.setStatus) Module.setStatus("Taking over (0/1)");
    if (channel) channel.postMessage({type: "hand-over"});
    navigator.locks.request(lockName, hold);
  }

  // The playing tab's side of a hand-over: save, let every write reach IndexedDB, stop, then release.
  function handOver() {
    if (!release || stopping) return;
    stopping = true;
    try {
      if (Module.calledRun) Module.ccall("skyloft_web_stop", null, [], []);
    } catch (error) {
      console.warn("The game could not be stopped cleanly: " + error);
    }
    const storage = Module.skyloftStorage;
    const written = () => !storage || storage.idle();
    const started = Date.now();
    const wait = () => {
      if (written() || Date.now() - started > 10000) {
        showOverlay("moved-tab");
        release();
        release = null;
      } else {
        setTimeout(wait, 20);
      }
    };
    setTimeout(wait, 0);
  }

  Module.tabLock = {
    playing: false,
    // Runs `then` once this tab plays (at once when it already does).
    whenPlaying(then) {
      if (Module.tabLock.playing) then();
      else waiting.push(then);
    },
    playHere,
    // The moved-away tab plays again: reloaded, it asks the other tab to hand over at once.
    playHereAgain() {
      sessionStorage.setItem(takeOverKey, "1");
      location.reload();
    },
  };

  if (!navigator.locks || !navigator.locks.request) {
    console.log("This browser has no Web Locks: two tabs of the game would not know of each other");
    playing();
    return;
  }
  if (channel) channel.onmessage = (event) => { if (event.data && event.data.type === "hand-over") handOver(); };
  const takeOver = sessionStorage.getItem(takeOverKey) === "1";
  sessionStorage.removeItem(takeOverKey);
  navigator.locks.request(lockName, {ifAvailable: true}, (lock) => {
    if (lock) return hold(lock);
    if (takeOver) {
      playHere();
    } else {
      if (Module.setStatus) Module.setStatus("Open in another tab (0/1)");
      showOverlay("other-tab");
    }
    return undefined;
  });
})();
