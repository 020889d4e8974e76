// Runs before the game's own script (emcc --pre-js). The game keeps its data directory in
// IndexedDB: it is loaded before main runs, and the game asks for it to be written back
// (Module.blackjackSaveData) after every frame that changed it and when the page is hidden.
// IndexedDB writes finish later, often after a reloading or closing page is gone, so every
// save is first copied into localStorage, whose writes are done when the call returns; at
// start that copy wins when IndexedDB never got it. One tab plays at a time (a Web Lock).
(function () {
  var dataDir = '/blackjack';
  var copyKey = 'blackjack-data';
  var writtenKey = 'blackjack-data-in-indexeddb';
  var lockName = 'blackjack-game';
  Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', dataDir]);

  // The page's notices (web/shell.html), or the console alone without them.
  function page(name) {
    var call = window['blackjackPage'] && window['blackjackPage'][name];
    if (call) call.apply(null, Array.prototype.slice.call(arguments, 1));
  }

  // Told once: the game plays on without keeping anything after this browser closes.
  var storageProblem = null;
  function reportStorageProblem(reason) {
    console.error('blackjack: progress will not be kept: ' + reason);
    if (storageProblem) return;
    storageProblem = reason;
    page('storageProblem', reason);
  }

  function dataFiles() {
    return FS.readdir(dataDir).filter(function (name) {
      return FS.isFile(FS.stat(dataDir + '/' + name).mode);
    });
  }

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The data directory's files into localStorage, stamped; false when it could not be kept.
  var lastStamp = 0;
  function copyToLocalStorage() {
    lastStamp = Math.max(Date.now(), lastStamp + 1);
    var files = {};
    dataFiles().forEach(function (name) {
      files[name] = toBase64(FS.readFile(dataDir + '/' + name));
    });
    try {
      localStorage.setItem(copyKey, JSON.stringify({ stamp: lastStamp, files: files }));
      return true;
    } catch (error) {
      reportStorageProblem('the browser cannot keep the data (' + error.message + ')');
      return false;
    }
  }

  function readStored(key) {
    try {
      return JSON.parse(localStorage.getItem(key) || 'null');
    } catch (error) {
      console.error('blackjack: ignoring the damaged copy ' + key + ': ' + error.message);
      return null;
    }
  }

  // After IndexedDB has loaded: the localStorage copy replaces the directory when IndexedDB
  // never received it.
  function restoreNewerCopy() {
    var copy = readStored(copyKey);
    var written = readStored(writtenKey) || 0;
    if (!copy || !copy.files || !(copy.stamp > written)) return;
    console.log('blackjack: the last save had not reached IndexedDB; restoring it');
    dataFiles().forEach(function (name) {
      if (!(name in copy.files)) FS.unlink(dataDir + '/' + name);
    });
    Object.keys(copy.files).forEach(function (name) {
      try {
        FS.writeFile(dataDir + '/' + name, fromBase64(copy.files[name]));
      } catch (error) {
        console.error('blackjack: ignoring the damaged copy of ' + name + ': ' + error.message);
      }
    });
    lastStamp = copy.stamp;
  }

  // FS.syncfs with its failures (a throw, an error, no answer in time) as one error.
  var syncTimeoutMs = 10000;
  function syncfs(populate, done) {
    var finished = false;
    var timer = setTimeout(function () {
      finish('IndexedDB did not answer within ' + syncTimeoutMs / 1000 + ' s');
    }, syncTimeoutMs);
    function finish(error) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      done(error ? String(error.message || error) : null);
    }
    try {
      if (!window.indexedDB) throw new Error('this browser has no IndexedDB');
      FS.syncfs(populate, finish);
    } catch (error) {
      finish(error);
    }
  }

  function loadData() {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    syncfs(true, function (error) {
      if (error) reportStorageProblem('cannot open the saved data (' + error + ')');
      restoreNewerCopy();
      removeRunDependency('blackjack-data');
    });
  }

  // One tab plays: this one waits for the lock (held until the tab goes), asking first
  // whether another tab holds it.
  var channel = window.BroadcastChannel ? new BroadcastChannel(lockName) : null;
  var releaseLock = null;
  function holdLock(lock) {
    if (!lock) return false;
    page('playing');
    loadData();
    return new Promise(function (release) {
      releaseLock = release;
    });
  }

  Module['blackjackPlayHere'] = function () {
    page('waitingForOtherTab');
    if (channel) channel.postMessage('play-here');
    navigator.locks.request(lockName, holdLock);
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('blackjack-data');
    if (!navigator.locks) {
      loadData();
      return;
    }
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) return holdLock(lock);
      page('openElsewhere');
      return false;
    });
  });

  // Another tab takes over: the game goes to the background (its checkpoint is saved), stops
  // and lets go of the lock once IndexedDB has the save.
  var stopped = false;
  function stopForOtherTab() {
    if (stopped || !releaseLock) return;
    visibility(false);
    stopped = true;
    Browser.mainLoop.pause();
    page('movedToOtherTab');
    (function release() {
      if (Module['blackjackSaving']()) setTimeout(release, 50);
      else releaseLock();
    })();
  }
  if (channel) {
    channel.onmessage = function (event) {
      if (event.data === 'play-here') stopForOtherTab();
    };
  }

  // One write at a time; a request during a write starts another one after it. A failed
  // write is tried again a few times, later each time.
  var writing = false;
  var again = false;
  var retries = 0;
  var retryDelaysMs = [1000, 5000, 20000];
  // The copy in localStorage is made every time, at once: a page going away does not wait
  // for the IndexedDB write in progress.
  Module['blackjackSaveData'] = function () {
    if (stopped) return;
    copyToLocalStorage();
    if (writing) {
      again = true;
      return;
    }
    writeToIndexedDb();
  };
  function writeToIndexedDb() {
    var stamp = lastStamp;
    writing = true;
    syncfs(false, function (error) {
      writing = false;
      if (error) {
        reportStorageProblem('cannot save the data (' + error + ')');
        if (retries < retryDelaysMs.length) {
          setTimeout(Module['blackjackSaveData'], retryDelaysMs[retries++]);
        }
      } else {
        retries = 0;
        try {
          localStorage.setItem(writtenKey, String(stamp));
        } catch (e) {
          // The copy then counts as newer at start, which it is not: the same files.
        }
      }
      if (again) {
        again = false;
        writeToIndexedDb();
      }
    });
  }
  Module['blackjackSaving'] = function () {
    return writing || again;
  };
  Module['blackjackStorageProblem'] = function () {
    return storageProblem;
  };

  // The page's state as an object (frames, table, chips, hands, last result, saving).
  Module['blackjackStatus'] = function () {
    var status = JSON.parse(UTF8ToString(Module['_blackjack_status']()));
    status.saving = Module['blackjackSaving']();
    return status;
  };

  // A data file's bytes, to take a save out of the browser.
  Module['blackjackDataFiles'] = dataFiles;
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
    if (!stopped && runtimeInitialized && Module['calledRun']) {
      Module['_blackjack_visibility'](visible ? 1 : 0);
    }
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
