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

  const TubeStage<AlgoClass>& use_stage(int k) const { return _stage_arr[k]; }
  TubeStage<AlgoClass>& use_stage(int k) { return _stage_arr[k]; }

protected:
  void do_set_sample_freq(float fs) override {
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

  void do_make_room(float fs) override {
    for (Stage& s : _stage_arr) s.algo().make_room(fs);
  }

  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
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
    auto* const o = dynamic_cast<DistoDspAmpTubeSim*>(&other);
    if (o == nullptr) {
      DistoDspInterface::do_process_block_pair(other, a_ptr, b_ptr, nbr_spl);
      return;
    }
    if constexpr (Stage::HAS_LANES) {
      process_pair_lanes(*o, a_ptr, b_ptr, nbr_spl);
      return;
    }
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
    for (Stage& s : _stage_arr) {
      x = s.process_sample(x);
    }
    return x;
  }

  float do_process_sample_tube(float) override { return 0.0f; }

  void do_clear_buffers() override {
    for (Stage& s : _stage_arr) {
      s.clear_buffers();
    }
  }

  void do_set_pre_gain(float gain) override {
    const float s = (gain > 0.0f) ? std::exp(std::log(gain) / 3.0f) : 0.0f;
    for (Stage& st : _stage_arr) {
      st._gain = s;
    }
  }

  void do_set_bias(float bias) override {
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

  // do_process_block_pair with this processor's stages on lane 0 and o's on lane 1 of one
  // vector, the three stages' states in the vectors through the block (everything it calls
  // inlined, the table lookups included).
  [[gnu::flatten]] void process_pair_lanes(DistoDspAmpTubeSim& o, float* a_ptr, float* b_ptr, long nbr_spl) {
    typename Stage::Pair s[NBR_STAGES] = {{_stage_arr[0], o._stage_arr[0]},
                                          {_stage_arr[1], o._stage_arr[1]},
                                          {_stage_arr[2], o._stage_arr[2]}};
    run_chunks(s, nbr_spl, [&](long pos, long n) {
      float* const a = a_ptr + pos;
      float* const b = b_ptr + pos;
      for (long i = 0; i < n; ++i) {
        const __m128 x = _mm_unpacklo_ps(_mm_load_ss(a + i), _mm_load_ss(b + i));
        const __m128 y = s[2].step(s[1].step(s[0].step(x)));
        _mm_store_ss(a + i, y);
        _mm_store_ss(b + i, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
      }
    });
  }

  // The input low-passes are plain steps: once a burst has died away their memories would decay
  // into subnormal numbers and stay there, many times slower on every sample.
  void kill_denormal_in() {
    for (Stage& s : _stage_arr) s.use_filter_in().kill_denormal();
  }

  Stage _stage_arr[NBR_STAGES];
};
