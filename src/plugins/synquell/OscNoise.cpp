/*
 * Shapes shared white noise with one colour filter per channel and adds it to two rows. The
 * setters change only coefficients and target gains; filter_block ramps from _gain_0 and _gain_1
 * to the targets over the block, then keeps these as the next start. init must come before
 * filter_block, which reaches the bus and the noise source through the pointers set there.
 */
#include "synquell/OscNoise.h"

#include <cmath>
#include <initializer_list>

#include "dsp/FastExp2.h"
#include "synquell/NoiseMgrInterface.h"
#include "synquell/CpuOpt.h"

OscNoise::OscNoise() { CpuOpt::setup(); set_color(0); }

int OscNoise::init(BusArr& bus_arr, NoiseMgrInterface& noise_mgr) {
  _bus_arr_ptr = &bus_arr;
  _noise_mgr_ptr = &noise_mgr;
  return 0;
}

void OscNoise::set_volume(float vol) {
  _volume = vol;
  _eff_volume = _volume * _color_gain;
}

void OscNoise::set_color(float c) {
  _color = c;
  const float a = (1 - std::fabs(c)) * 4;
  const float g1 = dsp::fast_exp2(a);
  const float g2 = dsp::fast_exp2(a * c);
  const float r = 1 / g2;
  // w fades the numerator from one form to the other while c goes from -0.05 to 0.05, so crossing
  // 0 makes no jump.
  float w = 10 * c + 0.5f;
  w = (w < 0) ? 0 : ((w > 1) ? 1 : w);
  const float u = 1 - w;
  const float m = (g2 <= r / 2) ? g2 : r / 2;
  const float q = g2 - ((r <= g2 / 2) ? r : g2 / 2);
  const float rm = r - m;
  const float b[3] = {u * rm + u * q, u * rm / g1 + w * rm * g1 + u * q * g1 + w * q / g1, w * rm + w * q};
  const float a_s[3] = {1, g1 + 1 / g1, 1};
  float cutoff;
  // Both branches meet near 640 at c = 0, where g1 is about 16: 40 * 16 and 10240 / 16. The dark
  // side also gains level, up to 5 times at c = -1.
  if (c < 0) {
    cutoff = 40 * g1;
    _color_gain = 1 - 4 * c;
  } else {
    cutoff = 10240 / g1;
    _color_gain = 1;
  }
  _eff_volume = _volume * _color_gain;
  for (dsp::BiquadS* f : {&_filter_l, &_filter_r}) {
    f->set_s_eq(b, a_s);
    f->set_freq(cutoff);
    f->transform_s_to_z();
  }
}

void OscNoise::set_sample_freq(float fs) {
  for (dsp::BiquadS* f : {&_filter_l, &_filter_r}) {
    f->set_sample_freq(fs);
    f->transform_s_to_z();
  }
}

void OscNoise::kill_ramps() {
  _gain_0 = gain_0();
  _gain_1 = gain_1();
}

void OscNoise::clear_buffers() {
  _filter_l.clear_buffers();
  _filter_r.clear_buffers();
  kill_ramps();
}

// Counting the start gain as well as the target keeps a fade to zero running for its last block.
// filter_block makes the same test.
bool OscNoise::is_filtering() const { return gain_0() + _gain_0 > 0.001f || gain_1() + _gain_1 > 0.001f; }

void OscNoise::filter_block(long nbr_spl, const float* filtered_l) {
  BusArr& bus = *_bus_arr_ptr;
  filter_block(nbr_spl, filtered_l, &bus[0][0], &bus[1][0]);
}

void OscNoise::filter_block(long nbr_spl, const float* filtered_l, float* row_0, float* row_1) {
  const float g0 = gain_0();
  const float g1 = gain_1();
  const bool use0 = (g0 + _gain_0 > 0.001f);
  const bool use1 = (g1 + _gain_1 > 0.001f);
  if (use0 || use1) {
    BusArr& bus = *_bus_arr_ptr;
    // A block handed in has already moved the left filter's state on, so the filter must not run
    // again here.
    if (filtered_l == nullptr) {
      _noise_mgr_ptr->prepare_noise_buf(0, nbr_spl);
      _filter_l.process_block(&bus[9][0], &bus[7][0], nbr_spl);
      filtered_l = &bus[9][0];
    }
    if (use0) CpuOpt::mix_1_1_vlrauto(row_0, filtered_l, nbr_spl, _gain_0, g0);
    if (use1) {
      const float* src = filtered_l;
      if (_stereo_flag) {
        _noise_mgr_ptr->prepare_noise_buf(1, nbr_spl);
        _filter_r.process_block(&bus[10][0], &bus[8][0], nbr_spl);
        src = &bus[10][0];
      }
      CpuOpt::mix_1_1_vlrauto(row_1, src, nbr_spl, _gain_1, g1);
    }
  }
  _gain_0 = g0;
  _gain_1 = g1;
}
