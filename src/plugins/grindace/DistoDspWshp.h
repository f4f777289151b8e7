#pragma once
// Waveshaper: the table T applied to (x + b_e) g, with the effective bias b_e = b / sqrt(g), so
// the offset after the gain grows with the square root of the gain only. b_e follows the last
// bias and gain at update().

#include "grindace/DistoDspShaperBase.h"
#include "grindace/TubeStage.h"

#include <cmath>

#include <xmmintrin.h>

template <class T>
class DistoDspWshp : public DistoDspShaperBase<DistoDspWshp<T>> {
public:
  DistoDspWshp() { T::init_coef(); }

  auto law() const {
    return [be = _bias_eff, g = _pre_gain](float x) { return T::eval((x + be) * g); };
  }
  auto transfer() const {
    return [](float v) { return T::eval(v); };
  }
  // transfer() of this instance and another side by side on lanes 0 and 1 (the table's two-lane
  // form gives eval's bits; lanes 2 and 3 come out zero).
  auto transfer_lanes(const DistoDspWshp&) const {
    return [](__m128 v) { return T::eval_pair(v); };
  }
  // The transfer as a lane of a table lookup.
  TubeLaneTransfer lane_transfer() const { return {T::lane_table()}; }
  // The law four samples at a time, with the parameters of the last update(), as the block
  // form runs it.
  auto law_quads() const {
    return [be = _mm_set1_ps(_bias_eff), g = _mm_set1_ps(_pre_gain)](__m128 x) { return eval_law(x, be, g); };
  }
  // law_quads' two terms on four lanes, for owners that keep them between updates, and its law
  // on them.
  void law_terms(__m128& be, __m128& g) const {
    be = _mm_set1_ps(_bias_eff);
    g = _mm_set1_ps(_pre_gain);
  }
  static __m128 eval_law(__m128 x, __m128 be, __m128 g) { return T::eval_lanes(_mm_mul_ps(_mm_add_ps(x, be), g)); }
  // The table T as data: process_sample(x) is its lookup of (x + b_e) g, as the wrapper's
  // ramps in lanes take it.
  static dsp::InterpLaneTable law_table() { return T::lane_table(); }
  float get_bias() const { return _bias; }
  float get_pre_gain() const { return _pre_gain; }

protected:
  // The law four samples at a time, through the table's lane form (its lanes give eval's bits).
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    const auto law = law_quads();
    const long nbr_quads = nbr_spl > 0 ? nbr_spl / 4 : 0;
    long i = 0;
    for (long q = 0; q < nbr_quads; ++q, i += 4) {
      _mm_storeu_ps(out_ptr + i, law(_mm_loadu_ps(in_ptr + i)));
    }
    // The last one to three samples go through the lanes too, from a padded copy.
    const int left = int(nbr_spl - i);
    if (left > 0) {
      alignas(16) float tail[4] = {0, 0, 0, 0};
      for (int k = 0; k < left && k < 4; ++k) tail[k] = in_ptr[i + k];
      _mm_store_ps(tail, law(_mm_load_ps(tail)));
      for (int k = 0; k < left && k < 4; ++k) out_ptr[i + k] = tail[k];
    }
  }
  void do_process_block(float* data_ptr, long nbr_spl) override { do_process_block(data_ptr, data_ptr, nbr_spl); }

  void do_set_pre_gain(float gain) override {
    if (!(gain == _pre_gain)) {
      _pre_gain = gain;
      _changed_flag = true;
    }
  }
  void do_set_bias(float bias) override {
    if (!(bias == _bias)) {
      _bias = bias;
      _changed_flag = true;
    }
  }
  bool do_has_bias() const override { return true; }
  void do_update() override {
    if (_changed_flag) {
      _changed_flag = false;
      _bias_eff = float(double(_bias) * (1.0 / std::sqrt(double(_pre_gain))));
    }
  }

private:
  float _bias = 0;
  bool _changed_flag = true;
  float _bias_eff = 0;
  float _pre_gain = 1;
};
