#pragma once

#include <cstdint>

namespace dsp {

// Exponential (capacitor-charge) segment toward a target. The curve aims at an asymptote a
// tolerance beyond the target, so it crosses the target after a finite number of samples,
// computed once when the segment starts: value = asymptote + dist, dist *= coef per sample.
class EnvRCSection {
public:
  EnvRCSection();

  void set_val(float x);
  void setup(float target, float coef, float tolerance);
  void setup(float target, float coef, float tolerance, long nbr_spl);
  void setup_and_set_val(float target, float coef, float tolerance, float x);

  void process_block(float* out, long nbr_spl);
  void process_block_mul(float* buf, long nbr_spl);
  void skip_block(long nbr_spl);

  float get_val() const { return _asymptote + _dist; }
  float get_target() const { return _target; }
  float get_coef() const { return _coef; }
  std::int64_t get_remaining() const { return _remaining; }

private:
  friend class AdsrRC;

  void start(float x);
  void compute_remaining();
  template <class P>
  void render(long nbr_spl, P put);

  float _dist = 1;
  float _tolerance = 0.00390625f;
  float _target = 0;
  float _coef = 0.99609375f;
  float _asymptote = 0;
  std::int64_t _remaining = 0;
};

}  // namespace dsp
