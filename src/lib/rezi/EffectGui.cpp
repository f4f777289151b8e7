#include "rezi/EffectGui.h"

#include "direzi/WindowInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

void EffectGui::set_dsp(DspInterface& dsp) {
  _dsp_ptr = &dsp;
  _nbr_param = dsp.get_nbr_param();
}

void EffectGui::get_max_window_size(int& width, int& height) const {
  width = _width;
  height = _height;
}

int EffectGui::open(void* parent_view) {
  direzi::WindowInterface* window = use_window();
  if (window == nullptr || !_built_flag) {
    ZOLT_LOG_ERROR("%1%::open : the editor is not built.", _name_0);
    return -1;
  }
  if (_opened_flag) return 0;
  window->set_resize_flag(_host_ptr->get_property("can_resize_window") != 0);
  do_open();
  const int ret = window->open(parent_view);
  if (ret != 0) {
    do_open_failed();
    ZOLT_LOG_ERROR("%1%::open : the window did not open (%2%).", _name_0, ret);
    return ret;
  }
  _opened_flag = true;
  do_opened();
  return 0;
}

int EffectGui::close() {
  if (!_opened_flag) return 0;
  do_close();
  use_window()->close();
  _opened_flag = false;
  return 0;
}

void EffectGui::delete_window_and_host() {
  delete use_window();
  _window_ptr = nullptr;
  delete _host_ptr;
  _host_ptr = nullptr;
}

}  // namespace rezi
