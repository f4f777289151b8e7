#pragma once
// The band's keyed gate: a stereo pair of framework gates keyed by the effect's full-band
// input. A negative amount inverts it: the band is attenuated while the key is loud.

#include "dsp/Gate.h"
#include "grindace/WorkBufArray.h"

class Gate {
public:
  Gate();
  virtual ~Gate() = default;

  // Buffer 12 is the linked key scratch. 0.
  int init(WorkBufArray* buf_ptr, float activation_threshold);
  void restore() { _buf_ptr = nullptr; }
  void set_sample_freq(float fs);
  void clear_buffers();

  // The band's gate settings: linear threshold, times in seconds, amount -1..1, link.
  void update_settings(float threshold, float attack_time, float release_time, float amount, bool link);
  bool is_active() const { return _active; }

  void process_block(float* x_ptr, const float* key_ptr, long nbr_spl);
  // Inline in the band's gate step: the block's call is the two gates' own.
  void process_block_stereo(float* l_ptr, float* r_ptr, const float* key_l_ptr, const float* key_r_ptr,
                            long nbr_spl) {
    if (!_active) {
      return;
    }
    if (_link) {
      do_process_block_link(l_ptr, r_ptr, key_l_ptr, key_r_ptr, nbr_spl);
    } else {
      _gate_arr[0].process_block_key_mul(l_ptr, key_l_ptr, nbr_spl);
      _gate_arr[1].process_block_key_mul(r_ptr, key_r_ptr, nbr_spl);
    }
  }

private:
  void do_process_block_link(float* l_ptr, float* r_ptr, const float* key_l_ptr, const float* key_r_ptr,
                             long nbr_spl);

  float _activation_threshold = 1e-5f;
  WorkBufArray* _buf_ptr = nullptr;
  float _threshold = 0;
  bool _link_req = false;
  bool _inverted = false;
  float _attack_time = 0.005f;
  float _release_time = 0.03f;
  float _closed_gain = 0;
  float _sample_freq = 44100;
  bool _link = false;
  bool _active = false;
  dsp::Gate _gate_arr[2];
};
