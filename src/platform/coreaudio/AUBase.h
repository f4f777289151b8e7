// The Audio Unit SDK base classes: elements and scopes, AUBase with its property, parameter,
// stream-format, state and render dispatch, the MIDI mix-in and the music-device base.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/coreaudio/AudioUnit.h"
#include "platform/coreaudio/CAStreamBasicDescription.h"
#include "platform/coreaudio/ComponentBase.h"
#include "platform/corefoundation/CFDictionary.h"

class AUBase;

enum { kAUDefaultMaxFramesPerSlice = 1156, kAUDefaultSampleRate = 44100 };

// One element of a scope: a stream format and the element's parameter values.
class AUElement {
public:
  explicit AUElement(AUBase* audioUnit) : mAudioUnit(audioUnit) {}
  virtual ~AUElement() = default;
  AUElement(const AUElement&) = delete;
  AUElement& operator=(const AUElement&) = delete;

  AUBase* GetAudioUnit() const { return mAudioUnit; }
  const CAStreamBasicDescription& GetStreamFormat() const { return mStreamFormat; }
  virtual OSStatus SetStreamFormat(const CAStreamBasicDescription& desc) {
    mStreamFormat = desc;
    return 0;
  }

  bool HasParameterID(AudioUnitParameterID id) const { return mParameters.count(id) != 0; }
  AudioUnitParameterValue GetParameter(AudioUnitParameterID id) const;
  void SetParameter(AudioUnitParameterID id, AudioUnitParameterValue value) { mParameters[id] = value; }
  UInt32 GetNumberOfParameters() const { return UInt32(mParameters.size()); }
  // The ids in increasing order, GetNumberOfParameters of them.
  void GetParameterIDs(AudioUnitParameterID* out) const {
    for (const auto& kv : mParameters) *out++ = kv.first;
  }

  // Big-endian: parameter count, then (id, value bits) pairs.
  void SaveState(std::vector<UInt8>& out) const;
  // Reads at most len bytes; answers the bytes used, or -1 when the data is cut or wrong.
  long RestoreState(const UInt8* data, long len);

protected:
  AUBase* mAudioUnit;
  CAStreamBasicDescription mStreamFormat;
  std::map<AudioUnitParameterID, AudioUnitParameterValue> mParameters;
};

// An input or output bus with its own buffers, one per channel (non-interleaved).
class AUIOElement : public AUElement {
public:
  explicit AUIOElement(AUBase* audioUnit);

  OSStatus SetStreamFormat(const CAStreamBasicDescription& desc) override;
  // Makes room for max_frames frames of every channel (main thread, before rendering).
  void AllocateBuffer(UInt32 max_frames);
  // During a render call: the buffers handed to the component.
  bool BuffersAreValid() const { return mValid; }
  AudioBufferList& GetBufferList() { return *reinterpret_cast<AudioBufferList*>(mListStorage.data()); }
  // The buffers' calls below take frames within the length the element was allocated for: the
  // render checks the slice limit, which every element of an initialised unit is allocated to
  // (AUBase::DoInitialize; the limit cannot change while the unit is initialised), before any.
  // The host's list: buffers with data are used as they are, empty ones take the element's own.
  // False when the list does not match the format or a buffer is too small.
  bool PrepareBuffers(AudioBufferList& ioData, UInt32 frames);
  void InvalidateBuffers() { mValid = false; }
  // The host's list made the render's own in place: buffers with data are used as they are,
  // empty ones are pointed at the element's own, and each is set one channel the frames long.
  // False, with the list left as it came, when it does not match the format or a buffer is too
  // small. The element's own list is not used.
  bool TakeHostBuffers(AudioBufferList& ioData, UInt32 frames);
  // The element's own buffers, frames long, for a source to fill (an input pulled from its
  // render callback or connection).
  void PrepareOwnBuffers(UInt32 frames);

private:
  void LayoutList();
  // PrepareBuffers and TakeHostBuffers: the host's list checked against the format, then its
  // buffers, with the element's own for those without data, written into dst (which may be the
  // host's list); nothing is written when it is refused.
  bool LayOutHostList(const AudioBufferList& host, AudioBufferList& dst, UInt32 frames);
  // LayOutHostList and PrepareOwnBuffers past their checks, for n channels; N, when not 0, is n
  // known where the caller tells a stereo bus (the usual one) from others, so that its two
  // channels are laid out with no loop.
  template <UInt32 N>
  bool LayOutHostBuffers(const AudioBufferList& host, AudioBufferList& dst, UInt32 frames, UInt32 n);
  template <UInt32 N>
  void LayOutOwnBuffers(UInt32 frames, UInt32 n);

  std::vector<float> mStorage;
  std::vector<UInt8> mListStorage;
  UInt32 mMaxFrames = 0;
  bool mValid = false;
};

// Inline, as are TakeHostBuffers and PrepareOwnBuffers: a render takes them at every call.
inline bool AUIOElement::PrepareBuffers(AudioBufferList& ioData, UInt32 frames) {
  AudioBufferList& abl = GetBufferList();
  if (!LayOutHostList(ioData, abl, frames)) return false;
  abl.mNumberBuffers = ioData.mNumberBuffers;
  mValid = true;
  return true;
}

inline bool AUIOElement::TakeHostBuffers(AudioBufferList& ioData, UInt32 frames) {
  return LayOutHostList(ioData, ioData, frames);
}

[[gnu::always_inline]] inline bool AUIOElement::LayOutHostList(const AudioBufferList& host, AudioBufferList& dst,
                                                               UInt32 frames) {
  const UInt32 n = mStreamFormat.mChannelsPerFrame;
  if (host.mNumberBuffers != n) return false;
  // A stereo bus, the usual one, in the straight line of the render's code.
  return __builtin_expect(n == 2, 1) ? LayOutHostBuffers<2>(host, dst, frames, 2)
                                     : LayOutHostBuffers<0>(host, dst, frames, n);
}

template <UInt32 N>
[[gnu::always_inline]] inline bool AUIOElement::LayOutHostBuffers(const AudioBufferList& host, AudioBufferList& dst,
                                                                  UInt32 frames, UInt32 n) {
  if (N != 0) n = N;
  const UInt32 bytes = frames * UInt32(sizeof(float));
  // Every buffer is looked at before any is written.
  for (UInt32 c = 0; c < n; ++c) {
    if (host.mBuffers[c].mData != nullptr && host.mBuffers[c].mDataByteSize < bytes) return false;
  }
  float* const own = mStorage.data();
  for (UInt32 c = 0; c < n; ++c) {
    void* data = host.mBuffers[c].mData;
    if (data == nullptr) {
      dst.mBuffers[c] = AudioBuffer{1, bytes, own + std::size_t(c) * mMaxFrames};
    } else if (&dst == &host) {
      // In the host's list itself, its data stays where it is.
      dst.mBuffers[c].mNumberChannels = 1;
      dst.mBuffers[c].mDataByteSize = bytes;
    } else {
      dst.mBuffers[c] = AudioBuffer{1, bytes, data};
    }
  }
  return true;
}

inline void AUIOElement::PrepareOwnBuffers(UInt32 frames) {
  const UInt32 n = mStreamFormat.mChannelsPerFrame;
  // A stereo bus, the usual one, in the straight line of the render's code.
  if (__builtin_expect(n == 2, 1)) {
    LayOutOwnBuffers<2>(frames, 2);
  } else {
    LayOutOwnBuffers<0>(frames, n);
  }
}

template <UInt32 N>
[[gnu::always_inline]] inline void AUIOElement::LayOutOwnBuffers(UInt32 frames, UInt32 n) {
  if (N != 0) n = N;
  AudioBufferList& abl = GetBufferList();
  abl.mNumberBuffers = n;
  // The storage and its stride are read once: the list's stores may alias them.
  float* const data = mStorage.data();
  const std::size_t stride = mMaxFrames;
  const UInt32 bytes = frames * UInt32(sizeof(float));
  for (UInt32 c = 0; c < n; ++c) abl.mBuffers[c] = AudioBuffer{1, bytes, data + std::size_t(c) * stride};
  mValid = true;
}

typedef AUIOElement AUOutputElement;
typedef AUIOElement AUInputElement;

class AUScope {
public:
  AUScope() = default;
  ~AUScope();
  AUScope(const AUScope&) = delete;
  AUScope& operator=(const AUScope&) = delete;

  void Initialize(AUBase* creator, AudioUnitScope scope, UInt32 nbr_elements);
  AudioUnitScope GetScope() const { return mScope; }
  UInt32 GetNumberOfElements() const { return UInt32(mElements.size()); }
  // Null for an element that does not exist.
  AUElement* GetElement(UInt32 index) const { return index < mElements.size() ? mElements[index] : nullptr; }
  // Null for an element that does not exist or has no buffers; found once, when the scope is
  // made, since the render path asks for its elements at every call. Element 0, the one an
  // effect has, is kept apart: its look is one load, with no bound to work out.
  // Element 0 is the expected one, laid out in the straight line of the render's code.
  AUIOElement* GetIOElement(UInt32 index) const {
    if (__builtin_expect(index == 0, 1)) return mFirstIOElement;
    return index < mIOElements.size() ? mIOElements[index] : nullptr;
  }
  // Throws kAudioUnitErr_InvalidElement for an element that does not exist.
  AUElement* SafeGetElement(UInt32 index) const;

private:
  AUBase* mCreator = nullptr;
  AudioUnitScope mScope = kAudioUnitScope_Global;
  std::vector<AUElement*> mElements;
  std::vector<AUIOElement*> mIOElements;
  AUIOElement* mFirstIOElement = nullptr;  // mIOElements[0], or null when the scope has none
};

class AUBase : public ComponentBase {
public:
  AUBase(ComponentInstance inInstance, UInt32 numInputElements, UInt32 numOutputElements, UInt32 numGroupElements = 0,
         UInt32 numPartElements = 0);
  ~AUBase() override = default;

  void PostConstructor() override { CreateElements(); }
  void CreateElements();
  virtual AUElement* CreateElement(AudioUnitScope scope, AudioUnitElement element);

  // What the component dispatcher calls.
  OSStatus DoInitialize();
  void DoCleanup();
  OSStatus DoReset(AudioUnitScope scope, AudioUnitElement element);
  OSStatus DispatchGetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                   UInt32& outDataSize, Boolean& outWritable);
  OSStatus DispatchGetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData);
  OSStatus DispatchSetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                               const void* inData, UInt32 inDataSize);
  OSStatus DoRender(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp, UInt32 inBusNumber,
                    UInt32 inNumberFrames, AudioBufferList& ioData);
  // DoRender with the unit's render given as render(out), out the bus's output element with its
  // buffers prepared: a component that knows its own class at its entry renders in the frame of
  // the checks, without the virtual call.
  template <class RenderFn>
  OSStatus DoRenderWith(UInt32 inBusNumber, UInt32 inNumberFrames, AudioBufferList& ioData, RenderFn&& render);
  // DoRenderWith rendering in the host's list itself: render(list), ioData made ready in place
  // (AUIOElement::TakeHostBuffers), with no list of the element's between and none copied back.
  template <class RenderFn>
  OSStatus DoRenderInHostList(UInt32 inBusNumber, UInt32 inNumberFrames, AudioBufferList& ioData, RenderFn&& render);
  OSStatus AddPropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc, void* user);
  OSStatus RemovePropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc);

  // What a component overrides.
  virtual OSStatus Initialize() { return 0; }
  virtual void Cleanup() {}
  virtual OSStatus Reset(AudioUnitScope, AudioUnitElement) { return 0; }
  virtual OSStatus GetPropertyInfo(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32&, Boolean&) {
    return kAudioUnitErr_InvalidProperty;
  }
  virtual OSStatus GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void*) {
    return kAudioUnitErr_InvalidProperty;
  }
  virtual OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32) {
    return kAudioUnitErr_InvalidProperty;
  }
  virtual OSStatus GetParameterList(AudioUnitScope scope, AudioUnitParameterID* outList, UInt32& outNumParameters);
  virtual OSStatus GetParameterInfo(AudioUnitScope, AudioUnitParameterID, AudioUnitParameterInfo&) {
    return kAudioUnitErr_InvalidParameter;
  }
  virtual OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                Float32& outValue);
  virtual OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element, Float32 value,
                                UInt32 offset);
  virtual OSStatus ChangeStreamFormat(AudioUnitScope scope, AudioUnitElement element,
                                      const CAStreamBasicDescription& prev, const CAStreamBasicDescription& next);
  virtual bool StreamFormatWritable(AudioUnitScope, AudioUnitElement) { return false; }
  virtual bool ValidFormat(AudioUnitScope, AudioUnitElement, const CAStreamBasicDescription& format) {
    return format.IsCanonicalNonInterleavedFloat() && format.mSampleRate > 0;
  }
  virtual UInt32 SupportedNumChannels(const AUChannelInfo** outInfo) {
    if (outInfo != nullptr) *outInfo = nullptr;
    return 0;
  }
  // The class-information dictionary: "version", "type", "subtype", "manufacturer", "data",
  // "name". The caller releases it.
  virtual OSStatus SaveState(CFPropertyListRef* outData);
  // kAudioUnitErr_InvalidPropertyValue for a dictionary of another version or component, or
  // whose entries are cut or of the wrong kind; nothing is changed then.
  virtual OSStatus RestoreState(CFPropertyListRef inData);
  virtual Float64 GetTailTime() { return 0; }
  virtual bool SupportsTail() { return false; }
  virtual Float64 GetLatency() { return 0; }
  virtual OSStatus Render(AudioUnitRenderActionFlags&, const AudioTimeStamp&, UInt32) { return 0; }

  void PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element);

  AUScope& GetScope(AudioUnitScope scope);
  AUScope& Globals() { return mGlobal; }
  AUScope& Inputs() { return mInputs; }
  AUScope& Outputs() { return mOutputs; }
  AUElement* GetElement(AudioUnitScope scope, AudioUnitElement element);
  // Null when there is no such bus.
  AUOutputElement* GetOutput(UInt32 index) { return mOutputs.GetIOElement(index); }
  AUInputElement* GetInput(UInt32 index) { return mInputs.GetIOElement(index); }
  UInt32 GetMaxFramesPerSlice() const { return mMaxFramesPerSlice; }
  // The callbacks the host last set (kAudioUnitProperty_HostCallbacks), as one whole set: the
  // render path asks for the tempo at every call while the host may set others on its own
  // thread. Neither waits for the other: never a lock, never an allocation.
  HostCallbackInfo GetHostCallbacks() const;
  // The host's beat-and-tempo call through the callbacks last set, reading only the two of
  // their words it needs; kAudioUnitErr_CannotDoInCurrentContext when the host set none.
  OSStatus CallHostBeatAndTempo(Float64* outCurrentBeat, Float64* outCurrentTempo) const;
  // How many times the host has set its callbacks: a render thread that keeps the call it last
  // read looks at this count alone while it stays (the count moves after the set is in place).
  std::uint64_t GetHostCallbackSets() const { return mHostCallbackSets.load(std::memory_order_acquire); }
  // The beat-and-tempo call and the user data of the callbacks last set, from one set.
  void LoadHostBeatAndTempo(void*& outUserData, HostCallback_GetBeatAndTempo& outProc) const;
  bool IsInitialized() const { return mInitialized; }
  const std::string& GetPresentPresetName() const { return mPresetName; }

private:
  struct Listener {
    AudioUnitPropertyID id;
    AudioUnitPropertyListenerProc proc;
    void* user;
  };

  UInt32 mNumInputs;
  UInt32 mNumOutputs;
  UInt32 mNumGroups;
  AUScope mGlobal;
  AUScope mInputs;
  AUScope mOutputs;
  AUScope mGroups;
  bool mElementsCreated = false;
  bool mInitialized = false;
  UInt32 mMaxFramesPerSlice = kAUDefaultMaxFramesPerSlice;
  void SetHostCallbacks(const HostCallbackInfo& info);
  // The render of an output bus after the checks of the frame count and the bus:
  // prepare(element) makes its buffers ready (false: the list is refused, -50), then
  // render(element); an error is kept as the last.
  template <class PrepareFn, class RenderFn>
  OSStatus RenderOutputWith(UInt32 inBusNumber, UInt32 inNumberFrames, PrepareFn&& prepare, RenderFn&& render);

  // The host's callbacks in two copies: a setter writes the one readers are not sent to, then
  // sends them there. A copy's count is odd while it is written, and a reader that saw it move
  // reads again (the setter has only just written the other copy).
  static constexpr std::size_t kHostCallbackWords = sizeof(HostCallbackInfo) / sizeof(std::uintptr_t);
  struct HostCallbackCopy {
    std::atomic<std::uint32_t> count{0};
    std::atomic<std::uintptr_t> words[kHostCallbackWords] = {};
  };
  HostCallbackCopy mHostCallbacks[2];
  // Words first .. first + count - 1 of the callbacks, all from one copy as one setter wrote it.
  void LoadHostCallbackWords(std::size_t first, std::size_t count, std::uintptr_t* out) const;
  // The copy readers are sent to, by its address: a reader finds it with one load.
  std::atomic<HostCallbackCopy*> mHostCallbacksFront{mHostCallbacks};
  std::mutex mHostCallbacksWriter;  // one setter at a time; readers never take it
  std::atomic<std::uint64_t> mHostCallbackSets{0};
  OSStatus mLastRenderError = 0;
  std::string mPresetName = "Untitled";
  std::vector<Listener> mListeners;
};

template <class PrepareFn, class RenderFn>
[[gnu::always_inline]] inline OSStatus AUBase::RenderOutputWith(UInt32 inBusNumber, UInt32 inNumberFrames,
                                                                PrepareFn&& prepare, RenderFn&& render) {
  if (!mInitialized) return kAudioUnitErr_Uninitialized;
  if (inNumberFrames > mMaxFramesPerSlice) {
    mLastRenderError = kAudioUnitErr_TooManyFramesToProcess;
    return kAudioUnitErr_TooManyFramesToProcess;
  }
  AUOutputElement* out = GetOutput(inBusNumber);
  if (out == nullptr) return kAudioUnitErr_InvalidElement;
  if (!prepare(*out)) return -50;
  const OSStatus r = render(*out);
  if (r != 0) mLastRenderError = r;
  return r;
}

template <class RenderFn>
[[gnu::always_inline]] inline OSStatus AUBase::DoRenderInHostList(UInt32 inBusNumber, UInt32 inNumberFrames,
                                                                  AudioBufferList& ioData, RenderFn&& render) {
  return RenderOutputWith(
      inBusNumber, inNumberFrames,
      [&](AUOutputElement& out) __attribute__((always_inline)) { return out.TakeHostBuffers(ioData, inNumberFrames); },
      [&](AUOutputElement&) __attribute__((always_inline)) { return render(ioData); });
}

template <class RenderFn>
[[gnu::always_inline]] inline OSStatus AUBase::DoRenderWith(UInt32 inBusNumber, UInt32 inNumberFrames,
                                                            AudioBufferList& ioData, RenderFn&& render) {
  return RenderOutputWith(
      inBusNumber, inNumberFrames,
      [&](AUOutputElement& out) __attribute__((always_inline)) { return out.PrepareBuffers(ioData, inNumberFrames); },
      [&](AUOutputElement& out) __attribute__((always_inline)) {
        const OSStatus r = render(out);
        // The element's buffers back in the host's list.
        AudioBufferList& own = out.GetBufferList();
        const UInt32 bytes = inNumberFrames * UInt32(sizeof(float));
        const UInt32 n = ioData.mNumberBuffers;
        if (n == 2) {
          // A stereo bus, the usual one, with no loop.
          ioData.mBuffers[0] = AudioBuffer{1, bytes, own.mBuffers[0].mData};
          ioData.mBuffers[1] = AudioBuffer{1, bytes, own.mBuffers[1].mData};
        } else {
          for (UInt32 c = 0; c < n; ++c) ioData.mBuffers[c] = AudioBuffer{1, bytes, own.mBuffers[c].mData};
        }
        out.InvalidateBuffers();
        return r;
      });
}

// Inline in its two readers, so that the word count is a constant there.
[[gnu::always_inline]] inline void AUBase::LoadHostCallbackWords(std::size_t first, std::size_t count,
                                                                 std::uintptr_t* out) const {
  for (;;) {
    const HostCallbackCopy& copy = *mHostCallbacksFront.load(std::memory_order_acquire);
    const std::uint32_t seq = copy.count.load(std::memory_order_acquire);
    if ((seq & 1) != 0) continue;
    for (std::size_t i = 0; i < count; ++i) out[i] = copy.words[first + i].load(std::memory_order_acquire);
    if (copy.count.load(std::memory_order_relaxed) == seq) break;
  }
}

inline void AUBase::LoadHostBeatAndTempo(void*& outUserData, HostCallback_GetBeatAndTempo& outProc) const {
  // The user data and the call are the first two words, in that order.
  static_assert(offsetof(HostCallbackInfo, hostUserData) == 0 &&
                offsetof(HostCallbackInfo, beatAndTempoProc) == sizeof(std::uintptr_t));
  std::uintptr_t words[2];
  LoadHostCallbackWords(0, 2, words);
  outUserData = reinterpret_cast<void*>(words[0]);
  outProc = reinterpret_cast<HostCallback_GetBeatAndTempo>(words[1]);
}

// Inline: the renders that ask it at every call.
inline OSStatus AUBase::CallHostBeatAndTempo(Float64* outCurrentBeat, Float64* outCurrentTempo) const {
  void* user = nullptr;
  HostCallback_GetBeatAndTempo proc = nullptr;
  LoadHostBeatAndTempo(user, proc);
  if (proc == nullptr) return kAudioUnitErr_CannotDoInCurrentContext;
  return proc(user, outCurrentBeat, outCurrentTempo);
}

// Argument i of the render selector's call block: with WORDS_END, read past the look at the
// block's size that words_end holds (cp_words_end); otherwise with cp_arg (the same word).
template <bool WORDS_END, class T>
[[gnu::always_inline]] inline T AURenderArg(const ComponentParameters* p, std::size_t words_end, int i) {
  if constexpr (WORDS_END) {
    return platform::coreaudio::cp_arg_before<T>(p, words_end, i);
  } else {
    return platform::coreaudio::cp_arg<T>(p, i);
  }
}

// The render selector's arguments taken and checked, then
// render(flags, time stamp, bus, frames, buffer list) -- a host makes the call at every slice.
// WORDS_END reads them past one look at the block's size, as the effects' own render entry
// does; AUBase's dispatch reads them with cp_arg, which keeps the code of its file as it is.
template <bool WORDS_END = false, class RenderFn>
[[gnu::always_inline]] inline OSStatus AUDispatchRender(ComponentParameters* p, RenderFn&& render) {
  const std::size_t end = WORDS_END ? platform::coreaudio::cp_words_end(p) : 0;
  AudioUnitRenderActionFlags* flags = AURenderArg<WORDS_END, AudioUnitRenderActionFlags*>(p, end, 0);
  const AudioTimeStamp* ts = AURenderArg<WORDS_END, const AudioTimeStamp*>(p, end, 1);
  AudioBufferList* data = AURenderArg<WORDS_END, AudioBufferList*>(p, end, 4);
  if (flags == nullptr || ts == nullptr || data == nullptr) return -50;
  return render(*flags, *ts, AURenderArg<WORDS_END, UInt32>(p, end, 2), AURenderArg<WORDS_END, UInt32>(p, end, 3),
                *data);
}

// MIDI input of a component: decodes the host's MIDI events into HandleMidiEvent.
class AUMIDIBase {
public:
  explicit AUMIDIBase(AUBase* inBase) : mAUBaseInstance(inBase) {}
  virtual ~AUMIDIBase() = default;

  OSStatus MIDIEvent(UInt32 inStatus, UInt32 inData1, UInt32 inData2, UInt32 inOffsetSampleFrame) {
    const UInt8 status = UInt8(inStatus & 0xF0);
    const UInt8 channel = UInt8(inStatus & 0x0F);
    return HandleMidiEvent(status, channel, UInt8(inData1), UInt8(inData2), inOffsetSampleFrame);
  }
  virtual OSStatus SysEx(const UInt8*, UInt32) { return 0; }
  virtual OSStatus HandleMidiEvent(UInt8, UInt8, UInt8, UInt8, UInt32) { return 0; }

protected:
  AUBase* mAUBaseInstance;
};

class MusicDeviceBase : public AUBase, public AUMIDIBase {
public:
  MusicDeviceBase(ComponentInstance inInstance, UInt32 numInputs, UInt32 numOutputs, UInt32 numGroups = 0,
                  UInt32 numParts = 0);

  OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                           UInt32& outDataSize, Boolean& outWritable) override;
  OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData) override;

  virtual OSStatus PrepareInstrument(MusicDeviceInstrumentID) { return 0; }
  virtual OSStatus ReleaseInstrument(MusicDeviceInstrumentID) { return 0; }
  virtual OSStatus StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID, NoteInstanceID*, UInt32,
                             const MusicDeviceNoteParams&) {
    return 0;
  }
  virtual OSStatus StopNote(MusicDeviceGroupID, NoteInstanceID, UInt32) { return 0; }

  static OSStatus ComponentEntryDispatch(ComponentParameters* params, MusicDeviceBase* This);
};

// The dispatcher of AUBase's selectors, shared by the component classes.
OSStatus AUBaseComponentEntryDispatch(ComponentParameters* params, AUBase* This);
