#pragma once

#include "zolt/sys/TimeZoneType.h"

#include <cstdint>

namespace zolt::sys {
class UtcTime;
}

namespace zolt::util {

class BinaryStreamInput;
class BinaryStreamOutputBase;

// A broken-down date and time in the proleptic Gregorian calendar. Months count from 0
// (January) and days from 0 (the first day of the month). Year 0 exists and is a leap year.
// Text form (24 characters and a NUL): "Sat Mar 02 14:05:09 2013".
class Date {
public:
  static constexpr int ERR_INVALID_STRING = -3995;
  static constexpr int TEXT_LEN = 24;
  static constexpr int TEXT_BUF_LEN = TEXT_LEN + 1;

  static const int DAYS_PER_MONTH[12];
  static const char* const DAY_NAME_0_LIST[7];
  static const char* const MONTH_NAME_0_LIST[12];

  Date() = default;
  Date(int year, int month, int day, int hour, int minute, double second);
  Date(const sys::UtcTime& utc_time, sys::TimeZoneType tz_type);
  // Throws std::runtime_error when the text is not a valid text form.
  explicit Date(const char* txt_0);
  Date(const Date& other) = default;
  Date& operator=(const Date& other) = default;
  virtual ~Date() = default;

  void set(int year, int month, int day, int hour, int minute, double second);
  // Parses the text form: 0 or ERR_INVALID_STRING. Text shorter than 24 characters or with
  // something else than digits in a number field leaves the date unchanged; a field out of
  // range leaves the fields parsed before it changed.
  int set(const char* txt_0);

  int get_year() const { return _year; }
  int get_month() const { return _month; }
  int get_day() const { return _day; }
  int get_hour() const { return _hour; }
  int get_minute() const { return _minute; }
  double get_second() const { return _second; }

  // Writes the text form into a buffer of at least TEXT_BUF_LEN bytes.
  void print(char txt_0[]) const;

  void add_time(int years, int months, int days, int hours, int minutes, double seconds);
  // Seconds from other to this date (positive when this one is later).
  double compute_duration_since(const Date& other) const;

  void write(BinaryStreamOutputBase& stream) const;
  int read(BinaryStreamInput& stream);

  static bool is_bissextile_year(int year);
  static int get_days_per_month(int year, int month);
  // Days since 1 January of year 0 (day 0).
  static std::int64_t compute_nbr_days_from_christ(int year, int month, int day);
  static int compute_day_of_the_year(int year, int month, int day);
  static void make_date_w_nbr_days_from_christ(int& year, int& month, int& day, std::int64_t nbr_days);

private:
  std::int32_t _year = 2000;
  std::int32_t _month = 0;
  std::int32_t _day = 0;
  std::int32_t _hour = 0;
  std::int32_t _minute = 0;
  double _second = 0.0;
};

}  // namespace zolt::util
