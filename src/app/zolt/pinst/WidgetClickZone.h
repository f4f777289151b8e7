// An invisible rectangle of the scripts that signals the engine when the mouse button goes down
// and comes up again inside it. Inactive until shown.
#pragma once

#include "zolt/kival/AutoFramePtr.h"
#include "zolt/kival/FrameSignal.h"
#include "zolt/pinst/WidgetBase.h"

namespace zolt::pinst {

class WidgetClickZone : public WidgetBase {
public:
  void layout(int x, int y, int width, int height);
  void show() override;
  void handle_frame_signal(kival::FrameSignal::Event& event);

  kival::FrameSignal* get_zone() const { return _zone.get(); }

protected:
  void do_bind() override;
  void do_window_gone() override { _zone.reset(); }

private:
  kival::AutoFramePtr<kival::FrameSignal> _zone;
};

}  // namespace zolt::pinst
