/*
 * Builds bundle folders on disk, opens the test product's Audio Unit through its component entry
 * and drives it as a host does. A Unit configures and initialises the instance, renders it block
 * by block with MIDI placed inside the blocks, and collects the parameter events its listener
 * receives. The channel count accepted at initialisation sets the number of buffers in later
 * renders. All instances share one event-loop clock, moved on by pump. The free functions at the
 * end read the log and measure rendered samples.
 */
#include "AUTestFixture.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/corefoundation/CFBundle.h"
#include "rezi/BankManager.h"
#include "rezi/PluginInfo.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "support/TempHome.h"
#include "zolt/util/LogMgr.h"

namespace autest {

// Rows are programs, columns parameter indices. make_bundle stores these values in the bank, so
// tests can compare a loaded instance with this table.
const float FACTORY[2][4] = {{0.8f, 0.5f, 0.3f, 0.0f}, {0.7f, 0.4f, 0.3f, 1.0f}};

std::string make_bundle(const std::string& folder_name, const std::string& identifier, bool with_bank) {
  const std::string root = zolt::test::make_temp_dir("bundles") + "/" + folder_name;
  const std::string res = root + "/Contents/Resources";
  ::mkdir(root.c_str(), 0755);
  ::mkdir((root + "/Contents").c_str(), 0755);
  ::mkdir(res.c_str(), 0755);
  // The stream is a temporary, closed at the end of the statement, so the whole plist is on disk
  // before CFBundleCreate is given the folder.
  std::ofstream(root + "/Contents/Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>CFBundleIdentifier</key>\n\t<string>" << identifier << "</string>\n"
         "</dict>\n</plist>\n";
  if (with_bank) {
    rezi::BankManager bank(2);
    const char* names[2] = {"Init", "Square"};
    for (int p = 0; p < 2; ++p) {
      rezi::ProgramSlot slot;
      slot.set_nbr_param(4);
      for (int i = 0; i < 4; ++i) slot.set_param(i, FACTORY[p][i]);
      slot.set_name(names[p]);
      bank.store(p, slot);
    }
    rezi::ZwpbFileOp::save_bank((res + "/static_presets.zwpb").c_str(), bank);
  }
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(root.c_str()),
                                                         CFIndex(root.size()), true);
  CFBundleCreate(nullptr, url);  // kept for the process
  CFRelease(url);
  return root;
}

const std::string& make_test_bundle() {
  // The static runs make_bundle on the first call only; later calls return the same folder.
  static const std::string path = make_bundle("Testtone.component", "com.Zolt Werks.Testtone.Macho.Bundle", true);
  return path;
}

ComponentResult test_entry(ComponentParameters* params, Handle storage) {
  return ComponentEntryPoint<rezi::AUMusicDevice>::Dispatch(params, reinterpret_cast<rezi::AUMusicDevice*>(storage));
}

// The bundle must exist before the component opens, because the instance looks for it while being
// constructed. The listener keeps this as its user pointer, so a Unit must stay at one address.
Unit::Unit(bool with_bundle) {
  if (with_bundle) make_test_bundle();
  ComponentDescription desc{kAudioUnitType_MusicDevice, 0x5A547374, 0x5A6F5765, 0, 0};
  _au = zolt_open_component(test_entry, &desc, nullptr);
  AUEventListenerCreate(listen, this, nullptr, nullptr, 0, 0, &_listener);
  for (AudioUnitEventType t : {kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_BeginParameterChangeGesture,
                               kAudioUnitEvent_EndParameterChangeGesture}) {
    AudioUnitEvent ev{};
    ev.mEventType = t;
    ev.mArgument.mParameter.mAudioUnit = _au;
    // The wildcard lets one registration per event type cover every parameter.
    ev.mArgument.mParameter.mParameterID = kAUParameterListener_AnyParameter;
    AUEventListenerAddEventType(_listener, nullptr, &ev);
  }
}

Unit::~Unit() {
  // Disposed first, so that no event reaches listen once the unit is closed or _heard is gone.
  AUListenerDispose(_listener);
  if (_au != nullptr) CloseComponent(_au);
}

rezi::AUMusicDevice& Unit::dev() const {
  return *static_cast<rezi::AUMusicDevice*>(reinterpret_cast<ComponentBase*>(GetComponentInstanceStorage(_au)));
}

// The pointers must not be null when dsp() or gui() is called; an object of another type throws
// std::bad_cast.
TesttoneDsp& Unit::dsp() const { return dynamic_cast<TesttoneDsp&>(*impl().get_dsp_ptr()); }
TesttoneGui& Unit::gui() const { return dynamic_cast<TesttoneGui&>(*impl().get_gui_ptr()); }

OSStatus Unit::init(double rate, UInt32 channels, UInt32 max_frames) {
  OSStatus r = AudioUnitSetProperty(_au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                    &max_frames, sizeof(max_frames));
  if (r != 0) return r;
  const CAStreamBasicDescription fmt(rate, channels, false);
  r = AudioUnitSetProperty(_au, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &fmt, sizeof(fmt));
  if (r != 0) return r;
  // Set only once the format is accepted, so render's buffers match the output channels.
  _channels = channels;
  HostCallbackInfo cb{};
  cb.hostUserData = this;
  cb.beatAndTempoProc = tempo_proc;
  AudioUnitSetProperty(_au, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &cb, sizeof(cb));
  return AudioUnitInitialize(_au);
}

// tempo_proc reads _tempo at each query, so a change needs no new registration.
void Unit::set_tempo(double bpm) { _tempo = bpm; }

OSStatus Unit::tempo_proc(void* user, Float64*, Float64* tempo) {
  *tempo = static_cast<Unit*>(user)->_tempo;
  return 0;
}

// A host reads the value at the start of a gesture too.
void Unit::listen(void* user, void*, const AudioUnitEvent* ev, UInt64, AudioUnitParameterValue v) {
  const AudioUnitParameter& p = ev->mArgument.mParameter;
  if (ev->mEventType == kAudioUnitEvent_BeginParameterChangeGesture) {
    AudioUnitGetParameter(p.mAudioUnit, p.mParameterID, p.mScope, p.mElement, &v);
  }
  static_cast<Unit*>(user)->_heard.push_back({ev->mEventType, p.mParameterID, v});
}

// midi must be sorted by frame, since m only moves forward, and block_len must be above zero for
// the loop to end. With 1000 frames in blocks of 512, the second block has 488 frames, and an
// event at frame 600 goes there with offset 88. A failed block ends the render and leaves the rest
// of out at zero.
OSStatus Unit::render(long frames, UInt32 block_len, std::vector<std::vector<float>>& out,
                      const std::vector<Midi>& midi, bool pump_flag) {
  out.assign(_channels, std::vector<float>(std::size_t(frames), 0.0f));
  std::vector<std::vector<float>> buf(_channels, std::vector<float>(block_len, 0.0f));
  // AudioBufferList declares a single buffer, so the memory is sized for its header plus one
  // AudioBuffer per channel.
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + _channels * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  std::size_t m = 0;
  for (long pos = 0; pos < frames; pos += block_len) {
    const UInt32 len = UInt32(std::min<long>(block_len, frames - pos));
    while (m < midi.size() && midi[m].frame < pos + long(len)) {
      MusicDeviceMIDIEvent(_au, midi[m].status, midi[m].d1, midi[m].d2, UInt32(midi[m].frame - pos));
      ++m;
    }
    list->mNumberBuffers = _channels;
    for (UInt32 c = 0; c < _channels; ++c) list->mBuffers[c] = {1, len * UInt32(sizeof(float)), buf[c].data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    const OSStatus r = AudioUnitRender(_au, &flags, &ts, 0, len, list);
    if (r != 0) return r;
    for (UInt32 c = 0; c < _channels; ++c) std::copy(buf[c].begin(), buf[c].begin() + len, out[c].begin() + pos);
    // A block of 512 frames moves the clock on by about 11.6 ms.
    if (pump_flag) pump(double(len) / 44100.0);
  }
  return 0;
}

CFPropertyListRef Unit::save() {
  CFPropertyListRef state = nullptr;
  UInt32 size = sizeof(state);
  AudioUnitGetProperty(_au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size);
  return state;
}

OSStatus Unit::restore(CFPropertyListRef state) {
  // The property's value is the reference itself, hence the address and size of the pointer.
  return AudioUnitSetProperty(_au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, sizeof(state));
}

void pump(double advance_s) {
  // Shared by every Unit in the process, so time carries on from one test to the next instead of
  // restarting.
  static double clock = 0;
  clock += advance_s;
  zolt_event_loop_pump(clock);
}

std::string read_log() {
  // Without the flush, lines still buffered by the logger could be absent from the file.
  zolt::util::LogMgr::use_instance().flush();
  std::ifstream f(zolt::util::LogMgr::use_instance().get_filename());
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Lines count from 0 and from is inclusive: in "a", "b", "a", searching "a" from 1 gives 2. To
// find the next match, pass the last result plus one.
long find_in_log(const std::string& log, const std::string& text, long from) {
  std::istringstream in(log);
  std::string line;
  long n = 0;
  while (std::getline(in, line)) {
    if (n >= from && line.find(text) != std::string::npos) return n;
    ++n;
  }
  return -1;
}

// The span excludes end, which must not exceed the size of v. An empty span gives 0 rather than a
// division by zero.
double rms(const std::vector<float>& v, long begin, long end) {
  double s = 0;
  for (long i = begin; i < end; ++i) s += double(v[std::size_t(i)]) * v[std::size_t(i)];
  return end > begin ? std::sqrt(s / double(end - begin)) : 0;
}

// The comparison is strict: with thr 0.5, the samples 0.5, -0.6 give 1.
long first_above(const std::vector<float>& v, float thr) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (std::fabs(v[i]) > thr) return long(i);
  }
  return -1;
}

}  // namespace autest
