// The base of the widgets the install scripts build their screens from. The engine creates a
// widget on the GUI thread, binds it once to itself and a reference, shows it when the script
// synchronises and deletes it when the script released it.
//
// A widget lives in the engine's current window at the time it is bound. With no window then,
// it makes nothing and all its later changes do nothing. When its window goes first, the
// widget lets go of the primitives and frames it had in it; from then on it touches nothing of
// that window. GUI thread only.
#pragma once

#include <string>

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Size.h"
#include "zolt/kival/Bitmap.h"

namespace zolt::kival {
class Frame;
class Scripture;
}  // namespace zolt::kival
namespace zolt::kivak {
class PrimitiveContainer;
}

namespace zolt::pinst {

class Engine;
class WidgetWindow;

class WidgetBase {
public:
  WidgetBase() = default;
  WidgetBase(const WidgetBase&) = delete;
  WidgetBase& operator=(const WidgetBase&) = delete;
  virtual ~WidgetBase();

  void bind(Engine& engine, int ref);
  int get_ref() const { return _ref; }
  Engine& use_engine() { return *_engine_ptr; }
  bool is_bound() const { return _engine_ptr != nullptr; }
  virtual void show() = 0;

  // The window the widget lives in; null when there was none or it went.
  WidgetWindow* get_window() const { return _window_ptr; }
  // The window is going: the widget lets go of what it has in it.
  void window_gone();

  // Reads and decodes the PNG picture of an address (the engine's "rsrc://" or "file://"
  // forms) into a fresh bitmap; false when it cannot be read or decoded, and then the widget
  // keeps the picture it had.
  static bool load_picture(kival::Bitmap& bitmap, const std::string& address);
  // Hands a decoded picture to a primitive's picture property; the pixels are copied at once.
  template <class Prop>
  static void send_picture(Prop& prop, kival::Bitmap& bitmap) {
    prop.width = (unsigned int)bitmap.get_width();
    prop.height = (unsigned int)bitmap.get_height();
    prop.data = bitmap.data();
    prop.signal();
  }
  // A nine-piece picture of an address into a primitive's picture (skipped when it does not
  // load) and the centre of its cut (x, y, width, height in picture pixels).
  template <class Prop, class RectProp>
  static void dress_sprung(Prop& picture, RectProp& centre, const std::string& address, int x, int y, int width, int height) {
    kival::Bitmap bitmap;
    if (load_picture(bitmap, address)) {
      send_picture(picture, bitmap);
    }
    centre.origin = kiva::Point(float(x), float(y));
    centre.size = kiva::Size(float(width), float(height));
  }
  // The text's font: the one of this PostScript name and size in points.
  static void dress_font(kival::Scripture& scripture, const std::string& font_name, int size);

protected:
  virtual void do_bind() {}
  // Releases the widget's primitives and frames.
  virtual void do_window_gone() {}
  // A window is the place of the others and lives in none.
  virtual bool is_window() const { return false; }

  // Slot 0 of the window's bundle view; null without a window.
  kivak::PrimitiveContainer* use_slot_layer() const;
  kival::Frame* use_slot_frame() const;

private:
  Engine* _engine_ptr = nullptr;
  int _ref = 0;
  WidgetWindow* _window_ptr = nullptr;
};

}  // namespace zolt::pinst
