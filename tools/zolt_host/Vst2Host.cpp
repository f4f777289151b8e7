/*
 * Loads a VST 2 plug-in, makes one instance and plays the host to it. Control goes out through the
 * effect's dispatcher and comes back through host_cb, which finds its host from the effect's user
 * pointer and records what it hears. Rendering cuts time into blocks, and for each one sends the
 * MIDI, fills the inputs, processes, hands the outputs to the sink and then moves the clock on.
 * The call order is load, open, then the rest; apart from close, pump and a few others that check
 * for an instance, the methods need an open one.
 */
#include "tools/zolt_host/Vst2Host.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"

namespace zolt::host {

namespace {

// Serves callbacks made inside the entry function, before the effect's user pointer can be set.
thread_local Vst2Host* g_opening = nullptr;  // the host whose instance is being made

bool ends_with(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

// Closing comes first, so the plug-in shuts down while the clock is still held; the clock is
// released only if this host took it.
Vst2Host::~Vst2Host() {
  close();
  if (_drives_clock) zolt_test_clock_release();
}

bool Vst2Host::is_vst2_path(const std::string& path) {
  // A bundle path may end in slashes: "a.vst/" is tested as "a.vst". The match is case-sensitive.
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return ends_with(p, ".vst") || ends_with(p, ".so");
}

bool Vst2Host::load(const std::string& path, std::string& err) {
  std::string exe = path;
  struct stat st;
  // A folder is a bundle, whose executable must be found first. Any other path, even one stat
  // fails on, goes to dlopen as it is, and dlopen's message reports the trouble.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && !bundle_executable(path, exe, err)) return false;
  void* handle = dlopen(exe.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* e = dlerror();
    err = std::string("dlopen failed: ") + (e != nullptr ? e : "?");
    return false;
  }
  // Older plug-ins export the same entry as "main".
  void* sym = dlsym(handle, "VSTPluginMain");
  if (sym == nullptr) sym = dlsym(handle, "main");
  _entry = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(sym);
  if (_entry == nullptr) {
    err = "no VSTPluginMain in " + exe;
    return false;
  }
  return true;
}

bool Vst2Host::open(double sample_rate, int block_len, std::string& err) {
  if (_entry == nullptr) {
    err = "nothing loaded";
    return false;
  }
  _sample_rate = sample_rate;
  _block_len = block_len;
  // Held before the entry function runs, so that times the plug-in reads while it is being made
  // already come from the host's clock.
  hold_clock();
  g_opening = this;
  _e = _entry(host_cb);
  g_opening = nullptr;
  if (_e == nullptr || _e->magic != kEffectMagic) {
    _e = nullptr;
    err = "the plug-in made no instance";
    return false;
  }
  // From here on host_cb finds this host through the effect, during effOpen too. The rate and
  // block size follow while the plug-in is still suspended, and the resume comes last.
  _e->user = this;
  call(effOpen);
  if (sample_rate > 0) call(effSetSampleRate, 0, 0, nullptr, float(sample_rate));
  call(effSetBlockSize, 0, block_len);
  call(effMainsChanged, 0, 1);
  return true;
}

void Vst2Host::change_sample_rate(double sample_rate) {
  if (_e == nullptr) return;
  call(effMainsChanged, 0, 0);
  // Stored before the plug-in is told, so that a plug-in which asks the host for the rate during
  // the call gets the new one.
  _sample_rate = sample_rate;
  call(effSetSampleRate, 0, 0, nullptr, float(sample_rate));
  call(effMainsChanged, 0, 1);
}

void Vst2Host::close() {
  if (_e == nullptr) return;
  call(effMainsChanged, 0, 0);
  call(effClose);
  // The instance is gone after effClose, so the pointer is dropped and a second close does
  // nothing. The entry function is kept, so open can make another instance.
  _e = nullptr;
}

// Does not check for an instance; callers must have one.
VstIntPtr Vst2Host::call(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return _e->dispatcher(_e, opcode, index, value, ptr, opt);
}

VstIntPtr Vst2Host::host_cb(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  Vst2Host* self = e != nullptr && e->user != nullptr ? static_cast<Vst2Host*>(e->user) : g_opening;
  // Answered before the host is looked up, as a plug-in may ask for the version when no host can
  // be found.
  if (opcode == audioMasterVersion) return 2400;
  if (self == nullptr) return 0;
  switch (opcode) {
    case audioMasterGetSampleRate:
      return VstIntPtr(self->_sample_rate);
    case audioMasterGetBlockSize:
      return self->_block_len;
    case audioMasterGetTime:
      self->_time = VstTimeInfo{};
      self->_time.samplePos = self->_pos;
      self->_time.sampleRate = self->_sample_rate;
      self->_time.tempo = self->_tempo;
      // Quarters since the start: frame 88200 at 44100 Hz and 120 bpm is 2 s, so 4 quarters.
      self->_time.ppqPos = self->_pos / self->_sample_rate * self->_tempo / 60.0;
      self->_time.timeSigNumerator = 4;
      self->_time.timeSigDenominator = 4;
      self->_time.flags = kVstPpqPosValid | kVstTransportPlaying;
      if (self->_tempo_known) {
        self->_time.flags |= kVstTempoValid;
      } else {
        self->_time.tempo = 0;
        self->_time.ppqPos = 0;
        self->_time.flags = kVstTransportPlaying;
      }
      // Points into the host, so the next time request overwrites what the plug-in was given.
      return reinterpret_cast<VstIntPtr>(&self->_time);
    case audioMasterProcessEvents: {
      const VstEvents* list = static_cast<const VstEvents*>(ptr);
      for (VstInt32 i = 0; list != nullptr && i < list->numEvents; ++i) {
        const VstEvent* ev = list->events[i];
        // Events of other types, exclusive ones among them, are not recorded.
        if (ev == nullptr || ev->type != kVstMidiType) continue;
        Heard h;
        h.opcode = opcode;
        std::memcpy(h.midi, reinterpret_cast<const VstMidiEvent*>(ev)->midiData, 4);
        self->_heard.push_back(h);
      }
      return 1;
    }
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit: {
      Heard h;
      h.opcode = opcode;
      h.index = index;
      // A gesture's bounds carry no value: the parameter's value at that call is kept.
      h.value = opcode == audioMasterAutomate ? opt
                : index >= 0 && index < e->numParams ? e->getParameter(e, index)
                                                     : 0.0f;
      self->_heard.push_back(h);
      return 1;
    }
    case audioMasterUpdateDisplay:
      ++self->_nbr_display_updates;
      return 1;
    case audioMasterCanDo:
      return 0;
    default:
      (void)value;
      return 0;
  }
}

void Vst2Host::hold_clock() {
  if (_drives_clock) return;
  // The clocks start from a whole number of 2^20 s past both the up-time and the event loop's
  // latest time: forward for the plug-in and for every timer of the process, and the same start
  // on every run, so that timers of round periods (a tenth of a second) fire on the same pumps.
  constexpr double STEP = 1048576;
  const Nanoseconds up = AbsoluteToNanoseconds(UpTime());
  const double up_s = double((uint64_t(up.hi) << 32) | up.lo) * 1e-9;
  // An up-time of 1500000 s, with the event loop behind it, starts the clock at 2 * 1048576 =
  // 2097152 s.
  _clock = std::ceil(std::max(up_s, zolt_event_loop_last_time()) / STEP) * STEP;
  zolt_test_clock_set(uint64_t(_clock) * 1000000000ull);
  _drives_clock = true;
}

void Vst2Host::advance_clock(double seconds_later) {
  // The host's time runs faster than the wall clock: the plug-in's up-time clock (its scopes'
  // scrolling, holds, animations) follows it, from where it stood.
  hold_clock();
  // The up-time clock moves before the pump, so timers that fire in it read the new time. Half a
  // nanosecond is added to round to the nearest.
  if (seconds_later > 0) zolt_test_clock_advance(uint64_t(seconds_later * 1e9 + 0.5));
  _clock += seconds_later;
  zolt_event_loop_pump(_clock);
}

void Vst2Host::pump(double seconds_later) {
  advance_clock(seconds_later);
  // Without an instance the clock and the event loop still move; only the idle call is left out.
  if (_e != nullptr && (_e->flags & effFlagsHasEditor) != 0) call(effEditIdle);
}

std::string Vst2Host::get_param_text(VstInt32 opcode, int index) {
  char buf[256] = {0};
  call(opcode, index, 0, buf);
  // Ends the text inside the buffer even if its last byte was written.
  buf[sizeof(buf) - 1] = 0;
  return buf;
}

std::string Vst2Host::get_chunk(bool preset) {
  void* data = nullptr;
  const VstIntPtr n = call(effGetChunk, preset ? 1 : 0, 0, &data);
  // The chunk's memory belongs to the plug-in, so its bytes are copied out at once.
  return n > 0 && data != nullptr ? std::string(static_cast<const char*>(data), std::size_t(n)) : std::string();
}

// By value, because the dispatcher takes a writable pointer and the caller's bytes should not be
// exposed to it.
bool Vst2Host::set_chunk(bool preset, std::string bytes) {
  return call(effSetChunk, preset ? 1 : 0, VstIntPtr(bytes.size()), bytes.data()) != 0;
}

bool Vst2Host::save_state(std::string& bytes) {
  if ((_e->flags & effFlagsProgramChunks) != 0) {
    bytes = get_chunk(false);
    return !bytes.empty();
  }
  std::ostringstream out;
  out << "zolt-vst2-params\n";
  // Nine significant digits bring a float back exactly when it is read again.
  out.precision(9);
  for (int i = 0; i < get_nbr_params(); ++i) out << i << ' ' << get_param(i) << '\n';
  bytes = out.str();
  return true;
}

bool Vst2Host::restore_state(const std::string& bytes, std::string& err) {
  static const std::string magic = "zolt-vst2-params\n";
  // The first line alone tells a text state from a chunk, whatever the plug-in's flags say.
  if (bytes.compare(0, magic.size(), magic) == 0) {
    // Every parameter once, each line whole: a cut or damaged state changes nothing.
    const int nbr = get_nbr_params();
    std::vector<float> vals(std::size_t(nbr > 0 ? nbr : 0), 0.0f);
    std::vector<bool> seen(vals.size(), false);
    std::size_t pos = magic.size();
    while (pos < bytes.size()) {
      const std::size_t eol = bytes.find('\n', pos);
      if (eol == std::string::npos) {
        err = "the state ends inside a line";
        return false;
      }
      const std::string line = bytes.substr(pos, eol - pos);
      pos = eol + 1;
      std::istringstream in(line);
      long index = 0;
      double v = 0;
      std::string rest;
      // Refuses a line with trailing words, an unknown or repeated index, or a value outside 0 to
      // 1; the negated range test catches NaN as well. The index is checked before it is used in
      // seen. With four parameters "3 0.5" passes once, while "4 0.5" and "3 1.2" fail.
      if (!(in >> index >> v) || (in >> rest) || index < 0 || index >= nbr || !(v >= 0 && v <= 1) ||
          seen[std::size_t(index)]) {
        err = "bad parameter line in the state";
        return false;
      }
      seen[std::size_t(index)] = true;
      vals[std::size_t(index)] = float(v);
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) {
      err = "the state lacks parameters";
      return false;
    }
    for (int i = 0; i < nbr; ++i) set_param(i, vals[std::size_t(i)]);
    return true;
  }
  if (bytes.empty() || bytes.size() > 0x7fffffff) {
    err = "the state is empty or too large";
    return false;
  }
  std::string copy = bytes;
  // Index 0 names the bank, matching what save_state asks for, and only an answer of 1 counts as
  // taken.
  if (call(effSetChunk, 0, VstIntPtr(copy.size()), copy.data()) != 1) {
    err = "the plug-in refused the state";
    return false;
  }
  return true;
}

std::vector<HeardEvent> Vst2Host::heard_param_events() const {
  std::vector<HeardEvent> out;
  for (const Heard& h : _heard) {
    HeardEvent e{};
    if (h.opcode == audioMasterBeginEdit) {
      e.type = kAudioUnitEvent_BeginParameterChangeGesture;
    } else if (h.opcode == audioMasterEndEdit) {
      e.type = kAudioUnitEvent_EndParameterChangeGesture;
    } else if (h.opcode == audioMasterAutomate) {
      e.type = kAudioUnitEvent_ParameterValueChange;
    } else {
      // MIDI sent by the plug-in is in the same list but is no parameter event.
      continue;
    }
    e.id = AudioUnitParameterID(h.index);
    e.value = h.value;
    out.push_back(e);
  }
  return out;
}

// Events must be sorted by frame, counted from the start of this render, because the list is
// walked once and never backwards. Returns false for a bad block length, a missing instance or a
// sink that stops the render.
bool Vst2Host::render(long nbr_frames, int block_len, const std::vector<MidiEvent>& events, double sine_hz,
                      double sine_level, const BlockSink& sink) {
  if (block_len <= 0 || _e == nullptr) return false;
  const int nbr_in = _e->numInputs > 0 ? _e->numInputs : 0;
  const int nbr_out = _e->numOutputs > 0 ? _e->numOutputs : 0;
  std::vector<std::vector<float>> in(std::size_t(nbr_in), std::vector<float>(std::size_t(block_len), 0.0f));
  std::vector<std::vector<float>> out(std::size_t(nbr_out), std::vector<float>(std::size_t(block_len), 0.0f));
  std::vector<float*> in_ptr, out_ptr;
  for (auto& c : in) in_ptr.push_back(c.data());
  for (auto& c : out) out_ptr.push_back(c.data());
  std::vector<const float*> sink_ptr(out.size(), nullptr);
  std::vector<VstMidiEvent> evs;
  std::vector<uint8_t> list_mem;
  std::size_t ev_pos = 0;
  for (long pos = 0; pos < nbr_frames;) {
    const int len = int(std::min<long>(block_len, nbr_frames - pos));
    evs.clear();
    while (ev_pos < events.size() && events[ev_pos].frame < pos + len) {
      const MidiEvent& m = events[ev_pos++];
      VstMidiEvent ev{};
      ev.type = kVstMidiType;
      ev.byteSize = sizeof(ev);
      // With blocks of 512, an event at frame 700 goes out with the second block at offset 188;
      // one whose frame has already passed gets offset 0.
      ev.deltaFrames = VstInt32(m.frame >= pos ? m.frame - pos : 0);
      ev.midiData[0] = char(m.status);
      ev.midiData[1] = char(m.data_1);
      ev.midiData[2] = char(m.data_2);
      evs.push_back(ev);
    }
    // Packed only once evs is complete, since the list points into it and growth would move the
    // events. Both buffers stay untouched until the block has been processed.
    if (!evs.empty()) call(effProcessEvents, 0, 0, zolt::host::pack_vst_events(evs, list_mem));
    // A sine wins over the input source. Its phase comes from the frame position, so it runs on
    // smoothly across blocks but starts anew with each render, whereas the source keeps its own
    // position between renders.
    if (sine_hz > 0 || _input == nullptr) {
      for (auto& c : in) {
        for (int i = 0; i < len; ++i) {
          c[std::size_t(i)] =
              sine_hz > 0 ? float(sine_level * std::sin(2 * M_PI * sine_hz * double(pos + i) / _sample_rate)) : 0.0f;
        }
      }
    } else if (!in_ptr.empty()) {
      _input->fill(in_ptr.data(), int(in_ptr.size()), len);
    }
    // A channel the plug-in leaves unwritten then gives silence, not the previous block.
    for (auto& c : out) std::fill(c.begin(), c.end(), 0.0f);
    _e->processReplacing(_e, in_ptr.empty() ? nullptr : in_ptr.data(), out_ptr.data(), len);
    for (std::size_t c = 0; c < out.size(); ++c) sink_ptr[c] = out[c].data();
    // A refusal ends the render before the position and the clock move past this block.
    if (!sink(sink_ptr.data(), len)) return false;
    pos += len;
    _pos = double(pos);
    advance_clock(double(len) / _sample_rate);
  }
  return true;
}

}  // namespace zolt::host
