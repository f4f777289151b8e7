/*
 * Holds the pictures and timing of an animated button; the setters store them, and the message
 * handlers read them when a click, a tick or a redraw arrives. The optional pictures are switched
 * by bits of _flags, so removing one keeps the Picture but stops its drawing. Apart from
 * show_top_pic(), the setters here request no redraw themselves.
 */
#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/WidgetDraw.h"

namespace direzi {

// A momentary button: a press (or a release) sends custom event 0 with the click and plays a
// down-and-up animation through the frames; its value never changes.
class PushButton : public ControlInterface {
public:
  using ButtonFrame = PicFrame;

  PushButton() = default;
  ~PushButton() override;

  void set_nbr_button_frames(int nbr) { _frames.set_count(nbr); }
  int get_nbr_button_frames() const { return _frames.get_count(); }
  void set_button_pic(int index, const Picture& pic) { _frames.set_pic(index, pic); }
  void remove_button_pic(int index) { _frames.remove_pic(index); }
  const Picture& use_button_pic(int index) const { return _frames.use_frame(index)._pic; }
  void set_graduation_pic(const Picture& pic) {
    _graduation_pic = pic;
    _flags |= Flag_GRADUATION;
  }
  void remove_graduation_pic() { _flags &= ~Flag_GRADUATION; }
  void set_selection_pic(const Picture& pic) {
    _selection_pic = pic;
    _flags |= Flag_SELECTION;
  }
  void remove_selection_pic() { _flags &= ~Flag_SELECTION; }
  // Not drawn until show_top_pic(true) is called as well, since _show_top_flag starts false.
  void set_top_pic(const Picture& pic) {
    _top_pic = pic;
    _flags |= Flag_TOP;
  }
  void remove_top_pic() { _flags &= ~Flag_TOP; }
  void show_top_pic(bool flag) {
    _show_top_flag = flag;
    refresh_display();
  }
  // In the unit of the time stamps; a magnitude below 1e-9 turns the animation off.
  void set_transition_time(double t) { _transition_time = t; }
  // True reacts to the press, false to the release; the other half of the click is ignored.
  void set_event_on_press(bool flag) { _event_on_press_flag = flag; }
  void set_disabled_transparency(float t) { _disabled_transparency = t; }
  int get_timer_id() const { return _timer_id; }
  double get_anim_pos() const { return _anim_pos; }

  void stop_user_action() override;
  void do_activate(bool flag) override;
  int redraw(Redraw& msg) override;
  int mouse_click(MouseClick& msg) override;
  int notify(Notify& msg) override;

private:
  enum Flag : int {
    Flag_GRADUATION = 1,
    Flag_SELECTION = 2,
    Flag_TOP = 4
  };

  Picture _graduation_pic;
  Picture _selection_pic;
  Picture _top_pic;
  FrameSet _frames{2};
  double _transition_time = 0.1;
  bool _event_on_press_flag = true;
  bool _show_top_flag = false;
  double _anim_start_time = 0;
  double _anim_pos = 0;
  int _flags = 0;
  // Negative while no timer runs, which is how stop_user_action() knows there is nothing to clear.
  int _timer_id = -1;
  float _disabled_transparency = 0.7f;
};

}  // namespace direzi
