// The first edition's preset and setup sections: their controls' pictures and places.

#include <ClawmereGui.h>
#include <GuiPresets.h>
#include <GuiWeb.h>

#include "clawmere/gui/ClawmereSkinPos.h"

namespace {

namespace S = clawmere_skin;

void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

void place(direzi::ControlInterface& c, S::Pt at) { c.set_rel_coord(direzi::Coord2D(at.x, at.y)); }

}  // namespace

int GuiPresets::build() {
  ClawmereGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_cgi_presets();
  // Memory i takes the four pictures at first + 4 i to first + 4 i + 3, so the picture table must
  // hold the frames of all eight memories in a row from "pb_41_0" on; memory 7 ends at first + 31.
  const int first = gui.get_pic_index("pb_41_0");
  for (int i = 0; i < NBR_PRESETS; ++i) {
    direzi::PushButton& b = _button_arr[i];
    b.set_nbr_button_frames(4);
    for (int k = 0; k < 4; ++k) b.set_button_pic(k, gui.get_pic(long(first + 4 * i + k)));
    b.set_transition_time(0.3);
    // The box reaches to both sides of the placed point, so preset_mem gives a point inside the
    // button. The store and bank buttons below start their boxes at 0, 0 and are placed by their
    // top-left corner.
    set_box(b, -7, -8, 6, 8);
    place(b, S::preset_mem(i));
  }
  _store.set_nbr_button_frames(2);
  _store.set_button_pic(0, gui.get_pic("ff_12_0"));
  _store.set_button_pic(1, gui.get_pic("ff_12_1"));
  _store.set_transition_time(0.3);
  set_box(_store, 0, 0, 20, 20);
  place(_store, S::PRESET_STORE);
  // The reference member lets the loop set up the section's own buttons through a const row; with
  // a copy in its place, _button_arr would stay as it was.
  struct Bank {
    direzi::PushButton& b;
    const char* pic_0[2];
    int w;
    S::Pt at;
  };
  for (const Bank& k : {Bank{_button_arr[LOAD_BUTTON], {"pb_49_0", "pb_49_1"}, S::LOAD_W, S::PRESET_LOAD},
                        Bank{_button_arr[SAVE_BUTTON], {"pb_50_0", "pb_50_1"}, S::SAVE_W, S::PRESET_SAVE}}) {
    k.b.set_nbr_button_frames(2);
    k.b.set_button_pic(0, gui.get_pic(k.pic_0[0]));
    k.b.set_button_pic(1, gui.get_pic(k.pic_0[1]));
    k.b.set_transition_time(0.3);
    set_box(k.b, 0, 0, k.w, S::BANK_H);
    place(k.b, k.at);
  }
  // The fade control's type comes from the edition header, and the direction passed here is a
  // fader's, so this build needs an edition whose FadeCtrl accepts it.
  _fade.set_button_pic(gui.get_pic("fd_11"));
  _fade.set_direction(direzi::Fader::Direction_HORIZONTAL);
  _fade.set_amplitude(S::PRESET_FADE_TRAVEL);
  _fade.set_mouse_amp(256);
  _fade.set_xy_rate(1.0f / 32);
  _fade.set_side_click_speed(1);
  set_box(_fade, -5, -8, 73, 9);
  place(_fade, S::PRESET_FADE);
  _fade_tb.set_font(*gui.get_font(0));
  _fade_tb.set_editable_flag(true);
  _fade_tb.set_justification(direzi::TextFrame::Justification_CENTER);
  _fade_tb.set_text_hot_point(direzi::Coord2D(12, 0));
  _fade_tb.set_frame_size(direzi::Coord2D(18, 14));
  _fade_tb.set_font_color(2301462);
  set_box(_fade_tb, -9, 0, 9, 14);
  place(_fade_tb, S::PRESET_FADE_TB);
  for (int i = 0; i < NBR_PRESETS; ++i) cgi.push_back(_button_arr[i]);
  cgi.push_back(_button_arr[LOAD_BUTTON]);
  cgi.push_back(_button_arr[SAVE_BUTTON]);
  cgi.push_back(_store);
  cgi.push_back(_fade);
  cgi.push_back(_fade_tb);
  return 0;
}

// The button only gets its pictures, box and place here; post_build then hands it to the setup
// manager.
int GuiWeb::build() {
  ClawmereGui& gui = *use_gui();
  _button.set_nbr_button_frames(2);
  _button.set_button_pic(0, gui.get_pic("pb_52_0"));
  _button.set_button_pic(1, gui.get_pic("pb_52_1"));
  set_box(_button, 0, 0, S::SETUP_W, S::SETUP_H);
  place(_button, S::SETUP_BUTTON);
  gui.use_cgi_web().push_back(_button);
  return 0;
}
