#include "zolt/util/Date.h"

#include "zolt/sys/UtcTime.h"
#include "zolt/util/BinaryStreamInput.h"
#include "zolt/util/BinaryStreamOutputBase.h"
#include "zolt/zdbg/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace zolt::util {

const int Date::DAYS_PER_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char* const Date::DAY_NAME_0_LIST[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const Date::MONTH_NAME_0_LIST[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digits_at(const char* txt_0, int pos, int len) {
  int v = 0;
  for (int i = 0; i < len; ++i) {
    v = v * 10 + (txt_0[pos + i] - '0');
  }
  return v;
}

// Two decimal digits of a field, so that unchecked values never widen the text.
void put_2(char* dst, long long v) {
  v %= 100;
  if (v < 0) {
    v = -v;
  }
  dst[0] = char('0' + v / 10);
  dst[1] = char('0' + v % 10);
}

// A whole number of minutes from a double, saturated so that a wild second never overflows.
long long to_ll_sat(double v) {
  if (!(v > -4e18)) {
    return v != v ? 0 : -4000000000000000000LL;
  }
  if (v > 4e18) {
    return 4000000000000000000LL;
  }
  return (long long)v;
}

// The day plus the days of the months before it, in 64 bits: the day is unchecked.
std::int64_t day_of_the_year_64(int year, int month, int day) {
  std::int64_t n = day;
  const int last = month < 12 ? month : 12;
  for (int m = 0; m < last; ++m) {
    n += Date::get_days_per_month(year, m);
  }
  return n;
}

long long floor_div(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) {
    --q;
  }
  return q;
}

}  // namespace

Date::Date(int year, int month, int day, int hour, int minute, double second)
: _year(year), _month(month), _day(day), _hour(hour), _minute(minute), _second(second) {}

Date::Date(const sys::UtcTime& utc_time, sys::TimeZoneType tz_type) { utc_time.conv_to_date(*this, tz_type); }

Date::Date(const char* txt_0) {
  if (set(txt_0) != 0) {
    throw std::runtime_error("zolt::sys::Date::Date(): Invalid string.");
  }
}

void Date::set(int year, int month, int day, int hour, int minute, double second) {
  _year = year;
  _month = month;
  _day = day;
  _hour = hour;
  _minute = minute;
  _second = second;
}

int Date::set(const char* txt_0) {
  // Check the whole text before anything is stored: its length (without reading past its
  // end) and the digit fields.
  if (txt_0 == nullptr || ::strnlen(txt_0, TEXT_LEN) < std::size_t(TEXT_LEN)) {
    ZOLT_LOG_ERROR("ctor(): Invalid string");
    return ERR_INVALID_STRING;
  }
  static const int digit_pos[] = {8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22, 23};
  for (int p : digit_pos) {
    if (!is_digit(txt_0[p])) {
      ZOLT_LOG_ERROR("ctor(): Invalid string");
      return ERR_INVALID_STRING;
    }
  }

  _year = digits_at(txt_0, 20, 4);
  if (_year < -10000 || _year > 10000) {
    ZOLT_LOG_ERROR("Invalid year");
    return ERR_INVALID_STRING;
  }

  int month = -1;
  for (int m = 0; m < 12 && month < 0; ++m) {
    if (std::strncmp(txt_0 + 4, MONTH_NAME_0_LIST[m], 3) == 0) {
      month = m;
    }
  }
  if (month < 0) {
    ZOLT_LOG_ERROR("ctor(): Invalid month");
    return ERR_INVALID_STRING;
  }
  _month = month;

  _day = digits_at(txt_0, 8, 2) - 1;
  if (_day < 0 || _day >= get_days_per_month(_year, _month)) {
    ZOLT_LOG_ERROR("ctor(): Invalid day");
    return ERR_INVALID_STRING;
  }

  _hour = digits_at(txt_0, 11, 2);
  if (_hour > 23) {
    ZOLT_LOG_ERROR("ctor(): Invalid hour");
    return ERR_INVALID_STRING;
  }

  _minute = digits_at(txt_0, 14, 2);
  if (_minute > 59) {
    ZOLT_LOG_ERROR("ctor(): Invalid minute");
    return ERR_INVALID_STRING;
  }

  const int second = digits_at(txt_0, 17, 2);
  _second = second;
  if (second > 59) {
    ZOLT_LOG_ERROR("ctor(): Invalid second");
    return ERR_INVALID_STRING;
  }

  return 0;
}

void Date::print(char txt_0[]) const {
  std::memset(txt_0, ' ', TEXT_LEN);
  const std::int64_t nbr_days = compute_nbr_days_from_christ(_year, _month, _day);
  const long long dow = ((nbr_days + 5) % 7 + 7) % 7;
  std::memcpy(txt_0, DAY_NAME_0_LIST[dow], 3);
  std::memcpy(txt_0 + 4, (_month >= 0 && _month < 12) ? MONTH_NAME_0_LIST[_month] : "???", 3);
  put_2(txt_0 + 8, (long long)_day + 1);
  put_2(txt_0 + 11, _hour);
  txt_0[13] = ':';
  put_2(txt_0 + 14, _minute);
  txt_0[16] = ':';
  const double sec = std::floor(_second);
  put_2(txt_0 + 17, std::isfinite(sec) ? (long long)std::fmod(sec, 100.0) : 0);
  long long year = _year % 10000;
  if (year < 0) {
    year += 10000;
  }
  put_2(txt_0 + 20, year / 100);
  put_2(txt_0 + 22, year % 100);
  txt_0[TEXT_LEN] = '\0';
}

void Date::add_time(int years, int months, int days, int hours, int minutes, double seconds) {
  long long hour = (long long)_hour + hours;
  long long minute = (long long)_minute + minutes;
  double second = _second + seconds;
  long long days_add = days;

  if (second < 0 || second >= 60) {
    const double k = std::floor(second / 60.0);
    minute += to_ll_sat(k);
    second -= 60 * k;
  }
  if (minute < 0 || minute > 59) {
    const long long k = floor_div(minute, 60);
    minute -= 60 * k;
    hour += k;
  }
  if (hour < 0 || hour > 23) {
    const long long k = floor_div(hour, 24);
    hour -= 24 * k;
    days_add += k;
  }
  long long year = (long long)_year + years;
  long long month = (long long)_month + months;
  if (month < 0 || month > 11) {
    const long long k = floor_div(month, 12);
    year += k;
    month -= 12 * k;
  }

  const std::int64_t n = compute_nbr_days_from_christ(int(year), int(month), 0) + _day + days_add;
  int y = 0;
  int m = 0;
  int d = 0;
  make_date_w_nbr_days_from_christ(y, m, d, n);
  set(y, m, d, int(hour), int(minute), second);
}

double Date::compute_duration_since(const Date& other) const {
  const std::int64_t dd = compute_nbr_days_from_christ(_year, _month, _day) -
                          compute_nbr_days_from_christ(other._year, other._month, other._day);
  return double(dd) * 86400.0 + (double(_hour) - double(other._hour)) * 3600.0 +
         (double(_minute) - double(other._minute)) * 60.0 + (_second - other._second);
}

void Date::write(BinaryStreamOutputBase& stream) const {
  stream.write(std::int32_t(_year));
  stream.write(std::uint8_t(_month));
  stream.write(std::uint8_t(_day));
  stream.write(std::uint8_t(_hour));
  stream.write(std::uint8_t(_minute));
  stream.write(_second);
}

int Date::read(BinaryStreamInput& stream) {
  std::int32_t year = 0;
  int ret = stream.read(year, "Date: Error while reading _year");
  if (ret != 0) {
    return ret;
  }
  _year = year;
  std::int32_t* const fields[] = {&_month, &_day, &_hour, &_minute};
  static const char* const places[] = {"Date: Error while reading _month", "Date: Error while reading _day",
                                       "Date: Error while reading _hour", "Date: Error while reading _minute"};
  for (int i = 0; i < 4; ++i) {
    std::uint8_t b = 0;
    ret = stream.read(b, places[i]);
    if (ret != 0) {
      return ret;
    }
    *fields[i] = b;
  }
  double second = 0;
  ret = stream.read(second, "Date: Error while reading _second");
  if (ret != 0) {
    return ret;
  }
  _second = second;
  return 0;
}

bool Date::is_bissextile_year(int year) {
  if (year % 100 == 0) {
    return year % 400 == 0;
  }
  return year % 4 == 0;
}

int Date::get_days_per_month(int year, int month) {
  if (month < 0 || month > 11) {
    return 0;
  }
  return (month == 1 && is_bissextile_year(year)) ? 29 : DAYS_PER_MONTH[month];
}

std::int64_t Date::compute_nbr_days_from_christ(int year, int month, int day) {
  const double y = year;
  const std::int64_t leap_years = std::int64_t(std::ceil(y / 4)) - std::int64_t(std::ceil(y / 100)) +
                                  std::int64_t(std::ceil(y / 400));
  return std::int64_t(year) * 365 + leap_years + day_of_the_year_64(year, month, day);
}

int Date::compute_day_of_the_year(int year, int month, int day) {
  // An unchecked day near the ends of the int range saturates instead of overflowing.
  const std::int64_t n = day_of_the_year_64(year, month, day);
  return int(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Date::make_date_w_nbr_days_from_christ(int& year, int& month, int& day, std::int64_t nbr_days) {
  const std::int64_t q = std::int64_t(std::floor(double(nbr_days) / 146097.0));
  const std::int64_t a = nbr_days - q * 146097;
  const std::int64_t b = (a - 1) / 36524;
  const std::int64_t c = (a - b * 36524) / 1461;
  std::int64_t d = a - b * 36524 - c * 1461 - (b > 0 ? 1 : 0) + ((b > 0 && c > 0) ? 1 : 0);
  const std::int64_t e = (d - ((b <= 0 || c != 0) ? 1 : 0)) / 365;
  const std::int64_t leap = ((c > 0 || b == 0) && e > 0) ? 1 : 0;
  year = int(400 * q + 100 * b + 4 * c + e);
  d = d - 365 * e - leap;
  int m = 0;
  while (m < 11 && d >= get_days_per_month(year, m)) {
    d -= get_days_per_month(year, m);
    ++m;
  }
  month = m;
  day = int(d);
}

}  // namespace zolt::util
