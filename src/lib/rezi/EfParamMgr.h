#pragma once
// rezi::EfParamMgr is one of the slot editors of a main parameter's modulation source: the
// envelope follower's amount (slot 0) and source (slot 1).

#include "rezi/ModSlotsMgr.h"
