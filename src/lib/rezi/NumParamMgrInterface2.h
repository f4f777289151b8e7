#pragma once

namespace rezi {

// A parameter editor (or a command standing in for one) that can be selected and deselected.
class NumParamMgrInterface2 {
public:
  virtual ~NumParamMgrInterface2() = default;
  virtual void select() = 0;
  virtual void deselect() = 0;
};

// The editor of a main parameter, which also highlights its parameter's controls.
class MainParamMgrInterface : public NumParamMgrInterface2 {
public:
  virtual void check_param_highlight() = 0;
};

}  // namespace rezi
