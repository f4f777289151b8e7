#pragma once
// Joins the tap-delay output with the delay lines. For each chunk it writes each line's input
// (the tap output plus the fed-back lines, crossed by the feedback separation in two-line
// mode) and then the final stereo mix: the tap output at the dry level plus each line's
// recirculated signal through its level and pan. Settings are requested at any time on the
// audio thread, taken into use at the start of a control period and ramped over its frames.
// A change between one line and two is ramped too: over that period both lines run, the right
// tap signal moves from line 1's input to line 2's and line 2's gains ramp from or to 0.

#include <xmmintrin.h>

class FinalMixer {
public:
  enum { NBR_LINES = 2, RAMP_LEN = 256 };

  FinalMixer() { init(); }

  void init();
  void set_default_state();
  void clear_buffers();
  void tick(long nbr_spl);
  void update_param();

  // A request is always stored; it marks the mixer changed only when it differs from the
  // value in use.
  void set_feedback(int line, float fdbk);
  void set_level(int line, float lvl);
  void set_pan(int line, float pan);
  void set_dry_level(float lvl);
  void set_fdbk_sep(float sep);
  void set_mode(bool dual_flag);
  void set_sustained_loop(bool loop_flag);
  void set_mute(int line, bool mute_flag);

  // The mix, line and feedback buffers of a chunk are apart from one another.
  void set_mix_buf(int chn, float* buf_ptr) { _mix_ptr[chn] = buf_ptr; }
  void set_line_buf(int line, float* buf_ptr) { _line_ptr[line] = buf_ptr; }
  void set_fdbk_buf(int line, const float* buf_ptr) { _fdbk_ptr[line] = buf_ptr; }

  // Reads the tap output from the mix buffers: run it before process_output on each chunk.
  void process_feedback(long nbr_spl);
  void process_output(long nbr_spl);
  // Both on a chunk when one line runs (runs_two_lines false), the steady case in one pass.
  void process_single_line(long nbr_spl);
  // The same when both lines run (runs_two_lines true).
  void process_two_lines(long nbr_spl);

  bool is_ramping() const { return _ramp_flag; }
  // Both lines run in this control period: in two-line mode, or ramping out of it.
  bool runs_two_lines() const { return _two_lines_run; }

private:
  struct Value {
    float _cur;
    float _old;
    float _req;
  };
  static void request(Value& v, float x, bool& changed_flag);
  void note_moving() { _moving_flag = _loop_flag || _ramp_flag; }

  // process_single_line under a ramp or the loop, in two passes.
  void process_single_line_moving(long nbr_spl);
  void process_feedback_single(long nbr_spl);
  void process_feedback_dual(long nbr_spl);
  void process_output_single(long nbr_spl);
  void process_output_dual(long nbr_spl);

  float* _mix_ptr[2];
  float* _line_ptr[NBR_LINES];
  const float* _fdbk_ptr[NBR_LINES];
  Value _fdbk[NBR_LINES];
  Value _lvl[NBR_LINES];
  Value _pan[NBR_LINES];
  Value _dry;
  float _dry_run;
  float _dry_step;
  Value _sep;
  bool _dual_flag;
  bool _two_lines_run;
  // The share of the right tap signal that feeds line 1 (1 with one line, 0 with two).
  float _cross;
  float _cross_run;
  float _cross_step;
  bool _changed_flag;
  bool _ramp_flag;
  bool _loop_flag;
  bool _moving_flag;  // _loop_flag or _ramp_flag: the single line takes its two passes
  bool _mute_flag[NBR_LINES];
  float _fb[4];
  float _fb_run[4];
  float _fb_step[4];
  float _out[4];
  float _out_run[4];
  float _out_step[4];
};

namespace final_mix {

// Both for one line without a ramp or the loop, frame by frame: each frame's line input is
// taken from the mix before its output is written over it, as the two passes do.
[[gnu::always_inline]] inline void feed_and_mix_line(float* __restrict in0, float* __restrict ml,
                                                     float* __restrict mr, const float* __restrict y0, float g0,
                                                     float dry, float out_l, float out_r, long nbr_spl) {
  // Four frames a step, each lane the frame's own sums in the same order, with no set-up beyond
  // the gains (a host's short block is one or two steps); the rest frame by frame.
  const __m128 g0_4 = _mm_set1_ps(g0);
  const __m128 dry_4 = _mm_set1_ps(dry);
  const __m128 out_l_4 = _mm_set1_ps(out_l);
  const __m128 out_r_4 = _mm_set1_ps(out_r);
  const long n4 = nbr_spl & ~3L;
  for (long i = 0; i < n4; i += 4) {
    const __m128 l = _mm_loadu_ps(ml + i);
    const __m128 r = _mm_loadu_ps(mr + i);
    const __m128 y = _mm_loadu_ps(y0 + i);
    _mm_storeu_ps(in0 + i, _mm_add_ps(_mm_add_ps(l, r), _mm_mul_ps(y, g0_4)));
    _mm_storeu_ps(ml + i, _mm_add_ps(_mm_mul_ps(l, dry_4), _mm_mul_ps(y, out_l_4)));
    _mm_storeu_ps(mr + i, _mm_add_ps(_mm_mul_ps(r, dry_4), _mm_mul_ps(y, out_r_4)));
  }
  // The rest from the steps' end in the vectors' first lanes, as feed_and_mix_lines.
  for (long i = n4; i < nbr_spl; ++i) {
    const __m128 l = _mm_load_ss(ml + i);
    const __m128 r = _mm_load_ss(mr + i);
    const __m128 y = _mm_load_ss(y0 + i);
    _mm_store_ss(in0 + i, _mm_add_ss(_mm_add_ss(l, r), _mm_mul_ss(y, g0_4)));
    _mm_store_ss(ml + i, _mm_add_ss(_mm_mul_ss(l, dry_4), _mm_mul_ss(y, out_l_4)));
    _mm_store_ss(mr + i, _mm_add_ss(_mm_mul_ss(r, dry_4), _mm_mul_ss(y, out_r_4)));
  }
}

// Both for two lines without a ramp or the loop, frame by frame as feed_and_mix_line. The rest
// runs from the steps' end in the vectors' first lanes (the same single-precision sums): with the
// gains kept as scalars beside the vectors, the compiler spills them at every chunk, and with the
// steps' end worked out again from their count, a chunk costs more.
[[gnu::always_inline]] inline void feed_and_mix_lines(float* __restrict in0, float* __restrict in1,
                                                      float* __restrict ml, float* __restrict mr,
                                                      const float* __restrict y0, const float* __restrict y1,
                                                      const float (&fb)[4], float dry, const float (&g)[4],
                                                      long nbr_spl) {
  const __m128 f0 = _mm_set1_ps(fb[0]);
  const __m128 f1 = _mm_set1_ps(fb[1]);
  const __m128 f2 = _mm_set1_ps(fb[2]);
  const __m128 f3 = _mm_set1_ps(fb[3]);
  const __m128 o0 = _mm_set1_ps(g[0]);
  const __m128 o1 = _mm_set1_ps(g[1]);
  const __m128 o2 = _mm_set1_ps(g[2]);
  const __m128 o3 = _mm_set1_ps(g[3]);
  const __m128 dry_4 = _mm_set1_ps(dry);
  const long n4 = nbr_spl & ~3L;
  for (long i = 0; i < n4; i += 4) {
    const __m128 l = _mm_loadu_ps(ml + i);
    const __m128 r = _mm_loadu_ps(mr + i);
    const __m128 a = _mm_loadu_ps(y0 + i);
    const __m128 b = _mm_loadu_ps(y1 + i);
    _mm_storeu_ps(in0 + i, _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, f0), l), _mm_mul_ps(b, f2)));
    _mm_storeu_ps(in1 + i, _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, f1), r), _mm_mul_ps(b, f3)));
    _mm_storeu_ps(ml + i, _mm_add_ps(_mm_add_ps(_mm_mul_ps(l, dry_4), _mm_mul_ps(a, o0)), _mm_mul_ps(b, o2)));
    _mm_storeu_ps(mr + i, _mm_add_ps(_mm_add_ps(_mm_mul_ps(r, dry_4), _mm_mul_ps(a, o1)), _mm_mul_ps(b, o3)));
  }
  for (long i = n4; i < nbr_spl; ++i) {
    const __m128 l = _mm_load_ss(ml + i);
    const __m128 r = _mm_load_ss(mr + i);
    const __m128 a = _mm_load_ss(y0 + i);
    const __m128 b = _mm_load_ss(y1 + i);
    _mm_store_ss(in0 + i, _mm_add_ss(_mm_add_ss(_mm_mul_ss(a, f0), l), _mm_mul_ss(b, f2)));
    _mm_store_ss(in1 + i, _mm_add_ss(_mm_add_ss(_mm_mul_ss(a, f1), r), _mm_mul_ss(b, f3)));
    _mm_store_ss(ml + i, _mm_add_ss(_mm_add_ss(_mm_mul_ss(l, dry_4), _mm_mul_ss(a, o0)), _mm_mul_ss(b, o2)));
    _mm_store_ss(mr + i, _mm_add_ss(_mm_add_ss(_mm_mul_ss(r, dry_4), _mm_mul_ss(a, o1)), _mm_mul_ss(b, o3)));
  }
}

}  // namespace final_mix

// Inline: the product's block loop runs it for each chunk, a host's short block being one chunk.
[[gnu::always_inline]] inline void FinalMixer::process_single_line(long nbr_spl) {
  if (_moving_flag) {
    process_single_line_moving(nbr_spl);
    return;
  }
  final_mix::feed_and_mix_line(_line_ptr[0], _mix_ptr[0], _mix_ptr[1], _fdbk_ptr[0], _fb[0], _dry._cur, _out[0],
                               _out[1], nbr_spl);
}

// Inline: the two-line chunk loop runs it for each chunk.
[[gnu::always_inline]] inline void FinalMixer::process_two_lines(long nbr_spl) {
  if (_moving_flag) {
    process_feedback_dual(nbr_spl);
    process_output_dual(nbr_spl);
    return;
  }
  final_mix::feed_and_mix_lines(_line_ptr[0], _line_ptr[1], _mix_ptr[0], _mix_ptr[1], _fdbk_ptr[0], _fdbk_ptr[1], _fb,
                                _dry._cur, _out, nbr_spl);
}
