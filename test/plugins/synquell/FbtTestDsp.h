#pragma once
// The registry part of the instrument's DSP object over the framework's stub DSP; the stub
// itself stands for plug-in internals of another class.

#include "../../lib/rezi/mod/StubDsp.h"
#include "synquell/FBTessalyDsp.h"

class FbtTestDsp : public rezi::test::StubDsp, public FBTessalyDsp {};

using OtherTestDsp = rezi::test::StubDsp;
