#pragma once

#include <cstdint>

namespace dsp {

// Linear envelope: attack to 1, decay to the sustain level, a timed sustain that fades to 0
// (or holds when its time is 1998 s or more), release to 0. Stepped in double precision.
// New times and levels take effect when the next section starts.
class AdsrLin {
public:
  enum Section { SECTION_IDLE = 0, SECTION_ATTACK, SECTION_DECAY, SECTION_SUSTAIN, SECTION_RELEASE };

  void set_sample_freq(float fs) { _sample_freq = fs; }
  void set_attack_time(float t) { _attack_time = t; }
  void set_decay_time(float t) { _decay_time = t; }
  void set_sustain_level(float l) { _sustain_level = l; }
  void set_sustain_time(float t) { _sustain_time = t; }
  void set_release_time(float t) { _release_time = t; }

  void note_on();
  void note_off();
  void kill_ramps();
  void clear_buffers();

  // A count of 0 or less processes nothing.
  void process_block(float* out, long nbr_spl);
  void process_block_mul(float* buf, long nbr_spl);
  void skip_block(long nbr_spl);

  void set_next_section();

  double get_val() const { return _val; }
  int get_cur_section() const { return _section; }

private:
  std::int64_t section_len(float t) const;
  template <class F>
  void walk(long nbr_spl, F fnc);

  float _sample_freq = 44100;
  float _attack_time = 0.01f;
  float _decay_time = 0.1f;
  float _sustain_level = 0.85f;
  float _sustain_time = 4.0f;
  float _release_time = 0.25f;

public:
  double _val = 0;  // current level; owners read it after skip_block

private:
  double _step = 0;
  std::int64_t _remaining = INT64_MAX;
  std::int32_t _section = SECTION_IDLE;
};

}  // namespace dsp
