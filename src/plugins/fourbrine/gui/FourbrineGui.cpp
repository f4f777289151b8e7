// The editor's life: loading the skin, the build-once state, opening and closing, the host's
// values and the notifications between the panes.
#include <FourbrineGui.h>

#include "direzi/WindowInterface.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"


// The skin and the sections (the controls of 608 parameters) wait for the editor's first
// opening: an instance whose editor never opens reads no picture.
FourbrineGui::FourbrineGui() : EffectGui("FourbrineGui", GuiConstants::W_TOTAL, GuiConstants::H_TOTAL, true) {
  register_sections();
}

// An open editor is closed first, so every section stops its timers and the scopes let go of
// their probes (the adapters close the editor before they delete the DSP); then the window
// goes, then the host bridge.
FourbrineGui::~FourbrineGui() {
  close();
  delete_window_and_host();
}

// A picture or font that throws while it loads fails the load too.
int FourbrineGui::load() {
  bool ok = false;
  try {
    ok = graph_rsc_load_pic(_pic_ref_arr, GuiConstants::NBR_PIC) == 0 &&
         graph_rsc_load_font(_font_ref_arr_0, GuiConstants::NBR_FONTS) == 0;
    ok = ok && has_look_families();
  } catch (const std::exception&) {
    ok = false;
  }
  return ok ? 0 : -1;
}

// Once per instance, whether the editor is ever built: the memories' factory bank, also the
// host's program list and the DSP's. The skin is read and the sections built when the editor
// first opens (ensure_built).
void FourbrineGui::set_default_state() {
  if (!_gui_presets.has_taken_bank() && _dsp_ptr != nullptr && _host_ptr != nullptr) {
    _gui_presets.take_factory_bank(*_dsp_ptr, *_host_ptr);
  }
  EffectGui::set_default_state();
}

void FourbrineGui::restore() {
  if (!_built_flag) return;
  // Tempo, information, edit, presets, then the effect page.
  for (Section s : {Section_TEMPO, Section_INFO, Section_EDIT, Section_PRESETS, Section_EFFECT}) {
    if (GuiSection* sec = use_section(s)) sec->restore();
  }
}

void FourbrineGui::set_dsp(rezi::DspInterface& dsp) {
  EffectGui::set_dsp(dsp);
  _fourb_dsp_ptr = dynamic_cast<fourbrine::FourbrineDsp*>(&dsp);
}

direzi::CtrlGroupItem* FourbrineGui::use_band_cgi(int band) {
  return band >= 0 && band < int(_band_cgi_arr.size()) ? &_band_cgi_arr[std::size_t(band)] : nullptr;
}

// The first non-zero result of a section's init or build ends the build with it.
int FourbrineGui::build() {
  _mcl.resize(std::uint64_t(_nbr_param));
  for (rezi::MasterMgr2* m : {&_master_mgr, &_block_master_mgr}) {
    m->set_mcl_ptr(&_mcl);
    m->set_host_gui_ptr(_host_ptr);
    m->set_current_mgr_ptr(nullptr);
    m->set_dsp(*_dsp_ptr);
  }
  for (GuiSection* s : _section_arr) {
    if (s == nullptr) continue;
    if (const int ret = s->init(*this); ret != 0) return ret;
  }
  _copy_paste.set_master_mgr(_master_mgr);
  _copy_listener.set_copy_paste(_copy_paste);
  _paste_listener.set_copy_paste(_copy_paste);
  _gui_edit.use_copy_pb().set_listener(&_copy_listener);
  _gui_edit.use_paste_pb().set_listener(&_paste_listener);
  for (GuiSection* s : _section_arr) {
    if (s == nullptr) continue;
    if (const int ret = s->build(); ret != 0) return ret;
  }
  setup_top_layer_pic();
  build_layout();
  // The setup manager's result is not a failure of the build.
  _gui_info.post_build();
  return 0;
}

void FourbrineGui::do_open() {
  for (int i = 0; i < _nbr_param && std::uint64_t(i) < _mcl.size(); ++i) {
    rezi::MetaControl& mc = _mcl[std::uint64_t(i)];
    direzi::ControlInterface* ctrl = mc.use_control();
    rezi::NormalizedParamInterface* param = mc.use_param();
    if (ctrl != nullptr && param != nullptr) ctrl->set_neutral_val(double(param->get_default_val_norm()));
    mc.update_param();
  }
  activate_detection(true);
}

// Nothing stays switched on: the editor is closed.
void FourbrineGui::do_open_failed() { activate_detection(false); }

void FourbrineGui::do_opened() {
  for (GuiSection* s : _section_arr) {
    if (s != nullptr) s->open_section();
  }
  // The input labels and the pan's greying as the routing stands now.
  notify_band_path_changed();
}

void FourbrineGui::do_close() {
  activate_detection(false);
  for (GuiSection* s : _section_arr) {
    if (s != nullptr) s->close_section();
  }
}

void FourbrineGui::activate_detection(bool flag) {
  if (_fourb_dsp_ptr == nullptr) return;
  _fourb_dsp_ptr->use_clip_detector().activate_detection(flag);
  _fourb_dsp_ptr->activate_signal_detection(flag);
}

void FourbrineGui::set_tempo(float) {
  if (!_built_flag || _mcl.size() == 0) return;
  _mcl[0].update_param();
  _gui_tempo.check_tempo_ctrl();
}

void FourbrineGui::set_control_top_layer_pic(int index, int layer) {
  if (!_built_flag || index < 0 || index >= _nbr_param || std::uint64_t(index) >= _mcl.size() || layer < 0 ||
      layer > 2) {
    return;
  }
  direzi::ControlInterface* c = _mcl[std::uint64_t(index)].use_control();
  if (c != nullptr && layer < c->get_top_layer_nbr_pic()) c->set_cur_top_layer_pic(layer);
}

void FourbrineGui::setup_top_layer_pic() {
  for (int i = 0; _dsp_ptr != nullptr && i < _dsp_ptr->get_nbr_param() && std::uint64_t(i) < _mcl.size(); ++i) {
    direzi::ControlInterface* c = _mcl[std::uint64_t(i)].use_control();
    if (c == nullptr || c->get_top_layer_nbr_pic() != 0) continue;
    c->set_top_layer_nbr_pic(3);
    c->set_cur_top_layer_pic(0);
  }
}

rezi::TimeUnit& FourbrineGui::get_time_unit() const { return _fourb_dsp_ptr->get_time_unit(); }

void FourbrineGui::change_time_unit(const rezi::TimeUnit& unit) {
  if (_fourb_dsp_ptr == nullptr) return;
  _fourb_dsp_ptr->get_time_unit() = unit;
  change_time_unit();
}

// The effect page shows every time again.
void FourbrineGui::change_time_unit() {
  if (_fourb_dsp_ptr != nullptr) _gui_effect.change_time_unit(_fourb_dsp_ptr->get_time_unit());
}

rezi::FreqUnit& FourbrineGui::get_freq_unit() const { return _fourb_dsp_ptr->get_freq_unit(); }

void FourbrineGui::change_freq_unit(const rezi::FreqUnit& unit) {
  if (_fourb_dsp_ptr == nullptr) return;
  _fourb_dsp_ptr->get_freq_unit() = unit;
  _gui_effect.change_freq_unit(unit);
}

void FourbrineGui::notify_band_path_changed() {
  if (_built_flag) _gui_effect.notify_band_path_changed();
}
void FourbrineGui::notify_freq_link(bool flag) {
  if (_built_flag) _gui_effect.notify_freq_link(flag);
}
void FourbrineGui::notify_delay_link(bool flag) {
  if (_built_flag) _gui_effect.notify_delay_link(flag);
}

void FourbrineGui::notify_show_expert_pane(bool show_flag) {
  show_expert_bkg(show_flag);
  if (_built_flag) {
    _gui_effect.notify_show_expert_pane(show_flag);
    _gui_info.notify_show_expert_pane(show_flag);
  }
  _expert_cgi.invalidate_area();
}

void FourbrineGui::layout_top_bkg(const char* left_on_0, const char* left_off_0, const char* right_0) {
  _bkg_top_left.set_picture(get_pic(left_on_0));
  _bkg_top_right.set_picture(get_pic(right_0));
  _expert_bkg_on_index = get_pic_index(left_on_0);
  _expert_bkg_off_index = get_pic_index(left_off_0);
  _bkg_split_top.push_back(_bkg_top_left, GuiConstants::BS_W_TL);
  _bkg_split_top.push_back(_bkg_top_right, GuiConstants::BS_W_TR);
}

void FourbrineGui::install_layout() {
  using C = GuiConstants;
  if (use_window() != nullptr) use_window()->set_background_root(_bkg_split_root);
  _bkg_split_root.refresh_coord(direzi::Coord2D(0, 0));
  _cg_split_edit.push_back(_edit_cgi, C::CG_W_EDIT);
  _cg_split_edit.push_back(_lfo_cgi, C::CG_W_LFO);
  _cg_split_edit.push_back(_param_ef_cgi, C::CG_W_PARAM_EF);
  _cg_split_edit.push_back(_param_adsr_cgi, C::CG_W_PARAM_ADSR);
  for (int b = 0; b < 4; ++b) {
    _cg_split_band.push_back(_band_cgi_arr[std::size_t(b)], b < 3 ? C::CG_W_BAND : C::CG_W_BAND - C::CG_W_GLOBAL_OFFSET);
  }
  _cg_split_band.push_back(_global_cgi, C::CG_W_GLOBAL);
  _cg_split_root.push_back(_cg_split_top, C::CG_H_TEMPO);
  _cg_split_root.push_back(_cg_split_edit, C::CG_H_EDIT);
  _cg_split_root.push_back(_cg_split_band, C::CG_H_BAND);
  _cg_split_root.refresh_coord(direzi::Coord2D(0, 0));
  if (use_window() != nullptr) {
    use_window()->set_ctrl_group_root(_cg_split_root);
    use_window()->set_max_size(direzi::Coord2D(_width, _height));
    use_window()->set_size(direzi::Coord2D(_width, _height));
  }
}

// The top-left tile shows the expert pane's background, set and redrawn only on a change.
void FourbrineGui::show_expert_bkg(bool show_flag) {
  const int index = show_flag ? _expert_bkg_on_index : _expert_bkg_off_index;
  if (index < 0 || index == _cur_expert_bkg_index) return;
  _cur_expert_bkg_index = index;
  ++_expert_bkg_changes;
  _bkg_top_left.set_picture(get_pic(long(index)));
  _bkg_top_left.invalidate();
}
