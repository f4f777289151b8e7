#pragma once
// Cuts the effect's input into four bands (three cascaded 5th-order Butterworth crossovers made
// of all-pass pairs) and sums the processed bands back. Band b of channel c lives in work
// buffer 2 + 2b + c; the left bank also serves the mono chain. Runs on the audio thread.

#include <cmath>

#include "dsp/AllPassS1p.h"
#include "dsp/AllPassS2p.h"
#include "dsp/BandSplitAllPassPair.h"
#include "dsp/FilterBankAllPassPair.h"
#include "dsp/FilterCascadeIdOdd.h"
#include "dsp/OnePole.h"
#include "grindace/WorkBufArray.h"

class BandSplitter {
public:
  static constexpr int nbr_splits = 3;
  static constexpr int nbr_chn = 2;

  BandSplitter();
  virtual ~BandSplitter() = default;
  // _band_rows points into the object itself.
  BandSplitter(const BandSplitter&) = delete;
  BandSplitter& operator=(const BandSplitter&) = delete;

  // 0, or -1 when buf_ptr is null.
  int init(WorkBufArray* buf_ptr);
  void restore() {}

  void set_sample_freq(float fs);
  void set_split_freq(float f, int index) { _split_freq_arr[index] = f; }
  void set_split_freq(const float* f3);
  float get_split_freq(int index) const { return _split_freq_arr[index]; }
  int get_nbr_active_bands() const { return _nbr_active_bands; }
  void update();

  void split_block_mono(const float* in_ptr, int nbr_spl);
  // The stereo forms: a count of 0 or less touches no buffer and leaves the state as it was.
  void split_block_stereo(const float* l_ptr, const float* r_ptr, int nbr_spl);
  // split_block_stereo on work buffers 0 and 1 (the chain's input).
  void split_block_stereo(int nbr_spl);
  // split_block_stereo for a chain that hears band 0 alone, on work buffers 0 and 1: band 0 of
  // both channels with the chain's denormal offsets added (grindace/DenormalOffsets.h), into its
  // buffers and into work buffers 14 and 15 (the band's wet path), the three bands past it as a
  // clear and the offsets leave them, in the split's pass.
  void split_block_stereo_first(int nbr_spl);
  void split_block_channel(const float* in_ptr, int chn, int nbr_spl);
  void combine_block_mono(float* out_ptr, int nbr_spl);
  void combine_block_stereo(float* l_ptr, float* r_ptr, int nbr_spl);
  // combine_block_stereo into work buffers 12 and 13, then dc_l over the first and dc_r over the
  // second as dsp::OnePole::process_block_2_nd runs them, in the one pass.
  void combine_block_stereo_dc(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r);
  // combine_block_stereo_dc on the four bands with the chain's denormal offsets added to each
  // first (grindace/DenormalOffsets.h), in the sum's pass: the sums, the DC blockers and every
  // band buffer as the offsets' own pass over the bands and combine_block_stereo_dc leave them.
  void combine_block_stereo_dc_nd(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r);
  // combine_block_stereo_dc for a chain that hears band 0 alone, after split_block_stereo_first
  // (bands 1 to 3 as its quiet fill): band 0 with the chain's denormal offsets added as the sum
  // reads it, the sums and the DC blockers as the offsets' own pass over band 0 and
  // combine_block_stereo_dc leave them (band 0's buffer is the sum's to overwrite).
  void combine_block_stereo_dc_first(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r);
  void combine_block_channel(float* out_ptr, int chn, int nbr_spl);
  void split_block_stereo_bypass(const float* l_ptr, const float* r_ptr, int nbr_spl);
  void combine_block_stereo_bypass(float* l_ptr, float* r_ptr, int nbr_spl);

  void clear_buffers();

private:
  using Crossover = dsp::BandSplitAllPassPair<dsp::FilterCascadeIdOdd<dsp::AllPassS1p, dsp::AllPassS2p, 1>,
                                              dsp::AllPassS2p>;
  using Bank = dsp::FilterBankAllPassPair<Crossover>;

  void design_crossovers();
  // The stereo forms keep the sections they run as the lanes of their vectors from one block to
  // the next; every other use of the sections gives them their state back first.
  void settle();
  // The stereo forms' loads of the sections into the lanes, then the block, out of line, so that a
  // block on lanes already held saves no register and hands its call on.
  [[gnu::noinline]] void hold_tree_and_split(const float* l_ptr, const float* r_ptr, int nbr_spl);
  [[gnu::noinline]] void hold_tree_and_split_first(int nbr_spl);
  void hold_tree();
  [[gnu::noinline]] void hold_comp_and_combine(float* l_ptr, float* r_ptr, int nbr_spl);
  [[gnu::noinline]] void hold_comp_and_combine_dc(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r);
  [[gnu::noinline]] void hold_comp_and_combine_dc_first(int nbr_spl, dsp::OnePole& dc_l, dsp::OnePole& dc_r);
  [[gnu::noinline]] void hold_comp();
  Crossover* split(int chn, int k) { return &_bank_arr[chn].use_split(k); }

  WorkBufArray* _buf_ptr = nullptr;
  float _sample_freq = 44100;
  float _split_freq_arr[nbr_splits] = {20480, 20480, 20480};
  Bank _bank_arr[nbr_chn];
  float* _band_arr[nbr_chn][4] = {};  // the banks' band buffers
  float* const* const _band_rows[nbr_chn] = {_band_arr[0], _band_arr[1]};
  const float* _split_src[nbr_chn] = {};  // split_block_stereo's inputs, for its call
  const float* _in_rows[nbr_chn] = {};    // work buffers 0 and 1 (init)
  int _nbr_active_bands = 1;
  int _nbr_bands = 2;
  int _nbr_crossovers = 1;
  // The design frequency each crossover's sections were designed for at the current rate (NaN:
  // none yet, or a new rate), so that a crossover whose is the same keeps its design.
  float _design_freq_arr[nbr_splits] = {NAN, NAN, NAN};
  Crossover::TreeLanes _tree_lanes;
  Crossover::CompLanes _comp_lanes;
  bool _tree_held = false;  // _tree_lanes holds the state of the splits' paths
  bool _comp_held = false;  // _comp_lanes holds that of splits 0 and 2's compensation paths
};
