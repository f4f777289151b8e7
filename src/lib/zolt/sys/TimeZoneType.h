#pragma once

namespace zolt::sys {

// Every value other than TimeZoneType_LOCAL is treated as UTC.
enum TimeZoneType {
  TimeZoneType_LOCAL = 0,  // the system's current time zone
  TimeZoneType_UTC = 1
};

}  // namespace zolt::sys
