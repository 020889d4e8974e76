// Runs before the game's own script (emcc --pre-js). The game keeps its data directory in
// IndexedDB: it is loaded before main runs, and the game asks for it to be written back
// (Module.blackjackSaveData) after every frame that changed it and when the page is hidden.
(function () {
  var dataDir = '/blackjack';
  Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', dataDir]);

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('blackjack-data');
    FS.syncfs(true, function (error) {
      // Without IndexedDB (some private windows) the game plays on and keeps nothing.
      if (error) console.error('blackjack: cannot load the saved data: ' + error);
      removeRunDependency('blackjack-data');
    });
  });

  // One write at a time; a request during a write starts another one after it.
  var writing = false;
  var again = false;
  Module['blackjackSaveData'] = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('blackjack: cannot save the data: ' + error);
      if (again) {
        again = false;
        Module['blackjackSaveData']();
      }
    });
  };
  Module['blackjackSaving'] = function () {
    return writing || again;
  };

  // The page's state as an object (frames, table, chips, hands, last result, saving).
  Module['blackjackStatus'] = function () {
    var status = JSON.parse(UTF8ToString(Module['_blackjack_status']()));
    status.saving = Module['blackjackSaving']();
    return status;
  };

  // A data file's bytes, to take a save out of the browser.
  Module['blackjackDataFiles'] = function () {
    return FS.readdir(dataDir).filter(function (name) {
      return FS.isFile(FS.stat(dataDir + '/' + name).mode);
    });
  };
  Module['blackjackReadDataFile'] = function (name) {
    return FS.readFile(dataDir + '/' + name);
  };

  // Browsers start sound only from a tap or a key. SDL resumes its audio on touchstart, which
  // does not count as one: the end of the touch does.
  function resumeSound() {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });

  // A hidden or closing page goes to the background: the game takes its checkpoint and it
  // is written at once, since a hidden page runs no frames.
  function visibility(visible) {
    if (runtimeInitialized && Module['calledRun']) Module['_blackjack_visibility'](visible ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () {
    visibility(document.visibilityState === 'visible');
  });
  window.addEventListener('pagehide', function () {
    visibility(false);
  });
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) visibility(true);
  });
})();
