#pragma once
// One band split made of two all-pass paths A0 and A1:
//   low  = (A0 + A1) x / 2
//   high = (A0 - A1) x / 2
// so that low + high = A0 x. The compensation path has A0's structure and its own memories;
// designed like path 0, it gives other bands the phase of this split.

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/LanesInPlace.h"
#include "dsp/MixingCpuSelect.h"

#include <emmintrin.h>

#include <iterator>
#include <utility>

namespace dsp {

template <class A0, class A1>
class BandSplitAllPassPair {
public:
  BandSplitAllPassPair() = default;
  virtual ~BandSplitAllPassPair() = default;

  A0& use_path_0() { return _path_0; }
  A1& use_path_1() { return _path_1; }
  A0& use_comp() { return _comp; }
  const A0& use_path_0() const { return _path_0; }
  const A1& use_path_1() const { return _path_1; }
  const A0& use_comp() const { return _comp; }

  // low may be src; high is another buffer. A count of 0 or less touches nothing.
  void split_block(float* low, float* high, const float* src, long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    copy_half(low, src, nbr_spl);
    _path_1.process_block(high, low, nbr_spl);
    _path_0.process_block(low, nbr_spl);
    add_sub(low, high, nbr_spl);
  }

  // Up to four splits side by side, their paths as the lanes of vectors inside one loop: each
  // as s[k]->split_block(low[k], high[k], src[k], nbr_spl) (A0 and A1 have Lanes), the halving,
  // both paths and the sum and difference of each sample in turn.
  static void split_block_lanes(BandSplitAllPassPair* const s[], int nbr_lanes, float* const low[],
                                float* const high[], const float* const src[], long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    typename A0::Lanes::Section* p0[4] = {};
    typename A1::Lanes::Section* p1[4] = {};
    for (int k = 0; k < nbr_lanes; ++k) {
      p0[k] = &s[k]->_path_0;
      p1[k] = &s[k]->_path_1;
    }
    typename A0::Lanes l0;
    typename A1::Lanes l1;
    l0.load(p0, nbr_lanes);
    l1.load(p1, nbr_lanes);
    // Copies whose address the loop never gives away, so that the memories stay in registers
    // (the buffers' stores could otherwise reach the loaded objects).
    typename A0::Lanes r0 = l0;
    typename A1::Lanes r1 = l1;
    const __m128 half = _mm_set1_ps(0.5f);
    run_lanes_2(low, high, src, nbr_lanes, nbr_spl, [&](__m128 x, __m128& lo, __m128& hi) {
      const __m128 h = _mm_mul_ps(x, half);
      const __m128 y1 = r1.step(h);
      const __m128 y0 = r0.step(h);
      lo = _mm_add_ps(y0, y1);
      hi = _mm_sub_ps(y0, y1);
    });
    l0 = r0;
    l1 = r1;
    l0.store(p0, nbr_lanes);
    l1.store(p1, nbr_lanes);
  }

  // Split root[c] of two channels c and, on its two bands, splits lo[c] and hi[c], in one loop:
  // the bands and memories of
  //   root[c]->split_block(band[c][0], band[c][2], src[c], nbr_spl);
  //   lo[c]->split_block(band[c][0], band[c][1], band[c][0], nbr_spl);
  //   hi[c]->split_block(band[c][2], band[c][3], band[c][2], nbr_spl);
  // for c = 0, 1 (the band buffers distinct; a source may be its channel's band 0 or 2). A0 is
  // a cascade of one second-order section of A1's type and a first-order one: the root's four
  // second-order sections (A0's of both channels, then A1's) are the lanes of one vector, its
  // first-order ones two lanes of another; lo's and hi's paths of both channels fill their
  // vectors. Each sample's root bands go straight on to lo and hi.
  static void split_tree_stereo(BandSplitAllPassPair* const root[2], BandSplitAllPassPair* const lo[2],
                                BandSplitAllPassPair* const hi[2], float* const* const band[2],
                                const float* const src[2], long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    TreeLanes t;
    t.load(root, lo, hi);
    split_tree_stereo_lanes(t, band, src, nbr_spl);
    t.store(root, lo, hi);
  }

  // split_tree_stereo's sections as the lanes of its vectors, for owners that keep them in this
  // form from one block to the next: load, any number of blocks, store back (the sections'
  // coefficients are read by load alone).
  struct TreeLanes {
    using Root2p = typename A1::Lanes;
    using Root1p = decltype(std::declval<typename A0::Lanes>().s1);
    Root2p r2;              // the root's second-order sections: A0's L R, A1's L R
    Root1p r1;              // the root's first-order sections, L R
    typename A0::Lanes s0;  // lo's and hi's paths 0: lo L R, hi L R
    typename A1::Lanes s1;  // and their paths 1

    void load(BandSplitAllPassPair* const root[2], BandSplitAllPassPair* const lo[2],
              BandSplitAllPassPair* const hi[2]) {
      each_section(Sections(root, lo, hi), true);
    }
    void store(BandSplitAllPassPair* const root[2], BandSplitAllPassPair* const lo[2],
               BandSplitAllPassPair* const hi[2]) {
      each_section(Sections(root, lo, hi), false);
    }

   private:
    // The memories that repeat others (see split_tree_stereo_lanes), which a block leaves as they
    // were, from the ones they repeat.
    void take_repeated() {
      r1.x1 = r2.y1;
      s0.s2[0].x1 = s1.x1;
      s0.s2[0].x2 = s1.x2;
      s0.s1.x1 = s0.s2[0].y1;
    }
    struct Sections {
      Sections(BandSplitAllPassPair* const root[2], BandSplitAllPassPair* const lo[2],
               BandSplitAllPassPair* const hi[2])
          : p2{&root[0]->_path_0.use_filter_2p(0), &root[1]->_path_0.use_filter_2p(0), &root[0]->_path_1,
               &root[1]->_path_1},
            p1{&root[0]->_path_0.use_filter_1p(), &root[1]->_path_0.use_filter_1p()},
            q0{&lo[0]->_path_0, &lo[1]->_path_0, &hi[0]->_path_0, &hi[1]->_path_0},
            q1{&lo[0]->_path_1, &lo[1]->_path_1, &hi[0]->_path_1, &hi[1]->_path_1} {}
      typename Root2p::Section* p2[4];
      typename Root1p::Section* p1[2];
      typename A0::Lanes::Section* q0[4];
      typename A1::Lanes::Section* q1[4];
    };
    void each_section(const Sections& p, bool load_flag) {
      if (!load_flag) take_repeated();
      load_flag ? r2.load(p.p2, 4) : r2.store(p.p2, 4);
      load_flag ? r1.load(p.p1, 2) : r1.store(p.p1, 2);
      load_flag ? s0.load(p.q0, 4) : s0.store(p.q0, 4);
      load_flag ? s1.load(p.q1, 4) : s1.store(p.q1, 4);
    }
  };

  // A block of split_tree_stereo on the lanes t holds. The loop steps copies of the memories
  // alone, whose address it never gives away, so that they stay in registers, and reads the
  // coefficients from t at every step through c, which the empty asm makes a pointer the
  // compiler cannot follow from one step to the next: with more vectors than registers, the
  // coefficients would otherwise be copied to the stack at each call; so each is an operand read
  // where t keeps it.
  static void split_tree_stereo_lanes(TreeLanes& t, float* const* const band[2], const float* const src[2],
                                      long nbr_spl) {
    StoreBands store;
    split_tree_stereo_lanes(t, band, src, nbr_spl, store);
  }
  // The bands as the split leaves them, p[c][k] band k of channel c: a group of four samples
  // of each (a: bands 0 and 2 of L and R, b: bands 1 and 3, as the transposes leave them), or a
  // sample past the groups (va, vb: lanes L, R, L, R).
  struct StoreBands {
    [[gnu::always_inline]] void group(float* const (&p)[2][4], long i, const __m128 (&a)[4], const __m128 (&b)[4]) {
      _mm_storeu_ps(p[0][0] + i, a[0]);
      _mm_storeu_ps(p[1][0] + i, a[1]);
      _mm_storeu_ps(p[0][2] + i, a[2]);
      _mm_storeu_ps(p[1][2] + i, a[3]);
      _mm_storeu_ps(p[0][1] + i, b[0]);
      _mm_storeu_ps(p[1][1] + i, b[1]);
      _mm_storeu_ps(p[0][3] + i, b[2]);
      _mm_storeu_ps(p[1][3] + i, b[3]);
    }
    [[gnu::always_inline]] void one(float* const (&p)[2][4], long i, const float (&va)[4], const float (&vb)[4]) {
      p[0][0][i] = va[0];
      p[1][0][i] = va[1];
      p[0][2][i] = va[2];
      p[1][2][i] = va[3];
      p[0][1][i] = vb[0];
      p[1][1][i] = vb[1];
      p[0][3][i] = vb[2];
      p[1][3][i] = vb[3];
    }
  };
  // The same, the bands handed to store (StoreBands' forms, a copy of it stepped) in place of
  // being stored.
  //
  // Some memories repeat others, whatever ran the sections: A0's first-order section hears what
  // its second-order one gave out last, and a split's two paths hear the same input. The loop
  // keeps one copy of each (the root's r1.x1 is r2.y1 in the lanes r1 stores, 0 and 1; the
  // sub-splits' s0.s2[0].x1 and x2 are s1's; s0.s1.x1 is s0.s2[0].y1), so that the values it
  // carries fit the registers better, and gives the lanes back the ones kept: the others are
  // taken from them when the lanes are stored. Out of line (in line in its caller, the loop took
  // more instructions).
  template <class STORE>
  [[gnu::noinline]] static void split_tree_stereo_lanes(TreeLanes& t, float* const* const band[2],
                                                        const float* const src[2], long nbr_spl, STORE store) {
    split_tree_stereo_lanes_on<true>(t, Bands(band), src, nbr_spl, store);
  }
  // The same with band k of channel c at band_base + (2 k + c) STRIDE: the bands' addresses one
  // register and offsets, no array to read. HALF_HELD false: the 0.5 that halves the root's bands
  // is read where it is kept rather than held in a register, which leaves the loop's values one
  // more (the better choice where the store takes few registers of its own).
  template <long STRIDE, bool HALF_HELD, class STORE>
  static void split_tree_stereo_lanes(TreeLanes& t, float* band_base, const float* const src[2], long nbr_spl,
                                      STORE store) {
    split_tree_stereo_lanes_on<HALF_HELD>(t, Bands(band_base, STRIDE), src, nbr_spl, store);
  }

private:
  // bd.p[c][k]: band k of channel c (Bands).
  template <bool HALF_HELD, class BD, class STORE>
  [[gnu::always_inline]] static void split_tree_stereo_lanes_on(TreeLanes& t, const BD& bd,
                                                                const float* const src[2], long nbr_spl,
                                                                STORE store) {
    static_assert(sizeof(t.s0.s2) == sizeof(t.s0.s2[0]), "A0 is one second-order section and a first-order one");
    const TreeLanes* c = &t;
    typename TreeLanes::Root2p r2 = t.r2;
    __m128 r1_y1 = t.r1.y1;
    __m128 q_y1 = t.s0.s2[0].y1;  // lo's and hi's paths 0, second-order
    __m128 q_y2 = t.s0.s2[0].y2;
    __m128 p_y1 = t.s0.s1.y1;  // and first-order
    typename A1::Lanes s1 = t.s1;
    const __m128 half = _mm_set1_ps(0.5f);
    // h: the halved input of both channels in lanes 0 and 1 and again in 2 and 3. Gives the
    // bands 0 and 2 of both channels (lanes L, R, L, R) and bands 1 and 3. Each section's
    // operations are its Lanes::step's.
    auto step = [&](__m128 h, __m128& b02, __m128& b13) __attribute__((always_inline)) {
      asm("" : "+r"(c));
      const __m128 v1 = r2.y1;                       // the root's first-order sections' input memory
      const __m128 v = r2.step(c->r2, h);            // A0's second-order L R, A1 L R
      const __m128 y0 = _mm_add_ps(_mm_mul_ps(c->r1.a, _mm_sub_ps(v, r1_y1)), v1);  // A0 L R
      r1_y1 = y0;
      const __m128 y1 = dup_hi(v);                   // A1 L R
      const __m128 s = _mm_movelh_ps(_mm_add_ps(y0, y1), _mm_sub_ps(y0, y1));
      __m128 h2;
      if constexpr (HALF_HELD) {
        h2 = _mm_mul_ps(s, half);
      } else {
        h2 = _mm_mul_ps(s, *half_at());
      }
      const auto& q = c->s0.s2[0];
      const __m128 w = _mm_add_ps(
          _mm_add_ps(_mm_mul_ps(q.a2, _mm_sub_ps(h2, q_y2)), _mm_mul_ps(q.a1, _mm_sub_ps(s1.x1, q_y1))), s1.x2);
      const __m128 w1 = q_y1;
      q_y2 = q_y1;
      q_y1 = w;
      const __m128 z0 = _mm_add_ps(_mm_mul_ps(c->s0.s1.a, _mm_sub_ps(w, p_y1)), w1);
      p_y1 = z0;
      const __m128 z1 = s1.step(c->s1, h2);
      b02 = _mm_add_ps(z0, z1);
      b13 = _mm_sub_ps(z0, z1);
    };
    const float* const sl = src[0];
    const float* const sr = src[1];
    long i = 0;
    for (; i + 4 <= nbr_spl; i += 4) {
      const __m128 hl = _mm_mul_ps(_mm_loadu_ps(sl + i), half);
      const __m128 hr = _mm_mul_ps(_mm_loadu_ps(sr + i), half);
      const __m128 h01 = _mm_unpacklo_ps(hl, hr);  // l0 r0 l1 r1
      const __m128 h23 = _mm_unpackhi_ps(hl, hr);  // l2 r2 l3 r3
      __m128 a[4];
      __m128 b[4];
      step(dup_lo(h01), a[0], b[0]);
      step(dup_hi(h01), a[1], b[1]);
      step(dup_lo(h23), a[2], b[2]);
      step(dup_hi(h23), a[3], b[3]);
      _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);
      _MM_TRANSPOSE4_PS(b[0], b[1], b[2], b[3]);
      store.group(bd.p, i, a, b);
    }
    for (; i < nbr_spl; ++i) {
      const __m128 h = _mm_mul_ps(_mm_setr_ps(sl[i], sr[i], sl[i], sr[i]), half);
      __m128 a;
      __m128 b;
      step(h, a, b);
      alignas(16) float va[4];
      alignas(16) float vb[4];
      _mm_store_ps(va, a);
      _mm_store_ps(vb, b);
      store.one(bd.p, i, va, vb);
    }
    t.r2.take_memories(r2);
    t.r1.y1 = r1_y1;
    t.s0.s2[0].y1 = q_y1;
    t.s0.s2[0].y2 = q_y2;
    t.s0.s1.y1 = p_y1;
    t.s1.take_memories(s1);
  }

public:
  // The compensation path over data, in place.
  void compensate_block(float* data, long nbr_spl) { _comp.process_block(data, nbr_spl); }
  // Up to four compensation paths side by side, each as s[k]->compensate_block(data[k], nbr_spl).
  static void compensate_block_lanes(BandSplitAllPassPair* const s[], int nbr_lanes, float* const data[],
                                     long nbr_spl) {
    A0* c[4] = {};
    for (int k = 0; k < nbr_lanes; ++k) c[k] = &s[k]->_comp;
    A0::process_block_lanes(c, nbr_lanes, data, data, nbr_spl);
  }

  // Two channels' four bands summed back, each channel's two pairs of bands through their
  // compensation paths in one loop: per channel c,
  //   band[c][0] = comp of lo[c] over band[c][0] + band[c][1];
  //   band[c][2] = comp of hi[c] over band[c][2] + band[c][3];
  //   dst[c] = band[c][0] + band[c][2];
  // (the band buffers and dst all distinct).
  static void compensate_sum_stereo(BandSplitAllPassPair* const lo[2], BandSplitAllPassPair* const hi[2],
                                    float* const* const band[2], float* const dst[2], long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    typename A0::Lanes m;
    comp_lanes(m, lo, hi, true);
    compensate_sum_stereo_lanes(m, band, dst, nbr_spl);
    comp_lanes(m, lo, hi, false);
  }

  // compensate_sum_stereo's compensation paths as the lanes of one vector (lo L R, hi L R), for
  // owners that keep them in this form from one block to the next: loaded (load_flag) or
  // stored back.
  using CompLanes = typename A0::Lanes;
  static void comp_lanes(CompLanes& m, BandSplitAllPassPair* const lo[2], BandSplitAllPassPair* const hi[2],
                         bool load_flag) {
    typename A0::Lanes::Section* c[4] = {&lo[0]->_comp, &lo[1]->_comp, &hi[0]->_comp, &hi[1]->_comp};
    load_flag ? m.load(c, 4) : m.store(c, 4);
  }

  // A block of compensate_sum_stereo on the lanes m holds.
  static void compensate_sum_stereo_lanes(CompLanes& m, float* const* const band[2], float* const dst[2],
                                          long nbr_spl) {
    const Bands bd(band);
    compensate_sum_stereo_lanes_on(m, bd, dst[0], dst[1], nbr_spl);
  }
  // The same with band k of channel c at band_base + (2 k + c) STRIDE, the sums into dl and dr:
  // no array to build, so a caller may hand its call on as it is.
  template <long STRIDE>
  static void compensate_sum_stereo_lanes(CompLanes& m, float* band_base, float* dl, float* dr, long nbr_spl) {
    const StridedBands<STRIDE> bd{band_base};
    compensate_sum_stereo_lanes_on(m, bd, dl, dr, nbr_spl);
  }
  // The same, the sums of both channels through post before they are stored, in the one loop:
  // post.group(l, r) on each group of four of them (l and r in place), post.one(l, r) on each
  // sample past the groups; the bands as read_group and read_one take them. In line.
  template <long STRIDE, class POST>
  [[gnu::always_inline]] static void compensate_sum_stereo_lanes(CompLanes& m, float* band_base, float* dl, float* dr,
                                                                 long nbr_spl, POST& post) {
    const StridedBands<STRIDE> bd{band_base};
    compensate_sum_stereo_lanes_on(m, bd, dl, dr, nbr_spl, post);
  }

  // The sums stored as they are.
  struct NoPost {
    void group(__m128& /*l*/, __m128& /*r*/) {}
    void one(float& /*l*/, float& /*r*/) {}
  };

  // Band k of channel c as the sums read it, samples i to i + 3 or sample i: post's where post
  // has a step to read it (post.band_group(k, p, i), post.band_one(k, p, i), p: the band's
  // samples from i on, which the step may store back), as it is if not.
  template <class POST, class BD>
  [[gnu::always_inline]] static __m128 read_group(POST& post, const BD& bd, int c, int k, long i) {
    float* const p = bd.at(c, k) + i;
    if constexpr (requires { post.band_group(k, p, i); }) {
      return post.band_group(k, p, i);
    } else {
      return _mm_loadu_ps(p);
    }
  }
  template <class POST, class BD>
  [[gnu::always_inline]] static float read_one(POST& post, const BD& bd, int c, int k, long i) {
    float* const p = bd.at(c, k) + i;
    if constexpr (requires { post.band_one(k, p, i); }) {
      return post.band_one(k, p, i);
    } else {
      return *p;
    }
  }

  // The block form of these on the bands of bd (bd.at(c, k): band k of channel c).
  template <class BD, class POST = NoPost>
  [[gnu::always_inline]] static void compensate_sum_stereo_lanes_on(CompLanes& m, const BD& bd, float* dl, float* dr,
                                                                    long nbr_spl) {
    POST post;
    compensate_sum_stereo_lanes_on(m, bd, dl, dr, nbr_spl, post);
  }
  template <class BD, class POST>
  [[gnu::always_inline]] static void compensate_sum_stereo_lanes_on(CompLanes& m, const BD& bd, float* dl, float* dr,
                                                                    long nbr_spl, POST& post) {
    // A copy whose address the loop never gives away keeps the memories in registers; the
    // coefficients are read where m keeps them.
    typename A0::Lanes r = m;
    long i = 0;
    for (; i + 4 <= nbr_spl; i += 4) {
      __m128 u[4] = {_mm_add_ps(read_group(post, bd, 0, 0, i), read_group(post, bd, 0, 1, i)),
                     _mm_add_ps(read_group(post, bd, 1, 0, i), read_group(post, bd, 1, 1, i)),
                     _mm_add_ps(read_group(post, bd, 0, 2, i), read_group(post, bd, 0, 3, i)),
                     _mm_add_ps(read_group(post, bd, 1, 2, i), read_group(post, bd, 1, 3, i))};
      _MM_TRANSPOSE4_PS(u[0], u[1], u[2], u[3]);
      for (__m128& v : u) v = step_cascade(r, m, v);
      _MM_TRANSPOSE4_PS(u[0], u[1], u[2], u[3]);
      _mm_storeu_ps(bd.at(0, 0) + i, u[0]);
      _mm_storeu_ps(bd.at(1, 0) + i, u[1]);
      _mm_storeu_ps(bd.at(0, 2) + i, u[2]);
      _mm_storeu_ps(bd.at(1, 2) + i, u[3]);
      __m128 sl = _mm_add_ps(u[0], u[2]);
      __m128 sr = _mm_add_ps(u[1], u[3]);
      post.group(sl, sr);
      _mm_storeu_ps(dl + i, sl);
      _mm_storeu_ps(dr + i, sr);
    }
    for (; i < nbr_spl; ++i) {
      alignas(16) float v[4];
      _mm_store_ps(v, step_cascade(r, m, _mm_setr_ps(read_one(post, bd, 0, 0, i) + read_one(post, bd, 0, 1, i),
                                                     read_one(post, bd, 1, 0, i) + read_one(post, bd, 1, 1, i),
                                                     read_one(post, bd, 0, 2, i) + read_one(post, bd, 0, 3, i),
                                                     read_one(post, bd, 1, 2, i) + read_one(post, bd, 1, 3, i))));
      bd.at(0, 0)[i] = v[0];
      bd.at(1, 0)[i] = v[1];
      bd.at(0, 2)[i] = v[2];
      bd.at(1, 2)[i] = v[3];
      float sl = v[0] + v[2];
      float sr = v[1] + v[3];
      post.one(sl, sr);
      dl[i] = sl;
      dr[i] = sr;
    }
    take_cascade_memories(m, r);
  }

  void clear_buffers() {
    _path_0.clear_buffers();
    _path_1.clear_buffers();
    _comp.clear_buffers();
  }

private:
  // 0.5 in each lane, from a pointer the compiler cannot follow: read as an operand where it is
  // kept, never held in a register.
  static const __m128* half_at() {
    alignas(16) static constexpr float h[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    const __m128* p = reinterpret_cast<const __m128*>(h);
    asm("" : "+r"(p));
    return p;
  }
  // Lanes 0 1 0 1 and 2 3 2 3 of v (_mm_movelh_ps(v, v), _mm_movehl_ps(v, v)), as a shuffle that
  // leaves v where it is (no copy to make first).
  static __m128 dup_lo(__m128 v) {
    return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(1, 0, 1, 0)));
  }
  static __m128 dup_hi(__m128 v) {
    return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(3, 2, 3, 2)));
  }
  // A0::Lanes::step on the memories of m with the coefficients of c, and the memories of m
  // into l: A0's sections one after another (A0 a cascade of second-order sections and a
  // first-order one), each as its Lanes steps. The first-order section hears what the last
  // second-order one gave out, so that its input memory is that one's output memory whatever ran
  // them: taken from there, it is no value of its own for a loop to carry.
  [[gnu::always_inline]] static __m128 step_cascade(typename A0::Lanes& m, const typename A0::Lanes& c, __m128 x) {
    m.s1.x1 = m.s2[std::size(m.s2) - 1].y1;
    for (int i = 0; i < int(std::size(m.s2)); ++i) x = m.s2[i].step(c.s2[i], x);
    return m.s1.step(c.s1, x);
  }
  static void take_cascade_memories(typename A0::Lanes& l, const typename A0::Lanes& m) {
    for (int i = 0; i < int(std::size(m.s2)); ++i) l.s2[i].take_memories(m.s2[i]);
    l.s1.take_memories(m.s1);
  }

  // The band buffers of both channels, copied where the loops' stores cannot reach them (so
  // that the addresses stay in registers).
  struct Bands {
    explicit Bands(float* const* const band[2]) {
      for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 4; ++k) p[c][k] = band[c][k];
      }
    }
    Bands(float* base, long stride) {
      for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 4; ++k) p[c][k] = base + (2 * k + c) * stride;
      }
    }
    float* at(int c, int k) const { return p[c][k]; }
    float* p[2][4];
  };
  template <long STRIDE>
  struct StridedBands {
    float* at(int c, int k) const { return base + (2 * k + c) * STRIDE; }
    float* base;
  };

  A0 _path_0;
  A1 _path_1;
  A0 _comp;

  // The vector kernels where the buffers allow them (the same results), the plain ones
  // otherwise.
  static void copy_half(float* dst, const float* src, long n) {
    if (mixing_takes_aligned(dst, src)) {
      BasicMixingSseGccAlign::copy_1_1_v(dst, src, n, 0.5f);
    } else {
      BasicMixing::copy_1_1_v(dst, src, n, 0.5f);
    }
  }
  static void add_sub(float* a, float* b, long n) {
    if (mixing_takes_aligned(a, b)) {
      BasicMixingSseGccAlign::add_sub_ip_2_2(a, b, n);
    } else {
      BasicMixing::add_sub_ip_2_2(a, b, n);
    }
  }
};

}  // namespace dsp
