/*
 * Declares scalar block kernels that scale, copy, mix, multiply and fill float sample buffers, one
 * static member for each combination of channel shape and gain form. The class holds no state:
 * buffers, frame count and gains arrive as arguments, so a caller that wants a smooth gain over
 * several blocks has to carry the last end value into the next call. BasicMixingSseGccAlign
 * mirrors most of this interface for aligned buffers and calls these members for the frames left
 * over after its groups of four, so a changed result here changes its output too.
 */
#pragma once

#include "dsp/StereoLevel.h"

namespace dsp {

// Block kernels over float buffers.
//
// Names: operation, shapes (inputs_outputs; 1 = one buffer, 2 = two buffers, 2i = one
// interleaved stereo buffer), gain form:
//   no suffix  no gain
//   _v         one constant gain
//   _vlr       gain ramped from g_beg to g_end; the last frame gets one step short of g_end,
//              so the next block started at g_end continues the ramp
//   _vlrauto   the _v form when both ends compare equal, the _vlr form otherwise
// copy overwrites the outputs, mix adds the term into them (term + old value).
//
// Every frame is computed with a fixed grouping of single-precision operations, so results
// are reproducible and the SSE twins (BasicMixingSseGccAlign) agree with them frame by frame.
// A count of 0 or less touches nothing.
class BasicMixing {
public:
  BasicMixing() = delete;

  // In place: buffers, n, value.
  static void scale_1_v(float* d, long n, float g);
  // With g_beg 0, g_end 1 and n 4 the frames get gains 0, 0.25, 0.5 and 0.75. The value 1 belongs
  // to the first frame of the next block, which has to pass it as its g_beg.
  static void scale_1_vlr(float* d, long n, float g_beg, float g_end);
  // Suits a caller that passes the old and the new gain for each block without checking for a
  // change. The comparison is exact, so ends that differ by one rounding step still take the ramp.
  static void scale_1_vlrauto(float* d, long n, float g_beg, float g_end);
  static void scale_2_v(float* d1, float* d2, long n, float g);
  static void scale_2_vlr(float* d1, float* d2, long n, float g_beg, float g_end);
  static void scale_2_vlrauto(float* d1, float* d2, long n, float g_beg, float g_end);

  // Overwrite the outputs: outputs, inputs, n, gain arguments.
  static void copy_1_1(float* d, const float* s, long n);
  static void copy_1_1_v(float* d, const float* s, long n, float g);
  static void copy_1_1_vlr(float* d, const float* s, long n, float g_beg, float g_end);
  static void copy_1_1_vlrauto(float* d, const float* s, long n, float g_beg, float g_end);
  // One input feeds both outputs at full level, with no pan or power correction: 0.5 in s gives
  // 0.5 in d1 and in d2.
  static void copy_1_2(float* d1, float* d2, const float* s, long n);
  static void copy_1_2_v(float* d1, float* d2, const float* s, long n, float g);
  static void copy_1_2_vlr(float* d1, float* d2, const float* s, long n, float g_beg, float g_end);
  static void copy_1_2_vlrauto(float* d1, float* d2, const float* s, long n, float g_beg, float g_end);
  // n counts frames, not floats: p needs room for 2 * n floats, with the two channels of a frame
  // side by side. For n 3 the input has 3 values and the output 6.
  static void copy_1_2i(float* p, const float* s, long n);
  static void copy_1_2i_v(float* p, const float* s, long n, float g);
  static void copy_1_2i_vlr(float* p, const float* s, long n, float g_beg, float g_end);
  static void copy_1_2i_vlrauto(float* p, const float* s, long n, float g_beg, float g_end);
  // The two inputs are summed, not averaged: 0.75 and 0.5 give 1.25. A caller that needs the
  // result within -1 to 1 has to pass a gain, such as 0.5 in the _v form.
  static void copy_2_1(float* d, const float* s1, const float* s2, long n);
  static void copy_2_1_v(float* d, const float* s1, const float* s2, long n, float g);
  static void copy_2_1_vlr(float* d, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void copy_2_1_vlrauto(float* d, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void copy_2_2(float* d1, float* d2, const float* s1, const float* s2, long n);
  static void copy_2_2_v(float* d1, float* d2, const float* s1, const float* s2, long n, float g);
  static void copy_2_2_vlr(float* d1, float* d2, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void copy_2_2_vlrauto(float* d1, float* d2, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void copy_2_2i(float* p, const float* s1, const float* s2, long n);
  static void copy_2_2i_v(float* p, const float* s1, const float* s2, long n, float g);
  static void copy_2_2i_vlr(float* p, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void copy_2_2i_vlrauto(float* p, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void copy_2i_1(float* d, const float* p, long n);
  static void copy_2i_1_v(float* d, const float* p, long n, float g);
  static void copy_2i_1_vlr(float* d, const float* p, long n, float g_beg, float g_end);
  static void copy_2i_1_vlrauto(float* d, const float* p, long n, float g_beg, float g_end);
  static void copy_2i_2(float* d1, float* d2, const float* p, long n);
  static void copy_2i_2_v(float* d1, float* d2, const float* p, long n, float g);
  static void copy_2i_2_vlr(float* d1, float* d2, const float* p, long n, float g_beg, float g_end);
  static void copy_2i_2_vlrauto(float* d1, float* d2, const float* p, long n, float g_beg, float g_end);

  // Outputs may be the very input buffers (d1 == s1, d2 == s2).
  static void copy_mat_2_2_v(float* d1, float* d2, const float* s1, const float* s2, long n, const StereoLevel& m);
  // Each of the four gains in StereoLevel runs its own ramp from m_beg to m_end over the same n
  // frames. The allowance for shared buffers covers the straight pairing alone; d1 == s2, or
  // buffers that overlap at an offset, are not part of it.
  static void copy_mat_2_2_vlr(float* d1, float* d2, const float* s1, const float* s2, long n, const StereoLevel& m_beg, const StereoLevel& m_end);
  static void copy_mat_2_2_vlrauto(float* d1, float* d2, const float* s1, const float* s2, long n, const StereoLevel& m_beg, const StereoLevel& m_end);
  // Unlike copy_1_2_v this takes a gain for each output. BasicMixingSseGccAlign declares no spread
  // or xfade kernels, so code that switches between the two classes has to keep these calls on
  // BasicMixing.
  static void copy_spread_1_2_v(float* d1, float* d2, const float* s, long n, float g1, float g2);
  // The gains come as a start pair, then an end pair, not channel by channel: moving d1 from 0 to
  // 1 while d2 goes from 1 to 0 is passed as 0, 1, 1, 0.
  static void copy_spread_1_2_vlr(float* d1, float* d2, const float* s, long n, float g1_beg, float g2_beg, float g1_end, float g2_end);
  static void copy_spread_1_2_vlrauto(float* d1, float* d2, const float* s, long n, float g1_beg, float g2_beg, float g1_end, float g2_end);
  static void copy_xfade_2_1_v(float* d, const float* s1, const float* s2, long n, float x);
  static void copy_xfade_2_1_vlr(float* d, const float* s1, const float* s2, long n, float x_beg, float x_end);
  static void copy_xfade_2_1_vlrauto(float* d, const float* s1, const float* s2, long n, float x_beg, float x_end);

  // Add into the outputs: outputs, inputs, n, gain arguments.
  static void mix_1_1(float* d, const float* s, long n);
  // The outputs must hold valid values on entry, because mixing reads them before it writes. For
  // the first source of a block, use the copy form or clear the buffers beforehand.
  static void mix_1_1_v(float* d, const float* s, long n, float g);
  static void mix_1_1_vlr(float* d, const float* s, long n, float g_beg, float g_end);
  static void mix_1_1_vlrauto(float* d, const float* s, long n, float g_beg, float g_end);
  static void mix_1_2(float* d1, float* d2, const float* s, long n);
  static void mix_1_2_v(float* d1, float* d2, const float* s, long n, float g);
  static void mix_1_2_vlr(float* d1, float* d2, const float* s, long n, float g_beg, float g_end);
  static void mix_1_2_vlrauto(float* d1, float* d2, const float* s, long n, float g_beg, float g_end);
  static void mix_1_2i(float* p, const float* s, long n);
  static void mix_1_2i_v(float* p, const float* s, long n, float g);
  static void mix_1_2i_vlr(float* p, const float* s, long n, float g_beg, float g_end);
  static void mix_1_2i_vlrauto(float* p, const float* s, long n, float g_beg, float g_end);
  // The order of the additions can show in the last bits here: the SSE form computes (s1 + d) +
  // s2, so the two classes may differ for this shape.
  static void mix_2_1(float* d, const float* s1, const float* s2, long n);
  static void mix_2_1_v(float* d, const float* s1, const float* s2, long n, float g);
  static void mix_2_1_vlr(float* d, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void mix_2_1_vlrauto(float* d, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void mix_2_2(float* d1, float* d2, const float* s1, const float* s2, long n);
  static void mix_2_2_v(float* d1, float* d2, const float* s1, const float* s2, long n, float g);
  static void mix_2_2_vlr(float* d1, float* d2, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void mix_2_2_vlrauto(float* d1, float* d2, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void mix_2_2i(float* p, const float* s1, const float* s2, long n);
  static void mix_2_2i_v(float* p, const float* s1, const float* s2, long n, float g);
  static void mix_2_2i_vlr(float* p, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void mix_2_2i_vlrauto(float* p, const float* s1, const float* s2, long n, float g_beg, float g_end);
  static void mix_2i_1(float* d, const float* p, long n);
  static void mix_2i_1_v(float* d, const float* p, long n, float g);
  static void mix_2i_1_vlr(float* d, const float* p, long n, float g_beg, float g_end);
  static void mix_2i_1_vlrauto(float* d, const float* p, long n, float g_beg, float g_end);
  static void mix_2i_2(float* d1, float* d2, const float* p, long n);
  static void mix_2i_2_v(float* d1, float* d2, const float* p, long n, float g);
  static void mix_2i_2_vlr(float* d1, float* d2, const float* p, long n, float g_beg, float g_end);
  static void mix_2i_2_vlrauto(float* d1, float* d2, const float* p, long n, float g_beg, float g_end);

  // Outputs may be the very input buffers (d1 == s1, d2 == s2).
  static void mix_mat_2_2_v(float* d1, float* d2, const float* s1, const float* s2, long n, const StereoLevel& m);
  static void mix_mat_2_2_vlr(float* d1, float* d2, const float* s1, const float* s2, long n, const StereoLevel& m_beg, const StereoLevel& m_end);
  static void mix_mat_2_2_vlrauto(float* d1, float* d2, const float* s1, const float* s2, long n, const StereoLevel& m_beg, const StereoLevel& m_end);
  static void mix_spread_1_2_v(float* d1, float* d2, const float* s, long n, float g1, float g2);
  static void mix_spread_1_2_vlr(float* d1, float* d2, const float* s, long n, float g1_beg, float g2_beg, float g1_end, float g2_end);
  static void mix_spread_1_2_vlrauto(float* d1, float* d2, const float* s, long n, float g1_beg, float g2_beg, float g1_end, float g2_end);

  // Buffers multiplied in place, then the multipliers, then n.
  static void mult_ip_1_1(float* d, const float* s, long n);
  static void mult_ip_1_2(float* d1, float* d2, const float* s, long n);
  // The buffers pair up by number: d1 is multiplied by s1 and d2 by s2, with no cross term.
  static void mult_ip_2_2(float* d1, float* d2, const float* s1, const float* s2, long n);

  static void clear(float* d, long n);
  static void fill(float* d, long n, float val);
  // Writes the ramp itself: from 0 to 4 with n 4 the buffer gets 0, 1, 2, 3, and val_end stays
  // out.
  static void fill_lr(float* d, long n, float val_beg, float val_end);
  static void fill_lrauto(float* d, long n, float val_beg, float val_end);
  static void add_cst_1_1(float* d, long n, float c);
  static void add_cst_1_2(float* d1, float* d2, long n, float c);
  // a receives a + b and b receives a - b, both from the old values: 3 and 1 become 4 and 2. A
  // second call gives 6 and 2, twice the input, so undoing it also takes a scale by 0.5.
  static void add_sub_ip_2_2(float* a, float* b, long n);
};

}  // namespace dsp
