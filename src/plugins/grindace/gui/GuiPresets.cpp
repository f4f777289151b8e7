/*
 * Connects the preset buttons, morph knobs, text boxes and LEDs to the preset manager, the hidden
 * parameters and the DSP's LED manager, then lays them out in the editor's middle group. init
 * sizes the button array and makes the connections; build relies on both, since it looks the
 * buttons up by index and refreshes listeners that init connected. The preset manager and the key
 * LEDs work from the same LED manager of the DSP. The mode and time knobs also feed an edit
 * manager that handles their text boxes, while mapping, channel and sensitivity are reached
 * through menus.
 */
#include "GuiPresets.h"

#include <memory>
#include <string>

#include "GrindaceGui.h"
#include "GuiConstants.h"
#include "GuiSetup.h"
#include "HiddenParams.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/MouseClick.h"
#include "direzi/TimerMultiClient.h"
#include "grindace/GrindaceDsp.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ZwpbFileOp.h"

namespace {

GrindaceDsp& grindace_dsp(GrindaceGui& gui) { return dynamic_cast<GrindaceDsp&>(*gui.get_dsp()); }

void place(direzi::ControlInterface& ctrl, const direzi::Coord2D& pos) { ctrl.set_rel_coord(pos); }

}  // namespace

// Replays a file-load success as a main-button release sent to the indicator, so the button reacts
// through its ordinary mouse path. Before build sets the button, the call does nothing.
void GuiPresets::TessPresetLoadBankSuccessListener::notify_load_bank_success() {
  if (_pb == nullptr) return;
  direzi::MouseClick click(direzi::Rect(), direzi::Coord2D(0, 0), direzi::MouseMessage::MouseState_MAIN,
                           direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  _pb->send_message(click);
}

GuiPresets::GuiPresets()
    : _time_listener(rezi::TessalyMorphTimeNotches::_beat_arr, rezi::TessalyMorphTimeNotches::NBR) {}

// Reads the bank into a local manager first, so a failed read returns its code with the page's
// memories and the host untouched. The host is then given the preset manager's own bank, not the
// local one, which ends with this call.
int GuiPresets::take_factory_bank(rezi::DspInterface& dsp, rezi::HostGuiInterface& host) {
  rezi::BankManager factory(0);
  const int ret = rezi::ZwpbFileOp::load_bank_rsc("default_preset_bank", factory, dsp.get_converter());
  if (ret != 0) return ret;
  _tess_pre_mgr.set_bank_from_dsp(factory);
  host.update_dsp_bank(_tess_pre_mgr.use_bank());
  return 0;
}

int GuiPresets::init(GrindaceGui& gui) {
  _gui = &gui;
  const int n = _tess_pre_mgr.get_nbr_presets();
  // The array holds the n memories, then "all" at n, load at n + 1 and save at n + 2; with 12
  // memories these are 12, 13 and 14. It gets its size before the addresses below are taken,
  // because a later resize could move the buttons.
  _pb_arr.resize(std::uint64_t(n + 3));
  std::unique_ptr<direzi::ControlInterface*[]> num_arr(n > 0 ? new direzi::ControlInterface*[std::size_t(n)] : nullptr);
  for (int i = 0; i < n; ++i) num_arr[std::size_t(i)] = &_pb_arr[std::size_t(i)];
  init_leds();
  GrindaceDsp& dsp = grindace_dsp(gui);
  rezi::TessLedMgrInterface& leds = *dsp.use_led_mgr();
  _tess_pre_mgr.init(gui, &_prog_st_ld, num_arr.get(), _ff_mem, _pb_arr[std::size_t(n)], _pb_arr[std::size_t(n + 1)],
                     _pb_arr[std::size_t(n + 2)], leds, nullptr);
  _tess_pre_mgr.set_gui_transition_time(0.3f);
  if (rezi::HostGuiInterface* host = gui.get_host()) {
    const std::string dir = host->get_plugin_dir();
    // An empty folder name leaves the manager's bank folder as it was.
    if (!dir.empty()) _tess_pre_mgr.set_bank_dir(dir.c_str());
  }
  // The mode has no unit box, hence the null last argument; the time knob passes one.
  connect_tessaly_param(HP_MODE, _mode._ctrl, _mode._mgr, _mode._listener, _mode_edit, _mode_edit_listener, _mode_tb,
                        _mode_tb_listener, nullptr);
  connect_tessaly_param(HP_TIME, _time_knob, _time_mgr, _time_listener, _time_edit, _time_edit_listener, _time_tb,
                        _time_tb_listener, &_time_unit_tb);
  _offset_listener.init();
  connect_tessaly_menu_param(HP_MAPPING, _offset_ctrl, _offset_listener);
  _chn_listener.init();
  connect_tessaly_menu_param(HP_CHANNEL, _chn_ctrl, _chn_listener);
  _sens_listener.init();
  connect_tessaly_menu_param(HP_SENS, _sens_ctrl, _sens_listener);
  _dens_menu_mgr.init(static_cast<rezi::PMorpherCfInterface&>(dsp), 10000, 30000);
  // Cleared first so that running init again does not list the submenus twice.
  _menu_list.clear();
  _menu_list.set_label("Tessaly settings");
  _menu_list.push_back(_offset_listener.use_menu_list());
  _menu_list.push_back(_sens_listener.use_menu_list());
  _menu_list.push_back(_dens_menu_mgr.use_menu_list());
  _menu_list.push_back(_chn_listener.use_menu_list());
  return 0;
}

void GuiPresets::init_leds() {
  rezi::TessLedMgrInterface& leds = *grindace_dsp(*_gui).use_led_mgr();
  for (int i = 0; i < NBR_PRESETS; ++i) {
    KeyLed& k = _led_arr[i];
    // LED i follows memory i; build_leds later places it with the same index.
    k._listener.init(leds, i);
    k._led.push_back_listener(&k._listener);
  }
}

// Binds one knob to its hidden parameter and text box, then makes the knob's boxes one edit
// element. The edit listener is added to the knob itself, so using the knob also reaches the edit
// manager.
void GuiPresets::connect_tessaly_param(int index, direzi::PotInterp& knob, rezi::TessalyParamMgr& mgr,
                                       rezi::TessalyListenerCtrl& ctrl_listener, TessalyEditElement& edit,
                                       TessalyEditListener& edit_listener, direzi::TextBox& tb,
                                       rezi::TessalyListenerTb& tb_listener, direzi::TextBox* unit_tb) {
  HPGuiMgr& hp = dynamic_cast<HPGuiMgr&>(_gui->use_hp_gui_mgr());
  rezi::connect_tessaly_param(*hp.use_hp_mcl(), _gui->use_hp_gui_cmd(), index, hp.use_param_ref(index), knob, mgr,
                              ctrl_listener, tb, tb_listener, unit_tb);
  // The unit box joins the value box in the same element, so the time knob's two boxes are handled
  // together; the mode's list has one box.
  std::vector<direzi::TextBox*> tb_list{&tb};
  if (unit_tb != nullptr) tb_list.push_back(unit_tb);
  edit.init(_edit_mgr, edit_listener, tb_list);
  knob.push_back_listener(&edit_listener);
}

// For parameters set from a menu: an empty control stands in for the knob, so that the parameter
// still has a control to be bound to.
void GuiPresets::connect_tessaly_menu_param(int index, direzi::EmptyCtrl& ctrl, rezi::HPListenerBase& listener) {
  HPGuiMgr& hp = dynamic_cast<HPGuiMgr&>(_gui->use_hp_gui_mgr());
  rezi::connect_tessaly_menu_param(*hp.use_hp_mcl(), _gui->use_hp_gui_cmd(), index, hp.use_param_ref(index), ctrl,
                                   listener);
}

int GuiPresets::build() {
  const int n = _tess_pre_mgr.get_nbr_presets();
  const GuiSetup& setup = _gui->use_gui_setup();
  direzi::CtrlGroupItem& cgi = _gui->use_mid_cgi();
  _edit_mgr.set_edit_cgi(cgi);
  for (int i = 0; i < n; ++i) {
    setup.setup_pb_preset(_pb_arr[std::size_t(i)], i);
    // The memory positions must be consecutive in MiscCtrl, starting at MISC_CTRL_PRESET_0: memory
    // 3 uses MISC_CTRL_PRESET_0 + 3.
    place(_pb_arr[std::size_t(i)], GuiConstants::get_misc_ctrl_pos(GuiConstants::MiscCtrl(GuiConstants::MISC_CTRL_PRESET_0 + i)));
  }
  setup.setup_ff_mem(_ff_mem);
  place(_ff_mem, GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_MEM));
  direzi::PushButton& pb_all = _pb_arr[std::size_t(n)];
  setup.setup_pb_all(pb_all);
  place(pb_all, GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_ALL));
  pb_all.disable();
  setup.setup_pb_load(_pb_arr[std::size_t(n + 1)]);
  place(_pb_arr[std::size_t(n + 1)], GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_LOAD));
  setup.setup_pb_save(_pb_arr[std::size_t(n + 2)]);
  place(_pb_arr[std::size_t(n + 2)], GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_SAVE));
  for (int i = 0; i < n + 3; ++i) cgi.push_back(_pb_arr[std::size_t(i)]);
  cgi.push_back(_ff_mem);
  // The LEDs enter the group after the buttons whose positions they share.
  build_leds();
  setup.setup_pb_load_success(_pb_load_success);
  place(_pb_load_success, GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_LOAD_SUCCESS));
  cgi.push_back(_pb_load_success);
  // The button is set before the listener is registered, so a success notice finds it in place.
  _load_success_listener.set_button(_pb_load_success);
  _tess_pre_mgr.register_load_bank_success_listener(_load_success_listener);
  setup.setup_pot(_mode._ctrl, GuiSetup::POT_MIX_HP0);
  place(_mode._ctrl, GuiConstants::get_hidden_param_ctr_pos(HP_MODE));
  cgi.push_back(_mode._ctrl);
  setup.setup_pot(_time_knob, GuiSetup::POT_MIX_HP4);
  place(_time_knob, GuiConstants::get_hidden_param_ctr_pos(HP_TIME));
  cgi.push_back(_time_knob);
  // These controls have nothing to show and get a one-by-one box at the origin; they join the
  // group like the others.
  for (direzi::EmptyCtrl* c : {&_offset_ctrl, &_chn_ctrl, &_sens_ctrl}) {
    c->set_box(direzi::Rect(0, 0, 1, 1));
    place(*c, direzi::Coord2D(0, 0));
    cgi.push_back(*c);
  }
  init_tb(_mode_tb, GuiConstants::get_misc_tb_size(GuiConstants::MISC_TB_TESS_0));
  place(_mode_tb, GuiConstants::get_misc_tb_pos(GuiConstants::MISC_TB_TESS_0));
  init_tb(_time_tb, GuiConstants::get_misc_tb_size(GuiConstants::MISC_TB_TESS_1));
  place(_time_tb, GuiConstants::get_misc_tb_pos(GuiConstants::MISC_TB_TESS_1));
  init_tb(_time_unit_tb, GuiConstants::get_misc_tb_size(GuiConstants::MISC_TB_TESS_2));
  place(_time_unit_tb, GuiConstants::get_misc_tb_pos(GuiConstants::MISC_TB_TESS_2));
  _time_unit_tb.set_editable_flag(false);
  // The mode knob gets its notches before the listeners refresh the displays from the parameters.
  build_notch_lists();
  _mode._listener.update_display();
  _time_listener.update_display();
  _chn_listener.update_display();
  _sens_listener.update_display();
  _offset_listener.update_display();
  _dens_menu_mgr.update_display();
  // Makes the mode the active edit element at the start, until another knob is activated.
  _mode_edit_listener.activate();
  return 0;
}

void GuiPresets::build_leds() {
  const GuiSetup& setup = _gui->use_gui_setup();
  direzi::CtrlGroupItem& cgi = _gui->use_mid_cgi();
  for (int i = 0; i < NBR_PRESETS; ++i) {
    direzi::VuMeterLed& led = _led_arr[i]._led;
    setup.setup_vu_led_preset(led);
    place(led, GuiConstants::get_misc_ctrl_pos(GuiConstants::MiscCtrl(GuiConstants::MISC_CTRL_PRESET_0 + i)));
    // The LED's own timer is turned off because the editor's shared timer client drives it
    // instead.
    led.select_built_in_timer(false);
    _gui->use_timer_multi_client().add_client(led);
    cgi.push_back(led);
  }
}

void GuiPresets::build_notch_lists() {
  const rezi::NormalizedParamInterface& mode = _gui->use_hp_gui_mgr().use_param_ref(HP_MODE);
  _mode_notches.clear();
  // Each mode number from 0 to 6 goes through the parameter's own normalisation, so the notches
  // stay on the exact mode values if its mapping changes. NBR_MODES has to match the parameter's
  // range. The time knob's notches are not set here; its listener received the beat table in the
  // constructor.
  for (int v = 0; v < NBR_MODES; ++v) _mode_notches.push_back(double(mode.normalize_val(double(v))));
  _mode._ctrl.set_notch_list(_mode_notches);
}

void GuiPresets::init_tb(direzi::TextBox& tb, const direzi::Rect& rect) {
  GuiEdit::dress_tb(_gui->use_gui_setup(), tb, rect, true, direzi::TextFrame::Justification_CENTER, "", "tess text box");
}

void GuiPresets::change_time_unit(const rezi::TimeUnit& tu) { _time_listener.change_time_unit(tu); }
