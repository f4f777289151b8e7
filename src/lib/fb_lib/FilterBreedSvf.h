#pragma once
// The "SVF" filter types: up to three saturating state-variable stages in cascade.

#include "dsp/FilterSvf.h"
#include "dsp/WaveshaperPreGainPoly2.h"
#include "fb_lib/FilterBreedBase.h"

#include <bit>
#include <cstdint>

#include <xmmintrin.h>

namespace fb_lib {

class FilterBreedSvf : public FilterBreedShapedBase {
public:
  typedef dsp::FilterSvf<dsp::WaveshaperPreGainPoly2<1, 64> > Stage;

  FilterBreedSvf();

  float get_stage_reso(int i) const { return _stage_arr[i].get_reso(); }

  void do_set_sample_freq(float fs) override;
  void do_update_filter() override { update_filter_like(nullptr); }
  // do_update_filter, with the same result, taking what it can from ref (another breed, up to
  // date, e.g. the other channel's on the same values): a stage of the same cutoff and rate
  // reuses the cutoff's term, one of the same resonance the resonance's; of the same shape,
  // count of stages, resonance and aux amount, the gain is ref's.
  void update_filter_like(const FilterBreedSvf* ref);
  // A band's two channels, l and r, set to freq, reso and aux and brought up to date as
  // l.update_filter_like(nullptr) then r.update_filter_like(&l) bring them, with the same
  // result, where both stood at the same shape, count of stages and rate at their last updates
  // and keep the resonance and the aux amount they had (a cutoff moving alone, most ticks of a
  // modulated band), of one or two stages: the stages' cutoff term worked out once for both
  // channels, without the general road's looks. False, and nothing changed, otherwise, and
  // where the cutoff's term needs libm's sine (dsp::FilterSvf::retune_cascade_2_poly).
  // With kept, the caller vouches that these two breeds' last update was this call's true
  // return and that nothing they look at moved since (their shapes, counts of stages, rates,
  // resonance and aux amount): its looks are then skipped.
  // In line: its one caller, a band's pair call, then runs it without a call of its own.
  [[gnu::always_inline]] static bool retune_pair(FilterBreedSvf& l, FilterBreedSvf& r, float freq, float reso, float aux,
                                                 bool kept);
  void do_process_block(float* out, const float* in, long nbr_spl) override;
  void do_clear_buffers() override;

  // One to four breeds side by side, or eight, each in place on its own buffer (the buffers
  // distinct): their stages of one rank run as SIMD lanes; each buffer comes out as
  // do_process_block gives it. The breeds, brought up to date, must pass can_process_lanes.
  static void process_block_lanes(FilterBreedSvf* const b[], int nbr_lanes, float* const buf[], long nbr_spl);
  // How process_block_lanes runs the breeds, NONE where can_process_lanes refuses them. It
  // hangs on the breeds' shapes and counts of stages alone.
  enum class LaneRun { NONE, CHANNEL_CASCADES, CASCADE_PAIRS, STAGES };
  // process_block_lanes_if, the breeds run as run tells when it is not NONE (the run they were
  // found to take before, for a caller that keeps it while their shapes and counts stay), and
  // sorted out otherwise: the run taken, or NONE and nothing run.
  static LaneRun process_block_lanes_run(FilterBreedSvf* const b[], int nbr_lanes, float* const buf[], long nbr_spl,
                                         LaneRun run);
  // process_block_lanes when the breeds pass can_process_lanes (true), otherwise nothing
  // (false): the breeds are sorted out once, where the two calls would do it twice. Inline,
  // on process_block_lanes_run's road (one copy of the runs' code).
  static bool process_block_lanes_if(FilterBreedSvf* const b[], int nbr_lanes, float* const buf[], long nbr_spl) {
    return process_block_lanes_run(b, nbr_lanes, buf, nbr_spl, LaneRun::NONE) != LaneRun::NONE;
  }
  // process_block_lanes_run on two breeds with the run they were found to take (not NONE),
  // for a caller that keeps it: a stereo notch (run stage by stage, both gains standing
  // still at 1) in whole vectors goes straight to its stages, without the general road's
  // frame.
  static void process_kept_lanes_2(FilterBreedSvf* const b[], float* const buf[], long nbr_spl, LaneRun run);
  // One to four all of one shape; or two or four of one count of 2 or 3 stages, lanes 0 and 1
  // (and 2 and 3) stereo pairs of one shape each; or eight of one shape and count of 2 or 3
  // stages.
  static bool can_process_lanes(const FilterBreedSvf* const b[], int nbr_lanes);
  // The stages alone, rank after rank, each rank's stages as SIMD lanes (process_block_lanes
  // overlaps a stereo pair's stages in time instead).
  static void process_stages_lanes(FilterBreedSvf* const b[], int nbr_lanes, float* const buf[], long nbr_spl);

  // Eight breeds' stages in the order process_block_lanes runs them as channel cascades, for a
  // caller that keeps them between blocks: they hold while the breeds stay the same objects of
  // the same shape and count of stages.
  struct CascadeList {
    Stage* casc[8 * MAX_NBR_STAGES];
    int nbr_stages = 0;
  };
  // The list of eight breeds that go as channel cascades (true), otherwise false and list left
  // as it was.
  static bool make_cascade_list(FilterBreedSvf* const b[], CascadeList& list);
  // process_block_lanes on the breeds (eight, or four) the list was made of, each brought up
  // to date, as the list gives their stages.
  static void process_cascade_list(FilterBreedSvf* const b[], int nbr_lanes, const CascadeList& list,
                                   float* const buf[], long nbr_spl);

  // Four breeds' stages in the order process_block_lanes runs them as stereo-pair cascades
  // (lanes 0 and 1, and 2 and 3), with the pairs' output kinds, for a caller that keeps them
  // between blocks: they hold while the breeds stay the same objects of the same shapes and
  // count of stages.
  struct PairList {
    Stage* casc[4 * MAX_NBR_STAGES];
    Stage::Output kind[2];
    int nbr_stages = 0;
  };
  // The list of four breeds whose run is CASCADE_PAIRS.
  static void make_pair_list(FilterBreedSvf* const b[], PairList& list);
  // process_block_lanes on the four breeds the list was made of, each brought up to date, as
  // the list gives their stages.
  static void process_pair_list(FilterBreedSvf* const b[], const PairList& list, float* const buf[], long nbr_spl);

private:
  // Two gains that stand still at 1, told in one test.
  [[gnu::always_inline]] static bool gains_held_at_1_2(FilterBreedSvf* const b[]) {
    if ((b[0]->_gain.glide_bits() | b[1]->_gain.glide_bits()) != 0) return false;
    const float g[2] = {b[0]->_gain.get_cur(), b[1]->_gain.get_cur()};
    return (g[0] == 1.0f) & (g[1] == 1.0f);
  }
  // retune_pair's looks: true where it may go on.
  [[gnu::always_inline]] static bool same_for_retune(const FilterBreedSvf& l, const FilterBreedSvf& r, float reso,
                                                     float aux);
  static LaneRun get_lane_run(const FilterBreedSvf* const b[], int nbr_lanes);
  static void run_lanes(FilterBreedSvf* const b[], int nbr_lanes, float* const buf[], long nbr_spl, LaneRun run);
  // run_lanes for two lanes run stage by stage on whole vectors (a stereo notch), out of line
  // so that the other runs keep their registers: the input clipped and the stages run, true
  // when both gains stand still at 1 (nothing left to do), false when the caller is left to
  // apply them.
  [[gnu::noinline]] static bool run_stages_2(FilterBreedSvf* const b[], float* const buf[], long nbr_spl);
  // Four or eight of one shape and count of 2 or 3 stages: each channel a lane of the stages'
  // vectors.
  static bool is_channel_cascades(const FilterBreedSvf* const b[], int nbr_lanes);
  // The channel cascades' stages, stage-major, nbr_lanes to a stage.
  static void fill_cascades(FilterBreedSvf* const b[], int nbr_lanes, Stage* casc[]);
  void update_gain();
  // The stages' part of update_filter_like, the first nbr_ref of them after ref's.
  void update_stages(const FilterBreedSvf* ref, int nbr_ref);

  Stage _stage_arr[MAX_NBR_STAGES];
};

inline bool FilterBreedSvf::same_for_retune(const FilterBreedSvf& l, const FilterBreedSvf& r, float reso, float aux) {
  const FilterShape shape = l._shape;
  const int nbr_stages = l._nbr_stages;
  // What update_filter_like would find changed, told in one test: a shape or a count of stages
  // set since the last update (the count then left as limit_nbr_stages leaves it), a new
  // resonance or aux amount (the stages' resonances and the gain), the channels apart (the
  // right one then not taking the left's terms). The resonances compared as values, as there.
  // The shape and count of stages go as the halves of one word (each pair of values side by
  // side in the breed, so that a word is read at once), the resonance and aux amount against
  // both channels' last ones in one vector compare (ordered equal, as ==).
  const auto word = [](int lo, int hi) { return std::uint32_t(lo) | (std::uint64_t(std::uint32_t(hi)) << 32); };
  const std::uint64_t key = word(int(shape), nbr_stages);
  const std::uint64_t l_last = word(l._last_shape, l._last_nbr_stages);
  const std::uint64_t r_now = word(int(r._shape), r._nbr_stages);
  const std::uint64_t r_last = word(r._last_shape, r._last_nbr_stages);
  const __m128 last_v = _mm_setr_ps(l._last_reso, l._last_aux, r._last_reso, r._last_aux);
  const __m128 now = _mm_setr_ps(reso, aux, reso, aux);
  const int values_same = _mm_movemask_ps(_mm_cmpeq_ps(now, last_v));
  const bool same = (key == l_last) & (key == r_now) & (key == r_last) & (values_same == 0xF) &
                    (std::bit_cast<uint32_t>(l._sample_freq) == std::bit_cast<uint32_t>(r._sample_freq));
  // One or two stages (three go the general road).
  return same & (nbr_stages <= 2);
}

inline bool FilterBreedSvf::retune_pair(FilterBreedSvf& l, FilterBreedSvf& r, float freq, float reso, float aux,
                                        bool kept) {
  const int nbr_stages = l._nbr_stages;
  if (!kept && !same_for_retune(l, r, reso, aux)) return false;
  // Each stage's resonance term is the one its last update worked out, the same in both
  // channels (of one resonance and shape), and so are the terms that follow from it alone.
  // A single stage goes as a cascade of two whose second stages are the first ones again:
  // they take the same terms twice.
  const int last = nbr_stages - 1;
  Stage* const casc[4] = {&l._stage_arr[0], &r._stage_arr[0], &l._stage_arr[last], &r._stage_arr[last]};
  const float q_reso[2] = {l._stage_arr[0].get_q_reso_bound(), l._stage_arr[last].get_q_reso_bound()};
  // A cutoff whose term needs libm's sine (a few in a million) goes the general road, which
  // works it out the same: this one then makes no call, and keeps no registers for one.
  if (!Stage::retune_cascade_2_poly(casc, freq, q_reso)) return false;
  for (FilterBreedSvf* b : {&l, &r}) {
    b->_freq = freq;
    b->_reso = reso;
    b->_aux = aux;
    b->_update_flag = false;
  }
  // The values store_last keeps are the ones found the same above (a resonance or aux amount
  // equal as a value, the only way they are read): they stand.
  return true;
}

}  // namespace fb_lib
