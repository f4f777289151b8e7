/*
 * Stands between a host and its audio units: a call such as AudioUnitRender is packed into a
 * parameter block and sent, under a selector, to the entry routine the instance was opened with.
 * zolt_open_component makes the instance and sends the open selector, during which the component
 * can store its object pointer; later calls pass that storage back, and CloseComponent sends close
 * and frees the record. Apart from this, a process-wide registry holds event listeners, and
 * AUEventListenerNotify calls those whose interests match, on the caller's thread and before it
 * returns.
 */
#include "platform/coreaudio/AudioUnit.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

using platform::coreaudio::cp_word;

namespace {

// A ComponentInstance is the address of rec, so impl() can cast it back only while rec stays the
// first member. entry and desc are set at open and kept until the record is deleted.
struct Instance {
  ComponentInstanceRecord rec;  // first: the instance points at it
  ComponentRoutineProcPtr entry;
  ComponentDescription desc;
};

Instance* impl(ComponentInstance ci) { return reinterpret_cast<Instance*>(ci); }

constexpr int MAX_ARGS = 8;

// Built on the stack with room for all eight words. The entry reads it through a cast to
// ComponentParameters, which is why the offset of params is asserted below.
struct CallBlock {
  UInt8 flags;
  UInt8 paramSize;
  SInt16 what;
  UInt32 padding;
  long params[MAX_ARGS];
};
static_assert(offsetof(CallBlock, params) == offsetof(ComponentParameters, params), "layout");

// The block of a call: its argument words last first, as the Component Manager lays them out,
// and 0 past them. Inline: where the count is known (the unit's own selectors, call_unit) the
// words are laid out with no loop and the entry is reached with no call between, which the host
// pays at every render slice.
inline ComponentResult call(ComponentRoutineProcPtr entry, Handle storage, SInt16 what, int n, const long* args) {
  CallBlock b;
  b.flags = 0;
  // Counts bytes, not words: with 8-byte longs the five words of a render give 40, and the largest
  // block gives 64, which fits a UInt8.
  b.paramSize = UInt8(n * sizeof(long));
  b.what = what;
  b.padding = 0;
  // Three words a, b, c are stored as c, b, a and then five zeros. The index is tested before the
  // read, so args may be null when n is 0.
  for (int i = 0; i < MAX_ARGS; ++i) b.params[i] = i < n ? args[n - 1 - i] : 0;
  return entry(reinterpret_cast<ComponentParameters*>(&b), storage);
}

Handle storage_of(ComponentInstance ci) { return reinterpret_cast<Handle>(ci->data[0]); }

template <int N>
ComponentResult call_unit(ComponentInstance ci, SInt16 what, const long (&args)[N]) {
  static_assert(N <= MAX_ARGS, "argument words");
  if (ci == nullptr) return badComponentInstance;
  return call(impl(ci)->entry, storage_of(ci), what, N, args);
}

}  // namespace

struct AUEventListenerBase {
  AUEventListenerProc proc;
  void* user_data;
  std::vector<AudioUnitEvent> interests;
};

namespace {

// The mutex is recursive because callbacks run with it held and may call the listener functions
// again on the same thread.
struct Registry {
  std::recursive_mutex mutex;
  std::vector<AUEventListenerBase*> listeners;
};

Registry& use_registry() {
  static Registry r;
  return r;
}

bool matches(const AudioUnitEvent& want, const AudioUnitEvent& ev) {
  if (want.mEventType != ev.mEventType) return false;
  if (ev.mEventType == kAudioUnitEvent_PropertyChange) {
    return want.mArgument.mProperty.mAudioUnit == ev.mArgument.mProperty.mAudioUnit &&
           want.mArgument.mProperty.mPropertyID == ev.mArgument.mProperty.mPropertyID;
  }
  // Event types other than a property change are compared through mParameter. The wildcard counts
  // only in the registered interest, and scope and element take no part.
  const AudioUnitParameter& w = want.mArgument.mParameter;
  const AudioUnitParameter& p = ev.mArgument.mParameter;
  return w.mAudioUnit == p.mAudioUnit &&
         (w.mParameterID == kAUParameterListener_AnyParameter || w.mParameterID == p.mParameterID);
}

}  // namespace

extern "C" {

Handle GetComponentInstanceStorage(ComponentInstance ci) { return ci != nullptr ? storage_of(ci) : nullptr; }

void SetComponentInstanceStorage(ComponentInstance ci, Handle theStorage) {
  if (ci != nullptr) ci->data[0] = reinterpret_cast<long>(theStorage);
}

ComponentInstance zolt_open_component(ComponentRoutineProcPtr entry, const ComponentDescription* desc,
                                      OSStatus* outStatus) {
  if (entry == nullptr) {
    if (outStatus != nullptr) *outStatus = invalidComponentID;
    return nullptr;
  }
  // The braces zero the record, so the storage is null until the component sets it, and desc stays
  // all zeros when the host gives none.
  Instance* inst = new (std::nothrow) Instance{};
  if (inst == nullptr) {
    if (outStatus != nullptr) *outStatus = -108;
    return nullptr;
  }
  inst->entry = entry;
  if (desc != nullptr) inst->desc = *desc;
  ComponentInstance ci = &inst->rec;
  const long arg = cp_word(ci);
  const ComponentResult r = call(entry, nullptr, kComponentOpenSelect, 1, &arg);
  if (outStatus != nullptr) *outStatus = r;
  if (r != 0) {
    // A component that failed after storing its object is sent a close to destroy it. With no
    // storage it has no object to be closed, and only the record is freed.
    if (GetComponentInstanceStorage(ci) != nullptr) {
      call(entry, GetComponentInstanceStorage(ci), kComponentCloseSelect, 1, &arg);
    }
    delete inst;
    return nullptr;
  }
  return ci;
}

OSErr CloseComponent(ComponentInstance ci) {
  if (ci == nullptr) return OSErr(badComponentInstance);
  const long arg = cp_word(ci);
  // The record must outlive this call, since the component may still use its instance while
  // closing. It is then deleted whatever the answer, so ci is invalid afterwards even when an
  // error comes back.
  const ComponentResult r = call(impl(ci)->entry, GetComponentInstanceStorage(ci), kComponentCloseSelect, 1, &arg);
  delete impl(ci);
  return OSErr(r);
}

ComponentResult zolt_call_component(ComponentInstance ci, SInt16 what, int nbr_args, const long* args) {
  if (ci == nullptr) return badComponentInstance;
  // The block has room for eight words; call_unit makes the same test at compile time, while here
  // the count is known only at run time.
  if (nbr_args < 0 || nbr_args > MAX_ARGS) return -50;
  return call(impl(ci)->entry, storage_of(ci), what, nbr_args, args);
}

OSErr zolt_component_description(ComponentInstance ci, ComponentDescription* outDesc) {
  if (ci == nullptr || outDesc == nullptr) return -50;
  *outDesc = impl(ci)->desc;
  return 0;
}

SInt32 CallComponentVersion(ComponentInstance ci) { return zolt_call_component(ci, kComponentVersionSelect, 0, nullptr); }

OSStatus AudioUnitInitialize(AudioUnit u) { return zolt_call_component(u, kAudioUnitInitializeSelect, 0, nullptr); }

OSStatus AudioUnitUninitialize(AudioUnit u) { return zolt_call_component(u, kAudioUnitUninitializeSelect, 0, nullptr); }

OSStatus AudioUnitGetPropertyInfo(AudioUnit u, AudioUnitPropertyID id, AudioUnitScope s, AudioUnitElement e,
                                  UInt32* outDataSize, Boolean* outWritable) {
  const long a[] = {cp_word(id), cp_word(s), cp_word(e), cp_word(outDataSize), cp_word(outWritable)};
  return call_unit(u, kAudioUnitGetPropertyInfoSelect, a);
}

OSStatus AudioUnitGetProperty(AudioUnit u, AudioUnitPropertyID id, AudioUnitScope s, AudioUnitElement e, void* outData,
                              UInt32* ioDataSize) {
  const long a[] = {cp_word(id), cp_word(s), cp_word(e), cp_word(outData), cp_word(ioDataSize)};
  return call_unit(u, kAudioUnitGetPropertySelect, a);
}

OSStatus AudioUnitSetProperty(AudioUnit u, AudioUnitPropertyID id, AudioUnitScope s, AudioUnitElement e,
                              const void* inData, UInt32 inDataSize) {
  const long a[] = {cp_word(id), cp_word(s), cp_word(e), cp_word(inData), cp_word(inDataSize)};
  return call_unit(u, kAudioUnitSetPropertySelect, a);
}

OSStatus AudioUnitAddPropertyListener(AudioUnit u, AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc,
                                      void* user) {
  const long a[] = {cp_word(id), cp_word(proc), cp_word(user)};
  return call_unit(u, kAudioUnitAddPropertyListenerSelect, a);
}

OSStatus AudioUnitGetParameter(AudioUnit u, AudioUnitParameterID id, AudioUnitScope s, AudioUnitElement e,
                               AudioUnitParameterValue* outValue) {
  const long a[] = {cp_word(id), cp_word(s), cp_word(e), cp_word(outValue)};
  return call_unit(u, kAudioUnitGetParameterSelect, a);
}

OSStatus AudioUnitSetParameter(AudioUnit u, AudioUnitParameterID id, AudioUnitScope s, AudioUnitElement e,
                               AudioUnitParameterValue v, UInt32 offset) {
  const long a[] = {cp_word(id), cp_word(s), cp_word(e), cp_word(v), cp_word(offset)};
  return call_unit(u, kAudioUnitSetParameterSelect, a);
}

OSStatus AudioUnitReset(AudioUnit u, AudioUnitScope s, AudioUnitElement e) {
  const long a[] = {cp_word(s), cp_word(e)};
  return call_unit(u, kAudioUnitResetSelect, a);
}

OSStatus AudioUnitRender(AudioUnit u, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* ts, UInt32 bus,
                         UInt32 frames, AudioBufferList* data) {
  const long a[] = {cp_word(flags), cp_word(ts), cp_word(bus), cp_word(frames), cp_word(data)};
  return call_unit(u, kAudioUnitRenderSelect, a);
}

OSStatus MusicDeviceMIDIEvent(AudioUnit u, UInt32 status, UInt32 d1, UInt32 d2, UInt32 offset) {
  const long a[] = {cp_word(status), cp_word(d1), cp_word(d2), cp_word(offset)};
  return call_unit(u, kMusicDeviceMIDIEventSelect, a);
}

OSStatus MusicDeviceStartNote(AudioUnit u, MusicDeviceInstrumentID inst, MusicDeviceGroupID group, NoteInstanceID* out,
                              UInt32 offset, const MusicDeviceNoteParams* params) {
  const long a[] = {cp_word(inst), cp_word(group), cp_word(out), cp_word(offset), cp_word(params)};
  return call_unit(u, kMusicDeviceStartNoteSelect, a);
}

// The run loop, its mode and the two timing values are ignored: nothing is queued or delayed, as
// AUEventListenerNotify calls the listener directly. A new listener hears nothing until
// AUEventListenerAddEventType gives it an interest.
OSStatus AUEventListenerCreate(AUEventListenerProc inProc, void* inUserData, void*, CFStringRef, Float32, Float32,
                               AUEventListenerRef* outListener) {
  if (inProc == nullptr || outListener == nullptr) return -50;
  auto* l = new AUEventListenerBase{inProc, inUserData, {}};
  Registry& r = use_registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  r.listeners.push_back(l);
  *outListener = l;
  return 0;
}

OSStatus AUEventListenerAddEventType(AUEventListenerRef inListener, void*, const AudioUnitEvent* inEvent) {
  if (inListener == nullptr || inEvent == nullptr) return -50;
  Registry& r = use_registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  // Stored by value, so the caller's event may go away. Adding the same interest twice does not
  // double the calls, since the notify loop stops at the first match.
  inListener->interests.push_back(*inEvent);
  return 0;
}

OSStatus AUListenerDispose(AUEventListenerRef inListener) {
  Registry& r = use_registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  // The pointer is looked up before it is dereferenced, so null or one that is not in the registry
  // is answered with -50.
  auto it = std::find(r.listeners.begin(), r.listeners.end(), inListener);
  if (it == r.listeners.end()) return -50;
  r.listeners.erase(it);
  delete inListener;
  return 0;
}

OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject, const AudioUnitEvent* ev) {
  if (ev == nullptr) return -50;
  Registry& r = use_registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  // Goes by index and reads the size at each pass, because a callback may add or remove listeners
  // and so move the vector's contents.
  for (std::size_t i = 0; i < r.listeners.size(); ++i) {
    AUEventListenerBase* l = r.listeners[i];
    if (l == inSendingListener) continue;
    for (const AudioUnitEvent& want : l->interests) {
      if (!matches(want, *ev)) continue;
      AudioUnitParameterValue v = 0;
      if (ev->mEventType == kAudioUnitEvent_ParameterValueChange) {
        const AudioUnitParameter& p = ev->mArgument.mParameter;
        // The event names a parameter but carries no value, so the present one is read from the
        // unit; other event types pass 0.
        AudioUnitGetParameter(p.mAudioUnit, p.mParameterID, p.mScope, p.mElement, &v);
      }
      l->proc(l->user_data, inSendingObject, ev, 0, v);
      // One call per listener, even when several interests match. Leaving at once also matters
      // because the callback may have disposed l, whose interests are being walked.
      break;
    }
  }
  return 0;
}

}  // extern "C"
