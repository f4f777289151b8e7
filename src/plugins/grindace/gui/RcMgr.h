#pragma once
// Mirrored editing of the band controls: while the right button (or a Command click) holds a
// control, its changes also go to the same control of the other three bands (RcMgr), or for a
// split-frequency knob to the other two splits (RcMgrFreqSplit). Control at the press mirrors
// the opposite value, Shift the same movement from each mirror's own value, clamped to 0..1.
// It ends when the control has settled after the release. A manager not given its layout by init mirrors nothing. GUI thread only.

#include "rezi/RcMirror.h"

// A control of a block of per-band parameters: band b's slot k at first + stride * b + k.
class RcMgr : public rezi::RcMirrorLayout<4> {
public:
  RcMgr() : rezi::RcMirrorLayout<4>(-1, -1) {}

  void init(int first, int stride) { set_layout(first, stride); }

  void misc_change_num_val(double val, int priority) override { copy(val, priority); }
  void misc_spy_message_pre(const direzi::MessageInterface& msg) override { arm(msg); }
  void misc_spy_message_post(const direzi::MessageInterface& msg) override { note_release(msg); }
};

// A split-frequency knob: the other two of the parameters 13, 14 and 15 get the same value or,
// with Shift, the same movement; Control inverts nothing here.
class RcMgrFreqSplit : public rezi::RcMirrorLayout<3> {
public:
  static constexpr int FIRST_SPLIT = 13;
  static constexpr int NBR_SPLITS = 3;

  RcMgrFreqSplit() : rezi::RcMirrorLayout<3>(-1, -1) { set_invertible(false); }

  // own: the knob's split, 0 to 2; anything else leaves the manager without mirrors.
  void init(int own);
  void find_ind_mirror_arr(int* ind_arr) const override {
    for (int j = 0; j < NBR_MIRRORS; ++j) ind_arr[j] = _mirror_arr[j];
  }

  void misc_change_num_val(double val, int priority) override { copy(val, priority); }
  void misc_spy_message_pre(const direzi::MessageInterface& msg) override { arm(msg); }
  void misc_spy_message_post(const direzi::MessageInterface& msg) override { note_release(msg); }

private:
  int _mirror_arr[NBR_MIRRORS] = {-1, -1};
};
