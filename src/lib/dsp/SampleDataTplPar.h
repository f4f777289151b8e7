#pragma once
// Shape of a mip-mapped table set: number of tables, sample type and the guard samples kept
// before and after every table.

namespace dsp {

template <int NT, class T, long UP, long DOWN>
class SampleDataTplPar {
public:
  static constexpr int NBR_TABLES = NT;
  typedef T DataType;
  static constexpr long GUARD_BEFORE = UP;
  static constexpr long GUARD_AFTER = DOWN;
  static constexpr long GUARD_TOTAL = UP + DOWN;
};

}  // namespace dsp
