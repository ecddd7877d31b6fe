// The game's persistent data folder lives in the page's IndexedDB: it is mounted and read before main() runs, and
// written back after every durable write the game makes (see WebStorage.cpp). IndexedDB is asynchronous and a page
// that is reloaded or closed may not finish a write-back, so each written file is also kept at once in a small
// journal in localStorage (synchronous); a write-back that completes drops the files it carried from the journal, and
// the next start puts back what the journal still holds. A browser that refuses storage (private browsing) still
// plays, with one log line that progress will not be kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountDataFolder() {
  const folder = "/persistent";
  const journalKey = "skyloft-journal";

  function readJournal() {
    try {
      return JSON.parse(localStorage.getItem(journalKey) || "{}");
    } catch {
      return {};
    }
  }
  function writeJournal(journal) {
    try {
      if (Object.keys(journal).length === 0) localStorage.removeItem(journalKey);
      else localStorage.setItem(journalKey, JSON.stringify(journal));
    } catch {
      // No room or no localStorage: IndexedDB alone keeps the files.
    }
  }
  function encode(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function decode(text) {
    const chars = atob(text);
    const bytes = new Uint8Array(chars.length);
    for (let i = 0; i < chars.length; ++i) bytes[i] = chars.charCodeAt(i);
    return bytes;
  }

  const storage = {
    kept: true,
    busy: false,
    again: false,
    written: 0,  // files journaled so far; a write-back carries those journaled before it started
    journal: {},  // path -> {bytes (base64), order}
    // A durable write of `path` happened in the data folder.
    fileWritten(path) {
      if (!storage.kept) return;
      try {
        storage.journal[path] = {bytes: encode(FS.readFile(path)), order: ++storage.written};
        writeJournal(storage.journal);
      } catch (error) {
        console.warn("The game's file " + path + " could not be journaled: " + error);
      }
      storage.writeBack();
    },
    writeBack() {
      if (!storage.kept) return;
      if (storage.busy) {
        storage.again = true;
        return;
      }
      storage.busy = true;
      const carried = storage.written;
      FS.syncfs(false, (error) => {
        storage.busy = false;
        if (error) {
          console.warn("The game's files could not be written to the browser's storage: " + error);
        } else {
          for (const path of Object.keys(storage.journal))
            if (storage.journal[path].order <= carried) delete storage.journal[path];
          writeJournal(storage.journal);
        }
        if (storage.again) {
          storage.again = false;
          storage.writeBack();
        }
      });
    },
    idle() { return !storage.busy && !storage.again; },
  };
  Module.skyloftStorage = storage;

  // What a write-back cut short left in the journal is newer than what IndexedDB holds.
  function replayJournal() {
    const left = readJournal();
    const paths = Object.keys(left).sort((a, b) => left[a].order - left[b].order);
    for (const path of paths) {
      try {
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        FS.writeFile(path, decode(left[path].bytes));
        storage.journal[path] = {bytes: left[path].bytes, order: ++storage.written};
      } catch (error) {
        console.warn("The game's file " + path + " could not be restored: " + error);
      }
    }
    if (paths.length > 0) storage.writeBack();
  }

  // The files are read only once this tab plays (tablock.js): a tab handing over writes its last files first.
  addRunDependency("skyloft-storage");
  const whenPlaying = Module.tabLock ? Module.tabLock.whenPlaying : (then) => then();
  whenPlaying(() => {
    FS.mkdir(folder);
    try {
      if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      storage.kept = false;
      console.log("This browser keeps no storage for the page (" + error.message + "): progress will not be kept");
      removeRunDependency("skyloft-storage");
      return;
    }
    FS.syncfs(true, (error) => {
      if (error) {
        storage.kept = false;
        console.log("This browser keeps no storage for the page: progress will not be kept");
      } else {
        replayJournal();
      }
      removeRunDependency("skyloft-storage");
    });
  });
});
