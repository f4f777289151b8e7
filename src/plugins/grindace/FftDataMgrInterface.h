#pragma once
// What the editor sees of a spectrum tap.

class FftDataMgrInterface {
public:
  virtual ~FftDataMgrInterface() = default;
  virtual float get_sample_freq() const = 0;
  // Points of the transform; the spectrum has get_spectrum_length() / 2 + 1 bins.
  virtual long get_spectrum_length() const = 0;
  // Once a whole frame has arrived: its windowed spectrum into spectrum[0 .. length - 1]
  // (real parts of bins 0 .. length / 2, then the negated imaginary parts of bins 1 ..
  // length / 2 - 1) and true; otherwise false and nothing written.
  virtual bool update_spectrum(float* spectrum) = 0;
};
