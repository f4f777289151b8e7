#pragma once
// While the right button (or a Command click) holds a band control, its changes go to the same
// parameter of the other three bands: band b holds its seven parameters at 12 + 7 b + k. The
// release disarms it, so that later changes from the host stay the control's own.

#include "rezi/RcMirror.h"

class RcMgr : public rezi::RcMgr<12, 7, 4> {
public:
  void misc_spy_message_pre(const direzi::MessageInterface& msg) override { arm_until_release(msg); }
};
