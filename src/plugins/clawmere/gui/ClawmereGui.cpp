// The editor operations that both editions share: loading the skin by the edition's tables, the
// build-once state, opening and closing with the meters, the picture look-ups, the host values
// and the binding of a parameter editor to the numeric display.
#include <ClawmereGui.h>

#include "clawmere/ClawmereDsp.h"
#include "direzi/Invalidate.h"
#include "direzi/TextBox.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/EffectParamBinding.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NumParamMgrInterface.h"
#include "zolt/zdbg/Log.h"

namespace {

const direzi::Picture EMPTY_PIC;

}  // namespace

std::map<std::string, int> ClawmereGui::_pic_ref_map;

ClawmereGui::ClawmereGui() : EffectGui("ClawmereGui", W_TOTAL, H_TOTAL) {}

// The editor owns its window and its host bridge; the window goes before the controls. A window
// still open is closed first, so that the meters' and the diode's timers stop while the control
// groups they report to still exist (the DSP may be gone already: it is not touched).
ClawmereGui::~ClawmereGui() {
  _presets.restore();
  if (is_opened() && _window_ptr != nullptr) use_window()->close();
  delete_window_and_host();
}

// The pictures in the table's order up to the first one missing, then the fonts; -1 when one
// cannot be read.
int ClawmereGui::load() {
  const rezi::GraphRscMixinPicRef* table = pic_table();
  const int ret = graph_rsc_load_pic(table, NBR_PIC);
  for (int i = 0; i < NBR_PIC; ++i) {
    if (rezi::GraphRscMixin::get_pic(long(i)).get_data() == nullptr) break;
    _pic_ref_map[table[i]._name_0] = i;
  }
  if (ret != 0) return -1;
  return graph_rsc_load_font(font_table(), NBR_FONTS) != 0 ? -1 : 0;
}

void ClawmereGui::restore() { _presets.restore(); }

const direzi::Picture& ClawmereGui::get_pic(long index) const {
  if (index < 0 || index >= long(NBR_PIC) || index >= long(get_nbr_pic())) {
    ZOLT_LOG_ERROR("ClawmereGui: no picture at index %1%", index);
    return EMPTY_PIC;
  }
  return rezi::GraphRscMixin::get_pic(index);
}

const direzi::Picture& ClawmereGui::get_pic(const char* name_0) const {
  const int index = get_pic_index(name_0);
  if (index < 0) {
    ZOLT_LOG_ERROR("ClawmereGui: no picture named %1%", name_0 != nullptr ? name_0 : "(null)");
    return EMPTY_PIC;
  }
  return get_pic(long(index));
}

int ClawmereGui::get_pic_index(const char* name_0) const {
  if (name_0 == nullptr) return -1;
  const auto it = _pic_ref_map.find(name_0);
  return it != _pic_ref_map.end() ? it->second : -1;
}

int ClawmereGui::build_sections() {
  _mcl.resize(std::uint64_t(_nbr_param));
  _mgr.set_mcl_ptr(&_mcl);
  _mgr.set_host_gui_ptr(_host_ptr);
  _mgr.set_current_mgr_ptr(nullptr);
  _mgr.set_dsp(*_dsp_ptr);

  _master.init(*this);
  _presets.init(*this);
  _web.init(*this);
  _master.build();
  _presets.build();
  const int ret = _web.build();
  if (ret != 0) return ret;
  _web.post_build();
  setup_top_layer_pic();
  return 0;
}

void ClawmereGui::show_trees(int w_presets, int w_edit, int w_setup, int h_top, int h_main) {
  _cgs_top.push_back(_cgi_presets, w_presets);
  _cgs_top.push_back(_cgi_edit, w_edit);
  _cgs_top.push_back(_cgi_web, w_setup);
  _cgs_root.push_back(_cgs_top, h_top);
  _cgs_root.push_back(_cgi_master, h_main);
  _cgs_root.refresh_coord(direzi::Coord2D(0, 0));

  if (auto* window = static_cast<direzi::WindowCocoa*>(_window_ptr)) {
    window->set_background_root(_bkg_root);
    window->set_ctrl_group_root(_cgs_root);
    window->set_max_size(direzi::Coord2D(_width, _height));
    window->set_size(direzi::Coord2D(_width, _height));
  }
  direzi::Invalidate inv(0, 0, _width, _height);
  _cgs_root.send_message(inv);
}

// Overlay pictures 1 ("tl_01_1") and 2 ("tl_01_0") of every parameter's control, none shown.
void ClawmereGui::setup_top_layer_pic() {
  for (int i = 0; i < _nbr_param && std::uint64_t(i) < _mcl.size(); ++i) {
    direzi::ControlInterface* c = _mcl[std::uint64_t(i)].use_control();
    if (c == nullptr) continue;
    direzi::Picture on = get_pic("tl_01_1");
    direzi::Picture off = get_pic("tl_01_0");
    direzi::Coord2D hot;
    if (top_layer_hot(i, hot)) {
      on.set_hot(hot);
      off.set_hot(hot);
    }
    c->set_top_layer_nbr_pic(3);
    c->set_top_layer_pic(1, on);
    c->set_top_layer_pic(2, off);
    c->set_cur_top_layer_pic(0);
  }
}

void ClawmereGui::do_open() {
  for (int i = 0; i < _nbr_param && std::uint64_t(i) < _mcl.size(); ++i) _mcl[std::uint64_t(i)].update_param();
  if (auto* dsp = dynamic_cast<ClawmereDsp*>(_dsp_ptr)) {
    dsp->enable_rms(true);
    dsp->enable_output_clipping_detection(true);
  }
  _master.open();
}

void ClawmereGui::do_close() {
  if (auto* dsp = dynamic_cast<ClawmereDsp*>(_dsp_ptr)) {
    dsp->enable_rms(false);
    dsp->enable_output_clipping_detection(false);
  }
}

void ClawmereGui::set_main_mgr(basic::SharedPtr<rezi::NumParamMgrInterface> mgr,
                               basic::SharedPtr<rezi::NumValListenerInterface> listener, int index) {
  basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
  set_num_val_main_tb(*val);
  basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
  set_num_unit_main_tb(*unit);
  basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
  set_num_unit_name_tb(*name);
  rezi::bind_main_param(*mgr.get(), _mgr, _cgi_edit, val, unit, name, *listener.get(), *_dsp_ptr, index);
  mgr.get()->associate_param();
}

