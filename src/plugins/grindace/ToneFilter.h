#pragma once
// Global tone control: four second-order sections per channel whose response goes, with the
// colour (0 to 1), from flat through gentle and steep low-pass slopes to a resonant low-pass at
// the frequency. Colour 0 (or a frequency at or above 0.475 times the rate) switches it off.

#include "dsp/BiquadChainPair.h"
#include "dsp/BiquadS.h"

class ToneFilter {
public:
  static constexpr int nbr_sections = 4;

  ToneFilter() = default;
  virtual ~ToneFilter() = default;

  void set_color(float c) { _color = c; }
  void set_freq(float f) { _freq = f; }
  void set_sample_freq(float fs) { _sample_freq = fs; }
  void update();
  void clear_buffers();

  bool is_enabled() const { return _enabled; }

  void process_block_mono(float* data_ptr, int nbr_spl);
  // Inline: switched off, a block costs one test and no call.
  void process_block_stereo(float* const* chn_ptr_arr, int nbr_spl) {
    if (_enabled) run_block_stereo(chn_ptr_arr, nbr_spl);
  }

  // Whether the stereo blocks keep the sections' memories in the chain's lanes from one block to
  // the next (the default) or hand them back after each block, the form the kept one matches bit
  // for bit.
  void set_chain_kept(bool flag) {
    put_back_chain();
    _chain_kept = flag;
  }

private:
  // Stage k of channel c as f[k][c].
  void collect_sections(dsp::Biquad* f[nbr_sections][2]);
  void take_chain();
  void run_block_stereo(float* const* chn_ptr_arr, int nbr_spl);
  // run_block_stereo's road when the chain is not live or not kept.
  void run_block_stereo_loading(float* const* chn_ptr_arr, int nbr_spl);
  // The memories back into the sections, before a path that reads or changes them there.
  void put_back_chain();

  dsp::BiquadS _section_arr[nbr_sections * 2];  // 0 to 3 left (and mono), 4 to 7 right
  // The four sections of both channels as one chain; live: it holds their memories.
  dsp::BiquadChainPair<nbr_sections, 0> _chain;
  bool _chain_live = false;
  bool _chain_kept = true;
  float _color = 0;
  float _freq = 8000;
  float _sample_freq = 44100;
  bool _enabled = false;
};
