#include "rezi/rezi_aucocoa/AUMusicDevice.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/carbon/Folders.h"
#include "rezi/PluginEnv.h"
#include "rezi/PluginInfo.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "rezi/rezi_aucocoa/AUMidiIn.h"
#include "sys/sys_mac/fnc.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/TimerFine.h"
#include "zolt/util/LogMgr.h"
#include "zolt/util/SingletonBase.h"
#include "zolt/zdbg/LogMgr.h"

namespace rezi {

AUMusicDevice::AUMusicDevice(ComponentInstance ci) : MusicDeviceBase(ci, 0, 1, 0, 0), _ci(ci) {
  _construction_state = 0;
  delegate_ctor();
}

AUMusicDevice::~AUMusicDevice() { delegate_dtor(); }

int AUMusicDevice::delegate_ctor() {
  if (_construction_state != 0) return 0;
  PluginEnv::open_log("AU");
  _com_impl_ptr = new AUComImpl(_ci, this, this);
  _construction_state = 1;
  return 0;
}

// The instance is initialised only by an initialisation that succeeded; a failed one leaves it
// constructed, and the next call tries again.
int AUMusicDevice::delegate_init() {
  if (_construction_state == 0) delegate_ctor();
  if (_construction_state == 1) {
    const OSStatus r = _com_impl_ptr->Initialize();
    if (r == 0) _construction_state = 2;
    return r;
  }
  return 0;
}

void AUMusicDevice::delegate_dtor() {
  if (_construction_state == 2) {
    _com_impl_ptr->Cleanup();
    _construction_state = 1;
  }
  if (_construction_state == 1) {
    delete _com_impl_ptr;
    _com_impl_ptr = nullptr;
    _construction_state = 0;
  }
}

void AUMusicDevice::guard() { delegate_init(); }

OSStatus AUMusicDevice::Version() { return OSStatus(PluginInfo::use_instance().version_au()); }

OSStatus AUMusicDevice::Initialize() { return delegate_init(); }

OSStatus AUMusicDevice::Reset(AudioUnitScope scope, AudioUnitElement element) {
  guard();
  _com_impl_ptr->Reset(scope, element);
  return 0;
}

OSStatus AUMusicDevice::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                        UInt32& size, Boolean& writable) {
  guard();
  const OSStatus r = _com_impl_ptr->GetPropertyInfo(id, scope, element, size, writable);
  if (r == kAudioUnitErr_InvalidProperty) return MusicDeviceBase::GetPropertyInfo(id, scope, element, size, writable);
  return r;
}

OSStatus AUMusicDevice::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                    void* data) {
  guard();
  const OSStatus r = _com_impl_ptr->GetProperty(id, scope, element, data);
  if (r == kAudioUnitErr_InvalidProperty) return MusicDeviceBase::GetProperty(id, scope, element, data);
  return r;
}

OSStatus AUMusicDevice::GetParameterList(AudioUnitScope scope, AudioUnitParameterID* list, UInt32& count) {
  guard();
  const OSStatus r = _com_impl_ptr->GetParameterList(scope, list, count);
  if (r == -1) return AUBase::GetParameterList(scope, list, count);
  return r;
}

OSStatus AUMusicDevice::GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id, AudioUnitParameterInfo& info) {
  guard();
  const OSStatus r = _com_impl_ptr->GetParameterInfo(scope, id, info);
  if (r == -1) return AUBase::GetParameterInfo(scope, id, info);
  return r;
}

OSStatus AUMusicDevice::GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                     Float32& value) {
  guard();
  const OSStatus r = _com_impl_ptr->GetParameter(id, scope, element, value);
  if (r == -1) return AUBase::GetParameter(id, scope, element, value);
  return r;
}

OSStatus AUMusicDevice::SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                     Float32 value, UInt32 offset) {
  guard();
  const OSStatus r = _com_impl_ptr->SetParameter(id, scope, element, value, offset);
  if (r == -1) return AUBase::SetParameter(id, scope, element, value, offset);
  return r;
}

UInt32 AUMusicDevice::SupportedNumChannels(const AUChannelInfo** info) {
  guard();
  return _com_impl_ptr->SupportedNumChannels(info);
}

OSStatus AUMusicDevice::ChangeStreamFormat(AudioUnitScope scope, AudioUnitElement element,
                                           const CAStreamBasicDescription& prev, const CAStreamBasicDescription& next) {
  guard();
  if (!_com_impl_ptr->is_inited()) return -1;
  const OSStatus r = _com_impl_ptr->ChangeStreamFormat(scope, element, prev, next);
  if (r != 0) return r;
  return AUBase::ChangeStreamFormat(scope, element, prev, next);
}

OSStatus AUMusicDevice::SaveState(CFPropertyListRef* data) {
  guard();
  const OSStatus r = AUBase::SaveState(data);
  if (r == 0) _com_impl_ptr->SaveState(data);
  return r;
}

OSStatus AUMusicDevice::RestoreState(CFPropertyListRef data) {
  guard();
  // The base part as it is now (preset name, element values), to go back to when the adapter
  // refuses the state.
  CFPropertyListRef before = nullptr;
  if (AUBase::SaveState(&before) != 0) before = nullptr;
  OSStatus r = AUBase::RestoreState(data);
  if (r == 0 && !_com_impl_ptr->RestoreState(data)) {
    // A state the adapter cannot use is reported; the instance stays as it was.
    if (before != nullptr) AUBase::RestoreState(before);
    r = kAudioUnitErr_InvalidPropertyValue;
  }
  if (before != nullptr) CFRelease(before);
  return r;
}

Float64 AUMusicDevice::GetTailTime() {
  guard();
  return std::numeric_limits<Float64>::infinity();
}

bool AUMusicDevice::SupportsTail() {
  guard();
  return true;
}

OSStatus AUMusicDevice::Render(AudioUnitRenderActionFlags& flags, const AudioTimeStamp&, UInt32 nbr_frames) {
  AudioBufferList* list = nullptr;
  try {
    // The render thread never initialises: an instance that is not initialised renders silence.
    AUOutputElement* out = GetOutput(0);
    if (out == nullptr) throw OSStatus(kAudioUnitErr_InvalidElement);
    if (!out->BuffersAreValid()) throw -1;
    list = &out->GetBufferList();
    if (_construction_state == 2 &&
        _com_impl_ptr->do_com_process(0, int(list->mNumberBuffers), nullptr, *list, long(nbr_frames))) {
      flags &= ~UInt32(kAudioUnitRenderAction_OutputIsSilence);
      return 0;
    }
  } catch (...) {
  }
  // Nothing rendered: the host gets silence, flagged as such, never stale samples.
  if (list != nullptr) {
    for (UInt32 c = 0; c < list->mNumberBuffers; ++c) {
      AudioBuffer& b = list->mBuffers[c];
      if (b.mData != nullptr) std::memset(b.mData, 0, std::min<std::size_t>(b.mDataByteSize, nbr_frames * sizeof(float)));
    }
    flags |= kAudioUnitRenderAction_OutputIsSilence;
  }
  return 0;
}

OSStatus AUMusicDevice::HandleMidiEvent(UInt8 status, UInt8 channel, UInt8 data_1, UInt8 data_2, UInt32 offset) {
  // The render thread's call: events reach only an initialised instance.
  if (_construction_state != 2) return 0;
  return _com_impl_ptr->HandleMidiEvent(status, channel, data_1, data_2, offset);
}

bool AUMusicDevice::is_param_free(int index, int priority) {
  guard();
  return _com_impl_ptr->is_param_free(index, priority);
}

bool AUMusicDevice::reserve_param(int index, int priority) {
  guard();
  return _com_impl_ptr->reserve_param(index, priority);
}

void AUMusicDevice::release_param(int index, int priority) {
  guard();
  _com_impl_ptr->release_param(index, priority);
}

bool AUMusicDevice::set_param_pi(long index, float norm_value, int priority) {
  guard();
  return _com_impl_ptr->set_param_pi(index, norm_value, priority);
}

void AUMusicDevice::set_param_host(long index, float norm_value, int) {
  guard();
  _com_impl_ptr->set_param_host(index, norm_value);
}

bool AUMusicDevice::set_param_pi_and_host(long index, float norm_value, int priority) {
  guard();
  _com_impl_ptr->set_param_pi_and_host(index, norm_value, priority);
  return true;
}

void AUMusicDevice::set_program_pi_and_host(const ProgramSlot& prog, int priority, bool release_after,
                                            bool notify_host) {
  guard();
  _com_impl_ptr->set_program_pi_and_host(prog, priority, release_after, notify_host);
}

void AUMusicDevice::property_changed(uint32_t property_id, uint32_t scope, uint32_t element) {
  AUBase::PropertyChanged(property_id, scope, element);
}

GuiInterface* AUMusicDevice::get_gui_ptr() const {
  return _com_impl_ptr != nullptr ? _com_impl_ptr->get_gui_ptr() : nullptr;
}

bool AUMusicDevice::is_input_connected(int channel) const {
  return _com_impl_ptr != nullptr && _com_impl_ptr->is_input_connected(channel);
}

bool AUMusicDevice::is_output_connected(int channel) const {
  return _com_impl_ptr != nullptr && _com_impl_ptr->is_output_connected(channel);
}

MidiMgr* AUMusicDevice::use_midi_interface() {
  guard();
  return _com_impl_ptr->use_midi_mgr();
}

std::string AUMusicDevice::get_plugin_dir() {
  guard();
  return _com_impl_ptr->get_plugin_dir();
}

}  // namespace rezi
