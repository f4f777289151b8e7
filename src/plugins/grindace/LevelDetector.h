#pragma once
// A level meter with attack, hold and release. The audio thread runs it over blocks; the
// editor reads the current level from its own thread.

#include <atomic>

#include "dsp/EnvFollowerRms.h"
#include "grindace/WorkBufArray.h"

class LevelDetector {
public:
  LevelDetector();
  virtual ~LevelDetector() = default;

  // Buffer 10 is the stereo scratch. 0.
  int init(WorkBufArray* buf_ptr);
  void restore() { _buf_ptr = nullptr; }

  void set_sample_freq(float fs) { _env.set_sample_freq(fs); }
  void set_attack_time(float t) { _env.set_attack_time(t); }
  void set_hold_time(float t) { _env.set_hold_time(t); }
  void set_release_time(float t) { _env.set_release_time(t); }

  void process_mono(const float* x_ptr, int nbr_spl, float scale = 1);
  void process_stereo(const float* l_ptr, const float* r_ptr, int nbr_spl, float scale = 1);
  void process_zero(int nbr_spl) { process_constant(0, nbr_spl); }
  void process_constant(float v, int nbr_spl);
  // As the process forms, the current level kept.
  void analyse_mono(const float* x_ptr, int nbr_spl);
  void analyse_stereo(const float* l_ptr, const float* r_ptr, int nbr_spl);
  void apply_volume(float g) { _env.sqr_env *= g; }

  float get_cur_level() const { return _cur_level.load(std::memory_order_relaxed); }
  void clear_buffers();

private:
  const float* mix_stereo(const float* l_ptr, const float* r_ptr, int nbr_spl);
  void publish(float scale) { _cur_level.store(level() * scale, std::memory_order_relaxed); }
  float level() const;

  WorkBufArray* _buf_ptr = nullptr;
  std::atomic<float> _cur_level{0};
  dsp::EnvFollowerRms _env;
};
