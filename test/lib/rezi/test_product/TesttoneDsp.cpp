/*
 * Plays a sine or square tone as a small instrument on which the plug-in framework can be tested.
 * init() registers the parameters, starts the morpher and raises the parameter flag. Each process
 * call then goes through render(), which cuts the block into sub-blocks; each of these ticks the
 * morpher, refreshes the derived values if the flag is up and writes the samples. Until init() has
 * run, and again after restore(), the output is silence. The nested Serializer saves and reloads
 * the parameters and the program name as one block of bytes.
 */
#include "TesttoneDsp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "TesttoneBkg.h"
#include "TesttoneParams.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ProgramSlot.h"

// Both counts are shared by all instances and read in init(), so a test must set them before that
// call. The added parameters come after the four fixed ones, whose indexes therefore stay the
// same.
int TesttoneDsp::_nbr_extra_param = 0;
int TesttoneDsp::_nbr_step_param = 0;

TesttoneDsp::TesttoneDsp() : PMorpherDspPart(10000, 30000), _out_pin(2), _in_pin(0) {
  _out_pin.set_name("Output");
  _out_pin.set_chn_name(0, "Left output");
  _out_pin.set_chn_name(1, "Right output");
  // The bank that plays has the product's fixed size and room for its programs, so taking over
  // a bank on the audio thread copies into reserved storage.
  _bank.set_nbr_prog(NBR_PROG);
  _bank.reserve_memory(Param_NBR_ELT, 0);
  // This capacity is also the limit that send_scalar_msg() checks, so recording a message never
  // allocates.
  _hidden_msgs.reserve(64);
  _gate.kbd = &_kbd_mgr;
  _kbd_mgr.set_midi_receiver_interface(*this);
  _sched.register_receiver(_gate);
}

// The DSP object owns its host bridge.
TesttoneDsp::~TesttoneDsp() { delete _host; }

int TesttoneDsp::init() {
  init_hp();
  // Takes ownership of p through the shared pointer. The object must also be a ParamNamed, which
  // supplies init(). Tying it to the common flag lets a change of value trigger update_params().
  auto add = [this](rezi::NormalizedParamInterface* p, double def, const char* name) {
    auto* named = dynamic_cast<rezi::ParamNamed*>(p);
    named->init(def, get_next_param_id(), name);
    p->set_notified(&_param_flag);
    register_param(ParamSPtr(p), -1);
  };
  add(new TesttoneParamGain, -12.0, "Gain");
  add(new TesttoneParamFreq(_freq_unit), 440.0, "Freq");
  add(new TesttoneParamRelease(get_time_unit()), 0.1, "Release");
  add(new TesttoneParamWave, 0.0, "Wave");
  for (int i = 0; i < _nbr_extra_param; ++i) add(new TesttoneParamGain, -12.0, "Extra");
  for (int i = 0; i < _nbr_step_param; ++i) add(new TesttoneParamStep, -12.0, "Step");
  // The reserved parameters go to the hidden-parameter manager with their own numbering from 0,
  // apart from the ids of the visible ones.
  for (int i = 0; i < NBR_HIDDEN; ++i) {
    auto* r = new rezi::ParamReserved;
    r->init(0.0, i);
    use_hp_dsp_mgr().register_param(basic::SharedPtr<rezi::NormalizedParamInterface>(r));
  }
  init_morpher();
  set_sample_freq_morpher(float(_sample_freq));
  // The guard keeps a second init() after restore() from pushing the morpher's background part
  // twice, as restore() leaves the mark set.
  if (_bkg != nullptr && !_morph_bkg_pushed) {
    _bkg->push(use_preset_morpher_bkg());
    _morph_bkg_pushed = true;
  }
  _initialised = true;
  // Raised by hand so that the first sub-block computes gain, phase step and wave even if no
  // parameter has moved.
  _param_flag.set();
  return init_settings();
}

void TesttoneDsp::set_default_state() {
  for (int i = 0; i < get_nbr_param(); ++i) {
    rezi::NormalizedParamInterface& p = use_param(i);
    p.set_val_norm(p.get_default_val_norm());
  }
  _program_name = "Default";
  clear_buffers();
}

void TesttoneDsp::restore() {
  restore_morpher();
  restore_settings();
  restore_hp();
  restore_plugin_internal();
  _initialised = false;
}

const rezi::PinProperty& TesttoneDsp::get_input_pin_prop(int) const { return _in_pin; }
const rezi::PinProperty& TesttoneDsp::get_output_pin_prop(int) const { return _out_pin; }

// The phase step depends on the rate, so the flag is raised to have it recomputed in the next
// sub-block.
void TesttoneDsp::set_sample_freq(float hz) {
  _sample_freq = hz;
  set_sample_freq_morpher(hz);
  _param_flag.set();
}

// Keeps only values addressed beyond the visible parameters. Once the reserved room is full,
// further messages are dropped.
void TesttoneDsp::send_scalar_msg(int index, float value) {
  if (index >= get_nbr_param() && _hidden_msgs.size() < _hidden_msgs.capacity()) _hidden_msgs.push_back(value);
}

void TesttoneDsp::update_bank(basic::LockFreeBuffer<rezi::BankManager>& buffer) {
  if (buffer.read(_bank)) ++_nbr_bank_updates;
}

double TesttoneDsp::get_property(const char* name) const {
  if (std::strcmp(name, "can_mono") == 0) return 1;
  if (std::strcmp(name, "plugin_version") == 0) return 1.23;
  if (std::strcmp(name, "hide_parameters") == 0) return _hide_val;
  return 0;
}

std::string TesttoneDsp::get_string_property(const char* name) const {
  if (std::strcmp(name, "plugin_name") == 0) return "Testtone";
  if (std::strcmp(name, "manufacturer") == 0) return "Zolt Werks";
  if (std::strcmp(name, "plugin_category") == 0) return "instrument";
  return "";
}

void TesttoneDsp::set_tempo(float bpm) {
  get_time_unit().set_tempo(bpm);
  update_tempo_lfos();
}

void TesttoneDsp::do_set_bkg(rezi::BkgInterface& bkg) {
  _bkg = &dynamic_cast<TesttoneBkg&>(bkg);  // throws std::bad_cast for a foreign object
}

rezi::BkgInterface* TesttoneDsp::do_get_bkg() const { return _bkg; }

// A program with fewer parameters than the DSP leaves the remaining ones as they were; surplus
// values are ignored.
void TesttoneDsp::do_set_program(const rezi::ProgramSlot& prog) {
  const int n = std::min(prog.get_nbr_param(), get_nbr_param());
  for (int i = 0; i < n; ++i) use_param(i).set_val_norm(prog.get_param(i));
  _program_name = prog.get_name();
}

void TesttoneDsp::do_get_program(rezi::ProgramSlot& prog) {
  do_get_program_parameters(prog);
  prog.set_name(_program_name);
}

// Gain is converted from decibels: -12 dB becomes 10^(-0.6), about 0.25. The phase step is in
// cycles per frame, so 440 Hz at 44100 Hz gives about 0.00998.
void TesttoneDsp::update_params() {
  _gain = float(std::pow(10.0, use_param(Param_GAIN).get_val() / 20.0));
  _phase_step = use_param(Param_FREQ).get_val() / _sample_freq;
  _square = use_param(Param_WAVE).get_val() >= 0.5;
}

// User MIDI is processed even before init(). In that state replacing clears the outputs and mixing
// leaves them alone, and the scheduler's block is still closed on both paths.
void TesttoneDsp::render(float** out, long nbr_frames, bool mix) {
  _kbd_mgr.process_user_midi();
  if (!_initialised) {
    for (int c = 0; c < 2 && !mix; ++c) {
      if (out[c] != nullptr) std::fill(out[c], out[c] + nbr_frames, 0.0f);
    }
    _sched.end_block();
    return;
  }
  long pos = 0;
  while (pos < nbr_frames) {
    const long len = _sched.prepare_sub_block(nbr_frames - pos, MAX_SUB_BLOCK);
    render_sub_block(out, pos, len, mix);
    _sched.advance_position(len);
    pos += len;
  }
  _sched.end_block();
}

void TesttoneDsp::render_sub_block(float** out, long pos, long len, bool mix) {
  // The morpher goes first so that the parameter changes it makes are heard in this same
  // sub-block.
  tick_morpher(int(len));
  if (_param_flag()) {
    // Reset before the update, so that a change arriving during the computation raises the flag
    // again and is not lost.
    _param_flag.reset();
    update_params();
  }
  // Silence applies only in gated mode with no key held. The phase runs on meanwhile, so the tone
  // resumes where it would have been.
  const bool silent = _gated && _gate.held == 0;
  for (long i = pos; i < pos + len; ++i) {
    const double s = _square ? (_phase < 0.5 ? 1.0 : -1.0) : std::sin(2 * M_PI * _phase);
    const float v = silent ? 0.0f : float(s) * _gain;
    for (int c = 0; c < 2; ++c) {
      // When both channels share one buffer it is written once; otherwise mixing would add the
      // tone twice.
      if (out[c] == nullptr || (c == 1 && out[1] == out[0])) continue;
      out[c][i] = mix ? out[c][i] + v : v;
    }
    _phase += _phase_step;
    // Keeps the phase in [0, 1), even for a step larger than one cycle.
    _phase -= std::floor(_phase);
  }
}

namespace {

// Writes the most significant byte first whatever the machine's own order, so 4 is stored as 0, 0,
// 0, 4.
void put_u32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}

uint32_t get_u32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

const uint8_t MAGIC[4] = {'T', 'T', 'S', '1'};

}  // namespace

// Counts the tag, the parameter count, four bytes per parameter, the name length and the name, cut
// at 63 bytes. Four parameters and the name "Sound" give 4 + 4 + 16 + 4 + 5 = 33. It must agree
// with write_to_memory(), whose caller provides that much room.
int64_t TesttoneDsp::Serializer::get_object_size() const {
  return 4 + 4 + 4 * int64_t(_dsp.get_nbr_param()) + 4 + int64_t(std::min<std::size_t>(_dsp._program_name.size(), 63));
}

int TesttoneDsp::Serializer::write_to_memory(uint8_t* data) const {
  // Lets a test simulate a failed save; data is not touched.
  if (_fail_state_write) return -1;
  std::memcpy(data, MAGIC, 4);
  const int n = _dsp.get_nbr_param();
  put_u32(data + 4, uint32_t(n));
  uint8_t* p = data + 8;
  for (int i = 0; i < n; ++i, p += 4) {
    const float v = _dsp.use_param(i).get_val_norm();
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put_u32(p, bits);
  }
  const std::size_t len = std::min<std::size_t>(_dsp._program_name.size(), 63);
  put_u32(p, uint32_t(len));
  std::memcpy(p + 4, _dsp._program_name.data(), len);
  return 0;
}

// Everything is checked before the first parameter is set, so a rejected block leaves the DSP's
// state unchanged. The parameter count must match exactly.
int TesttoneDsp::Serializer::read_from_memory(const uint8_t* data, int64_t nbr_bytes) {
  if (data == nullptr || nbr_bytes < 8 || std::memcmp(data, MAGIC, 4) != 0) return -1;
  const int n = _dsp.get_nbr_param();
  if (get_u32(data + 4) != uint32_t(n)) return -1;
  int64_t pos = 8;
  if (nbr_bytes - pos < 4 * int64_t(n) + 4) return -1;
  std::vector<float> values(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i, pos += 4) {
    const uint32_t bits = get_u32(data + pos);
    float v;
    std::memcpy(&v, &bits, 4);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(v >= 0.0f && v <= 1.0f)) return -1;
    values[std::size_t(i)] = v;
  }
  const uint32_t len = get_u32(data + pos);
  pos += 4;
  // The name must fill the rest exactly: both a truncated block and one with trailing bytes are
  // refused.
  if (len > 63 || int64_t(len) != nbr_bytes - pos) return -1;
  for (int i = 0; i < n; ++i) _dsp.use_param(i).set_val_norm(values[std::size_t(i)]);
  _dsp._program_name.assign(reinterpret_cast<const char*>(data + pos), len);
  return 0;
}

void TesttoneDsp::do_process_replacing(float** out, const float**, long nbr_frames, bool) {
  watch_connections();
  render(out, nbr_frames, false);
}

void TesttoneDsp::do_process_mix(float** out, const float**, long nbr_frames, bool) {
  watch_connections();
  render(out, nbr_frames, true);
}

// Stores the host's answers as one bit mask, with 4 for a connected input and 8 for a connected
// output. Without a host, or with watching off, the last mask stays.
void TesttoneDsp::watch_connections() {
  if (!_watch_connections || _host == nullptr) return;
  _seen_connections = _host->get_second_channels(0) | (_host->is_input_connected(0, 0) ? 4u : 0u) |
                      (_host->is_output_connected(0, 0) ? 8u : 0u);
}
