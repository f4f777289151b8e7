#pragma once
// The GUI end of the hidden-parameter bus: one meta-control per hidden index (0 polyphony,
// 1..5 Tess, 6 MIDI-modulation preset, 7 + 3p.. 9 + 3p source, sensitivity and curve of host
// parameter p), which the sections connect to their controls; a bus change is shown on the
// control connected at its index.
//
// The hub calls set_param on the thread of the change. On the main thread the control follows
// at once; from another thread the value is only recorded (lock-free, no allocation) and the
// main thread shows it at its next drain.

#include <atomic>
#include <memory>

#include <GuiPart.h>
#include "rezi/HPInterfaces.h"
#include "rezi/HPListenerBase.h"

class FBTessalyGui;
class PendingParamSlots;

class FbtHPGuiMgr : public rezi::HPGuiMgrInterface, public GuiPart {
public:
  static constexpr int NBR_PARAM = 7 + 3 * 1216;

  FbtHPGuiMgr();
  ~FbtHPGuiMgr() override;

  // Takes the window's DSP (std::bad_cast when it is not the instrument's), its hub, and sizes
  // the list; 0.
  int init(FBTessalyGui& gui);

  // An index outside 0..3654 or without a connected control is ignored.
  void set_param(int index, float norm_value) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  rezi::NormalizedParamInterface& use_param_ref(int index) override;
  const rezi::NormalizedParamInterface& use_param_ref(int index) const override;
  rezi::HPMetaControlList& use_hp_mcl() { return _meta_list; }

  // Main thread: shows what other threads recorded.
  void drain_pending();

private:
  FBTessalyGui* _win_ptr = nullptr;
  rezi::HPMainMgrInterface* _hub_ptr = nullptr;
  rezi::HPMetaControlList _meta_list;
  std::unique_ptr<PendingParamSlots> _pending;
};
