#pragma once

#include "basic/fnc.h"
#include "rezi/MidiAutoParam.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

// A parameter of a modulation wrapper shown as a percentage: its law maps the normalised
// value to the real one (Law::conv_n_to_d, Law::conv_d_to_n); the name has no prefix and the
// derived class gives the suffix, the printing and the scanning.
template <class Law>
class ModParamPctTpl : public virtual MidiAutoParam, public virtual ParamNamed {
public:
  void init(double default_value, int index, const char* name) override {
    init_named(*this, default_value, index, name);
  }
  using MidiModParam::init;
  void get_unit(char* txt, long len) const override { basic::strncpy_0(txt, "%", len); }
  double denormalize_val(float norm) const override { return Law::conv_n_to_d(norm); }
  float normalize_val(double real) const override { return Law::conv_d_to_n(real); }

protected:
  void do_get_name_prefix(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
};

}  // namespace rezi
