#pragma once

#include "direzi/HighlightMixin.h"
#include "direzi/KeptSpan.h"
#include "direzi/Picture.h"
#include "direzi/PotBehaviour.h"
#include "direzi/PotInterface.h"

#include "basic/DynArray.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace direzi {

// The rotary pot: a strip of frames chosen by the knob's angle, or frames rotated to it, with
// an optional spot on a circle and its shadow, a graduation, a mask, highlight, selection and
// drag-arrow pictures. Vertical dragging changes the value (horizontal finely), a press in a
// lower corner runs the value down or up, a double click resets it.
class Knob : public PotInterface, public virtual HighlightMixin {
public:
  class ButtonFrame {
  public:
    Picture _pic;
    bool _set_flag = false;
  };

  Knob();
  ~Knob() override;

  void set_nbr_button_frames(int nbr);
  int get_nbr_button_frames() const { return _nbr_frames; }
  void set_button_pic(int index, const Picture& pic);
  const Picture& use_button_pic(int index) const { return _frame_arr[std::uint64_t(index)]._pic; }
  // The frame that the knob draws at its present value, or -1 while the frames are not set up.
  int get_shown_frame() const;
  void remove_button_pic(int index);
  void set_spot_pic(const Picture& pic);
  void set_spot_shadow_pic(const Picture& pic);
  void remove_spot_shadow_pic() { _pic_flags &= ~PicFlag_SPOT_SHADOW; }
  void set_arrow_pic(const Picture& pic);
  void remove_arrow_pic() { _pic_flags &= ~PicFlag_ARROW; }
  void set_angles(float angle_zero, float angle_span) {
    _angle_zero = angle_zero;
    _angle_span = angle_span;
  }
  void set_button_angle_base(float base) { _button_angle_base = base; }
  void set_button_angle_per(float per) { _button_angle_per = per; }
  void set_rotating_button_flag(bool flag) { _rotating_button_flag = flag; }
  void set_rotating_spot_flag(bool flag) { _rotating_spot_flag = flag; }
  void set_radius(float radius) { _radius = radius; }
  void set_spot_shadow_offset(float x, float y) {
    _shadow_ofs_x = x;
    _shadow_ofs_y = y;
  }
  void set_height(int height) { _height = height; }
  void set_xy_rate(float rate) { _xy_rate = rate; }
  void set_side_click_speed(float speed) { _side_click_speed = speed; }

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
  float get_transparency() const { return _transparency; }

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
    PicFlag_SPOT = 1 << 0,
    PicFlag_GRADUATION = 1 << 1,
    PicFlag_SELECTION = 1 << 2,
    PicFlag_ARROW = 1 << 3,
    PicFlag_SPOT_SHADOW = 1 << 4,
    PicFlag_MASK = 1 << 5
  };

  // One layer of a redraw: a picture drawn plainly over the tile, or placed and turned (the
  // floats as their bits).
  class Layer {
  public:
    const Picture* _pic_ptr;
    std::uint32_t _x;
    std::uint32_t _y;
    std::uint32_t _angle;
    std::uint32_t _turned;
  };
  // A redraw of every layer: the tile's place and size, the opacity and the layers, compared as
  // their bytes (no padding, the layers not drawn all zeros). The pictures are the knob's at the
  // time: setting one forgets the calls.
  class WholeCall {
  public:
    bool operator==(const WholeCall& other) const { return std::memcmp(this, &other, sizeof(WholeCall)) == 0; }

    Rect _z;
    Coord2D _buf_size;
    std::uint32_t _nbr_layers;
    std::uint32_t _t;  // the opacity
    Layer _layer_arr[7];
  };
  static_assert(std::has_unique_object_representations_v<WholeCall>);

  bool has_pic(std::uint32_t flag) const { return (_pic_flags & flag) != 0; }
  static bool span_of(const Layer& l, const WholeCall& call, RenderingBufferInterface& buf, Rect* span_ptr);
  std::size_t whole_room() const;
  void forget_whole() {
    _whole_kept.clear();
    _whole_room_flag = false;
  }
  // The pointer's angle in radians for a value, and the frame drawn at an angle with its
  // position among the frames (g, in frames).
  double angle_of(double val) const;
  int frame_at(double theta, double& g) const;

  Picture _graduation_pic;
  Picture _spot_pic;
  Picture _spot_shadow_pic;
  Picture _mask_pic;
  Picture _selection_pic;
  Picture _arrow_pic;
  basic::DynArray<ButtonFrame> _frame_arr;
  // The whole knob's redraws as they came out over the pixels they found, put back while the
  // value and the tile stay (one compare and one copy for all the layers); the room is worked
  // out again after a picture is set.
  static constexpr std::size_t MAX_WHOLE_ROOM = std::size_t(1) << 16;
  KeptCalls<WholeCall, 4> _whole_kept;  // the tiles a knob smaller than a tile can lie in
  bool _whole_room_flag = false;
  float _button_angle_base = 0;
  float _button_angle_per = 1.0f;
  int _nbr_frames = 1;
  float _xy_rate = 0;
  float _angle_zero = 0.625f;
  float _angle_span = -0.75f;
  float _radius = 0;
  float _side_click_speed = 1.0f;
  float _shadow_ofs_x = 0;
  float _shadow_ofs_y = 0;
  int _height = 200;
  bool _rotating_spot_flag = false;
  bool _rotating_button_flag = false;
  float _transparency = 1.0f;
  // The pointer's angle (its bits) and what the frame shown follows from, at the last redraw
  // (the frames' slots are made with their number).
  class TrigKey {
  public:
    bool operator==(const TrigKey& other) const = default;

    std::uint64_t _theta;
    std::uint32_t _base;
    std::uint32_t _per;
    int _nbr_frames;
  };
  // The cosine and sine of the pointer's angle and the frame shown (frame_at()) at the last redraw.
  TrigKey _trig_key{};
  double _trig_cos = 0;
  double _trig_sin = 0;
  double _trig_g = 0;
  int _trig_frame = -1;
  bool _trig_set_flag = false;
  PotBehaviour _behaviour{*this};
  Coord2D _side_click_pos;
  std::uint32_t _pic_flags = 0;
  float _cmd_speed = 0;
  bool _released_flag = false;
  bool _button_down_flag = false;
};

}  // namespace direzi
