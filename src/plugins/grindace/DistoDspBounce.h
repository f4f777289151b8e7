#pragma once
// "Bounce": a ball carried by the driven input whenever the input is above it, thrown upwards
// with the input's slope plus half the change of slope, falling back under gravity (5e6 (a + 0.01)
// per second squared) with an upward speed of at most 2000 per second (or the input's slope),
// landing on the input and bouncing off a flat input with half its speed; it stays within 20
// above the input. The ball's height goes through the tanh table.

#include "grindace/DistoDspLoopBase.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/WsInterFtorTanh.h"

#include <algorithm>

class DistoDspBounce : public DistoDspLoopBase<DistoDspBounce> {
public:
  using Table = dsp::InterpFncFiniteAsym<-8, 8, dsp::WsInterFtorTanh, dsp::InterpNanPolicy::HIGH_END>;

  DistoDspBounce() {
    Table::init_coef();
    do_clear_buffers();
  }

protected:
  void do_set_sample_freq(float fs) override {
    _sample_freq = fs;
    update_motion();
  }
  float do_process_sample(float x) override { return do_process_sample_tube((x + _bias) * _pre_gain); }
  float do_process_sample_tube(float x) override {
    _pos += _velocity;
    float cap = _speed_cap;
    if (x > _pos || _pos > x + _ceiling) {
      _pos = (x > _pos) ? x : x + _ceiling;
      const float d = x - _prev;
      _velocity = d + _throw * (d - _velocity);
      cap = std::max(_speed_cap, d);
    }
    _velocity = std::min(_velocity - _gravity, cap);
    _prev = x;
    return Table::eval(_pos);
  }
  void do_clear_buffers() override {
    _pos = 0;
    _velocity = 0;
    _prev = 0;
  }
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override {
    _complement = 1 - param;
    update_motion();
  }
  bool do_has_additional_parameter() const override { return true; }

private:
  void update_motion() {
    const float spl_per = 1 / _sample_freq;
    _gravity = spl_per * 5e6f * spl_per * (1.01f - _complement);
    _speed_cap = 2000 / _sample_freq;
  }

  float _sample_freq = 44100;
  float _pre_gain = 1;
  float _bias = 0;
  float _complement = 0;
  float _pos = 0;
  float _velocity = 0;
  float _gravity = 1;
  float _throw = 0.5f;
  float _prev = 0;
  float _speed_cap = 0;
  float _ceiling = 20;
};
