/*
 * Declares a two-state button whose optional pictures are each paired with a bit of _flags, which
 * redraw tests before blitting. The picture setters below store a copy and ask for no redraw,
 * whereas set_transparency invalidates when the change counts. Clicks, timer notifications and
 * redraws share _anim_pos and _timer_id.
 */
#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/HighlightMixin.h"
#include "direzi/WidgetDraw.h"

namespace direzi {

// An on/off button: a click toggles the value between 0 and 1, optionally animated through the
// intermediate frames over the transition time.
class FlipFlop : public ControlInterface, public virtual HighlightInterface, public virtual HighlightMixin {
public:
  using ButtonFrame = PicFrame;

  FlipFlop() = default;
  ~FlipFlop() override;

  void set_nbr_button_frames(int nbr) { _frames.set_count(nbr); }
  void set_button_pic(int index, const Picture& pic) { _frames.set_pic(index, pic); }
  const Picture& use_button_pic(int index) const { return _frames.use_frame(index)._pic; }
  void remove_button_pic(int index) { _frames.remove_pic(index); }
  void set_graduation_pic(const Picture& pic) {
    _graduation_pic = pic;
    _flags |= Flag_GRADUATION;
  }
  // Clears the bit alone; the picture stays stored but is no longer drawn.
  void remove_graduation_pic() { _flags &= ~Flag_GRADUATION; }
  void set_top_pic(const Picture& pic) {
    _top_pic = pic;
    _flags |= Flag_TOP;
  }
  void remove_top_pic() {
    _flags &= ~Flag_TOP;
    _top_pic = Picture();
  }
  void set_top_alpha(float alpha) { _top_alpha = alpha; }
  void set_selection_pic(const Picture& pic) {
    _selection_pic = pic;
    _flags |= Flag_SELECTION;
  }
  void remove_selection_pic() { _flags &= ~Flag_SELECTION; }
  // Measured in the unit of the message time stamps; a magnitude below 1e-9 means no animation.
  void set_transition_time(double t) { _transition_time = t; }
  void set_transparency(float transparency);
  // Values changed from elsewhere animate at the next redraw.
  void set_undirect_anim_flag(bool flag) { _undirect_anim_flag = flag; }
  void start_anim();
  int get_timer_id() const { return _timer_id; }

  void stop_user_action() override;
  void do_activate(bool flag) override;
  void do_highlight(int index, HighlightInfo::Level level) override;
  int redraw(Redraw& msg) override;
  int mouse_click(MouseClick& msg) override;
  int notify(Notify& msg) override;

private:
  enum Flag : int {
    Flag_GRADUATION = 1,
    Flag_TOP = 2,
    Flag_SELECTION = 4
  };

  Picture _graduation_pic;
  Picture _top_pic;
  Picture _selection_pic;
  FrameSet _frames{2};
  double _transition_time = 0;
  // Multiplied by _transparency when drawn: 0.5 and 0.5 blit the top picture at 0.25.
  float _top_alpha = 0;
  float _transparency = 1.0f;
  double _anim_start_time = 0;
  // Drawn only while _timer_id is 0 or more; otherwise the rounded value is.
  double _anim_pos = 0;
  int _flags = 0;
  int _timer_id = -1;
  // Kept up to date only while _undirect_anim_flag is set.
  float _last_drawn_val = 0;
  bool _undirect_anim_flag = false;
};

}  // namespace direzi
