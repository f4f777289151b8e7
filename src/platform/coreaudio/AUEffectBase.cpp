/*
 * Answers the host's property calls for a one-input, one-output effect and carries audio from its
 * input source to its output. SetProperty records the source as a render callback or a connection,
 * and storing a live one clears the other. Render then pulls that source through RenderWith, which
 * either copies the input when bypassed or hands both lists to ProcessBufferLists. The two modes
 * sit in an atomic word, but the source records are plain members, so they must be set while the
 * host does not render.
 */
#include "platform/coreaudio/AUEffectBase.h"

#include <algorithm>
#include <cstring>

using platform::coreaudio::cp_arg;

// Bypass starts off in both cases: mModes begins as 2 (kInPlaceMode) or 0, and neither has bit 1
// set.
AUEffectBase::AUEffectBase(ComponentInstance inInstance, bool inProcessesInPlace)
    : AUBase(inInstance, 1, 1), mModes(inProcessesInPlace ? kInPlaceMode : 0) {}

OSStatus AUEffectBase::PullFromConnection(void* ref_con, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* ts,
                                          UInt32 /*bus*/, UInt32 frames, AudioBufferList* list) {
  // PullInput passes this as ref_con when it picks this callback, and only after finding
  // sourceAudioUnit non-null.
  const AudioUnitConnection& c = static_cast<AUEffectBase*>(ref_con)->mConnection;
  // The bus that comes in is this effect's own input number, so the source's output number from
  // the connection takes its place.
  return AudioUnitRender(c.sourceAudioUnit, flags, ts, c.sourceOutputNumber, frames, list);
}

OSStatus AUEffectBase::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                       UInt32& outDataSize, Boolean& outWritable) {
  switch (id) {
    case kAudioUnitProperty_BypassEffect:
    case kAudioUnitProperty_InPlaceProcessing:
      if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidScope;
      outDataSize = sizeof(UInt32);
      outWritable = true;
      return 0;
    case kAudioUnitProperty_SetRenderCallback:
      if (scope != kAudioUnitScope_Input) return kAudioUnitErr_InvalidScope;
      GetElement(scope, element);
      outDataSize = sizeof(AURenderCallbackStruct);
      outWritable = true;
      return 0;
    case kAudioUnitProperty_MakeConnection:
      if (scope != kAudioUnitScope_Input) return kAudioUnitErr_InvalidScope;
      GetElement(scope, element);
      outDataSize = sizeof(AudioUnitConnection);
      outWritable = true;
      return 0;
    default:
      return AUBase::GetPropertyInfo(id, scope, element, outDataSize, outWritable);
  }
}

OSStatus AUEffectBase::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                   void* outData) {
  switch (id) {
    case kAudioUnitProperty_BypassEffect:
      if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidScope;
      *static_cast<UInt32*>(outData) = IsBypassEffect() ? 1 : 0;
      return 0;
    case kAudioUnitProperty_InPlaceProcessing:
      if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidScope;
      *static_cast<UInt32*>(outData) = ProcessesInPlace() ? 1 : 0;
      return 0;
    case kAudioUnitProperty_SetRenderCallback:
    case kAudioUnitProperty_MakeConnection:
      return kAudioUnitErr_InvalidProperty;  // write only
    default:
      return AUBase::GetProperty(id, scope, element, outData);
  }
}

OSStatus AUEffectBase::SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                   const void* inData, UInt32 inDataSize) {
  switch (id) {
    case kAudioUnitProperty_BypassEffect:
    case kAudioUnitProperty_InPlaceProcessing: {
      if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidScope;
      // A larger size is accepted; only the first UInt32 is read.
      if (inData == nullptr || inDataSize < sizeof(UInt32)) return kAudioUnitErr_InvalidPropertyValue;
      const bool on = *static_cast<const UInt32*>(inData) != 0;
      if (id == kAudioUnitProperty_BypassEffect) {
        // Read before the setter changes the bit, or the step from bypassed to active could not be
        // seen.
        const bool was = IsBypassEffect();
        SetBypassEffect(on);
        // Leaving the bypass, the effect starts from a clean state.
        if (was && !on && IsInitialized()) Reset(kAudioUnitScope_Global, 0);
      } else {
        SetProcessesInPlace(on);
      }
      return 0;
    }
    case kAudioUnitProperty_SetRenderCallback: {
      if (scope != kAudioUnitScope_Input) return kAudioUnitErr_InvalidScope;
      GetElement(scope, element);
      if (element != 0) return kAudioUnitErr_InvalidElement;
      if (inData == nullptr || inDataSize < sizeof(AURenderCallbackStruct)) return kAudioUnitErr_InvalidPropertyValue;
      mInputCallback = *static_cast<const AURenderCallbackStruct*>(inData);
      // A null inputProc removes the callback and leaves an existing connection in force.
      if (mInputCallback.inputProc != nullptr) mConnection = AudioUnitConnection{};
      PropertyChanged(id, scope, element);
      return 0;
    }
    case kAudioUnitProperty_MakeConnection: {
      if (scope != kAudioUnitScope_Input) return kAudioUnitErr_InvalidScope;
      GetElement(scope, element);
      if (element != 0) return kAudioUnitErr_InvalidElement;
      if (inData == nullptr || inDataSize < sizeof(AudioUnitConnection)) return kAudioUnitErr_InvalidPropertyValue;
      const AudioUnitConnection& c = *static_cast<const AudioUnitConnection*>(inData);
      // The record names its destination too, and it has to agree with the element addressed,
      // which is 0 by now.
      if (c.destInputNumber != element) return kAudioUnitErr_InvalidPropertyValue;
      mConnection = c;
      // PullInput looks at the callback first, so one left in place would hide the new connection.
      // A null source disconnects and keeps the callback.
      if (c.sourceAudioUnit != nullptr) mInputCallback = AURenderCallbackStruct{};
      PropertyChanged(id, scope, element);
      return 0;
    }
    default:
      return AUBase::SetProperty(id, scope, element, inData, inDataSize);
  }
}

void AUEffectBase::CopyChannels(const AudioBufferList& in, AudioBufferList& out, UInt32 frames) {
  for (UInt32 c = 0; c < out.mNumberBuffers; ++c) {
    float* dst = static_cast<float*>(out.mBuffers[c].mData);
    if (dst == nullptr) continue;
    // Tested before the index below is worked out, since 0 - 1 would wrap to 0xFFFFFFFF.
    if (in.mNumberBuffers == 0) {
      std::memset(dst, 0, frames * sizeof(float));
      continue;
    }
    // A mono input goes to every output channel.
    const void* src = in.mBuffers[std::min(c, in.mNumberBuffers - 1)].mData;
    // With in-place processing both pointers can be the same, and nothing needs moving. memmove
    // also allows buffers that partly overlap.
    if (src != dst) std::memmove(dst, src, frames * sizeof(float));
  }
}

OSStatus AUEffectBase::Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                              UInt32 inFramesToProcess) {
  // The lambda holds references to this call's arguments, which is sound because RenderWith runs
  // it before returning. A failed pull returns its status without running it.
  return RenderWith(inTimeStamp, inFramesToProcess, [&](const AudioBufferList& in, AudioBufferList& out) {
    return ProcessBufferLists(ioActionFlags, in, out, inFramesToProcess);
  });
}

OSStatus AUEffectBase::ProcessBufferLists(AudioUnitRenderActionFlags&, const AudioBufferList& inBuffer,
                                          AudioBufferList& outBuffer, UInt32 inFramesToProcess) {
  CopyChannels(inBuffer, outBuffer, inFramesToProcess);
  return 0;
}

OSStatus AUMIDIEffectBase::ComponentEntryDispatch(ComponentParameters* p, AUMIDIEffectBase* This) {
  switch (p->what) {
    case kMusicDeviceMIDIEventSelect:
      // Arguments are numbered in call order, so 0 is the status byte and 3 the frame offset,
      // although the words are stored last first.
      return This->MIDIEvent(cp_arg<UInt32>(p, 0), cp_arg<UInt32>(p, 1), cp_arg<UInt32>(p, 2), cp_arg<UInt32>(p, 3));
    case kMusicDeviceSysExSelect:
      return This->SysEx(cp_arg<const UInt8*>(p, 0), cp_arg<UInt32>(p, 1));
    default:
      return AUEffectBase::ComponentEntryDispatch(p, This);
  }
}
