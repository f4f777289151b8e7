/*
 * Turns a table of beat values into knob positions from 0 to 1, through a logarithm or the given
 * conversion.
 */
#include "rezi/TimeNotch.h"

namespace rezi {

TimeNotchHelper::TimeNotchHelper(const double* beat_arr, long nbr, ConvFnc conv)
    : _beat_arr(beat_arr), _nbr(nbr > 0 ? nbr : 0), _conv(conv) {
  build_positions();
}

void TimeNotchHelper::build_positions() {
  _pos_arr.assign(std::size_t(_nbr), 0.0);
  for (long i = 0; i < _nbr; ++i) _pos_arr[std::size_t(i)] = beats_to_norm_pos(_beat_arr[i]);
}

double TimeNotchHelper::beats_to_norm_pos(double beats) const {
  if (_nbr < 1) return 0.0;
  const double first = _beat_arr[0];
  const double last = _beat_arr[_nbr - 1];
  double x = 0.0;
  if (first > 0) {
    // With 0.25 first and 4 last, 1 beat gives log 4 / log 16 = 0.5.
    x = std::log(beats / first) / std::log(last / first);
  } else {
    x = _conv != nullptr ? _conv(beats) : 0.0;
  }
  if (!(x <= 1.0)) return 1.0;  // above 1 or NaN
  return x < 0.0 ? 0.0 : x;
}

}  // namespace rezi
