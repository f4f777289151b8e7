#pragma once
// Helpers of the tap delay's tests.

#include "support/Signals.h"

namespace tfl_test {

constexpr double FS = 44100;

using zolt::test::name_of;
using zolt::test::print;
using zolt::test::rms;
using zolt::test::scan;
using zolt::test::sine;
using zolt::test::tone_amp;

}  // namespace tfl_test
