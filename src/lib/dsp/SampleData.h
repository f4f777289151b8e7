#pragma once
// A mip-mapped table set: one table per octave of playback speed. Table k holds the sample
// low-pass filtered and decimated k times by two; index 0 is its first frame and indices
// -GUARD_BEFORE .. len(k) + GUARD_AFTER - 1 are valid (the guards hold the looped sample).
// Plain value: the oscillators keep copies of it, so the memory behind it must outlive them.

#include <cstdint>

namespace dsp {

template <class P>
class SampleData {
public:
  typedef P Param;
  typedef typename P::DataType DataType;
  static constexpr int NBR_TABLES = P::NBR_TABLES;

  SampleData() {
    for (int k = 0; k < NBR_TABLES; ++k) {
      _table_arr[k] = nullptr;
      _pairs_arr[k] = nullptr;
      _len_arr[k] = 0;
    }
  }

  DataType* use_table(int k) const { return _table_arr[k]; }
  void set_table(int k, DataType* table) { _table_arr[k] = table; }
  std::int64_t get_len(int k) const { return _len_arr[k]; }
  void set_len(int k, std::int64_t len) { _len_arr[k] = len; }
  bool is_empty() const { return _table_arr[0] == nullptr; }
  // Table k's pairs for the interpolation (Interpolator::CubicHermite::make_pairs) over the
  // same indices, or null: the owner lays them out beside the tables, or not.
  const DataType* use_pairs(int k) const { return _pairs_arr[k]; }
  void set_pairs(int k, const DataType* pairs) { _pairs_arr[k] = pairs; }

private:
  DataType* _table_arr[NBR_TABLES];
  const DataType* _pairs_arr[NBR_TABLES];
  std::int64_t _len_arr[NBR_TABLES];
};

}  // namespace dsp
