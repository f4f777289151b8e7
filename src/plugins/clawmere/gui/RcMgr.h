#pragma once
// While the right button (or a Command click) holds a band control, and while the control
// settles after the release, its changes go to the same parameter of the other three bands:
// band b holds its seven parameters at 12 + 7 b + k.

#include "rezi/RcMirror.h"

class RcMgr : public rezi::RcMgr<12, 7, 4> {};
