#pragma once
// An owner that counts the notices it is given, for the tests of who notifies whom.

#include "rezi/NotificationFlag.h"

namespace rezi::test {

struct CountingNotified : NotifiedInterface {
  int count = 0;
  void notify(NotifierInterface&) override { ++count; }
};

}  // namespace rezi::test
