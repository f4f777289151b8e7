#pragma once
// Four filters in a row, sample by sample: F0, then F1, F2 and F3. Each filter keeps its own
// design and state; the owner designs them through use<K>(). dsp::FilterBypass fills a slot
// that is not needed.

#include <tuple>

namespace dsp {

template <class F0, class F1, class F2, class F3>
class FilterCascade {
public:
  template <int K>
  auto& use() {
    return std::get<K>(_filters);
  }
  template <int K>
  const auto& use() const {
    return std::get<K>(_filters);
  }

  float process_sample(float x) {
    x = std::get<0>(_filters).process_sample(x);
    x = std::get<1>(_filters).process_sample(x);
    x = std::get<2>(_filters).process_sample(x);
    return std::get<3>(_filters).process_sample(x);
  }

  void clear_buffers() {
    std::get<0>(_filters).clear_buffers();
    std::get<1>(_filters).clear_buffers();
    std::get<2>(_filters).clear_buffers();
    std::get<3>(_filters).clear_buffers();
  }

private:
  std::tuple<F0, F1, F2, F3> _filters;
};

}  // namespace dsp
