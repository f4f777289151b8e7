/*
 * Opens a plug-in's editor in a window, from an Audio Unit's view factory or a VST 2 effect's
 * dispatcher, and drives it with a line-based script. Both ways of opening leave a window and one
 * retained view, which close undoes; VST 2 also records the effect, so that close can tell it. The
 * script entry points share one reader: a dialect picks the commands, a callable reopens the
 * editor, and a ScriptHost supplies time, rendering and MIDI. MIDI commands wait in that host
 * until its next render.
 */
#include "tools/zolt_host/Editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/NSTextView.h"
#include "platform/cocoa/WindowServer.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "tools/zolt_host/Vst2Host.h"

namespace zolt::host {

namespace {

using platform::cocoa::MouseButton;

// The whole text has to be a number, so "12px" is refused. The empty check is needed because
// strtod leaves end on the terminator of an empty text, which would otherwise pass as 0.
bool to_number(const std::string& txt, double& v) {
  char* end = nullptr;
  v = std::strtod(txt.c_str(), &end);
  return !txt.empty() && *end == '\0';
}

// Modifier and button words after the fixed arguments.
struct Extras {
  NSUInteger flags = 0;
  NSInteger count = 1;
  MouseButton button = MouseButton::LEFT;
};

// Reads to the end of the line, words in any order. An unknown word or a count outside 0 to 100
// fails the line, so a misspelt modifier stops the script instead of being dropped.
bool read_extras(std::istringstream& in, Extras& x) {
  std::string w;
  while (in >> w) {
    double n = 0;
    if (w == "ctrl") {
      x.flags |= NSControlKeyMask;
    } else if (w == "shift") {
      x.flags |= NSShiftKeyMask;
    } else if (w == "alt") {
      x.flags |= NSAlternateKeyMask;
    } else if (w == "cmd") {
      x.flags |= NSCommandKeyMask;
    } else if (w == "right") {
      x.button = MouseButton::RIGHT;
    } else if (w.rfind("count=", 0) == 0 && to_number(w.substr(6), n) && n >= 0 && n <= 100) {
      x.count = NSInteger(n);
    } else {
      return false;
    }
  }
  return true;
}

// Names are tried first, then a number from 0 to 127; strtod reads hex too, so "0x24" gives 36. On
// failure code keeps its old value.
bool key_code_of(const std::string& name, unsigned short& code) {
  static const struct {
    const char* name;
    unsigned short code;
  } keys[] = {{"return", kVK_Return}, {"enter", kVK_ANSI_KeypadEnter}, {"tab", kVK_Tab},         {"escape", kVK_Escape},
              {"delete", kVK_Delete}, {"left", kVK_LeftArrow},        {"right", kVK_RightArrow}};
  for (const auto& k : keys) {
    if (name == k.name) {
      code = k.code;
      return true;
    }
  }
  double n = 0;
  if (!to_number(name, n) || n < 0 || n > 127) return false;
  code = static_cast<unsigned short>(n);
  return true;
}

// Gives an empty string for null and for text that does not fit in 511 bytes of UTF-8 plus the
// terminator. Does not release s.
std::string cf_text(CFStringRef s) {
  char buf[512] = "";
  return (s != nullptr && CFStringGetCString(s, buf, sizeof(buf), kCFStringEncodingUTF8)) ? buf : "";
}

}  // namespace

bool Editor::open(AudioUnit unit, std::string& err) {
  close();
  AudioUnitCocoaViewInfo info{};
  UInt32 size = sizeof(info);
  const OSStatus r = AudioUnitGetProperty(unit, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &info, &size);
  if (r != 0) {
    err = "the unit has no Cocoa view (" + std::to_string(r) + ")";
    return false;
  }
  // The name is copied out before the releases below, since the property hands its references to
  // the caller and the class name string may die with them.
  const std::string class_name = cf_text(info.mCocoaAUViewClass[0]);
  if (info.mCocoaAUViewBundleLocation != nullptr) CFRelease(info.mCocoaAUViewBundleLocation);
  if (info.mCocoaAUViewClass[0] != nullptr) CFRelease(info.mCocoaAUViewClass[0]);
  Class factory_class = objc_getClass(class_name.c_str());
  SEL view_sel = sel_registerName("uiViewForAudioUnit:withSize:");
  // class_respondsToSelector asks about instance methods, which is why an instance of the factory
  // is made below before the call.
  if (factory_class == nullptr || !class_respondsToSelector(factory_class, view_sel)) {
    err = "no view factory class '" + class_name + "'";
    return false;
  }
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  id factory = platform::cocoa::msg_send(class_createInstance(factory_class, 0), "init");
  // objc_msgSend has to be called through a pointer of the method's exact type, or the unit and
  // the NSSize would not be passed where the method expects them. The 400 by 300 is only the size
  // asked for; the window takes the size of the frame that comes back.
  id view_id = reinterpret_cast<id (*)(id, SEL, AudioUnit, NSSize)>(&objc_msgSend)(factory, view_sel, unit,
                                                                                  NSMakeSize(400, 300));
  platform::cocoa::msg_send<void>(factory, "release");
  if (view_id == nullptr || !static_cast<NSObject*>(view_id)->isKindOfClass(NSView::zw_class())) {
    err = "the view factory made no view";
    pool->drain();
    return false;
  }
  NSView* view = static_cast<NSView*>(view_id);
  // Retained before the drain: an autoreleased view would otherwise go with the pool.
  _view = static_cast<NSView*>(view->retain());
  pool->drain();
  const NSRect frame = view->frame();
  make_window(frame.size.width, frame.size.height);
  // Moves the view to the window's origin, as its own frame may start elsewhere; the size stays.
  view->setFrame(NSMakeRect(0, 0, frame.size.width, frame.size.height));
  _window->contentView()->addSubview(view);
  _window->display();
  return true;
}

bool Editor::open(AEffect* effect, std::string& err) {
  close();
  if (effect == nullptr || (effect->flags & effFlagsHasEditor) == 0) {
    err = "the plug-in has no editor";
    return false;
  }
  ERect* rect = nullptr;
  // The effect answers through a pointer to its own rectangle, so both a zero result and a pointer
  // left null count as no answer.
  if (effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0) == 0 || rect == nullptr) {
    err = "the plug-in answered no editor size";
    return false;
  }
  const double width = double(rect->right) - rect->left;
  const double height = double(rect->bottom) - rect->top;
  if (!(width > 0 && height > 0)) {
    err = "the plug-in answered an empty editor size";
    return false;
  }
  make_window(width, height);
  // alloc already gives one hold, matching the retain in the Audio Unit overload, so close
  // releases the view once in both cases.
  _view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, width, height));
  _window->contentView()->addSubview(_view);
  // As a host's run loop would, a pool catches what the editor autoreleases while opening.
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  const bool opened = effect->dispatcher(effect, effEditOpen, 0, 0, _view, 0) != 0;
  pool->drain();
  if (!opened) {
    err = "the plug-in did not open its editor";
    // _effect is still null here, so close takes down the window and view without sending
    // effEditClose for an editor that never opened.
    close();
    return false;
  }
  // Set only once the editor is open; from here on close sends effEditClose.
  _effect = effect;
  _window->display();
  return true;
}

// Top-left corner at (100, 100) on the display.
bool Editor::make_window(double width, double height) {
  // Cocoa measures y upwards from the bottom of the display, so the top offset is turned round: on
  // a display 900 high, a 300 high editor gets y = 900 - 100 - 300 = 500, and its top edge lies at
  // 800, 100 below the top.
  const double display_h = CGDisplayBounds(CGMainDisplayID()).size.height;
  _window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
      NSMakeRect(100, display_h - 100 - height, width, height), NSTitledWindowMask, NSBackingStoreBuffered, NO);
  return _window != nullptr;
}

// Does nothing without a window, so it can run before each open and again from the destructor. The
// order matters: the effect closes its editor while the parent view still exists, then the view
// leaves the window, which drops the window's hold, and only then does the release here become the
// last one. The pool frees what the closing autoreleases before the method returns.
void Editor::close() {
  if (_window == nullptr) return;
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  if (_effect != nullptr) _effect->dispatcher(_effect, effEditClose, 0, 0, nullptr, 0);
  _effect = nullptr;
  _view->removeFromSuperview();
  _view->release();  // the last hold on it: the plug-in closes its GUI
  _view = nullptr;
  _window->release();
  _window = nullptr;
  pool->drain();
}

namespace {

// The old script's pump procedure as a script host without render or MIDI.
class PumpOnlyHost : public ScriptHost {
public:
  PumpOnlyHost(void (*proc)(void*, double), void* user) : _proc(proc), _user(user) {}
  void pump(double seconds) override { _proc(_user, seconds); }
  // run_lines reaches render and midi only in the GUI dialect, so run_script never gets these
  // refusals.
  bool render(long, std::string& err) override {
    err = "no render here";
    return false;
  }
  bool midi(uint8_t, uint8_t, uint8_t, std::string& err) override {
    err = "no MIDI here";
    return false;
  }

private:
  void (*_proc)(void*, double);
  void* _user;
};

// Base 0 lets the prefix choose: "0x90" is 144, "144" the same, and "010" is octal 8. 256 is
// refused, and v is written only on success.
bool to_byte(const std::string& txt, uint8_t& v) {
  char* end = nullptr;
  const long n = std::strtol(txt.c_str(), &end, 0);
  if (txt.empty() || *end != '\0' || n < 0 || n > 255) return false;
  v = uint8_t(n);
  return true;
}

}  // namespace

void AUScriptHost::pump(double seconds) { _host.pump(seconds); }

// The swap empties the queue before rendering, so events are handed over once even if the render
// fails. Without a writer the sink returns true and the samples are dropped. A failed write
// returns false, which stops the render with ioErr, and the message then reads "the render failed
// with -36: " and the writer's reason.
bool AUScriptHost::render(long frames, std::string& err) {
  std::vector<MidiEvent> events;
  events.swap(_pending);
  std::string write_err;
  const OSStatus r = _host.render(frames, _block_len, events, [this, &write_err](const float* const* chn, UInt32 len) {
    return _out == nullptr || _out->write(chn, len, write_err);
  });
  if (r != 0) err = "the render failed with " + std::to_string(int(r)) + (write_err.empty() ? "" : ": " + write_err);
  return r == 0;
}

// Events are queued at frame 0, so they all fall at the start of the next render, in the order
// sent. A full queue refuses the event and keeps the 4096 it has.
bool AUScriptHost::midi(uint8_t status, uint8_t data_1, uint8_t data_2, std::string& err) {
  if (_pending.size() >= 4096) {
    err = "too many MIDI events before a render";
    return false;
  }
  _pending.push_back({0, status, data_1, data_2});
  return true;
}

void Vst2ScriptHost::pump(double seconds) { _host.pump(seconds); }

// Works as the Audio Unit version does, but the host answers true or false, so the message carries
// no status number, only the writer's reason if there is one.
bool Vst2ScriptHost::render(long frames, std::string& err) {
  std::vector<MidiEvent> events;
  events.swap(_pending);
  std::string write_err;
  if (!_host.render(frames, _block_len, events, 0, 0, [this, &write_err](const float* const* chn, int len) {
        return _out == nullptr || _out->write(chn, std::size_t(len), write_err);
      })) {
    err = "the render failed" + (write_err.empty() ? "" : ": " + write_err);
    return false;
  }
  return true;
}

bool Vst2ScriptHost::midi(uint8_t status, uint8_t data_1, uint8_t data_2, std::string& err) {
  if (_pending.size() >= 4096) {
    err = "too many MIDI events before a render";
    return false;
  }
  _pending.push_back({0, status, data_1, data_2});
  return true;
}

std::string format_heard_events(const std::vector<HeardEvent>& events) {
  std::string out;
  char line[96];
  for (const HeardEvent& e : events) {
    // Any type other than the two gesture events is printed as "value".
    const char* kind = e.type == kAudioUnitEvent_BeginParameterChangeGesture ? "begin"
                       : e.type == kAudioUnitEvent_EndParameterChangeGesture ? "end"
                                                                             : "value";
    // Nine significant digits are enough to get the same float back from the text: 0.1f prints as
    // 0.100000001.
    std::snprintf(line, sizeof(line), "%s %u %.9g\n", kind, unsigned(e.id), double(e.value));
    out += line;
  }
  return out;
}

bool Editor::run_script(const std::string& text, void (*pump_proc)(void*, double), void* user, std::string& err) {
  PumpOnlyHost host(pump_proc, user);
  // The reopen callable is a placeholder, as "reopen" is a GUI command and the editor dialect
  // rejects it first.
  return run_lines(text, Dialect::EDITOR, [](std::string&) { return false; }, host, err);
}

bool Editor::run_gui_script(const std::string& text, AudioUnit unit, ScriptHost& host, std::string& err) {
  return run_lines(text, Dialect::GUI, [this, unit](std::string& e) { return open(unit, e); }, host, err);
}

bool Editor::run_gui_script(const std::string& text, AEffect* effect, ScriptHost& host, std::string& err) {
  // The effect is captured from the parameter because close sets _effect to null before the
  // callable runs.
  return run_lines(text, Dialect::GUI, [this, effect](std::string& e) { return open(effect, e); }, host, err);
}

void Editor::display() {
  if (_window != nullptr) _window->display();
}

// Runs the lines in order and stops at the first that fails; what earlier lines did stays done.
// Each branch reports through ok, and the GUI dialect adds the reason a called service left in
// err.
template <class Reopen>
bool Editor::run_lines(const std::string& text, Dialect dialect, Reopen reopen, ScriptHost& host, std::string& err) {
  if (_window == nullptr) {
    err = "no editor open";
    return false;
  }
  const bool gui = (dialect == Dialect::GUI);
  struct Pool {
    // Held by a local object so that it is drained on each way out, failures included. Objects
    // autoreleased by the commands may live until the script ends.
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    ~Pool() { pool->drain(); }
  } pool;
  // Steps through the time in 10 ms pumps: the timers fire at most once per pump.
  const auto step_time = [this, &host](double seconds) {
    // 0.025 s becomes pumps of 0.01, 0.01 and 0.005. The 1e-9 slack absorbs the rounding of
    // repeated additions, which could otherwise add one more, nearly empty pump. Zero seconds
    // pumps nothing.
    for (double t = 0; t < seconds - 1e-9; t += 0.01) {
      host.pump(std::min(0.01, seconds - t));
      _window->display();
    }
  };
  std::istringstream lines(text);
  std::string line;
  int line_nbr = 0;
  while (std::getline(lines, line)) {
    ++line_nbr;
    const std::size_t hash = line.find('#');
    // A line that starts with "type " in its first column keeps its '#', since that may be text to
    // type.
    if (hash != std::string::npos && line.compare(0, 5, "type ") != 0) line.erase(hash);
    std::istringstream in(line);
    std::string cmd;
    if (!(in >> cmd)) continue;
    // Taken afresh for each line, because "reopen" replaces the window.
    NSWindow& w = *_window;
    bool ok = true;
    std::string a;
    std::string b;
    std::string c;
    double x = 0;
    double y = 0;
    Extras ex;
    // The same word "drag" is relative in the editor dialect and handled here; in the GUI dialect
    // it falls through to the next branch, where its numbers are a point.
    if (cmd == "move" || cmd == "click" || cmd == "wheel" || (cmd == "drag" && !gui)) {
      ok = (in >> a >> b) && to_number(a, x) && to_number(b, y) && read_extras(in, ex);
      if (ok && cmd == "move") platform::cocoa::move_mouse_to(w, x, y, ex.flags);
      if (ok && cmd == "drag") platform::cocoa::move_mouse_by(w, x, y, ex.flags);
      if (ok && cmd == "click") platform::cocoa::click_at(w, x, y, ex.button, ex.flags, ex.count);
      if (ok && cmd == "wheel") platform::cocoa::scroll_wheel(w, x, y, ex.flags);
    } else if (cmd == "drag") {
      ok = (in >> a >> b) && to_number(a, x) && to_number(b, y) && read_extras(in, ex);
      if (ok) {
        // Turns the target point into a distance: with the cursor at (50, 80), "drag 60 70" moves
        // it by (10, -10).
        const CGPoint cur = platform::cocoa::cursor_in_window(w);
        platform::cocoa::move_mouse_by(w, x - cur.x, y - cur.y, ex.flags);
      }
    } else if (cmd == "down" || cmd == "up") {
      // Only the GUI dialect has coordinates here; the editor dialect presses or releases wherever
      // the cursor already is.
      if (gui) {
        ok = (in >> a >> b) && to_number(a, x) && to_number(b, y);
        if (ok) platform::cocoa::move_mouse_to(w, x, y);
      }
      ok = ok && read_extras(in, ex);
      if (ok && cmd == "down") platform::cocoa::press_mouse(w, ex.button, ex.flags, ex.count);
      if (ok && cmd == "up") platform::cocoa::release_mouse(w, ex.button, ex.flags);
    } else if (cmd == "type") {
      // Taken from the line, not the stream, so that spaces in the text survive. For a bare
      // "type", npos + 5 wraps round to 4, the length of the line, and the text is empty.
      const std::size_t start = line.find("type ") + 5;
      platform::cocoa::type_text(w, start <= line.size() ? line.substr(start) : std::string());
    } else if (cmd == "key") {
      unsigned short code = 0;
      ok = (in >> a) && key_code_of(a, code) && read_extras(in, ex);
      if (ok) platform::cocoa::press_key(w, code, std::string(), ex.flags);
    } else if (cmd == "menu") {
      platform::cocoa::MenuAnswer answer;
      ok = static_cast<bool>(in >> a);
      // The rest of the line is joined on, so titles may hold spaces: "menu Filter/Low Pass" gives
      // the path "Filter", "Low Pass". For "-" the path stays empty, which dismisses the menu. The
      // answer is queued, so this line goes before the one that opens the menu.
      std::getline(in, b);
      a += b;
      if (ok && a != "-") {
        std::size_t pos = 0;
        for (std::size_t slash; (slash = a.find('/', pos)) != std::string::npos; pos = slash + 1) {
          answer.path.push_back(a.substr(pos, slash - pos));
        }
        answer.path.push_back(a.substr(pos));
      }
      if (ok) platform::cocoa::push_menu_answer(answer);
    } else if (cmd == "pump") {
      ok = (in >> a) && to_number(a, x) && x >= 0 && x <= 3600;
      if (ok) step_time(x);
    } else if (gui && cmd == "wait") {
      // The limit is the same hour as for "pump", in milliseconds, and a second word fails the
      // line.
      ok = (in >> a) && to_number(a, x) && x >= 0 && x <= 3600000 && !(in >> b);
      if (ok) step_time(x / 1000.0);
    } else if (gui && cmd == "file") {
      const std::size_t start = line.find("file ");
      std::string path = start != std::string::npos ? line.substr(start + 5) : std::string();
      while (!path.empty() && (path.back() == ' ' || path.back() == '\r')) path.pop_back();
      ok = !path.empty();
      if (ok) {
        platform::cocoa::PanelAnswer answer;
        answer.paths.push_back(path);
        // "/tmp/a b.wav" gives the directory "/tmp" and the name "a b.wav"; a path without a slash
        // is all name and leaves the directory unset.
        const std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) answer.directory = path.substr(0, slash);
        answer.typed_name = slash != std::string::npos ? path.substr(slash + 1) : path;
        platform::cocoa::push_panel_answer(answer);
      }
    } else if (gui && cmd == "alert") {
      std::string button;
      std::getline(in, button);
      // Leading spaces go here and trailing ones below, with the '\r' of a CRLF script, so that
      // the title can match the button's exactly.
      const std::size_t start = button.find_first_not_of(' ');
      button = start != std::string::npos ? button.substr(start) : std::string();
      while (!button.empty() && (button.back() == ' ' || button.back() == '\r')) button.pop_back();
      ok = !button.empty();
      if (ok) {
        platform::cocoa::AlertAnswer answer;
        answer.button = button;
        platform::cocoa::push_alert_answer(answer);
      }
    } else if (gui && cmd == "midi") {
      uint8_t b0 = 0;
      uint8_t b1 = 0;
      uint8_t b2 = 0;
      // The first byte must be a status byte and the others data bytes below 0x80, as in "midi
      // 0x90 60 100". The host is called last, so a malformed event never reaches its queue.
      ok = (in >> a >> b >> c) && to_byte(a, b0) && to_byte(b, b1) && to_byte(c, b2) && b0 >= 0x80 && b1 < 0x80 &&
           b2 < 0x80 && host.midi(b0, b1, b2, err);
    } else if (gui && cmd == "render") {
      // The range is tested before the conversion to long, which is undefined for values that do
      // not fit; the comparison then refuses fractions such as 480.5.
      ok = (in >> a) && to_number(a, x) && x >= 0 && x <= 1e8 && x == double(long(x)) && host.render(long(x), err);
      if (ok) w.display();
    } else if (gui && cmd == "shot") {
      ok = static_cast<bool>(in >> a) && write_png(a, err);
    } else if (gui && cmd == "reopen") {
      // w refers to a window that is gone after this call and must not be used below. If reopening
      // fails, _window may stay null, and the line is reported with the reason from open.
      close();
      ok = reopen(err);
    } else {
      ok = false;
    }
    if (!ok) {
      // Copied first, as err is about to be overwritten with the line number.
      const std::string why = err;
      if (!gui) {
        err = "editor script line " + std::to_string(line_nbr) + " cannot be read";
      } else {
        err = "gui script line " + std::to_string(line_nbr) + " cannot be run" + (why.empty() ? "" : ": " + why);
      }
      return false;
    }
    // Stops before the next line would dereference a null window.
    if (_window == nullptr) {
      err = "gui script line " + std::to_string(line_nbr) + ": the editor went away";
      return false;
    }
  }
  return true;
}

bool Editor::write_png(const std::string& path, std::string& err) const {
  if (_window == nullptr) {
    err = "no editor open";
    return false;
  }
  // The qualified name is needed: a plain write_png would find this method instead of the
  // platform's function.
  return platform::cocoa::write_png(*_window, path, err);
}

}  // namespace zolt::host
