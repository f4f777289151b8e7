#pragma once
// The four-band distortion's delay memory. The DSP object writes its finished mono output into
// it after each sub-block and reads it back twice: one period of the "Fdbk Freq" pitch later,
// high-passed, scaled by "Fdbk Amnt" and weighed against the input level, as the feedback it
// subtracts from the next input; and a "Stereo Phase" later with its sign inverted, as the
// right channel of the stereo stage. The line bounds the owner's sub-block length so that the
// feedback tap never reads samples not yet written, and it owns the two feedback parameters.
//
// Threads: processing and tick on the audio thread; init, the rate and the default state while
// the owner is set up. notify only raises a flag.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include <xmmintrin.h>

#include "clawmere/ClawmereParams.h"
#include "dsp/OnePole.h"
#include "dsp/RmsDetector.h"
#include "dsp/Shelf.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

class FeedbackLine : public rezi::NotifiedInterface {
public:
  enum { MAX_BLOCK_LEN = 256 };

  FeedbackLine();
  ~FeedbackLine() override = default;
  FeedbackLine(const FeedbackLine&) = delete;
  FeedbackLine& operator=(const FeedbackLine&) = delete;

  // Registers "Fdbk Amnt" then "Fdbk Freq" at the registry's next indices. Returns 0.
  int init(rezi::PluginInternal& plugin);
  void set_default_state();
  void restore() {}
  void notify(rezi::NotifierInterface& source) override;
  // A flag of the owner's, raised after the line's own at each notification.
  void set_wake(std::atomic<bool>* wake) { _wake = wake; }
  void tick() {
    if (rezi::take_raised(_param_changed)) update_param();
  }
  void update_param();
  // Sizes the ring for the longest delay at the rate (it never shrinks) and clears it; the
  // owner calls update_max_block_len after.
  void set_sample_freq(float fs);
  void update_max_block_len();
  long get_max_block_len() const { return _max_block_len; }
  bool is_feedback_active() const { return _fdbk_amnt > 1e-9f; }
  float get_fdbk_amnt() const { return _fdbk_amnt; }
  long get_delay_time_spl() const { return _delay_spl; }
  long get_stereo_delay_spl() const { return _stereo_spl; }
  long get_ring_len() const { return _ring_len; }
  long get_write_pos() const { return _write_pos; }

  void set_master_vol(float vol);
  void set_stereo_delay_time(float t);
  void set_delay_time(float t);
  void set_fdbk_pitch(float pitch);
  void set_fdbk_amnt(float amnt);
  void set_max_delay_time(float t);
  void update_buffer(long nbr_spl);
  void update_filter();

  // out = in minus the weighed feedback; out may be in. Inline, with its pieces: the owner
  // calls it at every sub-block, where a call's own set-up costs a short one more than its
  // samples.
  void mix_feedback(float* out, const float* in, long nbr_spl);
  // mix_feedback of at most MAX_BLOCK_LEN samples, one piece (the owner's sub-blocks).
  void mix_feedback_piece(float* out, const float* in, long nbr_spl);
  // Copies the samples into the ring from the write position on; the position stays. Inline,
  // as read_stereo_block: the owner calls both at every sub-block.
  void generate_feedback(const float* src, long nbr_spl) {
    for (long i = 0; i < nbr_spl; ++i) _ring[std::size_t((_write_pos + i) & _ring_mask)] = src[i];
  }
  void read_stereo_block(float* out, long nbr_spl) const {
    const long pos = _write_pos - _stereo_spl;
    for (long i = 0; i < nbr_spl; ++i) out[i] = -_ring[std::size_t((pos + i) & _ring_mask)];
  }
  // generate_feedback, then read_stereo_block into out (apart from src), in one pass with the
  // ring's place in registers: no sample read is one the block writes after it, as the stereo
  // delay leaves at least the block's length of the ring before the write position (else the
  // two run in turn).
  void generate_and_read_stereo(const float* src, float* out, long nbr_spl) {
    if (_stereo_spl > _ring_len - nbr_spl) [[unlikely]] {
      generate_feedback(src, nbr_spl);
      read_stereo_block(out, nbr_spl);
      return;
    }
    float* const ring = _ring.data();
    const long mask = _ring_mask;
    const long w = _write_pos;
    const long r = w - _stereo_spl;
    for (long i = 0; i < nbr_spl; ++i) {
      ring[std::size_t((w + i) & mask)] = src[i];
      out[i] = -ring[std::size_t((r + i) & mask)];
    }
  }
  void read_and_mix_stereo_block(float* buf, long nbr_spl) const;
  // Inline: the owner moves it on after every sub-block.
  void update_write_pos(long nbr_spl) { _write_pos = (_write_pos + nbr_spl) & _ring_mask; }
  void clear_buffers();

private:
  static long round_spl(double x);
  void mix_piece(float* out, const float* in, long nbr_spl);

  std::atomic<bool> _param_changed{false};
  std::atomic<bool>* _wake = nullptr;
  std::vector<float> _ring = std::vector<float>(1, 0.0f);
  long _ring_len = 1;
  long _ring_mask = 0;
  long _write_pos = 0;
  long _delay_spl = 0;
  long _stereo_spl = 0;
  float _fdbk_gain = 0;
  float _inv_master_vol = 1;
  float _sample_freq = 44100;
  float _delay_time = 0.01f;
  float _stereo_time = 0;
  long _max_block_len = 1;
  bool _coef_dirty = true;
  dsp::RmsDetector _in_rms;
  dsp::RmsDetector _fb_rms;
  dsp::Shelf _hp_design;
  dsp::OnePole _fb_filter;
  float _fdbk_amnt = 0;
  ParamFeedbackAmount* _param_amnt = nullptr;
  ParamFeedbackPitch* _param_pitch = nullptr;
  float _fb_buf[MAX_BLOCK_LEN] = {};
  float _pin_buf[MAX_BLOCK_LEN] = {};
  float _pfb_buf[MAX_BLOCK_LEN] = {};
};

// Both power estimates run sample by sample in the detectors; the filtered delayed signal only
// depends on the ring, so it is computed for the piece first.
[[gnu::always_inline]] inline void FeedbackLine::mix_piece(float* out, const float* in, long nbr_spl) {
  const long read_pos = (_write_pos - _delay_spl) & _ring_mask;
  for (long i = 0; i < nbr_spl; ++i) _fb_buf[i] = _fb_filter.process_sample(_ring[std::size_t((read_pos + i) & _ring_mask)]);
  _in_rms.process_block_no_sqrt(_pin_buf, in, nbr_spl);
  _fb_rms.process_block_no_sqrt(_pfb_buf, _fb_buf, nbr_spl);
  for (long i = 0; i < nbr_spl; ++i) {
    const float x = in[i];
    const float fb = _fb_buf[i];
    const float p_in = _pin_buf[i];
    if (std::fabs(p_in) < 1e-9f) {
      out[i] = x - fb;
    } else {
      // The root as the instruction: the library's would test each ratio's sign for its error
      // report (a negative ratio's NaN root takes the bound either way).
      float k = 0.5f * _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(_pfb_buf[i] / p_in)));
      if (!(k <= 1)) k = 1;
      out[i] = x - k * fb;
    }
  }
}

[[gnu::always_inline]] inline void FeedbackLine::mix_feedback_piece(float* out, const float* in, long nbr_spl) {
  if (_coef_dirty) {
    _coef_dirty = false;
    update_filter();
  }
  mix_piece(out, in, nbr_spl);
}

[[gnu::always_inline]] inline void FeedbackLine::mix_feedback(float* out, const float* in, long nbr_spl) {
  for (long pos = 0; pos < nbr_spl; pos += MAX_BLOCK_LEN) {
    mix_feedback_piece(out + pos, in + pos, std::min(long(MAX_BLOCK_LEN), nbr_spl - pos));
  }
}
