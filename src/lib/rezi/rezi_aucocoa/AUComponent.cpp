/*
 * Sends host calls to the adapter and uses the SDK base as the fallback. Calls that may run setup
 * pass guard() first; its result is not looked at, so after a failed initialisation the call still
 * reaches an adapter that is built but not initialised. The adapter's return code then decides:
 * one agreed value hands the same arguments to the base, and other codes go back to the host as
 * they are. Saving and restoring state run the other way round, base first and adapter second,
 * because both work on one property list.
 */
#include "rezi/rezi_aucocoa/AUComponent.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "rezi/PluginInfo.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"

namespace rezi {

template <class B>
OSStatus AUComponent<B>::Version() {
  return OSStatus(PluginInfo::use_instance().version_au());
}

template <class B>
ComponentDescription AUComponent<B>::GetComponentDescription() const {
  const PluginInfo& info = PluginInfo::use_instance();
  ComponentDescription desc{};
  // Settled at compile time from the SDK base, so each of the two instantiations reports one fixed
  // type.
  desc.componentType = std::is_same_v<B, MusicDeviceBase> ? kAudioUnitType_MusicDevice : kAudioUnitType_MusicEffect;
  desc.componentSubType = OSType(uint32_t(info.plugin_fcc_id()));
  desc.componentManufacturer = OSType(uint32_t(info.company_fcc_id()));
  return desc;
}

template <class B>
OSStatus AUComponent<B>::Reset(AudioUnitScope scope, AudioUnitElement element) {
  guard();
  use_com_impl()->Reset(scope, element);
  return 0;
}

template <class B>
OSStatus AUComponent<B>::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                         UInt32& size, Boolean& writable) {
  guard();
  const OSStatus r = use_com_impl()->GetPropertyInfo(id, scope, element, size, writable);
  // This code means the adapter does not know the property. The base is called by qualified name,
  // which bypasses virtual dispatch; a plain call would come back to this override and recurse.
  // Going through B keeps the properties that the music device or effect base adds itself.
  if (r == kAudioUnitErr_InvalidProperty) return B::GetPropertyInfo(id, scope, element, size, writable);
  return r;
}

template <class B>
OSStatus AUComponent<B>::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     void* data) {
  guard();
  const OSStatus r = use_com_impl()->GetProperty(id, scope, element, data);
  if (r == kAudioUnitErr_InvalidProperty) return B::GetProperty(id, scope, element, data);
  return r;
}

template <class B>
OSStatus AUComponent<B>::GetParameterList(AudioUnitScope scope, AudioUnitParameterID* list, UInt32& count) {
  guard();
  const OSStatus r = use_com_impl()->GetParameterList(scope, list, count);
  // For the parameter calls the adapter declines with -1 instead of a property error, and the
  // fallback names AUBase directly, passing over whatever B may override.
  if (r == -1) return AUBase::GetParameterList(scope, list, count);
  return r;
}

template <class B>
OSStatus AUComponent<B>::GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id,
                                          AudioUnitParameterInfo& info) {
  guard();
  const OSStatus r = use_com_impl()->GetParameterInfo(scope, id, info);
  if (r == -1) return AUBase::GetParameterInfo(scope, id, info);
  return r;
}

template <class B>
OSStatus AUComponent<B>::GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                      Float32& value) {
  guard();
  const OSStatus r = use_com_impl()->GetParameter(id, scope, element, value);
  if (r == -1) return AUBase::GetParameter(id, scope, element, value);
  return r;
}

template <class B>
OSStatus AUComponent<B>::SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                      Float32 value, UInt32 offset) {
  guard();
  const OSStatus r = use_com_impl()->SetParameter(id, scope, element, value, offset);
  if (r == -1) return AUBase::SetParameter(id, scope, element, value, offset);
  return r;
}

template <class B>
UInt32 AUComponent<B>::SupportedNumChannels(const AUChannelInfo** info) {
  guard();
  return use_com_impl()->SupportedNumChannels(info);
}

template <class B>
OSStatus AUComponent<B>::ChangeStreamFormat(AudioUnitScope scope, AudioUnitElement element,
                                            const CAStreamBasicDescription& prev,
                                            const CAStreamBasicDescription& next) {
  guard();
  // guard() may have tried and failed to initialise, so the state is tested again before a format
  // is handed over.
  if (!use_com_impl()->is_inited()) return -1;
  // The adapter is asked before the base: when it refuses, the base has not yet taken the new
  // format and the two still agree.
  const OSStatus r = use_com_impl()->ChangeStreamFormat(scope, element, prev, next);
  if (r != 0) return r;
  return AUBase::ChangeStreamFormat(scope, element, prev, next);
}

template <class B>
OSStatus AUComponent<B>::SaveState(CFPropertyListRef* data) {
  guard();
  OSStatus r = AUBase::SaveState(data);
  // The adapter receives the list that the base has just made, and is skipped when the base
  // failed.
  if (r == 0) r = use_com_impl()->SaveState(data);
  if (r != 0 && data != nullptr && *data != nullptr) {
    CFRelease(*data);  // no half-made state reaches the host
    *data = nullptr;
  }
  return r;
}

template <class B>
OSStatus AUComponent<B>::RestoreState(CFPropertyListRef data) {
  guard();
  // The base part as it is now (preset name, element values), to go back to when the adapter
  // refuses the state.
  CFPropertyListRef before = nullptr;
  // Without a snapshot the restore still goes ahead, but there is then nothing to roll back to.
  if (AUBase::SaveState(&before) != 0) before = nullptr;
  OSStatus r = AUBase::RestoreState(data);
  // The adapter is tried only after the base accepted the data; a base error skips it and is
  // returned unchanged.
  if (r == 0 && !use_com_impl()->RestoreState(data)) {
    // A state the adapter cannot use is reported; the instance stays as it was.
    if (before != nullptr) AUBase::RestoreState(before);
    r = kAudioUnitErr_InvalidPropertyValue;
  }
  // The snapshot is a reference owned here, so it is released on success and failure alike.
  if (before != nullptr) CFRelease(before);
  return r;
}

template <class B>
Float64 AUComponent<B>::GetTailTime() {
  guard();
  // An endless tail tells the host that sound may continue however long ago the input stopped, so
  // it has no point after which it may stop rendering.
  return std::numeric_limits<Float64>::infinity();
}

template <class B>
bool AUComponent<B>::SupportsTail() {
  guard();
  return true;
}

template <class B>
OSStatus AUComponent<B>::HandleMidiEvent(UInt8 status, UInt8 channel, UInt8 data_1, UInt8 data_2, UInt32 offset) {
  // An event that arrives too early is dropped and reported as success. guard() is not used
  // because it could start an initialisation on the render thread.
  if (!is_ready()) return 0;
  return use_com_impl()->HandleMidiEvent(status, channel, data_1, data_2, offset);
}

template <class B>
void AUComponent<B>::clear_output(AudioBufferList& list, UInt32 nbr_frames, AudioUnitRenderActionFlags& flags) {
  for (UInt32 c = 0; c < list.mNumberBuffers; ++c) {
    AudioBuffer& b = list.mBuffers[c];
    // Clears one float per frame, but no more than the buffer holds: 512 frames need 2048 bytes,
    // so a buffer of 1024 bytes is cleared for 1024 only. Buffers without memory are skipped.
    if (b.mData != nullptr) std::memset(b.mData, 0, std::min<std::size_t>(b.mDataByteSize, nbr_frames * sizeof(float)));
  }
  flags |= kAudioUnitRenderAction_OutputIsSilence;
}

// The member bodies are visible only in this source, so another SDK base needs its own
// instantiation here, matching the extern declarations in the header.
template class AUComponent<MusicDeviceBase>;
template class AUComponent<AUMIDIEffectBase>;

}  // namespace rezi
