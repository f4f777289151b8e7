// The second edition's preset and setup sections: their controls' pictures and places.

#include <ClawmereGui.h>
#include <GuiPresets.h>
#include <GuiWeb.h>

#include "clawmere/gui/ed2/ClawmereSkinPos2.h"

#include <cmath>

namespace {

namespace S = clawmere_2_skin;

void set_box(direzi::ControlInterface& c, S::Hit h) { c.set_box(direzi::Rect(h.l, h.t, h.r, h.b)); }

void place(direzi::ControlInterface& c, S::Pt at) { c.set_rel_coord(direzi::Coord2D(at.x, at.y)); }

// The framework's rounding to the nearest integer, halves upwards.
int round_int(double x) { return int(std::lrint(2 * x + 0.5)) >> 1; }

// A template because it serves controls of different classes that share these calls by name. The
// five lamp pictures must be consecutive in the picture table.
template <class Ctrl>
void set_lamp_frames(const ClawmereGui& gui, Ctrl& c, double transition) {
  const int first = gui.get_pic_index("ff_18_0");
  c.set_nbr_button_frames(5);
  for (int k = 0; k < 5; ++k) c.set_button_pic(k, gui.get_pic(long(first + k)));
  c.set_transition_time(transition);
  set_box(c, S::PRESET_KEY_HIT);
}

}  // namespace

int GuiPresets::build() {
  ClawmereGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_cgi_presets();
  const int n = _preset_mgr.get_nbr_presets();
  int first = gui.get_pic_index("pb_11_0");
  // The size of a button's picture set is measured as the distance between the first two sets, so
  // all the sets must be equally long and follow one another.
  const int stride = gui.get_pic_index("pb_12_0") - first;
  // Twelve frames over the button's set of five pictures, lingering on the lit end.
  constexpr int NBR_FRAMES = 12;
  for (int i = 0; i < n && i < NBR_PRESETS; ++i) {
    direzi::PushButton& b = _button_arr[i];
    b.set_nbr_button_frames(NBR_FRAMES);
    for (int k = 0; k < NBR_FRAMES; ++k) {
      // Runs from 0 at k = 0 to 44 / 44 = 1 at k = 11, quickly at first. With a stride of 5 the
      // pictures are 0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4.
      const double t = 4.0 * k / (3.0 * k + 11.0);
      b.set_button_pic(k, gui.get_pic(long(first + round_int((stride - 1) * t))));
    }
    b.set_transition_time(1.0);
    set_box(b, S::PRESET_HIT);
    place(b, S::preset_mem(i));
    // Moves on to the next button's set: with a stride of 5, button 2 starts 10 pictures after
    // button 0.
    first += stride;
  }
  set_lamp_frames(gui, _store, 0.05);
  place(_store, S::PRESET_STORE);
  set_lamp_frames(gui, _button_arr[LOAD_BUTTON], 0.2);
  place(_button_arr[LOAD_BUTTON], S::PRESET_LOAD);
  set_lamp_frames(gui, _button_arr[SAVE_BUTTON], 0.2);
  place(_button_arr[SAVE_BUTTON], S::PRESET_SAVE);
  // Unlike the main area's knobs, this one has a single fixed picture, and only the spot turns
  // over it.
  _fade.set_nbr_button_frames(1);
  _fade.set_button_pic(0, gui.get_pic("kn_08"));
  _fade.set_spot_pic(gui.get_pic("kn_08_spn"));
  _fade.set_radius(8);
  _fade.set_rotating_button_flag(false);
  _fade.set_rotating_spot_flag(true);
  _fade.set_height(256);
  _fade.set_xy_rate(0.03125f);
  _fade.set_angles(0.625f, -0.75f);
  _fade.set_side_click_speed(1.0f);
  set_box(_fade, S::FADE_KNOB_HIT);
  place(_fade, S::FADE_KNOB);
  // Without that font the text box keeps the one it has.
  if (const direzi::FontInterface* font = gui.get_font(1)) _fade_tb.set_font(*font);
  _fade_tb.set_editable_flag(true);
  _fade_tb.set_frame_size(direzi::Coord2D(S::FADE_TB_W, S::FADE_TB_H));
  // The hot point is the frame's top right corner, so the box below runs from -FADE_TB_W to 0 and
  // the right-justified text ends at the placed point.
  _fade_tb.set_text_hot_point(direzi::Coord2D(S::FADE_TB_W, 0));
  _fade_tb.set_justification(direzi::TextFrame::Justification_RIGHT);
  // Gives 0x00FFFF: the upper byte is 0 and the two lower ones are full.
  _fade_tb.set_font_color((0L << 16) | (255L << 8) | 255L);
  _fade_tb.set_legend("Preset Fade Time :");
  set_box(_fade_tb, S::Hit{-S::FADE_TB_W, 0, 0, S::FADE_TB_H});
  place(_fade_tb, S::FADE_TB);
  for (int i = 0; i < NBR_PRESETS; ++i) cgi.push_back(_button_arr[i]);
  cgi.push_back(_button_arr[LOAD_BUTTON]);
  cgi.push_back(_button_arr[SAVE_BUTTON]);
  cgi.push_back(_store);
  cgi.push_back(_fade);
  cgi.push_back(_fade_tb);
  return 0;
}

// The button goes into a group of its own, apart from the presets' group.
int GuiWeb::build() {
  ClawmereGui& gui = *use_gui();
  const int first = gui.get_pic_index("pb_53_0");
  _button.set_nbr_button_frames(2);
  for (int k = 0; k < 2; ++k) _button.set_button_pic(k, gui.get_pic(long(first + k)));
  set_box(_button, S::SETUP_HIT);
  place(_button, S::SETUP_BUTTON);
  gui.use_cgi_web().push_back(_button);
  return 0;
}
