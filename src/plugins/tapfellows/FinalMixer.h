#pragma once
// Joins the tap-delay output with the delay lines. For each chunk it writes each line's input
// (the tap output plus the fed-back lines, crossed by the feedback separation in two-line
// mode) and then the final stereo mix: the tap output at the dry level plus each line's
// recirculated signal through its level and pan. Settings are requested at any time on the
// audio thread, taken into use at the start of a control period and ramped over its frames.
// A change between one line and two is ramped too: over that period both lines run, the right
// tap signal moves from line 1's input to line 2's and line 2's gains ramp from or to 0.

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
  bool _mute_flag[NBR_LINES];
  float _fb[4];
  float _fb_run[4];
  float _fb_step[4];
  float _out[4];
  float _out_run[4];
  float _out_step[4];
};
