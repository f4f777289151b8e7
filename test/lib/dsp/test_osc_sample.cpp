// Sample oscillators: pitch from zero crossings, mip-level selection, hard and cross-fade sync.

#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"
#include "dsp/OscSampleSync.h"
#include "dsp/OscSampleSyncFade.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadMonoData.h"
#include "dsp/WavetablePolyphaseData.h"
#include "support/AllocCounter.h"

#include "SignalMeasure.h"
#include "VectorSampleProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

namespace {

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > Spl;
typedef dsp::OscSample<Spl, dsp::Interpolator::CubicHermite, int> Osc;
typedef dsp::OscSampleSync<Osc, 16, 8> OscSync;
typedef dsp::OscSampleSyncFade<Osc> OscFade;
typedef dsp::WavetablePolyphaseData<16, 8, short> StepTable;

constexpr std::int64_t ONE = std::int64_t(1) << 32;

typedef dsptest::VectorSampleProvider<Spl> Provider;

// A looped sine sample of `cycles` periods of `period` frames. Without margins (and longer than
// about 400 frames, so that every table has its own allocation) a read past a table's guards
// leaves its memory.
std::unique_ptr<dsp::SplLoadMonoData<Spl>> make_sine_sample(long period, long cycles,
                                                            double phase = 0.0, long margin = 1000) {
  auto x = dsptest::make_sine(1.0 / double(period), 1.0, period * cycles, 0.5, phase);
  auto d = std::make_unique<dsp::SplLoadMonoData<Spl>>(margin, margin);
  EXPECT_EQ(d->init(long(x.size())), 0);
  Provider p(x);
  dsp::SampleMipMapper<Spl> m;
  EXPECT_EQ(m.build_mipmaps(d->use_sample_data(), p), 0);
  return d;
}

// Raised-cosine step minus the ideal step, Q14, centred between taps 7 and 8.
const StepTable& step_table() {
  static const StepTable table = [] {
    StepTable t;
    for (int i = 0; i < StepTable::TABLE_LEN; ++i) {
      const double x = (double(i) + 0.5) / 256.0 - 8.0;  // taps from the event
      const double rc = 0.5 * std::sin(std::numbers::pi * x / 16.0);
      const double ideal = (x < 0) ? -0.5 : 0.5;
      t.set_sample(i, short(std::lrint((rc - ideal) * 16384.0)));
    }
    return t;
  }();
  return table;
}

int pitch_of_ratio(double ratio) { return int(std::lrint(std::log2(ratio) * 65536.0)); }

// Keeps a head inside the sample between blocks, as the owner does.
void wrap_head(Osc& osc) {
  const std::int64_t len = osc.get_cur_len();
  std::int64_t i = osc.get_pos() >> 32;
  i = ((i % len) + len) % len;
  osc.set_pos((i << 32) + std::int64_t(std::uint32_t(osc.get_pos())));
}

TEST(OscSample, PlaysTheTableAtIntegerPositions) {
  auto d = make_sine_sample(100, 40);
  Osc osc;
  osc.set_sample_data(d->use_sample_data());
  osc.set_pitch(0);
  std::vector<int> out(500);
  osc.process_block(out.data(), 500);
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(out[size_t(i)], d->use_sample_data().use_table(0)[i]) << i;
  }
  // The mix form adds the same samples.
  Osc mix;
  mix.set_sample_data(d->use_sample_data());
  std::vector<int> acc(500, 7);
  mix.process_block_mix(acc.data(), 500);
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(acc[size_t(i)], out[size_t(i)] + 7);
  }
}

// The four-at-a-time block forms (mix and copy) give exactly the values of the one-at-a-time interpolation,
// on a table swinging between the 16-bit extremes (the largest differences and products) and a
// sine, at slow, fast, backward and odd steps, from every start within a group of four.
TEST(OscSample, BlockInterpolationMatchesTheSingleValues) {
  std::vector<short> table(1200);
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < table.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const int pick = int(seed >> 29);
    table[i] = pick < 3 ? short(-32768) : pick < 6 ? short(32767) : short(std::lround(20000 * std::sin(0.05 * double(i))));
  }
  const std::int64_t steps[] = {ONE, ONE / 3, ONE * 7 / 2 + 12345, -(ONE * 5 / 4) - 1, 1, ONE - 1, ONE * 3 + 0x7FFFFFFF};
  long checked = 0;
  for (const std::int64_t step : steps) {
    for (long len : {1l, 3l, 4l, 5l, 61l, 64l}) {
      for (std::int64_t start_frac : {std::int64_t(0), std::int64_t(1), ONE - 1, ONE / 2 + 977}) {
        const std::int64_t start = 600 * ONE + start_frac;
        std::vector<std::int32_t> got(size_t(len), -5);
        std::vector<std::int32_t> want(size_t(len), -5);
        const std::int64_t end = dsp::Interpolator::CubicHermite::mix_block(got.data(), table.data(), start, step, len);
        std::int64_t pos = start;
        for (long i = 0; i < len; ++i) {
          want[size_t(i)] += dsp::Interpolator::CubicHermite::interpolate(table.data(), pos);
          pos += step;
        }
        ASSERT_EQ(end, pos);
        // The copy form writes the same values over what was there.
        std::vector<std::int32_t> copied(size_t(len), -5);
        ASSERT_EQ(dsp::Interpolator::CubicHermite::copy_block(copied.data(), table.data(), start, step, len), pos);
        for (long i = 0; i < len; ++i) {
          ASSERT_EQ(got[size_t(i)], want[size_t(i)]) << "step " << step << " length " << len << " at " << i;
          ASSERT_EQ(copied[size_t(i)], want[size_t(i)] + 5) << "copy, step " << step << " length " << len << " at " << i;
        }
        checked += len;
      }
    }
  }
  EXPECT_GT(checked, 1000);
  // The form that reads at a list of positions, which jump between runs of steps, as a synced
  // head's do: every lane at its own position.
  std::vector<std::int64_t> positions;
  std::int64_t pos = 300 * ONE + 12345;
  for (int run = 0; positions.size() < 203; ++run) {
    const std::int64_t step = steps[std::size_t(run) % std::size(steps)];
    for (int i = 0; i < 1 + run % 6; ++i, pos += step) {
      positions.push_back(pos);
    }
    pos = (500 + run * 37 % 200) * ONE + std::int64_t(std::uint32_t(run * 0x9E3779B9u));
  }
  // The form that adds them to other values and hands them to another destination, which it
  // does not read; and the same from the table's pairs, whose halved differences take every
  // extreme (and odd negative differences, which the halving rounds toward zero).
  std::vector<short> pairs(2 * table.size());
  dsp::Interpolator::CubicHermite::make_pairs(pairs.data(), table.data(), 1, long(table.size()) - 1);
  for (long len : {1l, 3l, 4l, 7l, 64l, 203l}) {
    std::vector<std::int32_t> got(size_t(len), 9);
    dsp::Interpolator::CubicHermite::mix_at(got.data(), table.data(), positions.data(), len);
    std::vector<std::int32_t> add(static_cast<std::size_t>(len));
    for (long i = 0; i < len; ++i) add[size_t(i)] = std::int32_t(i * 7919 % 4001) - 2000;
    std::vector<std::int32_t> handed(size_t(len), 123456);
    dsp::Interpolator::CubicHermite::add_at(dsp::Interpolator::CubicHermite::IntDst{handed.data()}, add.data(),
                                            table.data(), positions.data(), len);
    std::vector<std::int32_t> paired(size_t(len), 123456);
    dsp::Interpolator::CubicHermite::add_at(dsp::Interpolator::CubicHermite::IntDst{paired.data()}, add.data(),
                                            table.data(), pairs.data(), positions.data(), len);
    for (long i = 0; i < len; ++i) {
      const std::int32_t v = dsp::Interpolator::CubicHermite::interpolate(table.data(), positions[size_t(i)]);
      ASSERT_EQ(got[size_t(i)], 9 + v) << "length " << len << " at " << i;
      ASSERT_EQ(handed[size_t(i)], add[size_t(i)] + v) << "handed, length " << len << " at " << i;
      ASSERT_EQ(paired[size_t(i)], add[size_t(i)] + v) << "from the pairs, length " << len << " at " << i;
    }
  }
  // The form that reads two positions at once (a synced head's jump), from the table and from
  // its pairs: each position beside every other kind of position.
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    const std::int64_t p0 = positions[i];
    const std::int64_t p1 = positions[(i * 31 + 7) % positions.size()];
    const std::int32_t w0 = dsp::Interpolator::CubicHermite::interpolate(table.data(), p0);
    const std::int32_t w1 = dsp::Interpolator::CubicHermite::interpolate(table.data(), p1);
    for (const short* pr : {static_cast<const short*>(nullptr), static_cast<const short*>(pairs.data())}) {
      std::int32_t v0 = 1;
      std::int32_t v1 = 1;
      dsp::Interpolator::CubicHermite::interpolate_2(table.data(), pr, p0, p1, v0, v1);
      ASSERT_EQ(v0, w0) << (pr ? "from the pairs" : "from the table") << ", first, at " << i;
      ASSERT_EQ(v1, w1) << (pr ? "from the pairs" : "from the table") << ", second, at " << i;
    }
  }
}

TEST(OscSample, PitchSelectsLevelAndStep) {
  struct Case {
    int pitch, level;
    double step;
  };
  const Case cases[] = {
      {0, 0, 1.0},           {65536, 1, 1.0},        {7 * 65536, 7, 1.0},
      {8 * 65536, 7, 2.0},   {65536 + 32768, 1, std::sqrt(2.0)},
      {-65536, 0, 0.5},      {-1, 0, std::exp2(-1.0 / 65536)},
  };
  for (const auto& c : cases) {
    Osc osc;
    osc.set_pitch(c.pitch);
    EXPECT_EQ(osc.get_level(), c.level) << c.pitch;
    // The exponential is a short polynomial: within about 0.05 cent.
    EXPECT_NEAR(double(osc.get_step()) / double(ONE), c.step, c.step * 4e-5) << c.pitch;
  }

  // A level change keeps the place in the sample.
  Osc osc;
  osc.set_pos(1000 * ONE);
  osc.set_pitch(2 * 65536);
  EXPECT_EQ(osc.get_pos(), 250 * ONE);
  osc.set_pitch(0);
  EXPECT_EQ(osc.get_pos(), 1000 * ONE);
}

TEST(OscSample, PitchFromZeroCrossings) {
  auto d = make_sine_sample(200, 60);
  for (double ratio : {1.5, 0.75, 3.3, 9.0}) {
    Osc osc;
    osc.set_sample_data(d->use_sample_data());
    osc.set_pitch(pitch_of_ratio(ratio));
    std::vector<int> out;
    std::vector<int> blk(64);
    for (int b = 0; b < 100; ++b) {
      osc.process_block(blk.data(), 64);
      wrap_head(osc);
      out.insert(out.end(), blk.begin(), blk.end());
    }
    const double period = dsptest::mean_period_from_crossings(out.data(), long(out.size()));
    EXPECT_NEAR(period, 200.0 / ratio, 200.0 / ratio * 1e-3) << ratio;
  }
}

template <class E>
void setup_sync(E& e, Osc& head, int ref, int master, int slave, std::int64_t sync_pos,
                std::int64_t sync_speed) {
  head.set_pitch(slave);
  e.set_ref_pitch(ref);
  e.set_master_pitch(master);
  e.set_step_copy(head.get_step());
  e.set_sync_pos(sync_pos);
  e.set_sync_pos_lvl(sync_pos >> head.get_level());
  e.set_sync_speed(sync_speed);
  e.set_sync_speed_lvl(sync_speed >> head.get_level());
  e.update_master_pitch();
}

// Master pitch whose period is the given number of output samples.
int master_for_period(int ref, double period) {
  return ref - int(std::lrint((std::log2(period) - 1.0) * 65536.0));
}

// A hard-synced engine on the sample with the test step table, buffers clear, set up as
// setup_sync sets it.
void start_sync(OscSync& s, const Spl& data, int ref, int master, int slave, std::int64_t sync_pos,
                std::int64_t sync_speed) {
  s.use_osc().set_sample_data(data);
  s.set_step_table(&step_table());
  s.clear_buffers();
  setup_sync(s, s.use_osc(), ref, master, slave, sync_pos, sync_speed);
}

TEST(OscSampleSync, OutputFollowsTheMasterPeriod) {
  // Sync position at a quarter period: each cycle starts at the crest, so exactly one upward
  // crossing per master cycle (the jump back).
  auto d = make_sine_sample(100, 50);
  const int ref = 11 * 65536;
  for (double master_period : {60.0, 73.3}) {
    OscSync s;
    s.use_osc().set_sample_data(d->use_sample_data());
    s.set_step_table(&step_table());
    s.clear_buffers();
    setup_sync(s, s.use_osc(), ref, master_for_period(ref, master_period), 0, 25 * ONE, 0);
    EXPECT_NEAR(double(s.get_period()) / double(ONE), master_period, 0.01);
    std::vector<int> out, blk(64);
    for (int b = 0; b < 80; ++b) {
      s.process_block(blk.data(), 64);
      out.insert(out.end(), blk.begin(), blk.end());
    }
    EXPECT_NEAR(dsptest::mean_period_from_crossings(out.data() + 200, long(out.size()) - 200),
                master_period, 0.05)
        << master_period;

    OscFade f;
    f.use_osc(0).set_sample_data(d->use_sample_data());
    f.use_osc(1).set_sample_data(d->use_sample_data());
    f.use_osc(1).set_pitch(0);
    f.set_level_len(d->use_sample_data().get_len(0));
    f.clear_buffers();
    setup_sync(f, f.use_osc(0), ref, master_for_period(ref, master_period), 0, 25 * ONE, 0);
    out.clear();
    for (int b = 0; b < 80; ++b) {
      f.wrap_osc_pos();
      f.process_block(blk.data(), 64);
      out.insert(out.end(), blk.begin(), blk.end());
    }
    // Cross-fading keeps the master period as the output's fundamental.
    const double f_m = 1.0 / master_period;
    const double fund = dsptest::tone_amp(out.data() + 256, 4096, f_m, 1.0);
    const double off = dsptest::tone_amp(out.data() + 256, 4096, 1.5 * f_m, 1.0);
    EXPECT_GT(fund, 10 * off) << master_period;
    EXPECT_GT(fund, 1000.0);
  }
}

TEST(OscSampleSync, StepCorrectionSmoothsTheJumps) {
  // Sync jumps from the trough back to the crest; the correction spreads each jump over the
  // step length, which shows as far less energy near half the sample rate.
  auto d = make_sine_sample(100, 50);
  const int ref = 11 * 65536;
  const StepTable zero_table;
  auto render = [&](const StepTable& table) {
    OscSync s;
    s.use_osc().set_sample_data(d->use_sample_data());
    s.set_step_table(&table);
    s.clear_buffers();
    setup_sync(s, s.use_osc(), ref, master_for_period(ref, 61.37), 0, 25 * ONE, 0);
    std::vector<int> out, blk(64);
    for (int b = 0; b < 70; ++b) {
      s.process_block(blk.data(), 64);
      out.insert(out.end(), blk.begin(), blk.end());
    }
    return out;
  };
  const auto hard = render(zero_table);
  const auto smooth = render(step_table());
  const double f_m = 1.0 / 61.37;
  auto top_band = [](const std::vector<int>& v) {
    return dsptest::max_tone_amp(v.data() + 256, 4096, 1.0, 0.4, 0.5, 0.001);
  };
  EXPECT_LT(top_band(smooth), 0.25 * top_band(hard));
  // The fundamental is the same in both.
  EXPECT_NEAR(dsptest::tone_amp(smooth.data() + 256, 4096, f_m, 1.0),
              dsptest::tone_amp(hard.data() + 256, 4096, f_m, 1.0),
              0.05 * dsptest::tone_amp(hard.data() + 256, 4096, f_m, 1.0));
}

// A jump goes into the buffer as (tap * delta) >> 14 for each tap of its phase, the products
// built from 16-bit multiplies: every phase of the step table and a row of 16-bit extremes,
// with jumps whose low halves read as negative or not and whose high halves are zero, positive
// or negative, added to what the buffer holds, at an offset that is no multiple of four.
TEST(OscSampleSync, StepsAddTheExactProductsOfEveryJump) {
  const std::int32_t deltas[] = {0,      1,      -1,      0x7FFF,  -0x8000,  0x8000,  -0x8001,
                                 0xFFFF, -0xFFFF, 0x10000, -0x10000, 0x1A5C3, -0x2468A, 200000, -200000};
  short extremes[16];
  for (int j = 0; j < 16; ++j) extremes[j] = (j % 3 == 0) ? short(32767) : (j % 3 == 1) ? short(-32768) : short(j * 911 - 7000);
  long checked = 0;
  for (const std::int32_t delta : deltas) {
    for (int row = 0; row <= StepTable::NBR_PHASES; ++row) {
      const bool extreme = (row == StepTable::NBR_PHASES);
      // The extremes' products stay within 32 bits for jumps within 16 bits.
      if (extreme && (delta > 0xFFFF || delta < -0xFFFF)) continue;
      const short* tap = extreme ? extremes : step_table().use_phase(row);
      std::int32_t buf[3 + 16 + 3];
      for (int j = 0; j < 22; ++j) buf[j] = j * 104729 - 1000000;
      std::int32_t want[22];
      std::copy(std::begin(buf), std::end(buf), want);
      for (int j = 0; j < 16; ++j) want[3 + j] += std::int32_t((std::int64_t(tap[j]) * delta) >> 14);
      dsp::osc_sync_detail::add_step<16>(buf + 3, tap, delta);
      for (int j = 0; j < 22; ++j) {
        ASSERT_EQ(buf[j], want[j]) << "jump " << delta << ", row " << row << ", at " << j;
      }
      ++checked;
    }
  }
  // Every phase with every jump, the extremes with the jumps within 16 bits.
  EXPECT_EQ(checked, long(std::size(deltas)) * StepTable::NBR_PHASES + 9);
}

TEST(OscSampleSync, WithoutEventsTheOutputIsThePlainHeadEightSamplesLate) {
  auto d = make_sine_sample(100, 50);
  OscSync s;
  s.use_osc().set_sample_data(d->use_sample_data());
  s.set_step_table(&step_table());
  s.clear_buffers();
  s.set_countdown(1000 * ONE);  // no cycle within the test
  Osc plain;
  plain.set_sample_data(d->use_sample_data());
  std::vector<int> a(300), b(300);
  for (int off = 0; off < 300; off += 100) {
    s.process_block(a.data() + off, 37);
    s.process_block(a.data() + off + 37, 63);
  }
  plain.process_block(b.data(), 300);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(a[size_t(i)], 0);
  }
  for (int i = 8; i < 300; ++i) {
    ASSERT_EQ(a[size_t(i)], b[size_t(i - 8)]) << i;
  }
  // Blocks shorter than the lag, of it and just past it: the head's samples of one block come
  // out in the next ones.
  OscSync s_short;
  s_short.use_osc().set_sample_data(d->use_sample_data());
  s_short.set_step_table(&step_table());
  s_short.clear_buffers();
  s_short.set_countdown(1000 * ONE);
  std::vector<int> c(300);
  const long lens[] = {3, 5, 8, 9, 1, 7};
  for (long done = 0, k = 0; done < 300; ++k) {
    const long n = std::min(lens[k % std::size(lens)], 300 - done);
    s_short.process_block(c.data() + done, n);
    done += n;
  }
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(c[size_t(i)], a[size_t(i)]) << "short blocks, at " << i;
  }
}

// A block renders the head's runs between the cycles in one pass of four-lane interpolation; in
// blocks of one sample every value is interpolated alone. Both give the same samples, bit for
// bit, with several cycles within four samples and with cycles far apart, forward and backward
// sync speeds, and heads slower and faster than the table.
TEST(OscSampleSync, AnyBlockLengthGivesTheSamplesOfOneAtATime) {
  auto d = make_sine_sample(100, 30, 0.3);
  const int ref = 11 * 65536;
  long cases = 0;
  for (int slave : {0, 3 * 65536 + 1234, 0x6FFFF, -2 * 65536 - 777}) {
    for (double master_period : {2.3, 7.7, 61.37, 700.0}) {
      for (double speed : {0.0, 2.7, -3.1}) {
        auto render = [&](long blk_len) {
          OscSync s;
          s.use_osc().set_sample_data(d->use_sample_data());
          s.set_step_table(&step_table());
          s.clear_buffers();
          setup_sync(s, s.use_osc(), ref, master_for_period(ref, master_period), slave, 100 * ONE + 777,
                     std::int64_t(speed * double(ONE)));
          std::vector<int> out(1500);
          for (long done = 0; done < long(out.size()); done += blk_len) {
            s.process_block(out.data() + done, std::min(blk_len, long(out.size()) - done));
          }
          return out;
        };
        const auto alone = render(1);
        // Blocks shorter than the lag, of the lag and just past it, whose head samples fall
        // partly or wholly beyond the block, blocks around the step's length (the part of the
        // buffer a block clears behind its pass then lies below the carry or reaches past it),
        // and blocks longer than a chunk.
        for (long blk_len : {3L, 4L, 7L, 8L, 9L, 15L, 16L, 17L, 61L, 64L, 300L}) {
          const auto got = render(blk_len);
          for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i], alone[i]) << "slave " << slave << " period " << master_period << " speed " << speed
                                        << " blocks of " << blk_len << " at " << i;
          }
          ++cases;
        }
      }
    }
  }
  EXPECT_EQ(cases, 4 * 4 * 3 * 11);
}

// The float form hands over the integer form's values times the scale, bit for bit, and a value
// added to the next one lands in the first value of the next block: cycles within four samples
// and far apart, blocks with a tail of one to three, longer than a chunk.
TEST(OscSampleSync, FloatBlocksAreTheIntegerBlocksScaled) {
  auto d = make_sine_sample(100, 30, 0.3);
  const int ref = 11 * 65536;
  for (double master_period : {2.3, 61.37}) {
    for (float scale : {1.0f / 16384, 1.0f / 32768}) {
      OscSync s_int;
      OscSync s_flt;
      for (OscSync* s : {&s_int, &s_flt}) {
        start_sync(*s, d->use_sample_data(), ref, master_for_period(ref, master_period), 3 * 65536 + 1234,
                   100 * ONE + 777, std::int64_t(2.7 * double(ONE)));
      }
      std::vector<int> a(300);
      std::vector<float> b(300);
      std::int32_t bias = 5;
      for (long len : {64L, 7L, 1L, 130L, 61L, 300L, 6L}) {
        s_int.process_block(a.data(), len);
        a[0] += bias;
        s_flt.add_to_next(bias);
        s_flt.process_block(b.data(), len, scale);
        for (long i = 0; i < len; ++i) {
          ASSERT_EQ(b[size_t(i)], float(a[size_t(i)]) * scale)
              << "period " << master_period << " blocks of " << len << " at " << i;
        }
        bias = -3 * bias;
      }
    }
  }
}

// The 32.32 form of a double: the integer part is the floor, below zero too, and the fraction
// is what lies above it; integers, negative integers and minus zero have no fraction.
TEST(OscSampleSync, DoubleToFixFloorsBelowZeroToo) {
  struct Case {
    double x;
    std::int64_t hi;
    std::uint32_t lo;
  };
  const Case cases[] = {
      {0.0, 0, 0},
      {-0.0, 0, 0},
      {3.5, 3, 0x80000000u},
      {2.0, 2, 0},
      {-2.0, -2, 0},
      {-2.75, -3, 0x40000000u},
      {-0.25, -1, 0xC0000000u},
      {-1e-12, -1, 0xFFFFFFFFu},  // just below zero: the largest fraction, not the next integer
      {1e-9, 0, 4u},
      {1073741824.5, 1073741824, 0x80000000u},    // 2^30 + 0.5
      {-1073741824.5, -1073741825, 0x80000000u},  // -(2^30 + 0.5)
      {-2147483648.0, -2147483648, 0},            // the lowest integer part
  };
  for (const auto& c : cases) {
    const std::int64_t v = dsp::osc_sync_detail::double_to_fix(c.x);
    EXPECT_EQ(v >> 32, c.hi) << c.x;
    EXPECT_EQ(std::uint32_t(v), c.lo) << c.x;
  }
}

// The cycles place the head by the slave step last set: engines whose step was set once and
// set again before the render give the same samples, for both sync styles.
TEST(OscSampleSync, CyclesUseTheStepLastSet) {
  auto d = make_sine_sample(100, 30, 0.3);
  const int ref = 11 * 65536;
  const int master = master_for_period(ref, 7.7);
  auto render_step = [&](std::int64_t first_step) {
    OscSync s;
    s.use_osc().set_sample_data(d->use_sample_data());
    s.set_step_table(&step_table());
    s.clear_buffers();
    s.set_step_copy(first_step);
    setup_sync(s, s.use_osc(), ref, master, 3 * 65536 + 1234, 100 * ONE + 777, 0);
    std::vector<int> out(600);
    s.process_block(out.data(), 600);
    return out;
  };
  auto render_fade = [&](std::int64_t first_step) {
    OscFade f;
    f.use_osc(0).set_sample_data(d->use_sample_data());
    f.use_osc(1).set_sample_data(d->use_sample_data());
    f.set_level_len(3000 >> 3);
    f.clear_buffers();
    f.set_step_copy(first_step);
    setup_sync(f, f.use_osc(0), ref, master, 3 * 65536 + 1234, 100 * ONE + 777, 0);
    f.use_osc(1).set_pitch(3 * 65536 + 1234);
    std::vector<int> out(600);
    f.process_block(out.data(), 600);
    return out;
  };
  // Without a step set before (0) against a step far from the head's and one of another sign.
  for (std::int64_t first : {5 * ONE + 12345, -3 * ONE}) {
    EXPECT_EQ(render_step(first), render_step(0)) << first;
    EXPECT_EQ(render_fade(first), render_fade(0)) << first;
  }
  // And the step matters: a cycle placed by another step gives other samples.
  OscSync s;
  s.use_osc().set_sample_data(d->use_sample_data());
  s.set_step_table(&step_table());
  s.clear_buffers();
  setup_sync(s, s.use_osc(), ref, master, 3 * 65536 + 1234, 100 * ONE + 777, 0);
  s.set_step_copy(5 * ONE + 12345);
  std::vector<int> other(600);
  s.process_block(other.data(), 600);
  EXPECT_NE(other, render_step(0));
}

TEST(OscSampleSync, CountdownFollowsMasterPitchChanges) {
  OscSync s;
  const int ref = 11 * 65536;
  s.set_ref_pitch(ref);
  s.set_master_pitch(master_for_period(ref, 100.0));
  s.update_master_pitch();
  s.set_countdown(10 * ONE);
  // Longer period: the countdown grows.
  s.set_master_pitch(master_for_period(ref, 200.0));
  s.update_master_pitch();
  EXPECT_NEAR(double(s.get_countdown()) / double(ONE), 110.0, 0.01);
  // Much shorter period: would go negative, so a cycle starts on the next sample.
  s.set_master_pitch(master_for_period(ref, 20.0));
  s.update_master_pitch();
  EXPECT_EQ(s.get_countdown(), 1);

  OscFade f;
  f.set_ref_pitch(ref);
  f.set_master_pitch(master_for_period(ref, 100.0));
  f.update_master_pitch();  // from the initial 10000 samples
  f.set_countdown(50 * ONE);
  f.set_master_pitch(master_for_period(ref, 200.0));
  f.update_master_pitch();
  EXPECT_NEAR(double(f.get_countdown()) / double(ONE), 100.0, 0.01);
  EXPECT_EQ(f.get_fade_inc(), std::int32_t(16384.0f / 200.0f));
}

TEST(OscSampleSync, AbsurdMasterPitchesStillAdvance) {
  auto d = make_sine_sample(100, 50);
  const int ref = 11 * 65536;
  for (int master : {ref, ref + 1, ref + 98304, ref + 5 * 65536, ref + 40 * 65536, 0x7fffffff,
                     -0x7fffffff}) {
    OscSync s;
    s.use_osc().set_sample_data(d->use_sample_data());
    s.set_step_table(&step_table());
    s.clear_buffers();
    setup_sync(s, s.use_osc(), ref, master, 0, 0, 0);
    // Up to two octaves above the reference the period keeps its law, 2^(d + 1) samples for a
    // distance of d octaves, even below one sample; beyond that it is held at one sample.
    const double d_oct = (double(ref) - double(master)) / 65536.0;
    const double period = double(s.get_period()) / double(ONE);
    if (d_oct < -2.0) {
      EXPECT_EQ(s.get_period(), ONE) << master;
    } else if (d_oct < 20.0) {
      EXPECT_NEAR(period, std::exp2(d_oct + 1.0), 1e-3 * period) << master;
    } else {
      EXPECT_GT(period, 1.0) << master;
    }
    OscFade f;
    f.use_osc(0).set_sample_data(d->use_sample_data());
    f.use_osc(1).set_sample_data(d->use_sample_data());
    f.set_level_len(5000);
    f.clear_buffers();
    setup_sync(f, f.use_osc(0), ref, master, 0, 0, 0);
    EXPECT_EQ(f.get_period(), s.get_period()) << master;
    std::vector<int> blk(64);
    for (int b = 0; b < 4; ++b) {
      s.process_block(blk.data(), 64);
      wrap_head(s.use_osc());
      f.wrap_osc_pos();
      f.process_block(blk.data(), 64);
      wrap_head(f.use_osc(f.get_active()));
    }
  }
  // A period never set (no update_master_pitch) does not hang either.
  OscSync s;
  s.use_osc().set_sample_data(d->use_sample_data());
  s.set_step_table(&step_table());
  std::vector<int> blk(64);
  s.process_block(blk.data(), 64);
}

// What the instrument's oscillator does before a block at a new slave pitch: the head takes
// the pitch (and its level), the engine the head's step and the level-0 sync position, wrapped
// into the sample of len_0 frames, and speed at that level.
void follow_slave_pitch(OscSync& s, int slave, std::int64_t len_0) {
  Osc& head = s.use_osc();
  head.set_pitch(slave);
  const int lvl = head.get_level();
  std::int64_t sync_pos = s.get_sync_pos();
  const std::int64_t i = ((sync_pos >> 32) % len_0 + len_0) % len_0;
  sync_pos = (i << 32) + std::int64_t(std::uint32_t(sync_pos));
  s.set_step_copy(head.get_step());
  s.set_sync_pos(sync_pos);
  s.set_sync_pos_lvl(sync_pos >> lvl);
  s.set_sync_speed_lvl(s.get_sync_speed() >> lvl);
}

// A slave pitch moving the head from level to level between blocks, as the instrument's
// oscillator follows it: each block wraps the sync position and keeps the head inside the
// table of its own level, through cycles shorter and longer than the block.
TEST(OscSampleSync, LevelChangesBetweenBlocksWrapIntoTheNewLevel) {
  auto d = make_sine_sample(100, 30, 0.0, 0);  // 3000 frames
  const int ref = 11 * 65536;
  const std::int64_t len_0 = 3000;
  for (double master_period : {9.0, 700.0}) {
    OscSync s;
    s.use_osc().set_sample_data(d->use_sample_data());
    s.set_step_table(&step_table());
    s.clear_buffers();
    const std::int64_t spd = std::int64_t(1500.0 * double(ONE));
    setup_sync(s, s.use_osc(), ref, master_for_period(ref, master_period), 0, 2900 * ONE, spd);
    const int slaves[] = {0, 3 * 65536 + 100, 65536, 5 * 65536 + 7, 0, 2 * 65536};
    std::vector<int> blk(64);
    for (int b = 0; b < 60; ++b) {
      follow_slave_pitch(s, slaves[b % std::size(slaves)], len_0);
      const std::int64_t len = s.use_osc().get_cur_len();
      s.process_block(blk.data(), long(blk.size()));
      for (int v : blk) {
        ASSERT_LT(std::abs(v), 40000) << "block " << b;
      }
      ASSERT_GE(s.get_sync_pos_lvl() >> 32, 0) << "block " << b;
      ASSERT_LT(s.get_sync_pos_lvl() >> 32, len) << "block " << b << " level " << s.use_osc().get_level();
      ASSERT_LT(std::abs((s.use_osc().get_pos() >> 32) - len / 2), len / 2 + 600) << "block " << b;
    }
  }
}

// One engine whose slave pitch jumps between blocks from one sample a step to dozens and back:
// each block's runs stay within what the guards cover at the step of that block, so a block
// gives what the same block rendered a sample at a time gives.
TEST(OscSampleSync, RunsFollowTheStepOfEachBlock) {
  auto d = make_sine_sample(100, 30, 0.0, 0);  // 3000 frames
  const int ref = 11 * 65536;
  const std::int64_t len_0 = 3000;
  const int slaves[] = {0, 13 * 65536, 0, 9 * 65536 + 4000, 0x6FFFF, 13 * 65536, 3 * 65536};
  for (double master_period : {50.0, 700.0}) {
    OscSync whole;
    OscSync single;
    for (OscSync* s : {&whole, &single}) {
      start_sync(*s, d->use_sample_data(), ref, master_for_period(ref, master_period), 0, 100 * ONE,
                 std::int64_t(2.7 * double(ONE)));
    }
    std::vector<int> got(64);
    std::vector<int> want(64);
    for (int b = 0; b < 3 * int(std::size(slaves)); ++b) {
      for (OscSync* s : {&whole, &single}) {
        follow_slave_pitch(*s, slaves[b % std::size(slaves)], len_0);
        wrap_head(s->use_osc());
      }
      whole.process_block(got.data(), long(got.size()));
      for (std::size_t i = 0; i < want.size(); ++i) {
        single.process_block(want.data() + i, 1);
      }
      ASSERT_EQ(got, want) << "period " << master_period << " block " << b;
    }
  }
}

TEST(OscSampleSync, HeadsAndSyncPositionStayInsideTheSampleAtAnyPitchAndSpeed) {
  // Slave pitches up to 0x6FFFF (just under 7 octaves, the highest the instrument sets) in
  // blocks of 128 samples (64 frames at twice the rate), and far beyond, where a block covers
  // many times the guards; a master period shorter and one longer than the block.
  auto d = make_sine_sample(100, 30, 0.0, 0);  // 3000 frames
  const int ref = 11 * 65536;
  for (int slave :
       {0, 3 * 65536, 0x6FFFF, 7 * 65536 + 30000, 9 * 65536 + 4000, 10 * 65536 + 12345, 13 * 65536}) {
    for (double speed : {2.7, -3.1, 0.5, 1500.0}) {
      for (double master_period : {50.0, 700.0}) {
        const std::int64_t spd = std::int64_t(speed * double(ONE));
        const int master = master_for_period(ref, master_period);
        OscSync s;
        s.use_osc().set_sample_data(d->use_sample_data());
        s.set_step_table(&step_table());
        s.clear_buffers();
        setup_sync(s, s.use_osc(), ref, master, slave, 100 * ONE, spd);
        OscFade f;
        f.use_osc(0).set_sample_data(d->use_sample_data());
        f.use_osc(1).set_sample_data(d->use_sample_data());
        f.use_osc(1).set_pitch(slave);
        f.clear_buffers();
        setup_sync(f, f.use_osc(0), ref, master, slave, 100 * ONE, spd);
        f.set_level_len(f.use_osc(0).get_cur_len());
        const std::int64_t len = s.use_osc().get_cur_len();
        for (long blk_len : {128L, 64L}) {
          std::vector<int> blk(static_cast<std::size_t>(blk_len));
          for (int b = 0; b < 120; ++b) {
            wrap_head(s.use_osc());
            s.process_block(blk.data(), blk_len);
            for (int v : blk) {
              ASSERT_LT(std::abs(v), 40000);
            }
            ASSERT_GE(s.get_sync_pos_lvl() >> 32, 0);
            ASSERT_LT(s.get_sync_pos_lvl() >> 32, len);

            wrap_head(f.use_osc(f.get_active()));
            f.wrap_osc_pos();
            f.process_block(blk.data(), blk_len);
            for (int v : blk) {
              ASSERT_LT(std::abs(v), 40000);
            }
            ASSERT_GE(f.get_sync_pos_lvl() >> 32, 0) << "speed " << speed << " slave " << slave;
            ASSERT_LT(f.get_sync_pos_lvl() >> 32, len);
          }
        }
      }
    }
  }
}

// A table set with the interpolation's pairs beside its tables gives a synced head the values
// the tables alone give: read at the first and the last index the guards allow at every level,
// and rendered through cycles, level changes and runs cut short by fast heads, in blocks of one
// sample and longer than a chunk. Without margins, a read past the pairs leaves their memory.
// A set above the size asked for, or loaded again, has no pairs.
TEST(OscSampleSync, PairsGiveTheValuesOfTheTables) {
  auto plain = make_sine_sample(100, 30, 0.3, 0);  // 3000 frames
  auto paired = make_sine_sample(100, 30, 0.3, 0);
  ASSERT_EQ(paired->make_pairs(1 << 20), 0);
  const Spl& dp = paired->use_sample_data();
  ASSERT_EQ(plain->use_sample_data().use_pairs(0), nullptr);
  typedef dsp::osc_sync_detail::HeadGuard<Osc> Guard;
  for (int k = 0; k < Spl::NBR_TABLES; ++k) {
    ASSERT_NE(dp.use_pairs(k), nullptr) << "level " << k;
    Osc a;
    Osc b;
    a.set_sample_data(plain->use_sample_data());
    b.set_sample_data(dp);
    a.set_pitch(k * 65536);
    b.set_pitch(k * 65536);
    ASSERT_EQ(b.get_level(), k);
    const std::int64_t first = (1 - Guard::BEFORE) * ONE;
    const std::int64_t last = (b.get_cur_len() + Guard::AFTER - 3) * ONE + (ONE - 1);
    const std::int64_t pos[] = {first, first + ONE / 3, last - ONE, last, first + 5, last - 17 * ONE, first, last};
    std::vector<int> want(std::size(pos), 3);
    std::vector<int> got(std::size(pos), 3);
    a.mix_at(want.data(), pos, long(std::size(pos)));
    b.mix_at(got.data(), pos, long(std::size(pos)));
    ASSERT_EQ(got, want) << "level " << k;
  }
  const int ref = 11 * 65536;
  const std::int64_t len_0 = 3000;
  const int slaves[] = {0, 3 * 65536 + 1234, 13 * 65536, 65536, 0x6FFFF, -2 * 65536 - 777, 9 * 65536 + 4000};
  for (double master_period : {2.3, 61.37, 700.0}) {
    for (long blk_len : {1L, 7L, 64L, 300L}) {
      OscSync a;
      OscSync b;
      start_sync(a, plain->use_sample_data(), ref, master_for_period(ref, master_period), 0, 100 * ONE + 777,
                 std::int64_t(2.7 * double(ONE)));
      start_sync(b, dp, ref, master_for_period(ref, master_period), 0, 100 * ONE + 777,
                 std::int64_t(2.7 * double(ONE)));
      std::vector<int> want(static_cast<std::size_t>(blk_len));
      std::vector<int> got(static_cast<std::size_t>(blk_len));
      for (long done = 0, b_nbr = 0; done < 3000; done += blk_len, ++b_nbr) {
        for (OscSync* s : {&a, &b}) {
          follow_slave_pitch(*s, slaves[(done / 64) % long(std::size(slaves))], len_0);
          wrap_head(s->use_osc());
        }
        a.process_block(want.data(), blk_len);
        b.process_block(got.data(), blk_len);
        ASSERT_EQ(got, want) << "period " << master_period << " blocks of " << blk_len << " block " << b_nbr;
      }
    }
  }
  EXPECT_EQ(paired->make_pairs(paired->use_sample_data().get_len(0)), -1);
  EXPECT_EQ(paired->use_sample_data().use_pairs(0), nullptr);
  ASSERT_EQ(paired->make_pairs(1 << 20), 0);
  ASSERT_EQ(paired->init(500), 0);
  EXPECT_EQ(paired->use_sample_data().use_pairs(0), nullptr);
}

TEST(OscSample, ProcessingAllocatesNothing) {
  auto d = make_sine_sample(100, 30);
  Osc osc;
  OscSync s;
  OscFade f;
  osc.set_sample_data(d->use_sample_data());
  s.use_osc().set_sample_data(d->use_sample_data());
  f.use_osc(0).set_sample_data(d->use_sample_data());
  f.use_osc(1).set_sample_data(d->use_sample_data());
  s.set_step_table(&step_table());
  const int ref = 11 * 65536;
  std::vector<int> blk(64);
  zolt::test::AllocCounter c;
  osc.set_pitch(pitch_of_ratio(1.5));
  setup_sync(s, s.use_osc(), ref, master_for_period(ref, 30.0), 1000, 0, ONE);
  setup_sync(f, f.use_osc(0), ref, master_for_period(ref, 30.0), 1000, 0, ONE);
  osc.process_block(blk.data(), 64);
  osc.process_block_mix(blk.data(), 64);
  s.process_block(blk.data(), 64);
  f.wrap_osc_pos();
  f.process_block(blk.data(), 64);
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
