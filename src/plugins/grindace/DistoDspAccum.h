#pragma once
// "Accumulator": rebuilds the driven input from its differences; moves against the current
// direction are scaled by k = 0.9 - 1.4 a, and the direction turns when the output reaches +-1,
// so the output drifts between about -1 and 1. No bias.

#include "grindace/DistoDspLoopBase.h"

class DistoDspAccum : public DistoDspLoopBase<DistoDspAccum> {
protected:
  void do_set_sample_freq(float) override {}
  float do_process_sample(float x) override { return do_process_sample_tube(x * _pre_gain); }
  float do_process_sample_tube(float x) override {
    // A NaN accumulator fails both tests: the direction stays.
    if (_acc >= 1) {
      _rising = false;
    } else if (_acc <= -1) {
      _rising = true;
    }
    float d = x - _prev;
    _prev = x;
    if ((_rising && d < 0) || (!_rising && d > 0)) {
      d *= _damp;
    }
    _acc += d;
    return _acc;
  }
  void do_clear_buffers() override {
    _acc = 0;
    _prev = 0;
    _rising = true;
  }
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_additional_parameter(float param) override { _damp = 0.9f - 1.4f * param; }
  bool do_has_additional_parameter() const override { return true; }

private:
  float _pre_gain = 1;
  float _acc = 0;
  float _prev = 0;
  bool _rising = true;
  float _damp = 0;
};
