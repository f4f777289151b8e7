// What every page shares: the window with its background, the page's title and text lines,
// the buttons of the bar at the bottom, and a page's widgets released together when it ends.
var FONT = { name: 'DejaVuSans', size: 13 };
var FONT_SMALL = { name: 'DejaVuSans', size: 11 };
var FONT_BOLD = { name: 'DejaVuSans-Bold', size: 13 };
var FONT_TITLE = { name: 'DejaVuSans-Bold', size: 18 };
// The user's Audio Plug-Ins folder as the page shows it, and the token the install expands.
var AUDIO_PLUGINS = '~/Library/Audio/Plug-Ins';
var AUDIO_PLUGINS_TOKEN = '!MACOS@-32763@aplg!';
var FORM_NAMES = { au: 'Audio Unit', vst2: 'VST 2' };
// The button bar: Quit on the left, Go Back and the way forward on the right.
var BAR_Y = 377;
var LEFT_X = 16;
var BACK_X = 404;
var NEXT_X = 520;
var TEXT_X = 40;

function open_shell() {
  var shell = { window: zolt.gui.create_window({ title: 'ZoltWerks Plugin Installer', width: 640, height: 420 }) };
  shell.page = zolt.gui.create_image({ path: 'rsrc://page', x: 0, y: 0 });
  return shell;
}

function close_shell(shell) {
  zolt.gui.release([shell.page, shell.window]);
  zolt.gui.synchronize();
}

// A page's widgets, made through it so that end() releases them all.
function Page(title) {
  this.refs = [];
  this.label(title, TEXT_X, 88, 560, 26, FONT_TITLE);
}
Page.prototype.keep = function (ref) {
  this.refs.push(ref);
  return ref;
};
Page.prototype.label = function (text, x, y, width, height, font) {
  return this.keep(zolt.gui.create_text_label({ x: x, y: y, width: width, height: height, text: text,
                                                 font: font || FONT }));
};
// Lines of text from y down, 20 pixels apart (an empty one leaves a gap); answers the y under the last.
Page.prototype.lines = function (lines, y, font) {
  for (var i = 0; i < lines.length; ++i) {
    if (lines[i] !== '') {
      this.label(lines[i], TEXT_X, y + 20 * i, 560, 18, font);
    }
  }
  return y + 20 * lines.length;
};
Page.prototype.button = function (name, x, y) {
  return this.keep(zolt.gui.create_button({ path: 'rsrc://' + name, x: x, y: y }));
};
Page.prototype.end = function () {
  zolt.gui.release(this.refs);
  this.refs = [];
};

// The products of the payload in its order, each with its forms' packs.
function products_of(payload) {
  var list = [];
  var by_name = {};
  for (var i = 0; i < payload.length; ++i) {
    var p = payload[i];
    if (!by_name[p.product]) {
      by_name[p.product] = { name: p.product, packs: {} };
      list.push(by_name[p.product]);
    }
    by_name[p.product].packs[p.form] = p;
  }
  return list;
}

function chosen_packs(state) {
  var packs = [];
  for (var i = 0; i < PAYLOAD.length; ++i) {
    if (state.chosen[PAYLOAD[i].pack]) {
      packs.push(PAYLOAD[i]);
    }
  }
  return packs;
}

// The folder as the install takes it: the user's Audio Plug-Ins folder by its token, other
// paths as they were typed, without a trailing slash.
function install_folder(shown) {
  var path = shown.replace(/\/+$/, '');
  if (path === AUDIO_PLUGINS || path.indexOf(AUDIO_PLUGINS + '/') === 0) {
    return AUDIO_PLUGINS_TOKEN + path.substring(AUDIO_PLUGINS.length);
  }
  return path;
}
