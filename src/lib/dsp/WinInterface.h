#pragma once
// Maker of a symmetric analysis window into an array that the caller owns.

namespace dsp {

class WinInterface {
public:
  virtual ~WinInterface() = default;

  void make_win(double* data, long nbr_spl) { do_make_win(data, nbr_spl); }

protected:
  virtual void do_make_win(double* data, long nbr_spl) = 0;
};

}  // namespace dsp
