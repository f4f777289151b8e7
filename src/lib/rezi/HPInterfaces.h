#pragma once
// The hidden-parameter bus: values that live like parameters but that the host never sees.
// A change from either side goes synchronously through one main manager, which sets the
// DSP-side parameter and then tells the GUI side.

#include "basic/SharedPtr.h"

namespace rezi {

class NormalizedParamInterface;

class HPCmdInterface {
public:
  virtual ~HPCmdInterface() = default;
  virtual void set_param(int index, float norm_value) = 0;
  virtual int get_nbr_param() const = 0;
};

class HPDspCmdInterface : public HPCmdInterface {};
class HPGuiCmdInterface : public HPCmdInterface {};

class HPMgrInterface : public HPCmdInterface {
public:
  virtual NormalizedParamInterface& use_param_ref(int index) = 0;
  virtual const NormalizedParamInterface& use_param_ref(int index) const = 0;
};

class HPDspMgrInterface : public HPMgrInterface {
public:
  virtual void register_param(basic::SharedPtr<NormalizedParamInterface> param) = 0;
};

class HPGuiMgrInterface : public HPMgrInterface {};

class HPMainMgrInterface : public HPMgrInterface {
public:
  virtual void set_dsp_mgr(HPDspMgrInterface& mgr) = 0;
  virtual void set_gui_mgr(HPGuiMgrInterface& mgr) = 0;
};

}  // namespace rezi
