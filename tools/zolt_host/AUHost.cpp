/*
 * Loads a music Audio Unit from its bundle, plays it slice by slice with timed MIDI events, and
 * turns its saved state into XML and back; helpers read events from text and write float WAV
 * files. The calls go load(), open(), set_format(), initialize(), then render(), since each step
 * uses what the one before it set up. While the unit is open it calls back into the host object
 * for input audio, tempo and parameter events through a raw pointer, so the object must stay at
 * its address. Each rendered slice moves the beat position and the plug-in's clock forward by its
 * own length.
 */
#include "tools/zolt_host/AUHost.h"

#include <dlfcn.h>
#include <plist/plist.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/carbon/events/DriverServices.h"
#include "platform/carbon/MacErrors.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/coreaudio/CAStreamBasicDescription.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"

namespace zolt::host {

namespace {

// Copies the string out and leaves the caller's reference alone. A null string gives an empty
// text, and so does one whose UTF-8 form with its terminator does not fit the 1024 bytes.
std::string cf_text(CFStringRef s) {
  if (s == nullptr) return "";
  char buf[1024] = "";
  if (!CFStringGetCString(s, buf, sizeof(buf), kCFStringEncodingUTF8)) return "";
  return buf;
}

// A four-character code of the Info.plist: exactly four characters, the first in the most
// significant byte.
bool read_fcc(plist_t dict, const char* key, OSType& code) {
  plist_t node = plist_dict_get_item(dict, key);
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return false;
  char* s = nullptr;
  plist_get_string_val(node, &s);
  // The node hands out a malloc'd copy, freed below on both outcomes. The code is written only
  // when the length is right, so a failed read leaves the caller's value as it was.
  const bool ok = s != nullptr && std::strlen(s) == 4;
  if (ok) {
    code = 0;
    // "aumu" gives 0x61756D75. The cast to unsigned char matters for bytes from 0x80 up:
    // sign-extended, they would set all the bits above their own and overwrite the characters
    // already shifted in.
    for (int i = 0; i < 4; ++i) code = (code << 8) | OSType(static_cast<unsigned char>(s[i]));
  }
  std::free(s);
  return ok;
}

}  // namespace

// Takes only the first entry of the AudioComponents array. On failure desc may be partly filled,
// while factory is written only once the three codes were read and the entry holds a string.
bool read_audio_component(const std::string& bundle_path, ComponentDescription& desc, std::string& factory,
                          std::string& err) {
  std::ifstream f(bundle_path + "/Contents/Info.plist", std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  plist_t root = nullptr;
  // An empty file, one that cannot be opened and one of 16 MiB or more all leave root null, so
  // they end in the same error below as a file that does not parse.
  if (!data.empty() && data.size() < (1u << 24)) plist_from_memory(data.data(), uint32_t(data.size()), &root);
  if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) {
    if (root != nullptr) plist_free(root);
    err = "no readable Info.plist in " + bundle_path;
    return false;
  }
  // The list, the entry and the function node belong to root, so they are good only until root is
  // freed at the end.
  plist_t list = plist_dict_get_item(root, "AudioComponents");
  plist_t entry = list != nullptr && plist_get_node_type(list) == PLIST_ARRAY && plist_array_get_size(list) > 0
                      ? plist_array_get_item(list, 0)
                      : nullptr;
  desc = ComponentDescription{};
  bool ok = entry != nullptr && plist_get_node_type(entry) == PLIST_DICT && read_fcc(entry, "type", desc.componentType) &&
            read_fcc(entry, "subtype", desc.componentSubType) &&
            read_fcc(entry, "manufacturer", desc.componentManufacturer);
  plist_t fn = ok ? plist_dict_get_item(entry, "factoryFunction") : nullptr;
  ok = ok && fn != nullptr && plist_get_node_type(fn) == PLIST_STRING;
  if (ok) {
    char* s = nullptr;
    plist_get_string_val(fn, &s);
    factory = s != nullptr ? s : "";
    std::free(s);
    ok = !factory.empty();
  }
  plist_free(root);
  if (!ok) err = "the Info.plist of " + bundle_path + " declares no audio component (type, subtype, manufacturer, factoryFunction)";
  return ok;
}

AUHost::~AUHost() {
  // The unit is closed before the clock is released, so whatever it does while closing still runs
  // on the clock it was rendered with.
  close();
  if (_drives_clock) zolt_test_clock_release();
}

// Answers the path through CFBundle, which reads the executable's name from the bundle itself.
// What the Create and Copy calls return is owned here and released on each way out; exe changes
// only on success.
bool bundle_executable(const std::string& bundle_path, std::string& exe, std::string& err) {
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(bundle_path.c_str()),
                                                         CFIndex(bundle_path.size()), true);
  CFBundleRef bundle = url != nullptr ? CFBundleCreate(nullptr, url) : nullptr;
  if (url != nullptr) CFRelease(url);
  if (bundle == nullptr) {
    err = "no bundle at " + bundle_path;
    return false;
  }
  CFURLRef exe_url = CFBundleCopyExecutableURL(bundle);
  CFRelease(bundle);
  if (exe_url == nullptr) {
    err = "the bundle names no executable: " + bundle_path;
    return false;
  }
  char exe_path[4096];
  const bool ok = CFURLGetFileSystemRepresentation(exe_url, true, reinterpret_cast<UInt8*>(exe_path), sizeof(exe_path));
  CFRelease(exe_url);
  if (!ok) {
    err = "bad executable path in " + bundle_path;
    return false;
  }
  exe = exe_path;
  return true;
}

bool AUHost::load(const std::string& bundle_path, std::string& err) {
  // As a host on the target system finds it: the component the bundle declares, by its full
  // description, and its entry by the factory function named there.
  ComponentDescription desc{};
  std::string factory;
  if (!read_audio_component(bundle_path, desc, factory, err)) return false;
  if (desc.componentType != kAudioUnitType_MusicDevice && desc.componentType != kAudioUnitType_MusicEffect) {
    err = "the component of " + bundle_path + " is neither a music device nor a music effect";
    return false;
  }
  std::string exe;
  if (!bundle_executable(bundle_path, exe, err)) return false;
  const char* exe_path = exe.c_str();
  // RTLD_NOW resolves the symbols at once, so a missing one is reported here with dlerror()'s text
  // instead of stopping the program in the middle of a render. RTLD_LOCAL keeps the plug-in's
  // symbols from serving libraries loaded later.
  void* handle = dlopen(exe_path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* e = dlerror();
    err = std::string("dlopen failed: ") + (e != nullptr ? e : "?");
    return false;
  }
  _entry = reinterpret_cast<ComponentRoutineProcPtr>(dlsym(handle, factory.c_str()));
  if (_entry == nullptr) {
    err = "no " + factory + " in " + std::string(exe_path);
    return false;
  }
  // The description and the effect flag are kept only once the entry was found; open() passes the
  // first to the component and set_format() decides by the second whether to connect an input.
  _desc = desc;
  _is_effect = desc.componentType == kAudioUnitType_MusicEffect;
  _bundle_path = bundle_path;
  return true;
}

// Makes an instance from the entry load() found, then listens for value changes and for the start
// and end of gestures on any of its parameters.
bool AUHost::open(std::string& err) {
  if (_entry == nullptr) {
    err = "no bundle loaded";
    return false;
  }
  OSStatus status = 0;
  _unit = zolt_open_component(_entry, &_desc, &status);
  if (_unit == nullptr) {
    err = "opening the component failed with " + std::to_string(status);
    return false;
  }
  AUEventListenerCreate(listener_proc, this, nullptr, nullptr, 0, 0, &_listener);
  for (AudioUnitEventType t : {kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_BeginParameterChangeGesture,
                               kAudioUnitEvent_EndParameterChangeGesture}) {
    AudioUnitEvent ev{};
    ev.mEventType = t;
    ev.mArgument.mParameter.mAudioUnit = _unit;
    ev.mArgument.mParameter.mParameterID = kAUParameterListener_AnyParameter;
    AUEventListenerAddEventType(_listener, nullptr, &ev);
  }
  // A choice made before there was a unit was only remembered, so it is applied now.
  set_tempo_known(_tempo_known);
  return true;
}

// May be called before or after open(). When the tempo is not to be known, the callbacks are still
// set but with a null tempo procedure, which takes back one set earlier.
OSStatus AUHost::set_tempo_known(bool known) {
  _tempo_known = known;
  if (_unit == nullptr) return 0;
  HostCallbackInfo cb{};
  cb.hostUserData = this;
  cb.beatAndTempoProc = known ? beat_and_tempo : nullptr;
  return AudioUnitSetProperty(_unit, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &cb, sizeof(cb));
}

// The unit calls this from inside AudioUnitRender() to pull the effect's input. Without an input
// source it gets silence, so the buffers are filled either way.
OSStatus AUHost::input_proc(void* user, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                            AudioBufferList* io) {
  AUHost* self = static_cast<AUHost*>(user);
  InputSource& src = self->_input != nullptr ? *self->_input : self->_silence;
  float* chn[2] = {nullptr, nullptr};
  const UInt32 n = io->mNumberBuffers;
  if (n < 1 || n > 2) return -50;
  for (UInt32 c = 0; c < n; ++c) {
    // The size is checked against the frames asked for, as the source writes that many floats to
    // each channel: 512 frames need 2048 bytes. Buffers are taken as one channel each.
    if (io->mBuffers[c].mData == nullptr || io->mBuffers[c].mDataByteSize < frames * sizeof(float)) return -50;
    chn[c] = static_cast<float*>(io->mBuffers[c].mData);
  }
  src.fill(chn, int(n), long(frames));
  return 0;
}

// The listener goes first because it is registered on the unit, and the unit is uninitialized
// before it is closed. The pointers are nulled, so a second call does nothing, and open() can make
// a new unit since the entry is kept.
void AUHost::close() {
  if (_listener != nullptr) {
    AUListenerDispose(_listener);
    _listener = nullptr;
  }
  if (_unit != nullptr) {
    AudioUnitUninitialize(_unit);
    CloseComponent(_unit);
    _unit = nullptr;
  }
}

// Keeps the events in the order they are delivered; user is the host given when the listener was
// created.
void AUHost::listener_proc(void* user, void*, const AudioUnitEvent* ev, UInt64, AudioUnitParameterValue v) {
  AUHost* self = static_cast<AUHost*>(user);
  HeardEvent h;
  h.type = ev->mEventType;
  h.id = ev->mArgument.mParameter.mParameterID;
  h.value = v;
  self->_heard.push_back(h);
}

// Answers the position render() keeps up to date. Either pointer may be null when the unit wants
// only the other value.
OSStatus AUHost::beat_and_tempo(void* user, Float64* beat, Float64* tempo) {
  AUHost* self = static_cast<AUHost*>(user);
  if (beat != nullptr) *beat = self->_beat;
  if (tempo != nullptr) *tempo = self->_tempo;
  return 0;
}

// Must come before initialize(), as a unit takes its formats and its largest slice while
// uninitialized. max_frames has to cover the block length later given to render(), because a unit
// refuses a slice longer than this.
OSStatus AUHost::set_format(double sample_rate, UInt32 nbr_channels, UInt32 max_frames) {
  OSStatus r = AudioUnitSetProperty(_unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                    &max_frames, sizeof(max_frames));
  if (r != 0) return r;
  const CAStreamBasicDescription fmt(sample_rate, nbr_channels, false);
  r = AudioUnitSetProperty(_unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &fmt, sizeof(fmt));
  if (r != 0) return r;
  if (_is_effect) {
    // The input may have another channel count than the output, for instance a mono source into a
    // stereo effect; without a source, two channels of silence are fed.
    const UInt32 nbr_in = UInt32(_input != nullptr ? _input->get_channels() : 2);
    const CAStreamBasicDescription in_fmt(sample_rate, nbr_in, false);
    r = AudioUnitSetProperty(_unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &in_fmt, sizeof(in_fmt));
    if (r != 0) return r;
    AURenderCallbackStruct cb{input_proc, this};
    r = AudioUnitSetProperty(_unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb, sizeof(cb));
    if (r != 0) return r;
  }
  // Kept only after the unit took everything, so render() sizes its buffers and advances its time
  // by values the unit agreed to.
  _sample_rate = sample_rate;
  _nbr_channels = nbr_channels;
  _max_frames = max_frames;
  return 0;
}

OSStatus AUHost::initialize() { return AudioUnitInitialize(_unit); }

// Asks for the size of the id list first, then the ids, then each parameter's description. If one
// of these fails, the list holds the parameters described before it.
OSStatus AUHost::list_params(std::vector<ParamDesc>& list) {
  list.clear();
  UInt32 size = 0;
  Boolean writable = false;
  OSStatus r = AudioUnitGetPropertyInfo(_unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, &size,
                                        &writable);
  if (r != 0) return r;
  // The size comes in bytes: 40 bytes of 4-byte ids make 10 parameters.
  std::vector<AudioUnitParameterID> ids(size / sizeof(AudioUnitParameterID));
  if (!ids.empty()) {
    r = AudioUnitGetProperty(_unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, ids.data(), &size);
    if (r != 0) return r;
  }
  for (AudioUnitParameterID id : ids) {
    AudioUnitParameterInfo info{};
    UInt32 isize = sizeof(info);
    r = AudioUnitGetProperty(_unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, id, &info, &isize);
    if (r != 0) return r;
    ParamDesc d;
    d.id = id;
    // The CFString name is preferred, and the fixed character array serves units that give none.
    // Both texts are copied into the description before the strings are released below.
    d.name = info.cfNameString != nullptr ? cf_text(info.cfNameString) : std::string(info.name);
    d.unit = cf_text(info.unitName);
    d.min_value = info.minValue;
    d.max_value = info.maxValue;
    d.default_value = info.defaultValue;
    d.flags = info.flags;
    // This host takes the strings it was given.
    if (info.cfNameString != nullptr) CFRelease(info.cfNameString);
    if (info.unitName != nullptr) CFRelease(info.unitName);
    list.push_back(d);
  }
  return 0;
}

OSStatus AUHost::set_param(AudioUnitParameterID id, float value) {
  return AudioUnitSetParameter(_unit, id, kAudioUnitScope_Global, 0, value, 0);
}

OSStatus AUHost::get_param(AudioUnitParameterID id, float& value) {
  return AudioUnitGetParameter(_unit, id, kAudioUnitScope_Global, 0, &value);
}

// The record's value pointer stays null, which asks the unit for the text of the parameter's
// current value. An empty text stands for a failure.
std::string AUHost::get_value_text(AudioUnitParameterID id) {
  AudioUnitParameterStringFromValue rec{};
  rec.inParamID = id;
  UInt32 size = sizeof(rec);
  if (AudioUnitGetProperty(_unit, kAudioUnitProperty_ParameterStringFromValue, kAudioUnitScope_Global, 0, &rec,
                           &size) != 0) {
    return "";
  }
  const std::string txt = cf_text(rec.outString);
  if (rec.outString != nullptr) CFRelease(rec.outString);
  return txt;
}

// Events must be sorted by frame, counted from the start of this call; those at or after
// nbr_frames are not sent. The sink gets pointers good only during its call, since the same
// buffers serve the next slice.
OSStatus AUHost::render(long nbr_frames, UInt32 block_len, const std::vector<MidiEvent>& events,
                        const BlockSink& sink) {
  // With a block of 0 the position would never move and the loop would not end.
  if (block_len == 0) return -50;
  std::vector<std::vector<float>> buf(_nbr_channels, std::vector<float>(block_len, 0.0f));
  // AudioBufferList declares a single buffer at its end, so the memory is sized by hand for the
  // real number of channels.
  std::vector<UInt8> list_mem(offsetof(AudioBufferList, mBuffers) + _nbr_channels * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(list_mem.data());
  std::vector<const float*> channels(_nbr_channels, nullptr);
  // The channel count and the buffers' addresses, which the slices do not change.
  const UInt32 nbr_chn = _nbr_channels;
  std::vector<void*> data(nbr_chn);
  for (UInt32 c = 0; c < nbr_chn; ++c) data[c] = buf[c].data();
  std::size_t ev_pos = 0;
  AudioTimeStamp ts{};
  ts.mFlags = kAudioTimeStampSampleTimeValid;
  for (long pos = 0; pos < nbr_frames;) {
    // The last slice is cut to what is left: 1200 frames in blocks of 512 give 512, 512 and 176.
    const UInt32 len = UInt32(std::min<long>(block_len, nbr_frames - pos));
    // Sends the events that fall within this slice before it is rendered. With blocks of 512, an
    // event at frame 600 goes out with the slice at 512, at offset 88. One whose frame is already
    // past is sent at offset 0.
    while (ev_pos < events.size() && events[ev_pos].frame < pos + long(len)) {
      const MidiEvent& e = events[ev_pos];
      const long offset = e.frame >= pos ? e.frame - pos : 0;
      MusicDeviceMIDIEvent(_unit, e.status, e.data_1, e.data_2, UInt32(offset));
      ++ev_pos;
    }
    // The list written whole at every slice (the unit may have pointed its buffers elsewhere),
    // a stereo one, the usual one, with no loop.
    const UInt32 bytes = len * UInt32(sizeof(float));
    list->mNumberBuffers = nbr_chn;
    if (nbr_chn == 2) {
      list->mBuffers[0] = AudioBuffer{1, bytes, data[0]};
      list->mBuffers[1] = AudioBuffer{1, bytes, data[1]};
    } else {
      for (UInt32 c = 0; c < nbr_chn; ++c) list->mBuffers[c] = AudioBuffer{1, bytes, data[c]};
    }
    AudioUnitRenderActionFlags flags = 0;
    ts.mSampleTime = double(pos);
    const OSStatus r = AudioUnitRender(_unit, &flags, &ts, 0, len, list);
    if (r != 0) return r;
    // The pointers are read back from the list after the render, because a unit may answer with
    // buffers of its own instead of filling those it was given.
    if (nbr_chn == 2) {
      channels[0] = static_cast<const float*>(list->mBuffers[0].mData);
      channels[1] = static_cast<const float*>(list->mBuffers[1].mData);
    } else {
      for (UInt32 c = 0; c < nbr_chn; ++c) channels[c] = static_cast<const float*>(list->mBuffers[c].mData);
    }
    // A sink that answers false ends the render with an error, before the beat and the clock move
    // for this slice.
    if (!sink(channels.data(), len)) return ioErr;
    pos += len;
    // At 120 to the minute, 480 frames at 48000 Hz add 120 / 60 * 480 / 48000 = 0.02 beats. The
    // beat is not reset between calls, so a second render goes on from where the first ended.
    _beat += _tempo / 60.0 * len / _sample_rate;
    pump(double(len) / _sample_rate);
  }
  return 0;
}

// Gathers the slices into one vector per channel. After an error, out still holds the slices
// rendered before it.
OSStatus AUHost::render(long nbr_frames, UInt32 block_len, const std::vector<MidiEvent>& events,
                        std::vector<std::vector<float>>& out) {
  out.assign(_nbr_channels, std::vector<float>());
  for (std::vector<float>& c : out) c.reserve(std::size_t(nbr_frames > 0 ? nbr_frames : 0));
  return render(nbr_frames, block_len, events, [&out](const float* const* channels, UInt32 len) {
    for (std::size_t c = 0; c < out.size(); ++c) out[c].insert(out[c].end(), channels[c], channels[c] + len);
    return true;
  });
}

// Moves the clock first and then runs the event loop up to the new time, so timers that fall due
// see the time they waited for. With 0 the clock stands still and only the loop runs.
void AUHost::pump(double seconds_later) {
  // The host's time runs faster than the wall clock: the plug-in's up-time clock (holds of
  // parameter priorities, the end of gestures, animations) follows it, from where it stood.
  if (!_drives_clock) {
    const AbsoluteTime now = UpTime();
    zolt_test_clock_set((uint64_t(now.hi) << 32) | now.lo);
    _drives_clock = true;
  }
  // The clock counts whole nanoseconds and the half rounds to the nearest: 0.01 s advances it by
  // 10000000.
  if (seconds_later > 0) zolt_test_clock_advance(uint64_t(seconds_later * 1e9 + 0.5));
  _clock += seconds_later;
  zolt_event_loop_pump(_clock);
}

// Writes numbers, data and strings of the unit's state dictionary to an XML property list; a value
// of another type is left out. xml is replaced only on success.
OSStatus AUHost::save_state(std::string& xml) {
  CFPropertyListRef state = nullptr;
  UInt32 size = sizeof(state);
  const OSStatus r = AudioUnitGetProperty(_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size);
  if (r != 0) return r;
  if (state == nullptr || CFGetTypeID(state) != CFDictionaryGetTypeID()) return kAudioUnitErr_InvalidPropertyValue;
  CFDictionaryRef dict = static_cast<CFDictionaryRef>(state);
  const CFIndex n = CFDictionaryGetCount(dict);
  // A count does not convert to a pointer, so the braces pick the constructor taking a size and a
  // fill value, not a list of two elements.
  std::vector<const void*> keys{static_cast<std::size_t>(n), nullptr};
  std::vector<const void*> values{static_cast<std::size_t>(n), nullptr};
  CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
  plist_t root = plist_new_dict();
  for (CFIndex i = 0; i < n; ++i) {
    const std::string key = cf_text(static_cast<CFStringRef>(keys[std::size_t(i)]));
    CFTypeRef v = values[std::size_t(i)];
    plist_t item = nullptr;
    if (CFGetTypeID(v) == CFNumberGetTypeID()) {
      SInt64 x = 0;
      CFNumberGetValue(static_cast<CFNumberRef>(v), kCFNumberSInt64Type, &x);
      // A negative number is stored as its unsigned 64-bit image, and the cast back in
      // restore_state() gives the same number again.
      item = plist_new_uint(uint64_t(x));
    } else if (CFGetTypeID(v) == CFDataGetTypeID()) {
      CFDataRef d = static_cast<CFDataRef>(v);
      item = plist_new_data(reinterpret_cast<const char*>(CFDataGetBytePtr(d)), uint64_t(CFDataGetLength(d)));
    } else if (CFGetTypeID(v) == CFStringGetTypeID()) {
      item = plist_new_string(cf_text(static_cast<CFStringRef>(v)).c_str());
    }
    if (item != nullptr) plist_dict_set_item(root, key.c_str(), item);
  }
  // Released only now, because the keys and values fetched above are borrowed from the dictionary.
  CFRelease(state);
  char* txt = nullptr;
  uint32_t len = 0;
  plist_to_xml(root, &txt, &len);
  plist_free(root);
  if (txt == nullptr) return -1;
  xml.assign(txt, len);
  std::free(txt);
  return 0;
}

// Builds the dictionary save_state() took apart and hands it to the unit. Text that does not
// parse, or whose root is not a dictionary, is refused before the unit is touched.
OSStatus AUHost::restore_state(const std::string& xml) {
  plist_t root = nullptr;
  if (xml.size() > 0xFFFFFFFFu) return -50;
  plist_from_xml(xml.data(), uint32_t(xml.size()), &root);
  if (root == nullptr) return kAudioUnitErr_InvalidPropertyValue;
  if (plist_get_node_type(root) != PLIST_DICT) {
    plist_free(root);
    return kAudioUnitErr_InvalidPropertyValue;
  }
  CFMutableDictionaryRef dict =
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(root, &it);
  for (;;) {
    char* key = nullptr;
    plist_t item = nullptr;
    plist_dict_next_item(root, it, &key, &item);
    // A null key marks the end of the dictionary.
    if (key == nullptr) break;
    CFStringRef cf_key = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    CFTypeRef value = nullptr;
    switch (plist_get_node_type(item)) {
      case PLIST_UINT: {
        uint64_t u = 0;
        plist_get_uint_val(item, &u);
        const SInt64 x = SInt64(u);
        value = CFNumberCreate(nullptr, kCFNumberSInt64Type, &x);
        break;
      }
      case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t n = 0;
        plist_get_data_val(item, &bytes, &n);
        // CFDataCreate() copies the bytes, so the library's buffer can be freed right after.
        value = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes), CFIndex(n));
        std::free(bytes);
        break;
      }
      case PLIST_STRING: {
        char* s = nullptr;
        plist_get_string_val(item, &s);
        if (s != nullptr) value = CFStringCreateWithCString(nullptr, s, kCFStringEncodingUTF8);
        std::free(s);
        break;
      }
      default:
        break;
    }
    // The dictionary retains what it is given, through the callbacks it was created with, so the
    // references made here are dropped straight after. An item of a type not handled above has no
    // value and is skipped.
    if (cf_key != nullptr && value != nullptr) CFDictionarySetValue(dict, cf_key, value);
    if (cf_key != nullptr) CFRelease(cf_key);
    if (value != nullptr) CFRelease(value);
    std::free(key);
  }
  std::free(it);
  plist_free(root);
  CFPropertyListRef state = dict;
  const OSStatus r =
      AudioUnitSetProperty(_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, sizeof(state));
  CFRelease(dict);
  return r;
}

namespace {

// A whole number in decimal or 0x hexadecimal that a long holds.
bool to_long(const std::string& txt, long& v) {
  char* end = nullptr;
  errno = 0;
  v = std::strtol(txt.c_str(), &end, 0);
  // Refuses an empty text, one with something after the number, such as "12x", and one too large
  // for a long, which strtol() would otherwise clamp to the limit.
  return end != txt.c_str() && *end == '\0' && errno != ERANGE;
}

}  // namespace

// Each line holds a frame, a kind and its numbers: "480 on 0 60 100" gives status 0x90 with data
// 60 and 100 at frame 480. Channels count from 0, so channel 9 gives 0x99. The first bad line ends
// the reading with its number in err.
bool parse_midi_text(const std::string& text, std::vector<MidiEvent>& events, std::string& err) {
  events.clear();
  std::istringstream in(text);
  std::string line;
  int line_nbr = 0;
  while (std::getline(in, line)) {
    ++line_nbr;
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    std::string frame_txt;
    // Lines that are blank or hold only a comment are skipped, but they were counted, so the
    // number in an error matches the text.
    if (!(ls >> frame_txt)) continue;
    std::string kind;
    long v[4] = {0, 0, 0, 0};
    int nbr = 0;
    ls >> kind;
    std::string tok;
    bool bad = false;
    while (ls >> tok) {
      // A fifth number is refused before it is stored, as v has room for four.
      if (nbr >= 4) {
        bad = true;
        break;
      }
      if (!to_long(tok, v[nbr++])) bad = true;
    }
    long frame = 0;
    if (!to_long(frame_txt, frame) || frame < 0) bad = true;
    MidiEvent e;
    e.frame = frame;
    // Marks the line bad when the number is out of range. The truncated byte it then returns is
    // never used, since a bad line is not added to the events.
    auto byte = [&](long x, long max) {
      if (x < 0 || x > max) bad = true;
      return uint8_t(x);
    };
    if (kind == "on" && nbr == 3) {
      e.status = uint8_t(0x90 | byte(v[0], 15));
      e.data_1 = byte(v[1], 127);
      e.data_2 = byte(v[2], 127);
    } else if (kind == "off" && (nbr == 2 || nbr == 3)) {
      // The release velocity may be left out and is then 0.
      e.status = uint8_t(0x80 | byte(v[0], 15));
      e.data_1 = byte(v[1], 127);
      e.data_2 = nbr == 3 ? byte(v[2], 127) : 0;
    } else if (kind == "cc" && nbr == 3) {
      e.status = uint8_t(0xB0 | byte(v[0], 15));
      e.data_1 = byte(v[1], 127);
      e.data_2 = byte(v[2], 127);
    } else if (kind == "raw" && nbr == 3) {
      e.status = byte(v[0], 255);
      e.data_1 = byte(v[1], 255);
      e.data_2 = byte(v[2], 255);
    } else {
      bad = true;
    }
    if (bad) {
      err = "MIDI text line " + std::to_string(line_nbr) + " cannot be read";
      return false;
    }
    events.push_back(e);
  }
  // render() needs the events in frame order. The sort is stable, so events on the same frame keep
  // the order of the text, such as a note off written before the next note on.
  std::stable_sort(events.begin(), events.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.frame < b.frame; });
  return true;
}

WavWriter::~WavWriter() { close(); }

// Closes a file still open from before. If the new one cannot be opened, the writer is left
// without a file and write() answers an error.
bool WavWriter::open(const std::string& path, int nbr_channels, int sample_rate, std::string& err) {
  close();
  SF_INFO info{};
  info.samplerate = sample_rate;
  info.channels = nbr_channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  _file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (_file == nullptr) {
    err = std::string("sf_open failed: ") + sf_strerror(nullptr);
    return false;
  }
  // No peak chunk: it carries the time of writing, and two renders of the same audio must give
  // the same file.
  sf_command(_file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  _nbr_channels = nbr_channels;
  _path = path;
  return true;
}

// Takes separate channels and writes them interleaved, as the file stores them. May be called
// again and again to append; the interleaving buffer is a member, so blocks of equal length reuse
// its memory.
bool WavWriter::write(const float* const* channels, std::size_t len, std::string& err) {
  if (_file == nullptr) {
    err = "no WAV file open";
    return false;
  }
  const std::size_t nbr_chn = std::size_t(_nbr_channels);
  _interleaved.resize(len * nbr_chn);
  if (nbr_chn == 2) {
    const float* l = channels[0];
    const float* r = channels[1];
    float* dst = _interleaved.data();
    for (std::size_t i = 0; i < len; ++i) {
      // Frame 3 goes to places 6 (left) and 7 (right). The general loop below places samples the
      // same way for other channel counts.
      dst[2 * i] = l[i];
      dst[2 * i + 1] = r[i];
    }
  } else {
    for (std::size_t i = 0; i < len; ++i) {
      for (std::size_t c = 0; c < nbr_chn; ++c) _interleaved[i * nbr_chn + c] = channels[c][i];
    }
  }
  // The call counts frames, not single samples, so the result is compared with len whatever the
  // number of channels.
  if (sf_writef_float(_file, _interleaved.data(), sf_count_t(len)) != sf_count_t(len)) {
    err = "short write to " + _path;
    return false;
  }
  return true;
}

void WavWriter::close() {
  if (_file != nullptr) {
    sf_close(_file);
    _file = nullptr;
  }
}

// A WAV file keeps its sizes in 32 bits, which bounds the samples. For two channels of 4-byte
// floats that is 4294963199 / 8 = 536870399 frames. Without channels the answer is 0, which also
// avoids dividing by zero.
long WavWriter::max_frames(int nbr_channels) {
  // Room for the header and chunks around the samples.
  const long max_data_bytes = 0xFFFFFFFFL - 4096;
  return nbr_channels > 0 ? max_data_bytes / (long(sizeof(float)) * nbr_channels) : 0;
}

// The first channel sets the length, so the others must hold at least as many samples. The file is
// closed when the writer goes out of scope, on success and on error.
bool write_wav(const std::string& path, const std::vector<std::vector<float>>& channels, int sample_rate,
               std::string& err) {
  if (channels.empty()) {
    err = "nothing to write";
    return false;
  }
  WavWriter wav;
  if (!wav.open(path, int(channels.size()), sample_rate, err)) return false;
  std::vector<const float*> ptrs;
  for (const std::vector<float>& c : channels) ptrs.push_back(c.data());
  return wav.write(ptrs.data(), channels[0].size(), err);
}

// An empty file is a success with empty data; false means the file could not be opened, and data
// is then unchanged.
bool read_file(const std::string& path, std::string& data) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream ss;
  ss << f.rdbuf();
  data = ss.str();
  return true;
}

// Replaces what the file held. Writing to a stream that did not open fails too, so the one test at
// the end also covers a bad path.
bool write_file(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary);
  f << data;
  return bool(f);
}

}  // namespace zolt::host
