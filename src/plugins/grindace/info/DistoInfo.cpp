#include "grindace/info/DistoInfo.h"

#include "grindace/DistType.h"
#include "grindace/DistoFactory.h"

#include <algorithm>

DistoInfo DistoInfo::_instance;

void DistoInfo::DistoInfoElem::init(basic::SharedPtr<DistoDspInterface> obj) {
  if (obj.is_null()) {
    return;
  }
  _add_param_flag = obj->has_additional_parameter();
  _bias_flag = obj->has_bias();
}

void DistoInfo::DistoInfoElem::restore() {
  _add_param_flag = false;
  _bias_flag = false;
}

DistoInfo::DistoInfo() {
  _elem_arr.resize(DistType::NBR_TYPES);
  const DistoFactory& factory = DistoFactory::use_instance();
  for (int t = 0; t < DistType::NBR_TYPES; ++t) {
    DistoPair pair;
    factory.create_gain_mapped_disto(pair, t);
    _elem_arr[std::uint64_t(t)].init(pair[0]);
  }
}

const DistoInfo::DistoInfoElem* DistoInfo::find(int type) const {
  const long n = long(_elem_arr.size());
  if (n == 0) {
    return nullptr;
  }
  return &_elem_arr[std::uint64_t(std::clamp(long(type), 0L, n - 1))];
}

bool DistoInfo::dist_has_bias(int type) const {
  const DistoInfoElem* e = find(type);
  return e != nullptr && e->has_bias();
}

bool DistoInfo::dist_has_additional_parameter(int type) const {
  const DistoInfoElem* e = find(type);
  return e != nullptr && e->has_additional_parameter();
}
