#pragma once
// The GUI end of the hidden-parameter bus: listeners that send a user's edit as a bus command
// (no priority), the meta-controls that show bus changes on their controls, and the master
// manager of the hidden-parameter editors.

#include "basic/DynArray.h"
#include "direzi/DefaultEventListener.h"
#include "rezi/HPInterfaces.h"
#include "rezi/MetaControlTpl.h"

namespace direzi {
class ControlInterface;
}

namespace rezi {

class DspInterface;
class HPMetaControlList;
class MCParamMgr;
class NormalizedParamInterface;
class NumParamMgrInterface2;

class HPListenerBase : public direzi::DefaultEventListener {
public:
  double change_num_val_user(double val, int priority) override;

  virtual HPGuiCmdInterface* get_cmd() const { return _cmd_ptr; }
  virtual void set_cmd(HPGuiCmdInterface& cmd) { _cmd_ptr = &cmd; }
  virtual void associate_param(int index, NormalizedParamInterface& param);
  virtual const NormalizedParamInterface* use_param() const { return _param_ptr; }
  virtual NormalizedParamInterface* use_param() { return _param_ptr; }
  virtual void update_display();

  void set_meta_list(HPMetaControlList& list) { _meta_list_ptr = &list; }
  HPMetaControlList* use_meta_list() const { return _meta_list_ptr; }
  int get_param_index() const { return _param_index; }

private:
  HPMetaControlList* _meta_list_ptr = nullptr;
  HPGuiCmdInterface* _cmd_ptr = nullptr;
  int _param_index = -1;
  NormalizedParamInterface* _param_ptr = nullptr;
};

// A hidden-parameter listener of a group editor's slot.
class MCListenerBase : public HPListenerBase {
public:
  void set_param_mgr(MCParamMgr* mgr_ptr) { _mgr_ptr = mgr_ptr; }
  MCParamMgr* use_param_mgr() const { return _mgr_ptr; }

private:
  MCParamMgr* _mgr_ptr = nullptr;
};

// The listener always becomes the control's only listener.
class HPMetaControl : public MetaControlTpl<HPListenerBase, false> {};

class HPMetaControlList : public basic::DynArray<HPMetaControl> {};

// A GUI-side manager over the plug-in's hidden parameters: a bus change is shown with
// priority 0 on the meta-control of its index; an index outside the list or without a control
// changes nothing.
class HPGuiMgr : public HPGuiMgrInterface {
public:
  // Sizes the meta-control list to the source's hidden parameters.
  void init(HPMgrInterface& src);
  void set_param(int index, float norm_value) override;
  int get_nbr_param() const override;
  NormalizedParamInterface& use_param_ref(int index) override { return _src_ptr->use_param_ref(index); }
  const NormalizedParamInterface& use_param_ref(int index) const override { return _src_ptr->use_param_ref(index); }
  HPMetaControlList& use_meta_list() { return _meta_list; }

private:
  HPMgrInterface* _src_ptr = nullptr;
  HPMetaControlList _meta_list;
};

class HPMasterMgr {
public:
  virtual ~HPMasterMgr() = default;

  void set_cmd_ptr(HPGuiCmdInterface* ptr) { _cmd_ptr = ptr; }
  HPGuiCmdInterface* use_cmd_ptr() const { return _cmd_ptr; }
  void set_mcl_ptr(HPMetaControlList* ptr) { _mcl_ptr = ptr; }
  HPMetaControlList* use_mcl_ptr() const { return _mcl_ptr; }
  void set_current_mgr_ptr(NumParamMgrInterface2* ptr) { _current_ptr = ptr; }
  NumParamMgrInterface2* use_current_mgr_ptr() const { return _current_ptr; }
  void set_mgr_ptr(HPGuiMgrInterface* ptr) { _mgr_ptr = ptr; }
  HPGuiMgrInterface* use_mgr_ptr() const { return _mgr_ptr; }
  void set_dsp_ptr(DspInterface* ptr) { _dsp_ptr = ptr; }
  DspInterface* use_dsp_ptr() const { return _dsp_ptr; }

private:
  HPGuiCmdInterface* _cmd_ptr = nullptr;
  HPMetaControlList* _mcl_ptr = nullptr;
  NumParamMgrInterface2* _current_ptr = nullptr;
  HPGuiMgrInterface* _mgr_ptr = nullptr;
  DspInterface* _dsp_ptr = nullptr;
};

}  // namespace rezi
