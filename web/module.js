// The game's own script in the page (compiled into portlot.js before the game): where the save
// lives, when it is copied into the browser's lasting storage, and what the game hears of the
// page (hidden or shown, the first tap for sound).
//
// The save's folder /save is emscripten's IndexedDB file system: its files live in memory while
// the game runs and are read from IndexedDB before the game starts. The game asks for a copy
// back into IndexedDB (Module.portlotPersist) at most once a second after it wrote something, and
// at once when the page is hidden or closed.
Module['preRun'] = Module['preRun'] || [];
Module['postRun'] = Module['postRun'] || [];

var portlotStarted = false;

Module['preRun'].push(function () {
  ENV['PORTLOT_CONTENT_DIR'] = '/content';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('portlot-save');
  var attempts = 0;
  function read() {
    FS.syncfs(true, function (error) {
      if (!error) {
        // What storage holds is what the folder holds now.
        try { portlotStored = portlotLocalTimes(); } catch (e) {}
        removeRunDependency('portlot-save');
        return;
      }
      // No lasting storage at all (a private window may refuse it): the game still plays, and its
      // first copy fails and says so on the strip.
      if (!IDBFS.dbs['/save']) {
        console.error('portlot: the browser gives the game no lasting storage: ' + error);
        removeRunDependency('portlot-save');
        return;
      }
      // Storage is there but would not give the save back. A game started on an empty folder
      // would copy a new game over it, so the read is tried again, and then the game waits for
      // the player's "Try again" with the save untouched.
      if (++attempts < 3) {
        console.warn('portlot: the save could not be read from the browser\'s storage, trying again: ' + error);
        setTimeout(read, 500 * attempts);
        return;
      }
      var why = 'the save could not be read from the browser\'s storage: ' + error;
      if (Module['portlotUnreadable']) Module['portlotUnreadable'](why);
      else console.error('portlot: ' + why);
    });
  }
  read();
});

// The copy into IndexedDB. Emscripten's own FS.syncfs(false) lists the files to copy, then waits
// for IndexedDB before reading them, so frames that ran meanwhile (a checkpoint of the save's
// log, say) could leave a save and its log from different moments in storage. Here every file
// is read and handed to one IndexedDB transaction in the same task, between two frames: what is
// stored is always the folder as it stood at one moment, and a browser killed before the
// transaction ends keeps the copy before it, whole.
var portlotStored = null;  // path -> the file's time as stored (-1: store it again next time)

function portlotSaveMount() {
  return FS.lookupPath('/save').node.mount;
}

// The folder's files and folders as they stand, with the times to remember them by. A file
// changed within the very millisecond of the copy could change again in that millisecond
// unseen by its time, so such a file is stored again next time whatever its time says.
function portlotLocalTimes() {
  var local = null, failure = null;
  IDBFS.getLocalSet(portlotSaveMount(), function (error, set) {
    failure = error;
    local = set;
  });
  if (failure) throw failure;
  var now = Date.now(), times = {};
  Object.keys(local.entries).forEach(function (path) {
    var at = local.entries[path].timestamp.getTime();
    times[path] = at >= now ? -1 : at;
  });
  return times;
}

(function () {
  var copying = 0, again = false;
  // Paths put by copies not finished yet: a later copy deletes them too if they are gone by then.
  var inFlight = {};
  function quotaFull(error) {
    var text = String((error && (error.name || error.message)) || error);
    return /quota/i.test(text);
  }
  function copy(done) {
    IDBFS.getDB('/save', function (error, db) {
      if (error) return done(error);
      var times, transaction, put = [];
      try {
        times = portlotLocalTimes();
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        // Everything changed since the last copy that finished: a copy still on its way may yet
        // fail, so this one never counts on it.
        Object.keys(times).forEach(function (path) {
          if (portlotStored && portlotStored[path] === times[path] && times[path] !== -1) return;
          IDBFS.loadLocalEntry(path, function (failure, entry) {
            if (failure) throw failure;
            store.put(entry, path);
            put.push(path);
          });
        });
        Object.keys(Object.assign({}, portlotStored || {}, inFlight)).forEach(function (path) {
          if (!(path in times)) store['delete'](path);
        });
        // Handed to the browser now, in this task: a page being closed may not get another.
        if (typeof transaction.commit === 'function') transaction.commit();
      } catch (e) {
        if (transaction) try { transaction.abort(); } catch (ignored) {}
        return done(e);
      }
      put.forEach(function (path) { inFlight[path] = (inFlight[path] || 0) + 1; });
      function settle() {
        put.forEach(function (path) { if (--inFlight[path] === 0) delete inFlight[path]; });
      }
      // The browser ends transactions in the order they began, so the last to finish is the newest.
      transaction.oncomplete = function () {
        settle();
        portlotStored = times;
        done(null);
      };
      transaction.onabort = function () {
        settle();
        done(transaction.error || new Error('the copy was abandoned'));
      };
    });
  }
  // A copy at most one at a time, the requests meanwhile folded into one after it; `now` (the page
  // is being hidden or closed) starts one at once all the same, beside any copy on its way.
  Module['portlotPersist'] = function (now) {
    if (copying && !now) {
      again = true;
      return;
    }
    ++copying;
    // What this copy holds: the wallet and the count of writes as they stand now (the copy reads
    // the files in this same task once storage is open, never older). Kept once the copy is in.
    var status = Module['portlotStatus']();
    var holds = {coins: status.coins, writes: status.writes, at: Date.now()};
    copy(function (error) {
      --copying;
      if (error) console.error('portlot: the save could not be copied into the browser\'s storage: ' + error);
      else Module['portlotLastStored'] = holds;
      Module['_portlot_web_stored'](error ? (quotaFull(error) ? 2 : 1) : 0);
      if (again && !copying) {
        again = false;
        Module['portlotPersist'](false);
      }
    });
  };
})();

// Sound may start only after a tap or a key (the browsers' rule for sound).
Module['portlotResumeAudio'] = function () {
  try {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  } catch (e) {}
};
['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
  document.addEventListener(name, Module['portlotResumeAudio'], true);
});

Module['postRun'].push(function () {
  portlotStarted = true;
  // Lasting storage, asked for once: where the browser refuses, it may clear the save when short
  // of room, and the game tells the player.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (granted) {
      Module['_portlot_web_persisted'](granted ? 1 : 0);
    }, function () {
      Module['_portlot_web_persisted'](0);
    });
  }
});

// Hidden: the game pauses, and everything it wrote goes into lasting storage at once.
function portlotVisibility() {
  if (portlotStarted) Module['_portlot_web_pause'](document.visibilityState === 'hidden' ? 1 : 0);
}
document.addEventListener('visibilitychange', portlotVisibility);
window.addEventListener('pagehide', function () {
  if (portlotStarted) Module['_portlot_web_pause'](1);
});
window.addEventListener('pageshow', portlotVisibility);

Module['portlotStatus'] = function () {
  return JSON.parse(UTF8ToString(Module['_portlot_web_status']()));
};
