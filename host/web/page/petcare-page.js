// The page side of the browser runner, run before the game's module starts (it is
// the module's pre-js): the canvas, the options from the address (?size=WxH fixes
// the screen's CSS size; ?clock=virtual for tests; ?tour=FILE loads a test tour
// script served beside the page; ?log=debug|info|warn|error), the
// game's log lines on the console by level, the writable folder on IndexedDB
// (loaded before main, saved when the game asks), and the helpers the browser
// Java side calls: a link in a new tab, a mailto: link, a file offered as a
// download. Worker threads load this file too; they have no window and skip it.
if (typeof window !== 'undefined') (function () {
  var params = new URLSearchParams(window.location.search);
  var writable = '/persist';
  Module.canvas = document.getElementById('canvas');
  var size = /^(\d+)x(\d+)$/.exec(params.get('size') || '');
  if (size && +size[1] > 0 && +size[2] > 0) Module.petcareFixedSize = [+size[1], +size[2]];
  Module.arguments = params.get('clock') === 'virtual' ? ['--virtual-clock'] : [];
  Module.print = function (text) { console.log(text); };
  // The engine writes "E/Tag: text", "W/Tag: text"... on stderr.
  Module.printErr = function (text) {
    if (text.startsWith('E/')) console.error(text);
    else if (text.startsWith('W/')) console.warn(text);
    else console.log(text);
  };
  var tour = params.get('tour');
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (tour) {
      // A test tour must see the game's very first frame.
      addRunDependency('petcare-tour');
      Module.petcareTourReady.then(function () { removeRunDependency('petcare-tour'); });
    }
    ENV.ENG_LOG_LEVEL = params.get('log') || 'info';
    FS.mkdir(writable);
    FS.mount(IDBFS, {}, writable);
    addRunDependency('petcare-storage');
    FS.syncfs(true, function (err) {
      if (err) console.warn('petcare: browser storage unavailable, settings last this visit only: ' + err);
      removeRunDependency('petcare-storage');
    });
  });

  var saving = false, again = false;
  function save() {
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn('petcare: could not save to browser storage: ' + err);
      if (again) { again = false; save(); }
    });
  }

  function offerDownload(path, name) {
    var bytes = FS.readFile(path);
    var url = URL.createObjectURL(new Blob([bytes], { type: name.endsWith('.jpg') ? 'image/jpeg' : 'image/png' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    Module.petcarePage.offered.push(name);
  }

  Module.petcarePage = {
    offered: [],   // names offered as downloads, newest last
    saving: function () { return saving || again; },  // a save to IndexedDB is under way
    opened: [],    // links opened, newest last
    saveStorage: save,
    openTab: function (url) {
      Module.petcarePage.opened.push(url);
      window.open(url, '_blank', 'noopener');
    },
    openMail: function (link) {
      Module.petcarePage.opened.push(link);
      var a = document.createElement('a');
      a.href = link;
      document.body.appendChild(a);
      a.click();
      a.remove();
    },
    offerDownload: offerDownload,
  };

  if (tour) {
    Module.petcareTourReady = new Promise(function (resolve) { Module.petcareTourLoaded = resolve; });
    var s = document.createElement('script');
    s.src = 'tour-runner.js';
    s.dataset.tour = tour;
    document.head.appendChild(s);
  }
})();
