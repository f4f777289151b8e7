#include "synquell/CpuOpt.h"

#include <emmintrin.h>

#include "dsp/BasicMixingSseGccAlign.h"

#define CPUOPT_ROUTINES(X)                                                                            \
  X(scale_1_v) X(scale_1_vlr) X(scale_1_vlrauto) X(copy_1_1) X(copy_1_1_v) X(copy_1_1_vlr)           \
  X(copy_1_1_vlrauto) X(copy_1_2) X(copy_2_1) X(copy_2_2) X(copy_mat_2_2_v) X(copy_mat_2_2_vlr)      \
  X(copy_mat_2_2_vlrauto) X(mix_1_1) X(mix_1_1_v) X(mix_1_1_vlr) X(mix_1_1_vlrauto) X(mix_1_2)       \
  X(mix_2_1_v) X(mix_2_1_vlr) X(mix_2_2) X(mix_mat_2_2_v) X(mix_mat_2_2_vlr) X(mix_mat_2_2_vlrauto)  \
  X(mult_ip_1_1) X(mult_ip_1_2) X(clear) X(fill) X(add_cst_1_1)

#define CPUOPT_DEFINE(name) decltype(&dsp::BasicMixing::name) CpuOpt::name = nullptr;
CPUOPT_ROUTINES(CPUOPT_DEFINE)

#define CPUOPT_SET_CPP(name) name = &dsp::BasicMixing::name;
#define CPUOPT_SET_SSE(name) name = &dsp::BasicMixingSseGccAlign::name;

namespace {

// The frames from i on, one at a time, each voice's operations in the order of the amplifier
// and the mixing routines.
template <int N, bool SUB, bool RAMP>
void amp_mix_frames(const CpuOpt::VoiceAmpGroup& grp, float* __restrict bus_1, float* __restrict bus_2,
                    float* __restrict bus_sub, float* __restrict rm, int i, int n) {
  float (*__restrict rows)[3][128] = grp.rows;
  const float (*__restrict env)[128] = grp.env;
  for (; i < n; ++i) {
    const float fi = float(i);
    float b1 = bus_1[i];
    float b2 = bus_2[i];
    float bs = SUB ? bus_sub[i] : 0.0f;
    float m = SUB ? rm[i] : 0.0f;
    for (int k = 0; k < N; ++k) {
      const float e = env[k][i] * (RAMP ? grp.g_prev[k] + fi * grp.g_step[k] : grp.g_prev[k]);
      const float x0 = rows[k][0][i] * e;
      const float x1 = rows[k][1][i] * e;
      if (k == N - 1) {
        rows[k][0][i] = x0;
        rows[k][1][i] = x1;
      }
      b1 = x0 + b1;
      b2 = x1 + b2;
      if constexpr (SUB) {
        const float s = e * rows[k][2][i];
        rows[k][2][i] = s;
        m = (s + 1) * m;
        bs = s + bs;
      }
    }
    bus_1[i] = b1;
    bus_2[i] = b2;
    if constexpr (SUB) {
      bus_sub[i] = bs;
      rm[i] = m;
    }
  }
}

// Four frames of every voice a vector at a time, the leftover frames as the plain kernel.
template <int N, bool SUB, bool RAMP>
void amp_mix_vectors(const CpuOpt::VoiceAmpGroup& grp, float* __restrict bus_1, float* __restrict bus_2,
                     float* __restrict bus_sub, float* __restrict rm, int n) {
  float (*__restrict rows)[3][128] = grp.rows;
  const float (*__restrict env)[128] = grp.env;
  __m128 gp[N];
  __m128 gs[N];
  for (int k = 0; k < N; ++k) {
    gp[k] = _mm_set1_ps(grp.g_prev[k]);
    gs[k] = _mm_set1_ps(grp.g_step[k]);
  }
  const __m128 one = _mm_set1_ps(1.0f);
  __m128i idx = _mm_setr_epi32(0, 1, 2, 3);
  const int nv = n & ~3;
  for (int i = 0; i < nv; i += 4) {
    const __m128 fi = _mm_cvtepi32_ps(idx);
    idx = _mm_add_epi32(idx, _mm_set1_epi32(4));
    __m128 b1 = _mm_load_ps(bus_1 + i);
    __m128 b2 = _mm_load_ps(bus_2 + i);
    __m128 bs = _mm_setzero_ps();
    __m128 m = _mm_setzero_ps();
    if constexpr (SUB) {
      bs = _mm_load_ps(bus_sub + i);
      m = _mm_load_ps(rm + i);
    }
    for (int k = 0; k < N; ++k) {
      const __m128 g = RAMP ? _mm_add_ps(gp[k], _mm_mul_ps(fi, gs[k])) : gp[k];
      const __m128 e = _mm_mul_ps(_mm_load_ps(env[k] + i), g);
      const __m128 x0 = _mm_mul_ps(_mm_load_ps(rows[k][0] + i), e);
      const __m128 x1 = _mm_mul_ps(_mm_load_ps(rows[k][1] + i), e);
      if (k == N - 1) {
        _mm_store_ps(rows[k][0] + i, x0);
        _mm_store_ps(rows[k][1] + i, x1);
      }
      b1 = _mm_add_ps(x0, b1);
      b2 = _mm_add_ps(x1, b2);
      if constexpr (SUB) {
        const __m128 s = _mm_mul_ps(e, _mm_load_ps(rows[k][2] + i));
        _mm_store_ps(rows[k][2] + i, s);
        m = _mm_mul_ps(_mm_add_ps(s, one), m);
        bs = _mm_add_ps(s, bs);
      }
    }
    _mm_store_ps(bus_1 + i, b1);
    _mm_store_ps(bus_2 + i, b2);
    if constexpr (SUB) {
      _mm_store_ps(bus_sub + i, bs);
      _mm_store_ps(rm + i, m);
    }
  }
  amp_mix_frames<N, SUB, RAMP>(grp, bus_1, bus_2, bus_sub, rm, nv, n);
}

template <bool SSE, int N, bool SUB, bool RAMP>
void amp_mix_run(const CpuOpt::VoiceAmpGroup& grp, float* bus_1, float* bus_2, float* bus_sub, float* rm, int n) {
  if constexpr (SSE) {
    amp_mix_vectors<N, SUB, RAMP>(grp, bus_1, bus_2, bus_sub, rm, n);
  } else {
    amp_mix_frames<N, SUB, RAMP>(grp, bus_1, bus_2, bus_sub, rm, 0, n);
  }
}

template <bool SSE, int N>
void amp_mix_n(const CpuOpt::VoiceAmpGroup& grp, float* bus_1, float* bus_2, float* bus_sub, float* rm, int n) {
  if (grp.sub) {
    if (grp.ramp) {
      amp_mix_run<SSE, N, true, true>(grp, bus_1, bus_2, bus_sub, rm, n);
    } else {
      amp_mix_run<SSE, N, true, false>(grp, bus_1, bus_2, bus_sub, rm, n);
    }
  } else if (grp.ramp) {
    amp_mix_run<SSE, N, false, true>(grp, bus_1, bus_2, bus_sub, rm, n);
  } else {
    amp_mix_run<SSE, N, false, false>(grp, bus_1, bus_2, bus_sub, rm, n);
  }
}

template <bool SSE>
void amp_mix_voices_impl(const CpuOpt::VoiceAmpGroup& grp, float* bus_1, float* bus_2, float* bus_sub, float* rm,
                         long nbr_spl) {
  const int n = int(nbr_spl);
  switch (grp.nbr_voices) {
    case 1: amp_mix_n<SSE, 1>(grp, bus_1, bus_2, bus_sub, rm, n); break;
    case 2: amp_mix_n<SSE, 2>(grp, bus_1, bus_2, bus_sub, rm, n); break;
    case 3: amp_mix_n<SSE, 3>(grp, bus_1, bus_2, bus_sub, rm, n); break;
    case 4: amp_mix_n<SSE, 4>(grp, bus_1, bus_2, bus_sub, rm, n); break;
    default: break;
  }
}

}  // namespace

CpuOpt::AmpMixVoices CpuOpt::amp_mix_voices = nullptr;

void CpuOpt::setup_cpp() {
  CPUOPT_ROUTINES(CPUOPT_SET_CPP)
  amp_mix_voices = &amp_mix_voices_impl<false>;
}

void CpuOpt::setup_sse() {
  CPUOPT_ROUTINES(CPUOPT_SET_SSE)
  amp_mix_voices = &amp_mix_voices_impl<true>;
}
