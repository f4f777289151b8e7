#include "grindace/BandSplitter.h"

#include <algorithm>
#include <utility>

#include "dsp/FilterSTransform.h"
#include "grindace/DenormalOffsets.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace {

constexpr float coef_a1 = 0.61804f;
constexpr float coef_a2 = 1.61804f;
constexpr float max_split_freq = 20000;

// Splits above half the rate still run (their bands are dropped, their compensation is not):
// the design frequency is held below Nyquist so that every section stays stable.
float design_freq(float f, float fs) { return std::min(f, 0.49f * fs); }

// k: 1 over the prewarped frequency, worked out once for every section of a split.
template <class S>
void design_section(S& s, float f, float fs, double k) {
  s.set_sample_freq(fs);
  s.set_freq(f);
  s.transform_s_to_z_k(k);
}

// A section's design taken from another's as it stands (the same rate, frequency, damping and
// coefficients as its own design would give), its memories kept.
void take_design(dsp::AllPassS2p& dst, const dsp::AllPassS2p& src) {
  dst.set_damping(src.get_damping());
  dst.set_sample_freq(src.get_sample_freq());
  dst.set_freq(src.get_freq());
  dst.set_coefs(src.get_a1(), src.get_a2());
}
void take_design(dsp::AllPassS1p& dst, const dsp::AllPassS1p& src) {
  dst.set_sample_freq(src.get_sample_freq());
  dst.set_freq(src.get_freq());
  dst.set_coef(src.get_coef());
}

// The split's stores for a chain that hears band 0 alone: band 0 with the offsets added, into
// its buffers and the wet path's, as the chain's copy into the wet path leaves both; the three
// bands past it, buffers 4 to 9 (init), as a clear and the offsets leave them.
struct StoreFirstHeard {
  float* wet_l;
  float* wet_r;
  long end;  // the offsets'
  __m128 d;
  [[gnu::always_inline]] void group(float* const (&p)[2][4], long i, const __m128 (&a)[4],
                                    const __m128 (& /*b*/)[4]) {
    using namespace grindace_nd;
    const __m128 x_l = offset_group(a[0], i, end, d);
    const __m128 x_r = offset_group(a[1], i, end, d);
    _mm_storeu_ps(p[0][0] + i, x_l);
    _mm_storeu_ps(p[1][0] + i, x_r);
    _mm_storeu_ps(wet_l + i, x_l);
    _mm_storeu_ps(wet_r + i, x_r);
    const __m128 q = offset_group(_mm_setzero_ps(), i, end, d);
    for (int k = 0; k < 6; ++k) _mm_storeu_ps(p[0][1] + k * work_buf_len + i, q);
  }
  [[gnu::always_inline]] void one(float* const (&p)[2][4], long i, const float (&va)[4], const float (& /*vb*/)[4]) {
    using namespace grindace_nd;
    const float x_l = offset_one(va[0], i, end);
    const float x_r = offset_one(va[1], i, end);
    p[0][0][i] = x_l;
    p[1][0][i] = x_r;
    wet_l[i] = x_l;
    wet_r[i] = x_r;
    const float q = offset_one(0.0f, i, end);
    for (int k = 0; k < 6; ++k) p[0][1][k * work_buf_len + i] = q;
  }
};

}  // namespace

BandSplitter::BandSplitter() = default;

int BandSplitter::init(WorkBufArray* buf_ptr) {
  if (buf_ptr == nullptr) {
    return -1;
  }
  _buf_ptr = buf_ptr;
  for (int chn = 0; chn < nbr_chn; ++chn) {
    _in_rows[chn] = &(*_buf_ptr)[chn][0];
    Bank& bank = _bank_arr[chn];
    bank.set_nbr_bands(4);
    for (int b = 0; b < 4; ++b) {
      bank.set_band_ptr(b, &(*_buf_ptr)[2 + 2 * b + chn][0]);
      _band_arr[chn][b] = bank.get_band_ptr(b);
    }
  }
  design_crossovers();
  return 0;
}

void BandSplitter::set_sample_freq(float fs) {
  _sample_freq = fs;
  for (float& f : _design_freq_arr) f = NAN;
  design_crossovers();
}

void BandSplitter::set_split_freq(const float* f3) {
  for (int k = 0; k < nbr_splits; ++k) {
    _split_freq_arr[k] = f3[k];
  }
}

void BandSplitter::update() {
  float* s = _split_freq_arr;
  int active = 1 + int(std::count_if(s, s + nbr_splits, [](float f) { return f <= max_split_freq; }));
  const auto order = [s](int a, int b) {
    if (s[a] > s[b]) {
      std::swap(s[a], s[b]);
    }
  };
  order(0, 1);
  order(1, 2);
  order(0, 1);

  const float lim = std::min(0.475f * _sample_freq, max_split_freq);
  if (active == 4 && s[2] > lim) {
    active = 3;
  }
  if (active >= 3 && s[1] > lim) {
    active = 2;
  }
  if (s[0] > lim) {
    active = 1;
  }
  _nbr_active_bands = active;

  _nbr_bands = 4;
  _nbr_crossovers = nbr_splits;
  for (auto& bank : _bank_arr) {
    bank.set_nbr_bands(_nbr_bands);
  }
  design_crossovers();
}

void BandSplitter::settle() {
  if (_tree_held) {
    Crossover* const root[nbr_chn] = {split(0, 1), split(1, 1)};
    Crossover* const lo[nbr_chn] = {split(0, 0), split(1, 0)};
    Crossover* const hi[nbr_chn] = {split(0, 2), split(1, 2)};
    _tree_lanes.store(root, lo, hi);
    _tree_held = false;
  }
  if (_comp_held) {
    Crossover* const lo[nbr_chn] = {split(0, 2), split(1, 2)};
    Crossover* const hi[nbr_chn] = {split(0, 0), split(1, 0)};
    Crossover::comp_lanes(_comp_lanes, lo, hi, false);
    _comp_held = false;
  }
}

// The lanes hold the coefficients they were loaded with: a new design gives the state back,
// and the next stereo block loads them again. A crossover designed for the same frequency and
// rate already holds the coefficients its design would give: it is left as it is (while the
// splits glide, those that do not move cost nothing).
void BandSplitter::design_crossovers() {
  for (int k = 0; k < _nbr_crossovers; ++k) {
    const float f = design_freq(_split_freq_arr[k], _sample_freq);
    if (f == _design_freq_arr[k]) continue;
    if (_tree_held || _comp_held) settle();
    _design_freq_arr[k] = f;
    const double kw = 1.0 / dsp::FilterSTransform::bilinear_prewarp_freq(_sample_freq, f);
    Crossover& xo = _bank_arr[0].use_split(k);
    for (auto* a1 : {&xo.use_path_0(), &xo.use_comp()}) {
      a1->use_filter_2p(0).set_damping(coef_a1);
      design_section(a1->use_filter_2p(0), f, _sample_freq, kw);
      design_section(a1->use_filter_1p(), f, _sample_freq, kw);
    }
    xo.use_path_1().set_damping(coef_a2);
    design_section(xo.use_path_1(), f, _sample_freq, kw);
    // The other channel's split is designed the same: its sections take the first one's.
    Crossover& other = _bank_arr[1].use_split(k);
    take_design(other.use_path_0().use_filter_2p(0), xo.use_path_0().use_filter_2p(0));
    take_design(other.use_path_0().use_filter_1p(), xo.use_path_0().use_filter_1p());
    take_design(other.use_comp().use_filter_2p(0), xo.use_comp().use_filter_2p(0));
    take_design(other.use_comp().use_filter_1p(), xo.use_comp().use_filter_1p());
    take_design(other.use_path_1(), xo.use_path_1());
  }
}

void BandSplitter::split_block_mono(const float* in_ptr, int nbr_spl) { split_block_channel(in_ptr, 0, nbr_spl); }

// The stereo forms run both channels' splits and compensation paths side by side, the ones
// that do not wait for one another as the lanes of one vector, and keep the lanes from one
// block to the next. The banks always hold four bands (init). A count of 0 or less runs no step
// through their loops, so that they take no test of their own for it.
void BandSplitter::split_block_stereo(const float* l_ptr, const float* r_ptr, int nbr_spl) {
  if (!_tree_held) {
    hold_tree_and_split(l_ptr, r_ptr, nbr_spl);
    return;
  }
  // The inputs' array kept here rather than on the stack, so that the call is the last step.
  _split_src[0] = l_ptr;
  _split_src[1] = r_ptr;
  Crossover::split_tree_stereo_lanes(_tree_lanes, _band_rows, _split_src, nbr_spl);
}

void BandSplitter::split_block_stereo(int nbr_spl) {
  if (!_tree_held) {
    hold_tree_and_split(_in_rows[0], _in_rows[1], nbr_spl);
    return;
  }
  Crossover::split_tree_stereo_lanes(_tree_lanes, _band_rows, _in_rows, nbr_spl);
}

void BandSplitter::hold_tree() {
  Crossover* const root[nbr_chn] = {split(0, 1), split(1, 1)};
  Crossover* const lo[nbr_chn] = {split(0, 0), split(1, 0)};
  Crossover* const hi[nbr_chn] = {split(0, 2), split(1, 2)};
  _tree_lanes.load(root, lo, hi);
  _tree_held = true;
}

void BandSplitter::hold_tree_and_split(const float* l_ptr, const float* r_ptr, int nbr_spl) {
  hold_tree();
  split_block_stereo(l_ptr, r_ptr, nbr_spl);
}

void BandSplitter::split_block_stereo_first(int nbr_spl) {
  if (!_tree_held) {
    hold_tree_and_split_first(nbr_spl);
    return;
  }
  // The block is in line here, the buffers' addresses one base and offsets: the inputs' array is
  // no more than the two pointers.
  float* const base = &(*_buf_ptr)[0][0];
  const float* const src[nbr_chn] = {base, base + work_buf_len};
  const StoreFirstHeard store{base + 14 * work_buf_len, base + 15 * work_buf_len, grindace_nd::offset_end(nbr_spl),
                              grindace_nd::offset_lanes()};
  Crossover::split_tree_stereo_lanes<work_buf_len, false>(_tree_lanes, base + 2 * work_buf_len, src, nbr_spl, store);
}

void BandSplitter::hold_tree_and_split_first(int nbr_spl) {
  hold_tree();
  split_block_stereo_first(nbr_spl);
}

void BandSplitter::hold_comp_and_combine(float* l_ptr, float* r_ptr, int nbr_spl) {
  Crossover* const lo[nbr_chn] = {split(0, 2), split(1, 2)};
  Crossover* const hi[nbr_chn] = {split(0, 0), split(1, 0)};
  Crossover::comp_lanes(_comp_lanes, lo, hi, true);
  _comp_held = true;
  combine_block_stereo(l_ptr, r_ptr, nbr_spl);
}

void BandSplitter::hold_comp_and_combine_dc(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r) {
  Crossover* const lo[nbr_chn] = {split(0, 2), split(1, 2)};
  Crossover* const hi[nbr_chn] = {split(0, 0), split(1, 0)};
  Crossover::comp_lanes(_comp_lanes, lo, hi, true);
  _comp_held = true;
  combine_block_stereo_dc(nbr_spl, dc_l, dc_r);
}

void BandSplitter::hold_comp_and_combine_dc_first(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r) {
  hold_comp();
  combine_block_stereo_dc_first(nbr_spl, dc_l, dc_r);
}

namespace {

// The DC blockers' steps on the sums, and the denormal offsets on the four bands as the sums
// read them, stored back into the buffers of bands 1 and 3, which the sums leave as they are
// (those of bands 0 and 2 take the compensated pairs): each band's buffer as add_denormal_2 and
// the sums leave it. In the groups the sums run (i + 4 <= nbr_spl, so i < end) a group takes the
// four offsets, or those of its low pair alone, its high pair's -0 (which leaves a value as it
// is, +0 and -0 included), as take_band_2's groups; a sample past the groups its offset, or -0.
struct DcAndOffsets : dsp::OnePole::PairNdSteps {
  DcAndOffsets(const dsp::OnePole& dc_l, const dsp::OnePole& dc_r, long nbr_spl)
  : PairNdSteps(dc_l, dc_r), end(grindace_nd::offset_end(nbr_spl)) {}
  long end;  // the offsets'
  __m128 d = grindace_nd::offset_lanes();
  __m128 d_pair = _mm_movelh_ps(grindace_nd::offset_lanes(), _mm_set1_ps(-0.0f));
  [[gnu::always_inline]] __m128 band_group(int k, float* p, long i) const {
    const __m128 y = _mm_add_ps(_mm_loadu_ps(p), (i + 4 <= end) ? d : d_pair);
    if ((k & 1) != 0) _mm_storeu_ps(p, y);
    return y;
  }
  [[gnu::always_inline]] float band_one(int k, float* p, long i) const {
    const float o = (i < end) ? (((i & 1) == 0) ? grindace_nd::DENORMAL_OFFSET : -grindace_nd::DENORMAL_OFFSET)
                              : -0.0f;
    const float y = *p + o;
    if ((k & 1) != 0) *p = y;
    return y;
  }
};

}  // namespace

void BandSplitter::hold_comp() {
  Crossover* const lo[nbr_chn] = {split(0, 2), split(1, 2)};
  Crossover* const hi[nbr_chn] = {split(0, 0), split(1, 0)};
  Crossover::comp_lanes(_comp_lanes, lo, hi, true);
  _comp_held = true;
}

void BandSplitter::combine_block_stereo_dc_nd(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r) {
  if (!_comp_held) hold_comp();
  DcAndOffsets post(dc_l, dc_r, nbr_spl);
  // The sums' buffers (12 and 13) at their offsets from the bands' base.
  float* const bands = _band_arr[0][0];
  Crossover::compensate_sum_stereo_lanes<work_buf_len>(_comp_lanes, bands, bands + 10 * work_buf_len,
                                                       bands + 11 * work_buf_len, nbr_spl, post);
  post.give_back(dc_l, dc_r);
}

void BandSplitter::split_block_channel(const float* in_ptr, int chn, int nbr_spl) {
  settle();
  _bank_arr[chn].split_block(in_ptr, nbr_spl);
}

void BandSplitter::combine_block_mono(float* out_ptr, int nbr_spl) { combine_block_channel(out_ptr, 0, nbr_spl); }

void BandSplitter::combine_block_stereo(float* l_ptr, float* r_ptr, int nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  if (!_comp_held) {
    hold_comp_and_combine(l_ptr, r_ptr, nbr_spl);
    return;
  }
  // Band k of channel c is work buffer 2 + 2 k + c (init): one base for the eight, and the call
  // the last step.
  Crossover::compensate_sum_stereo_lanes<work_buf_len>(_comp_lanes, _band_arr[0][0], l_ptr, r_ptr, nbr_spl);
}

void BandSplitter::combine_block_stereo_dc(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r) {
  if (!_comp_held) {
    hold_comp_and_combine_dc(nbr_spl, dc_l, dc_r);
    return;
  }
  dsp::OnePole::PairNdSteps dc(dc_l, dc_r);
  // The sums' buffers (12 and 13) at their offsets from the bands' base.
  float* const bands = _band_arr[0][0];
  Crossover::compensate_sum_stereo_lanes<work_buf_len>(_comp_lanes, bands, bands + 10 * work_buf_len,
                                                       bands + 11 * work_buf_len, nbr_spl, dc);
  dc.give_back(dc_l, dc_r);
}

namespace {

// The DC blockers' steps on the sums, and band 0 read as itself plus band 1, for a chain that
// hears band 0 alone: band 1 holds split_block_stereo_first's quiet fill, the chain's denormal
// offsets where they come and +0 past them. Band 0 plus band 1 is then band 0 as add_denormal_2
// leaves it where the offsets come, and band 0 + 0 past them, where the sum's own + band 1 adds
// that +0 anyway (x + 0 + 0 is x + 0, -0 included): the sums' bits. Band 0's buffer is the sum's
// to overwrite (the compensated pair), so nothing is stored back.
struct DcAndFirstOffsets : dsp::OnePole::PairNdSteps {
  using PairNdSteps::PairNdSteps;
  [[gnu::always_inline]] __m128 band_group(int k, float* p, long /*i*/) const {
    const __m128 x = _mm_loadu_ps(p);
    return (k == 0) ? _mm_add_ps(x, _mm_loadu_ps(p + 2 * work_buf_len)) : x;
  }
  [[gnu::always_inline]] float band_one(int k, float* p, long /*i*/) const {
    return (k == 0) ? *p + p[2 * work_buf_len] : *p;
  }
};

}  // namespace

void BandSplitter::combine_block_stereo_dc_first(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r) {
  if (!_comp_held) {
    hold_comp_and_combine_dc_first(nbr_spl, dc_l, dc_r);
    return;
  }
  // combine_block_stereo_dc's block with this post, written out as there: the two through one
  // template changed how the compiler laid out that one's loop.
  DcAndFirstOffsets dc(dc_l, dc_r);
  float* const bands = _band_arr[0][0];
  Crossover::compensate_sum_stereo_lanes<work_buf_len>(_comp_lanes, bands, bands + 10 * work_buf_len,
                                                       bands + 11 * work_buf_len, nbr_spl, dc);
  dc.give_back(dc_l, dc_r);
}

void BandSplitter::combine_block_channel(float* out_ptr, int chn, int nbr_spl) {
  settle();
  _bank_arr[chn].combine_block(out_ptr, nbr_spl);
}

void BandSplitter::split_block_stereo_bypass(const float* l_ptr, const float* r_ptr, int nbr_spl) {
  using Mix = zolt::dsp::BasicMixingAlign;
  WorkBufArray& buf = *_buf_ptr;
  Mix::copy_2_2(&buf[2][0], &buf[3][0], l_ptr, r_ptr, nbr_spl);
  for (int i = 4; i <= 9; ++i) {
    Mix::clear(&buf[i][0], nbr_spl);
  }
}

void BandSplitter::combine_block_stereo_bypass(float* l_ptr, float* r_ptr, int nbr_spl) {
  WorkBufArray& buf = *_buf_ptr;
  zolt::dsp::BasicMixingAlign::copy_2_2(l_ptr, r_ptr, &buf[2][0], &buf[3][0], nbr_spl);
}

void BandSplitter::clear_buffers() {
  settle();
  for (auto& bank : _bank_arr) {
    bank.clear_buffers();
  }
}
