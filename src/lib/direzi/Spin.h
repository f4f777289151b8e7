/*
 * Declares a stepping control whose pictures, timings and step sizes are set from outside, while
 * the state of the running gesture is kept inside. Each picture has a slot in _pic_arr and a bit
 * in _pic_flags; drawing and hit testing look at the bit first, so a missing picture is neither
 * drawn nor clickable. _pressed, _repeat_stage, _timer_id and _captured_flag describe one gesture
 * and are reset together by stop_user_action.
 */
#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/HighlightMixin.h"

#include <vector>

namespace direzi {

// Up and down buttons that step the value once when pressed and then repeat at two increasing
// speeds while held, and a centre handle that changes the value by vertical dragging. With a
// notch list the value moves from notch to notch.
class Spin : public ControlInterface, public virtual HighlightInterface, public virtual HighlightMixin {
public:
  // What the current gesture holds. Only one value applies at a time; the numbers are compared for
  // equality, not combined as bits.
  enum Pressed : int {
    Pressed_NONE = 0,
    Pressed_UP = 1,
    Pressed_DOWN = 2,
    Pressed_CENTER = 4
  };

  Spin() = default;
  ~Spin() override;

  void set_graduation_pic(const Picture& pic) { set_pic(Pic_GRADUATION, pic); }
  void set_selection_pic(const Picture& pic) { set_pic(Pic_SELECTION, pic); }
  void set_button_up_pic_up(const Picture& pic) { set_pic(Pic_UP_UP, pic); }
  void set_button_up_pic_down(const Picture& pic) { set_pic(Pic_UP_DOWN, pic); }
  void set_button_down_pic_up(const Picture& pic) { set_pic(Pic_DOWN_UP, pic); }
  void set_button_down_pic_down(const Picture& pic) { set_pic(Pic_DOWN_DOWN, pic); }
  void set_button_center_pic_up(const Picture& pic) { set_pic(Pic_CENTER_UP, pic); }
  void set_button_center_pic_down(const Picture& pic) { set_pic(Pic_CENTER_DOWN, pic); }
  // The remove methods clear the presence bit and leave the Picture in its slot, where the next
  // set overwrites it.
  void remove_graduation_pic() { clear_pic(Pic_GRADUATION); }
  void remove_selection_pic() { clear_pic(Pic_SELECTION); }
  void remove_button_up_pic_up() { clear_pic(Pic_UP_UP); }
  void remove_button_up_pic_down() { clear_pic(Pic_UP_DOWN); }
  void remove_button_down_pic_up() { clear_pic(Pic_DOWN_UP); }
  void remove_button_down_pic_down() { clear_pic(Pic_DOWN_DOWN); }
  void remove_button_center_pic_up() { clear_pic(Pic_CENTER_UP); }
  void remove_button_center_pic_down() { clear_pic(Pic_CENTER_DOWN); }
  void set_handle_on_top(bool flag) { _handle_on_top_flag = flag; }
  // Both times count from the press, not from the start of the previous stage: with 0.5 and 2.0
  // the quick stage lasts about 1.5 s.
  void set_be_in_quick_mode_time(double t) { _quick_mode_time = t; }
  void set_be_in_very_quick_mode_time(double t) { _very_quick_mode_time = t; }
  void set_quick_rep_time(float t) { _quick_rep_time = t; }
  void set_very_quick_rep_time(float t) { _very_quick_rep_time = t; }
  // Without a notch list a step is added to the value as it is. With one it is multiplied by the
  // number of notches and rounded, so it must be large enough to round to at least 1: 0.2 for five
  // notches moves by one.
  void set_quick_step(double step) { _quick_step = step; }
  void set_very_quick_step(double step) { _very_quick_step = step; }
  void set_mouse_step(double step) { _mouse_step = step; }
  // Only the address is kept. The vector must outlive its use here, until remove_notch_list or
  // another list replaces it, and changes to it take effect at the next step.
  void set_notch_list(const std::vector<double>& notch_arr) { _notch_arr_ptr = &notch_arr; }
  void remove_notch_list() { _notch_arr_ptr = nullptr; }
  // Clears only the pressed state. Ticks and moves are then ignored, but a timer or capture stays
  // held until stop_user_action.
  void butts_up() { _pressed = Pressed_NONE; }

  // The index of the first notch not below v (the list size when all are below).
  int notch_nbr(double v) const;
  // The stepped value, not clamped. An empty notch list steps as if there were none.
  double step_val(double v, double step) const;
  void draw_handle(const Rect& r, RenderingBufferInterface& buf) const;

  int get_pressed() const { return _pressed; }
  // 0 while waiting after the press, 1 for the quick repeat, 2 for the very quick repeat.
  int get_repeat_stage() const { return _repeat_stage; }
  int get_timer_id() const { return _timer_id; }

  void stop_user_action() override;
  void do_activate(bool flag) override;
  void do_highlight(int index, HighlightInfo::Level level) override;
  int redraw(Redraw& msg) override;
  int mouse_capture_lost(MouseCaptureLost& msg) override;
  int mouse_move(MouseMove& msg) override;
  int mouse_click(MouseClick& msg) override;
  int notify(Notify& msg) override;

private:
  enum Pic : int {
    Pic_GRADUATION = 0,
    Pic_SELECTION,
    Pic_UP_UP,
    Pic_UP_DOWN,
    Pic_DOWN_UP,
    Pic_DOWN_DOWN,
    Pic_CENTER_UP,
    Pic_CENTER_DOWN,
    Pic_NBR
  };

  void set_pic(Pic i, const Picture& pic) {
    _pic_arr[i] = pic;
    _pic_flags |= 1 << i;
  }
  void clear_pic(Pic i) { _pic_flags &= ~(1 << i); }
  bool has_pic(Pic i) const { return ((_pic_flags >> i) & 1) != 0; }
  // Clicks are tested against the released pictures, so a button that has only its pressed picture
  // can't be hit.
  bool hit(Pic i, const Coord2D& p) const { return has_pic(i) && _pic_arr[i].check_point(p); }
  void draw_pair(Pic released, Pic pressed, Pressed state, const Rect& r, RenderingBufferInterface& buf) const;
  void start_handle_drag();
  void set_val_stepped(double v);

  int _pic_flags = 0;
  int _pressed = Pressed_NONE;
  int _repeat_stage = 0;
  Picture _pic_arr[Pic_NBR];
  bool _handle_on_top_flag = true;
  double _quick_mode_time = 0.5;
  double _very_quick_mode_time = 2.0;
  float _quick_rep_time = 0.1f;
  float _very_quick_rep_time = 0.03f;
  // A drag of 180 pixels changes the value by 1.0.
  double _mouse_step = 1.0 / 180;
  double _quick_step = 0.001;
  double _very_quick_step = 0.005;
  double _press_time = 0;
  // -1 means no timer; mouse_click takes an id of 0 or more as a granted request.
  int _timer_id = -1;
  bool _captured_flag = false;
  // Not owned; null means free stepping.
  const std::vector<double>* _notch_arr_ptr = nullptr;
  // Set when a drag starts and cleared by its first move in plain behaviour, when _prev_y gets its
  // first valid position.
  bool _first_move_flag = false;
  int _prev_y = 0;
};

}  // namespace direzi
