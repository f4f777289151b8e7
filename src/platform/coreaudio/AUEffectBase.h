// The SDK's effect bases: one input and one output element, the input pulled from the host's
// render callback or from another unit's output, bypass, in-place processing, and the MIDI
// effect that also takes the music-device MIDI selectors.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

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
  // Render with the processing given as process(in, out) in place of ProcessBufferLists: an
  // effect that knows its own class renders in one frame with the pull.
  template <class ProcessFn>
  OSStatus RenderWith(const AudioTimeStamp& inTimeStamp, UInt32 inFramesToProcess, ProcessFn&& process);
  // RenderWith into out, the output element that DoRenderWith has found and prepared (output
  // 0, the effect's one bus).
  template <class ProcessFn>
  OSStatus RenderWith(AUOutputElement& out, const AudioTimeStamp& inTimeStamp, UInt32 inFramesToProcess,
                      ProcessFn&& process);
  // RenderWith into out_list, the output's buffers as DoRenderWith or DoRenderInHostList has made
  // them ready.
  template <class ProcessFn>
  OSStatus RenderInto(AudioBufferList& out_list, const AudioTimeStamp& inTimeStamp, UInt32 inFramesToProcess,
                      ProcessFn&& process);
  // The effect's processing; by default the input passes unchanged.
  virtual OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& ioActionFlags, const AudioBufferList& inBuffer,
                                      AudioBufferList& outBuffer, UInt32 inFramesToProcess);

  bool IsBypassEffect() const { return (mModes.load(std::memory_order_relaxed) & kBypassMode) != 0; }
  void SetBypassEffect(bool on) { SetMode(kBypassMode, on); }
  bool ProcessesInPlace() const { return (mModes.load(std::memory_order_relaxed) & kInPlaceMode) != 0; }
  void SetProcessesInPlace(bool on) { SetMode(kInPlaceMode, on); }
  bool HasInput() const { return mInputCallback.inputProc != nullptr || mConnection.sourceAudioUnit != nullptr; }

  static OSStatus ComponentEntryDispatch(ComponentParameters* params, AUEffectBase* This) {
    return AUBaseComponentEntryDispatch(params, This);
  }

private:
  // The input element's buffers filled by the render callback or the connected unit; list is
  // the element's own list (its storage is made on the main thread, never within a render).
  OSStatus PullInput(AUInputElement& in, AudioBufferList& list, const AudioTimeStamp& inTimeStamp, UInt32 frames);
  // PullInput past its look at the source (proc, never null, pulls it), for the format's channel
  // count; N, when not 0, is that count known where the caller tells a stereo input (the usual
  // one) from others, so that its checks are not made again after the pull. With N 0 the count
  // is read from the format after the pull (the format is set on the main thread while the host
  // does not render, as the list's storage is), so that the stereo input's road holds nothing
  // of it over its branch.
  template <UInt32 N>
  OSStatus PullInputFrom(AURenderCallback proc, void* ref_con, AUInputElement& in, AudioBufferList& list,
                         const AudioTimeStamp& inTimeStamp, UInt32 frames);
  static void CopyChannels(const AudioBufferList& in, AudioBufferList& out, UInt32 frames);
  // The render callback that pulls the connected unit's output (ref_con: the effect).
  static OSStatus PullFromConnection(void* ref_con, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* ts,
                                     UInt32 bus, UInt32 frames, AudioBufferList* list);

  // Bypass and in-place processing, the two modes the render looks at, in one word read once
  // there; each setter changes its own bit alone, whatever thread the other's setter is on.
  static constexpr std::uint8_t kBypassMode = 1;
  static constexpr std::uint8_t kInPlaceMode = 2;
  void SetMode(std::uint8_t mode, bool on) {
    if (on) {
      mModes.fetch_or(mode, std::memory_order_relaxed);
    } else {
      mModes.fetch_and(std::uint8_t(~mode), std::memory_order_relaxed);
    }
  }
  std::atomic<std::uint8_t> mModes;
  // Set on the main thread while the host does not render.
  AURenderCallbackStruct mInputCallback{};
  AudioUnitConnection mConnection{};
};

// Inline, as is RenderWith, its one caller, which the host makes at every slice.
[[gnu::always_inline]] inline OSStatus AUEffectBase::PullInput(AUInputElement& in, AudioBufferList& list,
                                                                const AudioTimeStamp& inTimeStamp, UInt32 frames) {
  // The render callback, read before the list's stores (which the compiler cannot tell from it).
  AURenderCallback proc = mInputCallback.inputProc;
  void* ref_con = mInputCallback.inputProcRefCon;
  if (__builtin_expect(proc == nullptr, 0)) {
    if (mConnection.sourceAudioUnit == nullptr) return kAudioUnitErr_NoConnection;
    // A connected unit is pulled through a callback of ours: the pull makes one call, with no
    // second look at the source.
    proc = &PullFromConnection;
    ref_con = this;
  }
  // The count the list is laid out with is the format's, read before the list's stores.
  if (__builtin_expect(in.GetStreamFormat().mChannelsPerFrame == 2, 1)) {
    return PullInputFrom<2>(proc, ref_con, in, list, inTimeStamp, frames);
  }
  return PullInputFrom<0>(proc, ref_con, in, list, inTimeStamp, frames);
}

template <UInt32 N>
[[gnu::always_inline]] inline OSStatus AUEffectBase::PullInputFrom(AURenderCallback proc, void* ref_con,
                                                                    AUInputElement& in, AudioBufferList& list,
                                                                    const AudioTimeStamp& inTimeStamp, UInt32 frames) {
  // The render has held frames to the slice limit, the length the element is allocated for.
  in.PrepareOwnBuffers(frames);
  AudioUnitRenderActionFlags flags = 0;
  const OSStatus r = proc(ref_con, &flags, &inTimeStamp, 0, frames, &list);
  if (r != 0) {
    in.InvalidateBuffers();
    return r;
  }
  // The source may point the buffers at its own memory, but not change their number or shorten them.
  const UInt32 n = N != 0 ? N : in.GetStreamFormat().mChannelsPerFrame;
  bool ok = list.mNumberBuffers == n;
  // The size the layouts gave the buffers, as they worked it out: the render has held frames
  // to the slice limit (at most 65536), which leaves the product within the size's 32 bits.
  const UInt32 bytes = frames * UInt32(sizeof(float));
  const auto usable = [bytes](const AudioBuffer& b) { return b.mData != nullptr && b.mDataByteSize >= bytes; };
  if (N == 2) {
    // A stereo input, the usual one, with no loop.
    ok = ok && usable(list.mBuffers[0]) && usable(list.mBuffers[1]);
  } else {
    for (const AudioBuffer *b = list.mBuffers, *const e = b + (ok ? n : 0); b != e; ++b) {
      if (!usable(*b)) {
        ok = false;
        break;
      }
    }
  }
  if (!ok) {
    in.InvalidateBuffers();
    return -50;  // paramErr
  }
  return 0;
}

template <class ProcessFn>
[[gnu::always_inline]] inline OSStatus AUEffectBase::RenderWith(const AudioTimeStamp& inTimeStamp,
                                                                UInt32 inFramesToProcess, ProcessFn&& process) {
  AUOutputElement* out = GetOutput(0);
  if (out == nullptr) return kAudioUnitErr_InvalidElement;
  return RenderWith(*out, inTimeStamp, inFramesToProcess, std::forward<ProcessFn>(process));
}

template <class ProcessFn>
[[gnu::always_inline]] inline OSStatus AUEffectBase::RenderWith(AUOutputElement& out, const AudioTimeStamp& inTimeStamp,
                                                                UInt32 inFramesToProcess, ProcessFn&& process) {
  return RenderInto(out.GetBufferList(), inTimeStamp, inFramesToProcess, std::forward<ProcessFn>(process));
}

template <class ProcessFn>
[[gnu::always_inline]] inline OSStatus AUEffectBase::RenderInto(AudioBufferList& out_list,
                                                                const AudioTimeStamp& inTimeStamp,
                                                                UInt32 inFramesToProcess, ProcessFn&& process) {
  AUInputElement* in = GetInput(0);
  if (in == nullptr) return kAudioUnitErr_InvalidElement;
  AudioBufferList& in_list = in->GetBufferList();
  OSStatus r = PullInput(*in, in_list, inTimeStamp, inFramesToProcess);
  if (r != 0) return r;
  const std::uint8_t modes = mModes.load(std::memory_order_relaxed);
  if ((modes & kBypassMode) != 0) {
    CopyChannels(in_list, out_list, inFramesToProcess);
  } else {
    if ((modes & kInPlaceMode) != 0 && in_list.mNumberBuffers == out_list.mNumberBuffers) {
      for (UInt32 c = 0; c < out_list.mNumberBuffers; ++c) out_list.mBuffers[c].mData = in_list.mBuffers[c].mData;
    }
    r = process(in_list, out_list);
  }
  in->InvalidateBuffers();
  return r;
}

// An effect that also receives MIDI: MusicDeviceMIDIEvent (0x0101) reaches HandleMidiEvent,
// MusicDeviceSysEx (0x0102) SysEx.
class AUMIDIEffectBase : public AUEffectBase, public AUMIDIBase {
public:
  explicit AUMIDIEffectBase(ComponentInstance inInstance, bool inProcessesInPlace = false)
      : AUEffectBase(inInstance, inProcessesInPlace), AUMIDIBase(this) {}

  static OSStatus ComponentEntryDispatch(ComponentParameters* params, AUMIDIEffectBase* This);
};
