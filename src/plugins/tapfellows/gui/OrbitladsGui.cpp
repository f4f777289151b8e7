/*
 * Builds two parallel trees, one of background bands and one of control groups, hands both roots
 * to the window, and later keeps them in step when the number of delay lines changes.
 * set_default_state runs build and then the setup menu; do_open and idle afterwards only refresh
 * what was built. Tempo news crosses threads through one atomic flag, which idle takes. Time-unit
 * changes and selection clearing fan out to the taps, the delay lines and the miscellaneous
 * section.
 */
#include <OrbitladsGui.h>
#include <TapfellowsEdition.h>

#include <stdexcept>

#include "direzi/Invalidate.h"
#include "direzi/Knob.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/DspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PluginInternal.h"
#include "zolt/zdbg/Log.h"

namespace {

direzi::WindowCocoa* window_of(void* ptr) { return static_cast<direzi::WindowCocoa*>(ptr); }

}  // namespace

OrbitladsGui::OrbitladsGui() : EffectGui("OrbitladsGui", W, H), _misc(_mcl) {}

// The editor owns its window and its host bridge; the window goes first.
OrbitladsGui::~OrbitladsGui() {
  // A drag still going on ends while its listener, the lists and the host bridge are there.
  for (std::uint64_t i = 0; i < _mcl.size(); ++i) {
    if (direzi::ControlInterface* c = _mcl[i].use_control()) c->stop_user_action();
  }
  _misc.stop_user_actions();
  _misc.restore();
  delete_window_and_host();
}

void OrbitladsGui::set_default_state() {
  if (_built_flag) return;
  // build uses the DSP object for parameter 0 and dereferences the host, so both are tested before
  // it runs.
  if (_dsp_ptr == nullptr || _host_ptr == nullptr || build() != 0) {
    throw std::runtime_error("OrbitladsGui::set_default_state() : Cannot build GUI.");
  }
  if (_setup_mgr.init(*this, _mcl, _setup_button, _web_site_jump, true, false) != 0) {
    throw std::runtime_error("OrbitladsGui::set_default_state() : Cannot post-build GUI.");
  }
  // Raised only after both steps have succeeded; until then idle refreshes nothing.
  _built_flag = true;
}

const direzi::Picture& OrbitladsGui::get_pic(const char* name_0) const {
  const long index = get_pic_index(name_0);
  // A bad name is logged but does not stop the call: the negative index still goes on to the base
  // class.
  if (index < 0) ZOLT_LOG_ERROR("OrbitladsGui::get_pic() : no picture %1% in the table.", name_0 != nullptr ? name_0 : "");
  return rezi::GraphRscMixin::get_pic(index);
}

const direzi::Picture& OrbitladsGui::get_pic(long index) const {
  if (index < 0 || index >= NBR_PIC) ZOLT_LOG_ERROR("OrbitladsGui::get_pic() : no picture %1% in the table.", index);
  return rezi::GraphRscMixin::get_pic(index);
}

int OrbitladsGui::build() {
  const tapfellows_edition::Layout& L = tapfellows_edition::LAYOUT;
  // The list gets its full length before anything connects, because slots are reached by parameter
  // index, as slot 0 is just below.
  _mcl.resize(std::uint64_t(_nbr_param));
  _flag_listener.set_gui(*this);
  _flag_listener.set_host(*_host_ptr);
  _flag_listener.set_meta_list(_mcl);
  _flag_listener.associate_param(0, _dsp_ptr->get_param_ref(0));
  _mcl[0].connect(_flags_ctrl, _flag_listener);

  _setup_button.set_nbr_button_frames(2);
  _setup_button.set_button_pic(0, get_pic(L.setup_pic_0[0]));
  _setup_button.set_button_pic(1, get_pic(L.setup_pic_0[1]));
  _setup_button.set_transition_time(L.setup_transition);
  _setup_button.set_box(direzi::Rect(L.setup_box[0], L.setup_box[1], L.setup_box[2], L.setup_box[3]));
  _setup_button.set_rel_coord(direzi::Coord2D(L.setup_at[0], L.setup_at[1]));
  _cg_top.push_back(_setup_button);

  _misc.init(*this);
  _param.init(*this);
  for (int t = 0; t < NBR_TAPS; ++t) _tap_arr[t].init(*this, t);
  for (int l = 0; l < NBR_LINES; ++l) _line_arr[l].init(*this, l);
  // Results are OR-ed, so one failing section does not keep the others from building, but a
  // non-zero result ends build before the trees are filled.
  int ret = _misc.build();
  ret |= _param.build();
  for (GuiTapUnit& t : _tap_arr) ret |= t.build();
  for (GuiDelayLine& l : _line_arr) ret |= l.build();
  if (ret != 0) return ret;

  // Has to follow the section builds: it walks the list and skips slots that have no control yet.
  setup_top_layer_pic();

  _bkg_top.set_picture(get_pic(L.bkg_0[0]));
  _bkg_delay1.set_picture(get_pic(L.bkg_0[1]));
  _bkg_main.set_picture(get_pic(L.bkg_0[2]));
  _bkg_delay2.set_picture(get_pic(L.bkg_0[3]));
  _bkg_nodelay2.set_picture(get_pic(L.bkg_0[4]));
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

  _cg_first_row.push_back(_cg_top, L.w_setup);
  _cg_first_row.push_back(_misc.use_tempo_cg_item(), L.w_tempo);
  _cg_first_row.push_back(_misc.use_preset_cg_item(), L.w_preset);
  _cg_tap_row.push_back(_misc.use_tap_cg_item(), L.w_misc_tap);
  for (GuiTapUnit& t : _tap_arr) _cg_tap_row.push_back(t.use_cg_item(), L.w_tap);
  _cg_main_column.push_back(_misc.use_delay_2_cg_item(), L.w_delay_2);
  _cg_main_column.push_back(_param.use_param_cg_item(), L.w_param);
  _cg_main_row.push_back(_cg_main_column, L.w_center);
  _cg_main_row.push_back(_param.use_lfo_cg_item(), L.w_lfo);
  _cg_main_row.push_back(_misc.use_atow_cg_item(), L.w_fdbk_sep);
  _cg_root.push_back(_cg_first_row, L.row_first_h);
  _cg_root.push_back(_cg_tap_row, L.row_tap_h);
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
  // The trees already match this count, so the call leaves the number of rows alone; it asks the
  // host for the window size and redraws the last band.
  set_nbr_delays(_flag_listener.get_nbr_delays());
  change_time_unit();
  return 0;
}

// Any count other than 2 is treated as one line. When the host is absent or refuses the size,
// neither tree is touched, so they stay in step.
void OrbitladsGui::set_nbr_delays(int n) {
  if (_host_ptr == nullptr || _host_ptr->resize_window(_width, _height) != 0) return;
  if (n == 2) {
    _bkg_root.change(_bkg_delay2, BG_DELAY_H, 3);
  } else {
    _bkg_root.change(_bkg_nodelay2, BG_DELAY_H, 3);
  }
  // The size tests make repeated calls harmless: with five rows a second call for two lines adds
  // nothing, and with four rows a call for one line erases nothing.
  if (n == 2) {
    if (_cg_root.get_nbr_subdivs() <= 4) _cg_root.push_back(_line_arr[1].use_cg_item(), BG_DELAY_H);
  } else if (_cg_root.get_nbr_subdivs() == 5) {
    _cg_root.erase(4);
  }
  _bkg_root.refresh_coord(direzi::Coord2D(0, 0));
  _cg_root.refresh_coord(direzi::Coord2D(0, 0));
  // Only the last band is redrawn. In the first edition it starts at 150 + 232 + 86 = 468 and ends
  // at 468 + 232 = 700, the window's height.
  invalidate_rect(direzi::Rect(0, Y_DELAY2, _width, _height));
}

void OrbitladsGui::invalidate_rect(const direzi::Rect& zone) {
  if (direzi::WindowCocoa* window = window_of(_window_ptr)) {
    direzi::Invalidate msg(zone);
    window->send_message(msg);
  }
}

void OrbitladsGui::do_open() {
  for (std::uint64_t i = 0; i < _mcl.size(); ++i) _mcl[i].update_param();
  _misc.check_tempo_ctrl();
}

// The tempo value is not kept; idle makes the section look again. Several calls between two idle
// ticks end in a single refresh.
void OrbitladsGui::set_tempo(float) { _tempo_pending.store(true, std::memory_order_release); }

void OrbitladsGui::idle() {
  // The exchange comes first, so the flag is taken even when the editor is not built yet; do_open
  // brings all parameters up to date anyway.
  if (!_tempo_pending.exchange(false, std::memory_order_acq_rel) || !_built_flag) return;
  _misc.check_tempo_ctrl();
  _mcl[1].update_param();
}

void OrbitladsGui::change_time_unit(const rezi::TimeUnit& unit) {
  for (GuiTapUnit& t : _tap_arr) t.change_time_unit(unit);
  for (GuiDelayLine& l : _line_arr) l.change_time_unit(unit);
  _misc.change_time_unit(unit);
}

void OrbitladsGui::change_time_unit() {
  // The cast gives null for a null pointer as well as for a DSP object of another kind, and the
  // sections then keep their present unit.
  auto* plugin = dynamic_cast<rezi::PluginInternal*>(_dsp_ptr);
  if (plugin == nullptr) return;
  change_time_unit(rezi::TimeUnit(plugin->get_time_unit()));
}

void OrbitladsGui::clear_selection(const direzi::ControlInterface* keep) {
  for (GuiTapUnit& t : _tap_arr) t.clear_selection(keep);
  for (GuiDelayLine& l : _line_arr) l.clear_selection(keep);
  _misc.clear_selection(keep);
}

// From 7 to 54 every fourth index counts: 10, 14, up to 54. Each delay line has 33 parameters, so
// the first gives 59, 63, 67, 72, 76, 80 and 85, and the second the same plus 33, from 92 to 118.
bool OrbitladsGui::is_lfo_type_param(int index) {
  if (index == 6) return true;
  if (index >= 7 && index <= 54) return (index - 7) % 4 == 3;
  if (index >= 55 && index <= 120) {
    const int r = (index - 55) % 33;
    // The remainders are not evenly spaced, so a plain modulo as above would not do: 12 is
    // followed by 17, and 25 by 30.
    return r == 4 || r == 8 || r == 12 || r == 17 || r == 21 || r == 25 || r == 30;
  }
  return false;
}

// A zone is named by its first index, and both delay lines share one: 54 gives 7, 68 and 101 give
// 55, and 121 gives -1.
int OrbitladsGui::get_param_zone(int index) {
  if (index >= 0 && index <= 6) return 0;
  if (index >= 7 && index <= 54) return 7;
  if (index >= 55 && index <= 120) return 55;
  return -1;
}

