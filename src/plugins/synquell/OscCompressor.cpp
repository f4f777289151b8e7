/*
 * Runs each block through conversion, shelf and gain in that order, in place on the same floats.
 * The shelf, the follower and _gain carry state from block to block, so blocks must come in
 * playing order. Below an amount of 0.001 the gain step does nothing and the conversion uses twice
 * the scale instead.
 */
#include "synquell/OscCompressor.h"

#include <cmath>
#include <cstring>

#include "dsp/OnePole.h"
#include "synquell/CpuOpt.h"

OscCompressor::OscCompressor() {
  CpuOpt::setup();
  _shelf.set_freq(30);
  _shelf.set_gain(0);
  _shelf.make_low_shelf();
  _follower.set_attack_time(0.0001f);
  _follower.set_hold_time(0.02f);
  _follower.set_release_time(0.03f);
  _follower.update_param();
}

void OscCompressor::set_sample_freq(float fs) {
  _sample_freq = fs;
  _shelf.set_sample_freq(fs);
  _shelf.make_low_shelf();
  _follower.set_sample_freq(fs);
  _follower.update_param();
}

void OscCompressor::set_autogain(float amount) {
  _amount = amount;
  // Below this threshold apply_gain returns without touching _gain, so unity is restored here for
  // the next ramp to start from.
  if (amount < 0.001f) _gain = 1;
  _curve = 1 - (1 - amount) * (1 - amount);
}

void OscCompressor::clear_buffers() {
  _shelf.use_filter().clear_buffers();
  _follower.clear_buffers();
  _gain = 1;
}

void OscCompressor::process_block(float* out, const std::int32_t* in, long nbr_spl) {
  convert(out, in, nbr_spl);
  process_converted(out, nbr_spl);
}

void OscCompressor::process_converted(float* buf, long nbr_spl) {
  _shelf.use_filter().process_block(buf, buf, nbr_spl);
  apply_gain(buf, nbr_spl);
}

void OscCompressor::process_converted_2(OscCompressor& c0, float* buf_0, OscCompressor& c1, float* buf_1,
                                        long nbr_spl) {
  dsp::OnePole::process_block_2(c0._shelf.use_filter(), buf_0, c1._shelf.use_filter(), buf_1, nbr_spl);
  c0.apply_gain(buf_0, nbr_spl);
  c1.apply_gain(buf_1, nbr_spl);
}

void OscCompressor::convert(float* out, const std::int32_t* in, long nbr_spl) const {
  const float scale = get_scale();
  // The two sides may share memory: each value is read whole before its float is written.
  for (long i = 0; i < nbr_spl; ++i) {
    std::int32_t v;
    std::memcpy(&v, in + i, sizeof(v));
    const float x = float(v) * scale;
    std::memcpy(out + i, &x, sizeof(x));
  }
}

void OscCompressor::apply_gain(float* out, long nbr_spl) {
  if (_amount < 0.001f) return;

  const float e = _follower.analyse_block(out, nbr_spl);
  // The samples are at half scale here, so 2 * e is the peak as it will leave. With _curve at 1, a
  // peak of 0.25 gives c = -0.5 and a gain of 2, and the doubling below brings it to 1. Near
  // silence c is 0, which keeps the gain at unity.
  const float c = (2 * e > 0.001f) ? 2 * e - 1 : 0.0f;
  const float new_gain = 1 / (c * _curve + 1);
  CpuOpt::copy_1_1_vlrauto(out, out, nbr_spl, _gain, new_gain);
  // Gives 2 * x inside -1 .. 1, making up for the halved scale, and holds at -2 or 2 outside.
  for (long i = 0; i < nbr_spl; ++i) {
    const float x = out[i];
    out[i] = std::fabs(x + 1) - std::fabs(x - 1);
  }
  _gain = new_gain;
}
