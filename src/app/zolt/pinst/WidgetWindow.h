// The window of the install scripts: undecorated, centred on the main screen, a bundle view in
// it with a white background under every widget, and an "Edit" menu (Cut, Copy, Paste, Select
// All) added to the menu bar for the text fields. The engine keeps the most recently created
// window as its current one; the other widgets go into slot 0 of its bundle view.
//
// A window going lets go of the widgets still living in it first and, when it is the engine's
// current window, leaves none current. Its Edit menu stays in the menu bar. GUI thread only.
#pragma once

#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/RectFilled.h"
#include "zolt/pinst/WidgetBase.h"

#include <memory>
#include <set>
#include <string>

namespace zolt::kiva {
class BundleView;
}
namespace zolt::kival {
class Window;
}

namespace zolt::pinst {

class WidgetWindow : public WidgetBase {
public:
  explicit WidgetWindow(const std::string& title);
  ~WidgetWindow() override;

  // The content size; the window is centred on the main screen.
  void layout(int width, int height);
  // Sends what was recorded, waits until the video thread drew it, then shows the window.
  void show() override;

  kival::Window* get_system_window() const { return _window_uptr.get(); }
  kiva::BundleView* get_bundle_view() const { return _bundle_view_uptr.get(); }
  const std::string& get_title() const { return _title; }

  // The widgets bound into this window.
  void attach(WidgetBase& widget) { _widget_set.insert(&widget); }
  void detach(WidgetBase& widget) { _widget_set.erase(&widget); }

protected:
  void do_bind() override;
  bool is_window() const override { return true; }

private:
  void add_edit_menu();

  std::unique_ptr<kival::Window> _window_uptr;
  std::unique_ptr<kiva::BundleView> _bundle_view_uptr;
  kivak::AutoPrimPtr<kivak::RectFilled> _background;
  std::string _title;
  std::set<WidgetBase*> _widget_set;
};

}  // namespace zolt::pinst
