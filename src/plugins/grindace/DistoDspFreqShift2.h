#pragma once
// The "Odd" family: the algorithm between two frequency shifters, the first moving the signal by
// the shift frequency f, the second moving the distorted result by -f. The bias sets f, from
// -200 Hz at -1 through 0 at 0 to +2000 Hz at 1; the rest goes to the algorithm.
//
// An algorithm that keeps the bias for itself specialises FreqShiftFromAddParam to true: its
// wrapper then takes the shift from the additional parameter (2 p - 1) and passes the bias on.

#include <algorithm>
#include <type_traits>

#include <xmmintrin.h>

#include "grindace/DistoDspInterface.h"
#include "grindace/DistoDspShaperBase.h"
#include "grindace/FreqShifter.h"

template <class AlgoClass>
struct FreqShiftFromAddParam {
  static constexpr bool value = false;
};

// Shift frequency in Hz for a control amount in -1..1.
float freq_shift_from_amount(float amount);

// The family's two shifters, whatever the algorithm between them: four processors of the family
// (two bands' channel pairs) run their pre-shifters as one block of four, each algorithm, then
// their post-shifters as one block of four; eight (four bands) run two such blocks side by side.
class DistoDspFreqShiftBase : public DistoDspInterface {
 protected:
  // buf[i] becomes the algorithm's process_sample(buf[i]), i from 0 to nbr_spl - 1.
  virtual void distort_run(float* buf, long nbr_spl) = 0;
  void do_process_block_quad(DistoDspInterface* const d[4], float* const p[4], long nbr_spl) override;
  void do_process_block_octet(DistoDspInterface* const d[8], float* const p[8], long nbr_spl) override;
  DistoDspFreqShiftBase() { _family = Family::FREQ_SHIFT; }
  // A block under the phase splitter's vector bound whose two shifters are settled and still
  // (FreqShifter::osc_still), bit for bit as sample by sample: the pre-shifter's samples,
  // distort_run on them, the post-shifter's, with no oscillator steps. The input may be the
  // output.
  void run_short_still(float* out_ptr, const float* in_ptr, long nbr_spl);

  FreqShifter _shifter_pre;
  FreqShifter _shifter_post;
  // The pre- and post-shifters of the four processors whose block of four this one ran last,
  // kept in lane form until one of them runs otherwise (declared after the shifters, so that
  // they give the state back before the shifters go).
  FreqShifterQuad _quad_pre;
  FreqShifterQuad _quad_post;
  // The four processors whose shifters the quads took last, this one first.
  DistoDspInterface* _quad_owners[4] = {};

 private:
  // The pre- and post-shifters of the four into sh[0]'s quads, unless they hold them already;
  // true when they do after (the four at one sample parity).
  static bool take_quads(DistoDspFreqShiftBase* const sh[4]);
  // take_quads' first test, inline in the blocks: d[0] is of the family and its quads hold the
  // shifters of the four already (a run of blocks of the same four). Quads that hold shifters
  // hold those of the processors they took last, all alive (a shifter that goes gives them
  // back), and only take_quads takes them, both at once: the four processors are compared.
  static bool quads_held(DistoDspInterface* const d[4]) {
    const DistoDspFreqShiftBase* const s = d[0]->use_freq_shift();
    return s != nullptr && s->_quad_pre.holds_any() && s->_quad_post.holds_any() && s->_quad_owners[1] == d[1] &&
           s->_quad_owners[2] == d[2] && s->_quad_owners[3] == d[3];
  }
};

inline DistoDspFreqShiftBase* DistoDspInterface::use_freq_shift() {
  return (_family == Family::FREQ_SHIFT) ? static_cast<DistoDspFreqShiftBase*>(this) : nullptr;
}

template <class AlgoClass>
class DistoDspFreqShift2 : public DistoDspFreqShiftBase {
 public:
  static constexpr bool SHIFT_FROM_PARAM = FreqShiftFromAddParam<AlgoClass>::value;

  DistoDspFreqShift2() = default;

  // The shifters with their state in their members (a block of four may have kept it in lanes).
  const FreqShifter& use_shifter_pre() const { return settled(_shifter_pre); }
  const FreqShifter& use_shifter_post() const { return settled(_shifter_post); }
  FreqShifter& use_shifter_pre() { return settled(_shifter_pre); }
  FreqShifter& use_shifter_post() { return settled(_shifter_post); }
  AlgoClass& use_disto() { return _disto; }

protected:
  void do_set_sample_freq(float fs) override {
    _shifter_pre.set_sample_freq(fs);
    _shifter_post.set_sample_freq(fs);
    disto().set_sample_freq(fs);
  }
  void do_make_room(float fs) override { disto().make_room(fs); }

  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    _shifter_pre.settle();
    _shifter_post.kill_denormal();
    if (nbr_spl < FreqShifter::Phase90::MIN_VEC_LEN && _shifter_pre.osc_still() && _shifter_post.osc_still()) {
      run_short_still(out_ptr, in_ptr, nbr_spl);
    } else if (nbr_spl < FreqShifter::Phase90::MIN_VEC_LEN) {
      for (long i = 0; i < nbr_spl; ++i) {
        out_ptr[i] = do_process_sample(in_ptr[i]);
      }
    } else {
      // do_process_sample's three steps, each over a run of samples.
      float buf[FreqShifter::MAX_CHUNK];
      for (long pos = 0; pos < nbr_spl; pos += FreqShifter::MAX_CHUNK) {
        const long n = std::min(FreqShifter::MAX_CHUNK, nbr_spl - pos);
        _shifter_pre.process_block(buf, in_ptr + pos, n);
        distort_run(buf, n);
        _shifter_post.process_block(out_ptr + pos, buf, n);
      }
    }
    _shifter_pre._osc.normalize();
    _shifter_post._osc.normalize();
  }

  void do_process_block(float* data_ptr, long nbr_spl) override { process_block(data_ptr, data_ptr, nbr_spl); }

  // Both channels' shifters run as pairs: the pre-shifters, each algorithm, the post-shifters.
  void do_process_block_pair(DistoDspInterface& other, float* a_ptr, float* b_ptr, long nbr_spl) override {
    auto* const o = dynamic_cast<DistoDspFreqShift2*>(&other);
    if (o == nullptr) {
      DistoDspInterface::do_process_block_pair(other, a_ptr, b_ptr, nbr_spl);
      return;
    }
    _shifter_pre.settle();
    o->_shifter_pre.settle();
    _shifter_post.kill_denormal();
    o->_shifter_post.kill_denormal();
    float a_buf[FreqShifter::MAX_CHUNK];
    float b_buf[FreqShifter::MAX_CHUNK];
    for (long pos = 0; pos < nbr_spl; pos += FreqShifter::MAX_CHUNK) {
      const long n = std::min(FreqShifter::MAX_CHUNK, nbr_spl - pos);
      FreqShifter::process_block_pair(_shifter_pre, a_buf, a_ptr + pos, o->_shifter_pre, b_buf, b_ptr + pos, n);
      distort_run(a_buf, n);
      o->distort_run(b_buf, n);
      FreqShifter::process_block_pair(_shifter_post, a_ptr + pos, a_buf, o->_shifter_post, b_ptr + pos, b_buf, n);
    }
    for (FreqShifter* f : {&_shifter_pre, &_shifter_post, &o->_shifter_pre, &o->_shifter_post}) {
      f->_osc.normalize();
    }
  }

  // A memoryless shaper's block form gives its sample form's bits (its lanes included). A
  // waveshaper's (law_quads) runs here in line, as its own block form does: four samples at a
  // time, the last one to three from a padded copy; a short block then spends no calls on it.
  void distort_run(float* buf, long nbr_spl) override {
    if constexpr (requires(const AlgoClass& a) { a.law_quads(); }) {
      const auto law = _disto.law_quads();
      long i = 0;
      for (; i + 4 <= nbr_spl; i += 4) {
        _mm_storeu_ps(buf + i, law(_mm_loadu_ps(buf + i)));
      }
      const long left = nbr_spl - i;
      if (left > 0) {
        alignas(16) float tail[4] = {0, 0, 0, 0};
        for (long k = 0; k < left; ++k) tail[k] = buf[i + k];
        _mm_store_ps(tail, law(_mm_load_ps(tail)));
        for (long k = 0; k < left; ++k) buf[i + k] = tail[k];
      }
    } else if constexpr (std::is_base_of_v<DistoDspShaperBase<AlgoClass>, AlgoClass>) {
      disto().process_block(buf, buf, nbr_spl);
    } else {
      for (long i = 0; i < nbr_spl; ++i) {
        buf[i] = disto().process_sample(buf[i]);
      }
    }
  }

  float do_process_sample(float x) override {
    const float u = _shifter_pre.process_sample(x);
    const float v = disto().process_sample(u);
    return _shifter_post.process_sample(v);
  }

  float do_process_sample_tube(float x) override {
    const float u = _shifter_pre.process_sample(x);
    const float v = disto().process_sample_tube(u);
    return _shifter_post.process_sample(v);
  }

  void do_clear_buffers() override {
    _shifter_pre.clear_buffers();
    _shifter_post.clear_buffers();
    disto().clear_buffers();
  }

  void do_set_pre_gain(float gain) override { disto().set_pre_gain(gain); }

  void do_set_bias(float bias) override {
    if constexpr (SHIFT_FROM_PARAM) {
      disto().set_bias(bias);
    } else {
      set_shift_amount(bias);
    }
  }

  bool do_has_bias() const override {
    if constexpr (SHIFT_FROM_PARAM) {
      return disto().has_bias();
    } else {
      return true;
    }
  }

  void do_set_additional_parameter(float param) override {
    if constexpr (SHIFT_FROM_PARAM) {
      set_shift_amount(2.0f * param - 1.0f);
    } else {
      disto().set_additional_parameter(param);
    }
  }

  bool do_has_additional_parameter() const override {
    if constexpr (SHIFT_FROM_PARAM) {
      return true;
    } else {
      return disto().has_additional_parameter();
    }
  }

  void do_update() override { disto().update(); }

private:
  static FreqShifter& settled(const FreqShifter& s) {
    FreqShifter& m = const_cast<FreqShifter&>(s);  // the state's place changes, not its value
    m.settle();
    return m;
  }
  DistoDspInterface& disto() { return _disto; }
  const DistoDspInterface& disto() const { return _disto; }

  // The shifter that moves down has its pre-filter at the size of its move, the other at the
  // 20 Hz floor.
  void set_shift_amount(float amount) {
    const float f = freq_shift_from_amount(amount);
    _shifter_pre.set_shift(f, (-f >= 20.0f) ? -f : 20.0f);
    _shifter_post.set_shift(-f, (f >= 20.0f) ? f : 20.0f);
  }

  AlgoClass _disto;
};
