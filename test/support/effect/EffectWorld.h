// An effect's bundle driven as a host drives it, the same way for both of its forms: the Audio
// Unit component through AUPlugInEntry and the VST 2 plug-in through VSTPluginMain, both by the
// headless host's library. A world has the rate, largest block and channels it was opened with,
// an input fed from a sine, noise or a WAV file, blocks rendered straight through the plug-in's
// render call (as a host's audio thread does: nothing of the world allocates there), parameters
// over their whole range, MIDI, the state, and the editor offscreen with a GUI script.
//
//   auto world = zolt::fxh::make_world(zolt::fxh::Form::AU);
//   zolt::fxh::Setup setup{.bundle = MY_BUNDLE, .rate = 48000};
//   ASSERT_TRUE(world->open(setup, err)) << err;
//   world->use_input().set_sine(997, 0.5, 48000);
//   world->block(512);                       // world->out(0), world->out(1)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Input.h"

namespace zolt::fxh {

enum class Form { AU, VST2 };

const char* form_name(Form form);

struct Setup {
  std::string bundle;  // the .component or .vst folder
  double rate = 44100;
  int max_block = 4096;
  int in_chn = 2;   // 1 or 2
  int out_chn = 2;  // 1 or 2 (the Audio Unit's output format; a VST 2 plug-in has its own)
  bool instrument = false;  // an instrument is taken too (it plays from MIDI, its input unused)
};

// One automatable parameter in the form's own units: the Audio Unit's range, or 0 to 1.
struct Param {
  uint32_t id = 0;
  std::string name;
  float min_value = 0;
  float max_value = 1;
  float default_value = 0;
};

using Channels = std::vector<std::vector<float>>;

class World {
public:
  virtual ~World() = default;
  virtual Form get_form() const = 0;

  // Loads the bundle, makes the instance, gives it the format and initialises it. False with a
  // message.
  virtual bool open(const Setup& setup, std::string& err) = 0;
  const Setup& get_setup() const { return _setup; }
  // What the inputs are fed; set its signal at any time (silence until then).
  host::InputSource& use_input() { return _input; }

  virtual std::vector<Param> params() = 0;
  // Host automation at a frame of the next block (a VST 2 plug-in takes it before the block).
  virtual bool set_param(const Param& p, float value, int frame = 0) = 0;
  virtual float get_param(const Param& p) = 0;
  // The plug-in's factory programs, as a host picks one: VST 2 effSetProgram (the plug-in then
  // answers the index to effGetProgram). The Audio Unit adapter lists no factory presets
  // (kAudioUnitProperty_FactoryPresets), so an Audio Unit world has none and refuses.
  virtual int get_nbr_programs() = 0;
  virtual bool set_program(int index) = 0;
  // A MIDI event at a frame of the next block; at most 256 per block.
  virtual bool midi(uint8_t status, uint8_t data_1, uint8_t data_2, int frame = 0) = 0;
  // One block of n frames (1 to max_block) through the render call, input pulled from the
  // input. False when the plug-in reports an error.
  virtual bool block(int n) = 0;
  int get_nbr_out() const { return int(_out.size()); }
  const float* out(int chn) const { return _out[std::size_t(chn)].data(); }
  // frames in blocks of block_len, the outputs gathered; the main event loop pumped between
  // blocks, each block's length of time later, as a host playing in real time does. Offline
  // pumps it without waiting, as a host's offline render (a bounce) does: minutes of audio in
  // seconds, the plug-in's timers running on the clock as it goes.
  enum class Pace { REAL_TIME, OFFLINE };
  Channels render(long frames, int block_len, Pace pace = Pace::REAL_TIME);
  // The main event loop (the plug-in's timers) that much later.
  virtual void pump(double seconds = 0.01) = 0;
  // A host's reset: the Audio Unit's AudioUnitReset, a VST 2 suspend and resume.
  virtual void reset() = 0;
  // A host's change of rate while the instance plays: the Audio Unit uninitialised, given the
  // format at the rate and initialised again; a VST 2 plug-in suspended, given the rate and
  // resumed. False when the plug-in refuses it.
  virtual bool set_rate(double rate) = 0;
  // The tempo the host reports from its next block.
  virtual void set_tempo(double bpm) = 0;
  // The same, then the kept editor's window drawn where its views need it, as a host's run loop
  // does (pump alone leaves the window as it was).
  virtual void pump_and_display(double seconds = 0.01) = 0;

  // The state as the form's host keeps it: the class information's XML property list, or the
  // bank chunk (or parameter text) of a VST 2 plug-in.
  virtual bool save_state(std::string& state) = 0;
  // True when the plug-in took the state.
  virtual bool restore_state(const std::string& state) = 0;
  // The state with its plug-in part cut to sixteenths/16 of its length.
  virtual std::string truncated(const std::string& state, int sixteenths) const = 0;

  // Opens the editor in an offscreen window, runs the GUI script (its renders use the input and
  // blocks of 512), closes the editor. False with a message. With renders, the script's renders
  // are gathered there instead, played as render() plays (blocks of 256, the main event loop
  // pumped between them, as a host's timers run beside its audio).
  virtual bool run_gui_script(const std::string& script, std::string& err, Channels* renders = nullptr) = 0;
  // Opens the editor in an offscreen window and keeps it open (its timers run as the world
  // pumps) until close_editor or the world's end. False with a message.
  virtual bool open_editor(std::string& err) = 0;
  virtual void close_editor() = 0;
  // The parameter events the host heard, as begin, value and end.
  virtual std::vector<host::HeardEvent> heard() const = 0;
  virtual void clear_heard() = 0;

protected:
  void make_out(int nbr_chn, int len) { _out.assign(std::size_t(nbr_chn), std::vector<float>(std::size_t(len), 0.0f)); }

  Setup _setup;
  host::InputSource _input;
  Channels _out;
};

std::unique_ptr<World> make_world(Form form);

// Both forms, for tests that run on each.
inline constexpr Form FORMS[] = {Form::AU, Form::VST2};

double rms(const float* x, long n);
double rms(const std::vector<float>& x, std::size_t from = 0, std::size_t to = std::size_t(-1));
double db(double ratio);
// The figures a golden render stores: for each channel in turn, its RMS over each window of
// window_len frames (the last one may be shorter), then its peak.
std::vector<double> window_figures(const Channels& out, std::size_t window_len);

}  // namespace zolt::fxh
