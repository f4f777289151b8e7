#pragma once
// What a modulatable parameter's editor asks of the oscilloscope section: follow the selected
// parameter, or stop following it.

namespace fourbrine {
class FullFourbParamBase;
}

class OscilloMgrInterface {
public:
  virtual ~OscilloMgrInterface() = default;

  // Either may be given null: then only the scopes' sources change.
  virtual void select(fourbrine::FullFourbParamBase* param_ptr) = 0;
  virtual void unselect(fourbrine::FullFourbParamBase* param_ptr) = 0;
};
