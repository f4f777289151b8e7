#pragma once

#include <atomic>

#include "platform/coreaudio/AUBase.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"
#include "rezi/rezi_aucocoa/AUPlugInCmdInterface.h"

namespace rezi {

class AUComImpl;
class GuiInterface;
class MidiMgr;

// The Audio Unit music-device component: opens the log file, owns the adapter and forwards
// every host call to it, building and initialising the adapter first where needed.
class AUMusicDevice : public MusicDeviceBase, public AUPlugInCmdInterface {
public:
  explicit AUMusicDevice(ComponentInstance ci);
  ~AUMusicDevice() override;

  OSStatus Version() override;
  OSStatus Initialize() override;
  void Cleanup() override {}
  OSStatus Reset(AudioUnitScope scope, AudioUnitElement element) override;
  OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, UInt32& size,
                           Boolean& writable) override;
  OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* data) override;
  OSStatus GetParameterList(AudioUnitScope scope, AudioUnitParameterID* list, UInt32& count) override;
  OSStatus GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id, AudioUnitParameterInfo& info) override;
  OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                        Float32& value) override;
  OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element, Float32 value,
                        UInt32 offset) override;
  UInt32 SupportedNumChannels(const AUChannelInfo** info) override;
  OSStatus ChangeStreamFormat(AudioUnitScope scope, AudioUnitElement element, const CAStreamBasicDescription& prev,
                              const CAStreamBasicDescription& next) override;
  bool StreamFormatWritable(AudioUnitScope, AudioUnitElement) override { return true; }
  OSStatus SaveState(CFPropertyListRef* data) override;
  OSStatus RestoreState(CFPropertyListRef data) override;
  Float64 GetTailTime() override;
  bool SupportsTail() override;
  OSStatus Render(AudioUnitRenderActionFlags& flags, const AudioTimeStamp& ts, UInt32 nbr_frames) override;
  OSStatus HandleMidiEvent(UInt8 status, UInt8 channel, UInt8 data_1, UInt8 data_2, UInt32 offset) override;
  OSStatus PrepareInstrument(MusicDeviceInstrumentID) override { return 0; }
  OSStatus ReleaseInstrument(MusicDeviceInstrumentID) override { return 0; }
  OSStatus StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID, NoteInstanceID*, UInt32,
                     const MusicDeviceNoteParams&) override {
    return 0;
  }
  OSStatus StopNote(MusicDeviceGroupID, NoteInstanceID, UInt32) override { return 0; }

  // AUPlugInCmdInterface
  bool is_param_free(int index, int priority) override;
  bool reserve_param(int index, int priority) override;
  void release_param(int index, int priority) override;
  bool set_param_pi(long index, float norm_value, int priority) override;
  void set_param_host(long index, float norm_value, int priority) override;
  bool set_param_pi_and_host(long index, float norm_value, int priority) override;
  void set_program_pi_and_host(const ProgramSlot& prog, int priority, bool release_after, bool notify_host) override;
  void property_changed(uint32_t property_id, uint32_t scope, uint32_t element) override;

  GuiInterface* get_gui_ptr() const;
  bool is_input_connected(int channel) const;
  bool is_output_connected(int channel) const;
  MidiMgr* use_midi_interface();
  std::string get_plugin_dir();
  int get_construction_state() const { return _construction_state; }
  AUComImpl* use_com_impl() const { return _com_impl_ptr; }

  int delegate_ctor();
  int delegate_init();
  void delegate_dtor();
  int delegate_restore() { return 0; }

private:
  void guard();

  // Written on the main thread; the render thread reads it.
  std::atomic<int> _construction_state{0};
  AUComImpl* _com_impl_ptr = nullptr;
  ComponentInstance _ci;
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
  extern "C" __attribute__((visibility("default"))) Class view_factory =                                    \
      ::rezi::au_export_view_factory(#view_factory);
