#pragma once
// A spectrum tap: the audio thread pushes mono samples into a single-producer single-consumer
// ring while the tap is enabled; the editor's thread takes whole frames of N samples from it,
// windows them and transforms them. Samples that arrive while the ring is full are dropped.

#include <array>
#include <atomic>
#include <vector>

#include "basic/LockFreeRingFifo.h"
#include "dsp/BasicMixing.h"
#include "dsp/FFTReal.h"
#include "dsp/WinCoefGenBHMinLobe.h"
#include "dsp/WinGeneric.h"
#include "grindace/FftDataMgrInterface.h"

template <long N>
class FftDataMgr : public FftDataMgrInterface {
public:
  FftDataMgr() : _fifo(N + 1), _fft(N) { init_static_data(); }
  ~FftDataMgr() override = default;
  FftDataMgr(const FftDataMgr&) = delete;
  FftDataMgr& operator=(const FftDataMgr&) = delete;

  // The window, built once per process whichever thread comes first.
  static const std::array<float, N>& init_static_data() {
    static const std::array<float, N> window = make_window();
    return window;
  }

  // The rate the bins are placed with: the effect's running rate.
  void set_sample_freq(float fs) { _sample_freq.store(fs, std::memory_order_relaxed); }
  float get_sample_freq() const override { return _sample_freq.load(std::memory_order_relaxed); }
  long get_spectrum_length() const override { return N; }

  void set_enabled(bool flag) { _enabled.store(flag, std::memory_order_relaxed); }
  bool is_enabled() const { return _enabled.load(std::memory_order_relaxed); }

  // Audio thread.
  void push_sample(float x) { _fifo.push(x); }
  void push_block(const float* x_ptr, long nbr_spl) {
    for (long i = 0; i < nbr_spl; ++i) {
      _fifo.push(x_ptr[i]);
    }
  }

  // Editor's thread.
  bool update_spectrum(float* spectrum) override {
    if (_fifo.get_nbr_elt() != N || !_fifo.pop_block(_frame.data(), N)) {
      return false;
    }
    dsp::BasicMixing::mult_ip_1_1(_frame.data(), init_static_data().data(), N);
    _fft.do_fft(spectrum, _frame.data());
    return true;
  }

private:
  static std::array<float, N> make_window() {
    std::vector<double> w(static_cast<size_t>(N));
    dsp::WinGeneric<dsp::WinCoefGenBHMinLobe> maker;
    maker.make_win(w.data(), N);
    std::array<float, N> win{};
    for (long i = 0; i < N; ++i) {
      win[size_t(i)] = float(w[size_t(i)] / 64);
    }
    return win;
  }

  std::atomic<float> _sample_freq{44100};
  basic::LockFreeRingFifo<float> _fifo;
  std::array<float, N> _frame{};
  dsp::FFTReal<float> _fft;
  std::atomic<bool> _enabled{false};
};
