#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/WidgetDraw.h"

namespace direzi {

// An indicator light without mouse handling. While shown it runs its refresh timer and asks its
// listeners on every tick (custom event 2) to bring it up to date; it animates between off and
// on with separate attack and release times.
class Diode : public ControlInterface {
public:
  using ButtonFrame = PicFrame;

  Diode() = default;
  ~Diode() override;

  void set_nbr_button_frames(int nbr) { _frames.set_count(nbr); }
  void set_button_pic(int index, const Picture& pic) { _frames.set_pic(index, pic); }
  void remove_button_pic(int index) { _frames.remove_pic(index); }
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
  void set_attack_transition_time(double t) { _attack_time = t; }
  void set_release_transition_time(double t) { _release_time = t; }
  void set_time_refresh(double t) { _refresh_period = float(t); }
  void start_anim();
  // Starts the refresh timer; nothing while it runs.
  void activate_diode();
  void desactivate_diode();
  void refresh_time_var(double time);
  int get_timer_id() const { return _timer_id; }
  bool is_animating() const { return _animating_flag; }

  void stop_user_action() override { _animating_flag = false; }
  void do_activate(bool flag) override;
  int redraw(Redraw& msg) override;
  int notify(Notify& msg) override;
  int show_object(ShowObject& msg) override;

private:
  enum Flag : int {
    Flag_GRADUATION = 1,
    Flag_SELECTION = 2
  };

  Picture _graduation_pic;
  Picture _selection_pic;
  FrameSet _frames{0};
  double _anim_start_time = 0;
  double _anim_pos = 0;
  int _flags = 0;
  int _timer_id = -1;
  double _attack_time = 0;
  double _release_time = 0;
  bool _animating_flag = false;
  float _refresh_period = 0;
};

// A control that draws nothing and ignores the mouse, timers and visibility.
class EmptyCtrl : public ControlInterface {
public:
  int redraw(Redraw&) override { return 0; }
  int mouse_move(MouseMove&) override { return 0; }
  int mouse_click(MouseClick&) override { return 0; }
  int notify(Notify&) override { return 0; }
  int show_object(ShowObject&) override { return 0; }
};

}  // namespace direzi
