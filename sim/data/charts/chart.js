// The simulated chart host's chart: the recent closes of one stock as a
// line, a picker of the listed stocks, and the page's side of the
// terminal's script interface.
var g_currStock = "";
var g_instType = 1;

(function () {
  "use strict";
  var dark = /(^|[?&])theme=dark(&|$)/.test(window.location.search);
  var codes = Object.keys(g_closes).sort();
  var picker = document.getElementById("stock");
  var canvas = document.getElementById("chart");
  var last = document.getElementById("last");

  document.body.style.margin = "0";
  document.body.style.font = "13px sans-serif";
  document.body.style.background = dark ? "#131722" : "#ffffff";
  document.body.style.color = dark ? "#d1d4dc" : "#1e2433";
  codes.forEach(function (code) {
    var option = document.createElement("option");
    option.value = code;
    option.textContent = code;
    picker.appendChild(option);
  });

  // The terminal's web views offer "wx_msg" (quick charts) or "wx" (chart windows).
  function post() {
    var text = JSON.stringify({ symbol: g_currStock, type: g_instType });
    var names = ["wx_msg", "wx"];
    for (var i = 0; i < names.length; ++i) {
      var handler = window[names[i]];
      if (handler && handler.postMessage) {
        handler.postMessage(text);
        return;
      }
      var native = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[names[i]];
      if (native) {
        native.postMessage(text);
        return;
      }
    }
  }

  function draw() {
    var closes = g_closes[g_currStock] || [];
    var width = window.innerWidth;
    var height = Math.max(window.innerHeight - 40, 80);
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext("2d");
    context.fillStyle = dark ? "#131722" : "#ffffff";
    context.fillRect(0, 0, width, height);
    if (closes.length < 2)
      return;
    var low = Math.min.apply(null, closes);
    var high = Math.max.apply(null, closes);
    var span = Math.max(high - low, 1);
    context.strokeStyle = dark ? "#2a2e39" : "#e0e3eb";
    for (var line = 0; line <= 4; ++line) {
      var y = 10 + (height - 20) * line / 4;
      context.beginPath();
      context.moveTo(0, y);
      context.lineTo(width, y);
      context.stroke();
    }
    context.strokeStyle = closes[closes.length - 1] >= closes[0] ? "#26a69a" : "#ef5350";
    context.lineWidth = 2;
    context.beginPath();
    closes.forEach(function (close, at) {
      var x = 10 + (width - 20) * at / (closes.length - 1);
      var y = 10 + (height - 20) * (high - close) / span;
      if (at === 0)
        context.moveTo(x, y);
      else
        context.lineTo(x, y);
    });
    context.stroke();
    last.textContent = " " + g_currStock + "  " + closes[closes.length - 1] + "  (" + low + " - " + high + ")";
  }

  window.pickStock = function (code) {
    g_currStock = code;
    picker.value = code;
    draw();
    post();
  };
  picker.onchange = function () {
    window.pickStock(picker.value);
  };
  window.onresize = draw;
  window.addEventListener("load", function () {
    window.pickStock(codes.indexOf("BBCA") >= 0 ? "BBCA" : codes[0]);
  });
})();
