/*
 * The process forms run a block through an envelope follower, then publish the scaled square root
 * of its squared envelope atomically. Stereo input is mixed to mono first, so it needs init()
 * beforehand.
 */
#include "grindace/LevelDetector.h"

#include <cmath>

#include "dsp/BasicMixing.h"

LevelDetector::LevelDetector() {
  _env.set_attack_time(0.1f);
  _env.set_hold_time(0);
  _env.set_release_time(0.02f);
}

int LevelDetector::init(WorkBufArray* buf_ptr) {
  _buf_ptr = buf_ptr;
  return 0;
}

// fmax turns a negative or NaN envelope into 0 before the root.
float LevelDetector::level() const { return std::sqrt(std::fmax(_env.sqr_env, 0.0f)); }

void LevelDetector::process_mono(const float* x_ptr, int nbr_spl, float scale) {
  analyse_mono(x_ptr, nbr_spl);
  publish(scale);
}

void LevelDetector::process_stereo(const float* l_ptr, const float* r_ptr, int nbr_spl, float scale) {
  analyse_stereo(l_ptr, r_ptr, nbr_spl);
  publish(scale);
}

void LevelDetector::process_constant(float v, int nbr_spl) {
  _env.constant_block(v, nbr_spl);
  publish(1);
}

void LevelDetector::analyse_mono(const float* x_ptr, int nbr_spl) { _env.analyse_block(x_ptr, nbr_spl); }

void LevelDetector::analyse_stereo(const float* l_ptr, const float* r_ptr, int nbr_spl) {
  analyse_mono(mix_stereo(l_ptr, r_ptr, nbr_spl), nbr_spl);
}

const float* LevelDetector::mix_stereo(const float* l_ptr, const float* r_ptr, int nbr_spl) {
  // Overwrites buffer 10, so the returned mix lasts only until that buffer's next use.
  float* mix_ptr = &(*_buf_ptr)[10][0];
  dsp::BasicMixing::copy_2_1_v(mix_ptr, l_ptr, r_ptr, nbr_spl, 0.5f);
  return mix_ptr;
}

void LevelDetector::clear_buffers() {
  // Relaxed order suffices because no other data is published with the level.
  _cur_level.store(0, std::memory_order_relaxed);
  _env.clear_buffers();
}
