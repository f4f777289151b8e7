/*
 * Opens the instrument as a component, pulls audio blocks from it and records the parameter events
 * it sends. The constructor registers the bundle, opens the unit and subscribes the listener;
 * init() comes next and must succeed before render(), since it sets the formats, initialises the
 * unit and builds the controls. impl() reaches the C++ object behind the component handle, and
 * dsp() and gui() go through it. The event loop runs on one clock shared by the whole process.
 */
#include "SynqUnit.h"

#include <algorithm>

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/corefoundation/CFBundle.h"

namespace synqtest {

namespace {

ComponentResult entry(ComponentParameters* params, Handle storage) {
  return ComponentEntryPoint<rezi::AUMusicDevice>::Dispatch(params, reinterpret_cast<rezi::AUMusicDevice*>(storage));
}

void register_bundle() {
  // A function-local static runs its initialiser once, so however many SynqUnit objects a process
  // makes, the bundle is registered a single time.
  static const bool done = [] {
    const std::string root = SYNQUELL_BUNDLE;
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(root.c_str()),
                                                           CFIndex(root.size()), true);
    CFBundleCreate(nullptr, url);  // kept for the process
    CFRelease(url);
    return true;
  }();
  static_cast<void>(done);
}

}  // namespace

SynqUnit::SynqUnit() {
  register_bundle();
  ComponentDescription desc{kAudioUnitType_MusicDevice, 0x5A464254, 0x5A6F5765, 0, 0};
  _au = zolt_open_component(entry, &desc, nullptr);
  AUEventListenerCreate(listen, this, nullptr, nullptr, 0, 0, &_listener);
  for (AudioUnitEventType t : {kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_BeginParameterChangeGesture,
                               kAudioUnitEvent_EndParameterChangeGesture}) {
    AudioUnitEvent ev{};
    ev.mEventType = t;
    ev.mArgument.mParameter.mAudioUnit = _au;
    ev.mArgument.mParameter.mParameterID = kAUParameterListener_AnyParameter;
    AUEventListenerAddEventType(_listener, nullptr, &ev);
  }
}

SynqUnit::~SynqUnit() {
  AUListenerDispose(_listener);
  if (_au != nullptr) CloseComponent(_au);
}

rezi::AUComImpl& SynqUnit::impl() const {
  // The storage is read as a ComponentBase pointer first, so that static_cast can apply any
  // base-class offset; a direct reinterpret_cast to AUMusicDevice would skip it.
  auto* dev = static_cast<rezi::AUMusicDevice*>(reinterpret_cast<ComponentBase*>(GetComponentInstanceStorage(_au)));
  return *dev->use_com_impl();
}

FBTessalyDsp& SynqUnit::dsp() const { return dynamic_cast<FBTessalyDsp&>(*impl().get_dsp_ptr()); }

FBTessalyGui& SynqUnit::gui() const { return dynamic_cast<FBTessalyGui&>(*impl().get_gui_ptr()); }

OSStatus SynqUnit::init(double rate, UInt32 max_frames) {
  // Slice size and stream format are settled before AudioUnitInitialize, which is when a unit
  // allocates for them.
  OSStatus r = AudioUnitSetProperty(_au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                    &max_frames, sizeof(max_frames));
  if (r != 0) return r;
  const CAStreamBasicDescription fmt(rate, 2, false);
  r = AudioUnitSetProperty(_au, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &fmt, sizeof(fmt));
  if (r != 0) return r;
  r = AudioUnitInitialize(_au);
  if (r != 0) return r;
  // The editor's controls, as its first opening builds them (these tests reach them unopened).
  return gui().ensure_built() == 0 ? 0 : -1;
}

void SynqUnit::listen(void* user, void*, const AudioUnitEvent* ev, UInt64, AudioUnitParameterValue v) {
  const AudioUnitParameter& p = ev->mArgument.mParameter;
  static_cast<SynqUnit*>(user)->_heard.push_back({ev->mEventType, p.mParameterID, v});
}

OSStatus SynqUnit::render(long frames, UInt32 block_len, bool pump_flag) {
  std::vector<std::vector<float>> buf(2, std::vector<float>(block_len, 0.0f));
  // AudioBufferList declares a single trailing AudioBuffer, so room for two is counted from the
  // offset of mBuffers.
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  for (long pos = 0; pos < frames; pos += block_len) {
    // The last block may be short: 1000 frames in blocks of 512 render as 512, then 488.
    const UInt32 len = UInt32(std::min<long>(block_len, frames - pos));
    list->mNumberBuffers = 2;
    for (UInt32 c = 0; c < 2; ++c) list->mBuffers[c] = {1, len * UInt32(sizeof(float)), buf[c].data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    const OSStatus r = AudioUnitRender(_au, &flags, &ts, 0, len, list);
    if (r != 0) return r;
    if (pump_flag) pump(double(len) / 44100.0);
  }
  return 0;
}

void pump(double advance_s) {
  static double clock = 0;
  clock += advance_s;
  zolt_event_loop_pump(clock);
}

}  // namespace synqtest
