// The canvas's backing resolution, chosen before the game's window opens: SDL sizes the canvas by the
// page's devicePixelRatio, which this answers. Where WebGL is drawn by a graphics processor, the
// device's own ratio (up to 3), so text stays sharp; where the browser draws WebGL in software, the
// largest ratio whose canvas keeps within kSoftwarePixels, and never below 1. A busy frame drawn in
// software on a phone took 32 ms at 390 × 844 pixels and 101 ms at 1170 × 2532: about 23 ms and
// 26 ms a million pixels, so 0.4 million pixels hold 30 frames a second (bench/web/run.mjs measures
// the frame at each ratio). "?backing=device" keeps the device's ratio (the benchmark's comparison).
(function () {
  if (typeof window == 'undefined' || typeof Window == 'undefined') return;
  var kSoftwarePixels = 0.4e6;
  var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
    Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (!own || !own.get) return;
  var deviceRatio = function () { return own.get.call(window) || 1; };
  var software = (function () {
    try {
      var gl = document.createElement('canvas').getContext('webgl');
      if (!gl) return true;
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      var renderer = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return /SwiftShader|llvmpipe|softpipe|Software/i.test(renderer);
    } catch (error) {
      return true;
    }
  })();
  var keepDevice = /[?&]backing=device\b/.test(location.search);
  var ratio = function () {
    var device = deviceRatio();
    if (keepDevice) return device;
    if (!software) return Math.min(device, 3);
    var fits = Math.sqrt(kSoftwarePixels / Math.max(1, innerWidth * innerHeight));
    return Math.max(1, Math.min(device, fits));
  };
  Object.defineProperty(window, 'devicePixelRatio', { get: ratio, configurable: true });
  Module['backing'] = { software: software, deviceRatio: deviceRatio, ratio: ratio };
})();
