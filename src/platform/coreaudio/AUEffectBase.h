// The SDK's effect bases: one input and one output element, the input pulled from the host's
// render callback or from another unit's output, bypass, in-place processing, and the MIDI
// effect that also takes the music-device MIDI selectors.
#pragma once

#include <atomic>

#include "platform/coreaudio/AUBase.h"

class AUEffectBase : public AUBase {
public:
  explicit AUEffectBase(ComponentInstance inInstance, bool inProcessesInPlace = true);

  // Bypass (21, UInt32, writable), in-place processing (29, UInt32, writable), the input's
  // render callback (23, AURenderCallbackStruct, write only) and connection (1,
  // AudioUnitConnection, write only, input scope).
  OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                           UInt32& outDataSize, Boolean& outWritable) override;
  OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData) override;
  OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, const void* inData,
                       UInt32 inDataSize) override;
  Float64 GetTailTime() override { return 0; }
  bool SupportsTail() override { return true; }

  // Pulls the input, then copies it to the output when bypassed, or hands both lists to
  // ProcessBufferLists. kAudioUnitErr_NoConnection when the input has no source.
  OSStatus Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                  UInt32 inFramesToProcess) override;
  // The effect's processing; by default the input passes unchanged.
  virtual OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& ioActionFlags, const AudioBufferList& inBuffer,
                                      AudioBufferList& outBuffer, UInt32 inFramesToProcess);

  bool IsBypassEffect() const { return mBypass.load(std::memory_order_relaxed); }
  void SetBypassEffect(bool on) { mBypass.store(on, std::memory_order_relaxed); }
  bool ProcessesInPlace() const { return mProcessInPlace.load(std::memory_order_relaxed); }
  void SetProcessesInPlace(bool on) { mProcessInPlace.store(on, std::memory_order_relaxed); }
  bool HasInput() const { return mInputCallback.inputProc != nullptr || mConnection.sourceAudioUnit != nullptr; }

  static OSStatus ComponentEntryDispatch(ComponentParameters* params, AUEffectBase* This) {
    return AUBaseComponentEntryDispatch(params, This);
  }

private:
  // The input element's buffers filled by the render callback or the connected unit.
  OSStatus PullInput(AUInputElement& in, const AudioTimeStamp& inTimeStamp, UInt32 frames);
  static void CopyChannels(const AudioBufferList& in, AudioBufferList& out, UInt32 frames);

  std::atomic<bool> mBypass{false};
  std::atomic<bool> mProcessInPlace;
  // Set on the main thread while the host does not render.
  AURenderCallbackStruct mInputCallback{};
  AudioUnitConnection mConnection{};
};

// An effect that also receives MIDI: MusicDeviceMIDIEvent (0x0101) reaches HandleMidiEvent,
// MusicDeviceSysEx (0x0102) SysEx.
class AUMIDIEffectBase : public AUEffectBase, public AUMIDIBase {
public:
  explicit AUMIDIEffectBase(ComponentInstance inInstance, bool inProcessesInPlace = false)
      : AUEffectBase(inInstance, inProcessesInPlace), AUMIDIBase(this) {}

  static OSStatus ComponentEntryDispatch(ComponentParameters* params, AUMIDIEffectBase* This);
};
