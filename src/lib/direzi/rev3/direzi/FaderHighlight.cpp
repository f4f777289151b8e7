#include "direzi/Fader.h"

#include <cmath>

namespace direzi {

// The level, mapped and clamped to 0..1 (not a number as 0), chooses one of the index's n
// pictures: floor(level * n), the last one from a level of 1 up.
const Picture* Fader::shown_highlight_pic(int index) {
  if (!is_highlighted(index) || !has_highlight_pic(index)) {
    return nullptr;
  }
  const int n = get_nbr_highlight_pic(index);
  if (n < 1) {
    return nullptr;
  }
  float m = float(map_highlight_val(index, double(get_highlight_val(index))));
  m = m > 0 ? (m < 1 ? m : 1.0f) : 0.0f;
  int k = int(std::floor(m * float(n)));
  k = k < 0 ? 0 : (k >= n ? n - 1 : k);
  return &use_highlight_pic(index, k);
}

}  // namespace direzi
