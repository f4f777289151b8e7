#pragma once

// Gives the voices' noise sources the shared white noise: bus row 7 + channel is filled with
// the block's noise once per block, by the first caller.
class NoiseMgrInterface {
public:
  virtual ~NoiseMgrInterface() = default;
  void prepare_noise_buf(int chn, long nbr_spl) { do_prepare_noise_buf(chn, nbr_spl); }

protected:
  virtual void do_prepare_noise_buf(int chn, long nbr_spl) = 0;
};
