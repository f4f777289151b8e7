/*
 * Runs a band's distortion in place: init builds the processors, a tick moves the controls and may
 * swap the current pair, and the block calls then send samples through that pair and its DC
 * blockers. _cur_arr and _prev_arr are plain pointers into _type_arr, so they must be dropped
 * before that array is emptied or rebuilt. _fade_count links the two halves: a tick sets it when
 * it swaps pairs, and the block calls count it down. The forms for two, three and four stages join
 * the work of stages whose _pair_flag is set, and otherwise fall back to smaller groups.
 */
#include "grindace/BandDistoModule.h"

#include "dsp/LanesInPlace.h"
#include "grindace/DistType.h"
#include "zolt/dsp/BasicMixing.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <cmath>

#include <emmintrin.h>

BandDistoModule::BandDistoModule() {
  for (dsp::ParamInertia* p : {&_pre_gain, &_add_param, &_bias}) {
    p->set_inertia_time(0.1f);
    p->set_sample_freq(_sample_freq);
  }
  // Jumps rather than set_val, so a new stage starts at unity gain with no glide pending.
  _pre_gain.jump(1);
  _add_param.jump(0);
  _bias.jump(0);
  update_dc_coefs();
}

int BandDistoModule::init(WorkBufArray* buf_ptr) {
  zolt::dsp::BasicMixing::setup();
  _ready_flag = false;
  // Cleared before the array is touched, since these point at processors that the loop below may
  // replace. note_pair then turns _pair_flag off, which sends joint calls to the single-stage
  // path.
  _cur_arr[0] = _cur_arr[1] = nullptr;
  _prev_arr[0] = _prev_arr[1] = nullptr;
  note_pair();
  _buf_ptr = buf_ptr;
  if (buf_ptr == nullptr) {
    return -1;
  }
  try {
    _type_arr.resize(DistType::NBR_TYPES);
    const DistoFactory& factory = DistoFactory::use_instance();
    for (int t = 0; t < DistType::NBR_TYPES; ++t) {
      // On an error the pairs built so far stay in _type_arr, but _ready_flag is still false, so
      // use_type returns null and no tick selects one of them.
      const int ret = factory.create_gain_mapped_disto(_type_arr[std::uint64_t(t)], t);
      if (ret != 0) {
        return ret;
      }
    }
  } catch (...) {
    // A pair may be left half built: the stage stays unusable until the next init.
    return -1;
  }
  _ready_flag = true;
  // After a restore the stored type has no pair yet: the next tick selects it again.
  _type_changed_flag = (_type != 0);
  return 0;
}

void BandDistoModule::restore() {
  // The pointers go before the processors they point at. The type, the control targets and the DC
  // setting are kept for a later init.
  _ready_flag = false;
  _cur_arr[0] = _cur_arr[1] = nullptr;
  _prev_arr[0] = _prev_arr[1] = nullptr;
  note_pair();
  _type_arr.clear();
}

DistoDspInterface* BandDistoModule::use_type(int type, int chn) const {
  if (!_ready_flag) {
    return nullptr;
  }
  // The type is clamped but chn is not: it must be 0 or 1.
  return _type_arr[std::uint64_t(std::clamp(type, 0, DistType::NBR_TYPES - 1))][chn].get();
}

void BandDistoModule::make_room(float fs) {
  for (long t = 0; t < long(_type_arr.size()); ++t) {
    for (int chn = 0; chn < 2; ++chn) {
      // The walk follows the array's real size and skips null entries, so it also works before
      // init, after restore or after an init that stopped halfway.
      if (DistoDspInterface* d = _type_arr[std::uint64_t(t)][chn].get()) d->make_room(fs);
    }
  }
}

void BandDistoModule::set_dc_removal(bool flag) {
  // The states are reset on a real change alone: repeating the same setting must not disturb
  // running filters, while switching on must not resume from old samples.
  if (flag != _dc_flag) {
    _dc_flag = flag;
    for (int chn = 0; chn < 2; ++chn) {
      _dc_cur[chn] = DcBlocker{};
      _dc_prev[chn] = DcBlocker{};
    }
  }
}

void BandDistoModule::update_dc_coefs() {
  // The bilinear transform of s / (s + w): k = 1 / tan(pi f / fs).
  const double k = 1.0 / std::tan(3.14159265358979323846 * double(DC_FREQ) / double(_sample_freq));
  // At 44100 Hz, k is about 2807.5, which gives b0 = 0.99964 and a1 = -0.99929. A constant input
  // makes x - x1 zero, so the output shrinks by the factor 0.99929 per sample towards 0.
  _dc_coef.b0 = float(k / (k + 1));
  _dc_coef.a1 = float((1 - k) / (1 + k));
}

void BandDistoModule::DcBlocker::process_block(float* data_ptr, long nbr_spl, float b0, float a1) {
  // The state lives in locals during the loop and is written back at the end, so consecutive
  // blocks join without a step.
  float x_prev = x1;
  float y = y1;
  for (long i = 0; i < nbr_spl; ++i) {
    const float x = data_ptr[i];
    y = b0 * (x - x_prev) - a1 * y;
    x_prev = x;
    data_ptr[i] = y;
  }
  x1 = x_prev;
  y1 = y;
}

void BandDistoModule::DcBlocker::process_block_pair(DcBlocker& a, float* a_ptr, DcBlocker& b, float* b_ptr,
                                                   long nbr_spl, float b0, float a1) {
  const __m128 b0_v = _mm_set1_ps(b0);
  const __m128 a1_v = _mm_set1_ps(a1);
  __m128 x_prev = _mm_setr_ps(a.x1, b.x1, 0.0f, 0.0f);
  __m128 y = _mm_setr_ps(a.y1, b.y1, 0.0f, 0.0f);
  // Four frames of both read and written at a time; lanes 2 and 3 carry other frames.
  float* const buf[2] = {a_ptr, b_ptr};
  dsp::run_pair_in_place(buf, nbr_spl, [&](__m128 x) {
    y = _mm_sub_ps(_mm_mul_ps(b0_v, _mm_sub_ps(x, x_prev)), _mm_mul_ps(a1_v, y));
    x_prev = x;
    return y;
  });
  // Lanes 0 and 1 hold the two channels' states; the other two lanes belong to no blocker and are
  // dropped.
  alignas(16) float v[4];
  _mm_store_ps(v, x_prev);
  a.x1 = v[0];
  b.x1 = v[1];
  _mm_store_ps(v, y);
  a.y1 = v[0];
  b.y1 = v[1];
}

// Tests no flags: the caller must have checked that DC removal is on for all NB stages, and p must
// list the buffers in stage order, left before right.
template <int NB>
void BandDistoModule::remove_dc_lanes(BandDistoModule* const m[NB], float* const p[2 * NB], long nbr_spl) {
  // Two stages fill one vector, rounded up: 3 stages take 2 vectors, and the second then reads
  // m[2] for both of its halves.
  constexpr int NV = (NB + 1) / 2;
  // A stage's two blockers as one row of four words: x1 and y1 of the left, then of the right.
  static_assert(std::is_standard_layout_v<DcBlocker> && sizeof(DcBlocker) == 2 * sizeof(float) &&
                offsetof(DcBlocker, y1) == sizeof(float));
  auto row = [](BandDistoModule& s) { return reinterpret_cast<float*>(&s._dc_cur[0]); };
  static_assert(std::is_standard_layout_v<DcCoefs> && sizeof(DcCoefs) == 2 * sizeof(float) &&
                offsetof(DcCoefs, a1) == sizeof(float));
  auto load_coefs = [](const BandDistoModule& s) {
    return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&s._dc_coef));
  };
  __m128 b0_v[NV];
  __m128 a1_v[NV];
  __m128 x_prev[NV];
  __m128 y[NV];
  for (int v = 0; v < NV; ++v) {
    // A last stage alone in its vector fills the upper lanes as well; they are never stored.
    BandDistoModule& a = *m[2 * v];
    BandDistoModule& b = *m[std::min(2 * v + 1, NB - 1)];
    // Each stage's b0 and a1 in one load, the two stages' interleaved, each then doubled for
    // its two lanes.
    const __m128 coef = _mm_unpacklo_ps(load_coefs(a), load_coefs(b));  // b0 b0' a1 a1'
    b0_v[v] = _mm_unpacklo_ps(coef, coef);
    a1_v[v] = _mm_unpackhi_ps(coef, coef);
    const __m128 row_a = _mm_loadu_ps(row(a));
    const __m128 row_b = _mm_loadu_ps(row(b));
    // Sorts the rows x1 y1 x1 y1 of stages a and b into one vector of x1 and one of y1, both in
    // lane order a left, a right, b left, b right.
    x_prev[v] = _mm_shuffle_ps(row_a, row_b, _MM_SHUFFLE(2, 0, 2, 0));
    y[v] = _mm_shuffle_ps(row_a, row_b, _MM_SHUFFLE(3, 1, 3, 1));
  }
  // Four samples of each buffer loaded, transposed to four vectors of the four lanes, stepped and
  // transposed back.
  dsp::run_vectors_in_place<NV>(p, 2 * NB, nbr_spl, [&](int v, __m128 x) {
    // y must be computed before x_prev takes the new input, as it needs the previous one.
    y[v] = _mm_sub_ps(_mm_mul_ps(b0_v[v], _mm_sub_ps(x, x_prev[v])), _mm_mul_ps(a1_v[v], y[v]));
    x_prev[v] = x;
    return y[v];
  });
  for (int v = 0; v < NV; ++v) {
    // The unpacking undoes the shuffles above: the low half gives the first stage's row, the high
    // half the second's. With an odd NB the last high half is a duplicate and is skipped.
    _mm_storeu_ps(row(*m[2 * v]), _mm_unpacklo_ps(x_prev[v], y[v]));
    if (2 * v + 1 < NB) _mm_storeu_ps(row(*m[2 * v + 1]), _mm_unpackhi_ps(x_prev[v], y[v]));
  }
}

// The blocker is passed in so that the same code serves the current pair and the one fading out,
// each with its own history.
void BandDistoModule::remove_dc(float* data_ptr, DcBlocker& blk, long nbr_spl) const {
  if (_dc_flag) blk.process_block(data_ptr, nbr_spl, _dc_coef.b0, _dc_coef.a1);
}

void BandDistoModule::set_sample_freq(float fs) {
  _sample_freq = fs;
  update_dc_coefs();
  for (dsp::ParamInertia* p : {&_pre_gain, &_add_param, &_bias}) {
    p->set_sample_freq(fs);
  }
  // The other types are not told here; update_disto_param gives a pair the rate when it selects
  // it.
  for (DistoDspInterface* d : _cur_arr) {
    if (d != nullptr) {
      d->set_sample_freq(fs);
      d->update();
    }
  }
}

void BandDistoModule::set_dist_type(int type) {
  type = std::clamp(type, 0, DistType::NBR_TYPES - 1);
  // Compares with the last requested type, which may still be waiting for a crossfade to end and
  // so differ from the pair that sounds.
  if (type != _type) {
    _type = type;
    _type_changed_flag = true;
  }
}

// The setters only move a target. The processors get the smoothed value from update_disto_param,
// so it stays constant between two ticks.
void BandDistoModule::set_pre_gain(float gain) { _pre_gain.set_val(gain); }
void BandDistoModule::set_bias(float bias) { _bias.set_val(bias); }
void BandDistoModule::set_additional_param(float param) { _add_param.set_val(param); }

void BandDistoModule::tick_changes(long nbr_spl) {
  _pre_gain.tick(nbr_spl);
  _add_param.tick(nbr_spl);
  _bias.tick(nbr_spl);
  update_disto_param();
}

void BandDistoModule::update_disto_param() {
  bool new_flag = false;
  // While a fade runs or the stage is not ready, the flag stays set, which keeps is_busy true and
  // has later ticks try again. _fade_count starts at FADE_LEN, so a first selection waits until
  // 256 samples have passed through the ready stage.
  if (_type_changed_flag && _fade_count == 0 && _ready_flag) {
    _fade_count = FADE_LEN;
    _type_changed_flag = false;
    for (int chn = 0; chn < 2; ++chn) {
      _prev_arr[chn] = _cur_arr[chn];
      _cur_arr[chn] = _type_arr[std::uint64_t(_type)][chn].get();
      // The old pair's filter history moves along with it, so its output continues unbroken
      // through the fade; the new pair starts from a zero state.
      _dc_prev[chn] = _dc_cur[chn];
      _dc_cur[chn] = DcBlocker{};
    }
    new_flag = true;
    note_pair();
  }
  for (DistoDspInterface* d : _cur_arr) {
    if (d == nullptr) {
      continue;
    }
    if (new_flag) {
      // The rate may have changed while this pair was idle, so it is set before the controls and
      // the update.
      d->set_sample_freq(_sample_freq);
    }
    d->set_bias(float(_bias._cur));
    d->set_additional_parameter(float(_add_param._cur));
    d->set_pre_gain(float(_pre_gain._cur));
    d->update();
  }
}

// The first done samples are crossfaded and the rest go through the current pair alone.
// _fade_count is not changed here, because the next channel must start from the same value.
void BandDistoModule::process_channel(float* data_ptr, int chn, long nbr_spl, long done) {
  if (done > 0) {
    distort_block_fade(data_ptr, chn, done);
  }
  if (done < nbr_spl && _cur_arr[chn] != nullptr) {
    _cur_arr[chn]->process_block(data_ptr + done, nbr_spl - done);
    remove_dc(data_ptr + done, _dc_cur[chn], nbr_spl - done);
  }
}

void BandDistoModule::process_block(float* const* chn_arr, int nbr_chn, long nbr_spl) {
  if (!_ready_flag || nbr_spl <= 0) {
    return;
  }
  // The part of this block still inside the crossfade. With 256 left and blocks of 100, m is 100,
  // 100, then 56, and the last 44 samples of the third block use the new pair only.
  const long m = long(std::min<std::int64_t>(nbr_spl, _fade_count));
  if (nbr_chn == 2 && m == 0 && _cur_arr[0] != nullptr && _cur_arr[1] != nullptr) {
    _cur_arr[0]->process_block_pair(*_cur_arr[1], chn_arr[0], chn_arr[1], nbr_spl);
    remove_dc_pair(chn_arr[0], chn_arr[1], nbr_spl);
  } else {
    for (int chn = 0; chn < nbr_chn; ++chn) {
      process_channel(chn_arr[chn], chn, nbr_spl, m);
    }
  }
  if (m > 0) {
    // Counted down after all channels are done, since distort_block_fade derives its ramp from the
    // value at the start of the block. At zero the old pair is let go and _pair_flag is worked out
    // again.
    _fade_count -= m;
    if (_fade_count == 0) {
      _prev_arr[0] = _prev_arr[1] = nullptr;
      note_pair();
    }
  }
}

void BandDistoModule::remove_dc_pair_apart(float* l_ptr, float* r_ptr, long nbr_spl) {
  remove_dc_pair(l_ptr, r_ptr, nbr_spl);
}

void BandDistoModule::process_block_stereo_pair(BandDistoModule& a, float* a_l, float* a_r,
                                                BandDistoModule& b, float* b_l, float* b_r, long nbr_spl) {
  // One stage in a fade or without processors sends both through their own calls, which handle
  // those cases.
  if (nbr_spl <= 0 || !a.runs_current_pair() || !b.runs_current_pair()) {
    a.process_block_stereo(a_l, a_r, nbr_spl);
    b.process_block_stereo(b_l, b_r, nbr_spl);
    return;
  }
  DistoDspInterface* const d[4] = {a._cur_arr[0], a._cur_arr[1], b._cur_arr[0], b._cur_arr[1]};
  float* const p[4] = {a_l, a_r, b_l, b_r};
  DistoDspInterface::process_block_quad(d, p, nbr_spl);
  remove_dc_quad(a, b, p, nbr_spl);
}

void BandDistoModule::process_block_stereo_triple(BandDistoModule& a, float* a_l, float* a_r, BandDistoModule& b,
                                                  float* b_l, float* b_r, BandDistoModule& c, float* c_l,
                                                  float* c_r, long nbr_spl) {
  if (nbr_spl <= 0 || !a.runs_current_pair() || !b.runs_current_pair() || !c.runs_current_pair()) {
    // The pair call tests a and b again, so these two still run jointly when only c is not ready
    // for it.
    process_block_stereo_pair(a, a_l, a_r, b, b_l, b_r, nbr_spl);
    c.process_block_stereo(c_l, c_r, nbr_spl);
    return;
  }
  DistoDspInterface* const d[6] = {a._cur_arr[0], a._cur_arr[1], b._cur_arr[0],
                                   b._cur_arr[1], c._cur_arr[0], c._cur_arr[1]};
  float* const p[6] = {a_l, a_r, b_l, b_r, c_l, c_r};
  DistoDspInterface::process_block_quad_pair(d, p, nbr_spl);
  remove_dc_six(a, b, c, p, nbr_spl);
}

void BandDistoModule::process_block_stereo_quad(BandDistoModule* const m[4], float* const p[8], long nbr_spl) {
  if (nbr_spl <= 0 || !m[0]->runs_current_pair() || !m[1]->runs_current_pair() || !m[2]->runs_current_pair() ||
      !m[3]->runs_current_pair()) {
    // Split in halves, so a fade in one stage costs the joint call only to its neighbour.
    process_block_stereo_pair(*m[0], p[0], p[1], *m[1], p[2], p[3], nbr_spl);
    process_block_stereo_pair(*m[2], p[4], p[5], *m[3], p[6], p[7], nbr_spl);
    return;
  }
  DistoDspInterface* const d[8] = {m[0]->_cur_arr[0], m[0]->_cur_arr[1], m[1]->_cur_arr[0], m[1]->_cur_arr[1],
                                   m[2]->_cur_arr[0], m[2]->_cur_arr[1], m[3]->_cur_arr[0], m[3]->_cur_arr[1]};
  DistoDspInterface::process_block_octet(d, p, nbr_spl);
  // The four pairs' DC removal here, not in a call of its own: the lanes' form a tail call.
  if (m[0]->_dc_flag && m[1]->_dc_flag && m[2]->_dc_flag && m[3]->_dc_flag) {
    remove_dc_lanes<4>(m, p, nbr_spl);
  } else {
    // With mixed settings, each half still uses the lanes if both of its stages have DC removal
    // on.
    remove_dc_quad(*m[0], *m[1], p, nbr_spl);
    remove_dc_quad(*m[2], *m[3], p + 4, nbr_spl);
  }
}

inline void BandDistoModule::remove_dc_quad(BandDistoModule& a, BandDistoModule& b, float* const p[4], long nbr_spl) {
  if (a._dc_flag && b._dc_flag) {
    BandDistoModule* const m[2] = {&a, &b};
    remove_dc_lanes<2>(m, p, nbr_spl);
  } else {
    // Each call tests its own stage's flag, so a stage with DC removal off is left alone.
    a.remove_dc_pair_apart(p[0], p[1], nbr_spl);
    b.remove_dc_pair_apart(p[2], p[3], nbr_spl);
  }
}

inline void BandDistoModule::remove_dc_six(BandDistoModule& a, BandDistoModule& b, BandDistoModule& c, float* const p[6],
                                    long nbr_spl) {
  if (a._dc_flag && b._dc_flag && c._dc_flag) {
    BandDistoModule* const m[3] = {&a, &b, &c};
    remove_dc_lanes<3>(m, p, nbr_spl);
  } else {
    remove_dc_quad(a, b, p, nbr_spl);
    c.remove_dc_pair_apart(p[4], p[5], nbr_spl);
  }
}

// nbr_spl must not exceed _fade_count, or the old pair's gain would go below zero, nor the scratch
// buffer's length.
void BandDistoModule::distort_block_fade(float* data_ptr, int chn, long nbr_spl) {
  // Both pairs need the same input, so the new one works on a copy and the old one in place. A
  // side without a processor stays dry, so a first selection fades in from the unprocessed signal.
  float* tmp_ptr = &(*_buf_ptr)[FADE_BUF][0];
  zolt::dsp::BasicMixing::copy_1_1(tmp_ptr, data_ptr, nbr_spl);
  if (_cur_arr[chn] != nullptr) {
    _cur_arr[chn]->process_block(tmp_ptr, nbr_spl);
    remove_dc(tmp_ptr, _dc_cur[chn], nbr_spl);
  }
  if (_prev_arr[chn] != nullptr) {
    _prev_arr[chn]->process_block(data_ptr, nbr_spl);
    remove_dc(data_ptr, _dc_prev[chn], nbr_spl);
  }
  const float f = float(_fade_count);
  const float inv = 1.0f / float(FADE_LEN);
  // The two gains are linear and add up to 1. With 256 left and a block of 64, the old pair goes
  // from 1 to 0.75 and the new one from 0 to 0.25; the next block carries on from 0.75.
  const float old_beg = f * inv;
  const float old_end = (f - float(nbr_spl)) * inv;
  zolt::dsp::BasicMixing::scale_1_vlr(data_ptr, nbr_spl, old_beg, old_end);
  zolt::dsp::BasicMixing::mix_1_1_vlr(data_ptr, tmp_ptr, nbr_spl, 1 - old_beg, 1 - old_end);
}

void BandDistoModule::clear_buffers() {
  for (int chn = 0; chn < 2; ++chn) {
    _dc_cur[chn] = DcBlocker{};
    _dc_prev[chn] = DcBlocker{};
  }
  // Testing the left entry is enough, as both are set and cleared together. With no current pair,
  // _fade_count keeps its value.
  if (_cur_arr[0] != nullptr) {
    for (DistoDspInterface* d : _cur_arr) {
      d->clear_buffers();
    }
    _prev_arr[0] = _prev_arr[1] = nullptr;
    // Ends a running crossfade at once. This must precede note_pair, which reads the count.
    _fade_count = 0;
    note_pair();
  }
  for (dsp::ParamInertia* p : {&_pre_gain, &_add_param, &_bias}) {
    p->jump(p->_target);
  }
  // After the jumps no glide is left to make the next tick run, so the final values are handed
  // over here. A type change that was waiting for the fade can also start now.
  update_disto_param();
}
