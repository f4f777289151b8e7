#include "zolt/sys/UtcTime.h"

#include "zolt/zdbg/Log.h"

#include <stdexcept>

namespace zolt::sys {

UtcTime::UtcTime(long c_time) { conv_from_c_time(c_time); }

UtcTime::UtcTime(const util::Date& date, TimeZoneType tz_type) : _ticks(-1) {
  if (conv_from_date(date, tz_type) != 0) {
    ZOLT_LOG_ERROR("ctor(): Cannot construct from date.");
    throw std::runtime_error("zolt::sys::UtcTime::UtcTime(): Cannot construct from date.");
  }
}

void UtcTime::conv_from_c_time(long c_time) {
  // Wrapping arithmetic: no range check, as for any raw count.
  _ticks = std::int64_t(std::uint64_t(c_time) * std::uint64_t(_ticks_per_sec) + std::uint64_t(C_TIME_ORIGIN));
}

int UtcTime::conv_to_c_time(long& c_time) const {
  if (_ticks < C_TIME_ORIGIN) {
    return ERR_C_TIME_RANGE;
  }
  const std::int64_t secs = (_ticks - C_TIME_ORIGIN) / _ticks_per_sec;
  if (secs > 4294967295LL) {
    return ERR_C_TIME_RANGE;
  }
  c_time = long(secs);
  return 0;
}

std::int64_t UtcTime::compute_diff_ticks(const UtcTime& other) const {
  return std::int64_t(std::uint64_t(_ticks) - std::uint64_t(other._ticks));
}

double UtcTime::compute_diff_s(const UtcTime& other) const {
  return double(compute_diff_ticks(other)) / double(_ticks_per_sec);
}

}  // namespace zolt::sys
