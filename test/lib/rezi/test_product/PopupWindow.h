#pragma once
// A toolkit window open in an offscreen host window, for tests of popup menus: a control placed
// in its group sends menu requests up to it, and the menus take their answers from the Cocoa
// stand-in's queue, which records what each popup showed.

#include <string>
#include <vector>

#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/MenuList.h"
#include "direzi/MenuRequest.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/NSView.h"

namespace zolt_test {

class PopupWindow {
public:
  PopupWindow() {
    platform::cocoa::clear_stand_in();
    _ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 500, 300, 200), 0, 2, NO);
    _view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 300, 200));
    _ns_win->contentView()->addSubview(_view);
    _view->release();
    _win.set_ctrl_group_root(_group);
    _group.refresh_coord(direzi::Coord2D(0, 0));
    _win.set_size(direzi::Coord2D(300, 200));
    _win.open(_view);
  }
  ~PopupWindow() {
    _win.close();
    _ns_win->release();
    _pool->drain();
  }
  PopupWindow(const PopupWindow&) = delete;
  PopupWindow& operator=(const PopupWindow&) = delete;

  void add(direzi::ControlInterface& ctrl) { _group.push_back(ctrl); }
  direzi::WindowCocoa& window() { return _win; }

  // Pops the list up and chooses the item at the end of the path (empty: dismissed); the
  // popup as it was shown.
  platform::cocoa::MenuRun choose(direzi::MenuList& list, const std::vector<std::string>& path) {
    platform::cocoa::push_menu_answer({path, nullptr});
    direzi::MenuRequest req(list, direzi::Coord2D(0, 0));
    _win.send_message(req);
    return last_run();
  }
  static platform::cocoa::MenuRun last_run() {
    const std::vector<platform::cocoa::MenuRun> runs = platform::cocoa::take_menu_runs();
    return runs.empty() ? platform::cocoa::MenuRun() : runs.back();
  }
  // The ticked items' titles of a shown menu level.
  static std::vector<std::string> ticked(const std::vector<platform::cocoa::MenuEntry>& items) {
    std::vector<std::string> t;
    for (const auto& e : items) {
      if (e.state != 0) t.push_back(e.title);
    }
    return t;
  }

private:
  NSAutoreleasePool* _pool = NSAutoreleasePool::alloc()->init();
  NSWindow* _ns_win = nullptr;
  NSView* _view = nullptr;
  direzi::WindowCocoa _win{direzi::Coord2D(100, 100)};
  direzi::CtrlGroupItem _group;
};

}  // namespace zolt_test
