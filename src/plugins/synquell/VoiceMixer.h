#pragma once
// Prepares and finishes the four synth buses around the voice loop: clears the summing rows
// lazily, primes the ring-modulation row, turns it into its final form and adds the tiny
// offsets that keep the mix stage's filters out of denormal numbers. Audio thread.

#include "synquell/BusArr.h"

namespace rezi {
class ModChannel;
class PluginInternal;
}  // namespace rezi

class VoiceMixer {
public:
  VoiceMixer(rezi::PluginInternal& plugin, BusArr& bus_arr);
  virtual ~VoiceMixer() = default;

  int init(rezi::ModChannel&) { return 0; }
  void restore() {}
  void clear_buffers() {}
  void set_default_state() {}
  void set_sample_freq(float fs) { _sample_freq = fs; }

  // nbr_spl at the internal rate, at most 128.
  void process_block_start(long nbr_spl);
  void process_block_voice();
  void process_block_end();

  long get_clean_len() const { return _clean_len; }

private:
  BusArr* _bus_arr_ptr;
  float _sample_freq = 44100;
  long _nbr_spl = 0;
  long _clean_len = 0;
  int _voice_count = 0;
};
