// Runs before the game's own script (emcc --pre-js). The game keeps its data directory in
// IndexedDB: it is loaded before main runs, and the game asks for it to be written back
// (Module.blackjackSaveData) after every frame that changed it and when the page is hidden.
// IndexedDB writes finish later, often after a reloading or closing page is gone, so every
// save is first copied into localStorage, whose writes are done when the call returns; at
// start that copy wins when IndexedDB never got it. One tab plays at a time (a Web Lock).
// Any of these may be missing or refused (a browser that blocks site data refuses them all):
// the game then plays on and the page tells the player what is kept.
(function () {
  var dataDir = '/blackjack';
  var copyKey = 'blackjack-data';
  var writtenKey = 'blackjack-data-in-indexeddb';
  var toldKey = 'blackjack-told-may-be-cleared';
  var lockName = 'blackjack-game';
  Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', dataDir]);

  // The page's notices (web/shell.html), or the console alone without them.
  function page(name) {
    var call = window['blackjackPage'] && window['blackjackPage'][name];
    if (call) call.apply(null, Array.prototype.slice.call(arguments, 1));
  }

  // localStorage, or null where the browser refuses it (reading the property throws then).
  var local = null;
  try {
    local = window.localStorage;
    local.getItem(copyKey);
  } catch (error) {
    local = null;
    console.error('blackjack: no localStorage: ' + error.message);
  }

  // Which of the two stores keep the game: null until known, then true or false. The notice
  // names what is true; it changes only when the news gets worse, and once closed, a store
  // that fails again is logged only.
  var kept = { indexedDb: null, local: local ? null : false };
  var told = null;
  function storeAnswered(store, works, why) {
    if (!works) console.error('blackjack: ' + store + ' cannot keep the game: ' + why);
    kept[store] = works;
    var news =
      kept.indexedDb === false && kept.local === false
        ? local
          ? 'not-saving'
          : 'blocked'
        : kept.indexedDb === false
          ? 'backup-only'
          : kept.local === false && kept.indexedDb
            ? 'no-backup'
            : null;
    var rank = ['may-be-cleared', 'no-backup', 'backup-only', 'not-saving', 'blocked'];
    if (!news || rank.indexOf(news) <= rank.indexOf(told)) return;
    var first = told === null || told === 'may-be-cleared';
    told = news;
    if (first || news === 'blocked' || news === 'not-saving') page('storageNotice', news);
  }

  // Asks the browser to keep the site's data even when it needs the space. Where it does not
  // promise to (a private window is cleared when it closes, and cannot be told apart), the
  // player is told once.
  function askToKeepData() {
    if (!navigator.storage || !navigator.storage.persist) {
      console.log('blackjack: this browser cannot be asked to keep the data');
      return;
    }
    navigator.storage.persist().then(
      function (granted) {
        console.log('blackjack: persistent storage ' + (granted ? 'granted' : 'not granted'));
        if (granted || told || !local) return;
        try {
          if (local.getItem(toldKey)) return;
          local.setItem(toldKey, '1');
        } catch (error) {
          return;
        }
        told = 'may-be-cleared';
        page('storageNotice', told);
      },
      function (error) {
        console.log('blackjack: persistent storage not asked: ' + error.message);
      },
    );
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

  // The data directory's files into localStorage, stamped.
  var lastStamp = 0;
  function copyToLocalStorage() {
    lastStamp = Math.max(Date.now(), lastStamp + 1);
    var files = {};
    dataFiles().forEach(function (name) {
      files[name] = toBase64(FS.readFile(dataDir + '/' + name));
    });
    if (!local) return;
    try {
      local.setItem(copyKey, JSON.stringify({ stamp: lastStamp, files: files }));
      if (kept.local !== true) storeAnswered('local', true);
    } catch (error) {
      storeAnswered('local', false, error.message);
    }
  }

  function readStored(key) {
    if (!local) return null;
    try {
      return JSON.parse(local.getItem(key) || 'null');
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
    loading = true;
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    syncfs(true, function (error) {
      if (error) storeAnswered('indexedDb', false, 'cannot open the saved data (' + error + ')');
      restoreNewerCopy();
      askToKeepData();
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

  // A refused lock (a browser that blocks site data) leaves this tab to play unguarded.
  var loading = false;
  function playWithoutLock(error) {
    console.log('blackjack: no tab lock (' + (error ? error.message : 'not offered') + ')');
    if (loading) return;
    page('playing');
    loadData();
  }

  Module['blackjackPlayHere'] = function () {
    page('waitingForOtherTab');
    if (channel) channel.postMessage('play-here');
    navigator.locks.request(lockName, holdLock).catch(playWithoutLock);
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('blackjack-data');
    if (!navigator.locks) {
      playWithoutLock(null);
      return;
    }
    navigator.locks
      .request(lockName, { ifAvailable: true }, function (lock) {
        if (lock) return holdLock(lock);
        page('openElsewhere');
        return false;
      })
      .catch(playWithoutLock);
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
        storeAnswered('indexedDb', false, 'cannot save the data (' + error + ')');
        if (retries < retryDelaysMs.length) {
          setTimeout(Module['blackjackSaveData'], retryDelaysMs[retries++]);
        }
      } else {
        retries = 0;
        if (kept.indexedDb !== true) storeAnswered('indexedDb', true);
        try {
          if (local) local.setItem(writtenKey, String(stamp));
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
  Module['blackjackStorageNotice'] = function () {
    return told;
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
