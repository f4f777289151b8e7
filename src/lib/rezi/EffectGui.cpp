/*
 * Takes an effect's editor through loading, building, opening and closing, with flags that keep
 * each stage from running out of turn. The skin and controls are made either by init and
 * set_default_state or, for an editor built at its first opening, by ensure_built when open calls
 * it. Host values reach the controls through the meta-control list only once the build has
 * succeeded. The product's hooks run around the window's own open and close.
 */
#include "rezi/EffectGui.h"

#include "direzi/ControlInterface.h"
#include "direzi/WindowInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PresetManager.h"
#include "zolt/zdbg/Log.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace rezi {

int EffectGui::init() {
  if (_host_ptr != nullptr) _host_ptr->init();
  if (_build_at_open_flag) return 0;
  if (load() != 0) throw std::runtime_error(std::string(_name_0) + "::init() : Cannot initialize GUI.");
  _loaded_flag = true;
  return 0;
}

void EffectGui::set_default_state() {
  if (_built_flag || _build_at_open_flag) return;
  // The build runs only when both links are present, so set_dsp and set_host must have been called
  // before this.
  if (_dsp_ptr == nullptr || _host_ptr == nullptr || build() != 0) {
    throw std::runtime_error(std::string(_name_0) + "::set_default_state() : Cannot build GUI.");
  }
  _built_flag = true;
}

int EffectGui::ensure_built() {
  if (_built_flag) return 0;
  // An editor not meant for building at its opening is refused here, as set_default_state is its
  // only way to be built. A missing DSP or host does not set the failure flag, so a later call can
  // still succeed.
  if (!_build_at_open_flag || _failed_flag || _dsp_ptr == nullptr || _host_ptr == nullptr) return -1;
  try {
    if (!_loaded_flag) {
      if (load() != 0) {
        ZOLT_LOG_ERROR("%1% : Cannot initialize GUI.", _name_0);
        _failed_flag = true;
        return -1;
      }
      _loaded_flag = true;
    }
    if (build() != 0) {
      ZOLT_LOG_ERROR("%1% : Cannot build GUI.", _name_0);
      _failed_flag = true;  // a half-built editor is never built again
      return -1;
    }
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("%1% : Cannot build GUI (%2%).", _name_0, e.what());
    _failed_flag = true;
    return -1;
  }
  _built_flag = true;
  // As the host's notice of each value would have brought it, so that what its listeners show
  // (names, pictures) follows too; above every claim's priority, since a value only shown is
  // never sent back.
  constexpr int SHOW_PRIORITY = std::numeric_limits<int>::max();
  MetaControlList& mcl = use_mcl();
  // Bounded by both counts, since the DSP's number of parameters and the list's size come from
  // different places.
  for (int i = 0; i < _nbr_param && std::uint64_t(i) < mcl.size(); ++i) {
    mcl.set_param(i, double(_dsp_ptr->get_param_ref(i).get_val_norm()), SHOW_PRIORITY);
  }
  return 0;
}

void EffectGui::update_bank(const BankManager& bank) {
  if (PresetManager* memories = use_memories()) memories->set_bank_from_dsp(bank);
}

void EffectGui::set_param(int index, float norm_value, int priority) {
  MetaControlList& mcl = use_mcl();
  if (!_built_flag || index < 0 || std::uint64_t(index) >= mcl.size()) return;
  mcl.set_param(index, double(norm_value), priority);
}

void EffectGui::set_control_top_layer_pic(int index, int layer) {
  MetaControlList& mcl = use_mcl();
  if (!_built_flag || index < 0 || std::uint64_t(index) >= mcl.size() || layer < 0 || layer > 2) return;
  if (direzi::ControlInterface* c = mcl[std::uint64_t(index)].use_control()) c->set_cur_top_layer_pic(layer);
}

void EffectGui::set_dsp(DspInterface& dsp) {
  _dsp_ptr = &dsp;
  // Taken once, so a DSP whose parameter count changed later would have to be set again.
  _nbr_param = dsp.get_nbr_param();
}

void EffectGui::get_max_window_size(int& width, int& height) const {
  width = _width;
  height = _height;
}

int EffectGui::open(void* parent_view) {
  direzi::WindowInterface* window = use_window();
  if (window == nullptr || ensure_built() != 0) {
    ZOLT_LOG_ERROR("%1%::open : the editor is not built.", _name_0);
    return -1;
  }
  // A second open returns success without looking at parent_view; the editor must be closed before
  // it can move to another view.
  if (_opened_flag) return 0;
  GraphRscMixin::read_loaded_pics();
  window->set_resize_flag(_host_ptr->get_property("can_resize_window") != 0);
  do_open();
  const int ret = window->open(parent_view);
  if (ret != 0) {
    // do_open has already run by now, so its work is undone here. The opened flag is still false,
    // which means a later close would not do it.
    do_open_failed();
    ZOLT_LOG_ERROR("%1%::open : the window did not open (%2%).", _name_0, ret);
    return ret;
  }
  // Set before do_opened, so that is_opened already answers true inside that hook.
  _opened_flag = true;
  do_opened();
  return 0;
}

int EffectGui::close() {
  if (!_opened_flag) return 0;
  // Runs while the window is still open and is_opened still true, so the product can stop what
  // uses the window before it goes.
  do_close();
  use_window()->close();
  _opened_flag = false;
  return 0;
}

void EffectGui::delete_window_and_host() {
  // The stored void pointer is cast straight back to WindowInterface, so set_msg_mgr_ptr must have
  // been given a pointer of exactly that type, to an object made with new.
  delete use_window();
  // Clearing both pointers makes a repeated call harmless, as deleting null does nothing.
  _window_ptr = nullptr;
  delete _host_ptr;
  _host_ptr = nullptr;
}

}  // namespace rezi
