#pragma once
// The pixels of a built apic picture, read straight from its file (support/ApicPixels.h).

#include "support/ApicPixels.h"

namespace skintest {

using zolt_test::apic_pixels;

}  // namespace skintest
