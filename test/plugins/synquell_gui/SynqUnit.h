// The instrument's Audio Unit in the test process, opened through the component entry as a host
// would, on the built bundle (skin, banks, Info.plist).
#pragma once

#include <vector>

#include "platform/coreaudio/AUBase.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "rezi/rezi_aucocoa/AUMusicDevice.h"
#include "synquell/FBTessalyDsp.h"
#include <FBTessalyGui.h>

namespace synqtest {

struct Heard {
  AudioUnitEventType type;
  AudioUnitParameterID id;
  float value;
};

class SynqUnit {
public:
  SynqUnit();
  ~SynqUnit();
  SynqUnit(const SynqUnit&) = delete;
  SynqUnit& operator=(const SynqUnit&) = delete;

  AudioUnit au() const { return _au; }
  rezi::AUComImpl& impl() const;
  FBTessalyDsp& dsp() const;
  FBTessalyGui& gui() const;
  OSStatus init(double rate = 44100, UInt32 max_frames = 512);
  // Renders frames in blocks; pumps the event loop after each block when pump_flag is set.
  OSStatus render(long frames, UInt32 block_len, bool pump_flag = true);
  std::vector<Heard>& heard() { return _heard; }

private:
  static void listen(void* user, void*, const AudioUnitEvent* ev, UInt64, AudioUnitParameterValue v);

  AudioUnit _au = nullptr;
  AUEventListenerRef _listener = nullptr;
  std::vector<Heard> _heard;
};

// Pumps the main event loop, advancing the test clock.
void pump(double advance_s = 0.011);

}  // namespace synqtest
