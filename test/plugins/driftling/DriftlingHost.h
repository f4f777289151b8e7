#pragma once
// The host bridge of the phaser's DSP tests.

#include "support/DspHostDouble.h"

namespace driftling_test {

using DriftlingHost = zolt::test::DspHostDouble;

}  // namespace driftling_test
