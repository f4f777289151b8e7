#pragma once
// Small helpers of the phaser effect's tests: signals and measurements.

#include "support/Signals.h"

namespace driftling_test {

constexpr double FS = 44100;

using zolt::sig::name_of;
using zolt::sig::noise;
using zolt::sig::print;
using zolt::sig::rms;
using zolt::sig::sine;
using zolt::sig::tone_amp;

}  // namespace driftling_test
