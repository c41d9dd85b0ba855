// The save folder on the browser's persistent storage (IndexedDB): mounted
// and read back before the game starts, written back when the game says a
// save changed and when the page is hidden. A browser that keeps nothing
// (private mode, storage refused, its quota full) still plays; the game's
// save notice says so (save_sync.h).
// Started as soon as the page's runtime exists, while the game's code still
// downloads and compiles: reading the saves back from IndexedDB then costs
// the first frame nothing (the game's start waits for both).
Module.preInit = Module.preInit || [];
Module.preInit.push(function() {
  var folder = "/saves";
  FS.mkdir(folder);
  var refuse = function(error) {
    var name = String(error && (error.name || error.message) || error || "");
    Module.numbricksStorageRefusal = String(error && error.message || error || "storage refused");
    Module.numbricksStorageFull = /quota/i.test(name + " " + Module.numbricksStorageRefusal);
    console.warn("saves are not kept: " + Module.numbricksStorageRefusal);
    // An idle game runs a frame to show its save notice.
    window.dispatchEvent(new Event("numbrickswake"));
  };
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    refuse(error);
    return;
  }
  // A browser may clear a site's storage under pressure unless the site
  // asked to keep it: asked once, when the first save has landed.
  var askedToKeep = false;
  var askToKeep = function() {
    if (askedToKeep) return;
    askedToKeep = true;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
  };
  var busy = false, again = false;
  // Until the folder is read back, sending it would replace the kept saves
  // with an empty folder (a page left at once).
  var readBack = false;
  Module.numbricksPersist = function() {
    if (Module.numbricksStorageRefusal || !readBack) return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function(error) {
      busy = false;
      if (error) refuse(error);
      else askToKeep();
      if (again) { again = false; Module.numbricksPersist(); }
    });
  };
  Module.numbricksSavesInFlight = function() { return busy || again; };
  addEventListener("pagehide", function() { Module.numbricksPersist(); });
  addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") Module.numbricksPersist();
  });
  addRunDependency("saves");
  var read = function(error) {
    if (error) refuse(error);
    readBack = true;
    removeRunDependency("saves");
  };
  // The page may have read the folder's database while the code loaded
  // (index.html): its files are put in place as the file system's own read
  // would, and the connection is kept for the writes.
  var early = Module.savesDatabase;
  if (!early || early.name !== folder) return FS.syncfs(true, read);
  early.whenRead(function(got) {
    var connection = got.connection;
    if (!got.files || connection.version !== IDBFS.DB_VERSION) {
      if (connection) connection.close();
      return FS.syncfs(true, read);
    }
    IDBFS.dbs[folder] = connection;
    try {
      // A folder's path sorts before the paths in it.
      Object.keys(got.files).sort().forEach(function(path) {
        IDBFS.storeLocalEntry(path, got.files[path], function(error) { if (error) throw error; });
      });
    } catch (error) {
      return read(error);
    }
    read(null);
  });
});
