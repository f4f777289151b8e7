/*
 * Turns the requested settings into two 2x2 gain matrices and applies them chunk by chunk, first
 * to build the delay-line inputs and then to overwrite the mix buffers with the output. Setters
 * store requests and raise _changed_flag; tick, run at the start of a control period, hands them
 * to update_param, which derives targets and per-frame steps. While _ramp_flag is up, the passes
 * walk the _run copies by those steps; in the steady case they use the targets directly. tick also
 * settles _two_lines_run, so a period's feedback and output passes agree on how many lines run.
 */
#include "tapfellows/FinalMixer.h"

namespace {

// A frame's sums in the two passes' loops (the one-pass chunks in the header take the same in
// their vectors' lanes).
[[gnu::always_inline]] inline float line_input(float ml, float mr, float y0, float g0) { return ml + mr + y0 * g0; }
[[gnu::always_inline]] inline float mixed_out(float m, float dry, float y0, float g) { return m * dry + y0 * g; }
// The same for two lines: a line's input from its own tap channel and both lines' feedback, a
// channel's output from its tap channel and both lines.
[[gnu::always_inline]] inline float lines_input(float m, float y0, float f0, float y1, float f1) {
  // The tap signal is added between the two feedback terms, as in feed_and_mix_lines: float
  // addition is not associative, so another order could round differently from the one-pass path.
  return y0 * f0 + m + y1 * f1;
}
[[gnu::always_inline]] inline float lines_out(float m, float dry, float y0, float g0, float y1, float g1) {
  return m * dry + y0 * g0 + y1 * g1;
}

[[gnu::always_inline]] inline void feed_line(float* __restrict in0, const float* __restrict ml,
                                             const float* __restrict mr, const float* __restrict y0, float g0,
                                             long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) in0[i] = line_input(ml[i], mr[i], y0[i], g0);
}

[[gnu::always_inline]] inline void mix_line_out(float* __restrict ml, float* __restrict mr,
                                                const float* __restrict y0, float dry, float out_l, float out_r,
                                                long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    ml[i] = mixed_out(ml[i], dry, y0[i], out_l);
    mr[i] = mixed_out(mr[i], dry, y0[i], out_r);
  }
}

// The two lines' steady loops: as parameters the buffers are taken as apart (set_mix_buf) and
// the gains as held, so a short chunk runs with no overlap checks.
[[gnu::always_inline]] inline void feed_lines(float* __restrict in0, float* __restrict in1,
                                              const float* __restrict ml, const float* __restrict mr,
                                              const float* __restrict y0, const float* __restrict y1,
                                              const float (&fb)[4], long nbr_spl) {
  const float f[4] = {fb[0], fb[1], fb[2], fb[3]};
  for (long i = 0; i < nbr_spl; ++i) {
    const float a = y0[i];
    const float b = y1[i];
    in0[i] = lines_input(ml[i], a, f[0], b, f[2]);
    in1[i] = lines_input(mr[i], a, f[1], b, f[3]);
  }
}

[[gnu::always_inline]] inline void mix_lines_out(float* __restrict ml, float* __restrict mr,
                                                 const float* __restrict y0, const float* __restrict y1, float dry,
                                                 const float (&out)[4], long nbr_spl) {
  const float g[4] = {out[0], out[1], out[2], out[3]};
  for (long i = 0; i < nbr_spl; ++i) {
    ml[i] = lines_out(ml[i], dry, y0[i], g[0], y1[i], g[2]);
    mr[i] = lines_out(mr[i], dry, y0[i], g[1], y1[i], g[3]);
  }
}

}  // namespace

void FinalMixer::init() {
  for (int c = 0; c < 2; ++c) _mix_ptr[c] = nullptr;
  for (int k = 0; k < NBR_LINES; ++k) {
    _line_ptr[k] = nullptr;
    _fdbk_ptr[k] = nullptr;
    _fdbk[k] = {0, 0, 0};
    _lvl[k] = {0, 0, 0};
    const float pan = (k == 0) ? -1.0f : 1.0f;
    _pan[k] = {pan, pan, pan};
    _mute_flag[k] = false;
  }
  _dry = {0, 0, 0};
  _dry_run = 0;
  _dry_step = 0;
  _sep = {0, 0, 0};
  _dual_flag = false;
  _two_lines_run = false;
  // Agrees with _dual_flag being false, so the first tick does not see a switch of line count.
  _cross = _cross_run = 1;
  _cross_step = 0;
  _changed_flag = false;
  _ramp_flag = false;
  _loop_flag = false;
  note_moving();
  for (int i = 0; i < 4; ++i) {
    _fb[i] = _fb_run[i] = _fb_step[i] = 0;
    _out[i] = _out_run[i] = _out_step[i] = 0;
  }
}

// Resets the mode, loop, dry level and separation. Feedback, level, pan and mute keep what was
// last requested, and clear_buffers takes it all into use at once.
void FinalMixer::set_default_state() {
  _dual_flag = false;
  _loop_flag = false;
  note_moving();
  set_dry_level(1.0f);
  set_fdbk_sep(0.0f);
  clear_buffers();
}

// Jumps to the requested settings without a ramp; no audio buffer is touched. The _fb_run and
// _out_run copies may stay behind, as update_param reloads them before the next ramp.
void FinalMixer::clear_buffers() {
  update_param();
  _changed_flag = false;
  _ramp_flag = false;
  note_moving();
  _dry_run = _dry._cur;
  _cross_run = _cross;
  _two_lines_run = _dual_flag;
}

// The frame count is ignored because ramps have a fixed length: they land on their targets when
// RAMP_LEN frames are processed before the next tick.
void FinalMixer::tick(long /*nbr_spl*/) {
  _ramp_flag = false;
  // Must precede update_param, which replaces _dry._cur and measures the dry step from _dry_run.
  _dry_run = _dry._cur;
  _cross_run = _cross;
  _sep._old = _sep._cur;
  for (int k = 0; k < NBR_LINES; ++k) {
    _fdbk[k]._old = _fdbk[k]._cur;
    _lvl[k]._old = _lvl[k]._cur;
    _pan[k]._old = _pan[k]._cur;
  }
  if (_changed_flag) {
    update_param();
    _changed_flag = false;
    _ramp_flag = true;
  }
  note_moving();
  _two_lines_run = _dual_flag || _cross_run != _cross;
}

void FinalMixer::update_param() {
  _dry._cur = _dry._req;
  _sep._cur = _sep._req;
  for (int k = 0; k < NBR_LINES; ++k) {
    _lvl[k]._cur = _lvl[k]._req;
    _pan[k]._cur = _pan[k]._req;
    _fdbk[k]._cur = _fdbk[k]._req;
  }
  // The loop overrides the values in use and leaves the requests alone, so the user's dry level
  // and feedback return once it ends.
  if (_loop_flag) {
    _dry._cur = 0;
    _fdbk[0]._cur = 1;
    _fdbk[1]._cur = 1;
  }
  float lvl[NBR_LINES];
  // Muting zeroes a line's output gain but not its feedback, so the line keeps recirculating
  // unheard.
  for (int k = 0; k < NBR_LINES; ++k) lvl[k] = _mute_flag[k] ? 0.0f : _lvl[k]._cur;

  for (int i = 0; i < 4; ++i) {
    _fb_run[i] = _fb[i];
    _out_run[i] = _out[i];
  }
  const float s = _sep._cur;
  const float f0 = _fdbk[0]._cur;
  const float f1 = _fdbk[1]._cur;
  if (_dual_flag) {
    _fb[0] = (1 - s) * f0;
    _fb[1] = s * f0;
    _fb[2] = s * f1;
    _fb[3] = (1 - s) * f1;
  } else {
    _fb[0] = f0;
    _fb[1] = 0;
    _fb[2] = 0;
    _fb[3] = 0;
  }
  constexpr float inv_len = 1.0f / float(RAMP_LEN);
  for (int i = 0; i < 4; ++i) _fb_step[i] = (_fb[i] - _fb_run[i]) * inv_len;

  float gl[NBR_LINES];
  float gr[NBR_LINES];
  for (int k = 0; k < NBR_LINES; ++k) {
    // Maps pan from -1..1 to 0..1 on a linear law: at the centre, each side gets half the level.
    const float p = (_pan[k]._cur + 1) * 0.5f;
    gl[k] = (1 - p) * lvl[k];
    gr[k] = p * lvl[k];
  }
  // A line's signal is heard through its share into each line times that line's level and pan.
  // With shares 0.6 and 0.2, levels 1 and pans -1 and 1, _out[0] is 0.6 and _out[1] is 0.2. At
  // zero feedback the lines add nothing to the mix.
  _out[0] = _fb[0] * gl[0] + _fb[1] * gl[1];
  _out[1] = _fb[0] * gr[0] + _fb[1] * gr[1];
  _out[2] = _fb[2] * gl[0] + _fb[3] * gl[1];
  _out[3] = _fb[2] * gr[0] + _fb[3] * gr[1];
  for (int i = 0; i < 4; ++i) _out_step[i] = (_out[i] - _out_run[i]) * inv_len;
  _dry_step = (_dry._cur - _dry_run) * inv_len;
  _cross_run = _cross;
  _cross = _dual_flag ? 0.0f : 1.0f;
  _cross_step = (_cross - _cross_run) * inv_len;
}

// Compares with the value in use, not the last request. A setting moved and moved back before the
// tick still leaves the flag raised, which costs a ramp with zero steps.
void FinalMixer::request(Value& v, float x, bool& changed_flag) {
  v._req = x;
  if (x != v._cur) changed_flag = true;
}

void FinalMixer::set_feedback(int line, float fdbk) { request(_fdbk[line], fdbk, _changed_flag); }
void FinalMixer::set_level(int line, float lvl) { request(_lvl[line], lvl, _changed_flag); }
void FinalMixer::set_pan(int line, float pan) { request(_pan[line], pan, _changed_flag); }
void FinalMixer::set_dry_level(float lvl) { request(_dry, lvl, _changed_flag); }
void FinalMixer::set_fdbk_sep(float sep) { request(_sep, sep, _changed_flag); }

void FinalMixer::set_mode(bool dual_flag) {
  _dual_flag = dual_flag;
  _changed_flag = true;
}

// The feedback passes test _loop_flag themselves, so the tap input is cut from the next chunk on,
// while the loop's gains wait for the next tick.
void FinalMixer::set_sustained_loop(bool loop_flag) {
  _loop_flag = loop_flag;
  note_moving();
  _changed_flag = true;
}

void FinalMixer::set_mute(int line, bool mute_flag) {
  _mute_flag[line] = mute_flag;
  _changed_flag = true;
}

void FinalMixer::process_feedback(long nbr_spl) {
  if (_two_lines_run) {
    process_feedback_dual(nbr_spl);
  } else {
    process_feedback_single(nbr_spl);
  }
}

void FinalMixer::process_output(long nbr_spl) {
  if (_two_lines_run) {
    process_output_dual(nbr_spl);
  } else {
    process_output_single(nbr_spl);
  }
}

void FinalMixer::process_single_line_moving(long nbr_spl) {
  process_feedback_single(nbr_spl);
  process_output_single(nbr_spl);
}

void FinalMixer::process_feedback_single(long nbr_spl) {
  const float* ml = _mix_ptr[0];
  const float* mr = _mix_ptr[1];
  const float* y0 = _fdbk_ptr[0];
  float* in0 = _line_ptr[0];
  if (_loop_flag) {
    // The loop takes the target gain at once, even in a ramping period; _fb_run stays put and is
    // reloaded by the next update_param.
    const float g0 = _fb[0];
    for (long i = 0; i < nbr_spl; ++i) in0[i] = y0[i] * g0;
  } else if (_ramp_flag) {
    for (long i = 0; i < nbr_spl; ++i) {
      in0[i] = ml[i] + mr[i] + y0[i] * _fb_run[0];
      // The running gain is a member, so one ramp carries on across chunks, such as four of 64
      // frames.
      _fb_run[0] += _fb_step[0];
    }
  } else {
    feed_line(in0, ml, mr, y0, _fb[0], nbr_spl);
  }
}

void FinalMixer::process_feedback_dual(long nbr_spl) {
  const float* ml = _mix_ptr[0];
  const float* mr = _mix_ptr[1];
  const float* y0 = _fdbk_ptr[0];
  const float* y1 = _fdbk_ptr[1];
  float* in0 = _line_ptr[0];
  float* in1 = _line_ptr[1];
  if (_loop_flag) {
    for (long i = 0; i < nbr_spl; ++i) {
      const float a = y0[i];
      const float b = y1[i];
      in0[i] = a * _fb[0] + b * _fb[2];
      in1[i] = a * _fb[1] + b * _fb[3];
    }
  } else if (_ramp_flag) {
    for (long i = 0; i < nbr_spl; ++i) {
      const float a = y0[i];
      const float b = y1[i];
      const float r_1 = mr[i] * _cross_run;
      in0[i] = a * _fb_run[0] + ml[i] + r_1 + b * _fb_run[2];
      in1[i] = a * _fb_run[1] + (mr[i] - r_1) + b * _fb_run[3];
      for (int g = 0; g < 4; ++g) _fb_run[g] += _fb_step[g];
      _cross_run += _cross_step;
    }
  } else {
    // A steady two-line period has _cross at 0, so the right tap signal goes whole to in1 without
    // a cross term.
    feed_lines(in0, in1, ml, mr, y0, y1, _fb, nbr_spl);
  }
}

void FinalMixer::process_output_single(long nbr_spl) {
  float* ml = _mix_ptr[0];
  float* mr = _mix_ptr[1];
  const float* y0 = _fdbk_ptr[0];
  if (_ramp_flag) {
    for (long i = 0; i < nbr_spl; ++i) {
      // _out[2] and _out[3] are 0 with one line, so only the first two gains need ramping here.
      ml[i] = ml[i] * _dry_run + y0[i] * _out_run[0];
      mr[i] = mr[i] * _dry_run + y0[i] * _out_run[1];
      _dry_run += _dry_step;
      _out_run[0] += _out_step[0];
      _out_run[1] += _out_step[1];
    }
  } else {
    mix_line_out(ml, mr, y0, _dry._cur, _out[0], _out[1], nbr_spl);
  }
}

void FinalMixer::process_output_dual(long nbr_spl) {
  float* ml = _mix_ptr[0];
  float* mr = _mix_ptr[1];
  const float* y0 = _fdbk_ptr[0];
  const float* y1 = _fdbk_ptr[1];
  if (_ramp_flag) {
    for (long i = 0; i < nbr_spl; ++i) {
      ml[i] = ml[i] * _dry_run + y0[i] * _out_run[0] + y1[i] * _out_run[2];
      mr[i] = mr[i] * _dry_run + y0[i] * _out_run[1] + y1[i] * _out_run[3];
      _dry_run += _dry_step;
      for (int g = 0; g < 4; ++g) _out_run[g] += _out_step[g];
    }
  } else {
    mix_lines_out(ml, mr, y0, y1, _dry._cur, _out, nbr_spl);
  }
}
