// The page's side of the game, run before main(): where the save lives in the browser, which
// language the player reads, the phone's back button, and sound, which a browser lets start only
// after the player has touched the page.

// ---------------------------------------------------------------- the save in the browser
// The save folder is a file system kept in IndexedDB. It is read back before the game starts, and
// every change to a file in it (SQLite's writes, the daily backups, the settings, a damaged save
// kept aside) is stored right after the frame that made it, one store at a time.
//
// A store the browser refuses (its storage cleared or blocked, the disk full) is told to the player
// in the game's message box and tried again every few seconds until one goes through, which is told
// too. A save that could not be read at the start is never written over: that session is not kept.
// Once another tab has taken the game over, this one writes nothing more.
var saveStore = Module['saveStore'] = {
  folder: '/save',
  retryDelay: 3000,   // ms between tries while the browser refuses stores
  storeTimeout: 15000, // ms after which a store that has not answered counts as refused
  scheduled: false,
  storing: false,
  again: false,
  lastError: null,
  waiting: [],
  failing: false,      // the last store was refused and none has gone through since
  retryTimer: null,
  persistAsked: false,
  readFailed: false,   // the stored save could not be read: nothing is written over it
  stopped: false,      // another tab plays now, or the page is reloading an imported save
  told: [],            // what the player was told, in order (the browser tests read it)
  clockKey: 'pelmora-day-clock',
  clockFile: '/tmp/pelmora-day-clock', // the kept clock, for the game to put back before it starts
  generation: 0,       // counts the clocks kept
  clockKept: 0,        // the generation of the clock in localStorage (0: none)

  holds: function (path) {
    return typeof path == 'string' && (path == this.folder || path.indexOf(this.folder + '/') == 0);
  },

  // A file in the folder changed: store the folder once the running frame is over. While stores are
  // refused the retry timer stores instead.
  changed: function () {
    if (this.scheduled || this.retryTimer) return;
    this.scheduled = true;
    setTimeout(function () { saveStore.scheduled = false; saveStore.store(); }, 0);
  },

  store: function () {
    if (this.stopped || this.readFailed) {
      if (!this.storing) this.settle();
      return;
    }
    if (this.storing) { this.again = true; return; }
    this.storing = true;
    var answered = false, generation = this.generation;
    var finish = function (error) {
      if (answered) return;
      answered = true;
      clearTimeout(watchdog);
      saveStore.stored(error || null, generation);
    };
    var watchdog = setTimeout(function () { finish('the browser did not answer'); }, this.storeTimeout);
    try {
      FS.syncfs(false, finish);
    } catch (error) {
      finish(error);
    }
  },

  stored: function (error, generation) {
    this.storing = false;
    this.lastError = error;
    if (error) this.refused(error);
    else this.tookOne(generation);
    if (this.again) { this.again = false; this.store(); return; }
    if (!this.scheduled) this.settle();
  },

  refused: function (error) {
    err('pelmora: the save could not be kept in the browser: ' + error);
    // A connection the browser closed (its storage cleared) stays closed: the next try opens a new one.
    var db = IDBFS.dbs[this.folder];
    delete IDBFS.dbs[this.folder];
    try { if (db) db.close(); } catch (ignored) {}
    if (!this.failing) {
      this.failing = true;
      this.tell('refused');
    }
    if (!this.retryTimer) {
      this.retryTimer = setTimeout(function () { saveStore.retryTimer = null; saveStore.store(); }, this.retryDelay);
    }
  },

  tookOne: function (generation) {
    if (this.clockKept && generation >= this.clockKept) {
      this.clockKept = 0;
      try { localStorage.removeItem(this.clockKey); } catch (ignored) {}
    }
    if (this.failing) {
      this.failing = false;
      this.tell('kept');
    }
    // Asked once the game has something to keep: a browser may then spare it when space runs short.
    if (!this.persistAsked && typeof navigator != 'undefined' && navigator.storage && navigator.storage.persist) {
      this.persistAsked = true;
      navigator.storage.persist().catch(function () {});
    }
  },

  settle: function () {
    var waiting = this.waiting;
    this.waiting = [];
    waiting.forEach(function (resolve) { resolve(saveStore.lastError); });
  },

  // Resolves (with the last error, or null) once every change so far is in IndexedDB, or refused.
  settled: function () {
    return new Promise(function (resolve) {
      if (!saveStore.scheduled && !saveStore.storing) resolve(saveStore.lastError);
      else saveStore.waiting.push(resolve);
    });
  },

  // The game says it in its own message box once it is running; until then the word waits.
  tell: function (what) {
    this.told.push(what);
    var code = { refused: 0, kept: 1, unread: 2 }[what];
    if (gameRunning) Module['_pelmora_tell'](code);
    else pendingTells.push(code);
  },

  // The day's clock goes into the save, and the save into the browser: the page is being hidden or
  // left and may not come back. A store begun as the page is left may be dropped, so the clock is
  // kept in localStorage too, until a store that holds it has gone through.
  keepNow: function () {
    if (!gameRunning || this.stopped || this.readFailed) return;
    var clock = UTF8ToString(Module['_pelmora_store_day']());
    if (clock) {
      try {
        localStorage.setItem(this.clockKey, clock);
        this.clockKept = ++this.generation;
      } catch (ignored) {} // no localStorage either: the store alone
    }
    this.store();
  },

  // Reports each change the file system makes inside the folder.
  watch: function () {
    function wrap(name, pathsOf) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(FS, arguments);
        if (pathsOf(arguments).some(function (p) { return saveStore.holds(p); })) saveStore.changed();
        return result;
      };
    }
    wrap('write', function (a) { return [a[0].path]; });
    wrap('ftruncate', function (a) { var s = FS.getStream(a[0]); return [s && s.path]; });
    wrap('truncate', function (a) { return [typeof a[0] == 'string' ? a[0] : FS.getPath(a[0])]; });
    ['mknod', 'mkdir', 'unlink', 'rmdir', 'symlink'].forEach(function (name) {
      wrap(name, function (a) { return [a[0]]; });
    });
    wrap('rename', function (a) { return [a[0], a[1]]; });
  },
};

// ---------------------------------------------------------------- replays
// The game keeps the replay of the session played in the page: downloadReplay() offers it as a file
// (the settings panel's download button). playReplay(text) reloads the page to play a replay: on a
// save folder of its own in memory, so the save kept in the browser stays as it was, with the seed
// and the language the replay carries; the settings panel's play button picks the file.
var replayKey = 'pelmora-replay';
var pendingReplay = null;
try {
  pendingReplay = sessionStorage.getItem(replayKey);
  if (pendingReplay !== null) sessionStorage.removeItem(replayKey);
} catch (e) { /* no session storage (node, a locked-down browser): nothing to play */ }
// The replay brings its own seed and language: the page's choice of language gives way to it.
if (pendingReplay !== null) Module['arguments'] = ['--replay', '/replay.rpl'];

// A replay's taps on the settings panel's file buttons are not the player's: while one plays they do nothing.
function replaying() { return pendingReplay !== null; }

Module['downloadReplay'] = function () {
  if (replaying()) return;
  var text = Module.ccall('pelmora_session_replay', 'string', [], []);
  if (!text) { Module['_pelmora_tell'](5); return; } // a replay playing: it is not recorded again
  offerDownload(new Blob([text], { type: 'text/plain' }), 'pelmora-replay.txt');
};

Module['playReplay'] = function (text) {
  sessionStorage.setItem(replayKey, text);
  location.reload();
};

// The settings panel's play button: the player picks a replay file; one the page can play is played,
// anything else is told and the game goes on.
Module['replayFile'] = {
  path: '/tmp/picked-replay.txt',
  pick: function () {
    if (replaying()) return;
    pickFile('.txt,.rpl,text/plain', this.path, function (bytes) {
      if (Module['ccall']('pelmora_check_replay', 'number', ['string'], [Module['replayFile'].path]))
        Module['playReplay'](new TextDecoder().decode(bytes));
    });
  },
};

// The game draws its first frame: from now on it can say things in its own message box.
var gameRunning = false;
var pendingTells = [];
var showFirstFrame = Module['onFirstFrame'];
Module['onFirstFrame'] = function () {
  gameRunning = true;
  pendingTells.splice(0).forEach(function (code) { Module['_pelmora_tell'](code); });
  if (showFirstFrame) showFirstFrame();
};

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir(saveStore.folder);
  if (pendingReplay !== null) {
    // Nothing of the replay's game is kept: neither its save nor its clock.
    saveStore.stopped = true;
    FS.writeFile('/replay.rpl', pendingReplay);
    ENV['PELMORA_DATA_DIR'] = saveStore.folder;
    if (!/\nstart new game\n/.test(pendingReplay)) playOnSessionStart();
    return;
  }
  FS.mount(IDBFS, {}, saveStore.folder);
  ENV['PELMORA_DATA_DIR'] = saveStore.folder;
  addRunDependency('pelmora-save');
  oneTab.claim(function () {
    var read = function (error) {
      if (error) {
        err('pelmora: the save kept in the browser could not be read: ' + error);
        saveStore.readFailed = true;
        saveStore.lastError = error;
        saveStore.tell('unread');
      } else {
        var kept = null;
        try { kept = localStorage.getItem(saveStore.clockKey); } catch (ignored) {}
        if (kept) {
          FS.writeFile(saveStore.clockFile, kept);
          saveStore.clockKept = saveStore.generation = 1;
        }
      }
      saveStore.watch();
      removeRunDependency('pelmora-save');
    };
    try {
      FS.syncfs(true, read);
    } catch (error) {
      read(error);
    }
  });
});

// A replay that starts from a save plays on a copy of the save the page's last session started from
// (the game keeps it in the save folder's "replay-start"), read from the browser's storage and
// copied to a folder in memory: the save kept in the browser is neither used nor written.
function playOnSessionStart() {
  var copy = '/replay';
  FS.mkdir(copy);
  ENV['PELMORA_DATA_DIR'] = copy;
  FS.mount(IDBFS, {}, saveStore.folder);
  addRunDependency('pelmora-replay-save');
  var read = function (error) {
    var start = saveStore.folder + '/replay-start';
    if (error) err('pelmora: the save kept in the browser could not be read for the replay: ' + error);
    else if (FS.analyzePath(start).exists) {
      FS.readdir(start).forEach(function (name) {
        if (name != '.' && name != '..') FS.writeFile(copy + '/' + name, FS.readFile(start + '/' + name));
      });
    }
    removeRunDependency('pelmora-replay-save');
  };
  try {
    FS.syncfs(true, read);
  } catch (error) {
    read(error);
  }
}

// A page being hidden or left may not come back: the day's clock and what is not yet stored go now.
if (typeof document != 'undefined') {
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState == 'hidden') saveStore.keepNow();
  });
  window.addEventListener('pagehide', function () { saveStore.keepNow(); });
}

// ---------------------------------------------------------------- one tab plays
// Two tabs on one save would each store their own game over the other's. The tab holding the lock
// "pelmora-save" plays; another one says so and offers to take the game over: the playing tab then
// stores what it has, stops and lets go of the lock, and the new one reads the save and starts. A
// tab that does not let go within a few seconds has the lock taken from it.
var oneTab = Module['oneTab'] = {
  lockName: 'pelmora-save',
  handOverWait: 4000,
  channel: null,

  claim: function (start) {
    if (typeof navigator == 'undefined' || !navigator.locks) { start(); return; } // no way to tell tabs apart
    this.channel = typeof BroadcastChannel != 'undefined' ? new BroadcastChannel(this.lockName) : null;
    if (this.channel) this.channel.onmessage = function (event) {
      if (event.data == 'take-over') oneTab.handOver('elsewhere');
    };
    var takingOver = sessionStorage.getItem('pelmora-take-over') == '1';
    sessionStorage.removeItem('pelmora-take-over');
    if (takingOver) { this.takeOver(start); return; }
    this.request({ ifAvailable: true }, start, function () { oneTab.offer(start); });
  },

  // Asks for the lock; `start` once it is held, `refused` when it is not to be had now.
  request: function (options, start, refused) {
    var held = navigator.locks.request(this.lockName, options, function (lock) {
      if (!lock) { refused(); return; }
      start();
      return new Promise(function (release) { oneTab.release = release; });
    });
    // Taken by a tab that could not wait for this one to let go: stop at once.
    held.catch(function () { oneTab.stop('elsewhere'); });
  },

  offer: function (start) {
    pageScreen.ask(pageText('elsewhere'), pageText('playHere'), function () {
      pageScreen.show(pageText('loading'));
      oneTab.takeOver(start);
    });
  },

  takeOver: function (start) {
    var started = false;
    var begin = function () { if (!started) { started = true; pageScreen.show(pageText('loading')); start(); } };
    if (this.channel) this.channel.postMessage('take-over');
    this.request({}, begin, function () {});
    setTimeout(function () { if (!started) oneTab.request({ steal: true }, begin, function () {}); }, this.handOverWait);
  },

  // Another tab asks for the game: what this one has goes into the browser, then it stops and lets go.
  handOver: function (why) {
    if (saveStore.stopped) return;
    saveStore.keepNow();
    saveStore.settled().then(function () { oneTab.stop(why); });
  },

  stop: function (why) {
    if (saveStore.stopped) return;
    saveStore.stopped = true;
    if (gameRunning) Module['_pelmora_stop']();
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (context) context.suspend();
    if (this.release) this.release();
    pageScreen.ask(pageText(why == 'elsewhere' ? 'playingElsewhere' : why), pageText('playHere'), function () {
      sessionStorage.setItem('pelmora-take-over', '1');
      location.reload();
    });
  },
};

// ---------------------------------------------------------------- sharing and the save as a file
// Sharing: the browser's share sheet where it has one (phones), else the text and the address on
// the clipboard, which the game then says. The address is the game's page, or this page's own.
Module['pageShare'] = function (text, address) {
  address = address || location.origin + location.pathname;
  var copy = function () {
    if (!navigator.clipboard) { Module['_pelmora_tell'](4); return; }
    navigator.clipboard.writeText(text + ' ' + address).then(function () { Module['_pelmora_tell'](3); },
      function () { Module['_pelmora_tell'](4); });
  };
  if (!navigator.share) { copy(); return; }
  navigator.share({ title: document.title, text: text, url: address }).catch(function (error) {
    if (!error || error.name != 'AbortError') copy(); // the player closing the sheet is an answer
  });
};

// The file `blob` goes to the player's downloads as `name`.
function offerDownload(blob, name) {
  var url = URL.createObjectURL(blob);
  var link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
}

// The player picks a file of the kinds `accept` names; its bytes are written at `path` and handed to `then`.
function pickFile(accept, path, then) {
  var input = document.createElement('input');
  input.type = 'file';
  input.accept = accept;
  input.onchange = function () {
    var file = input.files && input.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      FS.writeFile(path, bytes);
      then(bytes);
    });
  };
  input.click();
}

var saveFile = Module['saveFile'] = {
  // The copy the game wrote at `path` goes to the player's downloads as "save.db".
  download: function (path) {
    var bytes = FS.readFile(path);
    FS.unlink(path);
    if (replaying()) return;
    offerDownload(new Blob([bytes], { type: 'application/vnd.sqlite3' }), 'save.db');
  },

  // The player picks a file; it is written at `path` for the game to check. A save the game takes
  // is stored, and the page starts again on it.
  pick: function (path) {
    if (replaying()) return;
    pickFile('.db,application/vnd.sqlite3,application/x-sqlite3,application/octet-stream', path, function () {
      if (!Module['ccall']('pelmora_import_save', 'number', ['string'], [path])) return;
      // A clock kept for the game that was replaced belongs to it, not to the save brought in.
      saveStore.clockKept = 0;
      try { localStorage.removeItem(saveStore.clockKey); } catch (ignored) {}
      saveStore.store();
      saveStore.settled().then(function () {
        saveStore.stopped = true;
        location.reload();
      });
    });
  },
};

// ---------------------------------------------------------------- the page's screen
// The page (web/shell.html) has chosen the language, says what it has to say (pelmoraPage) and
// loaded the game's files; from here the game's own ends show there too.
var pageScreen = window['pelmoraPage'];
function pageText(key) { return pageScreen.text(key); }
Module['setStatus'] = function () {}; // the page's loader shows the download, nothing else does
var hideOnFirstFrame = Module['onFirstFrame'];
Module['onFirstFrame'] = function () { pageScreen.hide(); if (hideOnFirstFrame) hideOnFirstFrame(); };
Module['onGameEnded'] = function () {
  pageScreen.element('canvas').style.display = 'none';
  // After a replay the player's own game is one reload away (the replay is not played again).
  if (pendingReplay !== null) pageScreen.ask(pageText('replayEnded'), pageText('backToGame'), function () { location.reload(); });
  else pageScreen.show(pageText('ended'));
};
// A replay the game refused to play (another version took over the page meanwhile, or one given from
// the console): said, with the same way back.
Module['onReplayRefused'] = function () {
  pageScreen.ask(pageText('replayRefused'), pageText('backToGame'), function () { location.reload(); });
};

// ---------------------------------------------------------------- back button and sound
if (typeof window != 'undefined') {
  // The phone's back button (the browser's history) is the game's back key: Escape, which SDL
  // turns into the back key of the desktop build too. One history entry stands ready for it.
  // Once the player has left the game, the button leaves the page as usual.
  var gameEnded = false;
  history.pushState({ pelmora: true }, '');
  window.addEventListener('popstate', function () {
    if (gameEnded) return;
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27 }));
    });
    history.pushState({ pelmora: true }, '');
  });
  var showEnded = Module['onGameEnded'];
  Module['onGameEnded'] = function () {
    gameEnded = true;
    if (history.state && history.state.pelmora) history.back(); // the entry kept for the back key
    saveStore.store();
    if (showEnded) showEnded();
  };

  // Browsers keep sound suspended until the player acts on the page; the first touch, click or key
  // lets the game's sound start.
  var resumeSound = function () {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (context && context.state == 'suspended') context.resume();
  };
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });
}
