// Table-set layout and mip-map building, measured on the spectra of the levels.

#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadMonoData.h"
#include "support/AllocCounter.h"

#include "SignalMeasure.h"
#include "VectorSampleProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > Spl;
typedef dsp::SampleMipMapper<Spl> Mapper;

typedef dsptest::VectorSampleProvider<Spl> VectorProvider;

std::vector<float> two_tones(long len, double f_lo, double f_hi, double amp) {
  auto lo = dsptest::make_sine(f_lo, 1.0, len, amp);
  auto hi = dsptest::make_sine(f_hi, 1.0, len, amp, 0.5);
  for (size_t i = 0; i < lo.size(); ++i) {
    lo[i] += hi[i];
  }
  return lo;
}

std::vector<float> table_as_float(const Spl& s, int k) {
  std::vector<float> v(static_cast<size_t>(s.get_len(k)));
  for (size_t i = 0; i < v.size(); ++i) {
    v[i] = float(s.use_table(k)[i]) / 32768.0f;
  }
  return v;
}

TEST(SplLoadMonoData, LevelLengthsAndLayouts) {
  dsp::SplLoadMonoData<Spl> d(1000, 1000);
  ASSERT_EQ(d.init(1001), 0);
  const long expect[8] = {1001, 501, 251, 126, 63, 32, 16, 8};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(d.use_sample_data().get_len(k), expect[k]);
  }
  // Short samples share one block: each table follows the previous one and its guards.
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(d.use_sample_data().use_table(k + 1) - d.use_sample_data().use_table(k), expect[k] + 1060);
  }
  // Every guard index of every level is writable memory of the table set.
  for (int k = 0; k < 8; ++k) {
    short* t = d.use_sample_data().use_table(k);
    t[-529] = 1;
    t[expect[k] + 530] = 2;
  }

  // The same count again allocates nothing.
  {
    zolt::test::AllocCounter c;
    ASSERT_EQ(d.init(1001), 0);
    EXPECT_EQ(c.count(), 0);
  }
  ASSERT_EQ(d.init(100000), 0);  // long sample: one block per level
  for (int k = 0; k < 8; ++k) {
    short* t = d.use_sample_data().use_table(k);
    t[-529] = 1;
    t[d.use_sample_data().get_len(k) + 530] = 2;
  }
  {
    zolt::test::AllocCounter c;
    ASSERT_EQ(d.init(100000), 0);
    EXPECT_EQ(c.count(), 0);
  }

  ASSERT_EQ(d.init(1), 0);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(d.use_sample_data().get_len(k), 1);
  }

  // Refused counts leave an empty table set.
  EXPECT_NE(d.init(0), 0);
  EXPECT_TRUE(d.use_sample_data().is_empty());
  EXPECT_EQ(d.get_length(), 0);
  EXPECT_NE(d.init(-5), 0);
}

TEST(SampleMipMapper, LevelsKeepTheLowToneAndRejectWhatWouldAlias) {
  // 20000 frames: 200 cycles of a low tone and 6000 of a high one, so the loop is seamless.
  const long len = 20000;
  auto x = two_tones(len, 200.0 / len, 6000.0 / len, 0.4);
  dsp::SplLoadMonoData<Spl> d(1000, 1000);
  ASSERT_EQ(d.init(len), 0);
  VectorProvider p(x);
  Mapper m;
  ASSERT_EQ(m.build_mipmaps(d.use_sample_data(), p), 0);
  EXPECT_EQ(p.stop_count, 1);
  const Spl& s = d.use_sample_data();

  // Level 0 is the sample itself.
  for (long i = 0; i < len; i += 37) {
    ASSERT_NEAR(s.use_table(0)[i] / 32768.0, x[size_t(i)], 1.0 / 32768) << i;
  }

  auto alias = [](double f) {
    f -= std::floor(f);
    return (f > 0.5) ? 1.0 - f : f;
  };
  for (int k = 0; k <= 6; ++k) {
    const auto t = table_as_float(s, k);
    const long n = long(t.size());
    const double scale = double(1 << k) / double(len);  // level-0 cycles to level-k cycles
    // The low tone stays while it is inside the level's band, and is removed (not aliased)
    // once the level before could no longer carry it.
    const double f_lo = 200.0 * scale;
    const double lo = dsptest::to_db(dsptest::tone_amp(t.data(), n, alias(f_lo), 1.0) / 0.4);
    if (f_lo < 0.45) {
      EXPECT_NEAR(lo, 0.0, 0.05) << "level " << k;
    } else {
      EXPECT_LT(lo, -60.0) << "level " << k;
    }
    if (k >= 1) {
      // The high tone (0.3 of the level-0 rate) is gone from level 1 on, alias included.
      const double hi = dsptest::to_db(dsptest::tone_amp(t.data(), n, alias(6000.0 * scale), 1.0) / 0.4);
      EXPECT_LT(hi, -60.0) << "level " << k;
    }
  }
}

TEST(SampleMipMapper, GuardsHoldTheLoopedSample) {
  const long len = 4096;  // halves exactly down to level 7
  auto x = two_tones(len, 5.0 / len, 40.0 / len, 0.45);
  dsp::SplLoadMonoData<Spl> d(1000, 1000);
  ASSERT_EQ(d.init(len), 0);
  VectorProvider p(x);
  Mapper m;
  ASSERT_EQ(m.build_mipmaps(d.use_sample_data(), p), 0);
  const Spl& s = d.use_sample_data();
  for (int k = 0; k < 8; ++k) {
    const short* t = s.use_table(k);
    const long n = long(s.get_len(k));
    for (long j = 1; j <= 529; ++j) {
      const long src = ((n - j) % n + n) % n;
      ASSERT_NEAR(t[-j], t[src], 2) << "level " << k << " index " << -j;
    }
    for (long j = 0; j <= 530; ++j) {
      ASSERT_NEAR(t[n + j], t[j % n], 2) << "level " << k << " index " << n + j;
    }
  }
}

TEST(SampleMipMapper, SingleFrameAndFailures) {
  dsp::SplLoadMonoData<Spl> d(0, 0);
  ASSERT_EQ(d.init(1), 0);
  VectorProvider p(std::vector<float>{0.5f});
  Mapper m;
  ASSERT_EQ(m.build_mipmaps(d.use_sample_data(), p), 0);
  for (int k = 0; k < 8; ++k) {
    const short* t = d.use_sample_data().use_table(k);
    for (long i = -529; i <= 531 - 1 + 1; ++i) {
      ASSERT_NEAR(t[i], 16384, 40) << "level " << k << " index " << i;
    }
  }

  // Failing providers: stop is still called and the code comes back unchanged.
  VectorProvider fail_block(std::vector<float>(100, 0.1f));
  fail_block.fail_at_block = 0;
  ASSERT_EQ(d.init(100), 0);
  EXPECT_EQ(m.build_mipmaps(d.use_sample_data(), fail_block), -994);
  EXPECT_EQ(fail_block.stop_count, 1);

  VectorProvider fail_restart(std::vector<float>(100, 0.1f));
  fail_restart.restart_result = -993;
  EXPECT_EQ(m.build_mipmaps(d.use_sample_data(), fail_restart), -993);
  EXPECT_EQ(fail_restart.stop_count, 1);
  EXPECT_EQ(fail_restart.block_count, 0);

  // An empty table set is refused.
  Spl empty;
  VectorProvider p2(std::vector<float>(10, 0.0f));
  EXPECT_NE(m.build_mipmaps(empty, p2), 0);
  EXPECT_EQ(p2.stop_count, 1);
  EXPECT_EQ(p2.stored, 0);
}

TEST(SampleMipMapper, EverySampleInsideTheGuardsIsStoredOnce) {
  const long len = 3000;
  dsp::SplLoadMonoData<Spl> d(1000, 1000);
  ASSERT_EQ(d.init(len), 0);
  VectorProvider p(std::vector<float>(size_t(len), 0.25f));
  Mapper m;
  ASSERT_EQ(m.build_mipmaps(d.use_sample_data(), p), 0);
  long expect = 0;
  for (int k = 0; k < 8; ++k) {
    expect += d.use_sample_data().get_len(k) + 1060;
  }
  EXPECT_EQ(p.stored, expect);
}

// Every mapper of a process shares one transformed filter: mappers built on several threads at
// once, and a mapper's second build, store tables equal bit for bit to those of a lone mapper.
TEST(SampleMipMapper, MappersOnSeveralThreadsAndASecondBuildStoreTheSameTables) {
  const long len = 5000;
  const auto x = two_tones(len, 31.0 / len, 1700.0 / len, 0.4);
  auto build = [&](Mapper& m, dsp::SplLoadMonoData<Spl>& d) {
    VectorProvider p(x);
    return (d.init(len) == 0) ? m.build_mipmaps(d.use_sample_data(), p) : -1;
  };
  auto tables = [](const dsp::SplLoadMonoData<Spl>& d) {
    std::vector<short> v;
    for (int k = 0; k < 8; ++k) {
      const short* t = d.use_sample_data().use_table(k);
      v.insert(v.end(), t - 529, t + d.use_sample_data().get_len(k) + 531);
    }
    return v;
  };
  constexpr int nbr_thr = 4;
  std::vector<std::unique_ptr<dsp::SplLoadMonoData<Spl>>> data;
  for (int t = 0; t < nbr_thr; ++t) {
    data.push_back(std::make_unique<dsp::SplLoadMonoData<Spl>>(1000, 1000));
  }
  std::vector<int> ret(nbr_thr, -1);
  std::vector<std::thread> thr;
  for (int t = 0; t < nbr_thr; ++t) {
    thr.emplace_back([&, t] {
      Mapper m;
      ret[size_t(t)] = build(m, *data[size_t(t)]);
    });
  }
  for (auto& t : thr) {
    t.join();
  }
  Mapper lone;
  dsp::SplLoadMonoData<Spl> first(1000, 1000), again(1000, 1000);
  ASSERT_EQ(build(lone, first), 0);
  VectorProvider other(two_tones(777, 3.0 / 777, 90.0 / 777, 0.3));  // a build in between
  ASSERT_EQ(again.init(777), 0);
  ASSERT_EQ(lone.build_mipmaps(again.use_sample_data(), other), 0);
  ASSERT_EQ(build(lone, again), 0);
  const auto ref = tables(first);
  EXPECT_EQ(tables(again), ref);
  for (int t = 0; t < nbr_thr; ++t) {
    ASSERT_EQ(ret[size_t(t)], 0) << t;
    EXPECT_EQ(tables(*data[size_t(t)]), ref) << "thread " << t;
  }
}

}  // namespace
