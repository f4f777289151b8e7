#pragma once
// Noise gate with hysteresis. An RMS detector watches the signal or a key; a closed gate opens
// when the level reaches the open threshold, an open gate closes when it falls to the close
// threshold. The gain moves along an exponential section toward the open gain while open and
// toward the close gain while closed. A block is cut at the samples where the state changes and
// each piece is rendered by one section.
//
// Times and gains take effect at the next update(); thresholds at the next search. The close
// threshold belongs below the open one; at or above it a level between the two may switch the
// gate at every sample, but the block still advances.

#include "dsp/EnvRCSection.h"
#include "dsp/RmsDetector.h"

namespace dsp {

class Gate {
public:
  enum Trigger { Trigger_NONE = 0, Trigger_OPEN, Trigger_CLOSE };

  Gate();
  virtual ~Gate() = default;

  void set_sample_freq(float fs);
  void set_analysis_time(float t);
  void set_attack_time(float t) { _attack_time = t; }
  void set_release_time(float t) { _release_time = t; }
  void set_threshold_open(float lvl) { _thr_open = lvl; }
  void set_threshold_close(float lvl) { _thr_close = lvl; }
  void set_gain_open(float g) { _gain_open = g; }
  void set_gain_close(float g) { _gain_close = g; }

  void update();
  void update_attack_section();
  void update_release_section();

  void clear_buffers();

  // Each analyses the signal (or the key), then writes the gain curve into data or multiplies
  // data by it. A count below 1 leaves everything untouched.
  void process_block(float* data, long nbr_spl);
  void process_block_mul(float* data, long nbr_spl);
  void process_block_key(float* data, const float* key, long nbr_spl);
  void process_block_key_mul(float* data, const float* key, long nbr_spl);

  // First trigger among src[0] .. src[len - 1]; on a trigger len becomes its offset.
  Trigger search_next_trig(const float* src, long& len);
  void process_cur_section(float* data, long nbr_spl);
  void process_cur_section_mul(float* data, long nbr_spl);
  void process_trig(Trigger trig);

  bool is_open() const { return _open_flag; }
  float get_cur_gain() const { return _cur_gain; }

private:
  Trigger search(const float* src, long& len, long first_allowed);
  template <bool MUL, bool SKIP_EMPTY>
  void process(float* data, const float* ana, long nbr_spl);

  RmsDetector _detector;
  EnvRCSection _attack;
  EnvRCSection _release;
  bool _open_flag = false;
  float _sample_freq = 44100.0f;
  float _cur_gain = 0.0f;
  float _attack_time = 0.01f;
  float _release_time = 0.01f;
  float _thr_open = 1.0f;
  float _thr_close = 0.0f;
  float _gain_open = 1.0f;
  float _gain_close = 0.0f;
};

}  // namespace dsp
