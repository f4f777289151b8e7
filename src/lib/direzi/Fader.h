#pragma once

#include "direzi/HighlightMixin.h"
#include "direzi/PotBehaviour.h"
#include "direzi/PotInterface.h"

#include <cstdint>
#include <vector>

namespace direzi {

// The linear pot: a handle sliding along a track of the amplitude's length, vertical or
// horizontal, with an optional scrolling wheel, graduation, mask, highlight, selection and arrow
// pictures. Dragging the handle moves the value, a click beside it makes the value run toward
// the click, a double click resets it.
class Fader : public PotInterface, public virtual HighlightMixin {
public:
  enum Direction : int {
    Direction_HORIZONTAL = 0,
    Direction_VERTICAL = 1
  };

  Fader() { set_unity(); }
  ~Fader() override;

  void set_direction(Direction dir) {
    _direction = dir;
    set_unity();
  }
  void set_unity();
  void set_amplitude(int amp) { _amplitude = amp; }
  void set_mouse_amp(int amp) { _mouse_amp = amp; }
  void set_xy_rate(float rate) { _xy_rate = rate; }
  void set_side_click_speed(float speed) { _side_click_speed = speed; }
  void set_button_pic(const Picture& pic);
  void set_arrow_pic(const Picture& pic);
  void remove_arrow_pic() { _pic_flags &= ~PicFlag_ARROW; }
  void set_moving_selection_flag(bool flag) { _moving_selection_flag = flag; }
  void set_selection_to_top(bool flag) { _selection_to_top_flag = flag; }
  void set_moving_highlight_flag(bool flag) { _moving_highlight_flag = flag; }
  void put_highlight_under_button(bool flag) { _highlight_under_flag = flag; }
  void set_wheel_click_mode(bool flag) { _wheel_click_flag = flag; }
  void set_nbr_wheel_frames(int nbr) { _wheel_arr.resize(std::size_t(nbr > 0 ? nbr : 0)); }
  void set_wheel_pic(int index, const Picture& pic) { _wheel_arr[std::size_t(index)] = pic; }
  void set_wheel_rel_pos(float pos) { _wheel_rel_pos = pos; }
  void set_wheel_pos_step_per_frame_cycle(float step) { _wheel_pos_step = step; }
  void set_wheel_pix_step_per_frame_cycle(float step) { _wheel_pix_step = step; }
  // The handle's offset from its value-1 place (vertical) or from the start (horizontal).
  void get_button_pos(float& x, float& y) const;
  static void make_vector(float& x, float& y, Direction dir, float length);

  // PotInterface
  void set_graduation_pic(const Picture& pic) override;
  void remove_graduation_pic() override { _pic_flags &= ~PicFlag_GRADUATION; }
  void set_mask_pic(const Picture& pic) override;
  void remove_mask_pic() override { _pic_flags &= ~PicFlag_MASK; }
  void set_selection_pic(const Picture& pic) override;
  void remove_selection_pic() override { _pic_flags &= ~PicFlag_SELECTION; }
  void set_notch_list(const std::vector<double>& notch_arr) override { _behaviour.set_notch_list(notch_arr); }
  void remove_notch_list() override { _behaviour.remove_notch_list(); }
  // Null without notches.
  const std::vector<double>* use_notch_list() const { return _behaviour.use_notch_list(); }
  void set_notch_hardness(double hardness) override { _behaviour.set_notch_hardness(hardness); }
  void set_transparency(float transparency) override;

  const PotBehaviour& use_behaviour() const { return _behaviour; }
  float get_commanded_speed() const { return _cmd_speed; }

  // ControlInterface
  void stop_user_action() override;
  bool is_settling() const override { return _behaviour.get_mode() != PotBehaviour::Mode_IDLE; }
  void do_activate(bool flag) override;
  void do_highlight(int index, HighlightInfo::Level level) override;
  int redraw(Redraw& msg) override;
  int mouse_capture_lost(MouseCaptureLost& msg) override;
  int mouse_move(MouseMove& msg) override;
  int mouse_click(MouseClick& msg) override;
  int notify(Notify& msg) override;

private:
  enum PicFlag : std::uint32_t {
    PicFlag_BUTTON = 1 << 0,
    PicFlag_GRADUATION = 1 << 1,
    PicFlag_MASK = 1 << 2,
    PicFlag_SELECTION = 1 << 3,
    PicFlag_ARROW = 1 << 4
  };

  bool has_pic(std::uint32_t flag) const { return (_pic_flags & flag) != 0; }
  Coord2D get_button_pix_pos() const;
  void draw_selection(const Rect& z, RenderingBufferInterface& buf, float hx, float hy) const;
  void draw_highlights(const Rect& z, RenderingBufferInterface& buf, float hx, float hy);
  // The picture drawn for a highlight index, or null when the index is not shown. One file per
  // revision (FaderHighlight.cpp): the first has one picture per index, later ones a list that
  // the level chooses from.
  const Picture* shown_highlight_pic(int index);
  void draw_wheel(const Rect& z, RenderingBufferInterface& buf) const;

  Picture _graduation_pic;
  Picture _button_pic;
  Picture _mask_pic;
  Picture _selection_pic;
  Picture _arrow_pic;
  float _xy_rate = 0;
  float _side_click_speed = 0;
  int _amplitude = 200;
  Direction _direction = Direction_VERTICAL;
  bool _moving_selection_flag = false;
  bool _selection_to_top_flag = false;
  bool _moving_highlight_flag = false;
  bool _highlight_under_flag = false;
  bool _wheel_click_flag = false;
  int _mouse_amp = -1;
  float _transparency = 1.0f;
  std::vector<Picture> _wheel_arr;
  double _wheel_rel_pos = 0;
  double _wheel_pos_step = 1.0;
  double _wheel_pix_step = 0;
  PotBehaviour _behaviour{*this};
  Coord2D _side_click_pos;
  Coord2D _value_axis;
  Coord2D _cross_axis;
  std::uint32_t _pic_flags = 0;
  float _cmd_speed = 0;
  bool _released_flag = false;
  bool _button_down_flag = false;
};

}  // namespace direzi
