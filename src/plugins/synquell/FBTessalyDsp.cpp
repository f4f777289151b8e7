#include "synquell/FBTessalyDsp.h"

void FBTessalyDsp::register_fbt_param(rezi::NormalizedParamInterface* param_ptr, FullFbtParamBase* fbt_ptr) {
  _fbt_params.emplace(param_ptr, fbt_ptr);
}

FullFbtParamBase* FBTessalyDsp::get_fbt_param(rezi::NormalizedParamInterface* param_ptr) const {
  const auto it = _fbt_params.find(param_ptr);
  return it == _fbt_params.end() ? nullptr : it->second;
}
