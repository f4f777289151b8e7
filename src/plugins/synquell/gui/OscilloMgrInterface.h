#pragma once
// What a modulated parameter's editor asks of the oscilloscope: follow a parameter's
// modulation, or stop following it.

class FullFbtParamBase;

class OscilloMgrInterface {
public:
  virtual ~OscilloMgrInterface() = default;

  void select(FullFbtParamBase* param_ptr) { do_select(param_ptr); }
  void unselect(FullFbtParamBase* param_ptr) { do_unselect(param_ptr); }

protected:
  virtual void do_select(FullFbtParamBase* param_ptr) = 0;
  virtual void do_unselect(FullFbtParamBase* param_ptr) = 0;
};
