#include "grindace/ToneFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void ToneFilter::update() {
  put_back_chain();
  const float lim = 0.475f * _sample_freq;
  const bool was_enabled = _enabled;
  _enabled = (_freq < lim && std::fabs(_color) >= 1e-9f);
  if (!_enabled) {
    return;
  }

  const float e = 2 * _color;
  const float s = (e < 0) ? 0.0f : (e > 1) ? 1.0f : e * e * (3 - 2 * e);
  const float h = std::clamp(e - 1, 0.0f, 1.0f);
  const float l = std::exp2(-h / 4);
  const float m = std::exp2(-8 * s) * (1 - s);
  const float l4 = (l * l) * (l * l);

  for (int k = 0; k < nbr_sections; ++k) {
    const float cos_t = float(std::cos((2 * k + 1) * std::numbers::pi / 16));
    const float w = 2 + (2 * cos_t - 2) * s;
    const float bk = l4 * w;
    const float fk = std::min(lim, _freq * w / (2 * cos_t) * std::exp2(float(2 * k + 1) * (1 - s) / 2));
    const float b[3] = {l, l * m * bk, l * m};
    const float a[3] = {1, bk, 1};
    for (int chn = 0; chn < 2; ++chn) {
      dsp::BiquadS& sec = _section_arr[chn * nbr_sections + k];
      sec.set_s_eq(b, a);
      sec.set_freq(fk);
      sec.set_sample_freq(_sample_freq);
      sec.transform_s_to_z();
      if (!was_enabled) {
        sec.clear_buffers();
      }
    }
  }
}

void ToneFilter::clear_buffers() {
  _chain_live = false;  // its memories are dropped with the sections'
  for (auto& sec : _section_arr) {
    sec.clear_buffers();
  }
}

void ToneFilter::process_block_mono(float* data_ptr, int nbr_spl) {
  if (!_enabled) {
    return;
  }
  put_back_chain();
  for (int k = 0; k < nbr_sections; ++k) {
    _section_arr[k].process_block(data_ptr, nbr_spl);
  }
}

// The four sections of both channels as one chain, a frame through all of them before the next:
// each section's output is what it gives run alone over the block. The chain live and kept (the
// steady case), its block is the call's last step: no register saved, no test after it.
void ToneFilter::run_block_stereo(float* const* chn_ptr_arr, int nbr_spl) {
  if (_chain_live && _chain_kept) {
    _chain.process(chn_ptr_arr[0], chn_ptr_arr[1], chn_ptr_arr[0], chn_ptr_arr[1], nbr_spl);
    return;
  }
  run_block_stereo_loading(chn_ptr_arr, nbr_spl);
}

[[gnu::noinline]] void ToneFilter::run_block_stereo_loading(float* const* chn_ptr_arr, int nbr_spl) {
  if (!_chain_live) take_chain();
  _chain.process(chn_ptr_arr[0], chn_ptr_arr[1], chn_ptr_arr[0], chn_ptr_arr[1], nbr_spl);
  if (!_chain_kept) put_back_chain();
}

void ToneFilter::collect_sections(dsp::Biquad* f[nbr_sections][2]) {
  for (int k = 0; k < nbr_sections; ++k) {
    f[k][0] = &_section_arr[k];
    f[k][1] = &_section_arr[nbr_sections + k];
  }
}

// Out of line, apart from the block's path.
[[gnu::noinline]] void ToneFilter::take_chain() {
  dsp::Biquad* f[nbr_sections][2];
  collect_sections(f);
  _chain.load(f);
  _chain_live = true;
}

void ToneFilter::put_back_chain() {
  if (!_chain_live) return;
  dsp::Biquad* f[nbr_sections][2];
  collect_sections(f);
  _chain.store(f);
  _chain_live = false;
}
