/*
 * Applies one gain factor to a stereo signal, worked out from three parameters. Parameters and
 * programs only store values and raise a shared flag; the next process() call clears it and
 * recomputes the factor, which then holds for the whole block. Both render entry points end in
 * process() and differ only in whether they overwrite the output or add to it. The environment
 * switches are read in the constructor and in init(), never while rendering.
 */
#include "TestfxDsp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "TestfxParams.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"
#include "test_product/TesttoneParams.h"

TestfxDsp::TestfxDsp() : _in_pin(2), _out_pin(2) {
  _in_pin.set_name("Input");
  _in_pin.set_chn_name(0, "Left input");
  _in_pin.set_chn_name(1, "Right input");
  _out_pin.set_name("Output");
  _out_pin.set_chn_name(0, "Left output");
  _out_pin.set_chn_name(1, "Right output");
  _bank.set_nbr_prog(2);
  _bank.reserve_memory(Param_NBR_ELT, 0);
  // Tests switch the property on with this variable.
  if (std::getenv("TESTFX_HIDE_PARAMETERS") != nullptr) _hide_val = 1.0;
  // Only the variable's presence counts, so setting it to 0 switches the variant on too.
  _alloc_in_render = std::getenv("TESTFX_ALLOC_IN_RENDER") != nullptr;
  _nan_state = std::getenv("TESTFX_NAN_STATE") != nullptr;
}

// The DSP object owns its host bridge.
TestfxDsp::~TestfxDsp() { delete _host; }

// The host bridge has to be set before this call for the background thread to start; without one
// the request is passed over.
int TestfxDsp::init() {
  // Tests of a failed initialisation set this variable.
  if (std::getenv("TESTFX_FAIL_INIT") != nullptr) return -1;
  // Tests of the adapter's idle processing with background processing started set this one.
  if (std::getenv("TESTFX_START_BKG") != nullptr && _host != nullptr) _host->start_bkg_thread();
  auto add = [this](rezi::NormalizedParamInterface* p, double def, const char* name) {
    // The default and the name are set through ParamNamed, so a parameter class added here must
    // derive from it.
    auto* named = dynamic_cast<rezi::ParamNamed*>(p);
    named->init(def, get_next_param_id(), name);
    p->set_notified(&_param_flag);
    register_param(ParamSPtr(p), -1);
  };
  // Ids are handed out in call order, so these lines must keep the order of the Param enum.
  add(new TesttoneParamGain, -6.0, "Gain");
  add(new TesttoneParamStep, 0.0, "Trim");
  add(new TestfxParamPolarity, 0.0, "Polarity");
  // Makes the first block compute the gain from the defaults, -6 + 0 = -6 dB or about 0.5, instead
  // of keeping the initial 1.
  _param_flag.set();
  return init_settings();
}

void TestfxDsp::set_default_state() {
  for (int i = 0; i < get_nbr_param(); ++i) {
    rezi::NormalizedParamInterface& p = use_param(i);
    p.set_val_norm(p.get_default_val_norm());
  }
  _program_name = "Default";
}

void TestfxDsp::restore() {
  restore_settings();
  restore_plugin_internal();
}

double TestfxDsp::get_property(const char* name) const {
  if (std::strcmp(name, "can_mono") == 0) return 1;
  if (std::strcmp(name, "plugin_version") == 0) return 1.01;
  if (std::strcmp(name, "hide_parameters") == 0) return _hide_val;
  return 0;
}

std::string TestfxDsp::get_string_property(const char* name) const {
  if (std::strcmp(name, "plugin_name") == 0) return rezi::ProductDescriptor::use_instance().info.plugin_name;
  if (std::strcmp(name, "manufacturer") == 0) return "Zolt Werks";
  if (std::strcmp(name, "plugin_category") == 0) return "effect";
  return "";
}

void TestfxDsp::do_set_program(const rezi::ProgramSlot& prog) {
  // A shorter program leaves the remaining parameters as they are; extra values in a longer one
  // are ignored.
  const int n = std::min(prog.get_nbr_param(), get_nbr_param());
  for (int i = 0; i < n; ++i) use_param(i).set_val_norm(prog.get_param(i));
  _program_name = prog.get_name();
  if (_nan_state) {
    _nan_gain = true;
    _param_flag.set();
  }
}

void TestfxDsp::do_get_program(rezi::ProgramSlot& prog) {
  do_get_program_parameters(prog);
  prog.set_name(_program_name);
}

int TestfxDsp::do_send_midi_note_on(int chn, int note, float, float, float velo, bool) {
  // The offset is the one last given to do_set_time_stamp(), which therefore has to be called
  // before the note.
  _last_note = Note{chn, note, velo, _time_stamp};
  return 1;
}

void TestfxDsp::update_params() {
  const double db = use_param(Param_GAIN).get_val() + use_param(Param_TRIM).get_val();
  const float sign = use_param(Param_POLARITY).get_val() >= 0.5 ? -1.0f : 1.0f;
  // Decibels add up: -6 and -6 give -12 dB, a factor of about 0.25, or -0.25 when inverted.
  _gain = _nan_gain ? std::numeric_limits<float>::quiet_NaN() : sign * float(std::pow(10.0, db / 20.0));
}

void TestfxDsp::process(float** out, const float** in, long nbr_frames, bool mix) {
  if (get_nbr_param() == Param_NBR_ELT && _param_flag()) {
    // Cleared before the values are read, so a change arriving during the update raises it again
    // for the next block.
    _param_flag.reset();
    update_params();
  }
  if (_alloc_in_render) _scratch = std::make_unique<float[]>(std::size_t(nbr_frames));
  // With one buffer for both outputs, a second pass would replace the left signal with the right,
  // or add the right to it when mixing.
  for (int c = 0; c < 2; ++c) {
    // A mono output is the same buffer twice; a missing input is silence.
    if (out[c] == nullptr || (c == 1 && out[1] == out[0])) continue;
    const float* src = in != nullptr ? in[c] : nullptr;
    for (long i = 0; i < nbr_frames; ++i) {
      const float v = src != nullptr ? src[i] * _gain : 0.0f;
      out[c][i] = mix ? out[c][i] + v : v;
    }
  }
}

void TestfxDsp::do_process_replacing(float** out, const float** in, long nbr_frames, bool) {
  process(out, in, nbr_frames, false);
}

void TestfxDsp::do_process_mix(float** out, const float** in, long nbr_frames, bool) {
  process(out, in, nbr_frames, true);
}
