#pragma once

#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaRGB.h"
#include "direzi/HighlightMixin.h"
#include "direzi/PicDataInterface.h"
#include "direzi/Picture.h"
#include "direzi/PotBehaviour.h"
#include "direzi/PotInterface.h"
#include "direzi/SideClick.h"

#include <memory>
#include <vector>

namespace direzi {

// The knob of this revision: its value is shown through a series of frame pictures, a value
// between two frames as their pixel blend, a fast movement as the average of the frames swept
// since the last sharp frame (until a 0.03 s shot timer brings a sharp frame back). Dragged with
// the pot engine, reset to neutral by a double click, moved toward fixed targets by a bound
// side-click control; the optional cursor checker makes it a fader whose handle alone can be
// grabbed.
//
// All frames must have the size and class of the first one: others are refused (left unset).
// An unset frame is skipped: a blend with it keeps the previous picture, a blur leaves it out.
class PotInterp : public PotInterface, public virtual HighlightMixin, public SideClickListenerInterface {
public:
  class ButtonFrame {
  public:
    Picture _pic;
    bool _set_flag = false;
  };

  PotInterp();
  ~PotInterp() override;

  void set_nbr_button_frames(int nbr);
  void set_button_pics(const std::vector<Picture>& pic_arr);
  // False when the index is outside the frames or the picture's size or class is not the first
  // frame's.
  bool set_button_pic(int index, const Picture& pic);
  void remove_button_pic(int index);
  void set_arrow_pic(const Picture& pic);
  void remove_arrow_pic();
  void set_motion_blur(bool flag) { _motion_blur_flag = flag; }
  void set_height(int h) { _height = h; }
  void set_xy_rate(float rate) { _xy_rate = rate; }
  void set_side_click_speed(float speed) { _side_click_speed = speed; }
  void enable_cursor_checker(int top_at_1, int bottom_at_0, int height);
  void bind(SideClick& side_click);

  void set_graduation_pic(const Picture&) override {}
  void remove_graduation_pic() override {}
  void set_mask_pic(const Picture&) override {}
  void remove_mask_pic() override {}
  void set_selection_pic(const Picture& pic) override;
  void remove_selection_pic() override;
  void set_notch_list(const std::vector<double>& notch_arr) override { _behaviour.set_notch_list(notch_arr); }
  void remove_notch_list() override { _behaviour.remove_notch_list(); }
  void set_notch_hardness(double hardness) override { _behaviour.set_notch_hardness(hardness); }
  void set_transparency(float transparency) override;

  void start_side_click(double target_val, const Coord2D& pos) override;
  void end_side_click() override;
  void instant_side_click(double target_val) override;

  void stop_user_action() override;
  void do_activate(bool flag) override;
  void do_highlight(int index, float level) override;
  int redraw_begin(RedrawBegin& msg) override;
  int redraw(Redraw& msg) override;
  int redraw_end(RedrawEnd&) override { return 0; }
  int mouse_capture_lost(MouseCaptureLost& msg) override;
  int mouse_move(MouseMove& msg) override;
  int mouse_click(MouseClick& msg) override;
  int notify(Notify& msg) override;
  int show_object(ShowObject& msg) override;
  int disconnecting(Disconnecting& msg) override;

  // For tests and benchmarks.
  const AlphaRGB* use_blend_buf() const { return _blend_buf.get(); }
  int get_shot_timer_id() const { return _shot_timer_id; }
  const PotBehaviour& use_behaviour() const { return _behaviour; }
  float get_attract_speed() const { return _attract_speed; }
  // Builds the picture to show for the value (what redraw_begin does).
  void build_frame(double val);
  void build_sharp_frame(double val);
  void build_blurred_frame(double from, double to);

private:
  static int find_class(const PicDataInterface* data_ptr);
  bool make_blend_buf();
  int frame_of(double val) const;
  void handle_span(double val, int& top, int& bottom) const;
  void start_shot_timer();
  void stop_shot_timer();
  void lighten();
  // The blend buffer holds new pixels.
  void note_new_pixels();

  Picture _selection_pic;
  Picture _arrow_pic;
  std::vector<ButtonFrame> _frame_arr;
  Picture _out_pic;
  Coord2D _out_hot;
  std::unique_ptr<PicDataInterface> _out_data;
  AlphaPicData24* _out_alpha_ptr = nullptr;  // _out_data when it has alpha
  std::unique_ptr<AlphaRGB[]> _blend_buf;  // the frame shown and _out_data's pixels, made by the first frame built
  std::unique_ptr<AlphaRGBInt[]> _acc_buf;  // the motion blur's sums, made by its first frame (an idle editor holds none)
  Coord2D _frame_size;
  int _frame_class = -1;
  int _nbr_frames = 0;
  float _xy_rate = 0;
  float _side_click_speed = 1.0f;
  int _height = 200;
  PotBehaviour _behaviour;
  Coord2D _side_click_pos;
  int _overlay_flags = 0;
  float _attract_speed = 0;
  bool _released_flag = false;
  bool _pressed_flag = false;
  int _shot_timer_id = -1;
  bool _motion_blur_flag = true;
  double _shot_val = 0;
  double _cur_val = 0;
  bool _first_redraw_flag = true;
  float _transparency = 1.0f;
  // What the blend buffer holds when it holds a sharp frame built by build_frame: a redraw at
  // the same value and transparency leaves it as it is.
  bool _sharp_frame_flag = false;
  double _sharp_frame_val = 0;
  float _sharp_frame_transparency = 1.0f;
  SideClick* _side_click_ptr = nullptr;
  bool _cursor_checker_flag = false;
  int _cursor_top_at_1 = 0;
  int _cursor_bottom_at_0 = 0;
  int _cursor_height = 0;
  int _click_x = 0;
};

}  // namespace direzi
