/*
 * Builds the editor around the DSP object and then carries parameter, tempo and time unit changes
 * to its sections. The build prepares the editor master and the meta-control list, initialises the
 * sections, builds their controls and finally hands the layout to the window. Parameter changes go
 * through the meta-control list, after a check of the index. Tempo changes only raise an atomic
 * flag, which a timer tick picks up while the window is open, or which the next opening clears
 * while refreshing the whole display.
 */
#include <SanguelGui.h>

#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/EffectParamBinding.h"
#include "sanguel/SanguelDsp.h"
#include "zolt/zdbg/Log.h"

SanguelGui::SanguelGui() : EffectGui("SanguelGui", GuiConstants::W_TOTAL, GuiConstants::H_TOTAL) { _timer.add_client(_tick); }

// The window goes first (its controls and timers withdraw from it), then the host bridge.
SanguelGui::~SanguelGui() {
  // Comes first because a tick reaches the tempo section's controls, which must not happen while
  // the window is being taken down.
  _timer.stop();
  delete_window_and_host();
}

int SanguelGui::load() {
  if (graph_rsc_load_pic(_pic_ref_arr, NBR_PIC) != 0) return -1;
  return graph_rsc_load_font(_font_ref_arr, NBR_FONTS) != 0 ? -1 : 0;
}

void SanguelGui::restore() {
  _tempo.restore();
  _info.restore();
  _edit.restore();
  _presets.restore();
  _effect.restore();
  _lfo.restore();
  _env.restore();
  _dly.restore();
}

int SanguelGui::build() {
  // Without its own DSP object the editor cannot bind its controls.
  if (dynamic_cast<SanguelDsp*>(_dsp_ptr) == nullptr) return -1;
  // Sized before the sections build, because connecting a control indexes this list by parameter
  // number.
  _mcl.resize(std::uint64_t(_nbr_param));
  // The master needs its DSP before the section inits below, since set_main_mgr takes the DSP from
  // it.
  _master_mgr.set_dsp(*_dsp_ptr);
  _master_mgr.set_mcl_ptr(&_mcl);
  _master_mgr.set_host_gui_ptr(_host_ptr);
  _master_mgr.set_current_mgr_ptr(nullptr);

  // The edit section comes before the effect, LFO, envelope and delay sections: their init calls
  // set_main_mgr, which has the edit section set up three text boxes per parameter.
  _info.init(*this);
  _edit.init(*this);
  _presets.init(*this);
  _tempo.init(*this);
  _effect.init(*this);
  _lfo.init(*this);
  _env.init(*this);
  _dly.init(*this);

  _info.build();
  _edit.build();
  _presets.build();
  _tempo.build();
  _effect.build();
  _lfo.build();
  _env.build();
  _dly.build();
  _info.post_build();

  // Must follow the section builds: before them the meta-controls have no control to give a top
  // layer to.
  setup_top_layer_pic();

  // A null window skips only the calls on the window; the background and the tree of groups are
  // still prepared.
  auto* window = static_cast<direzi::WindowCocoa*>(_window_ptr);
  _bkg_item.set_picture(pic(sanguel_ed::BKG_PIC));
  _bkg_item.refresh_coord(direzi::Coord2D(0, 0));
  if (window != nullptr) window->set_background_root(_bkg_item);
  build_layout();
  _root_split.refresh_coord(direzi::Coord2D(0, 0));
  if (window != nullptr) {
    window->set_ctrl_group_root(_root_split);
    window->set_max_size(direzi::Coord2D(_width, _height));
    window->set_size(direzi::Coord2D(_width, _height));
  }
  return 0;
}

void SanguelGui::setup_top_layer_pic() {
  for (int i = 0; i < _dsp_ptr->get_nbr_param(); ++i) {
    direzi::ControlInterface* c = _mcl[std::uint64_t(i)].use_control();
    if (c == nullptr) {
      ZOLT_LOG_ERROR("SanguelGui::setup_top_layer_pic : parameter %1% has no control.", i);
      continue;
    }
    // Layers 0 to 2, the range that set_control_top_layer_pic accepts. Layer 0 gets no picture
    // here and is the one shown at first.
    c->set_top_layer_nbr_pic(3);
    c->set_top_layer_pic(1, pic("tl_01_1"));
    c->set_top_layer_pic(2, pic("tl_01_0"));
    c->set_cur_top_layer_pic(0);
  }
}

void SanguelGui::do_open() {
  for (std::uint64_t i = 0; i < _mcl.size(); ++i) _mcl[i].update_param();
  // Cleared before the tempo is read: a change that arrives in between raises the flag again and
  // is shown at the next tick instead of being lost.
  _tempo_pending.store(false, std::memory_order_relaxed);
  _tempo.check_tempo_ctrl();
}

void SanguelGui::do_opened() { _timer.start(TICK_PERIOD, *use_window()); }

void SanguelGui::do_close() { _timer.stop(); }

bool SanguelGui::check_index(int index, const char* what_0) const {
  // Calls that arrive before the build are refused too, as the list may still be empty then.
  if (_built_flag && index >= 0 && index < _nbr_param) return true;
  ZOLT_LOG_ERROR("SanguelGui::%1% : parameter index %2% refused.", what_0, index);
  return false;
}

void SanguelGui::set_param(int index, float norm_value, int priority) {
  if (!check_index(index, "set_param")) return;
  _mcl.set_param(index, double(norm_value), priority);
}

// The tempo value itself is dropped and only the flag is raised, so several changes between two
// ticks cost one refresh.
void SanguelGui::set_tempo(float) { _tempo_pending.store(true, std::memory_order_release); }

void SanguelGui::apply_pending_tempo() {
  // The built flag is tested first so that a change arriving before the build stays pending
  // instead of being consumed.
  if (!_built_flag || !_tempo_pending.exchange(false, std::memory_order_acq_rel)) return;
  _tempo.check_tempo_ctrl();
  _mcl[0].update_param();
}

void SanguelGui::set_control_top_layer_pic(int index, int layer) {
  if (!check_index(index, "set_control_top_layer_pic")) return;
  if (layer < 0 || layer > 2) {
    ZOLT_LOG_ERROR("SanguelGui::set_control_top_layer_pic : layer %1% refused.", layer);
    return;
  }
  direzi::ControlInterface* c = _mcl[std::uint64_t(index)].use_control();
  if (c != nullptr) c->set_cur_top_layer_pic(layer);
}

const direzi::Picture& SanguelGui::frame_pic(const char* first_0, int k) const {
  const int first = get_pic_index(first_0);
  // Frames of a family must be consecutive in the picture table. With 107 pictures, a family
  // starting at 105 has room for k = 0 and 1; k = 2 gives 107 and is refused.
  if (first < 0 || k < 0 || first + k >= NBR_PIC) {
    ZOLT_LOG_ERROR("SanguelGui : picture %1% + %2% is not in the table.", first_0, k);
    return get_pic(-1L);
  }
  return get_pic(long(first + k));
}

// The cast by reference throws on another DSP type; build has already refused such a DSP.
rezi::TimeUnit& SanguelGui::get_time_unit() const { return dynamic_cast<SanguelDsp&>(*_dsp_ptr).get_time_unit(); }

void SanguelGui::change_time_unit(const rezi::TimeUnit& unit) {
  rezi::TimeUnit& tu = get_time_unit();
  tu.set_unit(unit.get_unit());
  _lfo.change_time_unit(tu);
  _dly.change_time_unit(tu);
}

// Passes the DSP's own unit back in, so the unit stays as it is and the LFO and delay sections
// just redisplay.
void SanguelGui::change_time_unit() { change_time_unit(get_time_unit()); }

void SanguelGui::set_main_mgr(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index) {
  basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
  _edit.setup_param_val_tb(*val);
  basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
  _edit.setup_param_unit_tb(*unit);
  basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
  _edit.setup_param_name_tb(*name);
  // The manager gets its own three text boxes, dressed by the edit section but attached to the
  // edit group, so the parameter's name, value and unit appear there and not beside its control.
  rezi::bind_main_param(mgr, _master_mgr, _edit_cgi, val, unit, name, listener, *_master_mgr.use_dsp(), index);
  // Where the edition has name plates, the name box shows only its plate: "tb_02_00" for
  // parameter 1 to "tb_02_10" for 11.
  if (sanguel_ed::NAME_PLATES && index > 0) name->set_background(frame_pic("tb_02_00", index - 1));
  mgr.associate_param();
}
