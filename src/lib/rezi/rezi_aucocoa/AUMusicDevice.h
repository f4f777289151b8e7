#pragma once

#include "rezi/rezi_aucocoa/AUComponent.h"

namespace rezi {

// The Audio Unit music-device component: opens the log file, owns the adapter and forwards
// every host call to it, building and initialising the adapter first where needed.
class AUMusicDevice : public AUComponent<MusicDeviceBase> {
public:
  explicit AUMusicDevice(ComponentInstance ci);

  OSStatus Render(AudioUnitRenderActionFlags& flags, const AudioTimeStamp& ts, UInt32 nbr_frames) override;
  OSStatus PrepareInstrument(MusicDeviceInstrumentID) override { return 0; }
  OSStatus ReleaseInstrument(MusicDeviceInstrumentID) override { return 0; }
  OSStatus StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID, NoteInstanceID*, UInt32,
                     const MusicDeviceNoteParams&) override {
    return 0;
  }
  OSStatus StopNote(MusicDeviceGroupID, NoteInstanceID, UInt32) override { return 0; }
};

}  // namespace rezi

// The bundle's component entry, for the bundle's own source file:
//   REZI_AU_MUSIC_DEVICE_ENTRY
#define REZI_AU_MUSIC_DEVICE_ENTRY                                                                          \
  extern "C" __attribute__((visibility("default"))) ComponentResult AUMusicDeviceEntry(                      \
      ComponentParameters* params, rezi::AUMusicDevice* obj) {                                              \
    return ComponentEntryPoint<rezi::AUMusicDevice>::Dispatch(params, obj);                                 \
  }
