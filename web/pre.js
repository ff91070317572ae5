// Runs inside the game's script before main: the saves folder lives in the
// browser's IndexedDB. It is loaded before the game's first step (the host
// waits for Module.saStorageLoaded) and copied back after every save and
// when the page goes away.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/persistent");
  FS.mount(IDBFS, {}, "/persistent");
  Module.saStorageLoaded = false;
  Module.saStorageLoadFailed = false;
  FS.syncfs(true, function (err) {
    if (err) {
      // Nothing is written back this run: an empty folder must not replace saves the browser still has.
      Module.saStorageLoadFailed = true;
      console.error("snake-arena: the saves could not be read from the browser's storage: " + err);
    }
    Module.saStorageLoaded = true;
  });
});
window.addEventListener("pagehide", function () {
  if (Module.calledRun) Module.ccall("WebPage_PageHidden", null, [], []);
});
