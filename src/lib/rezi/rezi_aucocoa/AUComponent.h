#pragma once

#include <utility>

#include "platform/coreaudio/AUBase.h"
#include "platform/coreaudio/AUEffectBase.h"
#include "rezi/rezi_aucocoa/AUComponentCore.h"

namespace rezi {

// The SDK overrides of an Audio Unit component over its SDK base (the music device's or the
// MIDI effect's): each makes sure the adapter is built and initialised, forwards to it, and
// falls back to the SDK base where the adapter declines. Built for MusicDeviceBase and
// AUMIDIEffectBase.
template <class SdkBase>
class AUComponent : public SdkBase, public AUComponentCore {
public:
  template <class... Args>
  explicit AUComponent(ComponentInstance ci, Args&&... args)
      : SdkBase(ci, std::forward<Args>(args)...), AUComponentCore(ci, *this) {}
  ~AUComponent() override { delegate_dtor(); }

  OSStatus Version() override;
  // Its own codes, whatever the host opened it with: a music device or a music effect, the
  // product's plug-in code as subtype and its maker's code as manufacturer. The saved state
  // carries them, and a state with others is refused.
  ComponentDescription GetComponentDescription() const override;
  OSStatus Initialize() override { return delegate_init(); }
  // The adapter is cleaned up only when the component goes.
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
  // The render thread's call: events reach only an initialised instance.
  OSStatus HandleMidiEvent(UInt8 status, UInt8 channel, UInt8 data_1, UInt8 data_2, UInt32 offset) override;

protected:
  // Silence, flagged as such, in the buffers of a render that made nothing: never stale samples.
  static void clear_output(AudioBufferList& list, UInt32 nbr_frames, AudioUnitRenderActionFlags& flags);
};

extern template class AUComponent<MusicDeviceBase>;
extern template class AUComponent<AUMIDIEffectBase>;

}  // namespace rezi
