/*
 * Declares a selector that stores no index of its own: the position is held as the control's
 * value, and a FrameSet holds the picture of each position. The graduation and selection pictures
 * are optional, each drawn only while its bit in _flags is set. The capture flag spans the time
 * from a press to its release.
 */
#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/HighlightMixin.h"
#include "direzi/WidgetDraw.h"

namespace direzi {

// An N-position selector: each position has a picture placed where a click chooses it; the
// value is the position index divided by N - 1 (0 with a single position).
class Switch : public ControlInterface, public virtual HighlightInterface, public virtual HighlightMixin {
public:
  using ButtonFrame = PicFrame;

  Switch() = default;
  ~Switch() override;

  void set_nbr_buttons(int nbr) { _frames.set_count(nbr); }
  int get_nbr_buttons() const { return _frames.get_count(); }
  void set_button_pic(int index, const Picture& pic) { _frames.set_pic(index, pic); }
  void remove_button_pic(int index) { _frames.remove_pic(index); }
  // Returns a reference into the frame set, not a copy.
  const Picture& use_button_pic(int index) const { return _frames.use_frame(index)._pic; }
  void set_graduation_pic(const Picture& pic) {
    _graduation_pic = pic;
    _flags |= Flag_GRADUATION;
  }
  // Only the bit is cleared; the picture stays stored but is no longer drawn.
  void remove_graduation_pic() { _flags &= ~Flag_GRADUATION; }
  void set_selection_pic(const Picture& pic) {
    _selection_pic = pic;
    _flags |= Flag_SELECTION;
  }
  void remove_selection_pic() { _flags &= ~Flag_SELECTION; }
  bool is_captured() const { return _captured_flag; }

  void stop_user_action() override;
  void do_activate(bool flag) override;
  void do_highlight(int index, HighlightInfo::Level level) override;
  int redraw(Redraw& msg) override;
  int mouse_capture_lost(MouseCaptureLost& msg) override;
  int mouse_click(MouseClick& msg) override;

private:
  enum Flag : int {
    Flag_GRADUATION = 1,
    Flag_SELECTION = 2
  };

  Picture _graduation_pic;
  Picture _selection_pic;
  // Starts with two positions, whose values are 0 and 1.
  FrameSet _frames{2};
  int _flags = 0;
  bool _captured_flag = false;
};

}  // namespace direzi
