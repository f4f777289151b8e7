#pragma once

#include "rezi/rezi_aucocoa/AUComponent.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"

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

// The bundle's component entry and its exported view-factory class, named after the product's
// descriptor ("CocoaViewFactory_" + name + "_" + version numbers), for the bundle's own source:
//   REZI_AU_MUSIC_DEVICE_ENTRY(CocoaViewFactory_Synquell_1_3_2)
#define REZI_AU_MUSIC_DEVICE_ENTRY(view_factory)                                                         \
  extern "C" __attribute__((visibility("default"))) ComponentResult AUMusicDeviceEntry(                      \
      ComponentParameters* params, rezi::AUMusicDevice* obj) {                                              \
    return ComponentEntryPoint<rezi::AUMusicDevice>::Dispatch(params, obj);                                 \
  }                                                                                                         \
  extern "C" {                                                                                              \
  __attribute__((visibility("default"))) Class view_factory = ::rezi::au_export_view_factory(#view_factory); \
  }
