// A VST 2 plug-in instance in the test process, made through a product's entry as a host would,
// with a recording host callback. Product-free: each product's tests give their entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vst2/Vst2Types.h"
#include "rezi/rezi_vst2cocoa/Vst2CocoaPlugin.h"

namespace vst2test {

using EntryProc = AEffect* (*)(audioMasterCallback host);

// What the host heard, in order.
struct Heard {
  VstInt32 opcode;
  VstInt32 index;
  float value;
  std::vector<uint8_t> midi;  // opcode 8: the first message of each event, 4 bytes each
  std::vector<VstInt32> deltas;
};

class Instance {
public:
  // version: what the host answers to the version question (0: no plug-in is made).
  Instance(EntryProc entry, VstIntPtr version = 2400);
  virtual ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  AEffect* effect() const { return _e; }
  rezi::Vst2CocoaPlugin& plugin() const { return *static_cast<rezi::Vst2CocoaPlugin*>(_e->object); }
  VstIntPtr call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0);
  // Rate and block size, then resumed.
  void start(float rate = 44100, VstInt32 block = 512);
  struct Midi {
    long frame;
    uint8_t status, d1, d2;
    VstInt32 type = kVstMidiType;
  };
  // Renders frames in blocks of block_len into out[0..1]; each event goes before the block it
  // falls in, with its offset.
  void render(long frames, VstInt32 block_len, std::vector<std::vector<float>>& out,
              const std::vector<Midi>& midi = {});
  std::vector<Heard>& heard() { return _heard; }
  // What the host heard of the plug-in's MIDI output (opcode 8), one entry per delivery.
  std::vector<Heard> heard_midi() const;
  void set_tempo(double bpm, bool valid = true) {
    _tempo = bpm;
    _tempo_valid = valid;
  }
  // How many times the plug-in asked for the time info.
  long time_asks() const { return _time_asks; }
  void set_can_size_window(VstIntPtr answer) { _size_window_answer = answer; }
  // What the host answers to the pin question (0: connected) for inputs or outputs 0 to 7, and
  // how many times it was asked.
  void set_pin_answer(bool output, VstInt32 index, VstIntPtr answer) { _pin_answer[output ? 1 : 0][index] = answer; }
  long pin_queries() const { return _pin_queries; }
  // Off: the host hears nothing but answers version and time questions (and allocates nothing).
  void set_record(bool flag) { _record = flag; }
  // Called at each automation notice the host gets, recorded or not.
  void set_on_automate(std::function<void(VstInt32 index, float value)> fnc) { _on_automate = std::move(fnc); }
  // The host's view of the parameters, and the bank or preset chunk the plug-in gives.
  std::vector<float> params() const;
  std::vector<uint8_t> chunk(bool preset);

private:
  static VstIntPtr host_cb(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

  AEffect* _e = nullptr;
  VstIntPtr _version = 2400;
  std::vector<Heard> _heard;
  VstTimeInfo _time{};
  double _tempo = 120;
  bool _tempo_valid = true;
  VstIntPtr _size_window_answer = 0;
  VstIntPtr _pin_answer[2][8] = {};
  long _pin_queries = 0;
  long _time_asks = 0;
  bool _record = true;
  std::function<void(VstInt32, float)> _on_automate;
};

// Asks every parameter's texts (name, unit, display, and the display of the host extension)
// into a buffer marked past the text, then the short ones (at most 8 characters) into a heap
// buffer of the interface's 8 + 1 bytes. The first fault found (a text longer than 22
// characters, a byte written past its zero, a short text that differs), or the empty string;
// short_texts counts the short texts.
std::string parameter_text_fault(Instance& fx, long& short_texts);

// Pumps the main event loop at the up-time clock, as the plug-in's main-thread calls do.
void pump();

// The largest magnitude in v[begin, end) (end -1: to the end).
float peak(const std::vector<float>& v, long begin = 0, long end = -1);

// A list of n MIDI events made once, so that an audio thread can fill and send it without
// allocating: set the bytes of ev(i), then send it to the plug-in.
class EventList {
public:
  explicit EventList(int n);
  VstMidiEvent& ev(int i) { return _evs[std::size_t(i)]; }
  void set(int i, uint8_t status, uint8_t d1, uint8_t d2, VstInt32 delta = 0);
  void send(AEffect* e) { e->dispatcher(e, effProcessEvents, 0, 0, list(), 0); }
  VstEvents* list() { return reinterpret_cast<VstEvents*>(_mem.data()); }

private:
  std::vector<VstMidiEvent> _evs;
  std::vector<uint8_t> _mem;
};

}  // namespace vst2test
