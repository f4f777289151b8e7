#pragma once

#include "dsp/LfoOscInterface.h"

namespace dsp {

// Phase accumulator shared by the shapes: phase in cycles, advanced by 1 / (period * rate)
// per sample and wrapped when it reaches 1. Phases below 0 are the caller's business.
class LfoOscPhaseBase : public LfoOscInterface {
public:
  // The cubic that stands for sin(2 pi x) on [0, 1); used by several shapes.
  static double sine_approx(double x);
  // tick and get_phase without the table of virtual functions, for an owner that knows the
  // generator is one of these (LfoModule, for the shapes below).
  void tick_phase(long nbr_spl) { advance_phase(nbr_spl); }
  double get_phase_direct() const { return _phase; }

protected:
  void do_set_sample_freq(float fs) override;
  void do_set_period(float per) override;
  void do_set_phase(double phase) override { _phase = phase; }
  void do_set_variation(int, float) override {}
  bool do_is_using_variation(int) const override { return false; }
  void do_tick(long nbr_spl) override;
  double do_get_phase() const override { return _phase; }
  void do_clear_buffers() override {}

  void update_step();
  // In line for LfoModule's road past the table; the generators' own ticks share do_tick's
  // copy, out of line. A phase wrapped is at least 1: its whole part is its truncation.
  void advance_phase(long nbr_spl) {
    _phase += double(nbr_spl) * _step;
    if (_phase >= 1) {
      _phase -= double(int(_phase));
    }
  }

  double _phase = 0;
  double _step = 1.0 / 44100;
  float _sample_freq = 44100;
  float _period = 1.0f;
};

class LfoOscSin : public LfoOscPhaseBase {
public:
  // get_val without the table of virtual functions.
  float get_sine() const { return float(sine_approx(_phase)); }

protected:
  float do_get_val() const override { return get_sine(); }
};

// Starts at +1, -1 at half period.
class LfoOscTriangle : public LfoOscPhaseBase {
protected:
  float do_get_val() const override;
};

// +1 on the first half, -1 from phase 0.5 on.
class LfoOscSquare : public LfoOscPhaseBase {
protected:
  float do_get_val() const override;
};

// Rises from -1 to +1.
class LfoOscSaw : public LfoOscPhaseBase {
protected:
  float do_get_val() const override;
};

// Smooth rise -cos(pi x) from -1 to +1, then a jump back.
class LfoOscHalfCos : public LfoOscPhaseBase {
protected:
  float do_get_val() const override;
};

// A sine whose cycle lasts nbr_phases periods and whose phase hops among nbr_phases equally
// spaced offsets, speed hops per period. Variation 0: hop speed (1 to 256 hops per period),
// variation 1: number of phases (2 to 8).
class LfoOscNPhase : public LfoOscInterface {
public:
  LfoOscNPhase();

protected:
  void do_set_sample_freq(float fs) override;
  void do_set_period(float per) override;
  void do_set_phase(double phase) override;
  void do_set_variation(int index, float val) override;
  bool do_is_using_variation(int index) const override;
  void do_tick(long nbr_spl) override;
  float do_get_val() const override;
  double do_get_phase() const override { return _phase; }
  void do_clear_buffers() override {}

private:
  void update();

  float _sample_freq = 44100;
  double _phase = 0;
  double _step = 0;
  double _index_pos = 0;
  double _index_step = 0;
  float _variation[2] = {0, 0};
  float _period = 1.0f;
  float _speed = 1.0f;
  float _inv_nbr_phases = 1.0f;
  int _nbr_phases = 1;
};

}  // namespace dsp
