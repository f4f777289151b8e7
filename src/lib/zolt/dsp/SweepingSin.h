#pragma once

namespace zolt::dsp {

// Test signal: an exponential sine sweep from freq_beg to freq_end over len samples, phase 0 at
// the first sample; a constant sine when both frequencies are equal.
class SweepingSin {
public:
  SweepingSin() = default;
  SweepingSin(double sample_freq, double freq_beg, double freq_end);
  virtual ~SweepingSin() = default;

  // Samples pos to pos + nbr_spl - 1 of a sweep lasting len samples. A length or count of 0 or
  // less writes nothing.
  void generate(float* data, long len, long pos, long nbr_spl) const;
  void generate(float* data, long len) const { generate(data, len, 0, len); }

private:
  double _sample_freq = 44100;
  double _freq_beg = 20;
  double _freq_end = 20000;
};

}  // namespace zolt::dsp
