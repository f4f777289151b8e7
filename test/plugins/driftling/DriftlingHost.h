#pragma once
// The host bridge of the phaser's DSP tests.

#include "support/HostDspDouble.h"

namespace driftling_test {

using DriftlingHost = zolt::test::HostDspDouble;

}  // namespace driftling_test
