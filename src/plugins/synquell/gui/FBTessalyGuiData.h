#pragma once
// The editor as one static structure: every section, pane, manager, listener, shared timer and
// the meta-control list, created with the window object and destroyed with it (members in
// reverse order). Nothing of the window is created or destroyed in between. Both editions share
// it; an edition's own sections (FbtGuiDataEdition.h) follow the parameter-editor section.

#include <string>

#include <CopyPasteModulation.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiDataEdition.h>
#include <FbtGuiLayout.h>
#include <FbtHPGuiMgr.h>
#include <FbtPresetMgr.h>
#include <GuiEdit.h>
#include <GuiEffect.h>
#include <GuiInfo.h>
#include <GuiMaster.h>
#include <GuiMidi.h>
#include <GuiMod.h>
#include <GuiOscilloMgr.h>
#include <GuiTempo.h>
#include <GuiTessaly.h>
#include <SplProcGui.h>
#include "direzi/TimerMultiClient.h"
#include "rezi/CopyPaste.h"
#include "rezi/HPListenerBase.h"
#include "rezi/HPMgr.h"
#include "rezi/MasterMgr.h"
#include "rezi/MetaControl.h"

class FBTessalyGuiData {
public:
  static constexpr int NBR_PRESETS = 12;

  FBTessalyGuiData() = default;
  FBTessalyGuiData(const FBTessalyGuiData&) = delete;
  FBTessalyGuiData& operator=(const FBTessalyGuiData&) = delete;
  virtual ~FBTessalyGuiData() = default;

  GuiTempo _gui_tempo;
  GuiInfo _gui_info;
  GuiEdit _gui_edit;
  FBT_GUI_DATA_EDITION_SECTIONS
  GuiEffect _gui_effect;
  GuiMod _gui_mod;
  GuiOscilloMgr _oscillo_mgr;
  GuiMaster _gui_master;
  GuiTessaly _gui_tessaly;
  GuiMidi _gui_midi;
  FbtGuiLayout _gui_layout;
  FbtGuiCtrlSetup _ctrl_setup;
  FbtPresetMgr _preset_mgr{NBR_PRESETS};
  rezi::MetaControlList _mcl;
  rezi::MasterMgr2 _master_mgr;
  rezi::HPGuiCmd _hp_gui_cmd;
  FbtHPGuiMgr _hp_gui_mgr;
  rezi::HPMasterMgr _hp_master_mgr;
  CopyPasteModulation _copy_paste;
  rezi::CopyCtrlListener _copy_listener;
  rezi::PasteCtrlListener _paste_listener;
  SplProcGui _spl_proc_gui;
  direzi::TimerMultiClient _timer_multi_client_slow;
  direzi::TimerMultiClient _timer_multi_client_fast;
  std::string _pref_path;
};
