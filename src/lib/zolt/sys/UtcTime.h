#pragma once

#include "zolt/sys/TimeZoneType.h"

#include <cstdint>

namespace zolt::util {
class Date;
}

namespace zolt::sys {

// A point in time: signed 64-bit count of 100 ns ticks since 1 January 1601, 00:00:00 UTC.
// A negative count is not valid; the default is -1.
class UtcTime {
public:
  static constexpr std::int64_t _ticks_per_sec = 10000000;
  static constexpr std::int32_t _reference_year = 1601;
  // Ticks from the origin to 1 January 1970, 00:00:00 UTC.
  static constexpr std::int64_t C_TIME_ORIGIN = 116444736000000000LL;

  static constexpr int ERR_C_TIME_RANGE = -2981;
  static constexpr int ERR_INVALID_DATE = -2982;

  UtcTime() = default;
  UtcTime(long c_time);
  // Throws std::runtime_error when the date is not a valid calendar date and time.
  UtcTime(const util::Date& date, TimeZoneType tz_type);
  UtcTime(const UtcTime& other) = default;
  UtcTime& operator=(const UtcTime& other) = default;

  bool is_valid() const { return _ticks >= 0; }
  void set(long long ticks) { _ticks = ticks; }
  long long get() const { return _ticks; }

  void conv_from_c_time(long c_time);
  // 0 and the whole seconds since 1970 (rounded toward zero), or ERR_C_TIME_RANGE for a time
  // before 1970 or more than 4294967295 s after it (the output is then untouched).
  int conv_to_c_time(long& c_time) const;

  std::int64_t compute_diff_ticks(const UtcTime& other) const;
  double compute_diff_s(const UtcTime& other) const;

  bool operator<(const UtcTime& other) const { return compute_diff_ticks(other) < 0; }
  bool operator==(const UtcTime& other) const { return _ticks == other._ticks; }
  bool operator!=(const UtcTime& other) const { return _ticks != other._ticks; }

  void conv_to_date(util::Date& date, TimeZoneType tz_type) const;
  // 0, or ERR_INVALID_DATE with the count unchanged.
  int conv_from_date(const util::Date& date, TimeZoneType tz_type);

  static void get_current_time(UtcTime& utc_time);

private:
  std::int64_t _ticks = -1;
};

}  // namespace zolt::sys
