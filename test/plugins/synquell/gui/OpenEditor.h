#pragma once
// The editor of the rig opened in an offscreen window of the edition's size, as a host opens it
// in its view; closed and gone before the window.

#include <memory>

#include "GuiRig.h"
#include "platform/cocoa/CocoaStandIn.h"

namespace guitest {

class OpenEditor {
public:
  OpenEditor(int w, int h)
      : pool(NSAutoreleasePool::alloc()->init()),
        rig(std::make_unique<GuiRig>()),
        ns_win(NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 100 + h, w, h), 0, 2, NO)) {
    NSView* host_view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, w, h));
    ns_win->contentView()->addSubview(host_view);
    host_view->release();
    ok = rig->ok && rig->gui.open(host_view) == 0;
    ns_win->display();
  }
  ~OpenEditor() {
    rig->gui.close();
    rig.reset();
    ns_win->release();
    pool->drain();
  }
  OpenEditor(const OpenEditor&) = delete;
  OpenEditor& operator=(const OpenEditor&) = delete;

  NSAutoreleasePool* pool;
  std::unique_ptr<GuiRig> rig;
  NSWindow* ns_win;
  bool ok = false;
};

}  // namespace guitest
