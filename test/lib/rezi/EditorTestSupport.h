#pragma once
// What the editor tests share: the parameter and host bridge of ParamTestSupport.h, the
// time-notch values and a knob that tells whether it carries notches.

#include <string>
#include <vector>

#include "ParamTestSupport.h"
#include "direzi/Knob.h"

namespace zolt::test {

inline constexpr double MOD_LIST[36] = {0,       1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
                             1.0 / 12, 1.0 / 8,  1.0 / 6,   1.0 / 4,   1.0 / 3,  3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4,
                             1,        4.0 / 3,  3.0 / 2,   2,         3,        4,        6,        8,        12,
                             16,       24,       32,        48,        64,       96,       128,      192,      256};

// A knob that tells whether it carries notches, and in what order drags were stopped and
// notches set or removed.
class NotchKnob : public direzi::Knob {
public:
  void set_notch_list(const std::vector<double>& arr) override {
    Knob::set_notch_list(arr);
    notches = true;
    events.push_back("set");
  }
  void remove_notch_list() override {
    Knob::remove_notch_list();
    notches = false;
    events.push_back("remove");
  }
  void stop_user_action() override {
    Knob::stop_user_action();
    events.push_back("stop");
  }
  bool notches = false;
  std::vector<std::string> events;
};

}  // namespace zolt::test
