/*
 * Plays the host for a VST 2 plug-in: it makes the plug-in through its entry, answers and records
 * its callbacks, and feeds it MIDI and audio blocks. Calls to the plug-in go through the effect's
 * function pointers, and its questions come back through one static callback that finds the
 * instance again from the effect's user field. Free helpers check parameter texts, pump the event
 * loop, measure peaks and hold a preallocated event list.
 */
#include "Vst2Instance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/carbon/events/CarbonEvents.h"
#include "sys/sys_mac/fnc.h"
#include "tools/zolt_host/Vst2Events.h"

namespace vst2test {

namespace {
thread_local Instance* g_making = nullptr;  // the instance being made, before its record exists
}

// A plug-in may call the host from inside its entry, when there is no effect yet or its user field
// is still null; g_making lets host_cb find this instance then. If the entry returns null,
// effect() stays null, and call, start, render, params and chunk must not be used.
Instance::Instance(EntryProc entry, VstIntPtr version) : _version(version) {
  g_making = this;
  _e = entry(host_cb);
  g_making = nullptr;
  if (_e != nullptr) _e->user = this;
}

Instance::~Instance() {
  // The plug-in may free its effect while handling effClose, so nothing touches _e afterwards.
  // Callbacks made during the close still find live members, since these are destroyed only after
  // this body.
  if (_e != nullptr) _e->dispatcher(_e, effClose, 0, 0, nullptr, 0);
}

VstIntPtr Instance::call(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return _e->dispatcher(_e, opcode, index, value, ptr, opt);
}

// Rate and block size go first because VST 2 plug-ins take them while suspended; effMainsChanged
// with value 1 then resumes processing.
void Instance::start(float rate, VstInt32 block) {
  call(effSetSampleRate, 0, 0, nullptr, rate);
  call(effSetBlockSize, 0, block);
  call(effMainsChanged, 0, 1);
}

VstIntPtr Instance::host_cb(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  Instance* self = e != nullptr && e->user != nullptr ? static_cast<Instance*>(e->user) : g_making;
  if (self == nullptr) return 0;
  // Runs ahead of the recording check, so the observer is called even when recording is off.
  if (opcode == audioMasterAutomate && self->_on_automate) self->_on_automate(index, opt);
  if (!self->_record && opcode != audioMasterVersion && opcode != audioMasterGetTime) return 0;
  switch (opcode) {
    case audioMasterVersion:
      return self->_version;
    case audioMasterGetTime:
      ++self->_time_asks;
      // The answer points into this instance and is overwritten at the next time question, so
      // nothing is allocated on the render thread.
      self->_time = VstTimeInfo{};
      self->_time.sampleRate = 44100;
      self->_time.tempo = self->_tempo;
      // The tempo is filled in either way; only the flag tells the plug-in whether to believe it.
      self->_time.flags = self->_tempo_valid ? kVstTempoValid : 0;
      return reinterpret_cast<VstIntPtr>(&self->_time);
    case audioMasterPinConnected:
      ++self->_pin_queries;
      return index >= 0 && index < 8 ? self->_pin_answer[value != 0 ? 1 : 0][index] : 0;
    case audioMasterCanDo:
      return ptr != nullptr && std::string(static_cast<char*>(ptr)) == "sizeWindow" ? self->_size_window_answer : 0;
    case audioMasterProcessEvents: {
      Heard h{opcode, index, opt, {}, {}};
      const VstEvents* ev = static_cast<const VstEvents*>(ptr);
      for (VstInt32 i = 0; i < ev->numEvents; ++i) {
        const VstMidiEvent* m = reinterpret_cast<const VstMidiEvent*>(ev->events[i]);
        // Event i owns bytes 4i to 4i + 3 of midi and entry i of deltas, so the two lists stay in
        // step.
        for (int k = 0; k < 4; ++k) h.midi.push_back(uint8_t(m->midiData[k]));
        h.deltas.push_back(m->deltaFrames);
      }
      self->_heard.push_back(h);
      return 1;
    }
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterUpdateDisplay:
    case audioMasterSizeWindow:
      // For a window resize the height arrives in value, and it is stored as the index; the width
      // is not kept.
      self->_heard.push_back({opcode, opcode == audioMasterSizeWindow ? VstInt32(value) : index, opt, {}, {}});
      return 1;
    default:
      return 0;
  }
}

// With 1000 frames and blocks of 512, the blocks are 512 and 488 long, and an event at frame 600
// goes before the second with offset 88. The whole list is scanned for each block, so events keep
// their given order within a block, and those outside the rendered range are never sent. block_len
// must be positive or the loop would not advance.
void Instance::render(long frames, VstInt32 block_len, std::vector<std::vector<float>>& out, const std::vector<Midi>& midi) {
  out.assign(2, std::vector<float>(std::size_t(frames), 0.0f));
  std::vector<VstMidiEvent> evs;
  std::vector<uint8_t> list_mem;
  for (long pos = 0; pos < frames; pos += block_len) {
    const long len = std::min<long>(block_len, frames - pos);
    evs.clear();
    for (const Midi& m : midi) {
      if (m.frame < pos || m.frame >= pos + len) continue;
      VstMidiEvent ev{};
      ev.type = m.type;
      ev.byteSize = sizeof(ev);
      ev.deltaFrames = VstInt32(m.frame - pos);
      ev.midiData[0] = char(m.status);
      ev.midiData[1] = char(m.d1);
      ev.midiData[2] = char(m.d2);
      evs.push_back(ev);
    }
    if (!evs.empty()) call(effProcessEvents, 0, 0, zolt::host::pack_vst_events(evs, list_mem));
    float* o[2] = {out[0].data() + pos, out[1].data() + pos};
    // No input buffers are given, so this suits only plug-ins that do not read any.
    _e->processReplacing(_e, nullptr, o, VstInt32(len));
  }
}

std::vector<Heard> Instance::heard_midi() const {
  std::vector<Heard> sent;
  for (const Heard& h : _heard) {
    if (h.opcode == audioMasterProcessEvents) sent.push_back(h);
  }
  return sent;
}

std::vector<float> Instance::params() const {
  std::vector<float> v;
  for (int i = 0; i < _e->numParams; ++i) v.push_back(_e->getParameter(_e, i));
  return v;
}

std::vector<uint8_t> Instance::chunk(bool preset) {
  void* data = nullptr;
  const VstIntPtr n = call(effGetChunk, preset ? 1 : 0, 0, &data);
  if (n <= 0 || data == nullptr) return {};
  const uint8_t* p = static_cast<const uint8_t*>(data);
  // Copied because the chunk's memory belongs to the plug-in.
  return std::vector<uint8_t>(p, p + n);
}

std::string parameter_text_fault(Instance& fx, long& short_texts) {
  short_texts = 0;
  const VstInt32 ops[] = {effGetParamName, effGetParamLabel, effGetParamDisplay, effVendorSpecific};
  for (VstInt32 i = 0; i < fx.effect()->numParams; ++i) {
    for (VstInt32 op : ops) {
      const auto ask = [&](char* text) {
        // The extension packs the real opcode into index and the parameter into value, with 0.5 as
        // the value to show; 0xbeef means it was handled.
        if (op == effVendorSpecific) return fx.call(op, effGetParamDisplay, i, text, 0.5f) == 0xbeef;
        fx.call(op, i, 0, text);
        return true;
      };
      const std::string what = "opcode " + std::to_string(op) + " parameter " + std::to_string(i);
      char probe[64];
      std::memset(probe, 'x', sizeof(probe));
      if (!ask(probe)) return what + ": not answered";
      // A text without its terminating zero counts as 64 characters and fails the length check.
      // For a text of 4 characters the zero sits at byte 4, and bytes 5 to 63 must still hold the
      // marker.
      const std::size_t len = strnlen(probe, sizeof(probe));
      if (len > 22) return what + ": longer than 22 characters";
      for (std::size_t k = len + 1; k < sizeof(probe); ++k) {
        if (probe[k] != 'x') return what + ": byte " + std::to_string(k) + " written after the text";
      }
      if (len > 8) continue;
      ++short_texts;
      // A write past this buffer is reported by the address checker.
      std::unique_ptr<char[]> host(new char[9]);
      std::memset(host.get(), 'x', 9);
      ask(host.get());
      if (std::string(host.get()) != probe) return what + ": \"" + host.get() + "\" instead of \"" + probe + "\"";
    }
  }
  return std::string();
}

void pump() { zolt_event_loop_pump(sys::get_time_stamp()); }

// An empty range gives 0. NaN samples do not raise the peak, as the comparison with them is false.
float peak(const std::vector<float>& v, long begin, long end) {
  if (end < 0) end = long(v.size());
  float p = 0;
  for (long i = begin; i < end; ++i) p = std::max(p, std::fabs(v[std::size_t(i)]));
  return p;
}

// The list's pointers refer into _evs, so that vector must keep its size from here on.
EventList::EventList(int n) : _evs(std::size_t(n)), _mem(sizeof(VstEvents) + std::size_t(n) * sizeof(VstEvent*)) {
  list()->numEvents = n;
  for (int i = 0; i < n; ++i) {
    _evs[std::size_t(i)].type = kVstMidiType;
    _evs[std::size_t(i)].byteSize = sizeof(VstMidiEvent);
    list()->events[i] = reinterpret_cast<VstEvent*>(&_evs[std::size_t(i)]);
  }
}

void EventList::set(int i, uint8_t status, uint8_t d1, uint8_t d2, VstInt32 delta) {
  VstMidiEvent& e = _evs[std::size_t(i)];
  e.deltaFrames = delta;
  e.midiData[0] = char(status);
  e.midiData[1] = char(d1);
  e.midiData[2] = char(d2);
}

}  // namespace vst2test
