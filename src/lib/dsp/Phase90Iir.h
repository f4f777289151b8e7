#pragma once
// Pair of all-pass chains whose outputs stay close to 90 degrees apart over the band of the
// half-band design they are given. Each stage realises (c - z^-2) / (1 - c z^-2) with one
// memory slot per sample parity. Chain 0 (the even coefficients) filters the input, chain 1
// (the odd ones) the input delayed by one sample.

#include "dsp/FloatBits.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace dsp {

// The steps of a block of two samples or more over the memories of both sample parities, which
// an in-place form of the networks takes: step(i, mx, my, from_mem, store_x, flush) at sample i
// on the memories of its parity, the first step of each parity reading the input memories
// (from_mem), the last one of each writing them (store_x) and with FLUSH flushing its output
// memories. The pointers (or arrays of them) end swapped when an odd step is left over.
template <bool FLUSH, class Step, class P>
[[gnu::always_inline]] inline void step_both_parities(long nbr_spl, Step&& step, P& mx_cur, P& my_cur, P& mx_oth,
                                                      P& my_oth) {
  using No = std::false_type;
  using Yes = std::true_type;
  using Flush = std::integral_constant<bool, FLUSH>;
  if (nbr_spl == 2) {
    step(0, mx_cur, my_cur, Yes{}, Yes{}, Flush{});
    step(1, mx_oth, my_oth, Yes{}, Yes{}, Flush{});
  } else if (nbr_spl == 3) {
    step(0, mx_cur, my_cur, Yes{}, No{}, No{});
    step(1, mx_oth, my_oth, Yes{}, Yes{}, Flush{});
    step(2, mx_cur, my_cur, No{}, Yes{}, Flush{});
  } else {
    step(0, mx_cur, my_cur, Yes{}, No{}, No{});
    step(1, mx_oth, my_oth, Yes{}, No{}, No{});
    const long last = nbr_spl - 2;  // the first of the two last steps
    long i = 2;
    for (; i + 1 < last; i += 2) {
      step(i, mx_cur, my_cur, No{}, No{}, No{});
      step(i + 1, mx_oth, my_oth, No{}, No{}, No{});
    }
    if (i < last) {
      step(i, mx_cur, my_cur, No{}, No{}, No{});
      std::swap(mx_cur, mx_oth);
      std::swap(my_cur, my_oth);
      ++i;
    }
    step(i, mx_cur, my_cur, No{}, Yes{}, Flush{});
    step(i + 1, mx_oth, my_oth, No{}, Yes{}, Flush{});
  }
}

// The four chains of two networks of 2 * NCH coefficients as the four lanes of SSE2 vectors:
// lane 0 is network a's chain 0, lane 1 its chain 1, lanes 2 and 3 network b's. Both networks
// are at the same sample parity. Each lane does Phase90Iir::process_sample's operations in its
// order, so a block gives each network's samples bit for bit.
template <int NCH>
struct Phase90Lanes {
  // One sample at a time; each input may be either output of its own network. With FLUSH_Y
  // the output memories are stored as Phase90Iir::kill_denormal_out would leave them.
  template <bool FLUSH_Y = false>
  void process_block(float a_out_0[], float a_out_1[], const float a_in[], float b_out_0[], float b_out_1[],
                     const float b_in[], long nbr_spl) {
    run<FLUSH_Y>(
        nbr_spl, [&](long i) { return _mm_unpacklo_ps(_mm_load_ss(a_in + i), _mm_load_ss(b_in + i)); },
        [&](long i, __m128 y) { put_sample(y, i, a_out_0, a_out_1, b_out_0, b_out_1); });
  }

  // Sample i of the four chains' outputs y, in lane order, into their buffers.
  static inline void put_sample(__m128 y, long i, float a_out_0[], float a_out_1[], float b_out_0[],
                                float b_out_1[]) {
    alignas(16) float y_arr[4];
    _mm_store_ps(y_arr, y);
    a_out_0[i] = y_arr[0];
    a_out_1[i] = y_arr[1];
    b_out_0[i] = y_arr[2];
    b_out_1[i] = y_arr[3];
  }

  // nbr_spl samples, one at a time, with the memories in registers: in(i) gives sample i of
  // network a in lane 0 and of b in lane 1 (lanes 2 and 3 are not read), out(i, y) takes the
  // four chains' outputs in lane order. Owners fuse their own per-sample work into in and out.
  template <bool FLUSH_Y = false, class In, class Out>
  inline void run(long nbr_spl, In&& in, Out&& out) {
    Phase90Lanes* const nets[1] = {this};
    run_nets<1, FLUSH_Y>(
        nets, nbr_spl, [&](long i, __m128(&x)[1]) { x[0] = in(i); },
        [&](long i, const __m128(&s)[1]) { out(i, s[0]); });
  }

  // run on M sets of lanes at once, all at the same sample parity: in(i, x) fills x[m] with set
  // m's inputs, out(i, s) takes s[m], set m's outputs. Each set's recursions are independent of
  // the others', so a sample waits for the longest of them rather than for their sum.
  template <int M, bool FLUSH_Y = false, class In, class Out>
  static inline void run_nets(Phase90Lanes* const (&nets)[M], long nbr_spl, In&& in, Out&& out) {
    __m128 prev[M];
    for (int m = 0; m < M; ++m) {
      prev[m] = _mm_setr_ps(nets[m]->_prev[0], nets[m]->_prev[1], 0.0f, 0.0f);
    }
    run_sections<M, (M == 1), FLUSH_Y>(
        nets, nbr_spl,
        [&](long i, __m128(&s)[M]) {
          __m128 x[M];
          in(i, x);
          for (int m = 0; m < M; ++m) {
            // (a's sample, a's last, b's sample, b's last)
            s[m] = _mm_unpacklo_ps(x[m], prev[m]);
            prev[m] = x[m];
          }
        },
        out);
    for (int m = 0; m < M; ++m) {
      alignas(16) float v[4];
      _mm_store_ps(v, prev[m]);
      nets[m]->_prev[0] = v[0];
      nets[m]->_prev[1] = v[1];
    }
  }

  // The sections of M sets of lanes, all at the same sample parity, on inputs of each lane's
  // own: in(i, s) fills s[m] with the vector that enters set m's first section at sample i,
  // out(i, s) takes s[m], its last section's output. _prev is neither read nor written. With
  // ALL_FROM_MEM every step keeps each section's input memories in registers of their own;
  // otherwise the steps read them from the outputs of the sections before (see one), which
  // needs fewer registers when the memories of the M sets outnumber them. With FLUSH_Y the
  // output memories are stored with their denormals and zeros as +0 (the input memories read
  // from them keep what the steps gave). A short block may cost less with run_sections_in_place,
  // which has no gathering and scattering.
  template <int M, bool ALL_FROM_MEM = (M == 1), bool FLUSH_Y = false, class In, class Out>
  static inline void run_sections(Phase90Lanes* const (&nets)[M], long nbr_spl, In&& in, Out&& out) {
    __m128 coef[M][NCH];
    __m128 mx[M][NCH][2];
    __m128 my[M][NCH][2];
    for (int m = 0; m < M; ++m) {
      for (int k = 0; k < NCH; ++k) {
        coef[m][k] = _mm_load_ps(nets[m]->_coef[k]);
        for (int p = 0; p < 2; ++p) {
          mx[m][k][p] = _mm_load_ps(nets[m]->_mem_x[k][p]);
          my[m][k][p] = _mm_load_ps(nets[m]->_mem_y[k][p]);
        }
      }
    }
    const int p0 = nets[0]->_phase;
    // One sample at parity P, known when compiled so the memories can stay in registers. A
    // section's input memory of a parity is the output the section before it gave at that
    // parity: once a sample of each parity has gone through (FromMem false), the steps read it
    // from that output's old value and leave the input memories of sections 1 and up alone;
    // they are written back at the end. The first steps of each parity read the stored input
    // memories (FromMem true), which a denormal flush of the outputs may have left apart.
    auto one = [&](long i, auto parity, auto from_mem) {
      constexpr int P = decltype(parity)::value;
      constexpr bool FROM_MEM = decltype(from_mem)::value;
      __m128 s[M];
      in(i, s);
      __m128 x_old[M];
      for (int m = 0; m < M; ++m) {
        x_old[m] = mx[m][0][P];
        mx[m][0][P] = s[m];
      }
      for (int k = 0; k < NCH; ++k) {
        for (int m = 0; m < M; ++m) {
          // Stage::process, four lanes at once.
          const __m128 x_mem = (FROM_MEM && k > 0) ? mx[m][k][P] : x_old[m];
          const __m128 y_old = my[m][k][P];
          const __m128 y = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(s[m], y_old), coef[m][k]), x_mem);
          if (FROM_MEM && k > 0) mx[m][k][P] = s[m];
          x_old[m] = y_old;
          my[m][k][P] = y;
          s[m] = y;
        }
      }
      out(i, s);
    };
    using Even = std::integral_constant<int, 0>;
    using Odd = std::integral_constant<int, 1>;
    using FromMem = std::true_type;
    using FromOut = std::false_type;
    long i = 0;
    if constexpr (ALL_FROM_MEM) {
      // One vector of nets: its memories stay in registers as they are, and reading the inputs
      // from the outputs costs more than it saves.
      if (p0 == 1 && nbr_spl > 0) {
        one(0, Odd{}, FromMem{});
        i = 1;
      }
      for (; i + 1 < nbr_spl; i += 2) {
        one(i, Even{}, FromMem{});
        one(i + 1, Odd{}, FromMem{});
      }
      if (i < nbr_spl) one(i, Even{}, FromMem{});
    } else {
      bool stepped[2] = {false, false};
      if (p0 == 1 && nbr_spl > 0) {
        one(0, Odd{}, FromMem{});
        stepped[1] = true;
        i = 1;
      }
      if (i + 1 < nbr_spl) {
        one(i, Even{}, FromMem{});
        one(i + 1, Odd{}, FromMem{});
        stepped[0] = stepped[1] = true;
        i += 2;
      }
      // Four steps a turn: fewer turns of the loop, the same steps.
      for (; i + 3 < nbr_spl; i += 4) {
        one(i, Even{}, FromOut{});
        one(i + 1, Odd{}, FromOut{});
        one(i + 2, Even{}, FromOut{});
        one(i + 3, Odd{}, FromOut{});
      }
      if (i + 1 < nbr_spl) {
        one(i, Even{}, FromOut{});
        one(i + 1, Odd{}, FromOut{});
        i += 2;
      }
      if (i < nbr_spl) {
        if (stepped[0]) {
          one(i, Even{}, FromOut{});
        } else {
          one(i, Even{}, FromMem{});
        }
        stepped[0] = true;
      }
      for (int m = 0; m < M; ++m) {
        for (int k = 1; k < NCH; ++k) {
          for (int p = 0; p < 2; ++p) {
            if (stepped[p]) mx[m][k][p] = my[m][k - 1][p];
          }
        }
      }
    }
    for (int m = 0; m < M; ++m) {
      Phase90Lanes& net = *nets[m];
      for (int k = 0; k < NCH; ++k) {
        for (int p = 0; p < 2; ++p) {
          _mm_store_ps(net._mem_x[k][p], mx[m][k][p]);
          _mm_store_ps(net._mem_y[k][p], FLUSH_Y ? kill_denormal_lanes(my[m][k][p]) : my[m][k][p]);
        }
      }
      net._phase = (p0 + int(nbr_spl & 1)) & 1;
    }
  }

  // run_sections on the memories where they are kept: each step reads and writes them in the
  // sets' own arrays, so that a block costs no gathering of them into registers and back (more
  // than the steps of a host's short block), and the memories keep between blocks the form the
  // steps use. A section's input memory of a parity is the output the section before it gave
  // at that parity's last step: between the first and the last step of each parity (FROM_MEM
  // and STORE_X false) it is read from that output's memory before the step overwrites it, and
  // the input memories of sections 1 and up are left alone. The first step of each parity
  // reads them (FROM_MEM), which a flush of the output memories may have left apart; its last
  // step writes them (STORE_X) and, with FLUSH_Y, stores its output memories flushed. A block
  // of fewer than two samples leaves a parity unstepped; with FLUSH_Y all output memories are
  // then flushed after. With FLUSH_BEFORE the block is kill_denormal_out on every set, then the
  // block: the first step of each parity flushes the output memories it reads (the only steps
  // that read them before writing them), and the memories of a parity left unstepped are
  // flushed where they are. Phase90IirPair::run_nd_in_place takes the same schedule of steps
  // (step_both_parities) with a step of its own on one set, which costs its owner's short blocks
  // about 50 instructions fewer than this one's step does.
  template <int M, bool FLUSH_Y = false, bool FLUSH_BEFORE = false, class In, class Out>
  [[gnu::always_inline]] static inline void run_sections_in_place(Phase90Lanes* const (&nets)[M], long nbr_spl,
                                                                  In&& in, Out&& out) {
    if (nbr_spl <= 0) {
      if (FLUSH_BEFORE) {
        for (int m = 0; m < M; ++m) nets[m]->kill_denormal_out();
      }
      return;
    }
    const int p0 = nets[0]->_phase;
    // The place of the memories of the first step's parity in every set's arrays, then of the
    // other one's, in floats from section 0's memories of parity 0 (section k is 8 floats on):
    // one offset for all the sets, each set's memories addressed from the set itself.
    long off_cur = 4 * long(p0);
    long off_oth = 4 * long(1 - p0);
    long off_cur_y = off_cur;  // the same offsets, as step_both_parities swaps them in pairs
    long off_oth_y = off_oth;
    auto step = [&](long i, long off, long, auto from_mem, auto store_x, auto flush) {
      constexpr bool FROM_MEM = decltype(from_mem)::value;
      constexpr bool STORE_X = decltype(store_x)::value;
      constexpr bool FLUSH = decltype(flush)::value;
      float* mx[M];
      float* my[M];
      const float* coef[M];
      for (int m = 0; m < M; ++m) {
        mx[m] = nets[m]->_mem_x[0][0] + off;
        my[m] = nets[m]->_mem_y[0][0] + off;
        coef[m] = nets[m]->_coef[0];
      }
      __m128 s[M];
      in(i, s);
      __m128 x_mem[M];
      for (int m = 0; m < M; ++m) {
        x_mem[m] = _mm_load_ps(mx[m]);
        _mm_store_ps(mx[m], s[m]);
      }
      for (int k = 0; k < NCH; ++k) {
        for (int m = 0; m < M; ++m) {
          if (k > 0) {
            if (FROM_MEM) x_mem[m] = _mm_load_ps(mx[m] + 8 * k);
            if (STORE_X) _mm_store_ps(mx[m] + 8 * k, s[m]);
          }
          // Stage::process, four lanes at once.
          __m128 y_old = _mm_load_ps(my[m] + 8 * k);
          if (FLUSH_BEFORE && FROM_MEM) y_old = kill_denormal_lanes(y_old);
          const __m128 y = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(s[m], y_old), _mm_load_ps(coef[m] + 4 * k)), x_mem[m]);
          _mm_store_ps(my[m] + 8 * k, FLUSH ? kill_denormal_lanes(y) : y);
          x_mem[m] = y_old;
          s[m] = y;
        }
      }
      out(i, s);
    };
    using No = std::false_type;
    using Yes = std::true_type;
    if (nbr_spl == 1) {
      step(0, off_cur, off_cur_y, Yes{}, Yes{}, No{});
      if (FLUSH_BEFORE) {
        for (int m = 0; m < M; ++m) {
          float* const my_oth = nets[m]->_mem_y[0][0] + off_oth;
          for (int k = 0; k < NCH; ++k) _mm_store_ps(my_oth + 8 * k, kill_denormal_lanes(_mm_load_ps(my_oth + 8 * k)));
        }
      }
    } else {
      step_both_parities<FLUSH_Y>(nbr_spl, step, off_cur, off_cur_y, off_oth, off_oth_y);
    }
    if (FLUSH_Y && nbr_spl < 2) {
      for (int m = 0; m < M; ++m) nets[m]->kill_denormal_out();
    }
    const int p1 = (p0 + int(nbr_spl & 1)) & 1;
    for (int m = 0; m < M; ++m) nets[m]->_phase = p1;
  }

  // Output memories whose exponent bits are all clear (a denormal or a zero of either sign)
  // become +0; input memories stay.
  void kill_denormal_out() {
    for (auto& sec : _mem_y) {
      for (float* v : {sec[0], sec[1]}) _mm_store_ps(v, kill_denormal_lanes(_mm_load_ps(v)));
    }
  }

  // Section k's coefficient and its memories of each sample parity, lane after lane. A set
  // made for one block is filled by its owner before use, so none of it is zeroed on
  // construction; owners that keep one value-initialise it ({}) for zeros.
  alignas(16) float _coef[NCH][4];
  alignas(16) float _mem_x[NCH][2][4];
  alignas(16) float _mem_y[NCH][2][4];
  int _phase;
  float _prev[2];  // each network's last input sample
};

template <int NC>
class Phase90Iir {
  static_assert(NC > 0 && NC % 2 == 0, "the coefficient count must be even");

public:
  static constexpr int nbr_chain = NC / 2;

  Phase90Iir() = default;
  virtual ~Phase90Iir() = default;

  // Takes the first NC values, as floats, the even ones into chain 0 and the odd ones into
  // chain 1; a shorter vector only sets the coefficients it holds. Memories stay.
  void set_coefs(const std::vector<double>& coef_arr) {
    const int nbr = (coef_arr.size() < std::size_t(NC)) ? int(coef_arr.size()) : NC;
    for (int i = 0; i < nbr; ++i) {
      const int s = ((i & 1) == 0) ? i / 2 : nbr_chain + i / 2;
      _stage_arr[s]._coef = float(coef_arr[std::size_t(i)]);
    }
  }

  // The same from NC floats.
  void set_coefs(const float coef_arr[NC]) {
    for (int i = 0; i < NC; ++i) {
      const int s = ((i & 1) == 0) ? i / 2 : nbr_chain + i / 2;
      _stage_arr[s]._coef = coef_arr[i];
    }
  }

  // One input sample; out_0 is chain 0's output, out_1 chain 1's.
  inline void process_sample(float& out_0, float& out_1, float in) {
    const int p = _phase;
    float s1 = _prev;
    for (int k = nbr_chain; k < NC; ++k) {
      s1 = _stage_arr[k].process(s1, p);
    }
    float s0 = in;
    for (int k = 0; k < nbr_chain; ++k) {
      s0 = _stage_arr[k].process(s0, p);
    }
    _prev = in;
    _phase = 1 - p;
    out_0 = s0;
    out_1 = s1;
  }

  // process_sample over a block of at least one sample, bit for bit; from MIN_VEC_LEN samples
  // with four sections per SSE2 vector (see process_sections_vec), below that one sample at a
  // time, where the vectors' loading and ramps would cost more than they save. The input may be
  // either output.
  static constexpr long MIN_VEC_LEN = 24;
  void process_block(float out_0_ptr[], float out_1_ptr[], const float in_ptr[], long nbr_spl) {
    static_assert(nbr_chain % 4 == 0, "the vector path takes the sections four by four");
    if (nbr_spl < MIN_VEC_LEN) {
      for (long i = 0; i < nbr_spl; ++i) {
        process_sample(out_0_ptr[i], out_1_ptr[i], in_ptr[i]);
      }
      return;
    }
    const float last = in_ptr[nbr_spl - 1];
    // Chain 1 runs on the input delayed by one sample. The chain that writes over the input
    // runs last.
    if (out_0_ptr == in_ptr) {
      process_chain(out_1_ptr, in_ptr, _prev, -1, nbr_chain, nbr_spl);
      process_chain(out_0_ptr, in_ptr, in_ptr[0], 0, 0, nbr_spl);
    } else {
      process_chain(out_0_ptr, in_ptr, in_ptr[0], 0, 0, nbr_spl);
      process_chain(out_1_ptr, in_ptr, _prev, -1, nbr_chain, nbr_spl);
    }
    _prev = last;
    _phase = (_phase + int(nbr_spl & 1)) & 1;
  }

  // process_block on two networks of the same size, a on a_in and b on b_in, bit for bit. Below
  // MIN_VEC_LEN samples, when both are at the same sample parity, the two run as lanes (see
  // process_block_lanes); otherwise each network takes its own block. Each input may be either
  // output of its own network.
  static void process_block_pair(Phase90Iir& a, float a_out_0[], float a_out_1[], const float a_in[],
                                 Phase90Iir& b, float b_out_0[], float b_out_1[], const float b_in[],
                                 long nbr_spl) {
    if (nbr_spl >= MIN_VEC_LEN) {
      a.process_block(a_out_0, a_out_1, a_in, nbr_spl);
      b.process_block(b_out_0, b_out_1, b_in, nbr_spl);
    } else {
      process_block_lanes(a, a_out_0, a_out_1, a_in, b, b_out_0, b_out_1, b_in, nbr_spl);
    }
  }

  // The same for any length: when both networks are at the same sample parity the four chains
  // (a's two, then b's) run side by side in one SSE2 vector, a sample at a time, which for
  // short chains costs less than two networks' section vectors at every length; otherwise
  // each network takes its own block.
  static void process_block_lanes(Phase90Iir& a, float a_out_0[], float a_out_1[], const float a_in[],
                                  Phase90Iir& b, float b_out_0[], float b_out_1[], const float b_in[],
                                  long nbr_spl) {
    if (a._phase != b._phase || nbr_spl <= 0) {
      a.process_block(a_out_0, a_out_1, a_in, nbr_spl);
      b.process_block(b_out_0, b_out_1, b_in, nbr_spl);
      return;
    }
    with_lanes(a, b, [&](Phase90Lanes<nbr_chain>& lanes) {
      lanes.process_block(a_out_0, a_out_1, a_in, b_out_0, b_out_1, b_in, nbr_spl);
    });
  }

  // Networks a and b, at the same sample parity, as the four lanes of a Phase90Lanes that f
  // runs (f(lanes)), their memories gathered before and scattered after.
  template <class F>
  static void with_lanes(Phase90Iir& a, Phase90Iir& b, F&& f) {
    // Lane order: a's chain 0, a's chain 1, b's chain 0, b's chain 1.
    Stage* const st[4] = {a._stage_arr, a._stage_arr + nbr_chain, b._stage_arr, b._stage_arr + nbr_chain};
    Phase90Lanes<nbr_chain> lanes;
    gather(lanes, st);
    lanes._phase = a._phase;
    lanes._prev[0] = a._prev;
    lanes._prev[1] = b._prev;
    f(lanes);
    scatter(st, lanes);
    a._phase = lanes._phase;
    b._phase = lanes._phase;
    a._prev = lanes._prev[0];
    b._prev = lanes._prev[1];
  }

  // Four networks at the same sample parity by chain: lane j of chain_0 is net[j]'s chain 0,
  // lane j of chain_1 its chain 1, and lane j of prev net[j]'s last input sample, for owners
  // that run them with Phase90Lanes::run_sections (chain 1 on the input delayed by one sample,
  // prev left as the last input), block after block if they like: load_chain_lanes gathers the
  // memories, parity and last inputs, store_chain_lanes scatters them back.
  static void load_chain_lanes(Phase90Iir* const (&net)[4], Phase90Lanes<nbr_chain>& chain_0,
                               Phase90Lanes<nbr_chain>& chain_1, __m128& prev) {
    Stage* st_0[4];
    Stage* st_1[4];
    chain_stages(net, st_0, st_1);
    gather(chain_0, st_0);
    gather(chain_1, st_1);
    chain_0._phase = chain_1._phase = net[0]->_phase;
    chain_0._prev[0] = chain_0._prev[1] = chain_1._prev[0] = chain_1._prev[1] = 0.0f;  // unused: prev holds them
    prev = _mm_setr_ps(net[0]->_prev, net[1]->_prev, net[2]->_prev, net[3]->_prev);
  }

  static void store_chain_lanes(Phase90Iir* const (&net)[4], const Phase90Lanes<nbr_chain>& chain_0,
                                const Phase90Lanes<nbr_chain>& chain_1, __m128 prev) {
    Stage* st_0[4];
    Stage* st_1[4];
    chain_stages(net, st_0, st_1);
    scatter(st_0, chain_0);
    scatter(st_1, chain_1);
    alignas(16) float v[4];
    _mm_store_ps(v, prev);
    for (int j = 0; j < 4; ++j) {
      net[j]->_phase = chain_0._phase;
      net[j]->_prev = v[j];
    }
  }

  // True when a and b are at the same sample parity, so that with_lanes may take them.
  static bool same_parity(const Phase90Iir& a, const Phase90Iir& b) { return a._phase == b._phase; }

  // Output memories that hold a denormal or -0 become +0; input memories stay.
  void kill_denormal_out() {
    for (Stage& st : _stage_arr) {
      for (float& v : st._mem_y) {
        if (is_denormal_flt(v)) {
          v = 0.0f;
        }
      }
    }
  }

  // The two-slot memories of one section, for owners that inspect or seed them.
  float* use_mem_x(int stage) { return _stage_arr[stage]._mem_x; }
  float* use_mem_y(int stage) { return _stage_arr[stage]._mem_y; }

  // Memories, phase and held sample back to 0; the coefficients stay.
  void clear_buffers() {
    for (Stage& st : _stage_arr) {
      st._mem_x[0] = st._mem_x[1] = 0.0f;
      st._mem_y[0] = st._mem_y[1] = 0.0f;
    }
    _phase = 0;
    _prev = 0.0f;
  }

private:
  // The sections from s of one chain on x(n) = src[n + off] (x0 for n = 0), into dst.
  void process_chain(float dst[], const float src[], float x0, long off, int s, long nbr_spl) {
    process_sections_vec(dst, src, x0, off, s, nbr_spl);
    for (int k = s + 4; k < s + nbr_chain; k += 4) {
      process_sections_vec(dst, dst, dst[0], 0, k, nbr_spl);
    }
  }

  // Sections s .. s + 3 as a wavefront: at step t lane j runs section s + j on sample t - j,
  // its input the output lane j - 1 gave at step t - 1 (lane 0 takes x(t)), and lane 3 leaves
  // sample t - 3 in dst, so dst may be src. The first and last three steps leave the lanes
  // with no sample as they were. A lane's memory slot for a sample's parity is held in the
  // vector of the step's parity; each lane does process's operations in process's order.
  void process_sections_vec(float dst[], const float src[], float x0, long off, int s, long nbr_spl) {
    const int ph = _phase;
    const __m128 coef = _mm_setr_ps(_stage_arr[s]._coef, _stage_arr[s + 1]._coef,
                                    _stage_arr[s + 2]._coef, _stage_arr[s + 3]._coef);
    // cur: the slots of the coming step's parity, oth: the other parity's.
    __m128 mx_cur, my_cur, mx_oth, my_oth;
    load_mem(mx_cur, my_cur, s, ph);
    load_mem(mx_oth, my_oth, s, ph + 1);
    __m128 out = _mm_setzero_ps();
    const long nbr_step = nbr_spl + 3;
    long t = 0;
    for (; t < 3; ++t) {
      const float x = (t == 0) ? x0 : (t < nbr_spl) ? src[t + off] : 0.0f;
      out = step_masked(out, dst, x, t, nbr_spl, coef, mx_cur, my_cur);
      std::swap(mx_cur, mx_oth);
      std::swap(my_cur, my_oth);
    }
    for (; t + 1 < nbr_spl; t += 2) {
      out = step(out, _mm_load_ss(src + t + off), coef, mx_cur, my_cur);
      dst[t - 3] = lane_3(out);
      out = step(out, _mm_load_ss(src + t + 1 + off), coef, mx_oth, my_oth);
      dst[t - 2] = lane_3(out);
    }
    for (; t < nbr_step; ++t) {
      const float x = (t < nbr_spl) ? src[t + off] : 0.0f;
      out = step_masked(out, dst, x, t, nbr_spl, coef, mx_cur, my_cur);
      std::swap(mx_cur, mx_oth);
      std::swap(my_cur, my_oth);
    }
    if ((t & 1) != 0) {
      std::swap(mx_cur, mx_oth);
      std::swap(my_cur, my_oth);
    }
    store_mem(mx_cur, my_cur, s, ph);
    store_mem(mx_oth, my_oth, s, ph + 1);
  }

  // Lane j of the vectors holds section s + j's slot of parity ph - j.
  void load_mem(__m128& mx, __m128& my, int s, int ph) const {
    float x[4];
    float y[4];
    for (int j = 0; j < 4; ++j) {
      x[j] = _stage_arr[s + j]._mem_x[(ph - j) & 1];
      y[j] = _stage_arr[s + j]._mem_y[(ph - j) & 1];
    }
    mx = _mm_loadu_ps(x);
    my = _mm_loadu_ps(y);
  }

  void store_mem(__m128 mx, __m128 my, int s, int ph) {
    float x[4];
    float y[4];
    _mm_storeu_ps(x, mx);
    _mm_storeu_ps(y, my);
    for (int j = 0; j < 4; ++j) {
      _stage_arr[s + j]._mem_x[(ph - j) & 1] = x[j];
      _stage_arr[s + j]._mem_y[(ph - j) & 1] = y[j];
    }
  }

  static inline float lane_3(__m128 v) { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3))); }

  // One step of every lane: the previous outputs move up a lane, x_new enters lane 0.
  static inline __m128 step(__m128 out, __m128 x_new, __m128 coef, __m128& mx, __m128& my) {
    const __m128 s_in = _mm_move_ss(_mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(out), 4)), x_new);
    const __m128 y = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(s_in, my), coef), mx);
    mx = s_in;
    my = y;
    return y;
  }

  // Step t of the first or last three: lane j is kept as it was unless t - j lies in
  // 0 .. nbr_spl - 1.
  static inline __m128 step_masked(__m128 out, float dst[], float x, long t, long nbr_spl, __m128 coef,
                                   __m128& mx, __m128& my) {
    const __m128 x_new = _mm_set_ss(x);
    __m128 mx_new = mx;
    __m128 my_new = my;
    const __m128 y = step(out, x_new, coef, mx_new, my_new);
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i before = _mm_cmpgt_epi32(lane, _mm_set1_epi32(int(t)));                 // t - j < 0
    const __m128i after = _mm_cmpgt_epi32(_mm_set1_epi32(int(t - nbr_spl + 1)), lane);  // t - j >= nbr_spl
    const __m128 keep = _mm_castsi128_ps(_mm_or_si128(before, after));
    mx = _mm_or_ps(_mm_and_ps(keep, mx), _mm_andnot_ps(keep, mx_new));
    my = _mm_or_ps(_mm_and_ps(keep, my), _mm_andnot_ps(keep, my_new));
    if (t >= 3) {
      dst[t - 3] = lane_3(y);
    }
    return y;
  }

  class Stage {
  public:
    inline float process(float s, int p) {
      const float y = (s + _mem_y[p]) * _coef - _mem_x[p];
      _mem_x[p] = s;
      _mem_y[p] = y;
      return y;
    }

    float _coef = 1.0f;
    float _mem_x[2] = {};
    float _mem_y[2] = {};
  };

  // Lane j of lanes takes the sections from st[j] on; scatter puts the memories back. A
  // section's four memories are one unaligned vector of each stage (coefficient, then x and y
  // of each parity), so four sections' memories are a 4 x 4 transpose.
  static const float* mem_words(const Stage& st) { return reinterpret_cast<const float*>(&st) + 1; }
  static float* mem_words(Stage& st) { return reinterpret_cast<float*>(&st) + 1; }

  static void chain_stages(Phase90Iir* const (&net)[4], Stage* (&st_0)[4], Stage* (&st_1)[4]) {
    for (int j = 0; j < 4; ++j) {
      st_0[j] = net[j]->_stage_arr;
      st_1[j] = net[j]->_stage_arr + nbr_chain;
    }
  }

  static void gather(Phase90Lanes<nbr_chain>& lanes, Stage* const (&st)[4]) {
    static_assert(std::is_standard_layout_v<Stage> && sizeof(Stage) == 5 * sizeof(float) &&
                  offsetof(Stage, _mem_x) == sizeof(float) && offsetof(Stage, _mem_y) == 3 * sizeof(float));
    for (int k = 0; k < nbr_chain; ++k) {
      __m128 r0 = _mm_loadu_ps(mem_words(st[0][k]));
      __m128 r1 = _mm_loadu_ps(mem_words(st[1][k]));
      __m128 r2 = _mm_loadu_ps(mem_words(st[2][k]));
      __m128 r3 = _mm_loadu_ps(mem_words(st[3][k]));
      _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
      _mm_store_ps(lanes._mem_x[k][0], r0);
      _mm_store_ps(lanes._mem_x[k][1], r1);
      _mm_store_ps(lanes._mem_y[k][0], r2);
      _mm_store_ps(lanes._mem_y[k][1], r3);
      _mm_store_ps(lanes._coef[k], _mm_setr_ps(st[0][k]._coef, st[1][k]._coef, st[2][k]._coef, st[3][k]._coef));
    }
  }

  static void scatter(Stage* const (&st)[4], const Phase90Lanes<nbr_chain>& lanes) {
    for (int k = 0; k < nbr_chain; ++k) {
      __m128 r0 = _mm_load_ps(lanes._mem_x[k][0]);
      __m128 r1 = _mm_load_ps(lanes._mem_x[k][1]);
      __m128 r2 = _mm_load_ps(lanes._mem_y[k][0]);
      __m128 r3 = _mm_load_ps(lanes._mem_y[k][1]);
      _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
      _mm_storeu_ps(mem_words(st[0][k]), r0);
      _mm_storeu_ps(mem_words(st[1][k]), r1);
      _mm_storeu_ps(mem_words(st[2][k]), r2);
      _mm_storeu_ps(mem_words(st[3][k]), r3);
    }
  }

  Stage _stage_arr[NC];
  int _phase = 0;
  float _prev = 0.0f;
};

// Two networks of NC coefficients, a and b, kept as the four lanes of Phase90Lanes between
// blocks, so that a block of both loads and stores each memory as one vector. Each network
// gives Phase90Iir<NC>'s samples bit for bit. When one network ran alone and left the two at
// different sample parities, each goes on alone until they meet again.
template <int NC>
class Phase90IirPair {
  static_assert(NC > 0 && NC % 2 == 0, "the coefficient count must be even");

public:
  static constexpr int nbr_chain = NC / 2;

  Phase90IirPair() {
    for (auto& c : _lanes._coef) std::fill(std::begin(c), std::end(c), 1.0f);
  }

  // Both networks take the first NC values, as Phase90Iir::set_coefs does. Memories stay.
  void set_coefs(const std::vector<double>& coef_arr) {
    const int nbr = (coef_arr.size() < std::size_t(NC)) ? int(coef_arr.size()) : NC;
    for (int i = 0; i < nbr; ++i) {
      const float c = float(coef_arr[std::size_t(i)]);
      for (int net = 0; net < 2; ++net) {
        _lanes._coef[i / 2][net * 2 + (i & 1)] = c;
      }
    }
  }

  // Phase90Iir::process_block of a on a_in and of b on b_in.
  void process_block(float a_out_0[], float a_out_1[], const float a_in[], float b_out_0[], float b_out_1[],
                     const float b_in[], long nbr_spl) {
    if (_phase[0] == _phase[1]) {
      _lanes._phase = _phase[0];
      _lanes.process_block(a_out_0, a_out_1, a_in, b_out_0, b_out_1, b_in, nbr_spl);
      _phase[0] = _phase[1] = _lanes._phase;
    } else {
      process_block_one(0, a_out_0, a_out_1, a_in, nbr_spl);
      process_block_one(1, b_out_0, b_out_1, b_in, nbr_spl);
    }
  }

  // From this length on, process_block_nd gathers the memories into registers for the block
  // (fewer instructions a sample); a shorter block steps them where they are kept.
  static constexpr long MIN_LANES_LEN = 32;

  // process_block, then kill_denormal_out, the flush done as the memories are stored.
  void process_block_nd(float a_out_0[], float a_out_1[], const float a_in[], float b_out_0[], float b_out_1[],
                        const float b_in[], long nbr_spl) {
    if (_phase[0] == _phase[1] && nbr_spl < MIN_LANES_LEN) {
      process_block_nd_in_place(a_out_0, a_out_1, a_in, b_out_0, b_out_1, b_in, nbr_spl);
    } else if (_phase[0] == _phase[1]) {
      _lanes._phase = _phase[0];
      _lanes.template process_block<true>(a_out_0, a_out_1, a_in, b_out_0, b_out_1, b_in, nbr_spl);
      _phase[0] = _phase[1] = _lanes._phase;
    } else {
      process_block(a_out_0, a_out_1, a_in, b_out_0, b_out_1, b_in, nbr_spl);
      kill_denormal_out();
    }
  }

  // Network net (0 for a, 1 for b) alone, a sample at a time; the other one stays as it is.
  void process_block_one(int net, float out_0_ptr[], float out_1_ptr[], const float in_ptr[], long nbr_spl) {
    const int l0 = net * 2;
    const int l1 = l0 + 1;
    int p = _phase[net];
    float prev = _lanes._prev[net];
    for (long i = 0; i < nbr_spl; ++i) {
      const float in = in_ptr[i];
      float s1 = prev;
      float s0 = in;
      for (int k = 0; k < nbr_chain; ++k) {
        s1 = process_stage(k, l1, p, s1);
        s0 = process_stage(k, l0, p, s0);
      }
      prev = in;
      p = 1 - p;
      out_0_ptr[i] = s0;
      out_1_ptr[i] = s1;
    }
    _phase[net] = p;
    _lanes._prev[net] = prev;
  }

  // Phase90Iir::kill_denormal_out on both: output memories whose exponent bits are all clear
  // (a denormal or a zero of either sign) become +0.
  // The loop of its own: as a call of Phase90Lanes::kill_denormal_out, Sanguel's long blocks
  // took 1.5 instructions a frame more.
  void kill_denormal_out() {
    for (auto& sec : _lanes._mem_y) {
      for (float* v : {sec[0], sec[1]}) _mm_store_ps(v, kill_denormal_lanes(_mm_load_ps(v)));
    }
  }

  // Memories, phases and held samples back to 0; the coefficients stay.
  void clear_buffers() {
    for (int k = 0; k < nbr_chain; ++k) {
      for (int q = 0; q < 2; ++q) {
        for (int j = 0; j < 4; ++j) {
          _lanes._mem_x[k][q][j] = 0.0f;
          _lanes._mem_y[k][q][j] = 0.0f;
        }
      }
    }
    _phase[0] = _phase[1] = 0;
    _lanes._prev[0] = _lanes._prev[1] = 0.0f;
  }

private:
  // process_block_nd with both networks at the same parity: each step reads and writes the
  // memories where they are kept, the steps of Phase90Lanes in their order, so that a block
  // costs no gathering of them into registers and back (more than the steps of a host's short
  // block). The last step of each parity stores its output memories flushed; a block of fewer
  // than two samples leaves a parity unstepped and flushes all of them after.
  void process_block_nd_in_place(float a_out_0[], float a_out_1[], const float a_in[], float b_out_0[],
                                 float b_out_1[], const float b_in[], long nbr_spl) {
    run_nd_in_place(
        nbr_spl, [&](long i) { return _mm_unpacklo_ps(_mm_load_ss(a_in + i), _mm_load_ss(b_in + i)); },
        [&](long i, __m128 y) { Phase90Lanes<nbr_chain>::put_sample(y, i, a_out_0, a_out_1, b_out_0, b_out_1); });
  }

public:
  // The networks both at the same sample parity (run_nd_lanes and run_nd_in_place need them so).
  bool is_in_step() const { return _phase[0] == _phase[1]; }

  // process_block_nd of networks in step, on samples given and taken as run_nd_in_place
  // does, their memories gathered into registers for the block: for blocks of MIN_LANES_LEN
  // and more.
  template <class In, class Out>
  [[gnu::always_inline]] inline void run_nd_lanes(long nbr_spl, In&& in, Out&& out) {
    _lanes._phase = _phase[0];
    _lanes.template run<true>(nbr_spl, in, out);
    _phase[0] = _phase[1] = _lanes._phase;
  }

  // process_block_nd_in_place on samples an owner gives and takes one at a time, so that it
  // fuses its own per-sample work into the loop: in(i) gives sample i of network a in lane 0
  // and of b in lane 1 (lanes 2 and 3 are not read), out(i, y) takes the four chains' outputs
  // in lane order. For short blocks of networks in step.
  template <class In, class Out>
  [[gnu::always_inline]] inline void run_nd_in_place(long nbr_spl, In&& in, Out&& out) {
    const int p0 = _phase[0];
    const float* const coef = _lanes._coef[0];
    // The memories of the first step's parity, then of the other one; section k is 8 floats on.
    float* mx_cur = _lanes._mem_x[0][p0];
    float* my_cur = _lanes._mem_y[0][p0];
    float* mx_oth = _lanes._mem_x[0][1 - p0];
    float* my_oth = _lanes._mem_y[0][1 - p0];
    __m128 prev = _mm_setr_ps(_lanes._prev[0], _lanes._prev[1], 0.0f, 0.0f);
    // A section's input memory of a parity is the output the section before it gave at that
    // parity's last step: between the first and the last step of each parity (FROM_MEM and
    // STORE_X false) it is read from that output's memory before the step overwrites it, and
    // the input memories of sections 1 and up are left alone. The first step of each parity
    // reads them (FROM_MEM), which the flush of the output memories may have left apart; its
    // last step writes them (STORE_X) and stores its output memories flushed (FLUSH).
    auto step = [&](long i, float* mx, float* my, auto from_mem, auto store_x, auto flush) {
      constexpr bool FROM_MEM = decltype(from_mem)::value;
      constexpr bool STORE_X = decltype(store_x)::value;
      const __m128 x = in(i);
      // (a's sample, a's last, b's sample, b's last)
      __m128 s = _mm_unpacklo_ps(x, prev);
      prev = x;
      __m128 x_mem = _mm_load_ps(mx);
      _mm_store_ps(mx, s);
      for (int k = 0; k < nbr_chain; ++k) {
        if (k > 0) {
          if (FROM_MEM) x_mem = _mm_load_ps(mx + 8 * k);
          if (STORE_X) _mm_store_ps(mx + 8 * k, s);
        }
        const __m128 y_old = _mm_load_ps(my + 8 * k);
        const __m128 y = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(s, y_old), _mm_load_ps(coef + 4 * k)), x_mem);
        _mm_store_ps(my + 8 * k, decltype(flush)::value ? kill_denormal_lanes(y) : y);
        x_mem = y_old;
        s = y;
      }
      out(i, s);
    };
    using No = std::false_type;
    using Yes = std::true_type;
    if (nbr_spl == 1) {
      step(0, mx_cur, my_cur, Yes{}, Yes{}, No{});
    }
    if (nbr_spl < 2) {
      kill_denormal_out();
    } else {
      step_both_parities<true>(nbr_spl, step, mx_cur, my_cur, mx_oth, my_oth);
    }
    alignas(16) float v[4];
    _mm_store_ps(v, prev);
    _lanes._prev[0] = v[0];
    _lanes._prev[1] = v[1];
    _phase[0] = _phase[1] = (p0 + int(nbr_spl & 1)) & 1;
  }

private:
  // Phase90Iir's Stage::process on section k of lane j.
  inline float process_stage(int k, int j, int p, float s) {
    float& mx = _lanes._mem_x[k][p][j];
    float& my = _lanes._mem_y[k][p][j];
    const float y = (s + my) * _lanes._coef[k][j] - mx;
    mx = s;
    my = y;
    return y;
  }

  Phase90Lanes<nbr_chain> _lanes{};
  int _phase[2] = {};
};

}  // namespace dsp
