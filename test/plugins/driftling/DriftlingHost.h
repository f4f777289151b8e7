#pragma once
// The phaser's DSP tests use the effects' common host bridge.

#include "support/DspHostDouble.h"

namespace driftling_test {

using DriftlingHost = zolt::test::DspHostDouble;

}  // namespace driftling_test
