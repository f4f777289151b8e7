#pragma once
// Helpers of the tap delay's tests.

#include "support/Signals.h"

namespace tfl_test {

constexpr double FS = 44100;

using zolt::sig::name_of;
using zolt::sig::print;
using zolt::sig::rms;
using zolt::sig::scan;
using zolt::sig::sine;
using zolt::sig::tone_amp;

}  // namespace tfl_test
