#pragma once

#include "rezi/MPCSelMode.h"
#include "rezi/NumParamMgrInterface2.h"

namespace rezi {

// The selection commands of the MIDI section: selecting one brings up the meta-control group
// editor of its parameter. The group editor is reached through its main-parameter editor
// interface; neither the editor nor the selection mode is owned.
class ParamMidiCmdMain : public NumParamMgrInterface2 {
public:
  void init(MainParamMgrInterface& group_mgr) { _group_mgr_ptr = &group_mgr; }
  MainParamMgrInterface* use_group_mgr() const { return _group_mgr_ptr; }
  void select() override;
  void deselect() override {}

private:
  MainParamMgrInterface* _group_mgr_ptr = nullptr;
};

// Selects the group editor only while the selection mode is 1.
class ParamMidiCmdMod : public NumParamMgrInterface2 {
public:
  void init(MainParamMgrInterface& group_mgr, MPCSelMode& sel_mode) {
    _group_mgr_ptr = &group_mgr;
    _sel_mode_ptr = &sel_mode;
  }
  MainParamMgrInterface* use_group_mgr() const { return _group_mgr_ptr; }
  void select() override;
  void deselect() override {}

private:
  MainParamMgrInterface* _group_mgr_ptr = nullptr;
  MPCSelMode* _sel_mode_ptr = nullptr;
};

}  // namespace rezi
