#pragma once
// Editor selection: each family of editors has one master manager that records its current
// editor; selecting an editor deselects the master's previous one.

#include "rezi/NumParamMgrInterface2.h"

namespace rezi {

class DspInterface;
class HostGuiInterface;
class MetaControlList;
class NumParamMgrInterface;

template <class E>
class MasterMgrTpl {
public:
  MasterMgrTpl() = default;
  MasterMgrTpl(MetaControlList* mcl_ptr, HostGuiInterface* host_ptr, DspInterface& dsp)
      : _host_ptr(host_ptr), _mcl_ptr(mcl_ptr), _dsp_ptr(&dsp) {}
  virtual ~MasterMgrTpl() = default;

  void set_mcl_ptr(MetaControlList* ptr) { _mcl_ptr = ptr; }
  MetaControlList* use_mcl_ptr() const { return _mcl_ptr; }
  void set_host_gui_ptr(HostGuiInterface* ptr) { _host_ptr = ptr; }
  HostGuiInterface* use_host_gui_ptr() const { return _host_ptr; }
  void set_current_mgr_ptr(E* ptr) { _current_ptr = ptr; }
  E* use_current_mgr_ptr() const { return _current_ptr; }
  void set_dsp(DspInterface& dsp) { _dsp_ptr = &dsp; }
  DspInterface* use_dsp() const { return _dsp_ptr; }

private:
  HostGuiInterface* _host_ptr = nullptr;
  MetaControlList* _mcl_ptr = nullptr;
  E* _current_ptr = nullptr;
  DspInterface* _dsp_ptr = nullptr;
};

// The master of the effects' numeric editors.
class MasterMgr : public MasterMgrTpl<NumParamMgrInterface> {
public:
  using MasterMgrTpl::MasterMgrTpl;
};

class MasterMgr2 : public MasterMgrTpl<NumParamMgrInterface2> {
public:
  using MasterMgrTpl::MasterMgrTpl;
};

}  // namespace rezi
