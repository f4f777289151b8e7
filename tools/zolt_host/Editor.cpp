#include "tools/zolt_host/Editor.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/NSTextView.h"
#include "platform/cocoa/WindowServer.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"

namespace zolt::host {

namespace {

using platform::cocoa::MouseButton;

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
  const std::string class_name = cf_text(info.mCocoaAUViewClass[0]);
  if (info.mCocoaAUViewBundleLocation != nullptr) CFRelease(info.mCocoaAUViewBundleLocation);
  if (info.mCocoaAUViewClass[0] != nullptr) CFRelease(info.mCocoaAUViewClass[0]);
  Class factory_class = objc_getClass(class_name.c_str());
  SEL view_sel = sel_registerName("uiViewForAudioUnit:withSize:");
  if (factory_class == nullptr || !class_respondsToSelector(factory_class, view_sel)) {
    err = "no view factory class '" + class_name + "'";
    return false;
  }
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  id factory = platform::cocoa::msg_send(class_createInstance(factory_class, 0), "init");
  id view_id = reinterpret_cast<id (*)(id, SEL, AudioUnit, NSSize)>(&objc_msgSend)(factory, view_sel, unit,
                                                                                  NSMakeSize(400, 300));
  platform::cocoa::msg_send<void>(factory, "release");
  if (view_id == nullptr || !static_cast<NSObject*>(view_id)->isKindOfClass(NSView::zw_class())) {
    err = "the view factory made no view";
    pool->drain();
    return false;
  }
  NSView* view = static_cast<NSView*>(view_id);
  _view = static_cast<NSView*>(view->retain());
  pool->drain();
  const NSRect frame = view->frame();
  make_window(frame.size.width, frame.size.height);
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
  _view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, width, height));
  _window->contentView()->addSubview(_view);
  // As a host's run loop would, a pool catches what the editor autoreleases while opening.
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  const bool opened = effect->dispatcher(effect, effEditOpen, 0, 0, _view, 0) != 0;
  pool->drain();
  if (!opened) {
    err = "the plug-in did not open its editor";
    close();
    return false;
  }
  _effect = effect;
  _window->display();
  return true;
}

// Top-left corner at (100, 100) on the display.
bool Editor::make_window(double width, double height) {
  const double display_h = CGDisplayBounds(CGMainDisplayID()).size.height;
  _window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
      NSMakeRect(100, display_h - 100 - height, width, height), NSTitledWindowMask, NSBackingStoreBuffered, NO);
  return _window != nullptr;
}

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

bool Editor::run_script(const std::string& text, void (*pump_proc)(void*, double), void* user, std::string& err) {
  if (_window == nullptr) {
    err = "no editor open";
    return false;
  }
  NSWindow& w = *_window;
  struct Pool {
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    ~Pool() { pool->drain(); }
  } pool;
  std::istringstream lines(text);
  std::string line;
  int line_nbr = 0;
  while (std::getline(lines, line)) {
    ++line_nbr;
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos && line.compare(0, 5, "type ") != 0) line.erase(hash);
    std::istringstream in(line);
    std::string cmd;
    if (!(in >> cmd)) continue;
    bool ok = true;
    std::string a;
    std::string b;
    double x = 0;
    double y = 0;
    Extras ex;
    if (cmd == "move" || cmd == "drag" || cmd == "click" || cmd == "wheel") {
      ok = (in >> a >> b) && to_number(a, x) && to_number(b, y) && read_extras(in, ex);
      if (ok && cmd == "move") platform::cocoa::move_mouse_to(w, x, y, ex.flags);
      if (ok && cmd == "drag") platform::cocoa::move_mouse_by(w, x, y, ex.flags);
      if (ok && cmd == "click") platform::cocoa::click_at(w, x, y, ex.button, ex.flags, ex.count);
      if (ok && cmd == "wheel") platform::cocoa::scroll_wheel(w, x, y, ex.flags);
    } else if (cmd == "down" || cmd == "up") {
      ok = read_extras(in, ex);
      if (ok && cmd == "down") platform::cocoa::press_mouse(w, ex.button, ex.flags, ex.count);
      if (ok && cmd == "up") platform::cocoa::release_mouse(w, ex.button, ex.flags);
    } else if (cmd == "type") {
      const std::size_t start = line.find("type ") + 5;
      platform::cocoa::type_text(w, start <= line.size() ? line.substr(start) : std::string());
    } else if (cmd == "key") {
      unsigned short code = 0;
      ok = (in >> a) && key_code_of(a, code) && read_extras(in, ex);
      if (ok) platform::cocoa::press_key(w, code, std::string(), ex.flags);
    } else if (cmd == "menu") {
      platform::cocoa::MenuAnswer answer;
      ok = static_cast<bool>(in >> a);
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
      // The timers fire at most once per pump: step through the time in 10 ms pumps.
      for (double t = 0; ok && t < x; t += 0.01) {
        pump_proc(user, 0.01);
        w.display();
      }
    } else {
      ok = false;
    }
    if (!ok) {
      err = "editor script line " + std::to_string(line_nbr) + " cannot be read";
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
  return platform::cocoa::write_png(*_window, path, err);
}

}  // namespace zolt::host
