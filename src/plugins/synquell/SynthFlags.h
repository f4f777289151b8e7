#pragma once

#include "rezi/NotificationFlag.h"

// Lowers a raised change flag and tells whether it was raised.
inline bool take_flag(rezi::NotificationFlag& flag) {
  if (!flag()) return false;
  flag.reset();
  return true;
}
