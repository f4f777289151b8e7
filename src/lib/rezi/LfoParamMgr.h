#pragma once
// rezi::LfoParamMgr is one of the slot editors of a main parameter's modulation source.

#include "rezi/ModSlotsMgr.h"
