// The page's persistent storage for the preferences: IndexedDB through emscripten's IDBFS,
// mounted at /userdata (where WebPreferenceStore keeps its files) and read back before the
// program starts. brakkPersistStorage copies the folder back after a change; one copy runs at a
// time, and a change made meanwhile starts another when it ends.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/userdata');
  FS.mount(IDBFS, {}, '/userdata');
  addRunDependency('userdata');
  FS.syncfs(true, function (error) {
    if (error) err('[Preferences] Could not read the browser storage (' + describeStorageError(error) + '); the game starts with fresh settings.');
    removeRunDependency('userdata');
  });
});

function describeStorageError(error) {
  if (error && error.name) return error.message ? error.name + ': ' + error.message : error.name;
  return String(error);
}

var storageCopy = { running: false, again: false };

Module['brakkPersistStorage'] = function () {
  if (storageCopy.running) {
    storageCopy.again = true;
    return;
  }
  storageCopy.running = true;
  FS.syncfs(false, function (error) {
    storageCopy.running = false;
    Module['ccall']('brakk_storage_persisted', null, ['string'], [error ? describeStorageError(error) : '']);
    if (storageCopy.again) {
      storageCopy.again = false;
      Module['brakkPersistStorage']();
    }
  });
};
