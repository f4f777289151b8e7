#pragma once

namespace zolt::dsp::wnd {

// Maker of an analysis window: fills nbr_spl doubles of a caller-owned array. A length of 0 or
// less writes nothing.
class WndInterface {
public:
  virtual ~WndInterface() = default;

  void make_win(double* data, long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    do_make_win(data, nbr_spl);
  }

protected:
  virtual void do_make_win(double* data, long nbr_spl) = 0;
};

}  // namespace zolt::dsp::wnd
