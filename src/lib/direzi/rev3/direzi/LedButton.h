#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/ToggleAnim.h"
#include "direzi/WidgetDraw.h"

#include <cstdint>

namespace direzi {

// A two-position push button that toggles its value between 0 and 1 on each press, animating
// through a row of frames, with a separate on/off state that selects between two rows (a lit
// and an unlit LED whatever the position). Highlight levels are stored but not drawn.
class LedButton : public ControlInterface {
public:
  using ButtonFrame = PicFrame;
  using State = std::int32_t;
  enum : State { State_ON = 1 };

  LedButton() = default;
  ~LedButton() override;

  // Sets the length of both rows; call it before the pictures are set.
  void set_nbr_button_frames(int nbr) {
    _on_frames.set_count(nbr);
    _off_frames.set_count(nbr);
  }
  void set_on_button_pic(int index, const Picture& pic) { _on_frames.set_pic(index, pic); }
  void set_off_button_pic(int index, const Picture& pic) { _off_frames.set_pic(index, pic); }
  void remove_on_button_pic(int index) { _on_frames.remove_pic(index); }
  void remove_off_button_pic(int index) { _off_frames.remove_pic(index); }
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
  void set_transition_time(double t) { _anim.set_transition_time(t); }
  // Also animate value changes that did not come from a press on this button.
  void set_undirect_anim_flag(bool flag) { _anim.set_undirect_flag(flag); }
  void set_state(State state);
  State get_state() const { return _state; }
  void start_anim() { _anim.start(); }
  int get_timer_id() const { return _anim.get_timer_id(); }

  void stop_user_action() override { _anim.stop(); }
  void do_activate(bool flag) override;
  int redraw(Redraw& msg) override;
  int mouse_click(MouseClick& msg) override;
  int notify(Notify& msg) override;

private:
  enum Flag : std::uint32_t {
    Flag_GRADUATION = 1 << 0,
    Flag_SELECTION = 1 << 1
  };

  Picture _graduation_pic;
  Picture _selection_pic;
  FrameSet _on_frames{2};
  FrameSet _off_frames{2};
  State _state = 0;
  std::uint32_t _flags = 0;
  ToggleAnim _anim{*this};
};

}  // namespace direzi
