/*
 * Checks that a process-wide table of mixing routines holds either the plain or the SSE kernels as
 * one complete set, and that both sets compute the same signal. One macro list of routine names is
 * expanded into rows pairing each table entry with its two candidate kernels, and the tests count
 * the rows that differ from the expected set. The table and the processor flag are shared by the
 * tests of a process, so a test that switches sets has to put the right one back. The last test
 * bypasses the table and calls the kernels directly.
 */
#include "fourbrine/CpuOpt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "archi/CpuId.h"
#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"

namespace {

using fourbrine::CpuOpt;

// A routine missing from this list is not checked by any test that goes through members(). The
// size test expects 32 names, so the list and that number change together.
#define TEST_CPUOPT_ROUTINES(X)                                                                    \
  X(scale_1_v) X(scale_1_vlr) X(scale_1_vlrauto) X(copy_1_1) X(copy_1_1_v) X(copy_1_1_vlr)         \
  X(copy_1_1_vlrauto) X(copy_1_2) X(copy_2_1) X(copy_2_1_v) X(copy_2_2) X(copy_2_2_v)              \
  X(copy_2_2_vlr) X(copy_mat_2_2_v) X(copy_mat_2_2_vlr) X(copy_mat_2_2_vlrauto) X(mix_1_1)         \
  X(mix_1_1_v) X(mix_1_1_vlr) X(mix_1_1_vlrauto) X(mix_1_2) X(mix_2_1_v) X(mix_2_1_vlr) X(mix_2_2) \
  X(mix_mat_2_2_v) X(mix_mat_2_2_vlr) X(mix_mat_2_2_vlrauto) X(mult_ip_1_1) X(mult_ip_1_2)         \
  X(clear) X(fill) X(add_cst_1_1)

struct Member {
  const char* name;
  const void* table;
  const void* plain;
  const void* sse;
};

// Takes a snapshot: the table column holds the pointers as they are at the call, so call it again
// after each setup.
std::vector<Member> members() {
  std::vector<Member> m;
// The table entry is read by value, while the two kernels are named by address; the casts to const
// void* let routines of different signatures share one row type.
#define TEST_CPUOPT_ROW(n) \
  m.push_back({#n, (const void*)CpuOpt::n, (const void*)&dsp::BasicMixing::n, (const void*)&dsp::BasicMixingSseGccAlign::n});
  TEST_CPUOPT_ROUTINES(TEST_CPUOPT_ROW)
  return m;
}

// Counts the members that do not hold the kernel of the expected set.
int count_other_than(bool sse) {
  int bad = 0;
  for (const Member& m : members()) bad += (m.table != (sse ? m.sse : m.plain)) ? 1 : 0;
  return bad;
}

TEST(FourbCpuOpt, HasThirtyTwoMembersAllOfTheProcessorsSet) {
  CpuOpt::setup();
  ASSERT_TRUE(CpuOpt::is_ready());
  EXPECT_EQ(members().size(), 32u);
  EXPECT_EQ(count_other_than(archi::CpuId::_instance._sse2_flag), 0);
  EXPECT_EQ(CpuOpt::is_sse(), archi::CpuId::_instance._sse2_flag);
}

// The engine's SSE roads look at is_sse(), a flag kept beside the table: each setup leaves it
// telling the set the table holds, whichever ran before.
TEST(FourbCpuOpt, IsSseTellsTheSetEachSetupLeaves) {
  // Going plain, SSE, plain exercises the switch in both directions.
  for (const bool sse : {false, true, false}) {
    if (sse) {
      CpuOpt::setup_sse();
    } else {
      CpuOpt::setup_cpp();
    }
    EXPECT_EQ(count_other_than(sse), 0) << sse;
    EXPECT_EQ(CpuOpt::is_sse(), sse);
  }
  // The loop ends on the plain set. On a processor with SSE2 the SSE set goes back in, since a
  // later setup() does not refill the table and the tests after this one share it.
  if (archi::CpuId::_instance._sse2_flag) CpuOpt::setup_sse();
  EXPECT_EQ(CpuOpt::is_sse(), archi::CpuId::_instance._sse2_flag);
}

TEST(FourbCpuOpt, SetupTwiceChangesNothing) {
  CpuOpt::setup();
  const std::vector<Member> before = members();
  CpuOpt::setup();
  CpuOpt::setup_internal();
  const std::vector<Member> after = members();
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].table, after[i].table) << before[i].name;
}

// The table fills itself once per process, so a processor without SSE2 is shown in a fresh one:
// the death-test child runs this test's body again from the start of the program.
TEST(FourbCpuOpt, WithoutSse2EveryMemberIsPlain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The flag is cleared in the child only, so the other tests keep the real one. The child reports
  // through its exit code: 0 when all three conditions hold, otherwise 1.
  EXPECT_EXIT(
      {
        archi::CpuId::_instance._sse2_flag = false;
        CpuOpt::setup();
        std::exit(count_other_than(false) == 0 && CpuOpt::is_ready() && !CpuOpt::is_sse() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// An SSE kernel on a block that is not a whole number of vectors does the tail with the plain
// kernel: on 7 frames both forms give the same signal.
TEST(FourbCpuOpt, SseOnSevenFramesEqualsPlain) {
  // Seven frames make one vector of four floats plus a tail of three. Being constexpr, n can be
  // used by the lambdas below without a capture, which they need to convert to plain function
  // pointers.
  constexpr long n = 7;
  alignas(16) float a[16], b[16], c[16], d[16];
  alignas(16) float e[16], f[16], g[16], h[16];
  // Both sets of buffers restart from equal values before each case, because the kernels write
  // into them and the mixing ones add to what is already there.
  auto load = [&]() {
    for (int i = 0; i < 16; ++i) {
      a[i] = e[i] = 0.1f * float(i) - 0.3f;
      b[i] = f[i] = 0.5f - 0.07f * float(i);
      c[i] = g[i] = std::sin(0.9f * float(i));
      d[i] = h[i] = std::cos(0.4f * float(i));
    }
  };
  const dsp::StereoLevel m0{0.5f, 0.25f, -0.2f, 0.9f};
  const dsp::StereoLevel m1{1.0f, -0.5f, 0.3f, 0.1f};
  struct Case {
    const char* name;
    void (*run)(bool sse, float*, float*, const float*, const float*, const dsp::StereoLevel&, const dsp::StereoLevel&);
  };
  using P = dsp::BasicMixing;
  using S = dsp::BasicMixingSseGccAlign;
  const Case cases[] = {
      {"mix_1_1_v", [](bool s, float* o, float*, const float* x, const float*, const dsp::StereoLevel&, const dsp::StereoLevel&) {
         (s ? S::mix_1_1_v : P::mix_1_1_v)(o, x, n, 0.7f);
       }},
      {"copy_1_1_vlr", [](bool s, float* o, float*, const float* x, const float*, const dsp::StereoLevel&, const dsp::StereoLevel&) {
         (s ? S::copy_1_1_vlr : P::copy_1_1_vlr)(o, x, n, 0.2f, 1.3f);
       }},
      {"copy_2_2_v", [](bool s, float* o1, float* o2, const float* x, const float* y, const dsp::StereoLevel&, const dsp::StereoLevel&) {
         (s ? S::copy_2_2_v : P::copy_2_2_v)(o1, o2, x, y, n, -0.6f);
       }},
      {"mix_2_1_vlr", [](bool s, float* o, float*, const float* x, const float* y, const dsp::StereoLevel&, const dsp::StereoLevel&) {
         (s ? S::mix_2_1_vlr : P::mix_2_1_vlr)(o, x, y, n, 1.0f, 0.0f);
       }},
      {"mix_mat_2_2_vlr", [](bool s, float* o1, float* o2, const float* x, const float* y, const dsp::StereoLevel& ma, const dsp::StereoLevel& mb) {
         (s ? S::mix_mat_2_2_vlr : P::mix_mat_2_2_vlr)(o1, o2, x, y, n, ma, mb);
       }},
      {"mult_ip_1_2", [](bool s, float* o1, float* o2, const float* x, const float*, const dsp::StereoLevel&, const dsp::StereoLevel&) {
         (s ? S::mult_ip_1_2 : P::mult_ip_1_2)(o1, o2, x, n);
       }},
      {"fill", [](bool s, float* o, float*, const float*, const float*, const dsp::StereoLevel&, const dsp::StereoLevel&) {
         (s ? S::fill : P::fill)(o, n, 0.375f);
       }},
      {"clear", [](bool s, float* o, float*, const float*, const float*, const dsp::StereoLevel&, const dsp::StereoLevel&) {
         (s ? S::clear : P::clear)(o, n);
       }},
  };
  for (const Case& k : cases) {
    load();
    k.run(false, a, b, c, d, m0, m1);
    k.run(true, e, f, g, h, m0, m1);
    // Compares all 16 floats, not just 7, so a write past the block by only one of the two forms
    // shows up too.
    for (int i = 0; i < 16; ++i) {
      EXPECT_NEAR(a[i], e[i], 1e-6f) << k.name << " frame " << i;
      EXPECT_NEAR(b[i], f[i], 1e-6f) << k.name << " frame " << i;
    }
  }
}

}  // namespace
