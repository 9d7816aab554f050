// The browser test's tour, run inside the game's page (loaded by petcare-page.js
// when the address has ?tour=FILE, with ?clock=virtual so each animation frame is
// 1/60 s of game time). It follows a headless-runner script of four commands,
// `frames N`, `tap Xpx Ypx`, `tap-node KEY` and `screenshot NAME.png`, between the
// game's frames (a tap-node's place is asked of the game, as the runner finds it):
// touches are dispatched as DOM touch events on the canvas, as a touch screen
// sends them (?input=mouse: as mouse clicks), and each screenshot is the frame
// just drawn, posted to the test's server. Then the page is loaded again, and the
// settings file the game saved must come back from the browser's storage. Console
// errors and uncaught exceptions are posted as they happen; at the end it posts
// /done with the times to the first frame and the first home-page frame.
(function () {
  var me = document.currentScript;
  var tourFile = me.dataset.tour;
  var errors = [];
  var steps = null, next = 0, waitUntil = 0, tapping = null;
  var firstFrameMs = null, firstHomeMs = null, finished = false;

  function post(path, body) {
    return fetch(path, { method: 'POST', body: body }).catch(function () {});
  }
  function report(text) {
    errors.push(text);
    post('/console', String(text));
  }
  var consoleError = console.error.bind(console);
  console.error = function () {
    report(Array.prototype.join.call(arguments, ' '));
    consoleError.apply(null, arguments);
  };
  window.addEventListener('error', function (e) { report('uncaught: ' + e.message); });
  window.addEventListener('unhandledrejection', function (e) { report('unhandled rejection: ' + e.reason); });

  function parse(text) {
    var out = [];
    text.split('\n').forEach(function (raw, i) {
      var line = raw.replace(/#.*/, '').trim();
      if (!line) return;
      var w = line.split(/\s+/);
      if (w[0] === 'frames' && w.length === 2) out.push({ kind: 'frames', n: parseInt(w[1], 10) });
      else if (w[0] === 'tap-node' && w.length === 2) out.push({ kind: 'tap', key: w[1] });
      else if (w[0] === 'tap' && w.length === 3 && /px$/.test(w[1]) && /px$/.test(w[2]))
        out.push({ kind: 'tap', x: parseFloat(w[1]), y: parseFloat(w[2]) });
      else if (w[0] === 'screenshot' && w.length === 2) out.push({ kind: 'screenshot', name: w[1] });
      else report(tourFile + ':' + (i + 1) + ': the page tour cannot run "' + line + '"');
    });
    return out;
  }

  // ?input=mouse plays the taps with the mouse button instead of a finger.
  var useMouse = new URLSearchParams(window.location.search).get('input') === 'mouse';
  var touchId = 0;
  function touch(type, x, y) {
    var canvas = Module.canvas, rect = canvas.getBoundingClientRect();
    if (useMouse) {
      // A real mouse enters and moves before it presses; the press goes where it moved.
      var at = { clientX: rect.left + x * rect.width / canvas.width, clientY: rect.top + y * rect.height / canvas.height };
      var kinds = type === 'touchstart' ? ['mouseenter', 'mouseover', 'mousemove', 'mousedown'] : ['mouseup'];
      kinds.forEach(function (kind) {
        canvas.dispatchEvent(new MouseEvent(kind, {
          clientX: at.clientX, clientY: at.clientY, button: 0, buttons: kind === 'mouseup' ? 0 : 1,
          bubbles: kind !== 'mouseenter', cancelable: true,
        }));
      });
      return;
    }
    var t = new Touch({
      identifier: touchId, target: canvas,
      clientX: rect.left + x * rect.width / canvas.width,
      clientY: rect.top + y * rect.height / canvas.height,
    });
    var down = type !== 'touchend';
    canvas.dispatchEvent(new TouchEvent(type, {
      touches: down ? [t] : [], targetTouches: down ? [t] : [], changedTouches: [t],
      bubbles: true, cancelable: true,
    }));
  }

  // A node's place on the canvas, looked up by the game as the headless runner does.
  function find(key) {
    var xy = Module._malloc(8);
    var ok = Module.ccall('petcare_web_find', 'number', ['string', 'number'], [key, xy]);
    var at = ok ? { x: Module.HEAPF32[xy >> 2], y: Module.HEAPF32[(xy >> 2) + 1] } : null;
    Module._free(xy);
    return at;
  }

  function screenshot(name) {
    var path = '/tmp/' + name;
    if (!Module.ccall('petcare_web_screenshot', 'number', ['string'], [path])) {
      report('screenshot ' + name + ' failed');
      return;
    }
    post('/shots/' + name, FS.readFile(path));
  }

  var params = new URLSearchParams(window.location.search);
  var settingsFile = '/persist/UserDefault.xml', savedKey = 'petcare-tour-settings';
  var timing = JSON.parse(sessionStorage.getItem('petcare-tour-timing') || 'null');

  function readSettings() {
    try { return FS.readFile(settingsFile, { encoding: 'utf8' }); } catch (e) { return ''; }
  }
  function done() {
    post('/done', JSON.stringify({ errors: errors, firstFrameMs: timing.firstFrameMs, firstHomeMs: timing.firstHomeMs }));
  }
  // After the tour the page is loaded again: the settings the game saved must come
  // back from the browser's storage before the game starts.
  function finish() {
    finished = true;
    // The album button of the photo view makes the browser Java side offer the photo.
    var albumTapped = steps && steps.some(function (s) { return s.key === 'photo:album'; });
    if (albumTapped && !Module.petcarePage.offered.some(function (n) { return /\.(png|jpg)$/.test(n); }))
      report('the photo saved to the album was not offered as a download');
    timing = { firstFrameMs: firstFrameMs, firstHomeMs: firstHomeMs };
    var wait = setInterval(function () {
      if (Module.petcarePage.saving()) return;
      clearInterval(wait);
      var saved = readSettings();
      if (!saved) { report('the game saved no settings during the tour'); done(); return; }
      sessionStorage.setItem(savedKey, saved);
      sessionStorage.setItem('petcare-tour-timing', JSON.stringify(timing));
      params.set('phase', 'reloaded');
      window.location.search = params.toString();
    }, 100);
  }
  function checkReloaded() {
    finished = true;
    var loaded = readSettings(), saved = sessionStorage.getItem(savedKey);
    if (loaded !== saved) report('after a reload the settings are not what the game saved: "' + loaded + '"');
    done();
  }

  // Runs after every game frame; commands go on until one has to wait for frames.
  Module.petcareFrame = function (frame, page) {
    var now = performance.now();
    if (firstFrameMs === null) firstFrameMs = now;
    if (firstHomeMs === null && page === 101) firstHomeMs = now;
    if (params.get('phase') === 'reloaded') { if (!finished) checkReloaded(); return; }
    if (!steps || finished) return;
    if (tapping) {
      // A tap is a press, one frame, a lift, one frame.
      if (tapping.phase === 0) { touch('touchend', tapping.x, tapping.y); tapping.phase = 1; return; }
      tapping = null;
    }
    if (frame < waitUntil) return;
    while (next < steps.length) {
      var s = steps[next++];
      if (s.kind === 'frames') { waitUntil = frame + s.n; return; }
      if (s.kind === 'screenshot') { screenshot(s.name); continue; }
      if (s.kind === 'tap') {
        var at = s.key ? find(s.key) : s;
        if (!at) { report(tourFile + ': no usable node ' + s.key + ' on page ' + page); finish(); return; }
        touch('touchstart', at.x, at.y);
        tapping = { x: at.x, y: at.y, phase: 0 };
        return;
      }
    }
    finish();
  };
  Module.onAbort = function (what) { report('the game aborted: ' + what); finish(); };
  Module.petcareEnded = function () { if (!finished) { report('the game ended during the tour'); finish(); } };

  // The game starts only once the tour is read (petcare-page.js waits for it), so the
  // tour's first frames are the game's first, as in the headless runner.
  fetch(tourFile).then(function (r) { return r.text(); }).then(function (text) {
    steps = parse(text);
    if (steps.length && steps[0].kind === 'frames') waitUntil = steps[next++].n;
  }).catch(function (e) { report('no tour ' + tourFile + ': ' + e); finish(); })
    .then(function () { Module.petcareTourLoaded(); });
})();
