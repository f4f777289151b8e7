#pragma once

#include <vector>

#include "basic/SharedPtr.h"
#include "rezi/DspInterface.h"
#include "rezi/HPInterfaces.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

// The DSP-side registry of hidden parameters; the position is the hidden index.
class HPDspMgr : public HPDspMgrInterface {
public:
  void register_param(basic::SharedPtr<NormalizedParamInterface> param) override;
  int get_nbr_param() const override { return _nbr_param; }
  // An index outside the registry is refused: set_param ignores it, use_param_ref throws
  // std::out_of_range.
  NormalizedParamInterface& use_param_ref(int index) override;
  const NormalizedParamInterface& use_param_ref(int index) const override;
  void set_param(int index, float norm_value) override;
  void restore();

private:
  std::vector<basic::SharedPtr<NormalizedParamInterface>> _param_list;
  int _nbr_param = 0;
};

// Sets a change on the DSP side, then tells the GUI side when one is attached.
class HPMainMgr : public HPMainMgrInterface {
public:
  void set_param(int index, float norm_value) override;
  int get_nbr_param() const override;
  NormalizedParamInterface& use_param_ref(int index) override;
  const NormalizedParamInterface& use_param_ref(int index) const override;
  void set_dsp_mgr(HPDspMgrInterface& mgr) override { _dsp_mgr = &mgr; }
  void set_gui_mgr(HPGuiMgrInterface& mgr) override { _gui_mgr = &mgr; }
  // A GUI that goes away detaches itself; bus changes then reach the DSP side only.
  void clear_gui_mgr() { _gui_mgr = nullptr; }

private:
  HPDspMgrInterface& use_dsp_mgr() const;

  HPDspMgrInterface* _dsp_mgr = nullptr;
  HPGuiMgrInterface* _gui_mgr = nullptr;
};

// A command front of the bus for one side; it forwards to the main manager.
template <class Base>
class HPCmd : public Base {
public:
  void set_main_mgr(HPMainMgrInterface& mgr) { _main_mgr = &mgr; }
  HPMainMgrInterface& use_main_mgr() const { return *_main_mgr; }
  // Before the bus is linked a change goes nowhere and the count is 0.
  void set_param(int index, float norm_value) override {
    if (_main_mgr != nullptr) _main_mgr->set_param(index, norm_value);
  }
  int get_nbr_param() const override { return _main_mgr != nullptr ? _main_mgr->get_nbr_param() : 0; }

private:
  HPMainMgrInterface* _main_mgr = nullptr;
};

class HPDspCmd : public HPCmd<HPDspCmdInterface> {};
class HPGuiCmd : public HPCmd<HPGuiCmdInterface> {};

// The bus members of a product DSP.
class HPDspPart : public virtual DspInterface {
public:
  int init_hp() {
    _hp_dsp_cmd.set_main_mgr(_hp_main_mgr);
    _hp_main_mgr.set_dsp_mgr(_hp_dsp_mgr);
    return 0;
  }
  void restore_hp() { _hp_dsp_mgr.restore(); }

  HPMainMgr& use_hp_main_mgr() { return _hp_main_mgr; }
  HPDspCmd& use_hp_dsp_cmd() { return _hp_dsp_cmd; }
  HPDspMgr& use_hp_dsp_mgr() { return _hp_dsp_mgr; }

private:
  HPMainMgr _hp_main_mgr;
  HPDspCmd _hp_dsp_cmd;
  HPDspMgr _hp_dsp_mgr;
};

}  // namespace rezi
