// What every page shares: the window with its background, the page's title and text lines,
// the buttons of the bar at the bottom, and a page's widgets released together when it ends.
var FONT = { name: 'DejaVuSans', size: 13 };
var FONT_SMALL = { name: 'DejaVuSans', size: 11 };
var FONT_BOLD = { name: 'DejaVuSans-Bold', size: 13 };
var FONT_TITLE = { name: 'DejaVuSans-Bold', size: 18 };
// The user's home folder, and a folder as the pages show it: from "~" when it is in there.
var HOME = zolt.sys.expand_path({ path: '~' });
function shown_folder(path) {
  if (typeof HOME === 'string' && HOME !== '/' && (path === HOME || path.indexOf(HOME + '/') === 0)) {
    return '~' + path.substring(HOME.length);
  }
  return path;
}
// The user's Audio Plug-Ins folder as the pages show it (where the files really go), and the
// token the install expands.
var AUDIO_PLUGINS_TOKEN = '!MACOS@-32763@aplg!';
var AUDIO_PLUGINS = shown_folder(zolt.sys.expand_path({ path: AUDIO_PLUGINS_TOKEN }) || AUDIO_PLUGINS_TOKEN);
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

// The forms of the chosen packs, in the order of FORM_NAMES.
function chosen_forms(state) {
  var forms = [];
  var packs = chosen_packs(state);
  for (var f in FORM_NAMES) {
    for (var i = 0; i < packs.length; ++i) {
      if (packs[i].form === f) {
        forms.push(f);
        break;
      }
    }
  }
  return forms;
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

// The folder as the install takes it, without a trailing slash: the user's Audio Plug-Ins
// folder by its token, a folder typed from "~" in the home folder, other paths as typed (the
// install refuses those that are not absolute).
function install_folder(shown) {
  var path = shown.replace(/\/+$/, '');
  if (path === AUDIO_PLUGINS || path.indexOf(AUDIO_PLUGINS + '/') === 0) {
    return AUDIO_PLUGINS_TOKEN + path.substring(AUDIO_PLUGINS.length);
  }
  var real = zolt.sys.expand_path({ path: path });
  return (typeof real === 'string') ? real : path;
}
// The folder the files go to, as the pages show it.
function real_folder(shown) {
  var real = zolt.sys.expand_path({ path: install_folder(shown) });
  return shown_folder(typeof real === 'string' ? real : shown);
}
