#pragma once
// The building blocks of the editor's widget looks, for every edition's FourbrineGuiSkin.cpp:
// frames of a picture family, highlight layers, and one helper per kind of widget taking the
// pictures from the loaded skin by name (a family by the name of its first picture).

#include "direzi/Coord2D.h"
#include "direzi/Diode.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/LedButton.h"
#include "direzi/Picture.h"
#include "direzi/PushButton.h"
#include "direzi/Rect.h"
#include "direzi/Switch.h"
#include "direzi/VuMeter.h"
#include "rezi/GraphRscMixin.h"

#include <cstdio>

namespace fourbrine_looks {

using R = direzi::Rect;
using Skin = rezi::GraphRscMixin;

// The highlight layers a look gives: none; three empty layers with layer 0 shown; or the same
// with layer 1 "tl_0N_1" and layer 2 "tl_0N_0". The layers may be moved by an offset, or be
// copies of the skin pictures with their own hot point (the skin entry keeps its own).
enum class Top { NONE, EMPTY, TL_01, TL_02 };

struct TopLook {
  Top kind = Top::NONE;
  bool offset_flag = false;
  int ofs_x = 0;
  int ofs_y = 0;
  bool hot_flag = false;
  int hot_x = 0;
  int hot_y = 0;
};

constexpr TopLook NO_TOP{};
constexpr TopLook EMPTY_TOP{Top::EMPTY};
constexpr TopLook TL_01{Top::TL_01};
constexpr TopLook TL_02{Top::TL_02};
// Layers of "tl_01" copied with the hot point x, y.
constexpr TopLook tl_01_hot(int x, int y) { return {Top::TL_01, false, 0, 0, true, x, y}; }

// Every frame k of a family (n frames from first_0), each given by set(k, picture).
template <class F>
void each_frame(const Skin& gui, const char* first_0, int n, F set) {
  const int first = gui.get_pic_index(first_0);
  if (first < 0) return;
  for (int k = 0; k < n && first + k < gui.get_nbr_pic(); ++k) set(k, gui.get_pic(long(first + k)));
}

// True when every name of the list is in the loaded skin.
template <std::size_t N>
bool has_all(const Skin& gui, const char* const (&name_arr)[N]) {
  for (const char* name_0 : name_arr) {
    if (gui.get_pic_index(name_0) < 0) return false;
  }
  return true;
}

inline void apply_top(const Skin& gui, direzi::ControlInterface& ctrl, const TopLook& t) {
  if (t.kind == Top::NONE) return;
  if (t.offset_flag) ctrl.set_top_layer_offset(t.ofs_x, t.ofs_y);
  ctrl.set_top_layer_nbr_pic(3);
  if (t.kind != Top::EMPTY) {
    const bool large = t.kind == Top::TL_01;
    direzi::Picture layer_1 = gui.get_pic(large ? "tl_01_1" : "tl_02_1");
    direzi::Picture layer_2 = gui.get_pic(large ? "tl_01_0" : "tl_02_0");
    if (t.hot_flag) {
      layer_1.set_hot(direzi::Coord2D(t.hot_x, t.hot_y));
      layer_2.set_hot(direzi::Coord2D(t.hot_x, t.hot_y));
    }
    ctrl.set_top_layer_pic(1, layer_1);
    ctrl.set_top_layer_pic(2, layer_2);
  }
  ctrl.set_cur_top_layer_pic(0);
}

struct KnobLook {
  const char* button_0;  // first button frame
  int nbr_frames;
  bool rotating_button;
  float angle_base;
  bool angle_per_flag;
  float angle_per;
  const char* spot_0;
  float radius;
  bool rotating_spot;
  const char* highlight_0;
  const char* selection_0;
  R box;
  TopLook top;
  const char* graduation_0 = nullptr;
  const char* arrow_0 = nullptr;
  const char* spot_shadow_0 = nullptr;
  float shadow_x = 0;
  float shadow_y = 0;
  // The box is left as it is (a look that another one completes).
  bool keep_box = false;
};

// The marks drawn around a knob: graduation, highlight at level 0 and selection, each when named.
inline void apply_knob_marks(const Skin& gui, direzi::Knob& k, const char* graduation_0, const char* highlight_0,
                             const char* selection_0) {
  if (graduation_0 != nullptr) k.set_graduation_pic(gui.get_pic(graduation_0));
  if (highlight_0 != nullptr) {
    k.set_nbr_highlight_pic(0, 1);
    k.set_highlight_pic(0, gui.get_pic(highlight_0), 0);
  }
  if (selection_0 != nullptr) k.set_selection_pic(gui.get_pic(selection_0));
}

inline void apply_knob(const Skin& gui, direzi::Knob& k, const KnobLook& d) {
  k.set_nbr_button_frames(d.nbr_frames);
  each_frame(gui, d.button_0, d.nbr_frames, [&](int i, const direzi::Picture& p) { k.set_button_pic(i, p); });
  k.set_rotating_button_flag(d.rotating_button);
  k.set_button_angle_base(d.angle_base);
  if (d.angle_per_flag) k.set_button_angle_per(d.angle_per);
  if (d.spot_0 != nullptr) k.set_spot_pic(gui.get_pic(d.spot_0));
  if (d.spot_shadow_0 != nullptr) {
    k.set_spot_shadow_pic(gui.get_pic(d.spot_shadow_0));
    k.set_spot_shadow_offset(d.shadow_x, d.shadow_y);
  }
  if (d.arrow_0 != nullptr) k.set_arrow_pic(gui.get_pic(d.arrow_0));
  k.set_radius(d.radius);
  k.set_rotating_spot_flag(d.rotating_spot);
  apply_knob_marks(gui, k, d.graduation_0, d.highlight_0, d.selection_0);
  k.set_height(256);
  k.set_xy_rate(0.03125f);
  k.set_angles(0.625f, -0.75f);
  k.set_side_click_speed(1.0f);
  if (!d.keep_box) k.set_box(d.box);
  apply_top(gui, k, d.top);
}

struct FaderLook {
  const char* button_0;
  const char* highlight_0;  // level 0, or none
  const char* selection_0;  // or none
  const char* graduation_0;  // or none
  direzi::Fader::Direction direction;
  int amplitude;
  bool moving_highlight;
  R box;
  TopLook top;
};

inline void apply_fader(const Skin& gui, direzi::Fader& f, const FaderLook& d) {
  if (d.graduation_0 != nullptr) f.set_graduation_pic(gui.get_pic(d.graduation_0));
  f.set_button_pic(gui.get_pic(d.button_0));
  if (d.highlight_0 != nullptr) {
    f.set_nbr_highlight_pic(0, 1);
    f.set_highlight_pic(0, gui.get_pic(d.highlight_0), 0);
  }
  if (d.selection_0 != nullptr) f.set_selection_pic(gui.get_pic(d.selection_0));
  f.set_direction(d.direction);
  f.set_amplitude(d.amplitude);
  f.set_mouse_amp(256);
  f.set_xy_rate(0.03125f);
  f.set_side_click_speed(1.0f);
  if (d.moving_highlight) f.set_moving_highlight_flag(true);
  f.set_box(d.box);
  apply_top(gui, f, d.top);
}

// Picture first + k shows position order[k] (position k without an order).
inline void apply_switch(const Skin& gui, direzi::Switch& s, const char* grad_0, const char* first_0, int n,
                         const int* order, const R& box, const TopLook& top) {
  if (grad_0 != nullptr) s.set_graduation_pic(gui.get_pic(grad_0));
  s.set_nbr_buttons(n);
  each_frame(gui, first_0, n,
             [&](int k, const direzi::Picture& p) { s.set_button_pic(order != nullptr ? order[k] : k, p); });
  s.set_box(box);
  apply_top(gui, s, top);
}

inline void apply_push(const Skin& gui, direzi::PushButton& b, const char* first_0, int n, const R& box,
                       const TopLook& top = NO_TOP) {
  b.set_nbr_button_frames(n);
  each_frame(gui, first_0, n, [&](int k, const direzi::Picture& p) { b.set_button_pic(k, p); });
  b.set_box(box);
  apply_top(gui, b, top);
}

// Frame k is picture first + k, or first + n - 1 - k when reversed.
inline void apply_flipflop(const Skin& gui, direzi::FlipFlop& f, const char* first_0, int n, double transition,
                           const R& box, const TopLook& top, bool reversed = false) {
  f.set_nbr_button_frames(n);
  each_frame(gui, first_0, n, [&](int k, const direzi::Picture& p) { f.set_button_pic(reversed ? n - 1 - k : k, p); });
  f.set_transition_time(transition);
  f.set_box(box);
  apply_top(gui, f, top);
}

// Two frames each of the off and the on pictures, from their first indices (a negative index
// sets none).
inline void apply_led_button(const Skin& gui, direzi::LedButton& b, long off_index, long on_index, const TopLook& top) {
  b.set_nbr_button_frames(2);
  for (int i = 0; i < 2; ++i) {
    if (on_index >= 0) b.set_on_button_pic(i, gui.get_pic(on_index + i));
    if (off_index >= 0) b.set_off_button_pic(i, gui.get_pic(off_index + i));
  }
  b.set_transition_time(0.01);
  b.set_box(R(0, 0, 16, 16));
  apply_top(gui, b, top);
}

// The first off and on pictures of LED button n: "lb_NN_off_0" and "lb_NN_on_0".
inline void led_button_family(const Skin& gui, int nbr, long& off_index, long& on_index) {
  char off_0[24];
  char on_0[24];
  std::snprintf(off_0, sizeof off_0, "lb_%02d_off_0", nbr);
  std::snprintf(on_0, sizeof on_0, "lb_%02d_on_0", nbr);
  off_index = gui.get_pic_index(off_0);
  on_index = gui.get_pic_index(on_0);
}

inline void apply_diode(const Skin& gui, direzi::Diode& d, const char* first_0, int n, double refresh, double attack,
                        double release, const R& box) {
  d.set_nbr_button_frames(n);
  each_frame(gui, first_0, n, [&](int k, const direzi::Picture& p) { d.set_button_pic(k, p); });
  d.set_time_refresh(refresh);
  d.set_attack_transition_time(attack);
  d.set_release_transition_time(release);
  d.set_box(box);
}

// A rail lit upwards from its bottom edge.
inline void apply_rail(const Skin& gui, direzi::VuMeterRail& v, const char* name_0, const R& box) {
  v.set_rail_pic(gui.get_pic(name_0));
  v.set_time_refresh(0.04f);
  v.set_type(1);
  v.set_amplitude(-1.0f);
  v.set_box(box);
}

}  // namespace fourbrine_looks
