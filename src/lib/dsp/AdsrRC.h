#pragma once

#include "dsp/EnvRCSection.h"

namespace dsp {

// Amplitude envelope with exponential stages. The attack aims at a virtual level above 1
// and ends when it crosses 1; decay, sustain and release aim 0.01 beyond their targets.
// A sustain time of 1999 s or more holds the level until note_off.
class AdsrRC {
public:
  enum Section { SECTION_IDLE = 0, SECTION_ATTACK, SECTION_DECAY, SECTION_SUSTAIN, SECTION_RELEASE };

  AdsrRC();

  void set_sample_freq(float fs);
  void set_attack_time(float t);
  void set_attack_virtual_level(float v);
  void set_decay_time(float t);
  void set_sustain_time(float t);
  void set_sustain_level(float l);
  void set_release_time(float t);

  void note_on();
  void note_off();
  void kill_ramps();
  void clear_buffers();

  float process_sample();
  // The values of nbr_spl calls of process_sample, a segment at a time.
  void process_block_spl(float* out, long nbr_spl);
  // process_block_spl of up to four envelopes, env[k] into out[k] (distinct rows): those whose
  // running segment lasts the whole block side by side as SIMD lanes, each lane's chain of
  // products as the envelope alone computes it; the others alone.
  static void process_block_spl_lanes(AdsrRC* const env[], int nbr_env, float* const out[], long nbr_spl);
  void process_block(float* out, long nbr_spl);
  void process_block_mul(float* buf, long nbr_spl);
  void skip_block(long nbr_spl);

  float get_val() const { return _val; }
  int get_cur_section() const { return _section; }

  static const int _next_section[5];

private:
  // The running segment is the one of the current section (none when idle), looked up
  // rather than pointed at, so the envelope can be copied.
  EnvRCSection* cur();
  void advance();
  template <class F>
  long walk_sections(long nbr_spl, F section);
  void update_attack();
  void update_decay();
  void update_sustain();
  void update_release();

  float _sample_freq = 0;
  float _attack_time = 0.005f;
  float _attack_virtual_level = 1.5f;
  float _decay_time = 0.05f;
  float _sustain_time = 1999;
  float _sustain_level = 0.75f;
  float _release_time = 0.1f;
  float _val = 0;
  int _section = SECTION_IDLE;
  EnvRCSection _attack;
  EnvRCSection _decay;
  EnvRCSection _sustain;
  EnvRCSection _release;
};

}  // namespace dsp
