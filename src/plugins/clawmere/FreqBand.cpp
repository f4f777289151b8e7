#include "clawmere/FreqBand.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "dsp/FastExp2.h"
#include "dsp/LanesInPlace.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double ln_2 = 0.6931471805599453;
constexpr double ln_16 = 2.772588722239781;
constexpr double ln_256 = 5.545177444479562;
constexpr float SLEW_SPEED = 1000;  // full-scale units per second
constexpr float METER_RELEASE = 0.25f;

using ParamSPtr = rezi::PluginInternal::ParamSPtr;

double sinc(double t) { return t == 0 ? 1.0 : std::sin(pi * t) / (pi * t); }

// The table on four samples at a time (its lanes give eval's bits), the rest one by one, at the
// gain, which gain_x4 holds in four lanes (one load, where the broadcast would take three
// instructions). Inline in FreqBand::curve_table, its one caller, which the band's call reaches
// directly.
template <class Table>
[[gnu::always_inline]] inline void shape(float* buf, long n, float gain, const float* gain_x4) {
  const __m128 g = _mm_load_ps(gain_x4);
  // The groups' end in one register, which the rest then starts from.
  const long n4 = n & ~3L;
  for (long i = 0; i < n4; i += 4) {
    _mm_storeu_ps(buf + i, _mm_mul_ps(Table::eval_lanes(_mm_loadu_ps(buf + i)), g));
  }
  for (long i = n4; i < n; ++i) buf[i] = Table::eval(buf[i]) * gain;
}

// The sixteen upsampled values of inputs k - 4 .. k - 1 (k >= 4), in output order four to a
// vector: each input's predecessor (prev for buf[0]) and three steps of a quarter toward it, the
// quarter read from quarter_x4's four lanes.
inline void upsample_group(const float* buf, long k, float prev, const float* quarter_x4, __m128 v[4]) {
  const __m128 cur = _mm_loadu_ps(buf + k - 4);
  if (__builtin_expect(k > 4, 1)) {
    v[0] = _mm_loadu_ps(buf + k - 5);
  } else {
    // The first group's predecessors: prev, then its own first three inputs a lane up.
    v[0] = _mm_move_ss(_mm_shuffle_ps(cur, cur, _MM_SHUFFLE(2, 1, 0, 0)), _mm_set_ss(prev));
  }
  const __m128 step = _mm_mul_ps(_mm_sub_ps(cur, v[0]), _mm_load_ps(quarter_x4));
  v[1] = _mm_add_ps(v[0], step);
  v[2] = _mm_add_ps(v[1], step);
  v[3] = _mm_add_ps(v[2], step);
  _MM_TRANSPOSE4_PS(v[0], v[1], v[2], v[3]);
}

// A curve of arithmetic on four samples at a time, lanes(x, rows) giving fnc's bits lane by
// lane, the rest one by one. Written with vectors, the constants are rows of four lanes, each
// read from memory where an operation takes it as its operand: through a pointer the compiler
// cannot follow, so that it neither builds them in registers at every call nor keeps them
// there across the loop. Inline in FreqBand::curve_map, its one caller, which the band's call
// reaches directly.
template <class Lanes, class Fnc>
[[gnu::always_inline]] inline void map(float* buf, long n, const float (*rows)[4], Lanes lanes, Fnc fnc) {
  const long n4 = n & ~3L;  // as in shape
  for (long i = 0; i < n4; i += 4) {
    const float(*c)[4] = rows;
    __asm__("" : "+r"(c));
    _mm_storeu_ps(buf + i, lanes(_mm_loadu_ps(buf + i), c));
  }
  for (long i = n4; i < n; ++i) buf[i] = fnc(buf[i]);
}

// The rows of map's constants, each value in four lanes.
struct MapRows {
  alignas(16) float v[4][4];
};
constexpr MapRows map_rows(float a, float b, float c, float d) {
  return {{{a, a, a, a}, {b, b, b, b}, {c, c, c, c}, {d, d, d, d}}};
}
inline __m128 row(const float (*c)[4], int r) { return _mm_load_ps(c[r]); }


}  // namespace

double FreqBand::FncTubeAtan::operator()(double x) const { return std::atan(x * 1.5707963267948966) * 0.6366197723675814; }
double FreqBand::FncTubeInv::operator()(double x) const { return x / (std::fabs(x) + 1); }
double FreqBand::FncTubeLog::operator()(double x) const { return x >= 0 ? std::log(1 + x) : -std::log(1 - x); }
double FreqBand::FncTubeDizi::operator()(double x) const {
  return x >= 0 ? 1 - std::exp(-x) * std::cos(x) : std::exp(x) * std::cos(x) - 1;
}
double FreqBand::FncTubeAsym1::operator()(double x) const {
  return (std::exp(x) - std::exp(-x * (1 + std::exp(-0.75 * std::sqrt(std::fabs(x)))))) / (std::exp(x) + std::exp(-x));
}
double FreqBand::FncTubeAsym3::operator()(double x) const {
  return (std::exp(x - 1) - std::exp(-x) - 0.36787944117144233 + 1) / (std::exp(x - 1) + std::exp(-x));
}
double FreqBand::FncPunch::operator()(double x) const { return std::sin(x); }
double FreqBand::FncDizi1::operator()(double x) const {
  return x >= 0 ? 1 - std::exp(-x) + sinc(x - 3) : std::exp(x) - 1 - sinc(x + 3);
}

const float FreqBand::_dpgain[NBR_TYPES] = {1, 1, 1, 1, 1, 1.25f, 1.25f, 1, 1, 1, 1, 1, 1};
const float FreqBand::_dpvol[NBR_TYPES] = {1, 1, 1, 1, 1, 0.8f, 0.8f, 1, 1, 1, 1, 1, 1};

namespace {

// fastexp2's body, inline in compress's loop as well: a call there costs the loop its
// registers at every sample above the threshold. The power in lane 0 of the lanes' form, which
// gives the scalar's bits: the clamped exponent is well inside the range where its floor by
// truncation is exact, and it needs no test for the range as the scalar's floor does.
[[gnu::always_inline]] inline float clamped_exp2(float u) {
  const float lim = u > -126.0f ? (u < 127.0f ? u : 127.0f) : -126.0f;
  return _mm_cvtss_f32(dsp::fast_exp2_lanes(_mm_set1_ps(lim)));
}

}  // namespace

float FreqBand::fastlog2(float v) { return dsp::fast_log2(v); }

float FreqBand::fastexp2(float u) { return clamped_exp2(u); }

FreqBand::FreqBand() {
  TableTubeAtan::init_coef();
  TableTubeInv::init_coef();
  TableTubeLog::init_coef();
  TableTubeDizi::init_coef();
  TableTubeAsym1::init_coef();
  TableTubeAsym3::init_coef();
  TablePunch::init_coef();
  TableDizi1::init_coef();
  _env_rms.set_hold_time(0);
  _meter_env.set_attack_time(0);
  _meter_env.set_hold_time(0);
  _meter_env.set_release_time(METER_RELEASE);
  _meter_env.update_param();
  _meter_rms.set_analysis_time(0.03f);
}

int FreqBand::init(rezi::PluginInternal& plugin, int band) {
  static constexpr double def_arr[NBR_PARAM] = {0.5, 0, 1, 0, 1, 0, 0};
  rezi::ParamNumbered* numbered[NBR_PARAM - 1] = {new ParamCharacter, new ParamIntensity, new ParamDistoAmount,
                                                  new ParamDistoType, new ParamBandVolume, new ParamSolo};
  ParamSPtr sp_arr[NBR_PARAM];
  for (int k = 0; k < NBR_PARAM - 1; ++k) {
    sp_arr[k] = ParamSPtr(numbered[k]);
    numbered[k]->init(def_arr[k], 0, band);
    _param_arr[k] = numbered[k];
  }
  auto* reserved = new rezi::ParamReserved;
  sp_arr[P_RESERVED] = ParamSPtr(reserved);
  reserved->init(0, 0);
  _param_arr[P_RESERVED] = reserved;
  for (int k = 0; k < NBR_PARAM; ++k) plugin.register_param(sp_arr[k], -1);
  for (rezi::NormalizedParamInterface* p : _param_arr) p->set_notified(this);
  update_param();
  update_oversampled_param();
  clear_buffers();
  return 0;
}

void FreqBand::set_default_state() {
  static constexpr double def_arr[NBR_PARAM] = {0.5, 0, 1, 0, 1, 0, 0};
  for (int k = 0; k < NBR_PARAM; ++k) _param_arr[k]->set_val(def_arr[k]);
  clear_buffers();
}

void FreqBand::set_sample_freq(float fs) {
  _sample_freq = fs;
  _env_rms.set_sample_freq(fs);
  move_serial();
  update_param();
  update_oversampled_param();
}

void FreqBand::clear_buffers() {
  take_back_level();
  _detour = 0;
  _prev_spl = 0;
  _slew_state = 0;
  _meter_rms.clear_buffers();
  _meter_env.clear_buffers();
  _meter_level.store(0, std::memory_order_relaxed);
  _env_rms.clear_buffers();
}

void FreqBand::notify(rezi::NotifierInterface& /*source*/) {
  _param_changed.store(true, std::memory_order_release);
  if (_wake != nullptr) _wake->store(true, std::memory_order_release);
}

void FreqBand::update_param() {
  if (_param_arr[0] == nullptr) return;
  take_back_level();
  _param_changed.store(false, std::memory_order_relaxed);
  _character = float(_param_arr[P_CHARACTER]->get_val());
  _intensity = float(_param_arr[P_INTENSITY]->get_val());
  _disto_amount = float(_param_arr[P_DIST_AMNT]->get_val());
  const double t = std::floor(_param_arr[P_DIST_TYPE]->get_val() + 0.5);
  _disto_type = std::int32_t(t >= 0 && t < double(NBR_TYPES) ? t : 0);
  _curve = _curve_arr[_disto_type];
  select_rate_curve();
  _volume = float(_param_arr[P_VOLUME]->get_val());
  _solo_on.store(std::floor(_param_arr[P_SOLO]->get_val() + 0.5) == 1, std::memory_order_relaxed);

  const double a = _character;
  const double e = _intensity;
  const float release = float(0.25 * std::exp(-ln_16 * a));
  const double c = a >= 0.5 ? 2 * a - 1 : 8 * a - 4;
  const float l = float(std::exp(ln_2 * c));
  const float m = float(std::exp(-ln_256 * (e < 0.5 ? 0.5 * e : 1.5 * e - 0.5)));
  _env_rms.set_attack_time(0.0005f);
  _env_rms.set_release_time(release);
  _comp_exp = (l - 1) * 0.5f;
  const float k = std::sqrt(l) >= l ? l - 1 : std::sqrt(l) - 1;
  const float prev_gain = _pre_gain;
  _pre_gain = _dpgain[_disto_type] * _disto_amount * expf(logf(m) * k);
  const float mg = m * _pre_gain;
  _thr_pow = mg * mg;
  _thr_log2 = fastlog2(_thr_pow);
  _band_gain = _dpvol[_disto_type] * _volume;
  // The detector follows the square of the driven signal: a new drive moves it by the square of
  // the gain's ratio.
  if (prev_gain != _pre_gain && prev_gain > 0) {
    const float ratio = _pre_gain / prev_gain;
    _env_rms.sqr_env *= ratio * ratio;
  }
  move_serial();
  update_final_volume();
}

void FreqBand::set_oversampling(bool flag) {
  if (flag == _oversampling) return;
  _oversampling = flag;
  select_rate_curve();
  update_oversampled_param();
}

void FreqBand::update_oversampled_param() {
  const float rate = _oversampling ? 4 * _sample_freq : _sample_freq;
  _slew_step = SLEW_SPEED / rate;
  _meter_rms.set_sample_freq(rate);
  _meter_env.set_sample_freq(rate);
}

void FreqBand::set_master_vol(float vol) {
  _master_vol = vol;
  update_final_volume();
}

void FreqBand::process_block(float* buf, long nbr_spl, bool meter_flag) {
  if (nbr_spl <= 0) return;
  compress(buf, nbr_spl);
  shape_block(buf, nbr_spl, meter_flag);
}

// Inline in shape_each, its one caller: a short block's bands each pay a call less.
// The block is not empty.
[[gnu::always_inline]] inline void FreqBand::shape_one(float* buf, long nbr_spl, bool meter_flag) {
  _rate_curve(*this, buf, nbr_spl);
  if (meter_flag) {
    const long len = _oversampling ? 4 * nbr_spl : nbr_spl;
    const float rms = _meter_rms.analyse_block(buf, len);
    _meter_level.store(_meter_env.process_block(rms, len), std::memory_order_relaxed);
  }
}

void FreqBand::shape_block(float* buf, long nbr_spl, bool meter_flag) {
  FreqBand* const b[1] = {this};
  float* const buf_arr[1] = {buf};
  shape_blocks(b, 1, buf_arr, nbr_spl, meter_flag);
}

void FreqBand::shape_each(FreqBand* const b[], int nbr_bands, float* const buf[], long nbr_spl, bool meter_flag) {
  if (nbr_spl <= 0) return;
  for (int k = 0; k < nbr_bands; ++k) b[k]->shape_one(buf[k], nbr_spl, meter_flag);
}

void FreqBand::remeasure(const float* buf, long nbr_spl) {
  take_back_level();
  const float g = _pre_gain;
  float& p = _env_rms.sqr_env;
  // A cleared detector has heard nothing to replace.
  if ((_detour & DETOUR_REMEASURE) != 0 && p > 0) {
    double e = 0;
    for (long i = 0; i < nbr_spl; ++i) e += double(buf[i]) * double(buf[i]);
    p = float(e / double(nbr_spl)) * g * g;
  }
  _detour &= std::uint8_t(~DETOUR_REMEASURE);
}

// The level taken back and the remeasure, then the block: out of line, so that compress reaches
// it by a jump and keeps its loop in the registers a call may use, without saving any at each
// call.
[[gnu::noinline]] void FreqBand::remeasure_compress(float* buf, long nbr_spl) {
  remeasure(buf, nbr_spl);
  compress(buf, nbr_spl);
}

void FreqBand::compress(float* buf, long nbr_spl) {
  if (_detour != 0) [[unlikely]] {
    remeasure_compress(buf, nbr_spl);  // remeasure takes the level back and lowers both flags
    return;
  }
  const float g = _pre_gain;
  const float thr = _thr_pow;
  const float thr_log2 = _thr_log2;
  const float r = _comp_exp;
  const float a_att = _env_rms.attack_coef;
  const float a_rel = _env_rms.release_coef;
  float p = _env_rms.sqr_env;
  std::int64_t h = _env_rms.hold_count;
  const std::int64_t hold_len = _env_rms.hold_len;
  float zero = 0;
  // The samples by a pointer to the block's end: an index would hold a register more.
  float* const end = buf + nbr_spl;
  for (float* q = buf; q < end; ++q) {
    // Kept in a register through the loop, where the compiler would make it again at every
    // sample to free one for the gain's arithmetic.
    __asm__("" : "+x"(zero));
    float y = *q * g;
    const float d = y * y - p;
    if (d > zero) {
      p += d * a_att;
      h = hold_len;
    } else if (h >= 1) {
      --h;
    } else {
      p += d * a_rel;
    }
    if (p > thr) y *= clamped_exp2((dsp::fast_log2(p) - thr_log2) * r);
    *q = y;
  }
  _env_rms.sqr_env = p;
  _env_rms.hold_count = h;
}

// The detectors' levels of the bands (a lane past the bands repeating band 0), and back into
// them, the last first: band 0's own lane comes last.
[[gnu::always_inline]] inline __m128 FreqBand::load_levels(const FreqBand* const band[4]) {
  return _mm_setr_ps(band[0]->_env_rms.sqr_env, band[1]->_env_rms.sqr_env, band[2]->_env_rms.sqr_env,
                     band[3]->_env_rms.sqr_env);
}

[[gnu::always_inline]] inline void FreqBand::store_levels(FreqBand* const band[4], __m128 p) {
  band[3]->_env_rms.sqr_env = _mm_cvtss_f32(_mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3)));
  band[2]->_env_rms.sqr_env = _mm_cvtss_f32(_mm_movehl_ps(p, p));
  band[1]->_env_rms.sqr_env = _mm_cvtss_f32(_mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1)));
  band[0]->_env_rms.sqr_env = _mm_cvtss_f32(p);
}

void FreqBand::put_back_levels(CompressLanesSettings& settings) {
  if (!settings.levels_lent) return;
  store_levels(settings.lender, settings.level);
  for (FreqBand* q : settings.lender) q->_detour &= std::uint8_t(~DETOUR_LEVEL_LENT);
  settings.levels_lent = false;
  settings.steady = false;
}

template <bool HOLD>
[[gnu::always_inline]] inline __m128 FreqBand::run_compress_lanes(const CompressLanesSettings& settings,
                                                                  FreqBand* const band[4], int nbr_bands,
                                                                  float* const buf[], long nbr_spl, __m128 p) {
  const FreqBand* const* f = band;
  const __m128 g = settings.g;
  const __m128 thr = settings.thr;
  const __m128 thr_log2 = settings.thr_log2;
  const __m128 r = settings.r;
  const __m128 a_att = settings.a_att;
  const __m128 a_rel = settings.a_rel;
  const __m128i hold_len = settings.hold_len;
  __m128i h = _mm_setzero_si128();
  if constexpr (HOLD) {
    h = _mm_setr_epi32(std::int32_t(f[0]->_env_rms.hold_count), std::int32_t(f[1]->_env_rms.hold_count),
                       std::int32_t(f[2]->_env_rms.hold_count), std::int32_t(f[3]->_env_rms.hold_count));
  }
  const __m128 zero = _mm_setzero_ps();
  const __m128 lo = _mm_set1_ps(-126.0f);
  const __m128 hi = _mm_set1_ps(127.0f);
  // compress's step: a rise moves by the attack and re-arms the hold, a fall waits while the
  // hold lasts, then moves by the release; above the threshold the gain of fastexp2.
  dsp::run_lanes_in_place(buf, nbr_bands, nbr_spl, [&](__m128 x) {
    __m128 y = _mm_mul_ps(x, g);
    const __m128 d = _mm_sub_ps(_mm_mul_ps(y, y), p);
    const __m128 up = _mm_cmpgt_ps(d, zero);
    const __m128 moved = _mm_add_ps(p, _mm_mul_ps(d, dsp::select_lanes(up, a_att, a_rel)));
    if constexpr (HOLD) {
      const __m128i wait = _mm_andnot_si128(_mm_castps_si128(up), _mm_cmpgt_epi32(h, _mm_setzero_si128()));
      p = dsp::select_lanes(_mm_castsi128_ps(wait), p, moved);
      h = _mm_castps_si128(
          dsp::select_lanes(up, _mm_castsi128_ps(hold_len), _mm_castsi128_ps(_mm_add_epi32(h, wait))));
    } else {
      p = moved;
    }
    const __m128 over = _mm_cmpgt_ps(p, thr);
    if (_mm_movemask_ps(over) == 0) return y;
    const __m128 u = _mm_mul_ps(_mm_sub_ps(dsp::fast_log2_lanes(p), thr_log2), r);
    const __m128 lim = dsp::select_lanes(_mm_cmpgt_ps(u, lo), _mm_min_ps(u, hi), lo);
    return dsp::select_lanes(over, _mm_mul_ps(y, dsp::fast_exp2_lanes(lim)), y);
  });
  // The counters stored as the levels are, the last first.
  (void)nbr_bands;
  if constexpr (HOLD) {
    band[3]->_env_rms.hold_count = _mm_cvtsi128_si32(_mm_shuffle_epi32(h, _MM_SHUFFLE(3, 3, 3, 3)));
    band[2]->_env_rms.hold_count = _mm_cvtsi128_si32(_mm_shuffle_epi32(h, _MM_SHUFFLE(2, 2, 2, 2)));
    band[1]->_env_rms.hold_count = _mm_cvtsi128_si32(_mm_shuffle_epi32(h, _MM_SHUFFLE(1, 1, 1, 1)));
    band[0]->_env_rms.hold_count = _mm_cvtsi128_si32(h);
  }
  return p;
}

// Out of line, apart from the other paths' set-up: the loop keeps its registers to itself.
[[gnu::noinline]] void FreqBand::run_steady_lanes(CompressLanesSettings& settings, FreqBand* const* /*b*/,
                                                  int nbr_bands, float* const buf[], long nbr_spl) {
  settings.level = run_compress_lanes<false>(settings, settings.lender, nbr_bands, buf, nbr_spl, settings.level);
}

[[gnu::noinline]] void FreqBand::look_compress_lanes(CompressLanesSettings& settings, FreqBand* const b[],
                                                     int nbr_bands, float* const buf[], long nbr_spl) {
  if (nbr_spl <= 0) return;
  // Lanes past the bands repeat band 0 and are never stored. The bands in an array of the
  // function's own, which the stores into them cannot reach.
  FreqBand* band[4];
  for (int k = 0; k < 4; ++k) band[k] = b[k < nbr_bands ? k : 0];
  const FreqBand* const* f = band;
  const auto env_lanes = [&f](auto get) {
    return _mm_setr_ps(get(f[0]->_env_rms), get(f[1]->_env_rms), get(f[2]->_env_rms), get(f[3]->_env_rms));
  };
  const auto count_lanes = [&f](std::int64_t dsp::EnvFollowerRms::*m) {
    return _mm_setr_epi32(std::int32_t(f[0]->_env_rms.*m), std::int32_t(f[1]->_env_rms.*m),
                          std::int32_t(f[2]->_env_rms.*m), std::int32_t(f[3]->_env_rms.*m));
  };
  // Beyond the range of 32 bits (the lanes' width for the hold counters).
  const auto wide_count = [](std::int64_t v) { return std::uint64_t(v) + 0x80000000u > 0xffffffffu; };
  bool same = settings.band[0] != nullptr;
  if (settings.sink != nullptr) {
    same = same && settings.sink_seen == *settings.sink;
  } else {
    for (int k = 0; k < 4; ++k) same = same && settings.band[k] == f[k] && settings.serial[k] == f[k]->_settings_serial;
  }
  if (!same) {
    put_back_levels(settings);  // to the bands they were taken from
    if (settings.sink != nullptr) settings.sink_seen = *settings.sink;
    const auto lanes = [&f](float FreqBand::*m) { return _mm_setr_ps(f[0]->*m, f[1]->*m, f[2]->*m, f[3]->*m); };
    settings.g = lanes(&FreqBand::_pre_gain);
    settings.thr = lanes(&FreqBand::_thr_pow);
    settings.thr_log2 = lanes(&FreqBand::_thr_log2);
    settings.r = lanes(&FreqBand::_comp_exp);
    settings.a_att = env_lanes([](const dsp::EnvFollowerRms& e) { return e.attack_coef; });
    settings.a_rel = env_lanes([](const dsp::EnvFollowerRms& e) { return e.release_coef; });
    settings.hold_len = count_lanes(&dsp::EnvFollowerRms::hold_len);
    settings.wide_len = false;
    settings.no_hold = true;
    for (int k = 0; k < 4; ++k) {
      settings.band[k] = f[k];
      settings.serial[k] = f[k]->_settings_serial;
      settings.wide_len = settings.wide_len || wide_count(f[k]->_env_rms.hold_len);
      settings.no_hold = settings.no_hold && f[k]->_env_rms.hold_len == 0;
    }
    settings.idle = false;
  }
  // Without a hold length and with every counter at 0, the counters stay 0: the hold is left
  // out of the loop. A hold length or counter beyond the lanes' range takes the plain form. The
  // same look tells whether a band has to remeasure (seldom). A repeated lane repeats band 0's
  // answer. Idle since the last look (no hold length, every counter 0, no remeasure), the
  // bands are not looked at again until their settings are gathered again: the counters stay 0
  // (the plain form and a clearing keep them so) and a remeasure moves the band's serial on.
  bool hold = false;
  if (!settings.idle) {
    std::int64_t held = 0;
    bool remeasure = false;
    for (const FreqBand* q : band) {
      held |= q->_env_rms.hold_count;
      remeasure |= (q->_detour & DETOUR_REMEASURE) != 0;
    }
    hold = !settings.no_hold || held != 0;
    if (hold) {
      bool wide = settings.wide_len;
      for (const FreqBand* q : band) wide |= wide_count(q->_env_rms.hold_count);
      if (wide) {
        for (int j = 0; j < nbr_bands; ++j) b[j]->compress(buf[j], nbr_spl);
        return;
      }
    }
    if (remeasure) {
      for (int k = 0; k < nbr_bands; ++k) b[k]->take_remeasure(buf[k], nbr_spl);
    }
    settings.idle = !hold;
  }
  // A band's own path and a change of the bands take lent levels back: lent, they are these
  // bands' still.
  const __m128 p0 = settings.levels_lent ? settings.level : load_levels(band);
  // The loop with the hold in every call but the steady one's: without a hold (the lengths and
  // counters at 0) it gives the plain form's bits and leaves the counters at 0.
  const __m128 p = run_compress_lanes<true>(settings, band, nbr_bands, buf, nbr_spl, p0);
  if (!settings.keep_levels) {
    store_levels(band, p);
    return;
  }
  settings.level = p;
  if (!settings.levels_lent) {
    settings.levels_lent = true;
    for (int k = 0; k < 4; ++k) {
      settings.lender[k] = band[k];
      band[k]->_detour |= DETOUR_LEVEL_LENT;
      band[k]->_level_holder = &settings;
    }
  }
  settings.steady = settings.idle && settings.sink != nullptr;
}

void FreqBand::oversample_block(float* buf, long nbr_spl) {
  if (nbr_spl <= 0) return;
  const float last = buf[nbr_spl - 1];
  // From the end down, four input samples at a time: a group's sixteen outputs start at four
  // times its first index, past every input still to be read. The first sample's predecessor
  // is the last one of the previous block.
  long k = nbr_spl;
  for (; k >= 4; k -= 4) {
    __m128 v[4];
    upsample_group(buf, k, _prev_spl, _quarter_x4, v);
    float* out = buf + 4 * (k - 4);
    for (int j = 0; j < 4; ++j) _mm_storeu_ps(out + 4 * j, v[j]);
  }
  while (--k >= 0) {
    const float prev = k > 0 ? buf[k - 1] : _prev_spl;
    const float step = (buf[k] - prev) * 0.25f;
    float v = prev;
    float* out = buf + 4 * k;
    out[0] = v;
    v += step;
    out[1] = v;
    v += step;
    out[2] = v;
    v += step;
    out[3] = v;
  }
  _prev_spl = last;
}

// Inline in os_curve_table, its one caller.
template <class Table>
[[gnu::always_inline]] inline void FreqBand::oversample_shape(float* buf, long nbr_spl) {
  // oversample_block's groups, each group's sixteen values through the table and the gain
  // before they are stored; the inputs left over are upsampled alone, then shaped.
  const float last = buf[nbr_spl - 1];
  const __m128 g = _mm_load_ps(_final_gain_x4);
  long k = nbr_spl;
  for (; k >= 4; k -= 4) {
    __m128 v[4];
    upsample_group(buf, k, _prev_spl, _quarter_x4, v);
    float* out = buf + 4 * (k - 4);
    for (int j = 0; j < 4; ++j) _mm_storeu_ps(out + 4 * j, _mm_mul_ps(Table::eval_lanes(v[j]), g));
  }
  if (k > 0) {
    oversample_rest<Table>(buf, k, last);
    return;
  }
  _prev_spl = last;
}

// The first k inputs, after the previous block's last sample, then last as the next block's
// predecessor. Out of line, reached by a jump: oversample_shape makes no call of its own, and
// so saves no registers at every call.
template <class Table>
[[gnu::noinline]] void FreqBand::oversample_rest(float* buf, long k, float last) {
  oversample_block(buf, k);
  curve_table<Table>(*this, buf, 4 * k);
  _prev_spl = last;
}

template <class Table>
void FreqBand::os_curve_table(FreqBand& band, float* buf, long nbr_spl) {
  band.oversample_shape<Table>(buf, nbr_spl);
}

template <FreqBand::Curve CURVE>
void FreqBand::os_curve_after(FreqBand& band, float* buf, long nbr_spl) {
  band.oversample_block(buf, nbr_spl);
  CURVE(band, buf, 4 * nbr_spl);
}

float FreqBand::slew(float v) {
  if (!(_slew_step > std::fabs(v - _slew_state))) {
    v = v > _slew_state ? _slew_state + _slew_step : _slew_state - _slew_step;
  }
  _slew_state = v;
  return v;
}

// Type t's curve at the band's output gain. The slew curves run in distort_slewed: their loops
// call out and need registers saved, which would cost every other curve's call the saves. A
// table's stays out of line, for oversample_shape's leftover inputs as well.
template <class Table>
[[gnu::noinline]] void FreqBand::curve_table(FreqBand& band, float* buf, long nbr_spl) {
  shape<Table>(buf, nbr_spl, band._final_gain, band._final_gain_x4);
}

template <int TYPE>
void FreqBand::curve_map(FreqBand& band, float* buf, long nbr_spl) {
  const float f = band._final_gain;
  const float* const g = band._final_gain_x4;
  if constexpr (TYPE == 6) {
    // min and max with the bound first keep a NaN, as the comparisons do.
    static constexpr MapRows rows = map_rows(-1.0f, 1.0f, 0.0f, 0.0f);
    map(
        buf, nbr_spl, rows.v,
        [g](__m128 x, const float (*c)[4]) { return _mm_mul_ps(_mm_max_ps(row(c, 0), _mm_min_ps(row(c, 1), x)), _mm_load_ps(g)); },
        [f](float x) { return (x < -1 ? -1.0f : (x > 1 ? 1.0f : x)) * f; });
  } else {
    constexpr float off = TYPE == 7 ? 0.5f : -0.5f;
    constexpr float lin = TYPE == 7 ? 0.5f : 1.5f;
    // The absolute value's mask, off, lin and 1.
    static constexpr MapRows rows = map_rows(std::bit_cast<float>(0x7fffffffu), off, lin, 1.0f);
    map(
        buf, nbr_spl, rows.v,
        [g](__m128 x, const float (*c)[4]) {
          const __m128 a = _mm_and_ps(x, row(c, 0));
          const __m128 num = _mm_mul_ps(_mm_mul_ps(x, _mm_add_ps(a, row(c, 1))), _mm_load_ps(g));
          const __m128 den = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(x, x), _mm_mul_ps(row(c, 2), a)), row(c, 3));
          return _mm_div_ps(num, den);
        },
        [f](float x) {
          const float a = std::fabs(x);
          return x * (a + off) * f / (x * x - lin * a + 1);
        });
  }
}

void FreqBand::curve_slewed(FreqBand& band, float* buf, long nbr_spl) {
  band.distort_slewed(buf, nbr_spl, band._final_gain);
}

const FreqBand::Curve FreqBand::_curve_arr[NBR_TYPES] = {
    &curve_table<TableTubeAtan>, &curve_table<TableTubeInv>,   &curve_table<TableTubeLog>,
    &curve_table<TableTubeDizi>, &curve_table<TableTubeAsym1>, &curve_table<TableTubeAsym3>,
    &curve_map<6>,               &curve_map<7>,                &curve_map<8>,
    &curve_table<TablePunch>,    &curve_table<TableDizi1>,     &curve_slewed,
    &curve_slewed};

const FreqBand::Curve FreqBand::_os_curve_arr[NBR_TYPES] = {
    &os_curve_table<TableTubeAtan>,  &os_curve_table<TableTubeInv>,   &os_curve_table<TableTubeLog>,
    &os_curve_table<TableTubeDizi>,  &os_curve_table<TableTubeAsym1>, &os_curve_table<TableTubeAsym3>,
    &os_curve_after<&curve_map<6>>,  &os_curve_after<&curve_map<7>>,  &os_curve_after<&curve_map<8>>,
    &os_curve_table<TablePunch>,     &os_curve_table<TableDizi1>,     &os_curve_after<&curve_slewed>,
    &os_curve_after<&curve_slewed>};

[[gnu::noinline]] void FreqBand::distort_slewed(float* buf, long nbr_spl, float f) {
  if (_disto_type == 11) {
    for (long i = 0; i < nbr_spl; ++i) buf[i] = slew(TableTubeAtan::eval(buf[i])) * f;
  } else {
    for (long i = 0; i < nbr_spl; ++i) buf[i] = TableTubeAtan::eval(slew(buf[i])) * f;
  }
}
