/*
 * Turns numbered component selectors into calls on an audio unit object and holds the unit's
 * scopes, elements, parameters, stream formats, saved state and host callbacks. A call enters at
 * the dispatch function of the most derived class, and a selector it does not handle goes on to
 * the base: music device, then AUBase, then ComponentBase. Property calls pass through the
 * Dispatch methods, which answer the common ids and leave the rest to GetPropertyInfo, GetProperty
 * and SetProperty. CreateElements has to run before elements are used, and DoInitialize sizes the
 * I/O buffers before the unit's own Initialize.
 */
#include "platform/coreaudio/AUBase.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

using platform::coreaudio::cp_arg;

namespace {

// Appends the high byte first whatever the machine's byte order, so 0x01020304 is stored as 01 02
// 03 04. get_u32 has to keep the same order, or saved states no longer load.
void put_u32(std::vector<UInt8>& out, UInt32 v) {
  out.push_back(UInt8(v >> 24));
  out.push_back(UInt8(v >> 16));
  out.push_back(UInt8(v >> 8));
  out.push_back(UInt8(v));
}

// Reads exactly four bytes without checking a length; callers test that first. Going byte by byte
// also means p needs no alignment.
UInt32 get_u32(const UInt8* p) { return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3]; }

CFNumberRef make_number(SInt32 v) { return CFNumberCreate(nullptr, kCFNumberSInt32Type, &v); }

// The dictionary takes its own reference to the number, so the one from make_number is released
// here. This relies on d having been created with the kCFType value callbacks, as SaveState does.
void set_number(CFMutableDictionaryRef d, const char* key, SInt32 v) {
  CFNumberRef n = make_number(v);
  CFDictionarySetValue(d, __CFStringMakeConstantString(key), n);
  CFRelease(n);
}

// A missing key and a value that is not a number both give false and leave v as it was, so a
// caller can refuse a damaged dictionary without telling the two apart.
bool get_number(CFDictionaryRef d, const char* key, SInt32& v) {
  CFTypeRef n = CFDictionaryGetValue(d, __CFStringMakeConstantString(key));
  if (n == nullptr || CFGetTypeID(n) != CFNumberGetTypeID()) return false;
  return CFNumberGetValue(static_cast<CFNumberRef>(n), kCFNumberSInt32Type, &v);
}

}  // namespace

// ---- AUElement -----------------------------------------------------------------------------

AudioUnitParameterValue AUElement::GetParameter(AudioUnitParameterID id) const {
  // An id that was never set reads as 0 here. AUBase::GetParameter asks HasParameterID first,
  // which is how a host gets an error for an unknown id instead of this 0.
  auto it = mParameters.find(id);
  return it != mParameters.end() ? it->second : 0.0f;
}

// Writes a count, then an id and a value for each parameter, all as 32-bit words. Two parameters
// take 4 + 2 * 8 = 20 bytes. The map is sorted by id, so equal contents give equal bytes.
void AUElement::SaveState(std::vector<UInt8>& out) const {
  put_u32(out, UInt32(mParameters.size()));
  for (const auto& kv : mParameters) {
    UInt32 bits;
    // The float's bit pattern is copied, not its value converted, so it comes back exactly: 1.0f
    // is stored as 3F 80 00 00.
    std::memcpy(&bits, &kv.second, 4);
    put_u32(out, kv.first);
    put_u32(out, bits);
  }
}

// Returns the number of bytes used, or -1 for bad data. With a count of 2 it needs at least 20
// bytes and returns 20; bytes after that are ignored. On success the stored set replaces the whole
// map, so an id missing from the data is gone afterwards.
long AUElement::RestoreState(const UInt8* data, long len) {
  if (len < 4) return -1;
  const UInt32 n = get_u32(data);
  // The product is taken in 64 bits because n comes from the data: 0x20000000 * 8 would wrap to 0
  // in 32 bits and pass the test. len - 4 cannot be negative after the check above.
  if (UInt64(n) * 8 > UInt64(len - 4)) return -1;
  // Values are gathered in a separate map and swapped in at the end, so a failure halfway leaves
  // the present parameters untouched. If an id occurs twice, the later value wins.
  std::map<AudioUnitParameterID, AudioUnitParameterValue> values;
  for (UInt32 i = 0; i < n; ++i) {
    const UInt8* p = data + 4 + 8 * i;
    const UInt32 bits = get_u32(p + 4);
    float v;
    std::memcpy(&v, &bits, 4);
    // NaN and infinity are refused for the whole state, the same rule AUBase::SetParameter applies
    // to single values.
    if (!std::isfinite(v)) return -1;
    values[get_u32(p)] = v;
  }
  mParameters.swap(values);
  return 4 + 8 * long(n);
}

// ---- AUIOElement -----------------------------------------------------------------------------

AUIOElement::AUIOElement(AUBase* audioUnit) : AUElement(audioUnit) {
  // A new element starts with two channels at the default rate. It has a buffer list from the
  // start, but no sample storage until AllocateBuffer runs.
  mStreamFormat = CAStreamBasicDescription(kAUDefaultSampleRate, 2, false);
  LayoutList();
}

// The format is stored first because both calls below read the channel count from it. Storage is
// resized only if it was allocated before; the last LayoutList covers the element that has none
// yet.
OSStatus AUIOElement::SetStreamFormat(const CAStreamBasicDescription& desc) {
  mStreamFormat = desc;
  if (mMaxFrames > 0) AllocateBuffer(mMaxFrames);
  LayoutList();
  return 0;
}

// AudioBufferList ends in a variable-length array, so it is laid over a byte vector of the right
// size. Six channels need the header plus six AudioBuffer records. At least one record is reserved
// even for zero channels, while mNumberBuffers keeps the true count. Any earlier reference to the
// list may dangle after this.
void AUIOElement::LayoutList() {
  const UInt32 n = std::max<UInt32>(mStreamFormat.mChannelsPerFrame, 1);
  mListStorage.assign(offsetof(AudioBufferList, mBuffers) + n * sizeof(AudioBuffer), 0);
  AudioBufferList& abl = GetBufferList();
  abl.mNumberBuffers = mStreamFormat.mChannelsPerFrame;
}

// Reserves one float per frame and channel, all zero: 512 frames of 2 channels make 1024 floats.
// The size is computed as size_t so that a large product does not wrap at 32 bits. The list is
// then rebuilt with zeroed records, so it keeps no pointer into the previous storage.
void AUIOElement::AllocateBuffer(UInt32 max_frames) {
  mMaxFrames = max_frames;
  mStorage.assign(std::size_t(max_frames) * mStreamFormat.mChannelsPerFrame, 0.0f);
  LayoutList();
}

// ---- AUScope -------------------------------------------------------------------------------

AUScope::~AUScope() {
  // The scope owns its elements through mElements. mIOElements and mFirstIOElement point to the
  // same objects and must not be deleted as well.
  for (AUElement* e : mElements) delete e;
}

// Appends to the lists, so it may run only once per scope; CreateElements guards that with
// mElementsCreated.
void AUScope::Initialize(AUBase* creator, AudioUnitScope scope, UInt32 nbr_elements) {
  mCreator = creator;
  mScope = scope;
  for (UInt32 i = 0; i < nbr_elements; ++i) {
    mElements.push_back(creator->CreateElement(scope, i));
    // Gives null for an element that is not an AUIOElement. The null is still pushed, so that one
    // index means the same element in both lists.
    mIOElements.push_back(dynamic_cast<AUIOElement*>(mElements.back()));
  }
  mFirstIOElement = mIOElements.empty() ? nullptr : mIOElements.front();
}

// Turns a null element into an exception that carries an OSStatus. The property methods below use
// it through AUBase::GetElement and let the exception pass to their caller, so they need no null
// checks.
AUElement* AUScope::SafeGetElement(UInt32 index) const {
  AUElement* e = GetElement(index);
  if (e == nullptr) throw OSStatus(kAudioUnitErr_InvalidElement);
  return e;
}

// ---- AUBase --------------------------------------------------------------------------------

AUBase::AUBase(ComponentInstance inInstance, UInt32 numInputElements, UInt32 numOutputElements,
               UInt32 numGroupElements, UInt32)
    : ComponentBase(inInstance),
      mNumInputs(numInputElements),
      mNumOutputs(numOutputElements),
      mNumGroups(numGroupElements) {}

// The constructor only notes the element counts; until this has run the scopes are empty and
// GetElement throws for any index. A second call does nothing.
void AUBase::CreateElements() {
  if (mElementsCreated) return;
  mGlobal.Initialize(this, kAudioUnitScope_Global, 1);
  mInputs.Initialize(this, kAudioUnitScope_Input, mNumInputs);
  mOutputs.Initialize(this, kAudioUnitScope_Output, mNumOutputs);
  mGroups.Initialize(this, kAudioUnitScope_Group, mNumGroups);
  mElementsCreated = true;
}

// Input and output elements have to be AUIOElements: DoInitialize calls AllocateBuffer on each of
// them through GetIOElement without a null check.
AUElement* AUBase::CreateElement(AudioUnitScope scope, AudioUnitElement) {
  if (scope == kAudioUnitScope_Input || scope == kAudioUnitScope_Output) return new AUIOElement(this);
  return new AUElement(this);
}

AUScope& AUBase::GetScope(AudioUnitScope scope) {
  switch (scope) {
    case kAudioUnitScope_Global: return mGlobal;
    case kAudioUnitScope_Input: return mInputs;
    case kAudioUnitScope_Output: return mOutputs;
    case kAudioUnitScope_Group: return mGroups;
    default: throw OSStatus(kAudioUnitErr_InvalidScope);
  }
}

AUElement* AUBase::GetElement(AudioUnitScope scope, AudioUnitElement element) {
  return GetScope(scope).SafeGetElement(element);
}

// Does nothing when already initialized. Buffers are allocated before Initialize, so the unit's
// own code finds them at full size. If Initialize fails, its error is returned and mInitialized
// stays false, so the host can try again.
OSStatus AUBase::DoInitialize() {
  if (mInitialized) return 0;
  for (UInt32 i = 0; i < mOutputs.GetNumberOfElements(); ++i) mOutputs.GetIOElement(i)->AllocateBuffer(mMaxFramesPerSlice);
  for (UInt32 i = 0; i < mInputs.GetNumberOfElements(); ++i) mInputs.GetIOElement(i)->AllocateBuffer(mMaxFramesPerSlice);
  const OSStatus r = Initialize();
  if (r != 0) return r;
  mInitialized = true;
  return 0;
}

// Cleanup runs only for a unit whose initialization succeeded, so repeated calls are harmless.
// Clearing the flag also lets the maximum slice size be changed again.
void AUBase::DoCleanup() {
  if (mInitialized) Cleanup();
  mInitialized = false;
}

OSStatus AUBase::DoReset(AudioUnitScope scope, AudioUnitElement element) { return Reset(scope, element); }

// Tells the size of a property's value and whether it can be set. The get selector calls this
// first and stops on an error, so checks made here, such as the scope of ClassInfo, are not
// repeated in DispatchGetProperty. A property added to one of the two methods belongs in the other
// as well.
OSStatus AUBase::DispatchGetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                         UInt32& outDataSize, Boolean& outWritable) {
  // Set once here, so only the writable cases need to mention it.
  outWritable = false;
  switch (id) {
    case kAudioUnitProperty_ClassInfo:
      if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidScope;
      outDataSize = sizeof(CFPropertyListRef);
      outWritable = true;
      return 0;
    case kAudioUnitProperty_StreamFormat:
      // The result is dropped on purpose: the call is there to throw for a bad scope or index
      // before a size is reported.
      GetElement(scope, element);
      outDataSize = sizeof(AudioStreamBasicDescription);
      outWritable = StreamFormatWritable(scope, element);
      return 0;
    case kAudioUnitProperty_SampleRate:
      GetElement(scope, element);
      outDataSize = sizeof(Float64);
      outWritable = StreamFormatWritable(scope, element);
      return 0;
    case kAudioUnitProperty_ElementCount:
      GetScope(scope);
      outDataSize = sizeof(UInt32);
      return 0;
    case kAudioUnitProperty_ParameterList: {
      UInt32 n = 0;
      // A null list asks for the count alone. Three parameters then give 3 * 4 = 12 bytes, the
      // size the host must provide for the ids.
      const OSStatus r = GetParameterList(scope, nullptr, n);
      if (r != 0) return r;
      outDataSize = n * UInt32(sizeof(AudioUnitParameterID));
      return 0;
    }
    case kAudioUnitProperty_ParameterInfo:
      outDataSize = sizeof(AudioUnitParameterInfo);
      return 0;
    case kAudioUnitProperty_SupportedNumChannels: {
      if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidScope;
      const UInt32 n = SupportedNumChannels(nullptr);
      // A unit that declares no channel layouts reports the property as absent instead of
      // returning an empty list.
      if (n == 0) return kAudioUnitErr_InvalidProperty;
      outDataSize = n * UInt32(sizeof(AUChannelInfo));
      return 0;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice:
      outDataSize = sizeof(UInt32);
      outWritable = true;
      return 0;
    case kAudioUnitProperty_Latency:
    case kAudioUnitProperty_TailTime:
      if (id == kAudioUnitProperty_TailTime && !SupportsTail()) return kAudioUnitErr_InvalidProperty;
      outDataSize = sizeof(Float64);
      return 0;
    case kAudioUnitProperty_LastRenderError:
      outDataSize = sizeof(OSStatus);
      return 0;
    case kAudioUnitProperty_HostCallbacks:
      outDataSize = sizeof(HostCallbackInfo);
      outWritable = true;
      return 0;
    case kAudioUnitProperty_CurrentPreset:
    case kAudioUnitProperty_PresentPreset:
      outDataSize = sizeof(AUPreset);
      outWritable = true;
      return 0;
    default:
      return GetPropertyInfo(id, scope, element, outDataSize, outWritable);
  }
}

// Writes the value straight into outData, which must have room for the size
// DispatchGetPropertyInfo gave; the selector code below sees to that, with a temporary buffer if
// needed.
OSStatus AUBase::DispatchGetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     void* outData) {
  switch (id) {
    case kAudioUnitProperty_ClassInfo:
      return SaveState(static_cast<CFPropertyListRef*>(outData));
    case kAudioUnitProperty_StreamFormat:
      *static_cast<AudioStreamBasicDescription*>(outData) = GetElement(scope, element)->GetStreamFormat();
      return 0;
    case kAudioUnitProperty_SampleRate:
      *static_cast<Float64*>(outData) = GetElement(scope, element)->GetStreamFormat().mSampleRate;
      return 0;
    case kAudioUnitProperty_ElementCount:
      *static_cast<UInt32*>(outData) = GetScope(scope).GetNumberOfElements();
      return 0;
    case kAudioUnitProperty_ParameterList: {
      UInt32 n = 0;
      return GetParameterList(scope, static_cast<AudioUnitParameterID*>(outData), n);
    }
    case kAudioUnitProperty_ParameterInfo:
      return GetParameterInfo(scope, element, *static_cast<AudioUnitParameterInfo*>(outData));
    case kAudioUnitProperty_SupportedNumChannels: {
      const AUChannelInfo* info = nullptr;
      const UInt32 n = SupportedNumChannels(&info);
      if (n == 0 || info == nullptr) return kAudioUnitErr_InvalidProperty;
      std::memcpy(outData, info, n * sizeof(AUChannelInfo));
      return 0;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice:
      *static_cast<UInt32*>(outData) = mMaxFramesPerSlice;
      return 0;
    case kAudioUnitProperty_Latency:
      *static_cast<Float64*>(outData) = GetLatency();
      return 0;
    case kAudioUnitProperty_TailTime:
      if (!SupportsTail()) return kAudioUnitErr_InvalidProperty;
      *static_cast<Float64*>(outData) = GetTailTime();
      return 0;
    case kAudioUnitProperty_LastRenderError:
      *static_cast<OSStatus*>(outData) = mLastRenderError;
      // Reading the error clears it, so a second read gives 0 until another one is recorded. A
      // request for the size alone does not come here and leaves it in place.
      mLastRenderError = 0;
      return 0;
    case kAudioUnitProperty_HostCallbacks:
      *static_cast<HostCallbackInfo*>(outData) = GetHostCallbacks();
      return 0;
    case kAudioUnitProperty_CurrentPreset:
    case kAudioUnitProperty_PresentPreset: {
      AUPreset* p = static_cast<AUPreset*>(outData);
      // -1 marks a preset that is not one of the factory's, known by its name only. The name is a
      // new string on each read, and by the Core Foundation Create rule the reader has to release
      // it.
      p->presetNumber = -1;
      p->presetName = CFStringCreateWithCString(nullptr, mPresetName.c_str(), kCFStringEncodingUTF8);
      return 0;
    }
    default:
      return GetProperty(id, scope, element, outData);
  }
}

// SetHostCallbacks and GetHostCallbacks move the record as pointer-sized words with memcpy. That
// needs a size with no bytes left over and a type that may be copied bytewise.
static_assert(sizeof(HostCallbackInfo) % sizeof(std::uintptr_t) == 0 && std::is_trivially_copyable_v<HostCallbackInfo>);

// Publishes the callbacks through two copies, so that readers need not take the mutex. The mutex
// only keeps writers apart. The new record goes into the copy that is not in front, and the front
// pointer moves once that copy is complete.
void AUBase::SetHostCallbacks(const HostCallbackInfo& info) {
  std::uintptr_t words[kHostCallbackWords];
  std::memcpy(words, &info, sizeof(words));
  const std::lock_guard<std::mutex> lock(mHostCallbacksWriter);
  HostCallbackCopy& copy =
      mHostCallbacksFront.load(std::memory_order_relaxed) == &mHostCallbacks[0] ? mHostCallbacks[1] : mHostCallbacks[0];
  // The count is even while a copy is at rest and odd while it is being written, for example 4,
  // then 5, then 6. A reader still on this copy from an earlier turn can tell by it that the words
  // are changing.
  const std::uint32_t count = copy.count.load(std::memory_order_relaxed);
  copy.count.store(count + 1, std::memory_order_relaxed);
  // Release stores: a reader that sees one of them sees the odd count too.
  for (std::size_t i = 0; i < kHostCallbackWords; ++i) copy.words[i].store(words[i], std::memory_order_release);
  copy.count.store(count + 2, std::memory_order_release);
  // Must come after the final count, or a reader could be sent to a copy that is still being
  // filled.
  mHostCallbacksFront.store(&copy, std::memory_order_release);
  // A plain load and store is enough for this increment, since the mutex allows one writer at a
  // time. It comes last, so whoever sees the new number with an acquire load also sees the new
  // front pointer.
  mHostCallbackSets.store(mHostCallbackSets.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

HostCallbackInfo AUBase::GetHostCallbacks() const {
  std::uintptr_t words[kHostCallbackWords];
  LoadHostCallbackWords(0, kHostCallbackWords, words);
  HostCallbackInfo info;
  std::memcpy(&info, words, sizeof(info));
  return info;
}

// Each case checks inDataSize before it reads inData. Listeners are told only after a change has
// succeeded.
OSStatus AUBase::DispatchSetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     const void* inData, UInt32 inDataSize) {
  switch (id) {
    case kAudioUnitProperty_ClassInfo:
      if (inDataSize < sizeof(CFPropertyListRef)) return kAudioUnitErr_InvalidPropertyValue;
      {
        const OSStatus r = RestoreState(*static_cast<const CFPropertyListRef*>(inData));
        if (r == 0) {
          PropertyChanged(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0);
        }
        return r;
      }
    case kAudioUnitProperty_StreamFormat:
    case kAudioUnitProperty_SampleRate: {
      // Comes before the writable test, so a bad element index throws instead of being reported as
      // a read-only format.
      AUElement* e = GetElement(scope, element);
      if (!StreamFormatWritable(scope, element)) return kAudioUnitErr_PropertyNotWritable;
      // Starting from the present format lets a sample rate change go through the same validation
      // as a full format: only mSampleRate differs. Both ids are announced to listeners as
      // StreamFormat.
      CAStreamBasicDescription next = e->GetStreamFormat();
      if (id == kAudioUnitProperty_SampleRate) {
        if (inDataSize < sizeof(Float64)) return kAudioUnitErr_InvalidPropertyValue;
        next.mSampleRate = *static_cast<const Float64*>(inData);
      } else {
        if (inDataSize < sizeof(AudioStreamBasicDescription)) return kAudioUnitErr_InvalidPropertyValue;
        next = *static_cast<const AudioStreamBasicDescription*>(inData);
      }
      if (!ValidFormat(scope, element, next)) return kAudioUnitErr_FormatNotSupported;
      const CAStreamBasicDescription prev = e->GetStreamFormat();
      const OSStatus r = ChangeStreamFormat(scope, element, prev, next);
      if (r == 0) PropertyChanged(kAudioUnitProperty_StreamFormat, scope, element);
      return r;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice: {
      if (inDataSize < sizeof(UInt32)) return kAudioUnitErr_InvalidPropertyValue;
      // DoInitialize has sized the buffers by this value, so it is fixed until DoCleanup.
      if (mInitialized) return kAudioUnitErr_Initialized;
      const UInt32 n = *static_cast<const UInt32*>(inData);
      if (n == 0 || n > 65536) return kAudioUnitErr_InvalidPropertyValue;
      mMaxFramesPerSlice = n;
      PropertyChanged(id, kAudioUnitScope_Global, 0);
      return 0;
    }
    case kAudioUnitProperty_HostCallbacks: {
      HostCallbackInfo info{};
      // A shorter record from the host is accepted, and the fields it lacks stay zero; a longer
      // one is cut to the known size.
      std::memcpy(&info, inData, std::min<std::size_t>(inDataSize, sizeof(info)));
      SetHostCallbacks(info);
      return 0;
    }
    case kAudioUnitProperty_PresentPreset:
    case kAudioUnitProperty_CurrentPreset: {
      if (inDataSize < sizeof(AUPreset)) return kAudioUnitErr_InvalidPropertyValue;
      const AUPreset* p = static_cast<const AUPreset*>(inData);
      char buf[256] = "";
      // Only the name is kept; presetNumber is not looked at. A null name, or one that does not
      // fit 255 UTF-8 bytes plus the terminator, leaves the old name, and the call still returns
      // 0.
      if (p->presetName != nullptr && CFStringGetCString(p->presetName, buf, sizeof(buf), kCFStringEncodingUTF8)) {
        mPresetName = buf;
      }
      return 0;
    }
    default:
      return SetProperty(id, scope, element, inData, inDataSize);
  }
}

// Serves both passes of a host: first with a null list for the count, then with room for the ids.
// Element 0 stands for the whole scope, and a scope without elements gives zero parameters and no
// error.
OSStatus AUBase::GetParameterList(AudioUnitScope scope, AudioUnitParameterID* outList, UInt32& outNumParameters) {
  AUScope& s = GetScope(scope);
  AUElement* e = s.GetElement(0);
  outNumParameters = 0;
  if (e == nullptr) return 0;
  outNumParameters = e->GetNumberOfParameters();
  if (outList != nullptr) e->GetParameterIDs(outList);
  return 0;
}

OSStatus AUBase::GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                              Float32& outValue) {
  AUElement* e = GetElement(scope, element);
  if (!e->HasParameterID(id)) return kAudioUnitErr_InvalidParameter;
  outValue = e->GetParameter(id);
  return 0;
}

// The value is stored at once; the last argument, a frame offset within the slice in Core Audio,
// is ignored. Refusing NaN and infinity here also keeps them out of saved states, which
// AUElement::RestoreState would reject.
OSStatus AUBase::SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element, Float32 value,
                              UInt32) {
  if (!std::isfinite(value)) return kAudioUnitErr_InvalidParameter;
  GetElement(scope, element)->SetParameter(id, value);
  return 0;
}

OSStatus AUBase::ChangeStreamFormat(AudioUnitScope scope, AudioUnitElement element, const CAStreamBasicDescription&,
                                    const CAStreamBasicDescription& next) {
  return GetElement(scope, element)->SetStreamFormat(next);
}

// Builds a dictionary with the component's identity, the global parameters and the preset name.
// The caller receives the only reference and has to release it.
OSStatus AUBase::SaveState(CFPropertyListRef* outData) {
  if (outData == nullptr) return -50;
  const ComponentDescription desc = GetComponentDescription();
  CFMutableDictionaryRef d =
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  set_number(d, "version", 0);
  // The codes are unsigned but stored as signed numbers. RestoreState casts them back, so a code
  // with the top bit set still compares equal.
  set_number(d, "type", SInt32(desc.componentType));
  set_number(d, "subtype", SInt32(desc.componentSubType));
  set_number(d, "manufacturer", SInt32(desc.componentManufacturer));
  std::vector<UInt8> data;
  // The data opens with the scope word, followed by the element's own block: two parameters make 4
  // + 20 = 24 bytes. RestoreState skips these same four bytes.
  put_u32(data, kAudioUnitScope_Global);
  mGlobal.GetElement(0)->SaveState(data);
  CFDataRef cf_data = CFDataCreate(nullptr, data.data(), CFIndex(data.size()));
  CFDictionarySetValue(d, CFSTR("data"), cf_data);
  CFRelease(cf_data);
  CFStringRef name = CFStringCreateWithCString(nullptr, mPresetName.c_str(), kCFStringEncodingUTF8);
  if (name != nullptr) {
    CFDictionarySetValue(d, CFSTR("name"), name);
    CFRelease(name);
  }
  *outData = d;
  return 0;
}

// Accepts only a state of version 0 with this component's own type, subtype and manufacturer.
// Everything that can fail comes before the first change, and the parameters come before the name,
// so a refused state changes neither.
OSStatus AUBase::RestoreState(CFPropertyListRef inData) {
  if (inData == nullptr || CFGetTypeID(inData) != CFDictionaryGetTypeID()) return kAudioUnitErr_InvalidPropertyValue;
  CFDictionaryRef d = static_cast<CFDictionaryRef>(inData);
  SInt32 version = -1;
  SInt32 type = 0;
  SInt32 subtype = 0;
  SInt32 manu = 0;
  if (!get_number(d, "version", version) || version != 0) return kAudioUnitErr_InvalidPropertyValue;
  const ComponentDescription desc = GetComponentDescription();
  if (!get_number(d, "type", type) || !get_number(d, "subtype", subtype) || !get_number(d, "manufacturer", manu) ||
      UInt32(type) != desc.componentType || UInt32(subtype) != desc.componentSubType ||
      UInt32(manu) != desc.componentManufacturer) {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  CFTypeRef data = CFDictionaryGetValue(d, CFSTR("data"));
  if (data != nullptr) {
    if (CFGetTypeID(data) != CFDataGetTypeID()) return kAudioUnitErr_InvalidPropertyValue;
    const UInt8* p = CFDataGetBytePtr(static_cast<CFDataRef>(data));
    const long len = CFDataGetLength(static_cast<CFDataRef>(data));
    // Missing or empty data is no error: the parameters stay as they are and the name is still
    // read.
    if (len > 0) {
      if (len < 4 || get_u32(p) != kAudioUnitScope_Global) return kAudioUnitErr_InvalidPropertyValue;
      if (mGlobal.GetElement(0)->RestoreState(p + 4, len - 4) < 0) return kAudioUnitErr_InvalidPropertyValue;
    }
  }
  CFTypeRef name = CFDictionaryGetValue(d, CFSTR("name"));
  char buf[256] = "";
  if (name != nullptr && CFGetTypeID(name) == CFStringGetTypeID() &&
      CFStringGetCString(static_cast<CFStringRef>(name), buf, sizeof(buf), kCFStringEncodingUTF8)) {
    mPresetName = buf;
  }
  return 0;
}

// Hands the call to Render over as a lambda. The flags and time stamp travel in its captures, so
// DoRenderWith needs only the bus, the frame count and the buffers.
OSStatus AUBase::DoRender(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                          UInt32 inBusNumber, UInt32 inNumberFrames, AudioBufferList& ioData) {
  return DoRenderWith(inBusNumber, inNumberFrames, ioData,
                      [&](AUOutputElement&) { return Render(ioActionFlags, inTimeStamp, inNumberFrames); });
}

// Duplicates are kept: a procedure added twice for one id is called twice.
OSStatus AUBase::AddPropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc, void* user) {
  if (proc == nullptr) return -50;
  mListeners.push_back({id, proc, user});
  return 0;
}

// Matches on id and procedure without the user pointer, so it removes every registration of that
// pair. Finding none is also a success.
OSStatus AUBase::RemovePropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc) {
  mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(),
                                  [&](const Listener& l) { return l.id == id && l.proc == proc; }),
                   mListeners.end());
  return 0;
}

void AUBase::PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element) {
  // A listener may add or remove listeners while it is being called. The loop therefore uses an
  // index, reads the size again each time and calls through a copy, because the vector can move
  // its contents.
  for (std::size_t i = 0; i < mListeners.size(); ++i) {
    const Listener l = mListeners[i];
    if (l.id == id) l.proc(l.user, mComponentInstance, id, scope, element);
  }
}

// ---- dispatch ------------------------------------------------------------------------------

std::mutex& ComponentBase::OpenMutex() {
  // A function-local static is created on first use, and the language makes that safe between
  // threads, so it works even during static initialization.
  static std::mutex m;
  return m;
}

OSStatus ComponentBase::ComponentEntryDispatch(ComponentParameters* p, ComponentBase* This) {
  switch (p->what) {
    case kComponentCloseSelect:
      // Has to run while the object is still whole; once the destructors start, the derived parts
      // are gone. After the delete nobody may use This.
      This->PreDestructor();
      delete This;
      return 0;
    case kComponentVersionSelect:
      return This->Version();
    case kComponentCanDoSelect:
      switch (cp_arg<SInt16>(p, 0)) {
        case kComponentOpenSelect:
        case kComponentCloseSelect:
        case kComponentVersionSelect:
        case kComponentCanDoSelect:
          return 1;
        default:
          return 0;
      }
    default:
      return badComponentSelector;
  }
}

namespace {

// The render selector, which a host calls at every slice: nothing else on the way to DoRender.
inline OSStatus DispatchRender(ComponentParameters* p, AUBase* This) {
  return AUDispatchRender(p, [This](AudioUnitRenderActionFlags& flags, const AudioTimeStamp& ts, UInt32 bus,
                                    UInt32 frames, AudioBufferList& data) {
    return This->DoRender(flags, ts, bus, frames, data);
  });
}

// Every other selector of AUBase's.
[[gnu::noinline]] OSStatus DispatchOther(ComponentParameters* p, AUBase* This) {
  switch (p->what) {
    case kAudioUnitInitializeSelect:
      return This->DoInitialize();
    case kAudioUnitUninitializeSelect:
      This->DoCleanup();
      return 0;
    case kAudioUnitGetPropertyInfoSelect: {
      UInt32* size_ptr = cp_arg<UInt32*>(p, 3);
      Boolean* writable_ptr = cp_arg<Boolean*>(p, 4);
      // Results go into locals first, which lets the host pass null for the size or the writable
      // flag if it wants only the other.
      UInt32 size = 0;
      Boolean writable = false;
      const OSStatus r = This->DispatchGetPropertyInfo(cp_arg<UInt32>(p, 0), cp_arg<UInt32>(p, 1), cp_arg<UInt32>(p, 2),
                                                       size, writable);
      if (size_ptr != nullptr) *size_ptr = size;
      if (writable_ptr != nullptr) *writable_ptr = writable;
      return r;
    }
    case kAudioUnitGetPropertySelect: {
      const UInt32 id = cp_arg<UInt32>(p, 0);
      const UInt32 scope = cp_arg<UInt32>(p, 1);
      const UInt32 element = cp_arg<UInt32>(p, 2);
      void* out = cp_arg<void*>(p, 3);
      UInt32* io_size = cp_arg<UInt32*>(p, 4);
      if (io_size == nullptr) return -50;
      UInt32 size = 0;
      Boolean writable = false;
      // The size must be known before anything is written. A null out pointer then ends the call
      // with the size alone, and a property that is not available ends it with the error.
      OSStatus r = This->DispatchGetPropertyInfo(id, scope, element, size, writable);
      if (r != 0) return r;
      if (out == nullptr) {
        *io_size = size;
        return 0;
      }
      // A buffer smaller than the value gets its first bytes only: with a 40-byte value and room
      // for 8, all 40 are written to tmp and 8 are copied back. *io_size already holds the number
      // copied, so it stays as it is.
      if (*io_size < size) {
        std::vector<UInt8> tmp(size);
        // Records passed in may carry input fields (parameter-string records).
        std::memcpy(tmp.data(), out, *io_size);
        r = This->DispatchGetProperty(id, scope, element, tmp.data());
        if (r == 0) std::memcpy(out, tmp.data(), *io_size);
        return r;
      }
      r = This->DispatchGetProperty(id, scope, element, out);
      // A larger buffer is allowed; the host learns here how many bytes are really filled.
      if (r == 0) *io_size = size;
      return r;
    }
    case kAudioUnitSetPropertySelect:
      return This->DispatchSetProperty(cp_arg<UInt32>(p, 0), cp_arg<UInt32>(p, 1), cp_arg<UInt32>(p, 2),
                                       cp_arg<const void*>(p, 3), cp_arg<UInt32>(p, 4));
    case kAudioUnitGetParameterSelect: {
      Float32* out = cp_arg<Float32*>(p, 3);
      if (out == nullptr) return -50;
      // AUBase::GetParameter leaves v alone for an unknown id, so the host then reads 0 together
      // with the error.
      Float32 v = 0;
      const OSStatus r = This->GetParameter(cp_arg<UInt32>(p, 0), cp_arg<UInt32>(p, 1), cp_arg<UInt32>(p, 2), v);
      *out = v;
      return r;
    }
    case kAudioUnitSetParameterSelect:
      return This->SetParameter(cp_arg<UInt32>(p, 0), cp_arg<UInt32>(p, 1), cp_arg<UInt32>(p, 2), cp_arg<Float32>(p, 3),
                                cp_arg<UInt32>(p, 4));
    case kAudioUnitResetSelect:
      return This->DoReset(cp_arg<UInt32>(p, 0), cp_arg<UInt32>(p, 1));
    case kAudioUnitAddPropertyListenerSelect:
      return This->AddPropertyListener(cp_arg<UInt32>(p, 0), cp_arg<AudioUnitPropertyListenerProc>(p, 1),
                                       cp_arg<void*>(p, 2));
    case kAudioUnitRemovePropertyListenerSelect:
      return This->RemovePropertyListener(cp_arg<UInt32>(p, 0), cp_arg<AudioUnitPropertyListenerProc>(p, 1));
    case kAudioUnitRenderSelect:
      return DispatchRender(p, This);
    default:
      return ComponentBase::ComponentEntryDispatch(p, This);
  }
}

}  // namespace

// Tests for render first, so the call made at every slice costs one comparison before
// DispatchRender.
OSStatus AUBaseComponentEntryDispatch(ComponentParameters* p, AUBase* This) {
  if (p->what == kAudioUnitRenderSelect) return DispatchRender(p, This);
  return DispatchOther(p, This);
}

// ---- MusicDeviceBase -----------------------------------------------------------------------

MusicDeviceBase::MusicDeviceBase(ComponentInstance inInstance, UInt32 numInputs, UInt32 numOutputs, UInt32 numGroups,
                                 UInt32 numParts)
    : AUBase(inInstance, numInputs, numOutputs, numGroups, numParts), AUMIDIBase(this) {}

// Reached from the default case of AUBase::DispatchGetPropertyInfo. Its condition has to match the
// one in GetProperty, since a get asks for the size here first. In any scope but the global one
// the id goes on to AUBase.
OSStatus MusicDeviceBase::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                          UInt32& outDataSize, Boolean& outWritable) {
  if (id == kMusicDeviceProperty_InstrumentCount && scope == kAudioUnitScope_Global) {
    outDataSize = sizeof(UInt32);
    outWritable = false;
    return 0;
  }
  return AUBase::GetPropertyInfo(id, scope, element, outDataSize, outWritable);
}

OSStatus MusicDeviceBase::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                      void* outData) {
  if (id == kMusicDeviceProperty_InstrumentCount && scope == kAudioUnitScope_Global) {
    *static_cast<UInt32*>(outData) = 0;
    return 0;
  }
  return AUBase::GetProperty(id, scope, element, outData);
}

// Entry point for music devices: note, MIDI and instrument selectors are handled here, and all
// others, render included, go on to AUBase's dispatch.
OSStatus MusicDeviceBase::ComponentEntryDispatch(ComponentParameters* p, MusicDeviceBase* This) {
  switch (p->what) {
    case kMusicDeviceMIDIEventSelect:
      return This->MIDIEvent(cp_arg<UInt32>(p, 0), cp_arg<UInt32>(p, 1), cp_arg<UInt32>(p, 2), cp_arg<UInt32>(p, 3));
    case kMusicDeviceSysExSelect:
      return This->SysEx(cp_arg<const UInt8*>(p, 0), cp_arg<UInt32>(p, 1));
    case kMusicDevicePrepareInstrumentSelect:
      return This->PrepareInstrument(cp_arg<UInt32>(p, 0));
    case kMusicDeviceReleaseInstrumentSelect:
      return This->ReleaseInstrument(cp_arg<UInt32>(p, 0));
    case kMusicDeviceStartNoteSelect: {
      const MusicDeviceNoteParams* params = cp_arg<const MusicDeviceNoteParams*>(p, 4);
      // StartNote takes a record, not a pointer, so a host that passes null gets one with all
      // fields zero. It lives on this stack frame and must not be kept after the call.
      MusicDeviceNoteParams none{};
      return This->StartNote(cp_arg<UInt32>(p, 0), cp_arg<UInt32>(p, 1), cp_arg<NoteInstanceID*>(p, 2),
                             cp_arg<UInt32>(p, 3), params != nullptr ? *params : none);
    }
    case kMusicDeviceStopNoteSelect:
      return This->StopNote(cp_arg<UInt32>(p, 0), cp_arg<UInt32>(p, 1), cp_arg<UInt32>(p, 2));
    default:
      return AUBaseComponentEntryDispatch(p, This);
  }
}
