#pragma once
// Small helpers of the phaser effect's tests: signals and measurements.

#include "support/Signals.h"

namespace driftling_test {

constexpr double FS = 44100;

using zolt::test::name_of;
using zolt::test::noise;
using zolt::test::print;
using zolt::test::rms;
using zolt::test::sine;
using zolt::test::tone_amp;

}  // namespace driftling_test
