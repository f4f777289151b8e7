#pragma once
// The distortion stage of a band channel: one ready pair of processors (left, right) for each of
// the 112 types, built in init, one pair current. The three controls glide over 0.1 s; a type
// change crossfades from the old pair to the new one over 256 samples at the stage's rate (the
// band's rate, or 4 times it on the band's 4x buffers). A type change requested during a
// crossfade waits for its end; only the last request counts.
//
// With DC removal on, each pair's output goes through a first-order high-pass at 5 Hz before
// the crossfade, whose state follows the pair out of a fade: the offset of an asymmetric type (or
// of a bias) leaves with its pair instead of stepping the band's output, which a DC blocker
// further on would turn into a swell of tens of milliseconds.
//
// Everything but init, restore and destruction runs on the audio thread and allocates nothing.
// A stage whose init failed passes its input unchanged and never selects a pair.

#include "basic/DynArray.h"
#include "dsp/ParamInertia.h"
#include "grindace/DistoFactory.h"
#include "grindace/WorkBufArray.h"

#include <cstdint>

class BandDistoModule {
public:
  static constexpr int FADE_LEN = 256;
  static constexpr int FADE_BUF = 10;  // work buffer used as crossfade scratch

  BandDistoModule();
  virtual ~BandDistoModule() = default;

  // Builds the 112 pairs; 0, or the factory's first error (-1 also when a construction threw).
  int init(WorkBufArray* buf_ptr);
  void restore();

  void set_sample_freq(float fs);
  void set_dc_removal(bool flag);
  // Every type's processors, for rates up to fs (the host's thread).
  void make_room(float fs);
  // Above 111 selects 111, below 0 selects 0.
  void set_dist_type(int type);
  void set_pre_gain(float gain);
  void set_bias(float bias);
  void set_additional_param(float param);

  // A stage at rest (its three smoothers still, no type change pending) costs its tick four tests.
  void tick(long nbr_spl) {
    if (is_busy()) tick_changes(nbr_spl);
  }
  // Whether the next tick has work. Only the band's own settings start a glide or a type change.
  bool is_busy() const { return _type_changed_flag || dsp::ParamInertia::any_glides(_pre_gain, _add_param, _bias); }
  void update_disto_param();

  // In place; n is at most the work buffer length. A stage out of any crossfade with no current
  // processors (none selected since init: type 0 is taken as no change) leaves the block as it
  // is, which it tells without a call.
  void process_block_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
    if (passes_through(2)) return;
    float* const chn_arr[2] = {l_ptr, r_ptr};
    process_block(chn_arr, 2, nbr_spl);
  }
  void process_block_mono(float* data_ptr, long nbr_spl) {
    if (passes_through(1)) return;
    process_block(&data_ptr, 1, nbr_spl);
  }
  // a.process_block_stereo(a_l, a_r, n) and b.process_block_stereo(b_l, b_r, n): two stages out
  // of any crossfade hand their four processors to one call.
  static void process_block_stereo_pair(BandDistoModule& a, float* a_l, float* a_r, BandDistoModule& b,
                                        float* b_l, float* b_r, long nbr_spl);
  // process_block_stereo_pair(a, .., b, .., n) and c.process_block_stereo(c_l, c_r, n): three
  // stages out of any crossfade hand their six processors to one call.
  static void process_block_stereo_triple(BandDistoModule& a, float* a_l, float* a_r, BandDistoModule& b,
                                          float* b_l, float* b_r, BandDistoModule& c, float* c_l, float* c_r,
                                          long nbr_spl);
  // process_block_stereo_pair on m[0] and m[1], then on m[2] and m[3], stage k on p[2 k] and
  // p[2 k + 1]: four stages out of any crossfade hand their eight processors to one call.
  static void process_block_stereo_quad(BandDistoModule* const m[4], float* const p[8], long nbr_spl);
  void clear_buffers();
  void distort_block_fade(float* data_ptr, int chn, long nbr_spl);

  // True when a stereo block runs the current pair as a pair, the crossfade over: ready, no
  // fade left and both current processors there, as note_pair keeps it.
  bool runs_current_pair() const { return _pair_flag; }

  int get_dist_type() const { return _type; }
  std::int64_t get_fade_count() const { return _fade_count; }
  bool is_ready() const { return _ready_flag; }
  DistoDspInterface* use_cur(int chn) const { return _cur_arr[chn]; }
  DistoDspInterface* use_prev(int chn) const { return _prev_arr[chn]; }
  DistoDspInterface* use_type(int type, int chn) const;

  static constexpr float DC_FREQ = 5;  // Hz

private:
  // A first-order high-pass: y = b0 (x - x1) - a1 y1.
  struct DcBlocker {
    float x1 = 0;
    float y1 = 0;
    void process_block(float* data_ptr, long nbr_spl, float b0, float a1);
    // a.process_block and b.process_block, bit for bit, as the two lanes of one vector.
    static void process_block_pair(DcBlocker& a, float* a_ptr, DcBlocker& b, float* b_ptr, long nbr_spl, float b0,
                                   float a1);
  };

  void update_dc_coefs();
  void remove_dc(float* data_ptr, DcBlocker& blk, long nbr_spl) const;
  // The first nbr_chn channels; the fade advances once for all of them.
  void process_block(float* const* chn_arr, int nbr_chn, long nbr_spl);
  // True when process_block on the first nbr_chn channels would leave them as they are: no
  // crossfade running and no current processor for any of them.
  bool passes_through(int nbr_chn) const {
    return _fade_count == 0 && _cur_arr[0] == nullptr && (nbr_chn < 2 || _cur_arr[1] == nullptr);
  }
  // Inline in the stereo block: with the blocker off, one test and no call.
  void remove_dc_pair(float* l_ptr, float* r_ptr, long nbr_spl) {
    if (_dc_flag)
      DcBlocker::process_block_pair(_dc_cur[0], l_ptr, _dc_cur[1], r_ptr, nbr_spl, _dc_coef.b0, _dc_coef.a1);
  }
  // remove_dc_pair out of line, for the stages of several pairs whose blockers are not all on:
  // their lanes' form stays inline in them.
  [[gnu::noinline]] void remove_dc_pair_apart(float* l_ptr, float* r_ptr, long nbr_spl);
  // The DC removal of a pair's two stages a and b on p (a's left and right, then b's). Inline in
  // the block forms: their blockers' flags tested there, the lanes' form a tail call.
  [[gnu::always_inline]] static inline void remove_dc_quad(BandDistoModule& a, BandDistoModule& b, float* const p[4],
                                                    long nbr_spl);
  // The same for three pairs' stages a, b and c on p.
  [[gnu::always_inline]] static inline void remove_dc_six(BandDistoModule& a, BandDistoModule& b, BandDistoModule& c,
                                                   float* const p[6], long nbr_spl);
  // The current pairs' DC removal of NB stages m[0] to m[NB - 1], all with it on, on p (each
  // stage's left and right), each blocker's bits as alone: stages 2 v and 2 v + 1 in the lanes of
  // vector v, the vectors' recursions overlapping.
  template <int NB>
  static void remove_dc_lanes(BandDistoModule* const m[NB], float* const p[2 * NB], long nbr_spl);
  // runs_current_pair's answer, after each change of the readiness, the fade or the current pair.
  void note_pair() {
    _pair_flag = _ready_flag && _fade_count == 0 && _cur_arr[0] != nullptr && _cur_arr[1] != nullptr;
  }
  void process_channel(float* data_ptr, int chn, long nbr_spl, long done);
  void tick_changes(long nbr_spl);

  float _sample_freq = 44100;
  WorkBufArray* _buf_ptr = nullptr;
  std::int32_t _type = 0;
  dsp::ParamInertia _pre_gain;
  dsp::ParamInertia _add_param;
  dsp::ParamInertia _bias;
  bool _type_changed_flag = false;
  basic::DynArray<DistoPair> _type_arr;
  DistoDspInterface* _cur_arr[2] = {nullptr, nullptr};
  DistoDspInterface* _prev_arr[2] = {nullptr, nullptr};
  std::int64_t _fade_count = FADE_LEN;
  bool _dc_flag = false;
  // The blockers' coefficients, side by side: the lanes load both at once.
  struct DcCoefs {
    float b0 = 1;
    float a1 = 0;
  };
  DcCoefs _dc_coef;
  DcBlocker _dc_cur[2];   // the current pair's
  DcBlocker _dc_prev[2];  // the pair fading out
  bool _ready_flag = false;
  bool _pair_flag = false;
};
