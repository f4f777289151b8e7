#pragma once

#include "dsp/StereoLevel.h"

namespace dsp {

// SSE2 forms of the BasicMixing kernels for buffers that start on a 16-byte boundary.
//
// Every buffer pointer must be 16-byte aligned whenever at least one vector is processed
// (n >= 4; n >= 16 for fill, clear and the constant case of fill_lrauto); ends need no
// alignment. Whole groups of four frames are done with vector operations, the leftover
// frames by the BasicMixing member of the same name.
// A count of 0 or less touches nothing, as with BasicMixing.
//
// Results equal those of BasicMixing except:
// - ramps: the vector part starts from lanes (step * k) + g_beg and adds step * 4 per
//   vector; the leftover frames ramp again from the next vector's lane 0 to g_end;
// - mix_2_1 and its gain forms add each input into the output in turn:
//   d = (s1 + d) + s2, d = ((g * s1) + d) + (g * s2).
class BasicMixingSseGccAlign {
public:
  BasicMixingSseGccAlign() = delete;

  // In place: buffers, n, value.
  static void scale_1_v(float* d, long n, float g);
  static void scale_1_vlr(float* d, long n, float g_beg, float g_end);
  static void scale_1_vlrauto(float* d, long n, float g_beg, float g_end);
  static void scale_2_v(float* d1, float* d2, long n, float g);
  static void scale_2_vlr(float* d1, float* d2, long n, float g_beg, float g_end);
  static void scale_2_vlrauto(float* d1, float* d2, long n, float g_beg, float g_end);

  // Overwrite the outputs: outputs, inputs, n, gain arguments.
  static void copy_1_1(float* d, const float* s, long n);
  static void copy_1_1_v(float* d, const float* s, long n, float g);
  static void copy_1_1_vlr(float* d, const float* s, long n, float g_beg, float g_end);
  static void copy_1_1_vlrauto(float* d, const float* s, long n, float g_beg, float g_end);
  static void copy_1_2(float* d1, float* d2, const float* s, long n);
  static void copy_1_2_v(float* d1, float* d2, const float* s, long n, float g);
  static void copy_1_2_vlr(float* d1, float* d2, const float* s, long n, float g_beg, float g_end);
  static void copy_1_2_vlrauto(float* d1, float* d2, const float* s, long n, float g_beg, float g_end);
  static void copy_1_2i(float* p, const float* s, long n);
  static void copy_1_2i_v(float* p, const float* s, long n, float g);
  static void copy_1_2i_vlr(float* p, const float* s, long n, float g_beg, float g_end);
  static void copy_1_2i_vlrauto(float* p, const float* s, long n, float g_beg, float g_end);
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
  static void copy_mat_2_2_vlr(float* d1, float* d2, const float* s1, const float* s2, long n, const StereoLevel& m_beg, const StereoLevel& m_end);
  static void copy_mat_2_2_vlrauto(float* d1, float* d2, const float* s1, const float* s2, long n, const StereoLevel& m_beg, const StereoLevel& m_end);

  // Add into the outputs: outputs, inputs, n, gain arguments.
  static void mix_1_1(float* d, const float* s, long n);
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

  // Buffers multiplied in place, then the multipliers, then n.
  static void mult_ip_1_1(float* d, const float* s, long n);
  static void mult_ip_1_2(float* d1, float* d2, const float* s, long n);
  static void mult_ip_2_2(float* d1, float* d2, const float* s1, const float* s2, long n);

  static void clear(float* d, long n);
  static void fill(float* d, long n, float val);
  static void fill_lr(float* d, long n, float val_beg, float val_end);
  static void fill_lrauto(float* d, long n, float val_beg, float val_end);
  static void add_cst_1_1(float* d, long n, float c);
  static void add_cst_1_2(float* d1, float* d2, long n, float c);
  static void add_sub_ip_2_2(float* a, float* b, long n);
};

}  // namespace dsp
