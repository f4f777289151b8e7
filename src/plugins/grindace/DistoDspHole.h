#pragma once
// "Hole": a dead zone in the positive half-wave before the tanh table. Shifted inputs in (0, h]
// give 0, a ramp of width w climbs from 0 to m above it, and larger inputs continue from m; the
// negative half passes. a = 0: a hole of 0.5 continued from 0; a = 1: no hole, a step to 0.5.

#include "grindace/DistoDspLinStageBase.h"
#include "grindace/WshpTable.h"

#include <algorithm>
#include <cmath>

class DistoDspHole : public DistoDspLinStageBase<DistoDspHole> {
public:
  class WaveshaperFnc {
  public:
    double operator()(double x) const { return std::tanh(x); }
  };
  using Table = WshpTableAsym<-8, 8, WaveshaperFnc>;

  DistoDspHole() { Table::init_coef(); }

  float transfer(float x) const {
    const float u = x + _shift;
    float v;
    if (u > _upper_edge) {
      v = u + _upper_offset;
    } else if (u > _edge) {
      v = (u - _edge) * _slope;
    } else if (u > 0) {
      v = 0;
    } else {
      v = u;
    }
    return Table::eval(v);
  }

protected:
  void do_set_sample_freq(float fs) override { _sample_freq = fs; }
  void do_clear_buffers() override {}
  void do_set_additional_parameter(float param) override {
    _param = param;
    _shift = -_width;
    _edge = std::min(1 - param, 0.5f);
    _upper_edge = _edge + _width;
    const float m = std::min(param, 0.5f);
    _upper_offset = m - _upper_edge;
    _slope = m / _width;
  }

private:
  float _sample_freq = 44100;
  float _param = 0;
  float _edge = 0.5f;
  float _upper_edge = 0.51f;
  float _upper_offset = -0.51f;
  float _width = 0.01f;
  float _slope = 0;
  float _shift = 0.25f;
};
