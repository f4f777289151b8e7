// Tap delay times, glides and the memory limit; the band filter unit with the cutoff link;
// the band stage's dry/wet blend, measured on rendered signals.

#include "lib/dsp/SignalMeasure.h"
#include "plugins/synquell/BandTestBench.h"
#include "rezi/TimeUnit.h"
#include "support/AllocCounter.h"
#include "synquell/BandStage.h"
#include "synquell/BandsLinkStage.h"
#include "synquell/Effect.h"
#include "synquell/TapDlyMem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr float FS = 44100;

// One band stage alone (links off), driven sub-block by sub-block with band 1's input buffer.
class BandStageTest : public ::testing::Test {
protected:
  void SetUp() override { prepare(FS); }
  void prepare(float fs) {
    _band.init(_b._bus, _link, _b._path, _tu, 0);
    _band.set_sample_freq(fs);
    _band.set_default_state();
    _band.clear_buffers();
  }
  // Renders the input through the band, or through its tap delay alone; returns the work
  // buffer's content per frame.
  std::vector<float> render(const std::vector<float>& in, bool delay_only = false) {
    std::vector<float> out(in.size());
    for (size_t pos = 0; pos < in.size(); pos += 64) {
      const long n = std::min<long>(64, long(in.size() - pos));
      _b.fill(7, in.data() + pos, n);
      _band.tick(n);
      delay_only ? dly().process_block(n) : _band.process_block_stereo(n);
      std::copy(_b.buf(11), _b.buf(11) + n, out.data() + pos);
    }
    return out;
  }
  static long peak_pos(const std::vector<float>& v, long beg = 0) {
    long p = beg;
    for (long i = beg; i < long(v.size()); ++i) {
      if (std::fabs(v[size_t(i)]) > std::fabs(v[size_t(p)])) {
        p = i;
      }
    }
    return p;
  }
  BandTapDelayUnit& dly() { return _band.use_tap_delay(); }

  BandTestBench _b;
  rezi::TimeUnit _tu;
  BandsLinkStage _link;
  BandStage _band;
};

TEST_F(BandStageTest, MemorySizeFollowsTheRate) {
  for (const auto& [fs, size] : {std::pair{44100.0f, 262144L}, {48000.0f, 262144L},
                                 {96000.0f, 524288L}, {192000.0f, 1048576L}}) {
    dly().set_sample_freq(fs);
    EXPECT_EQ(dly().use_mem().get_buf_size(), size) << fs;
  }
}

// An impulse after the transition comes out delayed by the beats at the tempo.
TEST_F(BandStageTest, DelayTimeInBeatsAtTheTempo) {
  const struct {
    double _tempo;
    double _beats;
    long _frames;
  } case_arr[] = {{120, 1, 22050}, {90, 0.5, 14700}, {120, 4, 88200}, {150, 0.25, 4410},
                  {40, 4, 262144 - 1024}};  // 6 s do not fit: limited to what memory holds
  for (const auto& c : case_arr) {
    _tu.set_tempo(c._tempo);
    dly().set_delay_beats_val(c._beats);
    const long at = 1024;
    std::vector<float> in(size_t(at + c._frames + 2048), 0.0f);
    in[size_t(at)] = 1.0f;
    const auto out = render(in, true);
    EXPECT_EQ(peak_pos(out, 512) - at, c._frames) << c._tempo << " " << c._beats;
    EXPECT_NEAR(out[size_t(at + c._frames)], 1.0f, 1e-3f);
    if (c._tempo < 60) {
      // No wrapped copy at 6 s modulo the memory size.
      const long wrapped = (264600 - 262144) + at;
      EXPECT_LT(std::fabs(out[size_t(wrapped)]), 1e-3f);
    }
    _band.clear_buffers();
  }
}

// From 1000 to 1100 frames the read position glides at 0.609 of the speed: a 1 kHz tone
// comes out at 609 Hz for the 256 frames of the transition, then at 1 kHz again.
TEST_F(BandStageTest, SmallDelayChangeGlides) {
  _tu.set_tempo(60);
  dly().set_delay_beats_val(1000.0 / FS);
  const auto in = dsptest::make_sine(1000, FS, 16384 + 512, 0.5);
  std::vector<float> head(in.begin(), in.begin() + 16384);
  render(head);
  EXPECT_DOUBLE_EQ(dly().get_target_delay(), 1000);
  dly().set_delay_beats_val(1100.0 / FS);
  std::vector<float> tail(in.begin() + 16384, in.end());
  const auto out = render(tail, true);
  EXPECT_NEAR(dsptest::mean_period_from_crossings(out.data(), 256), FS / 1000 / 0.609, 1.5);
  EXPECT_NEAR(dsptest::mean_period_from_crossings(out.data() + 256, 256), FS / 1000, 0.3);
  EXPECT_DOUBLE_EQ(dly().get_target_delay(), 1100);
}

// Large jumps cross-fade two taps; the level stays bounded and the new delay holds after.
TEST_F(BandStageTest, LargeDelayChangeCrossFades) {
  _tu.set_tempo(60);
  for (const auto& [from, to] : {std::pair{1000.0, 2000.0}, {2000.0, 1000.0}}) {
    dly().set_delay_beats_val(from / FS);
    std::vector<float> in(8192, 0.0f);
    render(in);
    dly().set_delay_beats_val(to / FS);
    const auto tone = dsptest::make_sine(300, FS, 1024, 0.5);
    in.assign(8192, 0.0f);
    std::copy(tone.begin(), tone.end(), in.begin());
    in[4000] = 1.0f;
    const auto out = render(in, true);
    for (float x : out) {
      ASSERT_LE(std::fabs(x), 1.01f);
    }
    EXPECT_EQ(peak_pos(out, 4000) - 4000, long(to)) << from << " to " << to;
  }
}

// A clear after the memory was written all round (a clear no longer zeroes it): the tap reads
// silence until the delay has passed since it, then what came after it, gliding to a new delay
// or not.
TEST_F(BandStageTest, AClearOfAFullMemoryLeavesOnlyWhatCameAfter) {
  _tu.set_tempo(60);
  for (const double to : {3000.0, 3100.0, 9000.0}) {
    SCOPED_TRACE(to);
    dly().set_delay_beats_val(3000.0 / FS);
    render(dsptest::noise(long(dly().use_mem().get_buf_size()) + 5000, 3));
    _band.clear_buffers();
    dly().set_delay_beats_val(to / FS);
    std::vector<float> in(16384, 0.0f);
    in[1000] = 1.0f;
    const auto out = render(in, true);
    for (long i = 0; i < 1000 + 2900; ++i) ASSERT_EQ(out[size_t(i)], 0.0f) << i;
    EXPECT_GT(std::fabs(out[size_t(peak_pos(out))]), 0.3f);
  }
}

TEST_F(BandStageTest, DelayZeroPassesTheInputHighPassedAt5Hz) {
  _band.use_filter().set_reso_val(0);  // a flat filter
  auto in = dsptest::make_sine(1000, FS, 16384, 0.5);
  for (auto& x : in) {
    x += 0.3f;
  }
  const auto out = render(in);
  EXPECT_NEAR(dsptest::tone_amp(out.data() + 8192, 8192, 1000, FS), 0.5, 0.002);
  double mean = 0;
  for (size_t i = 12288; i < out.size(); ++i) {
    mean += out[i];
  }
  EXPECT_LT(std::fabs(mean / 4096), 0.05);
}

// The tail the output high-pass leaves after a step, at delay 0: a decay with the time constant
// of a 5 Hz corner, 1 / (2 pi 5 Hz) = 31.8 ms, at every rate, the highest included. Whatever the
// memory replays when the delay moves dies away at this pace.
TEST_F(BandStageTest, OutputHighPassTailHasThe5HzTimeConstantAtEveryRate) {
  const double tau = 1.0 / (2 * std::numbers::pi * 5.0);
  for (const float fs : {44100.0f, 48000.0f, 96000.0f, 192000.0f}) {
    _band.set_sample_freq(fs);
    _band.clear_buffers();
    const std::vector<float> in(size_t(fs * 0.1), 1.0f);
    const auto out = render(in, true);
    const long t1 = long(fs * 0.01), t2 = long(fs * 0.09);
    ASSERT_GT(out[size_t(t2)], 0.0f) << fs;
    const double measured = double(t2 - t1) / fs / std::log(double(out[size_t(t1)]) / double(out[size_t(t2)]));
    EXPECT_NEAR(measured, tau, 0.01 * tau) << fs << " Hz";
  }
}

// Wet 0 without a fade: the work buffer is the input, the wet chain does not run, the delay
// still records. A change back to wet fades over four sub-blocks of 64.
TEST_F(BandStageTest, FullyDryBandCopiesItsInputAndKeepsRecording) {
  _band.use_filter().set_type_val(4);
  _band.use_filter().set_cutoff_val(100);  // would cut the tone hard
  _band.use_dry_wet().set_wet_val(0);
  _band.clear_buffers();
  EXPECT_FALSE(_band.use_dry_wet().need_band_processing());
  const auto in = dsptest::make_sine(3000, FS, 4096, 0.5);
  const auto out = render(in);
  for (size_t i = 0; i < in.size(); ++i) {
    ASSERT_EQ(out[i], in[i]) << i;
  }
  EXPECT_EQ(dly().get_pos(), 64);
  _band.use_dry_wet().set_wet_val(1);
  std::vector<float> blk(64, 0.25f);
  int blocks = 0;
  do {
    render(blk);
    ++blocks;
  } while (_band.use_dry_wet().get_fade_remain() != 0);
  EXPECT_EQ(blocks, 4);
}

TEST_F(BandStageTest, WetChangeDuringAFadeWaitsForItsEnd) {
  _band.use_dry_wet().set_wet_val(0.5f);
  _band.clear_buffers();
  std::vector<float> blk(64, 0.0f);
  render(blk);
  EXPECT_EQ(_band.use_dry_wet().get_fade_remain(), 0);  // after a clear the mix starts at its value
  EXPECT_EQ(_band.use_dry_wet().get_wet_cur(), 0.5f);
  _band.use_dry_wet().set_wet_val(1.0f);
  render(blk);  // the fade from 0.5 to 1 has begun
  _band.use_dry_wet().set_wet_val(0.25f);
  render(blk);
  render(blk);
  EXPECT_EQ(_band.use_dry_wet().get_wet_cur(), 1.0f);
  render(blk);  // the fade to 1 ends with this block
  render(std::vector<float>(20, 0.0f));
  EXPECT_EQ(_band.use_dry_wet().get_wet_cur(), 0.25f);
  EXPECT_EQ(_band.use_dry_wet().get_fade_remain(), 256 - 20);
}

TEST_F(BandStageTest, FilterDefaultsAndTypeRounding) {
  auto& m = _band.use_filter().use_filter().use_module(0);
  std::vector<float> blk(64, 0.0f);
  render(blk);
  EXPECT_EQ(m.get_type(), 4);
  EXPECT_EQ(m.get_freq(), 20480);
  EXPECT_FLOAT_EQ(m.get_reso(), 0.25f);
  EXPECT_FLOAT_EQ(m.get_fatness(), 0.5f);
  for (const auto& [val, type] : {std::pair{2.5, 3}, {2.49, 2}, {28.7, 29}}) {
    _band.use_filter().set_type_val(val);
    for (int i = 0; i < 3; ++i) {
      render(blk);
    }
    auto& f = _band.use_filter().use_filter();
    EXPECT_EQ(f.use_module(f.get_active_index()).get_type(), type) << val;
  }
}

// All four bands and the links, through the effect.
class EffectLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    _fx = std::make_unique<Effect>(_b._bus, _tu);
    _fx->init();
    _fx->set_sample_freq(FS);
    _fx->set_default_state();
    _fx->clear_buffers();
  }
  void run(int blocks = 1) {
    for (int i = 0; i < blocks; ++i) {
      _fx->process_block_stereo(64);
    }
  }
  float band_freq(int b) {
    auto& d = _fx->use_band(b).use_filter().use_filter();
    return d.use_module(d.get_active_index()).get_freq();
  }
  BandTestBench _b;
  rezi::TimeUnit _tu;
  std::unique_ptr<Effect> _fx;
};

TEST_F(EffectLinkTest, LinkedCutoffsFollowBandOne) {
  const struct {
    double _mode;
    double _ratio;
    float _f1;
    float _f[3];
  } case_arr[] = {
    {1, 0.5, 1000, {1500, 2000, 2500}},       {1, -0.5, 1000, {875, 750, 625}},
    {0, 1, 1000, {2000, 4000, 8000}},         {0, 0.5, 1000, {1414.2136f, 2000, 2828.4271f}},
    {1, -1, 40, {30, 20, 20}},                {0, 1, 4000, {8000, 16000, 20480}},
  };
  BandsLinkStage& link = _fx->use_link_stage();
  for (const auto& c : case_arr) {
    link.set_freq_link_val(1);
    link.set_freq_link_mode_val(c._mode);
    link.set_ratio_val(c._ratio);
    _fx->use_band(0).use_filter().set_cutoff_val(c._f1);
    run(2);
    EXPECT_FLOAT_EQ(band_freq(0), c._f1);
    for (int b = 1; b < 4; ++b) {
      EXPECT_NEAR(band_freq(b), c._f[b - 1], 0.01) << c._mode << " " << c._ratio << " " << b;
    }
  }
  // Link off: each band keeps its own cutoff whatever band 1 does.
  link.set_freq_link_val(0);
  _fx->use_band(2).use_filter().set_cutoff_val(333);
  _fx->use_band(0).use_filter().set_cutoff_val(5000);
  run(1);
  EXPECT_FLOAT_EQ(band_freq(2), 333);
}

TEST_F(EffectLinkTest, LinkedDelaysAreQuartersOfBandOne) {
  _tu.set_tempo(120);
  _fx->use_link_stage().set_delay_link_val(1);
  _fx->use_band(0).use_tap_delay().set_delay_beats_val(1);
  for (int b = 1; b < 4; ++b) {
    _fx->use_band(b).use_tap_delay().set_delay_beats_val(3);  // ignored while linked
  }
  run(2);
  for (int b = 0; b < 4; ++b) {
    EXPECT_DOUBLE_EQ(_fx->use_band(b).use_tap_delay().get_target_delay(), FS * 0.125 * (b + 1));
  }
  // After the default state both links are off and the mode is harmonic.
  _fx->set_default_state();
  run(1);
  EXPECT_FALSE(_fx->use_link_stage().get_delay_link_flag());
  EXPECT_FALSE(_fx->use_link_stage().get_freq_link_flag());
  EXPECT_TRUE(_fx->use_link_stage().is_harmonic_mode());
  EXPECT_EQ(_fx->use_link_stage().get_ratio(), 0.0f);
}

// A band starts on the small ring and moves to the full one when a longer delay asks for it: from
// then on it reads what a ring full from the start reads, for every delay the small ring still
// held and every frame written since, and silence further back (what it never kept).
TEST(TapDlyMem, MovedToTheFullRingReadsWhatAFullRingFromTheStartReads) {
  struct Case {
    long block;
    long before;  // frames written on the small ring
    bool cleared;  // after 5000 frames written and cleared (a clear leaves the old frames in place)
  };
  const Case cases[] = {{7, 0, false},     {7, 100, false},    {64, 3000, false}, {64, 4096, false},
                        {128, 4100, false}, {128, 10000, false}, {64, 50000, false}, {7, 4095, false},
                        {64, 0, true},      {7, 1000, true},     {128, 5000, true}};
  const auto input = [](long i) { return float(i % 997 + 1) * 1e-3f; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "block " << c.block << ", " << c.before << " frames before"
                                    << (c.cleared ? ", cleared" : ""));
    TapDlyMem full;
    TapDlyMem moved;
    for (TapDlyMem* m : {&full, &moved}) {
      m->set_max_dly_time(4.0f);
      m->set_sample_freq(FS);
    }
    full.want_full();
    full.init();
    moved.init();
    ASSERT_EQ(moved.get_buf_size(), TapDlyMem::SMALL_SIZE);
    long written = 0;
    std::vector<float> blk(size_t(c.block));
    const auto write = [&](long n) {
      for (long end = written + n; written < end;) {
        const long len = std::min(c.block, end - written);
        for (long i = 0; i < len; ++i) blk[size_t(i)] = input(written + i);
        for (TapDlyMem* m : {&full, &moved}) {
          m->process(blk.data(), len);
          m->process_post();
        }
        written += len;
      }
    };
    const auto read = [](TapDlyMem& m, long d) {
      const long pos = m.get_write_pos() - d;
      m.before_read(pos, 1);
      return m.use_buffer_data()[pos & m.get_buf_mask()];
    };
    if (c.cleared) {
      write(5000);
      for (TapDlyMem* m : {&full, &moved}) m->clear_buffers();
      written = 0;
    }
    write(c.before);
    moved.make_full();
    EXPECT_EQ(moved.get_buf_size(), TapDlyMem::SMALL_SIZE) << "the audio thread moves at its next block";
    EXPECT_TRUE(moved.process_post());
    for (long after : {c.block, 300000L}) {
      write(after - (written - c.before));
      ASSERT_EQ(moved.get_buf_size(), full.get_buf_size());
      const long kept = std::min(c.before, TapDlyMem::SMALL_SIZE) + (written - c.before);
      long wrong = 0;
      for (long d = 1; d < full.get_buf_size(); ++d) {
        const float want = d <= kept ? read(full, d) : 0.0f;
        wrong += read(moved, d) != want;
      }
      EXPECT_EQ(wrong, 0) << written - c.before << " frames after";
    }
  }
}

}  // namespace
