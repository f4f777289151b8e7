#pragma once
// "Valve": a tanh whose positive half has a headroom h (h T(v / h)), the negative half the plain
// table. h runs from 4 (2g above a pre-gain of 2) at a = 0 down to 1 at a = 1 along a
// logarithmic taper, and never below g / 100. h follows at update().

#include "grindace/DistoDspShaperBase.h"
#include "grindace/TubeStage.h"
#include "dsp/LanesInPlace.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/WsInterFtorTanh.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <xmmintrin.h>

class DistoDspValve : public DistoDspShaperBase<DistoDspValve> {
public:
  using Table = dsp::InterpFncFiniteAsym<-8, 8, dsp::WsInterFtorTanh, dsp::InterpNanPolicy::HIGH_END>;

  DistoDspValve() { Table::init_coef(); }

  auto law() const {
    return [b = _bias, g = _pre_gain, h = _headroom, ih = _headroom_inv](float x) { return shape((x + b) * g, h, ih); };
  }
  auto transfer() const {
    return [h = _headroom, ih = _headroom_inv](float v) { return shape(v, h, ih); };
  }
  // law() on four lanes, bit for bit.
  auto law_lanes() const {
    return [b = _mm_set1_ps(_bias), g = _mm_set1_ps(_pre_gain), h = _mm_set1_ps(_headroom),
            ih = _mm_set1_ps(_headroom_inv)](__m128 x) {
      return shape_lanes(_mm_mul_ps(_mm_add_ps(x, b), g), h, ih, _mm_setzero_ps(),
                         [](__m128 v) { return Table::eval_lanes(v); });
    };
  }
  // transfer() of this instance on lane 0 and of other on lane 1, bit for bit (lanes 2 and 3 come
  // out zero): the headroom scaling chosen per lane by the sign, the table through its two-lane
  // form.
  auto transfer_lanes(const DistoDspValve& other) const {
    return [h = _mm_setr_ps(_headroom, other._headroom, _headroom, other._headroom),
            ih = _mm_setr_ps(_headroom_inv, other._headroom_inv, _headroom_inv, other._headroom_inv)](__m128 v) {
      return shape_lanes(v, h, ih, _mm_setzero_ps(), [](__m128 x) { return Table::eval_pair(x); });
    };
  }
  // The transfer as a lane of a table lookup, with its headroom.
  TubeLaneTransfer lane_transfer() const { return {Table::lane_table(), _headroom, _headroom_inv, true}; }
  // The headroom scaling around a lookup eval on lanes, headroom h and its inverse ih per lane;
  // the lanes set in plain take eval(v) alone.
  template <class Eval>
  static __m128 shape_lanes(__m128 v, __m128 h, __m128 ih, __m128 plain, Eval eval) {
    const ShapeArg a = shape_arg(v, ih, plain);
    return shape_result(a, h, eval(a.x));
  }
  // shape_lanes in its steps: the lanes that take the lookup unscaled and the lookup's argument,
  // then the lookup's value y scaled back.
  struct ShapeArg {
    __m128 neg;
    __m128 x;
  };
  static ShapeArg shape_arg(__m128 v, __m128 ih, __m128 plain) {
    const __m128 neg = _mm_or_ps(_mm_cmplt_ps(v, _mm_setzero_ps()), plain);
    return {neg, dsp::select_lanes(neg, v, _mm_mul_ps(v, ih))};
  }
  static __m128 shape_result(const ShapeArg& a, __m128 h, __m128 y) {
    return dsp::select_lanes(a.neg, y, _mm_mul_ps(h, y));
  }
  float get_headroom() const { return _headroom; }

protected:
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override { _param = param; }
  bool do_has_additional_parameter() const override { return true; }
  void do_update() override {
    const float a = (_pre_gain >= 2) ? 2 * _pre_gain : 4.0f;
    // The taper's log is taken again only for another parameter (its bits): a ramp of the
    // pre-gain updates every sample.
    if (std::bit_cast<std::uint32_t>(_param) != std::bit_cast<std::uint32_t>(_taper_param)) {
      _taper_param = _param;
      _taper = taper(_param);
    }
    const float t = _taper;
    const float c = a - t * (a - 1);
    const float floor_h = _pre_gain * 0.01f;
    _headroom = (floor_h > c || !(floor_h <= c)) ? floor_h : c;
    _headroom_inv = 1 / _headroom;
  }

private:
  // The logarithmic taper of the parameter, 0 at 0 to 1 at 1: out of line, one copy for the
  // updates inlined in every wrapper of the type.
  [[gnu::noinline]] static float taper(float param) {
    constexpr double ln10000 = 9.210340371976184;
    return float(std::log(1 + (std::exp(ln10000) - 1) * double(param)) / ln10000);
  }
  static float shape(float v, float h, float ih) { return (v < 0) ? Table::eval(v) : h * Table::eval(v * ih); }

  float _pre_gain = 1;
  float _bias = 0;
  float _param = 0;
  float _headroom = 800;
  float _headroom_inv = 0.00125f;
  // The parameter the taper was last taken of, and the taper.
  float _taper_param = 0;
  float _taper = taper(0);
};
