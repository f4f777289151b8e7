#pragma once
// The distortion effect's editor object: a fixed window of 736 x 617 with the information,
// edit, preset, tempo and effect pages, the skin, one meta-control per parameter, the
// main-parameter and hidden-parameter masters and one timer (1/30 s) shared by the pages'
// periodic clients. Built once by set_default_state; the DSP's level and spectrum taps run
// while the window is open. Main thread only.

#include "GuiEdit.h"
#include "GuiConstants.h"
#include "GuiEffect.h"
#include "GuiInfo.h"
#include "GuiPresets.h"
#include "GuiSetup.h"
#include "GuiTempo.h"
#include "HiddenParams.h"
#include "MeterListeners.h"

#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/PushButton.h"
#include "direzi/TimerMultiClient.h"
#include "rezi/EffectGui.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/HPListenerBase.h"
#include "rezi/HPMgr.h"
#include "rezi/MasterMgr.h"
#include "rezi/MetaControl.h"
#include "rezi/TimeUnit.h"

namespace direzi {
class MenuNodeInterface;
class WindowInterface;
}  // namespace direzi
namespace rezi {
class HPGuiCmdInterface;
class HPGuiMgrInterface;
class NumParamMgrInterface;
class NumValListenerInterface;
}  // namespace rezi

class GrindaceGui : public rezi::EffectGui, public rezi::GuiSetupInterface {
public:
  // The period of the shared timer, in seconds.
  static constexpr double TIMER_PERIOD = double(1.0f / 30);

  GrindaceGui();
  // Deletes the window and the host bridge it was given; the DSP is not touched.
  ~GrindaceGui() override;
  GrindaceGui(const GrindaceGui&) = delete;
  GrindaceGui& operator=(const GrindaceGui&) = delete;

  // 0, or the hidden-parameter manager's status; throws std::runtime_error when the skin
  // cannot be read.
  int init() override;
  // Builds the editor once (EffectGui); a later call after a restore binds the setup menu's
  // entries and the meters' taps again.
  void set_default_state() override;
  void restore() override;
  // The window (a direzi::WindowInterface), owned from here on.
  void set_msg_mgr_ptr(void* msg_mgr) override;
  // Indices outside the built meta-control list are ignored.
  void set_param(int index, float norm_value, int priority) override;
  void update_bank(const rezi::BankManager& bank) override;
  // Re-checks the tempo controls and shows parameter 0's current value; the argument is not used.
  void set_tempo(float bpm) override;
  // Indices outside the built meta-control list are ignored.
  void set_control_top_layer_pic(int index, int pic) override;
  rezi::SetupMgr& use_setup_mgr() override;

  // For the pages.
  rezi::MetaControlList& use_mcl() override { return _mcl; }
  direzi::CtrlGroupItem& use_top_cgi() { return _top_cgi; }
  direzi::CtrlGroupItem& use_mid_cgi() { return _mid_cgi; }
  direzi::CtrlGroupItem& use_btm_cgi() { return _btm_cgi; }
  GuiSetup& use_gui_setup() { return _gui_setup; }
  const GuiSetup& use_gui_setup() const { return _gui_setup; }
  direzi::TimerMultiClient& use_timer_multi_client() { return _timer; }
  rezi::HPGuiCmdInterface& use_hp_gui_cmd();
  rezi::HPGuiMgrInterface& use_hp_gui_mgr();
  direzi::MenuNodeInterface& use_tessaly_menu_list();
  rezi::MasterMgr& use_master_mgr() { return _master_mgr; }
  rezi::HPMasterMgr& use_hp_master_mgr() { return _hp_master_mgr; }

  // 0; the pages' init and build statuses are theirs to log.
  int build() override;
  // The skin's status (GuiSetup::load_rsc).
  int load() override;
  // setup_main_param, then the manager's associate_param.
  void set_main_mgr(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index);
  // Gives a main-parameter editor its value, unit and name text boxes, its value text box
  // listener and its value listener bound to the parameter.
  void setup_main_param(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index);
  // The DSP's time unit to the preset page.
  void change_time_unit();
  // The kind of the given unit to the DSP (its tempo stays the DSP's), then to the preset page.
  void change_time_unit(const rezi::TimeUnit& unit);
  rezi::TimeUnit& get_time_unit() const;

  // For the tests.
  int get_nbr_param() const { return _nbr_param; }
  GuiInfo& use_info() { return _info; }
  GuiEdit& use_edit() { return _edit; }
  GuiPresets& use_presets() { return _presets; }
  GuiTempo& use_tempo() { return _tempo; }
  GuiEffect& use_effect() { return _effect; }
  HPGuiMgr& use_hp_gui_mgr_obj() { return _hp_gui_mgr; }
  direzi::PushButton& use_deselect_button() { return _deselect_pb; }

private:
  // The shared timer's client of the editor itself: shows the hidden-parameter changes that
  // other threads handed over.
  class HpTick : public direzi::MessageHandlerInterface {
  public:
    explicit HpTick(HPGuiMgr& mgr) : _mgr(mgr) {}
    int send_message(direzi::MessageInterface&) override {
      _mgr.flush_pending();
      return 0;
    }

  private:
    HPGuiMgr& _mgr;
  };

  void do_open() override;
  // The shared timer, the DSP's taps and meters, the main display, and times in beats.
  void do_opened() override;
  void do_close() override;
  bool check_index(int index) const;

  GuiInfo _info;
  GuiEdit _edit;
  GuiPresets _presets;
  GuiTempo _tempo;
  GuiEffect _effect;
  GuiSetup _gui_setup;
  direzi::CtrlGroupSplit _root_split{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupItem _root_cgi;
  direzi::CtrlGroupItem _mid_cgi;
  direzi::CtrlGroupItem _top_cgi;
  direzi::CtrlGroupItem _btm_cgi;
  direzi::BackgroundItem _bkg;
  rezi::MetaControlList _mcl;
  rezi::MasterMgr _master_mgr;
  direzi::PushButton _deselect_pb;
  ListenerDeselect _deselect_listener;
  rezi::HPGuiCmd _hp_gui_cmd;
  HPGuiMgr _hp_gui_mgr;
  rezi::HPMasterMgr _hp_master_mgr;
  HpTick _hp_tick{_hp_gui_mgr};
  direzi::TimerMultiClient _timer;
  // restore ran on the built editor: set_default_state binds again what it unbound.
  bool _restored_flag = false;
  bool _bank_taken_flag = false;
};
