#pragma once
// The editor as one static structure: every section, pane, manager, listener, shared timer and
// the meta-control list, created when the editor first opens and destroyed with the window
// object (members in reverse order). Nothing of the window is created or destroyed in between.
// Both editions share it; an edition's own sections (FbtGuiDataEdition.h) follow the
// parameter-editor section.
//
// What the instance needs from its creation on, editor or not, is apart (FBTessalyGuiLinks): the
// hidden-parameter manager and its command, which the DSP's hub reaches; the sample status the
// DSP reports to; the setup menu, which the adapter reaches right after creating the object; and
// the preference path.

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
#include "rezi/SetupMgr.h"

class FBTessalyGuiLinks {
public:
  FBTessalyGuiLinks() = default;
  FBTessalyGuiLinks(const FBTessalyGuiLinks&) = delete;
  FBTessalyGuiLinks& operator=(const FBTessalyGuiLinks&) = delete;
  virtual ~FBTessalyGuiLinks() = default;

  rezi::HPGuiCmd _hp_gui_cmd;
  FbtHPGuiMgr _hp_gui_mgr;
  SplProcGui _spl_proc_gui;
  rezi::SetupMgr _setup_mgr{true, false};  // web entries, no NRPN entry
  std::string _pref_path;
};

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
  rezi::HPMasterMgr _hp_master_mgr;
  CopyPasteModulation _copy_paste;
  rezi::CopyCtrlListener _copy_listener;
  rezi::PasteCtrlListener _paste_listener;
  direzi::TimerMultiClient _timer_multi_client_slow;
  direzi::TimerMultiClient _timer_multi_client_fast;
};
