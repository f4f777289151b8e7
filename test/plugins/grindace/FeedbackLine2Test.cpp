#include "grindace/FeedbackLine2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "../../lib/rezi/mod/StubDsp.h"
#include "grindace/ParamBandFbk.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

struct Stereo {
  std::vector<float> l;
  std::vector<float> r;
  explicit Stereo(long n) : l(size_t(n), 0.0f), r(size_t(n), 0.0f) {}
};

enum Par { AMOUNT = 0, PITCH, SPREAD };

class Rig {
public:
  explicit Rig(float fs = 44100) : _fs(fs) {
    EXPECT_EQ(_fbk.init(_plugin, _bufs->arr), 0);
    _fbk.set_sample_freq(fs);
    _fbk.set_default_state();
    for (int b = 0; b < 4; ++b) {
      _fbk.notify_band_cutoff(5, 20000, b);
    }
    _fbk.notify_tone_filter_color(0);  // colours up to 0.5 leave the loop gain alone
  }
  // Real value of parameter k of band b.
  void set(int band, Par k, double v) { _plugin_ptr->use_param(4 * band + int(k)).set_val(v); }
  FeedbackLine2& fbk() { return _fbk; }

  // Sub-blocks of 128, cut into the granted pieces: band_in is mixed with the feedback of band,
  // rec is what gets recorded as the effect's output. With cuts, each granted piece is mixed in
  // parts of those lengths in turn. With mono, the granted pieces it marks (in turn) take the
  // mono road, the left channel only; each_piece (if any) is called before each piece's mix.
  Stereo run(const Stereo& band_in, const Stereo& rec, int band, const std::vector<long>& cuts = {},
             const std::vector<bool>& mono = {}, void (*each_piece)(FeedbackLine2&) = nullptr) {
    const long len = long(band_in.l.size());
    Stereo out = band_in;
    WorkBufArray& buf = _bufs->arr;
    for (long sub = 0; sub < len; sub += 128) {
      _fbk.tick();
      const long sub_len = std::min<long>(128, len - sub);
      for (long pos = sub; pos < sub + sub_len;) {
        const long k = _fbk.start_block(sub + sub_len - pos);
        grants.push_back(k);
        float* in_arr[2] = {&buf[14][0], &buf[15][0]};
        std::copy_n(out.l.data() + pos, k, in_arr[0]);
        std::copy_n(out.r.data() + pos, k, in_arr[1]);
        if (each_piece != nullptr) each_piece(_fbk);
        if (!mono.empty() && mono[grants.size() % mono.size()]) {
          if (_fbk.is_active(band)) _fbk.mix_feedback_mono(in_arr[0], k, band);
          std::copy_n(in_arr[0], k, out.l.data() + pos);
          if (_fbk.is_active()) _fbk.read_feedback_mono(rec.l.data() + pos, k);
          _fbk.end_block(k);
          pos += k;
          continue;
        }
        for (long done = 0; done < k && _fbk.is_active(band);) {
          const long part = cuts.empty() ? k : std::min(k - done, cuts[size_t(grants.size() + done) % cuts.size()]);
          float* part_arr[2] = {in_arr[0] + done, in_arr[1] + done};
          _fbk.mix_feedback_stereo(part_arr, part, band);
          done += part;
        }
        std::copy_n(in_arr[0], k, out.l.data() + pos);
        std::copy_n(in_arr[1], k, out.r.data() + pos);
        if (_fbk.is_active()) {
          const float* rec_arr[2] = {rec.l.data() + pos, rec.r.data() + pos};
          _fbk.read_feedback_stereo(rec_arr, k);
        }
        _fbk.end_block(k);
        pos += k;
      }
    }
    return out;
  }

  // The mono road: left line only.
  std::vector<float> run_mono(const std::vector<float>& band_in, const std::vector<float>& rec, int band) {
    const long len = long(band_in.size());
    std::vector<float> out = band_in;
    WorkBufArray& buf = _bufs->arr;
    for (long sub = 0; sub < len; sub += 128) {
      _fbk.tick();
      const long sub_len = std::min<long>(128, len - sub);
      for (long pos = sub; pos < sub + sub_len;) {
        const long k = _fbk.start_block(sub + sub_len - pos);
        std::copy_n(out.data() + pos, k, &buf[14][0]);
        if (_fbk.is_active(band)) {
          _fbk.mix_feedback_mono(&buf[14][0], k, band);
        }
        std::copy_n(&buf[14][0], k, out.data() + pos);
        if (_fbk.is_active()) {
          _fbk.read_feedback_mono(rec.data() + pos, k);
        }
        _fbk.end_block(k);
        pos += k;
      }
    }
    return out;
  }

  // Undoes init and starts again on a fresh parameter registry.
  void reinit() {
    _fbk.restore();
    _plugin2 = std::make_unique<rezi::test::StubDsp>();
    EXPECT_EQ(_fbk.init(*_plugin2, _bufs->arr), 0);
    _fbk.set_sample_freq(_fs);
    _fbk.set_default_state();
    for (int b = 0; b < 4; ++b) {
      _fbk.notify_band_cutoff(5, 20000, b);
    }
    _fbk.notify_tone_filter_color(0);
    _plugin_ptr = _plugin2.get();
  }

  std::vector<long> grants;

private:
  float _fs;
  rezi::test::StubDsp _plugin;
  std::unique_ptr<rezi::test::StubDsp> _plugin2;
  rezi::test::StubDsp* _plugin_ptr = &_plugin;
  std::unique_ptr<AlignedBufs> _bufs = std::make_unique<AlignedBufs>();
  FeedbackLine2 _fbk;
};

constexpr long settle = 8000;  // delay glide (0.1 s) and tap ramp done
constexpr long echo_len = settle + 2000;

// Band input silent (no ducking), an impulse recorded on the left at `settle`.
Stereo impulse_echo(Rig& rig, int band) {
  Stereo in(echo_len);
  Stereo rec(echo_len);
  rec.l[settle] = 1;
  return rig.run(in, rec, band);
}

long peak_pos(const std::vector<float>& v, long from) {
  return long(std::max_element(v.begin() + from, v.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }) -
              v.begin());
}

TEST(FeedbackLine2Test, GrantsFollowTheShortestTap) {
  struct Case {
    float amount;
    double pitch;
    long request;
    long grant;
  };
  for (const Case c : {Case{0, 256, 300, 300}, Case{0, 256, 600, 512}, Case{1, 1024, 128, 42}, Case{1, 256, 128, 42}}) {
    SCOPED_TRACE(testing::Message() << c.amount << " " << c.pitch << " " << c.request);
    Rig rig;
    rig.set(1, AMOUNT, c.amount);
    rig.set(1, PITCH, c.pitch);
    rig.fbk().tick();
    EXPECT_EQ(rig.fbk().is_active(), c.amount > 0);
    EXPECT_EQ(rig.fbk().start_block(c.request), c.grant);
  }
  // Inactive lines neither record nor move.
  Rig rig;
  Stereo x(2000);
  rig.run(x, x, 0);
  EXPECT_EQ(rig.fbk().use_line(0).get_write_pos(), 0);
  EXPECT_EQ(rig.fbk().use_line(1).get_write_pos(), 0);
}

TEST(FeedbackLine2Test, GainAndLoopNormalisation) {
  struct Case {
    float amount_0;
    float amount_1;
    float gain_0;
    float norm;
  };
  for (const Case c : {Case{0.5f, 0, 0.2f, 1}, Case{1, 0, 1, 1}, Case{1, 1, 1, float(1 / std::sqrt(2.0))},
                       Case{0.25f, 0, (2.0f - 1) / 15, 1}}) {
    Rig rig;
    rig.set(0, AMOUNT, c.amount_0);
    rig.set(1, AMOUNT, c.amount_1);
    rig.fbk().tick();
    rig.fbk().start_block(128);
    EXPECT_NEAR(rig.fbk().use_band(0).get_fbk_gain(), c.gain_0, 1e-6);
    EXPECT_NEAR(rig.fbk().get_loop_norm(), c.norm, 1e-6);
  }
}

TEST(FeedbackLine2Test, EchoComesAtTheBandDelay) {
  struct Case {
    float fs;
    double pitch;
    long delay;
  };
  for (const Case c : {Case{44100, 100, 441}, Case{48000, 64, 750}, Case{44100, 1024, 43}}) {
    SCOPED_TRACE(c.pitch);
    Rig rig(c.fs);
    rig.set(2, AMOUNT, 1);
    rig.set(2, PITCH, c.pitch);
    const Stereo out = impulse_echo(rig, 2);
    const long p = peak_pos(out.l, settle);
    EXPECT_NEAR(double(p - settle), double(c.delay), 1.0);
    // Negative loop polarity; spread 0 gives both channels the mean.
    EXPECT_LT(out.l[size_t(p)], -0.15f);
    EXPECT_NEAR(out.r[size_t(p)], out.l[size_t(p)], 1e-6);
    EXPECT_NEAR(rig.fbk().use_band(2).get_delay_time(), 1.0 / c.pitch, 1e-6);
  }
}

// Echo level against amount 1, colour 0.5, master volume 1, spread 0.
TEST(FeedbackLine2Test, EchoLevelFollowsAmountColourAndVolume) {
  const auto echo = [](float amount, float color, float master, float spread, bool right) {
    Rig rig;
    rig.set(0, AMOUNT, amount);
    rig.set(0, PITCH, 100);
    rig.set(0, SPREAD, spread);
    rig.fbk().notify_tone_filter_color(color);
    rig.fbk().notify_master_vol(master);
    const Stereo out = impulse_echo(rig, 0);
    const std::vector<float>& v = right ? out.r : out.l;
    return std::fabs(v[size_t(settle + 441)]);
  };
  const double ref = echo(1, 0.5f, 1, 0, false);
  ASSERT_GT(ref, 0.15);
  struct Case {
    float amount;
    float color;
    float master;
    float spread;
    bool right;
    double ratio;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 1, 0, false, 0.2},   {1, 0.75f, 1, 0, false, std::sqrt(0.5)}, {1, 1, 1, 0, false, 0.5},
      {1, 0.2f, 1, 0, false, 1},        {1, 0.5f, 0, 0, false, 0},               {1, 0.5f, 0.5f, 0, false, 2},
      {1, 0.5f, 1, -1, true, 2},        {1, 0.5f, 1, -1, false, 0},              {1, 0.5f, 1, 1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " " << c.color << " " << c.master << " " << c.spread);
    EXPECT_NEAR(echo(c.amount, c.color, c.master, c.spread, c.right) / ref, c.ratio, 1e-3);
  }
}

TEST(FeedbackLine2Test, SettingsMovedOnASettledLineTakeEffect) {
  // A change of the loop's settings alone, the delay long settled, reaches the next mix call.
  struct Case {
    const char* what;
    void (*change)(FeedbackLine2&);
    double ratio;
  };
  const Case cases[] = {
      {"master", [](FeedbackLine2& f) { f.notify_master_vol(0.5f); }, 2},
      {"colour", [](FeedbackLine2& f) { f.notify_tone_filter_color(1); }, 0.5},
      {"band volume", [](FeedbackLine2& f) { f.notify_band_vol(0.5f, 0); }, 2},
  };
  const auto echo = [](void (*change)(FeedbackLine2&)) {
    Rig rig;
    rig.set(0, AMOUNT, 1);
    rig.set(0, PITCH, 100);
    const Stereo quiet(settle);
    rig.run(quiet, quiet, 0);
    if (change != nullptr) change(rig.fbk());
    const Stereo out = impulse_echo(rig, 0);
    return std::fabs(out.l[size_t(settle + 441)]);
  };
  const double ref = echo(nullptr);
  ASSERT_GT(ref, 0.15);
  for (const Case& c : cases) {
    EXPECT_NEAR(echo(c.change) / ref, c.ratio, 1e-3) << c.what;
  }
}

TEST(FeedbackLine2Test, TheLineTurnsOnAndOffWithTheAmountsInOneRun) {
  // One line, its amounts moved between runs: the line is on from the tick that follows an
  // amount above zero on any band, off again once every amount is back to zero, and the echo
  // comes and goes with it.
  const struct {
    float amount[4];
    int band;  // the band whose echo is heard
    bool active;
  } steps[] = {{{0, 0, 0, 0}, 0, false}, {{0, 0, 1, 0}, 2, true},  {{0, 0, 0, 0}, 2, false},
               {{0, 0, 0, 1}, 3, true},  {{1, 0, 0, 1}, 0, true},  {{0, 0, 0, 0}, 0, false}};
  Rig rig;
  for (int b = 0; b < 4; ++b) rig.set(b, PITCH, 100);
  for (const auto& st : steps) {
    for (int b = 0; b < 4; ++b) rig.set(b, AMOUNT, st.amount[b]);
    const Stereo out = impulse_echo(rig, st.band);
    EXPECT_EQ(rig.fbk().is_active(), st.active) << st.band;
    const float e = std::fabs(out.l[size_t(settle + 441)]);
    if (st.active) {
      EXPECT_GT(e, 0.1f) << st.band;  // two bands on share the loop: 1/sqrt(2) of one
    } else {
      EXPECT_EQ(e, 0.0f) << st.band;
    }
  }
}

TEST(FeedbackLine2Test, BandLimitsFollowTheEdges) {
  // Band 0 (5 Hz to 200 Hz): 80 Hz high-pass and 300 Hz low-pass, so a 2 kHz feedback is far
  // below a 150 Hz one.
  const auto level = [](double f) {
    Rig rig;
    rig.set(0, AMOUNT, 1);
    rig.set(0, PITCH, 100);
    rig.fbk().notify_band_cutoff(5, 200, 0);
    const long n = 16384;
    Stereo in(n);
    Stereo rec(n);
    rec.l = dsptest::make_sine(f, 44100, n, 0.1);
    rec.r = rec.l;
    const Stereo out = rig.run(in, rec, 0);
    return dsptest::tone_amp(out.l.data() + n / 2, n / 2, f, 44100) / 0.1;
  };
  const double g150 = level(150);
  const double g2000 = level(2000);
  EXPECT_NEAR(dsptest::to_db(g150), -20 * std::log10(std::sqrt(1 + std::pow(80.0 / 150, 2)) *
                                                      std::sqrt(1 + std::pow(150.0 / 300, 2))), 0.3);
  EXPECT_LT(dsptest::to_db(g2000 / g150), -12);
}

TEST(FeedbackLine2Test, FeedbackIsDuckedUnderTheBandInput) {
  struct Case {
    bool link;
    bool left_silent;
  };
  const long n = 32768;
  const auto run = [n](bool link, bool left_silent, bool with_input) {
    Rig rig;
    rig.set(0, AMOUNT, 1);
    rig.set(0, PITCH, 100);
    rig.fbk().notify_stereo_link(link);
    Stereo in(n);
    if (with_input) {
      in.r = dsptest::make_sine(1000, 44100, n, 0.5);
      in.l = left_silent ? std::vector<float>(size_t(n), 0.0f) : in.r;
    }
    Stereo rec(n);
    rec.l = dsptest::make_sine(300, 44100, n, 0.2);
    rec.r = rec.l;
    const Stereo out = rig.run(in, rec, 0);
    return std::pair(dsptest::tone_amp(out.l.data() + n / 2, n / 2, 300, 44100),
                     dsptest::tone_amp(out.r.data() + n / 2, n / 2, 300, 44100));
  };
  const double u = run(false, false, false).first;  // no input: full level
  ASSERT_GT(u, 0.1);
  ASSERT_LT(u, 0.25);
  // Ducked: scaled by half the feedback-to-input RMS ratio, 0.5 u / 0.5.
  const auto both = run(false, false, true);
  EXPECT_NEAR(both.first / (u * u), 1, 0.05);
  EXPECT_NEAR(both.second / (u * u), 1, 0.05);
  const auto unlinked = run(false, true, true);
  EXPECT_NEAR(unlinked.first / u, 1, 0.01);
  EXPECT_NEAR(unlinked.second / (u * u), 1, 0.05);
  // Linked: each side compares with the mean input power, half of the right one.
  const auto linked = run(true, true, true);
  EXPECT_NEAR(linked.first / (u * u * std::sqrt(2.0)), 1, 0.05);
  EXPECT_NEAR(linked.second / (u * u * std::sqrt(2.0)), 1, 0.05);
}

// The ducked mix four samples at a time, each lane as alone: a granted piece mixed whole
// against the same piece mixed in parts of one to seven samples (a short last group of up to
// three lanes), linked and not, the feedback loud against the input and quiet under it, and
// the input silent on one side (its level under the threshold), bit for bit.
TEST(FeedbackLine2Test, TheMixInPartsIsTheMixWholeBitForBit) {
  const long n = 6000;
  for (bool link : {false, true}) {
    for (float in_level : {0.0f, 0.05f, 0.8f}) {
      Stereo out[2] = {Stereo(n), Stereo(n)};
      for (int way = 0; way < 2; ++way) {
        Rig rig;
        rig.set(1, AMOUNT, 1);
        rig.set(1, PITCH, 200);
        rig.set(1, SPREAD, 0.3);
        rig.fbk().notify_stereo_link(link);
        Stereo in(n);
        in.l = dsptest::noise(n, 7);
        in.r = std::vector<float>(size_t(n), 0.0f);
        for (long i = 0; i < n; ++i) in.l[size_t(i)] *= in_level;
        Stereo rec(n);
        rec.l = dsptest::noise(n, 8);
        rec.r = dsptest::noise(n, 9);
        out[way] = rig.run(in, rec, 1, way == 0 ? std::vector<long>{} : std::vector<long>{1, 2, 3, 5, 4, 7, 6});
      }
      ASSERT_EQ(std::memcmp(out[0].l.data(), out[1].l.data(), sizeof(float) * size_t(n)), 0) << link << " " << in_level;
      ASSERT_EQ(std::memcmp(out[0].r.data(), out[1].r.data(), sizeof(float) * size_t(n)), 0) << link << " " << in_level;
      EXPECT_GT(dsptest::rms(out[0].r.data() + n / 2, n / 2), 1e-3);
    }
  }
}

// A split glide moves one edge of a band, or moves one past a clamp, while the other shelf's
// frequency stays: the line keeping that shelf's coefficients gives what designing both shelves
// again at each move gives (the kept shelf's frequency moved away and back through an empty mix
// before each move, the delay settled), bit for bit.
TEST(FeedbackLine2Test, AShelfWhoseFrequencyStaysGivesWhatItsDesignAgainGives) {
  const struct {
    const char* what;
    float low[2];  // the low edge from, to
    float high[2];
  } cases[] = {
      {"high edge glides", {300, 300}, {900, 3000}},
      {"low edge glides, high past the cap", {200, 1500}, {6000, 9000}},
  };
  const long n = 4096;
  const long seg = 256;
  Stereo in(n);
  in.l = dsptest::noise(n, 11);
  in.r = dsptest::noise(n, 12);
  for (float& x : in.l) x *= 0.1f;
  for (float& x : in.r) x *= 0.1f;
  Stereo rec(n);
  rec.l = dsptest::noise(n, 13);
  rec.r = dsptest::noise(n, 14);
  for (const auto& c : cases) {
    Stereo out[2] = {Stereo(n), Stereo(n)};
    for (int way = 0; way < 2; ++way) {
      Rig rig;
      rig.set(2, AMOUNT, 1);
      rig.set(2, PITCH, 300);
      rig.set(2, SPREAD, 0.2);
      rig.fbk().notify_band_cutoff(c.low[0], c.high[0], 2);
      const Stereo quiet(settle);
      rig.run(quiet, quiet, 2);
      for (long pos = 0; pos < n; pos += seg) {
        const float t = float(pos) / float(n - seg);
        const float low = c.low[0] + t * (c.low[1] - c.low[0]);
        const float high = c.high[0] + t * (c.high[1] - c.high[0]);
        if (way == 1) {
          rig.fbk().notify_band_cutoff(low * 0.5f, high * 0.5f, 2);
          float spare[2][4] = {};
          float* spare_arr[2] = {spare[0], spare[1]};
          rig.fbk().mix_feedback_stereo(spare_arr, 0, 2);
        }
        rig.fbk().notify_band_cutoff(low, high, 2);
        Stereo part_in(seg);
        Stereo part_rec(seg);
        std::copy_n(in.l.data() + pos, seg, part_in.l.data());
        std::copy_n(in.r.data() + pos, seg, part_in.r.data());
        std::copy_n(rec.l.data() + pos, seg, part_rec.l.data());
        std::copy_n(rec.r.data() + pos, seg, part_rec.r.data());
        const Stereo part = rig.run(part_in, part_rec, 2);
        std::copy_n(part.l.data(), seg, out[way].l.data() + pos);
        std::copy_n(part.r.data(), seg, out[way].r.data() + pos);
      }
    }
    EXPECT_EQ(std::memcmp(out[0].l.data(), out[1].l.data(), sizeof(float) * size_t(n)), 0) << c.what;
    EXPECT_EQ(std::memcmp(out[0].r.data(), out[1].r.data(), sizeof(float) * size_t(n)), 0) << c.what;
    EXPECT_GT(dsptest::rms(out[0].l.data() + n / 2, n / 2) - dsptest::rms(in.l.data() + n / 2, n / 2), 1e-4)
        << c.what;
  }
}

// The stereo road keeps its filters' lanes from call to call: runs broken by mono pieces, with
// the colour moved on the way, give what the same runs give when each piece re-reads the
// filters (a colour set to the one it has before each piece), bit for bit; and a clear
// forgets what the filters held: noise then a clear gives what silence then a clear gives.
TEST(FeedbackLine2Test, KeptFilterLanesFollowMonoPiecesAndClears) {
  const long n = 6000;
  auto make_rig = [](Rig& rig) {
    rig.set(2, AMOUNT, 1);
    rig.set(2, PITCH, 300);
    rig.set(2, SPREAD, 0.2);
  };
  Stereo in(n);
  in.l = dsptest::noise(n, 3);
  in.r = dsptest::noise(n, 4);
  Stereo rec(n);
  rec.l = dsptest::noise(n, 5);
  rec.r = dsptest::noise(n, 6);
  const std::vector<bool> mono_arr[] = {{}, {false, false, true}, {true, false}};
  for (const std::vector<bool>& mono : mono_arr) {
    Stereo out[2] = {Stereo(n), Stereo(n)};
    for (int way = 0; way < 2; ++way) {
      Rig rig;
      make_rig(rig);
      void (*reread)(FeedbackLine2&) = nullptr;
      if (way == 1) reread = [](FeedbackLine2& f) { f.notify_tone_filter_color(0); };
      rig.run(in, rec, 2, {}, mono, reread);
      rig.fbk().notify_tone_filter_color(1);
      if (way == 1) reread = [](FeedbackLine2& f) { f.notify_tone_filter_color(1); };
      out[way] = rig.run(in, rec, 2, {}, mono, reread);
    }
    ASSERT_EQ(std::memcmp(out[0].l.data(), out[1].l.data(), sizeof(float) * size_t(n)), 0) << mono.size();
    ASSERT_EQ(std::memcmp(out[0].r.data(), out[1].r.data(), sizeof(float) * size_t(n)), 0) << mono.size();
    EXPECT_GT(dsptest::rms(out[0].r.data() + n / 2, n / 2), 1e-3);
  }
  Stereo out[2] = {Stereo(n), Stereo(n)};
  for (int way = 0; way < 2; ++way) {
    Rig rig;
    make_rig(rig);
    const Stereo quiet(n);
    rig.run(way == 0 ? in : quiet, way == 0 ? rec : quiet, 2);
    rig.fbk().clear_buffers();
    out[way] = rig.run(in, rec, 2);
  }
  ASSERT_EQ(std::memcmp(out[0].l.data(), out[1].l.data(), sizeof(float) * size_t(n)), 0);
  ASSERT_EQ(std::memcmp(out[0].r.data(), out[1].r.data(), sizeof(float) * size_t(n)), 0);
}

TEST(FeedbackLine2Test, MonoEchoAndRestartAfterRestore) {
  const auto mono_echo = [](Rig& rig) {
    rig.set(3, AMOUNT, 1);
    rig.set(3, PITCH, 100);
    std::vector<float> in(size_t(echo_len), 0.0f);
    std::vector<float> rec(size_t(echo_len), 0.0f);
    rec[size_t(settle)] = 1;
    return rig.run_mono(in, rec, 3);
  };
  Rig rig;
  const std::vector<float> first = mono_echo(rig);
  const long p = peak_pos(first, settle);
  EXPECT_NEAR(double(p - settle), 441, 1.0);
  // Mono takes the left delayed signal at full level (no spread): twice the stereo mean.
  Rig stereo;
  stereo.set(3, AMOUNT, 1);
  stereo.set(3, PITCH, 100);
  const Stereo st = impulse_echo(stereo, 3);
  EXPECT_NEAR(first[size_t(p)], 2 * st.l[size_t(p)], 1e-5);
  rig.reinit();
  const std::vector<float> again = mono_echo(rig);
  EXPECT_EQ(peak_pos(again, settle), p);
  EXPECT_NEAR(again[size_t(p)], first[size_t(p)], 1e-5);
}

TEST(FeedbackLine2Test, ParameterTexts) {
  ParamBandFbkPitch pitch;
  pitch.init(256, 0, 3);
  char txt[64];
  pitch.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "B4 Fdbk Freq");
  EXPECT_NEAR(pitch.get_val_norm(), 2.0 / 3, 1e-6);
  EXPECT_NEAR(pitch.denormalize_val(2.0f / 3), 256, 1e-3);
  pitch.print_val(txt, sizeof(txt));
  EXPECT_STREQ(txt, "256.0");
  bool ok = false;
  EXPECT_EQ(pitch.scan_val("8", ok), 16);
  EXPECT_TRUE(ok);
  ok = false;
  pitch.scan_val("nan", ok);
  EXPECT_FALSE(ok);

  ParamBandFbkSpread spread;
  spread.init(0, 0, 0);
  spread.print_val(txt, sizeof(txt), -1);
  EXPECT_STREQ(txt, "-100.0");
  ok = false;
  EXPECT_EQ(spread.scan_val("-250", ok), -1);
  EXPECT_TRUE(ok);
  ParamBandFbkAmount amount;
  amount.init(0, 0, 1);
  amount.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "B2 Fdbk Amnt");
  amount.print_val(txt, sizeof(txt), 0.123);
  EXPECT_STREQ(txt, "12.3");
  ok = false;
  EXPECT_EQ(amount.scan_val("150", ok), 1);
  ok = false;
  amount.scan_val("inf", ok);
  EXPECT_FALSE(ok);
}

}  // namespace
