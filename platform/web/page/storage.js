// The game's persistent data folder lives in the page's IndexedDB: it is mounted and read before main() runs, and
// written back whenever the game has made a durable write (see WebStorage.cpp). A browser that refuses storage
// (private browsing) still plays, with one log line that progress will not be kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountDataFolder() {
  const folder = "/persistent";
  const storage = {
    kept: true,
    busy: false,
    again: false,
    writeBack() {
      if (!storage.kept) return;
      if (storage.busy) {
        storage.again = true;
        return;
      }
      storage.busy = true;
      FS.syncfs(false, (error) => {
        storage.busy = false;
        if (error) console.warn("The game's files could not be written to the browser's storage: " + error);
        if (storage.again) {
          storage.again = false;
          storage.writeBack();
        }
      });
    },
    idle() { return !storage.busy && !storage.again; },
  };
  Module.skyloftStorage = storage;
  FS.mkdir(folder);
  try {
    if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    storage.kept = false;
    console.log("This browser keeps no storage for the page (" + error.message + "): progress will not be kept");
    return;
  }
  addRunDependency("skyloft-storage");
  FS.syncfs(true, (error) => {
    if (error) {
      storage.kept = false;
      console.log("This browser keeps no storage for the page: progress will not be kept");
    }
    removeRunDependency("skyloft-storage");
  });
});
