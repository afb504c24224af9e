// The page's side of the game, run before main(): where the save lives in the browser, which
// language the player reads, the phone's back button, and sound, which a browser lets start only
// after the player has touched the page.

// ---------------------------------------------------------------- the save in the browser
// The save folder is a file system kept in IndexedDB. It is read back before the game starts, and
// every change to a file in it (SQLite's writes, the daily backups, the settings, a damaged save
// kept aside) is stored right after the frame that made it, one store at a time.
var saveStore = Module['saveStore'] = {
  folder: '/save',
  scheduled: false,
  storing: false,
  again: false,
  lastError: null,
  waiting: [],

  holds: function (path) {
    return typeof path == 'string' && (path == this.folder || path.indexOf(this.folder + '/') == 0);
  },

  // A file in the folder changed: store the folder once the running frame is over.
  changed: function () {
    if (this.scheduled) return;
    this.scheduled = true;
    setTimeout(function () { saveStore.scheduled = false; saveStore.store(); }, 0);
  },

  store: function () {
    if (this.storing) { this.again = true; return; }
    this.storing = true;
    FS.syncfs(false, function (error) {
      saveStore.storing = false;
      saveStore.lastError = error || null;
      if (error) err('pelmora: the save could not be kept in the browser: ' + error);
      if (saveStore.again) { saveStore.again = false; saveStore.store(); return; }
      if (saveStore.scheduled) return;
      var waiting = saveStore.waiting;
      saveStore.waiting = [];
      waiting.forEach(function (resolve) { resolve(saveStore.lastError); });
    });
  },

  // Resolves (with the last error, or null) once every change so far is in IndexedDB.
  settled: function () {
    return new Promise(function (resolve) {
      if (!saveStore.scheduled && !saveStore.storing) resolve(saveStore.lastError);
      else saveStore.waiting.push(resolve);
    });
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
// The game keeps the replay of the session played in the page: downloadReplay() offers it as a file.
// playReplay(text) reloads the page to play a replay: on a save folder of its own in memory, so the
// save kept in the browser stays as it was, with the seed and the language the replay carries.
var replayKey = 'pelmora-replay';
var pendingReplay = null;
try {
  pendingReplay = sessionStorage.getItem(replayKey);
  if (pendingReplay !== null) sessionStorage.removeItem(replayKey);
} catch (e) { /* no session storage (node, a locked-down browser): nothing to play */ }
if (pendingReplay !== null && !Module['arguments']) Module['arguments'] = ['--replay', '/replay.rpl'];

Module['downloadReplay'] = function () {
  var text = Module.ccall('pelmora_session_replay', 'string', [], []);
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = 'pelmora-replay.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
};

Module['playReplay'] = function (text) {
  sessionStorage.setItem(replayKey, text);
  location.reload();
};

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir(saveStore.folder);
  if (pendingReplay !== null) {
    FS.writeFile('/replay.rpl', pendingReplay);
    ENV['PELMORA_DATA_DIR'] = saveStore.folder;
    return;
  }
  FS.mount(IDBFS, {}, saveStore.folder);
  ENV['PELMORA_DATA_DIR'] = saveStore.folder;
  addRunDependency('pelmora-save');
  FS.syncfs(true, function (error) {
    if (error) err('pelmora: the save kept in the browser could not be read: ' + error);
    saveStore.watch();
    removeRunDependency('pelmora-save');
  });
});

// A page being hidden or left may not come back: what is not yet stored goes now.
if (typeof document != 'undefined') {
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState == 'hidden' && runtimeInitialized) saveStore.store();
  });
  window.addEventListener('pagehide', function () { if (runtimeInitialized) saveStore.store(); });
}

// ---------------------------------------------------------------- language
// The browser's first language decides, as the desktop's locale does: Chinese in any region is
// "zh", everything else "en". A page's own arguments win.
if (!Module['arguments']) {
  var browserLanguage = (typeof navigator != 'undefined' && ((navigator.languages && navigator.languages[0]) ||
    navigator.language)) || 'en';
  Module['arguments'] = ['--lang', /^zh\b/i.test(browserLanguage) ? 'zh' : 'en'];
}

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
