#pragma once
// The setup menu's "High-Quality" entry: flips the DSP's oversampling between 1 and 2 (taken
// at the next block) and ticks the entry while it is 2.

#include "direzi/MenuListenerInterface.h"

class FBTessalyDsp;

class AudioQualityListener : public direzi::MenuListenerInterface {
public:
  void set_dsp(FBTessalyDsp& dsp) { _dsp_ptr = &dsp; }
  int do_act() override;

private:
  FBTessalyDsp* _dsp_ptr = nullptr;
};
