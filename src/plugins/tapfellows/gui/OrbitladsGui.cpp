#include "tapfellows/gui/OrbitladsGui.h"

#include <stdexcept>

#include "direzi/Invalidate.h"
#include "direzi/Knob.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/DspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PluginInternal.h"
#include "zolt/zdbg/Log.h"
#include "tapfellows/gui/TapfellowsSkinPos.h"

namespace S = tapfellows_skin;

namespace {

const rezi::GraphRscMixinPicRef PIC_TABLE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "tapfellows/gui/TapfellowsSkinPics.h"
#undef ZW_PIC
};
static_assert(sizeof(PIC_TABLE) / sizeof(PIC_TABLE[0]) == OrbitladsGui::NBR_PIC);

const char* const FONT_TABLE[OrbitladsGui::NBR_FONTS] = {"font_02"};

direzi::WindowCocoa* window_of(void* ptr) { return static_cast<direzi::WindowCocoa*>(ptr); }

void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

}  // namespace

OrbitladsGui::OrbitladsGui() : _misc(_mcl) {}

// The editor owns its window and its host bridge; the window goes first.
OrbitladsGui::~OrbitladsGui() {
  // A drag still going on ends while its listener, the lists and the host bridge are there.
  for (std::uint64_t i = 0; i < _mcl.size(); ++i) {
    if (direzi::ControlInterface* c = _mcl[i].use_control()) c->stop_user_action();
  }
  _misc.stop_user_actions();
  _misc.restore();
  delete window_of(_window_ptr);
  _window_ptr = nullptr;
  delete _host_ptr;
  _host_ptr = nullptr;
}

int OrbitladsGui::init() {
  if (_host_ptr != nullptr) _host_ptr->init();
  if (graph_rsc_load_pic(PIC_TABLE, NBR_PIC) != 0 || graph_rsc_load_font(FONT_TABLE, NBR_FONTS) != 0) {
    throw std::runtime_error("OrbitladsGui::init() : Cannot initialize GUI.");
  }
  return 0;
}

void OrbitladsGui::set_default_state() {
  if (_built_flag) return;
  if (_dsp_ptr == nullptr || _host_ptr == nullptr || build() != 0) {
    throw std::runtime_error("OrbitladsGui::set_default_state() : Cannot build GUI.");
  }
  if (_setup_mgr.init(*this, _mcl, _setup_button, _web_site_jump, true, false) != 0) {
    throw std::runtime_error("OrbitladsGui::set_default_state() : Cannot post-build GUI.");
  }
  _built_flag = true;
}

const direzi::Picture& OrbitladsGui::get_pic(const char* name_0) const {
  const long index = get_pic_index(name_0);
  if (index < 0) ZOLT_LOG_ERROR("OrbitladsGui::get_pic() : no picture %1% in the table.", name_0 != nullptr ? name_0 : "");
  return rezi::GraphRscMixin::get_pic(index);
}

const direzi::Picture& OrbitladsGui::get_pic(long index) const {
  if (index < 0 || index >= NBR_PIC) ZOLT_LOG_ERROR("OrbitladsGui::get_pic() : no picture %1% in the table.", index);
  return rezi::GraphRscMixin::get_pic(index);
}

void OrbitladsGui::set_dsp(rezi::DspInterface& dsp) {
  _dsp_ptr = &dsp;
  _nbr_param = dsp.get_nbr_param();
}

void OrbitladsGui::get_max_window_size(int& width, int& height) const {
  width = _width;
  height = _height;
}

int OrbitladsGui::build() {
  _mcl.resize(std::uint64_t(_nbr_param));
  _flag_listener.set_gui(*this);
  _flag_listener.set_host(*_host_ptr);
  _flag_listener.set_meta_list(_mcl);
  _flag_listener.associate_param(0, _dsp_ptr->get_param_ref(0));
  _mcl[0].connect(_flags_ctrl, _flag_listener);

  _setup_button.set_nbr_button_frames(2);
  _setup_button.set_button_pic(0, get_pic("pb_54_0"));
  _setup_button.set_button_pic(1, get_pic("pb_54_1"));
  _setup_button.set_transition_time(0.25);
  set_box(_setup_button, 0, 0, S::SETUP_W, S::SETUP_H);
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

  _bkg_top.set_picture(get_pic("bkg_top"));
  _bkg_delay1.set_picture(get_pic("bkg_delay1"));
  _bkg_main.set_picture(get_pic("bkg_main"));
  _bkg_delay2.set_picture(get_pic("bkg_delay2"));
  _bkg_nodelay2.set_picture(get_pic("bkg_nodelay2"));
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

  _cg_first_row.push_back(_cg_top, S::CG_W_TOP);
  _cg_first_row.push_back(_misc.use_tempo_cg_item(), S::CG_W_TEMPO);
  _cg_first_row.push_back(_misc.use_preset_cg_item(), S::CG_W_PRESET);
  _cg_tap_row.push_back(_misc.use_tap_cg_item(), S::CG_W_MISC_TAP);
  for (GuiTapUnit& t : _tap_arr) _cg_tap_row.push_back(t.use_cg_item(), S::CG_W_TAP);
  _cg_main_column.push_back(_misc.use_delay_2_cg_item(), S::CG_W_DELAY_2);
  _cg_main_column.push_back(_param.use_param_cg_item(), S::CG_W_VALUE);
  _cg_main_row.push_back(_cg_main_column, S::CG_W_COLUMN);
  _cg_main_row.push_back(_param.use_lfo_cg_item(), S::CG_W_LFO);
  _cg_main_row.push_back(_misc.use_atow_cg_item(), S::CG_W_FDBK_SEP);
  _cg_root.push_back(_cg_first_row, S::ROW_FIRST_H);
  _cg_root.push_back(_cg_tap_row, S::ROW_TAP_H);
  _cg_root.push_back(_line_arr[0].use_cg_item(), BG_DELAY_H);
  _cg_root.push_back(_cg_main_row, BG_MAIN_H);
  // Line 2's row goes in even with one line, so that it can come and go later (a host's "Flags"
  // change, perhaps on its audio thread) without the tree growing then.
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

void OrbitladsGui::set_nbr_delays(int n) {
  if (_host_ptr == nullptr || _host_ptr->resize_window(_width, _height) != 0) return;
  if (n == 2) {
    _bkg_root.change(_bkg_delay2, BG_DELAY_H, 3);
  } else {
    _bkg_root.change(_bkg_nodelay2, BG_DELAY_H, 3);
  }
  if (n == 2) {
    if (_cg_root.get_nbr_subdivs() <= 4) _cg_root.push_back(_line_arr[1].use_cg_item(), BG_DELAY_H);
  } else if (_cg_root.get_nbr_subdivs() == 5) {
    _cg_root.erase(4);
  }
  _bkg_root.refresh_coord(direzi::Coord2D(0, 0));
  _cg_root.refresh_coord(direzi::Coord2D(0, 0));
  invalidate_rect(direzi::Rect(0, S::Y_DELAY2, _width, _height));
}

void OrbitladsGui::invalidate_rect(const direzi::Rect& zone) {
  if (direzi::WindowCocoa* window = window_of(_window_ptr)) {
    direzi::Invalidate msg(zone);
    window->send_message(msg);
  }
}

void OrbitladsGui::setup_top_layer_pic() {
  for (int i = 0; i < _nbr_param; ++i) {
    direzi::ControlInterface* c = _mcl[std::uint64_t(i)].use_control();
    if (c == nullptr) continue;
    direzi::Picture on = get_pic("tl_01_1");
    direzi::Picture off = get_pic("tl_01_0");
    if (is_lfo_type_param(i)) {
      on.set_hot(direzi::Coord2D(-69, 19));
      off.set_hot(direzi::Coord2D(-69, 19));
    } else if (i == 68 || i == 101) {
      on.set_hot(direzi::Coord2D(-46, -22));
      off.set_hot(direzi::Coord2D(-46, -22));
    }
    c->set_top_layer_nbr_pic(3);
    c->set_top_layer_pic(1, on);
    c->set_top_layer_pic(2, off);
    c->set_cur_top_layer_pic(0);
  }
}

int OrbitladsGui::open(void* parent_view) {
  direzi::WindowCocoa* window = window_of(_window_ptr);
  if (window == nullptr || !_built_flag) return -1;
  window->set_resize_flag(_host_ptr->get_property("can_resize_window") != 0);
  for (std::uint64_t i = 0; i < _mcl.size(); ++i) _mcl[i].update_param();
  _misc.check_tempo_ctrl();
  _opened_flag = true;
  return window->open(parent_view);
}

int OrbitladsGui::close() {
  if (!_opened_flag) return 0;
  window_of(_window_ptr)->close();
  _opened_flag = false;
  return 0;
}

void OrbitladsGui::set_param(int index, float norm_value, int priority) {
  if (!_built_flag || index < 0 || index >= _nbr_param || std::uint64_t(index) >= _mcl.size()) return;
  _mcl.set_param(index, double(norm_value), priority);
}

void OrbitladsGui::set_tempo(float) { _tempo_pending.store(true, std::memory_order_release); }

void OrbitladsGui::idle() {
  if (!_tempo_pending.exchange(false, std::memory_order_acq_rel) || !_built_flag) return;
  _misc.check_tempo_ctrl();
  _mcl[1].update_param();
}

void OrbitladsGui::set_control_top_layer_pic(int index, int layer) {
  if (!_built_flag || index < 0 || index >= _nbr_param || std::uint64_t(index) >= _mcl.size() || layer < 0 || layer > 2) {
    return;
  }
  if (direzi::ControlInterface* c = _mcl[std::uint64_t(index)].use_control()) c->set_cur_top_layer_pic(layer);
}

void OrbitladsGui::change_time_unit(const rezi::TimeUnit& unit) {
  for (GuiTapUnit& t : _tap_arr) t.change_time_unit(unit);
  for (GuiDelayLine& l : _line_arr) l.change_time_unit(unit);
  _misc.change_time_unit(unit);
}

void OrbitladsGui::change_time_unit() {
  auto* plugin = dynamic_cast<rezi::PluginInternal*>(_dsp_ptr);
  if (plugin == nullptr) return;
  change_time_unit(rezi::TimeUnit(plugin->get_time_unit()));
}

void OrbitladsGui::clear_selection(const direzi::ControlInterface* keep) {
  for (GuiTapUnit& t : _tap_arr) t.clear_selection(keep);
  for (GuiDelayLine& l : _line_arr) l.clear_selection(keep);
  _misc.clear_selection(keep);
}

bool OrbitladsGui::is_lfo_type_param(int index) {
  if (index == 6) return true;
  if (index >= 7 && index <= 54) return (index - 7) % 4 == 3;
  if (index >= 55 && index <= 120) {
    const int r = (index - 55) % 33;
    return r == 4 || r == 8 || r == 12 || r == 17 || r == 21 || r == 25 || r == 30;
  }
  return false;
}

int OrbitladsGui::get_param_zone(int index) {
  if (index >= 0 && index <= 6) return 0;
  if (index >= 7 && index <= 54) return 7;
  if (index >= 55 && index <= 120) return 55;
  return -1;
}

// The two shared knob set-ups: pictures by name from the table, frames from the first one on.
struct OrbitladsGui::KnobSetup {
  const char* graduation_0;
  float angle_base;
  float angle_per;
  int nbr_frames;
  const char* first_frame_0;
  const char* spot_0;
  const char* selection_0;
  const char* arrow_0;
  float start;
  float range;
  float radius;
  direzi::Rect box;
};

void OrbitladsGui::setup_knob(direzi::Knob& knob, const KnobSetup& k) const {
  knob.set_graduation_pic(get_pic(k.graduation_0));
  knob.set_button_angle_base(k.angle_base);
  knob.set_button_angle_per(k.angle_per);
  knob.set_nbr_button_frames(k.nbr_frames);
  const long first = get_pic_index(k.first_frame_0);
  for (int f = 0; f < k.nbr_frames; ++f) knob.set_button_pic(f, get_pic(first < 0 ? -1 : first + f));
  knob.set_rotating_button_flag(true);
  knob.set_spot_pic(get_pic(k.spot_0));
  knob.set_selection_pic(get_pic(k.selection_0));
  knob.set_arrow_pic(get_pic(k.arrow_0));
  knob.set_height(256);
  knob.set_xy_rate(1.0f / 32);
  knob.set_angles(k.start, k.range);
  knob.set_radius(k.radius);
  knob.set_side_click_speed(1);
  knob.set_rotating_spot_flag(true);
  knob.set_box(k.box);
}

void OrbitladsGui::setup_kn_01(direzi::Knob& knob, double start, double range) const {
  setup_knob(knob, {"kn_01e_p", 1.0f / 128, 1.0f / 32, 4, "kn_01e_0", "kn_01e_spn", "kn_01e_s", "arw_bigsize",
                    float(start), float(range), 25, direzi::Rect(-48, -48, 48, 48)});
}

void OrbitladsGui::setup_kn_02(direzi::Knob& knob) const {
  setup_knob(knob, {"kn_02_p", 0, 1.0f / 7, 8, "kn_02_0", "kn_02_spn", "kn_02_s", "arw_middlesize", 0.625f, -0.75f, 15,
                    direzi::Rect(-26, -26, 27, 27)});
}

void OrbitladsGui::setup_text_box(direzi::TextBox& tb, const S::Box& b, long colour, const char* legend_0,
                                  bool editable) const {
  if (const direzi::FontInterface* f = font(0)) tb.set_font(*f);
  tb.set_text_hot_point(direzi::Coord2D(b.hot_x, 0));
  tb.set_editable_flag(editable);
  tb.set_frame_size(direzi::Coord2D(b.w, b.h));
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_font_color(colour);
  tb.set_text("1234567");
  if (legend_0 != nullptr) tb.set_legend(legend_0);
  tb.set_box(direzi::Rect(-b.hot_x, 0, b.hot_x, 12));
  tb.set_rel_coord(direzi::Coord2D(b.x, b.y));
}
