#pragma once
// Which distortion types use the bias and the additional parameter, for the editor to dim the
// controls a type ignores. Filled from a table while the module loads (building the 111 types to
// ask them would cost the load tens of milliseconds); read without locks afterwards. A type
// above 111 answers as 111, a negative one as 0.

#include "basic/DynArray.h"
#include "basic/SharedPtr.h"
#include "grindace/DistoDspInterface.h"

class DistoInfo {
public:
  class DistoInfoElem {
  public:
    virtual ~DistoInfoElem() = default;

    // Takes the object's answers; an empty pointer leaves the flags as they are.
    void init(basic::SharedPtr<DistoDspInterface> obj);
    void set(bool bias_flag, bool add_param_flag) {
      _bias_flag = bias_flag;
      _add_param_flag = add_param_flag;
    }
    void restore();
    bool has_bias() const { return _bias_flag; }
    bool has_additional_parameter() const { return _add_param_flag; }

  private:
    bool _add_param_flag = false;
    bool _bias_flag = false;
  };

  DistoInfo();
  virtual ~DistoInfo() = default;

  static const DistoInfo& get_instance() { return _instance; }

  bool dist_has_bias(int type) const;
  bool dist_has_additional_parameter(int type) const;

private:
  // Before the catalogue is built (a reader in another module's static set-up) every type
  // answers false.
  const DistoInfoElem* find(int type) const;

  basic::DynArray<DistoInfoElem> _elem_arr;

  static DistoInfo _instance;
};
