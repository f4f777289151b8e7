#include "grindace/info/DistoInfo.h"

#include "grindace/DistType.h"

#include <algorithm>

namespace {

struct BaseUse {
  bool bias;
  bool param;
};

// What the plain type of each base algorithm uses; the "3x " and "Odd " stages before the
// algorithm always use the bias, and every family passes the parameter on. These are the
// answers of the objects the factory builds (the tests build every type and compare).
constexpr BaseUse BASE_USE[DistType::NBR_BASE_TYPES] = {
    {true, true},   // 1 Porridge
    {true, false},  // 2 Soft Clip
    {true, false},  // 3 Harder
    {true, false},  // 4 Stronger
    {true, false},  // 5 Crest
    {true, false},  // 6 Hollowed
    {true, false},  // 7 Lopsided
    {true, true},   // 8 Attractor
    {true, true},   // 9 SmartE
    {true, false},  // 10 Sastrugi
    {true, false},  // 11 Puncher
    {true, false},  // 12 NoizE
    {true, true},   // 13 Antipole
    {true, true},   // 14 Rotten Luck
    {true, false},  // 15 Vacuum
    {true, false},  // 16 Cubic
    {true, false},  // 17 Rectifier
    {true, false},  // 18 Squared
    {false, true},  // 19 Slew 1
    {true, true},   // 20 Slew 2
    {false, true},  // 21 Random Walk
    {true, true},   // 22 Angry Mouse
    {true, true},   // 23 Decimator
    {true, true},   // 24 Bitcrush
    {true, true},   // 25 Jellyfish
    {true, true},   // 26 Fractal
    {false, true},  // 27 Accumulator
    {true, true},   // 28 Freezer
    {true, true},   // 29 Clicks
    {true, true},   // 30 Chastity Belt
    {true, true},   // 31 Suspender Belt
    {true, true},   // 32 Hole
    {false, true},  // 33 Hip
    {true, true},   // 34 Hop
    {true, true},   // 35 Bounce
    {true, true},   // 36 Zippy
    {true, true},   // 37 Valve
};

}  // namespace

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
  for (int t = 1; t < DistType::NBR_TYPES; ++t) {
    const int family = (t - 1) / DistType::NBR_BASE_TYPES;
    const BaseUse& use = BASE_USE[(t - 1) % DistType::NBR_BASE_TYPES];
    _elem_arr[std::uint64_t(t)].set(family > 0 || use.bias, use.param);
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
