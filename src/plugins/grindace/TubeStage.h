#pragma once
// One stage of the tube model: an input low-pass, a gain, the stage's own algorithm, a bias loop
// (the algorithm's output scaled, offset, low-passed and subtracted from its next input) and a
// 31 Hz output high-pass. The owner sets the gain, the bias terms and the two low-pass cut-offs.

#include "dsp/OnePoleS.h"
#include "grindace/DistoDspInterface.h"

template <class AlgoClass>
class TubeStage {
public:
  TubeStage() {
    static const float lp_b[2] = {1.0f, 0.0f};
    static const float hp_b[2] = {0.0f, 1.0f};
    static const float one_a[2] = {1.0f, 1.0f};
    _filter_in.set_s_eq(lp_b, one_a);
    _filter_bias.set_s_eq(lp_b, one_a);
    _filter_out.set_s_eq(hp_b, one_a);
    _filter_out.set_freq(31.0f);
  }
  virtual ~TubeStage() = default;
  TubeStage(const TubeStage&) = delete;
  TubeStage& operator=(const TubeStage&) = delete;

  // Takes the rate into the three filters (cut-offs as set) and the algorithm; the signal state
  // stays.
  void set_sample_freq(float sample_freq) {
    for (dsp::OnePoleS* f : {&_filter_in, &_filter_bias, &_filter_out}) {
      f->set_sample_freq(sample_freq);
      f->transform_s_to_z();
    }
    algo().set_sample_freq(sample_freq);
  }

  float process_sample(float x) {
    const float a = _filter_in.process_sample(x);
    const float r = process_core(a);
    return _filter_out.process_sample_nd(r);
  }

  // The block form of process_sample, in place or from src into dst, with the same arithmetic.
  void process_block(float* dst, const float* src, long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    _filter_in.process_block(dst, src, nbr_spl);
    for (long i = 0; i < nbr_spl; ++i) {
      dst[i] = process_core(dst[i]);
    }
    _filter_out.process_block_nd(dst, dst, nbr_spl);
  }

  void clear_buffers() {
    _filter_in.clear_buffers();
    _filter_bias.clear_buffers();
    _filter_out.clear_buffers();
    algo().clear_buffers();
    _bias = 0.0f;
  }

  dsp::OnePoleS& use_filter_in() { return _filter_in; }
  dsp::OnePoleS& use_filter_bias() { return _filter_bias; }
  const dsp::OnePoleS& use_filter_in() const { return _filter_in; }
  const dsp::OnePoleS& use_filter_bias() const { return _filter_bias; }
  const dsp::OnePoleS& use_filter_out() const { return _filter_out; }
  AlgoClass& use_algo() { return _algo; }
  const AlgoClass& use_algo() const { return _algo; }
  // The algorithm through its interface.
  DistoDspInterface& algo() { return _algo; }
  const DistoDspInterface& algo() const { return _algo; }

  float _gain = 1.0f;
  float _bias_offset = 0.0f;
  float _bias_feedback = 0.0f;

private:
  // Gain, algorithm and bias loop on the input low-pass's output; returns the algorithm's output.
  float process_core(float a) {
    const float u = a * _gain - _bias;
    const float r = _algo.transfer(u);
    _bias = _filter_bias.process_sample_nd(r * _bias_feedback - _bias_offset);
    return r;
  }

  // The algorithm as a final class, so that the loop's calls of its transfer are direct (and
  // inlined) instead of virtual.
  class Algo final : public AlgoClass {
  public:
    float transfer(float x) { return this->do_process_sample_tube(x); }
  };

  dsp::OnePoleS _filter_in;
  dsp::OnePoleS _filter_bias;
  dsp::OnePoleS _filter_out;
  float _bias = 0.0f;
  Algo _algo;
};
