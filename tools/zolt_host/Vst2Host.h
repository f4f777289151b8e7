// The headless host's VST 2 side: loads a VST 2 shared object (a bundle folder or the object
// itself), makes an instance through VSTPluginMain and drives it from one thread that is both
// the main and the audio thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vst2/Vst2Types.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Input.h"
#include "tools/zolt_host/Vst2Events.h"

namespace zolt::host {

class Vst2Host {
public:
  // One host call the plug-in made that the host records: automation, gestures, MIDI out.
  struct Heard {
    VstInt32 opcode = 0;
    VstInt32 index = 0;
    float value = 0;
    uint8_t midi[4] = {0, 0, 0, 0};
  };

  Vst2Host() = default;
  ~Vst2Host();
  Vst2Host(const Vst2Host&) = delete;
  Vst2Host& operator=(const Vst2Host&) = delete;

  static bool is_vst2_path(const std::string& path);

  bool load(const std::string& path, std::string& err);
  // Makes the instance, opens it, gives it the rate (none when sample_rate is 0, as some hosts
  // process before they set one) and block size and resumes it.
  bool open(double sample_rate, int block_len, std::string& err);
  void close();
  AEffect* effect() const { return _e; }
  VstIntPtr call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0);
  // A change of rate as a host makes it while the plug-in plays: suspend, the rate, resume.
  void change_sample_rate(double sample_rate);
  void set_tempo(double bpm) { _tempo = bpm; }
  // Without a tempo the time info answers no tempo (its flag clear).
  void set_tempo_known(bool known) { _tempo_known = known; }
  // What the inputs get when a render names no sine (silence when none is given). Kept by pointer.
  void set_input(InputSource* source) { _input = source; }

  int get_nbr_params() const { return _e != nullptr ? _e->numParams : 0; }
  std::string get_param_text(VstInt32 opcode, int index);
  float get_param(int index) const { return _e->getParameter(_e, index); }
  void set_param(int index, float value) { _e->setParameter(_e, index, value); }

  // The state: the bank chunk for a plug-in that keeps its programs as chunks, otherwise the
  // parameter values as text ("zolt-vst2-params", then one "index value" a line). A text state
  // is taken only whole (every parameter once, every line complete); otherwise nothing changes.
  bool save_state(std::string& bytes);
  bool restore_state(const std::string& bytes, std::string& err);
  // The plug-in's bank chunk, or its program chunk (preset), as effGetChunk hands it out; empty
  // when it gives none. set_chunk answers whether the plug-in took it.
  std::string get_chunk(bool preset);
  bool set_chunk(bool preset, std::string bytes);

  using BlockSink = std::function<bool(const float* const* channels, int len)>;
  // Renders in blocks; each event goes before the block it falls in, at its offset. Inputs get
  // a sine of sine_hz at sine_level (the input source when sine_hz is 0). Output channels: the plug-in's,
  // at most nbr_out.
  bool render(long nbr_frames, int block_len, const std::vector<MidiEvent>& events, double sine_hz,
              double sine_level, const BlockSink& sink);
  const std::vector<Heard>& use_heard() const { return _heard; }
  // The automation heard as AUHost hears an Audio Unit's parameter events: begin edit, automate
  // and end edit as gesture begin, value and gesture end.
  std::vector<HeardEvent> heard_param_events() const;
  void clear_heard() { _heard.clear(); }
  // How often the plug-in asked the host to read its programs and parameters again.
  long get_nbr_display_updates() const { return _nbr_display_updates; }
  // The host's clock that much later, then the main event loop pumped and the editor given its
  // idle call (opcode 19), as a host's main loop does. From the instance's making on, the
  // process's up-time clock advances with the host's clock alone (until the host goes): what
  // the plug-in draws by the time (its scopes) depends on the script alone.
  void pump(double seconds_later = 0.01);

private:
  // The up-time clock held, to move with the host's clock alone from the instance's making on.
  void hold_clock();
  // The host's clock and the up-time clock that much later; the main event loop pumped.
  void advance_clock(double seconds_later);
  static VstIntPtr host_cb(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

  AEffect* (*_entry)(audioMasterCallback) = nullptr;
  AEffect* _e = nullptr;
  double _sample_rate = 44100;
  int _block_len = 512;
  double _tempo = 120;
  bool _tempo_known = true;
  InputSource* _input = nullptr;
  double _pos = 0;
  VstTimeInfo _time{};
  std::vector<Heard> _heard;
  long _nbr_display_updates = 0;
  double _clock = 0;
  bool _drives_clock = false;
};

}  // namespace zolt::host
