/*
 * Declares a control that holds its scroll state in two forms, as doubles in the units of the
 * content and as integers in pixels along the track. The picture setters go through set_pic, which
 * pairs a stored picture with a presence bit in _flags. A press, the moves after it and the
 * release arrive as separate messages, so the zone, capture, timer and repeat state live in fields
 * between calls.
 */
#pragma once

#include "direzi/AutoRepeat.h"
#include "direzi/ControlInterface.h"

#include <cstdint>

namespace direzi {

// A track with a slider and two arrow buttons. It models a content of the virtual length of
// which the slider length is visible from the slider position, and reports arrow clicks (1, 2),
// page clicks (3, 4), slider drags (5) and the wheel (1, 2) as custom events; the listener sets
// the new position back with set_slider_pos.
class ScrollBar : public ControlInterface {
public:
  enum Dir : std::int32_t {
    Dir_HORIZONTAL = 0,
    Dir_VERTICAL = 1
  };
  enum Event : long {
    Event_UNIT_DEC = 1,
    Event_UNIT_INC = 2,
    Event_PAGE_DEC = 3,
    Event_PAGE_INC = 4,
    Event_DRAG = 5
  };

  static const double _delay_time;
  static const double _repeat_time;

  ScrollBar() = default;
  ~ScrollBar() override;

  // This setter and the next two only store their value; none of them touches the cached
  // _slider_pix_len and _slider_pix_pos.
  void set_direction(Dir dir) { _dir = dir; }
  void set_pix_len(int len) { _pix_len = len; }
  void set_slider_fixed_size(int size) { _fixed_size = size; }
  void set_virtual_len(double len);
  void set_slider_len(double len);
  void set_slider_pos(double pos);
  double get_slider_pos() const { return _slider_pos; }
  int get_slider_pix_len() const { return _slider_pix_len; }
  int get_slider_pix_pos() const { return _slider_pix_pos; }
  int get_zone() const { return _zone; }

  void set_arrow_inc_pic_up(const Picture& pic) { set_pic(Pic_INC_UP, pic); }
  void set_arrow_inc_pic_down(const Picture& pic) { set_pic(Pic_INC_DOWN, pic); }
  void set_arrow_dec_pic_up(const Picture& pic) { set_pic(Pic_DEC_UP, pic); }
  void set_arrow_dec_pic_down(const Picture& pic) { set_pic(Pic_DEC_DOWN, pic); }
  void set_slider_bkg_pic(const Picture& pic) { set_pic(Pic_SLIDER_BKG, pic); }
  void set_slider_pic(const Picture& pic) { set_pic(Pic_SLIDER, pic); }
  void remove_arrow_pics();
  void remove_slider_pic() { _flags &= ~std::uint64_t(1 << Pic_SLIDER_BKG); }
  void set_prev_mouse_pos(MouseMove& msg);

  void compute_pix_param();
  void check_auto_rep_events();

  void stop_user_action() override;
  void do_activate(bool flag) override;
  int redraw(Redraw& msg) override;
  int mouse_capture_lost(MouseCaptureLost& msg) override;
  int mouse_move(MouseMove& msg) override;
  int mouse_click(MouseClick& msg) override;
  int notify(Notify& msg) override;
  int mouse_wheel_move(MouseWheelMove& msg) override;

private:
  enum Pic : int {
    Pic_INC_UP = 0,
    Pic_INC_DOWN,
    Pic_DEC_UP,
    Pic_DEC_DOWN,
    Pic_SLIDER_BKG,
    Pic_SLIDER,
    Pic_NBR
  };
  // These numbers are not the Event numbers: Zone_INC is 1 while Event_UNIT_INC is 2, so a zone
  // must be translated, not cast, to get an event.
  enum Zone : int {
    Zone_NONE = 0,
    Zone_INC = 1,
    Zone_DEC = 2,
    Zone_SLIDER = 3
  };

  void set_pic(Pic i, const Picture& pic) {
    _pic_arr[i] = pic;
    // The 1 is widened before the shift so that the mask has the full width of _flags.
    _flags |= std::uint64_t(1) << i;
  }
  bool has_pic(Pic i) const { return ((_flags >> i) & 1) != 0; }
  void draw_arrow(Zone zone, Pic released, Pic pressed, const Rect& r, RenderingBufferInterface& buf) const;

  Picture _pic_arr[Pic_NBR];
  Dir _dir = Dir_VERTICAL;
  int _pix_len = 100;
  std::uint64_t _flags = 0;
  // With these defaults half of the content is visible: 1.0 out of 2.0, starting at 0.0.
  double _virtual_len = 2.0;
  double _slider_len = 1.0;
  double _slider_pos = 0.0;
  int _zone = Zone_NONE;
  // -1 cannot clash with a real timer, as TimerIdGenerator hands out ids from 1 upwards.
  int _timer_id = -1;
  bool _captured_flag = false;
  bool _prev_pos_flag = false;
  int _prev_x = 0;
  int _prev_y = 0;
  int _press_slider_pix_pos = 0;
  int _slider_pix_len = 100;
  int _slider_pix_pos = 0;
  AutoRepeat _auto_rep{_delay_time, _repeat_time};
  int _page_flag = 0;
  int _fixed_size = 0;
};

}  // namespace direzi
