/*
 * Creates an undecorated window with a bundle view, puts a white rectangle into slot layer 0 and
 * adds the Edit menu; sizing and showing come later on request. The window and the view are owned
 * here, while attached widgets are bare pointers that are told when the window goes. do_bind has
 * to run before layout and show, which return at once without a window. Teardown goes from the
 * widgets to the background, the view and last the window, since each stands on the next.
 */
#include "zolt/pinst/WidgetWindow.h"

#include "zolt/kiva/widget/BundleView.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Key.h"
#include "zolt/kival/Menu.h"
#include "zolt/kival/MenuBar.h"
#include "zolt/kival/Screens.h"
#include "zolt/kival/View.h"
#include "zolt/kival/Window.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/pinst/Engine.h"

#include <cmath>

namespace zolt::pinst {

WidgetWindow::WidgetWindow(const std::string& title) : _title(title) {}

WidgetWindow::~WidgetWindow() {
  // The widgets still here let go of their primitives and frames while the view still sends
  // what they record.
  const std::set<WidgetBase*> widget_set = _widget_set;
  // The loop runs over a copy: a widget that detaches itself while it is told would erase its
  // entry and invalidate an iterator into the live set.
  for (WidgetBase* widget_ptr : widget_set) {
    widget_ptr->window_gone();
  }
  _widget_set.clear();
  // A newer window may have become the current one, and that one must stay.
  if (is_bound() && use_engine().get_current_window() == this) {
    use_engine().set_current_window(nullptr);
  }
  if (_window_uptr) {
    _window_uptr->hide();
  }
  _background.release();
  if (_bundle_view_uptr) {
    _bundle_view_uptr->stop();
    _bundle_view_uptr.reset();
  }
  _window_uptr.reset();
}

void WidgetWindow::do_bind() {
  _window_uptr.reset(kival::Window::create_no_decoration_window(_title));
  _window_uptr->set_title(_title);
  _window_uptr->hide();

  _bundle_view_uptr = std::make_unique<kiva::BundleView>(*_window_uptr);
  _bundle_view_uptr->run();

  _background = new kivak::RectFilled;
  _background->color = kival::Color(1.f, 1.f, 1.f, 1.f);
  // A fixed size, which layout does not adjust: a window larger than this would not be covered to
  // its edges.
  _background->size = kiva::Size(2000, 2000);
  _bundle_view_uptr->get_slot_layer(0)->push_back(*_background);

  add_edit_menu();
}

void WidgetWindow::add_edit_menu() {
  kival::MenuContainer& root = kival::MenuBar::use_instance().use_root();
  kival::MenuItem& edit = root.insert_menu_item(root.end());
  edit.set_title("Edit");
  edit.set_identifier("edit");
  const struct {
    const char* title_0;
    const char* identifier_0;
    kival::MenuStdId std_id;
    kival::KeyChar key;
  } item_arr[] = {
      {"Cut", "cut", kival::MenuStdId_CUT, kival::KeyChar(23)},
      {"Copy", "copy", kival::MenuStdId_COPY, kival::KeyChar(2)},
      {"Paste", "paste", kival::MenuStdId_PASTE, kival::KeyChar(21)},
      {"Select All", "select_all", kival::MenuStdId_SELECT_ALL, kival::KeyChar(0)},
  };
  for (const auto& it : item_arr) {
    kival::MenuItem& item = edit.insert_menu_item(edit.end());
    item.set_title(it.title_0);
    item.set_identifier(it.identifier_0);
    item.set_std_id(it.std_id);
    item.set_keystroke(kival::Key::Command + kival::Key(it.key));
  }
  kival::MenuBar::use_instance().update();
}

void WidgetWindow::layout(int width, int height) {
  if (!_window_uptr) {
    return;
  }
  // The size is set before the screens are asked, so it holds even when none is listed and the
  // centring is skipped.
  _window_uptr->set_bounds(kiva::Size(float(width), float(height)));
  const std::vector<kiva::Rect>& layout = kival::Screens::use_instance().get_layout();
  if (layout.empty()) {
    return;
  }
  const kiva::Size& screen = layout[0].size;
  // Adding 0.5 before floor rounds to the nearest whole unit: a screen of 1025 and a window of 600
  // give 212.5, and so 213. A window wider than the screen gets a negative origin and sticks out
  // equally on both sides.
  const int x = int(std::floor((screen.width - float(width)) * 0.5f + 0.5f));
  const int y = int(std::floor((screen.height - float(height)) * 0.5f + 0.5f));
  _window_uptr->set_origin(kiva::Point(float(x), float(y)));
}

void WidgetWindow::show() {
  if (!_window_uptr) {
    return;
  }
  kivak::TransactionMaster::use_instance().send_wait_vbr();
  _window_uptr->show();
}

}  // namespace zolt::pinst
