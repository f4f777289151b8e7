#pragma once
// The "3x" family: three tube stages in series, each with its own instance of the algorithm.
// The pre-gain is split evenly (in dB) over the stages, the bias becomes the stages' bias-loop
// terms, the additional parameter goes to the three algorithms.

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

#include "grindace/DistoDspAmpTubeLanes.h"
#include "grindace/TubeStage.h"

template <class AlgoClass>
class DistoDspAmpTubeSim : public DistoDspAmpTubeLanes {
public:
  DistoDspAmpTubeSim() {
    for (Stage& s : _stage_arr) {
      s._bias_offset = 0.25f;
      s._bias_feedback = -0.5f;
      s._gain = 1.0f;
    }
  }
  // A run of blocks that holds the stages as lanes gives them back while they are whole.
  ~DistoDspAmpTubeSim() override { settle(); }

  // A pair of these runs its stages as vector lanes (process_block_pair), the second stages one
  // sample behind the first: the algorithm gives its transfer in two lanes and as a table lane.
  static constexpr bool PAIR_AS_LANES = TubeStage<AlgoClass>::HAS_LANES && TubeStage<AlgoClass>::HAS_TABLE_LANE;
  // A pair of these ramping the pre-gain in step runs the ramp as lanes (process_ramp_pair): the
  // algorithm gives its transfer as a table lane.
  static constexpr bool RAMP_AS_LANES = TubeStage<AlgoClass>::HAS_TABLE_LANE;

  const TubeStage<AlgoClass>& use_stage(int k) const {
    settle();
    return _stage_arr[k];
  }
  TubeStage<AlgoClass>& use_stage(int k) {
    settle();
    return _stage_arr[k];
  }

protected:
  void do_set_sample_freq(float fs) override {
    settle();
    // Stage 1 keeps the top of the band, up to 22 kHz; stages 2 and 3 roll off from 6531 Hz,
    // lower at rates where that would not be below half the rate.
    float c1 = fs * 0.499f;
    if (!(c1 <= 22000.0f)) {
      c1 = 22000.0f;
    }
    const float c23 = std::min(6531.0f, fs * 0.499f);
    static constexpr float bias_cut[NBR_STAGES] = {86.0f, 122.0f, 158.0f};
    for (int k = 0; k < NBR_STAGES; ++k) {
      Stage& s = _stage_arr[k];
      s.use_filter_in().set_freq(k == 0 ? c1 : c23);
      s.use_filter_bias().set_freq(bias_cut[k]);
      s.set_sample_freq(fs);
      // Values the algorithm derives from the rate follow it.
      s.algo().update();
    }
  }

  // It may come from the host's thread: the algorithms alone, never the stages a run may hold.
  void do_make_room(float fs) override {
    for (Stage& s : _stage_arr) s.algo().make_room(fs);
  }

  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    settle();
    // Sample by sample through the three stages, as do_process_sample: each stage's filters and
    // bias loop are a chain of their own, and interleaved the chains overlap in the pipeline
    // where stage after stage over the whole block they would run one after the other. The
    // chunk lives on the stack so the stage states can stay in registers across the loop.
    float tmp[CHUNK];
    for (long pos = 0; pos < nbr_spl; pos += CHUNK) {
      const long n = std::min(CHUNK, nbr_spl - pos);
      for (long i = 0; i < n; ++i) {
        tmp[i] = process_stages(in_ptr[pos + i]);
      }
      std::copy(tmp, tmp + n, out_ptr + pos);
      kill_denormal_in();
    }
  }

  // Both channels in one loop, each as do_process_block: the two channels' chains are
  // independent, so each overlaps the other's in the pipeline.
  void do_process_block_pair(DistoDspInterface& other, float* a_ptr, float* b_ptr, long nbr_spl) override {
    auto* const o = same_kind(other, *this);
    if (o == nullptr) {
      DistoDspInterface::do_process_block_pair(other, a_ptr, b_ptr, nbr_spl);
      return;
    }
    if constexpr (PAIR_AS_LANES) {
      // The two's run of lanes, held from one block to the next; or, where it cannot run them
      // (one processor twice, or stages of two gains), the lanes gathered for the block.
      if (process_pair_run(*this, *o, a_ptr, b_ptr, nbr_spl)) return;
      settle();
      o->settle();
      process_pair_lanes(*o, a_ptr, b_ptr, nbr_spl);
      return;
    }
    settle();
    o->settle();
    float a_tmp[CHUNK];
    float b_tmp[CHUNK];
    for (long pos = 0; pos < nbr_spl; pos += CHUNK) {
      const long n = std::min(CHUNK, nbr_spl - pos);
      for (long i = 0; i < n; ++i) {
        a_tmp[i] = process_stages(a_ptr[pos + i]);
        b_tmp[i] = o->process_stages(b_ptr[pos + i]);
      }
      std::copy(a_tmp, a_tmp + n, a_ptr + pos);
      std::copy(b_tmp, b_tmp + n, b_ptr + pos);
      kill_denormal_in();
      o->kill_denormal_in();
    }
  }

  void do_process_block(float* data_ptr, long nbr_spl) override { do_process_block(data_ptr, data_ptr, nbr_spl); }

  float do_process_sample(float x) override {
    settle();
    for (Stage& s : _stage_arr) {
      x = s.process_sample(x);
    }
    return x;
  }

  float do_process_sample_tube(float) override { return 0.0f; }

  void do_clear_buffers() override {
    settle();
    for (Stage& s : _stage_arr) {
      s.clear_buffers();
    }
  }

  void do_set_pre_gain(float gain) override {
    settle();
    const float s = stage_gain(gain);
    for (Stage& st : _stage_arr) {
      st._gain = s;
    }
  }

  void do_set_bias(float bias) override {
    settle();
    float offset;
    float feedback;
    if (bias < 0.0f) {
      const float x = -bias;
      offset = 0.5f * (1.0f - (1.0f - x) * (1.0f - x));
      feedback = -0.5f * x * x;
    } else {
      offset = bias * bias;
      feedback = 1.0f - (1.0f - bias) * (1.0f - bias);
    }
    for (Stage& st : _stage_arr) {
      st._bias_offset = offset;
      st._bias_feedback = feedback;
    }
  }

  bool do_has_bias() const override { return true; }

  void do_set_additional_parameter(float param) override {
    settle();
    for (Stage& st : _stage_arr) {
      st.algo().set_additional_parameter(param);
      st.algo().update();
    }
  }

  bool do_has_additional_parameter() const override {
    return _stage_arr[0].algo().has_additional_parameter();
  }

private:
  using Stage = TubeStage<AlgoClass>;

  bool use_lane_stages(TubeStageCore* (&core)[NBR_STAGES], TubeLaneTransfer (&transfer)[NBR_STAGES]) override {
    if constexpr (Stage::HAS_TABLE_LANE) {
      for (int k = 0; k < NBR_STAGES; ++k) {
        core[k] = &_stage_arr[k];
        transfer[k] = _stage_arr[k].use_algo().lane_transfer();
      }
      return true;
    } else {
      (void)core;
      (void)transfer;
      return false;
    }
  }

  float process_stages(float x) {
    return _stage_arr[2].process_sample(_stage_arr[1].process_sample(_stage_arr[0].process_sample(x)));
  }

  // do_process_block_pair with the two processors' stages 1 and 2 as the four lanes of one
  // vector (this one's on lanes 0 and 2, o's on 1 and 3) and their stages 3 as lanes 0 and 1 of
  // another, everything it calls inlined, the table lookups included. Stage 2 runs one sample
  // behind stage 1: a step takes sample i into stage 1 and stage 1's output for sample i - 1
  // into stage 2, whose output goes on into stage 3 at once. Each chunk starts with a step of
  // stage 1 alone and ends with one of stage 2 alone, so that the chunks, and the flushes at
  // their ends, fall as for do_process_block.
  [[gnu::flatten]] void process_pair_lanes(DistoDspAmpTubeSim& o, float* a_ptr, float* b_ptr, long nbr_spl) {
    TubeStageCore* const front_core[4] = {&_stage_arr[0], &o._stage_arr[0], &_stage_arr[1], &o._stage_arr[1]};
    const TubeLaneTransfer front_transfer[4] = {
        _stage_arr[0].use_algo().lane_transfer(), o._stage_arr[0].use_algo().lane_transfer(),
        _stage_arr[1].use_algo().lane_transfer(), o._stage_arr[1].use_algo().lane_transfer()};
    const TubeLaneTransfer* const front_lanes[4] = {&front_transfer[0], &front_transfer[1], &front_transfer[2],
                                                    &front_transfer[3]};
    TubeStageCore::Lanes front(front_core, 4);
    const QuadTransfer front_t(front_lanes);
    typename Stage::Pair back(_stage_arr[2], o._stage_arr[2]);
    front_t.with_plain_form([&](const auto& t) {
      for (long pos = 0; pos < nbr_spl; pos += CHUNK) {
        const long n = std::min(CHUNK, nbr_spl - pos);
        float* const a = a_ptr + pos;
        float* const b = b_ptr + pos;
        auto in = [a, b](long i) { return _mm_unpacklo_ps(_mm_load_ss(a + i), _mm_load_ss(b + i)); };
        // Stage 3 on stage 2's output for sample i, written out.
        auto finish = [&](long i, __m128 f) {
          const __m128 y = back.step(_mm_movehl_ps(f, f));
          _mm_store_ss(a + i, y);
          _mm_store_ss(b + i, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
        };
        __m128 f = front.template step_half<true>(in(0), t);
        for (long i = 1; i < n; ++i) {
          f = front.step(_mm_movelh_ps(in(i), f), t);
          finish(i - 1, f);
        }
        f = front.template step_half<false>(_mm_movelh_ps(f, f), t);
        finish(n - 1, f);
        front.kill_denormal_in();
        back.kill_denormal_in();
      }
    });
    front.store();
    back.store();
  }

  // The input low-passes are plain steps: once a burst has died away their memories would decay
  // into subnormal numbers and stay there, many times slower on every sample.
  void kill_denormal_in() {
    for (Stage& s : _stage_arr) s.use_filter_in().kill_denormal();
  }

  Stage _stage_arr[NBR_STAGES];
};
