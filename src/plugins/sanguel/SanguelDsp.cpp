#include "sanguel/SanguelDsp.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "basic/RoundInt.h"
#include "dsp/CopyFloats.h"
#include "dsp/FloatBits.h"
#include "dsp/PolyphaseIir2Designer.h"
#include "dsp/RingBufferVectorizer.h"
#include "rezi/EffectDspTools.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ProgramSlot.h"

namespace {

using ParamSPtr = rezi::PluginInternal::ParamSPtr;

// Added to one sample of every delay read, so that a decaying loop never reaches denormals.
constexpr float ANTI_DENORMAL = 1e-20f;
constexpr float HPF_MIN_FREQ = 20;
constexpr float HPF_Q = 0.70710677f;

// Sub-blocks of fewer than 64 frames (a host's small blocks) are copied in place of the
// library's call.
[[gnu::always_inline]] inline void copy_frames(float* dst, const float* src, long nbr_spl) {
  dsp::copy_floats<63>(dst, src, nbr_spl);
}

// The rotator, held apart from the object (which the stores into the buffers could otherwise
// reach), turning the networks' outputs frame by frame. It is kept as the vector (y, x, y, x)
// and steps as x' = x * c + y * -s, y' = y * c + x * s: the rotator's own step, bit for bit
// (a sum or a product does not depend on the order of its terms, y * -s is -(y * s), and
// adding it is subtracting y * s).
struct Turn {
  explicit Turn(const dsp::OscSinCosEuler& osc)
      : q(_mm_setr_ps(osc._y, osc._x, osc._y, osc._x)),
        c(_mm_set1_ps(osc._c)),
        s(_mm_setr_ps(osc._s, -osc._s, osc._s, -osc._s)) {}
  void store(dsp::OscSinCosEuler& osc) const {
    osc._y = _mm_cvtss_f32(q);
    osc._x = _mm_cvtss_f32(_mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 1, 1)));
  }
  // v: frame i of the left's direct and delayed branches, then of the right's; each channel
  // is y * direct + x * delayed. Then the rotator steps.
  [[gnu::always_inline]] void operator()(float* l, float* r, long i, __m128 v) {
    const __m128 p = _mm_mul_ps(v, q);
    const __m128 w = _mm_add_ps(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 3, 0, 1)));
    _mm_store_ss(l + i, w);
    _mm_store_ss(r + i, _mm_movehl_ps(w, w));
    q = _mm_add_ps(_mm_mul_ps(q, c), _mm_mul_ps(_mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 0, 1)), s));
  }
  // The vector scaled back to length 1 as OscSinCosEulerBase::normalize scales the rotator's,
  // bit for bit (the sum of the two squares does not depend on their order).
  void normalize() {
    const __m128 sq = _mm_mul_ps(q, q);
    const __m128 len = _mm_sqrt_ps(_mm_add_ps(sq, _mm_shuffle_ps(sq, sq, _MM_SHUFFLE(2, 3, 0, 1))));
    q = _mm_mul_ps(q, _mm_div_ps(_mm_set1_ps(1.0f), len));
  }
  __m128 q;
  const __m128 c;
  const __m128 s;
};

// Two envelope followers without a hold (its length and its count 0), each one's analyse_block
// on its own input, side by side: lanes (a, b) stepped as EnvFollowerRms::step steps, the
// denormal clean-up before the last sample, nbr_spl >= 1, then clear_denormal. Gives the two
// levels.
[[gnu::always_inline]] inline void analyse_env_pair(dsp::EnvFollowerRms& a, dsp::EnvFollowerRms& b, const float* src_a,
                                                    const float* src_b, long nbr_spl, float& level_a,
                                                    float& level_b) {
  __m128 env = _mm_setr_ps(a.sqr_env, b.sqr_env, 0.0f, 0.0f);
  const __m128 att = _mm_setr_ps(a.attack_coef, b.attack_coef, 0.0f, 0.0f);
  const __m128 rel = _mm_setr_ps(a.release_coef, b.release_coef, 0.0f, 0.0f);
  for (long i = 0; i < nbr_spl; ++i) {
    if (i == nbr_spl - 1) env = dsp::kill_denormal_lanes(env);
    const __m128 x = _mm_unpacklo_ps(_mm_load_ss(src_a + i), _mm_load_ss(src_b + i));
    const __m128 d = _mm_sub_ps(_mm_mul_ps(x, x), env);
    const __m128 up = _mm_cmpgt_ps(d, _mm_setzero_ps());
    env = _mm_add_ps(env, _mm_mul_ps(d, _mm_or_ps(_mm_and_ps(up, att), _mm_andnot_ps(up, rel))));
  }
  level_a = std::sqrt(_mm_cvtss_f32(env));
  level_b = std::sqrt(_mm_cvtss_f32(_mm_shuffle_ps(env, env, _MM_SHUFFLE(1, 1, 1, 1))));
  // Stored as EnvFollowerRms::clear_denormal leaves them (a squared envelope is never -0, which
  // the lanes would make +0).
  env = dsp::kill_denormal_lanes(env);
  a.sqr_env = _mm_cvtss_f32(env);
  b.sqr_env = _mm_cvtss_f32(_mm_shuffle_ps(env, env, _MM_SHUFFLE(1, 1, 1, 1)));
}

}  // namespace

float SanguelDsp::AmountDepthModifier::operator()(double depth) const {
  return float(ParamShiftFreqMixin::conv_mag(depth));
}

SanguelDsp::SanguelDsp() {
  rezi::EffectDspTools::name_stereo_pins(_pin_in, _pin_out);
}

SanguelDsp::~SanguelDsp() {
  delete _host_ptr;
  _host_ptr = nullptr;
}

int SanguelDsp::init() {
  get_time_unit().set_unit(rezi::TimeUnit::UnitType_BEAT);
  if (_host_ptr != nullptr) _host_ptr->init();

  auto* tempo = new rezi::ParamTempo("%.3f", true);
  ParamSPtr tempo_sp(tempo);
  auto* dry_wet = new ParamDryWetMix;
  ParamSPtr dry_wet_sp(dry_wet);
  auto* amount = new ParamAmount;
  ParamSPtr amount_sp(amount);
  auto* env_amount = new ParamEnvAmount;
  ParamSPtr env_amount_sp(env_amount);
  auto* env_atk = new ParamEnvAtkTime;
  ParamSPtr env_atk_sp(env_atk);
  auto* env_rel = new ParamEnvRelTime;
  ParamSPtr env_rel_sp(env_rel);
  auto* routing = new ParamDlyRouting;
  ParamSPtr routing_sp(routing);
  auto* dly_time = new ParamDlyTime;
  ParamSPtr dly_time_sp(dly_time);
  auto* dly_fdbk = new ParamDlyFdbk;
  ParamSPtr dly_fdbk_sp(dly_fdbk);

  tempo->init(120.0, 0, get_time_unit());
  dry_wet_sp->init(1.0, 0);
  amount_sp->init(0.0, 0);
  env_amount_sp->init(0.0, 1);
  env_atk_sp->init(0.01, 1);
  env_rel_sp->init(0.01, 1);
  routing_sp->init(double(Routing_DIRECT), 2);
  dly_time->init(0.75, 2, get_time_unit());
  dly_fdbk_sp->init(0.0, 2);

  register_param(tempo_sp, -1);
  register_param(dry_wet_sp, -1);
  _amount.init(amount_sp, *this, 0);
  register_param(env_amount_sp, -1);
  register_param(env_atk_sp, -1);
  register_param(env_rel_sp, -1);
  register_param(routing_sp, -1);
  register_param(dly_time_sp, -1);
  register_param(dly_fdbk_sp, -1);
  _tempo_ptr = tempo;
  _dry_wet_ptr = dry_wet;
  _env_amount_ptr = env_amount;
  _env_atk_time_ptr = env_atk;
  _env_rel_time_ptr = env_rel;
  _dly_routing_ptr = routing;
  _dly_time_ptr = dly_time;
  _dly_fdbk_ptr = dly_fdbk;

  // The dry/wet mix and the Amount are read where they are used, every sub-block: their changes
  // raise no flag (the Amount's LFO would raise it every tick).
  tempo_sp->set_notified(&_flag_tempo);
  routing_sp->set_notified(&_flag_misc);
  dly_fdbk_sp->set_notified(&_flag_misc);
  env_amount_sp->set_notified(&_flag_env);
  env_atk_sp->set_notified(&_flag_env);
  env_rel_sp->set_notified(&_flag_env);
  dly_time_sp->set_notified(&_flag_dly_time);
  for (rezi::NotificationFlagCascade* flag : {&_flag_tempo, &_flag_misc, &_flag_env, &_flag_dly_time}) {
    flag->set_notified(&_flag_any);
  }
  update_can_tempo();

  rezi::EffectDspTools::bind_midi(_host_ptr, SCALAR_LFO_BASE, get_nbr_full_lfo());

  _amount.set_inertia_time(0.05f);

  std::vector<double> coef_arr;
  dsp::PolyphaseIir2Designer::compute_coefs(coef_arr, 40, 0.001);
  _phase90_pair.set_coefs(coef_arr);
  for (int chn = 0; chn < 2; ++chn) {
    _limiter_arr[chn].set_analysis_time(0.03f);
    _env_arr[chn].set_hold_time(0);
    dsp::Filter2p& hpf = _hpf_arr[chn];
    hpf.set_type(dsp::Filter2p::Type_HP);
    hpf.set_shape_a(HPF_Q);
    hpf.set_shape_b(1);
    hpf.set_freq(HPF_MIN_FREQ);
    hpf.update_eq();
  }
  load_limiter_coef();
  update_hpf();
  _hpf_freq_set = std::numeric_limits<float>::quiet_NaN();
  return init_settings();
}

void SanguelDsp::set_default_state() {
  _tempo_ptr->set_val(120.0);
  _dry_wet_ptr->set_val(1.0);
  _amount.set_default_state(0.0);
  _env_amount_ptr->set_val(0.0);
  _env_atk_time_ptr->set_val(0.01);
  _env_rel_time_ptr->set_val(0.01);
  _dly_routing_ptr->set_val(double(Routing_DIRECT));
  _dly_time_ptr->set_val(0.75);
  _dly_fdbk_ptr->set_val(0.0);
  clear_buffers();
}

void SanguelDsp::restore() {
  restore_settings();
  restore_plugin_internal();
  _tempo_ptr = nullptr;
  _dry_wet_ptr = nullptr;
  _env_amount_ptr = nullptr;
  take_env_amount();
  _env_atk_time_ptr = nullptr;
  _env_rel_time_ptr = nullptr;
  _dly_routing_ptr = nullptr;
  _dly_time_ptr = nullptr;
  _dly_fdbk_ptr = nullptr;
}

rezi::NormalizedParamInterface& SanguelDsp::get_param_ref(int index) const {
  if (index < 0 || index >= NBR_PARAM) {
    throw std::out_of_range("SanguelDsp::get_param_ref(): index out of range.");
  }
  return use_param(index);
}

void SanguelDsp::set_sample_freq(float fs) {
  _sample_freq = fs;
  _osc.set_sample_freq(fs);
  _amount.set_sample_freq(fs);
  for (int chn = 0; chn < 2; ++chn) {
    _env_arr[chn].set_sample_freq(fs);
    _limiter_arr[chn].set_sample_freq(fs);
    _hpf_arr[chn].set_sample_freq(fs);
    _hpf_arr[chn].update_eq();
  }
  load_limiter_coef();
  update_hpf();
  _hpf_freq_set = std::numeric_limits<float>::quiet_NaN();
  take_env_amount();
  update_ssb_freq();
  _osc.normalize();
  update_dly_buffer();
  // A length computed at the old rate may not fit the new ring: it is taken again at once,
  // with no transition from the old one.
  if (_dly_time_ptr != nullptr && _dly_len > 0) {
    update_dly_len();
    _dly_len_old = _dly_len;
  }
}

double SanguelDsp::get_property(const char* name) const { return rezi::EffectDspTools::get_property(name); }

std::string SanguelDsp::get_string_property(const char* name) const {
  return rezi::EffectDspTools::get_string_property(name);
}

void SanguelDsp::update_can_tempo() { rezi::EffectDspTools::update_can_tempo(_host_ptr, _tempo_ptr); }

void SanguelDsp::clear_buffers() {
  _clear_req_flag.store(true, std::memory_order_release);
  update_can_tempo();
}

void SanguelDsp::set_tempo(float bpm) {
  rezi::EffectDspTools::take_host_tempo(_host_ptr, _tempo_ptr, bpm);
}

void SanguelDsp::send_scalar_msg(int index, float value) {
  rezi::EffectDspTools::send_lfo_phase(*this, SCALAR_LFO_BASE, index, value);
}

// Programs ---------------------------------------------------------------------------------------

void SanguelDsp::do_get_program(rezi::ProgramSlot& prog) {
  rezi::EffectDspTools::store_program(*this, prog, NBR_PARAM);
}

void SanguelDsp::do_set_program(const rezi::ProgramSlot& prog) {
  rezi::EffectDspTools::load_program(*this, prog, NBR_PARAM);
}

// Block processing -------------------------------------------------------------------------------

void SanguelDsp::do_process_replacing(float** dst_arr, const float** src_arr, long nbr_spl, bool /*flag*/) {
  _mix_flag = false;
  process_block(dst_arr, src_arr, nbr_spl);
}

void SanguelDsp::do_process_mix(float** dst_arr, const float** src_arr, long nbr_spl, bool /*flag*/) {
  _mix_flag = true;
  process_block(dst_arr, src_arr, nbr_spl);
}

// Everything a host call does, inlined into it (flatten): with a host's short blocks, the calls
// from step to step of a sub-block would cost more than the steps themselves.
[[gnu::flatten]] void SanguelDsp::process_block(float** dst_arr, const float** src_arr, long nbr_spl) {
  if (rezi::take_raised(_clear_req_flag)) sync_clear_buffers();
  if (nbr_spl <= 0) return;
  using Host = rezi::HostDspInterface;
  const unsigned second = _host_ptr == nullptr ? Host::SECOND_IN | Host::SECOND_OUT : _host_ptr->get_second_channels(0);
  const bool stereo_in = (second & Host::SECOND_IN) != 0;
  const bool stereo_out = (second & Host::SECOND_OUT) != 0;
  long pos = 0;
  while (pos < nbr_spl) {
    if (_non_finite_flag) {
      _non_finite_flag = false;
      sync_clear_buffers();
    }
    // The parameter update comes first: a delay it shortens shortens this sub-block too, and
    // a sub-block that leaves an old length is no longer than that length either, so no read
    // ever reaches samples that the sub-block has yet to write.
    update_param();
    long lim = _sub_block_len;
    if (_dly_len_old < lim && _dly_len_old > 0) lim = _dly_len_old;
    const long m = std::min(lim, nbr_spl - pos);
    _last_sub_block_len = m;
    tick(m);
    if (stereo_out) {
      float* const dst[2] = {dst_arr[0] + pos, dst_arr[1] + pos};
      const float* const src[2] = {src_arr[0] + pos, (stereo_in ? src_arr[1] : src_arr[0]) + pos};
      process_frame_stereo(dst, src, m);
    } else if (stereo_in) {
      const float* l_ptr = src_arr[0] + pos;
      const float* r_ptr = src_arr[1] + pos;
      for (long i = 0; i < m; ++i) _buf_mono[i] = (l_ptr[i] + r_ptr[i]) * 0.5f;
      process_frame_mono(dst_arr[0] + pos, _buf_mono, m);
    } else {
      process_frame_mono(dst_arr[0] + pos, src_arr[0] + pos, m);
    }
    pos += m;
  }
}

// Quiet: the Amount's change notifies nobody (its value is read at every sub-block).
[[gnu::always_inline]] inline void SanguelDsp::tick(long nbr_spl) { _amount.tick_quiet(nbr_spl); }

[[gnu::always_inline]] inline void SanguelDsp::update_param() {
  // A flag raised while this runs raises _flag_any after it: it is taken here or at the next call.
  if (!_flag_any()) return;
  _flag_any.reset();
  if (_flag_tempo()) {
    _flag_tempo.reset();
    _flag_dly_time.set();
    update_tempo_lfos();
  }
  if (_flag_env()) {
    _flag_env.reset();
    const float atk = float(_env_atk_time_ptr->get_val());
    const float rel = float(_env_rel_time_ptr->get_val());
    for (dsp::EnvFollowerRms& env : _env_arr) {
      env.set_attack_time(atk);
      env.set_release_time(rel);
    }
    take_env_amount();
    _env_active_flag = std::fabs(_env_amt) >= 1e-9;
    if (!_env_active_flag) _env_level = 0;
  }
  if (_flag_dly_time()) {
    _flag_dly_time.reset();
    update_dly_len();
  }
  if (_flag_misc()) {
    _flag_misc.reset();
    _routing = int(basic::round_int(_dly_routing_ptr->get_val())) == 0 ? Routing_FEEDBACK : Routing_DIRECT;
    _dly_active_flag = _dly_fdbk_ptr->get_val() > 1e-9;
  }
}

void SanguelDsp::take_env_amount() {
  _env_amt = _env_amount_ptr != nullptr ? _env_amount_ptr->get_val() : 0.0;
  _env_off = float(0.0 * _env_amt);
}

void SanguelDsp::update_dly_len() {
  _dly_len_old = _dly_len;
  const float beats = float(_dly_time_ptr->get_val());
  const float tempo = float(get_time_unit().get_tempo());
  const float x = (beats * 60.0f / tempo) * _sample_freq;
  // The parameters keep the length within 1/128 beat at 240 BPM and 4 beats at 60 BPM; at
  // least one frame is kept whatever happens.
  _dly_len = std::max(long(basic::round_int(double(x))), 1L);
  _sub_block_len = std::min(_dly_len, long(MAX_BLOCK));
}

[[gnu::always_inline]] inline void SanguelDsp::process_frame_stereo(float* const dst_arr[2],
                                                                    const float* const src_arr[2],
                                                                    long nbr_spl) {
  if (_env_active_flag) {
    dsp::EnvFollowerRms& env_l = _env_arr[0];
    dsp::EnvFollowerRms& env_r = _env_arr[1];
    float l;
    float r;
    if ((env_l.hold_len | env_l.hold_count | env_r.hold_len | env_r.hold_count) == 0) {
      analyse_env_pair(env_l, env_r, src_arr[0], src_arr[1], nbr_spl, l, r);
    } else {
      l = env_l.analyse_block(src_arr[0], nbr_spl);
      r = env_r.analyse_block(src_arr[1], nbr_spl);
      env_l.clear_denormal();
      env_r.clear_denormal();
    }
    _env_level = (l + r) * 0.5f;
  }
  update_ssb_freq();
  const bool short_pass = nbr_spl < decltype(_phase90_pair)::MIN_LANES_LEN && _phase90_pair.is_in_step();
  const bool direct = _routing == Routing_DIRECT;
  // With the delay at rest, the direct routing's short pass reads the input where it is: the
  // delay would add nothing to it.
  const bool from_src = short_pass && direct && !_dly_active_flag;
  // A delay of one length read in one run, likewise mixed into the input as the pass reads it
  // (in the feedback routing, that sum is the wet signal: it is mixed with the dry one there too),
  // and written in one run: the pass writes the shifted frames straight into the rings, where
  // the check, the mix and the limiters then read them (the read stays a sub-block behind).
  const bool from_dly = short_pass && _dly_active_flag && _dly_len == _dly_len_old &&
                        ((_dly_write_pos - _dly_len) & _dly_buf_mask) + nbr_spl <= _dly_buf_len &&
                        _dly_write_pos + nbr_spl <= _dly_buf_len;
  if (from_dly) {
    prepare_delay_read(0, nbr_spl);
    prepare_delay_read(1, nbr_spl);
  } else if (!from_src) {
    mix_delayed_data(0, src_arr[0], nbr_spl);
    mix_delayed_data(1, src_arr[1], nbr_spl);
  }
  const float* const work[2] = {_buf_work[0], _buf_work[1]};
  if (!direct && !from_dly) mix_dry_wet_stereo(dst_arr, src_arr, work, nbr_spl);
  if (from_src && _dly_write_pos + nbr_spl <= _dly_buf_len) {
    // The delay at rest neither reads its rings nor limits them: the pass writes the shifted
    // frames straight into them, where the check and the mix then read them.
    float* const wet[2] = {_dly_buf_arr[0].data() + _dly_write_pos, _dly_buf_arr[1].data() + _dly_write_pos};
    for (int chn = 0; chn < 2; ++chn) {
      _dly_fresh_arr[chn].before_write(_dly_buf_arr[chn].data(), _dly_write_pos, nbr_spl);
    }
    const float* const src_l = src_arr[0];
    const float* const src_r = src_arr[1];
    shift_short_stereo([&](long i) { return _mm_unpacklo_ps(_mm_load_ss(src_l + i), _mm_load_ss(src_r + i)); },
                       wet[0], wet[1], nbr_spl);
    check_finite(wet, nbr_spl);
    update_delay_pos(nbr_spl);
    mix_dry_wet_stereo(dst_arr, src_arr, wet, nbr_spl);
    return;
  } else if (from_dly) {
    float* const shifted[2] = {_dly_buf_arr[0].data() + _dly_write_pos, _dly_buf_arr[1].data() + _dly_write_pos};
    for (int chn = 0; chn < 2; ++chn) {
      _dly_fresh_arr[chn].before_write(_dly_buf_arr[chn].data(), _dly_write_pos, nbr_spl);
    }
    // mix_delayed_data_ct's sums, the first frame's anti-denormal offset included.
    const __m128 g = _mm_set1_ps(float(_dly_fdbk_ptr->get_val()));
    const __m128 offset = _mm_set1_ps(ANTI_DENORMAL);
    const long dly_read_pos = (_dly_write_pos - _dly_len) & _dly_buf_mask;
    const float* const ring_l = _dly_buf_arr[0].data() + dly_read_pos;
    const float* const ring_r = _dly_buf_arr[1].data() + dly_read_pos;
    const float* const src_l = src_arr[0];
    const float* const src_r = src_arr[1];
    auto read = [&](long i, __m128 s) {
      const __m128 d = _mm_unpacklo_ps(_mm_load_ss(ring_l + i), _mm_load_ss(ring_r + i));
      const __m128 x = _mm_add_ps(_mm_mul_ps(g, d), s);
      return i == 0 ? _mm_add_ps(x, offset) : x;
    };
    auto src = [&](long i) { return _mm_unpacklo_ps(_mm_load_ss(src_l + i), _mm_load_ss(src_r + i)); };
    if (direct) {
      shift_short_stereo([&](long i) { return read(i, src(i)); }, shifted[0], shifted[1], nbr_spl);
    } else {
      // mix_dry_wet_stereo's sums, frame by frame: both inputs of a frame are read before its
      // outputs are written, so that an output written in place of its input is not read back.
      const float wet = float(_dry_wet_ptr->get_val());
      const __m128 dry4 = _mm_set1_ps(1 - wet);
      const __m128 wet4 = _mm_set1_ps(wet);
      float* const dst_l = dst_arr[0];
      float* const dst_r = dst_arr[1];
      const bool mix_flag = _mix_flag;
      shift_short_stereo(
          [&](long i) {
            const __m128 s = src(i);
            const __m128 x = read(i, s);
            __m128 y = _mm_add_ps(_mm_mul_ps(dry4, s), _mm_mul_ps(wet4, x));
            if (mix_flag) y = _mm_add_ps(_mm_unpacklo_ps(_mm_load_ss(dst_l + i), _mm_load_ss(dst_r + i)), y);
            _mm_store_ss(dst_l + i, y);
            _mm_store_ss(dst_r + i, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
            return x;
          },
          shifted[0], shifted[1], nbr_spl);
    }
    check_finite(shifted, nbr_spl);
    // The direct routing's mix reads the shifted frames before the limiters scale them.
    if (direct) mix_dry_wet_stereo(dst_arr, src_arr, shifted, nbr_spl);
    limit_delay_bufs(nbr_spl);
    update_delay_pos(nbr_spl);
    return;
  } else if (short_pass) {
    const float* const in_l = from_src ? src_arr[0] : _buf_work[0];
    const float* const in_r = from_src ? src_arr[1] : _buf_work[1];
    shift_short_stereo([&](long i) { return _mm_unpacklo_ps(_mm_load_ss(in_l + i), _mm_load_ss(in_r + i)); },
                       _buf_work[0], _buf_work[1], nbr_spl);
  } else {
    _osc.normalize();
    shift_long_stereo(nbr_spl);
  }
  process_loop_end_stereo(nbr_spl);
  if (direct) mix_dry_wet_stereo(dst_arr, src_arr, work, nbr_spl);
}

void SanguelDsp::process_frame_mono(float* dst_ptr, const float* src_ptr, long nbr_spl) {
  if (_env_active_flag) {
    _env_level = _env_arr[0].analyse_block(src_ptr, nbr_spl);
    _env_arr[0].clear_denormal();
  }
  update_ssb_freq();
  mix_delayed_data(0, src_ptr, nbr_spl);
  if (_routing == Routing_DIRECT) {
    process_open_loop_mono(nbr_spl);
    mix_dry_wet_mono(dst_ptr, src_ptr, nbr_spl);
  } else {
    mix_dry_wet_mono(dst_ptr, src_ptr, nbr_spl);
    process_open_loop_mono(nbr_spl);
  }
}

// Shifter ----------------------------------------------------------------------------------------

[[gnu::always_inline]] inline void SanguelDsp::update_ssb_freq() {
  // An envelope that is off has left its level at 0.
  const float env = _env_active_flag ? float(double(_env_level) * _env_amt) : _env_off;
  const float f = env + float(_amount.get_val());
  _ssb_freq = f;
  // The rotator's step and the high-passes are designed again only for a new frequency. The
  // rotator's vector is scaled back to length 1 where the sub-block turns it.
  if (!(f == _osc._freq)) _osc.set_freq(f);
  // Components that a downward shift would carry below 0 Hz are removed first.
  const float h = (-f >= HPF_MIN_FREQ) ? -f : HPF_MIN_FREQ;
  if (h == _hpf_freq_set) return;
  _hpf_freq_set = h;
  for (int chn = 0; chn < 2; ++chn) {
    _hpf_arr[chn].set_freq(h);
    _hpf_arr[chn].update_eq();
  }
  update_hpf();
}

void SanguelDsp::update_hpf() {
  // An update may rescale the states: they come out of the lanes first.
  _hpf_pair.store(_hpf_run_arr[0], _hpf_run_arr[1]);
  for (int chn = 0; chn < 2; ++chn) _hpf_run_arr[chn].update(_hpf_arr[chn].use_filter());
  _hpf_pair.load(_hpf_run_arr[0], _hpf_run_arr[1]);
}

void SanguelDsp::process_phase90(int chn, long nbr_spl) {
  // The network's first chain is the direct branch, its second the delayed one.
  _phase90_pair.process_block_one(chn, _buf_branch[1][chn], _buf_branch[0][chn], _buf_work[chn], nbr_spl);
  _phase90_pair.kill_denormal_out();
}

// Out of line: a long sub-block does not notice the call, and the loops here keep their
// registers whatever the host call around them holds.
[[gnu::noinline, gnu::flatten]] void SanguelDsp::shift_long_stereo(long nbr_spl) {
  // Both high-passes side by side, as two lanes; they flush their denormal memories, as
  // process_block_nd does.
  float* const buf[2] = {_buf_work[0], _buf_work[1]};
  _hpf_pair.process_block_nd(buf, nbr_spl);
  if (nbr_spl >= decltype(_phase90_pair)::MIN_LANES_LEN && _phase90_pair.is_in_step()) {
    // Both networks side by side too, their four chains as four lanes, flushed the same way,
    // each frame turned as it comes out.
    float* const l = _buf_work[0];
    float* const r = _buf_work[1];
    Turn turn(_osc);
    _phase90_pair.run_nd_lanes(
        nbr_spl, [&](long i) { return _mm_unpacklo_ps(_mm_load_ss(l + i), _mm_load_ss(r + i)); },
        [&](long i, __m128 v) { turn(l, r, i, v); });
    turn.store(_osc);
  } else {
    _phase90_pair.process_block_nd(_buf_branch[1][0], _buf_branch[0][0], _buf_work[0], _buf_branch[1][1],
                                   _buf_branch[0][1], _buf_work[1], nbr_spl);
    shift_block_stereo(nbr_spl);
  }
}

// The shifted sub-block in _buf_work, checked and written to the delay lines.
[[gnu::always_inline]] inline void SanguelDsp::process_loop_end_stereo(long nbr_spl) {
  float* const work[2] = {_buf_work[0], _buf_work[1]};
  check_finite(work, nbr_spl);
  write_to_delay(0, nbr_spl);
  write_to_delay(1, nbr_spl);
  if (_dly_active_flag) limit_delay_bufs(nbr_spl);
  update_delay_pos(nbr_spl);
}

void SanguelDsp::process_open_loop_mono(long nbr_spl) {
  // The left high-pass alone, its state kept in its lane.
  _hpf_pair.process_block_nd_first(_buf_work[0], nbr_spl);
  process_phase90(0, nbr_spl);
  shift_block_mono(nbr_spl);
  float* const work[2] = {_buf_work[0], nullptr};
  check_finite(work, nbr_spl);
  write_to_delay(0, nbr_spl);
  if (_dly_active_flag) limit_delay_buf(0, nbr_spl);
  update_delay_pos(nbr_spl);
}

[[gnu::always_inline]] inline void SanguelDsp::check_finite(float* const shifted[2], long nbr_spl) {
  // The envelope, the oscillator, a filter or the delay line gone to NaN or infinity would stay
  // so: the shifted signal (a null second channel for mono) is silence (the line takes it so)
  // and the next sub-block starts from clear state.
  if (rezi::silence_non_finite(shifted, 2, nbr_spl) || !std::isfinite(_env_level)) _non_finite_flag = true;
}

[[gnu::always_inline]] inline void SanguelDsp::shift_block_stereo(long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    const float x = _osc._x;
    const float y = _osc._y;
    _buf_work[0][i] = x * _buf_branch[0][0][i] + y * _buf_branch[1][0][i];
    _buf_work[1][i] = x * _buf_branch[0][1][i] + y * _buf_branch[1][1][i];
    _osc.step();
  }
}

// The high-passes, the networks and the rotator of a short sub-block in one pass over it, a
// frame's steps in the order of the passes above, from the input in(i) gives (frame i of the
// left in lane 0, of the right in lane 1) to l and r.
template <class In>
[[gnu::always_inline]] inline void SanguelDsp::shift_short_stereo(In&& in, float* l, float* r, long nbr_spl) {
  dsp::BiquadTptLanes hpf = _hpf_pair.get_lanes();
  Turn turn(_osc);
  turn.normalize();
  _phase90_pair.run_nd_in_place(
      nbr_spl, [&](long i) { return hpf.step(in(i)); }, [&](long i, __m128 v) { turn(l, r, i, v); });
  turn.store(_osc);
  _hpf_pair.set_states_nd(hpf);
}

void SanguelDsp::shift_block_mono(long nbr_spl) {
  _osc.normalize();
  for (long i = 0; i < nbr_spl; ++i) {
    _buf_work[0][i] = _osc._x * _buf_branch[0][0][i] + _osc._y * _buf_branch[1][0][i];
    _osc.step();
  }
}

// Dry/wet mix ------------------------------------------------------------------------------------

[[gnu::always_inline]] inline void SanguelDsp::mix_dry_wet_chn(float* dst_ptr, const float* src_ptr,
                                                               const float* wet_ptr, float wet,
                                                               long nbr_spl) {
  const float dry = 1 - wet;
  // Four frames a step, each output frame from its own input frame alone: an output written in
  // place of its input reads nothing the step has written, and no overlap check is needed.
  const __m128 dry4 = _mm_set1_ps(dry);
  const __m128 wet4 = _mm_set1_ps(wet);
  long i = 0;
  if (_mix_flag) {
    for (; i + 4 <= nbr_spl; i += 4) {
      const __m128 d = _mm_mul_ps(dry4, _mm_loadu_ps(src_ptr + i));
      const __m128 y = _mm_add_ps(d, _mm_mul_ps(wet4, _mm_loadu_ps(wet_ptr + i)));
      _mm_storeu_ps(dst_ptr + i, _mm_add_ps(_mm_loadu_ps(dst_ptr + i), y));
    }
    for (; i < nbr_spl; ++i) dst_ptr[i] += dry * src_ptr[i] + wet * wet_ptr[i];
  } else {
    for (; i + 4 <= nbr_spl; i += 4) {
      const __m128 d = _mm_mul_ps(dry4, _mm_loadu_ps(src_ptr + i));
      _mm_storeu_ps(dst_ptr + i, _mm_add_ps(d, _mm_mul_ps(wet4, _mm_loadu_ps(wet_ptr + i))));
    }
    for (; i < nbr_spl; ++i) dst_ptr[i] = dry * src_ptr[i] + wet * wet_ptr[i];
  }
}

[[gnu::always_inline]] inline void SanguelDsp::mix_dry_wet_stereo(float* const dst_arr[2],
                                                                  const float* const src_arr[2],
                                                                  const float* const wet_arr[2],
                                                                  long nbr_spl) {
  const float wet = float(_dry_wet_ptr->get_val());
  // With one input both channels read the left one: the right channel is mixed first, so that
  // an output written in place of that input is not read back.
  mix_dry_wet_chn(dst_arr[1], src_arr[1], wet_arr[1], wet, nbr_spl);
  mix_dry_wet_chn(dst_arr[0], src_arr[0], wet_arr[0], wet, nbr_spl);
}

void SanguelDsp::mix_dry_wet_mono(float* dst_ptr, const float* src_ptr, long nbr_spl) {
  mix_dry_wet_chn(dst_ptr, src_ptr, _buf_work[0], float(_dry_wet_ptr->get_val()), nbr_spl);
}

// Delay line -------------------------------------------------------------------------------------

[[gnu::always_inline]] inline void SanguelDsp::prepare_delay_read(int chn, long nbr_spl) {
  // Every position the read may touch, from the longer length behind the write position to
  // one past the block at the shorter.
  // While the ring fills, its stale part is zeroed ahead of the read, a sub-block's span at a
  // time, rather than a few frames at every sub-block.
  const long lo = std::min(_dly_len, _dly_len_old);
  const long hi = std::max(_dly_len, _dly_len_old);
  const long pos = (_dly_write_pos - hi) & _dly_buf_mask;
  const long len = hi - lo + nbr_spl + 1;
  if (!_dly_fresh_arr[chn].is_ready(_dly_zeroed_arr[chn], pos, len)) [[unlikely]] zero_delay_ahead(chn, pos, len);
}

// Out of line: a short sub-block comes here once in many.
[[gnu::noinline]] void SanguelDsp::zero_delay_ahead(int chn, long pos, long len) {
  _dly_fresh_arr[chn].before_read_ahead(_dly_buf_arr[chn].data(), _dly_zeroed_arr[chn], pos, len, MAX_BLOCK);
}

[[gnu::always_inline]] inline void SanguelDsp::mix_delayed_data(int chn, const float* src_ptr, long nbr_spl) {
  if (_dly_active_flag) prepare_delay_read(chn, nbr_spl);
  if (!_dly_active_flag) {
    copy_frames(_buf_work[chn], src_ptr, nbr_spl);
  } else if (_dly_len == _dly_len_old) {
    mix_delayed_data_ct(chn, src_ptr, nbr_spl);
  } else if (std::labs(_dly_len - _dly_len_old) < 2 * nbr_spl) {
    mix_delayed_data_vt_interp(chn, src_ptr, nbr_spl);
  } else {
    mix_delayed_data_vt_crossfade(chn, src_ptr, nbr_spl);
  }
}

void SanguelDsp::mix_delayed_data_ct(int chn, const float* src_ptr, long nbr_spl) {
  const float g = float(_dly_fdbk_ptr->get_val());
  const float* ring = _dly_buf_arr[chn].data();
  float* work = _buf_work[chn];
  long r = (_dly_write_pos - _dly_len) & _dly_buf_mask;
  if (r + nbr_spl <= _dly_buf_len) {
    // One run, four frames a step (the buffers are apart, each frame's sum as below).
    const __m128 g4 = _mm_set1_ps(g);
    long k = 0;
    for (; k + 4 <= nbr_spl; k += 4) {
      _mm_storeu_ps(work + k, _mm_add_ps(_mm_mul_ps(g4, _mm_loadu_ps(ring + r + k)), _mm_loadu_ps(src_ptr + k)));
    }
    for (; k < nbr_spl; ++k) work[k] = g * ring[r + k] + src_ptr[k];
    work[0] += ANTI_DENORMAL;
    return;
  }
  long i = 0;
  while (i < nbr_spl) {
    const long run = std::min(nbr_spl - i, _dly_buf_len - r);
    for (long k = 0; k < run; ++k) work[i + k] = g * ring[r + k] + src_ptr[i + k];
    work[i] += ANTI_DENORMAL;
    i += run;
    r = (r + run) & _dly_buf_mask;
  }
}

void SanguelDsp::mix_delayed_data_vt_interp(int chn, const float* src_ptr, long nbr_spl) {
  const float g = float(_dly_fdbk_ptr->get_val());
  const float* ring = _dly_buf_arr[chn].data();
  float* work = _buf_work[chn];
  // Position and step in 32.32 fixed point: the read glides from the old length behind the
  // write position to the new one, reached one sample after the block.
  const double step = 1 - double(_dly_len - _dly_len_old) / double(nbr_spl);
  const std::int64_t step_fx = std::int64_t(std::floor(step * 4294967296.0));
  std::int64_t pos_fx = std::int64_t((_dly_write_pos - _dly_len_old) & _dly_buf_mask) * 4294967296LL;
  for (long i = 0; i < nbr_spl; ++i) {
    const std::int64_t k = pos_fx >> 32;
    const float a = ring[k & _dly_buf_mask];
    const float b = ring[(k + 1) & _dly_buf_mask];
    const float phi = float(std::uint32_t(pos_fx & 0xFFFFFFFFLL)) * (1.0f / 4294967296.0f);
    work[i] = (a + phi * (b - a)) * g + src_ptr[i];
    pos_fx += step_fx;
  }
  work[0] += ANTI_DENORMAL;
}

void SanguelDsp::mix_delayed_data_vt_crossfade(int chn, const float* src_ptr, long nbr_spl) {
  const float g = float(_dly_fdbk_ptr->get_val());
  const float* ring = _dly_buf_arr[chn].data();
  float* work = _buf_work[chn];
  const std::int64_t pos_arr[3] = {(_dly_write_pos - _dly_len_old) & _dly_buf_mask,
                                   (_dly_write_pos - _dly_len) & _dly_buf_mask, _dly_write_pos};
  float g_old = g;
  float g_new = 0;
  const float e = g / float(nbr_spl);
  dsp::RingBufferVectorizer rbv(_dly_buf_len);
  rbv.start(nbr_spl, 3, pos_arr);
  long i = 0;
  while (rbv.get_remaining() > 0) {
    const long seg = long(rbv.get_seg_len());
    const float* old_ptr = ring + rbv.get_curs_pos(0);
    const float* new_ptr = ring + rbv.get_curs_pos(1);
    for (long k = 0; k < seg; ++k) {
      work[i + k] = g_old * old_ptr[k] + src_ptr[i + k] + g_new * new_ptr[k];
      g_old -= e;
      g_new += e;
    }
    work[0] += ANTI_DENORMAL;
    i += seg;
    rbv.next();
  }
}

[[gnu::always_inline]] inline void SanguelDsp::write_to_delay(int chn, long nbr_spl) {
  float* ring = _dly_buf_arr[chn].data();
  _dly_fresh_arr[chn].before_write(ring, _dly_write_pos, nbr_spl);
  const float* work = _buf_work[chn];
  const long first = std::min(nbr_spl, _dly_buf_len - _dly_write_pos);
  copy_frames(ring + _dly_write_pos, work, first);
  if (first < nbr_spl) copy_frames(ring, work + first, nbr_spl - first);  // the part past the ring's end
}

// limit_delay_buf for both channels; side by side where the sub-block does not wrap round.
[[gnu::always_inline]] inline void SanguelDsp::limit_delay_bufs(long nbr_spl) {
  if (_dly_write_pos + nbr_spl > _dly_buf_len) {
    limit_delay_buf(0, nbr_spl);
    limit_delay_buf(1, nbr_spl);
    return;
  }
  dsp::RmsDetector* const det[2] = {&_limiter_arr[0], &_limiter_arr[1]};
  float* const ring[2] = {_dly_buf_arr[0].data() + _dly_write_pos, _dly_buf_arr[1].data() + _dly_write_pos};
  const float* const in[2] = {ring[0], ring[1]};
  float level[2];
  dsp::RmsDetectorLanes::analyse_blocks_2(_limiter_coef, det, in, nbr_spl, level);
  for (int chn = 0; chn < 2; ++chn) {
    if (level[chn] > 1) {
      const float scale = 1 / level[chn];
      for (long k = 0; k < nbr_spl; ++k) ring[chn][k] *= scale;
    }
  }
}

void SanguelDsp::load_limiter_coef() {
  const dsp::RmsDetector* const det[2] = {&_limiter_arr[0], &_limiter_arr[1]};
  _limiter_coef.load(det, 2);
}

void SanguelDsp::limit_delay_buf(int chn, long nbr_spl) {
  float* ring = _dly_buf_arr[chn].data();
  long start = _dly_write_pos;
  long left = nbr_spl;
  while (left > 0) {
    const long run = std::min(left, _dly_buf_len - start);
    const float level = _limiter_arr[chn].analyse_block(ring + start, run);
    if (level > 1) {
      const float scale = 1 / level;
      for (long k = 0; k < run; ++k) ring[start + k] *= scale;
    }
    left -= run;
    start = 0;
  }
}

[[gnu::always_inline]] inline void SanguelDsp::update_delay_pos(long nbr_spl) {
  _dly_len_old = _dly_len;
  _dly_write_pos = (_dly_write_pos + nbr_spl) & _dly_buf_mask;
}

void SanguelDsp::update_dly_buffer() {
  const long a = long(std::ceil(4.0 * double(_sample_freq))) + MAX_BLOCK - 1;
  long len = 1;
  while (len <= a) len <<= 1;
  if (len != _dly_buf_len) {
    for (int chn = 0; chn < 2; ++chn) {
      _dly_buf_arr[chn].assign(std::size_t(len), 0.0f);
      _dly_fresh_arr[chn].reset_len(len);
    }
  }
  _dly_buf_len = len;
  _dly_buf_mask = len - 1;
  _dly_write_pos &= _dly_buf_mask;
}

void SanguelDsp::sync_clear_buffers() {
  update_param();
  _amount.clear_buffers();
  _dly_len_old = _dly_len;
  _dly_write_pos = 0;  // the rings are written again from their start
  _env_level = 0;
  if (!std::isfinite(_osc._x) || !std::isfinite(_osc._y)) {
    _osc._x = 1;  // a rotator gone non-finite starts again at phase 0
    _osc._y = 0;
  }
  std::fill(std::begin(_buf_mono), std::end(_buf_mono), 0.0f);
  _phase90_pair.clear_buffers();
  _hpf_pair.clear_buffers();
  for (int chn = 0; chn < 2; ++chn) {
    _env_arr[chn].clear_buffers();
    _hpf_run_arr[chn].clear_buffers();
    _limiter_arr[chn].clear_buffers();
    _dly_fresh_arr[chn].clear();
    std::fill(std::begin(_buf_work[chn]), std::end(_buf_work[chn]), 0.0f);
    std::fill(std::begin(_buf_branch[0][chn]), std::end(_buf_branch[0][chn]), 0.0f);
    std::fill(std::begin(_buf_branch[1][chn]), std::end(_buf_branch[1][chn]), 0.0f);
  }
}
