// The second edition's window object parts: its picture and font tables, the 500 x 422 layout
// whose last band shows the second delay line or its empty panel, the overlay pictures, and
// its knob and text-box set-ups.
#include <OrbitladsGui.h>

#include "direzi/Knob.h"
#include "direzi/TextBox.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/DspInterface.h"
#include "tapfellows/gui/ed2/TapfellowsSkinPosEd2.h"

namespace S = tapfellows_skin_ed2;

namespace {

const rezi::GraphRscMixinPicRef PIC_TABLE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "tapfellows/gui/ed2/TapfellowsSkinPicsEd2.h"
#undef ZW_PIC
};
static_assert(sizeof(PIC_TABLE) / sizeof(PIC_TABLE[0]) == OrbitladsGui::NBR_PIC);

const char* const FONT_TABLE[OrbitladsGui::NBR_FONTS] = {"font_03", "font_04"};

direzi::WindowCocoa* window_of(void* ptr) { return static_cast<direzi::WindowCocoa*>(ptr); }

}  // namespace

int OrbitladsGui::load() {
  return graph_rsc_load_pic(PIC_TABLE, NBR_PIC) != 0 || graph_rsc_load_font(FONT_TABLE, NBR_FONTS) != 0 ? -1 : 0;
}

int OrbitladsGui::build() {
  _mcl.resize(std::uint64_t(_nbr_param));
  _flag_listener.set_gui(*this);
  _flag_listener.set_host(*_host_ptr);
  _flag_listener.set_meta_list(_mcl);
  _flag_listener.associate_param(0, _dsp_ptr->get_param_ref(0));
  _mcl[0].connect(_flags_ctrl, _flag_listener);

  _setup_button.set_nbr_button_frames(2);
  _setup_button.set_button_pic(0, get_pic("pb_53_0"));
  _setup_button.set_button_pic(1, get_pic("pb_53_1"));
  _setup_button.set_transition_time(0.1);
  _setup_button.set_box(direzi::Rect(S::SETUP_BOX.l, S::SETUP_BOX.t, S::SETUP_BOX.r, S::SETUP_BOX.b));
  _setup_button.set_rel_coord(direzi::Coord2D(S::SETUP_BUTTON.x, S::SETUP_BUTTON.y));
  _cg_top.push_back(_setup_button);

  _misc.init(*this);
  _param.init(*this);
  for (int t = 0; t < NBR_TAPS; ++t) _tap_arr[t].init(*this, t);
  for (int l = 0; l < NBR_LINES; ++l) _line_arr[l].init(*this, l);
  int ret = _misc.build();
  ret |= _param.build();
  for (GuiTapUnit& t : _tap_arr) ret |= t.build();
  for (GuiDelayLine& l : _line_arr) ret |= l.build();
  if (ret != 0) return ret;

  setup_top_layer_pic();

  _bkg_top.set_picture(get_pic("bkg_02_top"));
  _bkg_delay1.set_picture(get_pic("bkg_02_delay1"));
  _bkg_main.set_picture(get_pic("bkg_02_main"));
  _bkg_delay2.set_picture(get_pic("bkg_02_delay2"));
  _bkg_nodelay2.set_picture(get_pic("bkg_02_nodelay2"));
  const bool dual = _flag_listener.get_nbr_delays() == 2;
  _bkg_root.push_back(_bkg_top, BG_TOP_H);
  _bkg_root.push_back(_bkg_delay1, BG_DELAY_H);
  _bkg_root.push_back(_bkg_main, BG_MAIN_H);
  if (dual) {
    _bkg_root.push_back(_bkg_delay2, BG_DELAY_H);
  } else {
    _bkg_root.push_back(_bkg_nodelay2, BG_DELAY_H);
  }
  _bkg_root.refresh_coord(direzi::Coord2D(0, 0));

  _cg_first_row.push_back(_cg_top, S::CG_W_SETUP);
  _cg_first_row.push_back(_misc.use_tempo_cg_item(), S::CG_W_TEMPO);
  _cg_first_row.push_back(_misc.use_preset_cg_item(), S::CG_W_PRESET);
  _cg_tap_row.push_back(_misc.use_tap_cg_item(), S::CG_W_MISC_TAP);
  for (GuiTapUnit& t : _tap_arr) _cg_tap_row.push_back(t.use_cg_item(), S::CG_W_TAP);
  _cg_main_column.push_back(_misc.use_delay_2_cg_item(), S::CG_W_DELAY_2);
  _cg_main_column.push_back(_param.use_param_cg_item(), S::CG_W_PARAM);
  _cg_main_row.push_back(_cg_main_column, S::CG_W_CENTER);
  _cg_main_row.push_back(_param.use_lfo_cg_item(), S::CG_W_LFO);
  _cg_main_row.push_back(_misc.use_atow_cg_item(), S::CG_W_FDBK_SEP);
  _cg_root.push_back(_cg_first_row, S::ROW_FIRST_H);
  _cg_root.push_back(_cg_tap_row, S::ROW_TAP_H);
  _cg_root.push_back(_line_arr[0].use_cg_item(), BG_DELAY_H);
  _cg_root.push_back(_cg_main_row, BG_MAIN_H);
  // Line 2's row goes in even with one line, so that it can come and go later without the tree
  // growing then.
  _cg_root.push_back(_line_arr[1].use_cg_item(), BG_DELAY_H);
  if (!dual) _cg_root.erase(4);
  _cg_root.refresh_coord(direzi::Coord2D(0, 0));

  if (direzi::WindowCocoa* window = window_of(_window_ptr)) {
    window->set_background_root(_bkg_root);
    window->set_ctrl_group_root(_cg_root);
    window->set_max_size(direzi::Coord2D(_width, _height));
    window->set_size(direzi::Coord2D(_width, _height));
  }
  set_nbr_delays(_flag_listener.get_nbr_delays());
  change_time_unit();
  return 0;
}

// Every parameter control carries the same two overlays.
void OrbitladsGui::setup_top_layer_pic() {
  for (int i = 0; i < _nbr_param; ++i) {
    direzi::ControlInterface* c = _mcl[std::uint64_t(i)].use_control();
    if (c == nullptr) continue;
    c->set_top_layer_nbr_pic(3);
    c->set_top_layer_pic(1, get_pic("tl_01_1"));
    c->set_top_layer_pic(2, get_pic("tl_01_0"));
    c->set_cur_top_layer_pic(0);
  }
}

namespace {

struct KnobPics {
  const char* face_0;
  const char* spot_0;
  const char* selection_0;  // null: not selectable
  const char* arrow_0;
  S::Rect box;
};

void setup_face_knob(const OrbitladsGui& gui, direzi::Knob& knob, const KnobPics& k) {
  knob.set_nbr_button_frames(1);
  knob.set_button_pic(0, gui.get_pic(k.face_0));
  knob.set_rotating_button_flag(false);
  knob.set_spot_pic(gui.get_pic(k.spot_0));
  if (k.selection_0 != nullptr) knob.set_selection_pic(gui.get_pic(k.selection_0));
  knob.set_arrow_pic(gui.get_pic(k.arrow_0));
  knob.set_height(256);
  knob.set_xy_rate(1.0f / 32);
  knob.set_angles(0.625f, -0.75f);
  knob.set_radius(0);
  knob.set_side_click_speed(1);
  knob.set_rotating_spot_flag(true);
  knob.set_box(direzi::Rect(k.box.l, k.box.t, k.box.r, k.box.b));
}

}  // namespace

void OrbitladsGui::setup_kn_06(direzi::Knob& knob) const {
  setup_face_knob(*this, knob, {"kn_06", "kn_06_spn", "kn_06_s", "arw_06", S::KN_06_BOX});
}

void OrbitladsGui::setup_kn_05(bool selectable, direzi::Knob& knob) const {
  setup_face_knob(*this, knob, {"kn_05", "kn_05_spn", selectable ? "kn_05_s" : nullptr, "arw_05", S::KN_05_BOX});
}

void OrbitladsGui::setup_text_box(direzi::TextBox& tb, const TextBoxSetup& s) const {
  if (const direzi::FontInterface* f = font(s.font)) tb.set_font(*f);
  tb.set_text_hot_point(direzi::Coord2D(s.hot_x, 0));
  tb.set_editable_flag(s.editable);
  tb.set_frame_size(direzi::Coord2D(s.w, s.h));
  tb.set_justification(s.just);
  tb.set_font_color(s.colour);
  if (s.text_0 != nullptr) tb.set_text(s.text_0);
  if (s.legend_0 != nullptr) tb.set_legend(s.legend_0);
  tb.set_box(direzi::Rect(s.box.l, s.box.t, s.box.r, s.box.b));
  tb.set_rel_coord(direzi::Coord2D(s.at.x, s.at.y));
}
