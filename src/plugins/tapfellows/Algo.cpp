/*
 * Cuts host blocks at the ends of control periods and passes each sub-block through the tap delay,
 * then through one or two delay lines and the mixer. process_block() drives this: tick() refreshes
 * the stages, process_single_delay() or process_dual_delay() mixes, and check_finite() silences a
 * result gone bad. notify() and clear_buffers() only leave atomic flags, which update_param() and
 * sync_clear_buffers() act on from the audio side. init() has to come first, since it creates the
 * parameters that the other methods reach through kept pointers.
 */
#include "tapfellows/Algo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "basic/RoundInt.h"
#include "dsp/CopyFloats.h"
#include "rezi/EffectDspTools.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ProgramSlot.h"

namespace {

constexpr int GROUP_GLOBAL = 1;
constexpr int GROUP_DRY = 9;
constexpr int GROUP_SEP = 7;
constexpr int LFO_GROUP_OFFSET = 100;
constexpr double DEF_FLAGS = 64;
constexpr double DEF_TEMPO = 120;
constexpr double DEF_DRY = 1;
constexpr double DEF_SEP = 0;

// Tests one bit counted from 0 at the low end: bit(64, 6) is true, bit(64, 5) is false.
bool bit(int bits, int b) { return ((bits >> b) & 1) != 0; }

}  // namespace

Algo::Algo() {
  rezi::EffectDspTools::name_stereo_pins(_in_pin, _out_pin);
}

Algo::~Algo() {
  delete _host_ptr;
  _host_ptr = nullptr;
}

int Algo::init() {
  get_time_unit().set_unit(rezi::TimeUnit::UnitType_BEAT);
  if (_host_ptr != nullptr) _host_ptr->init();

  // Each new parameter goes into a ParamSPtr at once; the typed raw pointer is kept beside it for
  // direct access and is nulled again by restore().
  auto* flags = new ParamFlags;
  ParamSPtr flags_sp(flags);
  auto* tempo = new rezi::ParamTempo("%.3f", true);
  ParamSPtr tempo_sp(tempo);
  auto* dry = new ParamDryLvl;
  ParamSPtr dry_sp(dry);
  auto* sep = new ParamFdbkSeparation;
  ParamSPtr sep_sp(sep);
  flags->init(DEF_FLAGS, GROUP_GLOBAL, get_time_unit());
  tempo->init(DEF_TEMPO, GROUP_GLOBAL, get_time_unit());
  static_cast<rezi::NormalizedParamInterface*>(dry)->init(DEF_DRY, GROUP_DRY);
  sep->init(DEF_SEP, GROUP_SEP);
  // Registered in the order of PARAM_FLAGS, PARAM_TEMPO, PARAM_DRY_LVL and PARAM_FDBK_SEP.
  // do_set_program() picks out the tempo by its index, so keep the order and the enum in step.
  register_param(flags_sp, -1);
  register_param(tempo_sp, -1);
  register_param(dry_sp, -1);
  _fdbk_sep.init(sep_sp, *this, LFO_GROUP_OFFSET);
  _flags_ptr = flags;
  _tempo_ptr = tempo;
  _dry_lvl_ptr = dry;
  flags->set_notified(this);
  // _tempo_ptr is already set at this point, as notify() compares the source with it to tell a
  // tempo change from the others.
  tempo->set_notified(this);
  static_cast<rezi::NormalizedParamInterface*>(dry)->set_notified(this);
  _fdbk_sep.set_notified(this);

  // With a host that reports it can give the tempo, this is false and do_set_program() leaves the
  // tempo alone. Without a host, programs set it.
  _program_tempo_flag = _host_ptr == nullptr || _host_ptr->get_property("can_tempo") == 0;
  update_can_tempo();

  _tap_delay.init(*this);
  for (int d = 0; d < NBR_LINES; ++d) _line_arr[d].init(d, *this, *this, _mixer);
  _mixer.init();

  rezi::EffectDspTools::bind_midi(_host_ptr, SCALAR_LFO_BASE, get_nbr_full_lfo());
  // No frames left makes the first processed block begin with a tick.
  _frames_left = 0;
  return init_settings();
}

void Algo::set_default_state() {
  _flags_ptr->set_val(DEF_FLAGS);
  _tempo_ptr->set_val(DEF_TEMPO);
  static_cast<rezi::NormalizedParamInterface*>(_dry_lvl_ptr)->set_val(DEF_DRY);
  _fdbk_sep.set_default_state(DEF_SEP);
  clear_buffers();
  _tap_delay.set_default_state();
  for (DelayLine& line : _line_arr) line.set_default_state();
  _mixer.set_default_state();
}

void Algo::restore() {
  restore_settings();
  restore_plugin_internal();
  // A null _tempo_ptr is what notify() tests for, so a late notification does not compare against
  // a parameter that was let go.
  _flags_ptr = nullptr;
  _tempo_ptr = nullptr;
  _dry_lvl_ptr = nullptr;
}

void Algo::set_sample_freq(float fs) {
  _sample_freq = fs;
  _fdbk_sep.set_sample_freq(fs);
  _tap_delay.set_sample_freq(fs);
  for (DelayLine& line : _line_arr) line.set_sample_freq(fs);
}

rezi::NormalizedParamInterface& Algo::get_param_ref(int index) const {
  if (index < 0 || index >= NBR_PARAM) throw std::out_of_range("Algo: no such parameter");
  return use_param(index);
}

double Algo::get_property(const char* name) const { return rezi::EffectDspTools::get_property(name); }

std::string Algo::get_string_property(const char* name) const {
  return rezi::EffectDspTools::get_string_property(name);
}

void Algo::update_can_tempo() { rezi::EffectDspTools::update_can_tempo(_host_ptr, _tempo_ptr); }

void Algo::clear_buffers() {
  _clear_req.store(true, std::memory_order_release);
  update_can_tempo();
}

void Algo::set_tempo(float bpm) { rezi::EffectDspTools::take_host_tempo(_host_ptr, _tempo_ptr, bpm); }

// With 100 frames left, a block of 64 gives false and one of 128 gives true. A block of exactly
// 100 gives false too, because the next tick then falls to the following block.
bool Algo::reads_tempo_within(long nbr_frames) const {
  // A period ends within the frames (one that has ended, for none), or a clear starts one.
  return _frames_left < std::max<std::int64_t>(nbr_frames, 1) || _non_finite_flag ||
         _clear_req.load(std::memory_order_acquire);
}

void Algo::send_scalar_msg(int index, float value) {
  rezi::EffectDspTools::send_lfo_phase(*this, SCALAR_LFO_BASE, index, value);
}

void Algo::notify(rezi::NotifierInterface& source) {
  if (_tempo_ptr != nullptr && &source == static_cast<rezi::NotifierInterface*>(_tempo_ptr)) {
    // Raised before _param_changed: tick() looks at that flag first, and its acquire load then
    // also makes the tempo flag visible to update_param().
    _tempo_changed.store(true, std::memory_order_release);
  }
  _param_changed.store(true, std::memory_order_release);
}

void Algo::do_process_replacing(float** out, const float** in, long nbr_spl, bool /*flag*/) {
  process_block<false>(out, in, nbr_spl);
}

void Algo::do_process_mix(float** out, const float** in, long nbr_spl, bool /*flag*/) {
  process_block<true>(out, in, nbr_spl);
}

// Worked example: 300 frames with none left in the period tick once and run 256, then tick again
// and run 44, leaving 212 for the next block. A block of no frames still takes a pending clear and
// starts a due period, then leaves the loop at the length test.
template <bool MIX>
void Algo::process_block(float** out, const float** in, long nbr_spl) {
  constexpr bool mix_flag = MIX;
  if (rezi::take_raised(_clear_req)) sync_clear_buffers();
  const bool stereo = _host_ptr == nullptr || _host_ptr->is_output_connected(0, 1);
  // Two outputs apart from each other, replaced: the block is worked in them, with no copy
  // after (the tap delay takes the input into its ring before it writes them).
  // The channels' pointers read once: the stages' stores are not taken to change them.
  float* const out_l = out[0];
  float* const out_r = out[1];
  const float* const in_l = in[0];
  const float* const in_r = in[1];
  // Compared as integers, since C++ gives no dependable order to pointers into unrelated arrays.
  const std::uintptr_t o0_beg = reinterpret_cast<std::uintptr_t>(out_l);
  const std::uintptr_t o1_beg = reinterpret_cast<std::uintptr_t>(out_r);
  const std::uintptr_t size = sizeof(float) * std::uintptr_t(nbr_spl);
  // Mixing can't work in place, as the stages would overwrite what the outputs already hold. For
  // 64 frames (256 bytes), outputs at 1000 and 1256 just touch and count as apart; at 1000 and
  // 1252 they overlap and go through the buffers.
  const bool direct = stereo && !mix_flag && (o0_beg + size <= o1_beg || o1_beg + size <= o0_beg);
  long a = 0;
  do {
    if (_non_finite_flag) {
      _non_finite_flag = false;
      sync_clear_buffers();  // a period starts at once
    }
    if (_frames_left <= 0) tick(PERIOD);
    const long len = long(std::min(_frames_left, std::int64_t(nbr_spl - a)));
    if (len <= 0) break;
    const float* src[2] = {in_l + a, in_r + a};
    float* const work[2] = {direct ? out_l + a : _buf_l, direct ? out_r + a : _buf_r};
    _tap_delay.process_block(work, src, len);
    // The mixer's answer picks the path, not the dual flag, and tick() keeps the second line
    // ticking by the same answer.
    if (_mixer.runs_two_lines()) {
      process_dual_delay(work, len);
    } else {
      process_single_delay(work, len);
    }
    // Has to precede the copy, so that the silenced samples are what reaches the outputs.
    check_finite(work, len);
    if (!direct) write_from_buffers(out, a, len, stereo, mix_flag);
    _frames_left -= len;
    a += len;
  } while (a < nbr_spl);
}

// Out of line: the block loop's outputs are mostly worked in place (direct).
void Algo::write_from_buffers(float** out, long pos, long len, bool stereo, bool mix_flag) {
  float* o0 = out[0] + pos;
  if (stereo) {
    float* o1 = out[1] + pos;
    if (mix_flag) {
      for (long i = 0; i < len; ++i) {
        o0[i] += _buf_l[i];
        o1[i] += _buf_r[i];
      }
    } else {
      // Outputs that overlap: a host's short block is copied inline, a long one by the library.
      dsp::copy_floats<63>(o0, _buf_l, len);
      dsp::copy_floats<63>(o1, _buf_r, len);
    }
  } else if (mix_flag) {
    // One output gets the plain sum of both channels, not their mean: 0.5 and 0.5 add 1.0.
    for (long i = 0; i < len; ++i) o0[i] += _buf_l[i] + _buf_r[i];
  } else {
    for (long i = 0; i < len; ++i) o0[i] = _buf_l[i] + _buf_r[i];
  }
}

[[gnu::always_inline]] inline void Algo::check_finite(float* const* work, long nbr_spl) {
  // The tap delay, a line or the mixer gone to NaN or infinity would stay so (a line's
  // distortion would make it silence, the line gives silence then): this sub-block's output is
  // silence where it is not finite, and the next one starts from clear state.
  bool bad = rezi::silence_non_finite_in(work, 2, nbr_spl);
  // The call stands before the || so that it runs for both lines even when bad is already true;
  // otherwise a line's flag would stay up and cause another clear later.
  for (DelayLine& line : _line_arr) bad = line.take_non_finite() || bad;
  if (bad) _non_finite_flag = true;
}

void Algo::tick(long nbr_spl) {
  ++_nbr_periods;
  _frames_left = nbr_spl;
  // Ticked ahead of the flag test, so a change it reports through notify() while ticking is
  // applied in this same period.
  _fdbk_sep.tick(nbr_spl);
  if (_param_changed.load(std::memory_order_acquire)) update_param();
  _tap_delay.tick(nbr_spl);
  _line_arr[0].tick(nbr_spl);
  if (get_dual_delay_flag() || _mixer.runs_two_lines()) _line_arr[1].tick(nbr_spl);
  _mixer.tick(nbr_spl);
}

void Algo::update_param() {
  // Lowered before the values are read: a change that arrives during the update raises it again
  // and is taken at the next period.
  _param_changed.exchange(false, std::memory_order_acq_rel);
  // Read before _dual_flag is stored below, since the switch from off to on is found by comparing
  // the two.
  const bool dual_before = get_dual_delay_flag();
  if (rezi::take_raised(_tempo_changed)) {
    _fdbk_sep.update_time();
    _tap_delay.update_time();
    _line_arr[0].update_time();
    if (dual_before) _line_arr[1].update_time();
    update_tempo_lfos();
  }
  const int bits = ParamFlags::conv_val_to_bits(_flags_ptr->get_val());
  const bool dual = bit(bits, ParamFlags::BIT_DUAL);
  if (dual && !dual_before) {
    // The second line has not run since it was last on: it starts empty, at today's tempo.
    _line_arr[1].update_time();
    _line_arr[1].clear_buffers();
  }
  _dual_flag.store(dual, std::memory_order_relaxed);
  _mixer.set_mode(dual);
  _mixer.set_sustained_loop(bit(bits, ParamFlags::BIT_LOOP));
  _mixer.set_mute(0, bit(bits, ParamFlags::BIT_MUTE_1));
  _mixer.set_mute(1, bit(bits, ParamFlags::BIT_MUTE_2));
  // The clear bits act for as long as they are set: every update that finds one set empties that
  // line again.
  if (bit(bits, ParamFlags::BIT_CLEAR_1)) _line_arr[0].clear_buffers();
  if (bit(bits, ParamFlags::BIT_CLEAR_2)) _line_arr[1].clear_buffers();
  _mixer.set_dry_level(float(static_cast<rezi::NormalizedParamInterface*>(_dry_lvl_ptr)->get_val()));
  _mixer.set_fdbk_sep(float(_fdbk_sep.get_val()));
}

// Runs within the audio call. The tempo flag is forced up so that tempo-based times are recomputed
// without any notification, and the parameters are applied before the stages are emptied. Zero
// frames left then makes process_block() tick before it produces more sound.
void Algo::sync_clear_buffers() {
  _tempo_changed.store(true, std::memory_order_relaxed);
  update_param();
  _frames_left = 0;
  _fdbk_sep.clear_buffers();
  _tap_delay.clear_buffers();
  for (DelayLine& line : _line_arr) line.clear_buffers();
  _mixer.clear_buffers();
}

// Works through the sub-block in pieces no longer than the line allows, fetching the line and
// feedback pointers afresh for each. The loop only advances if get_biggest_process_len() gives at
// least one frame.
[[gnu::always_inline]] inline void Algo::process_single_delay(float* const work[2], long nbr_spl) {
  DelayLine& line = _line_arr[0];
  long done = 0;
  do {
    static_assert(int(PERIOD) <= int(DelayLine::MAX_CHUNK), "a sub-block is at most a chunk long");
    const long piece = line.get_biggest_process_len(nbr_spl - done);
    _mixer.set_mix_buf(0, work[0] + done);
    _mixer.set_mix_buf(1, work[1] + done);
    _mixer.set_line_buf(0, line.get_line_ptr());
    _mixer.set_fdbk_buf(0, line.process_feedback(piece));
    _mixer.process_single_line(piece);
    done += piece;
  } while (done < nbr_spl);
}

[[gnu::noinline]] void Algo::process_dual_delay(float* const work[2], long nbr_spl) {
  long done = 0;
  do {
    // Both lines move by the same piece, the shortest of the three limits: 100 and 40 frames with
    // 256 to go give 40.
    const long piece = std::min({_line_arr[0].get_biggest_process_len(), _line_arr[1].get_biggest_process_len(),
                                 nbr_spl - done});
    _mixer.set_mix_buf(0, work[0] + done);
    _mixer.set_mix_buf(1, work[1] + done);
    for (int d = 0; d < NBR_LINES; ++d) _mixer.set_line_buf(d, _line_arr[d].get_line_ptr());
    for (int d = 0; d < NBR_LINES; ++d) _mixer.set_fdbk_buf(d, _line_arr[d].process_feedback(piece));
    _mixer.process_two_lines(piece);
    done += piece;
  } while (done < nbr_spl);
}

void Algo::do_get_program(rezi::ProgramSlot& prog) { rezi::EffectDspTools::store_program(*this, prog, NBR_PARAM); }

void Algo::do_set_program(const rezi::ProgramSlot& prog) {
  // A slot from a bank or a host may be short: only what it holds is read. NaN is skipped and
  // the rest is brought into 0..1, so no value reaches a table outside its range.
  const int nbr = std::min(prog.get_nbr_param(), int(NBR_PARAM));
  for (int i = 0; i < nbr; ++i) {
    if (i == PARAM_TEMPO && !_program_tempo_flag) continue;
    float v = prog.get_param(i);
    if (!rezi::NormalizedParamInterface::sanitize_norm(v)) continue;
    rezi::NormalizedParamInterface& p = use_param(i);
    // An equal value is not set again, so reloading the current program triggers no needless
    // update from here.
    if (v != p.get_val_norm()) p.set_val_norm(v);
  }
}
