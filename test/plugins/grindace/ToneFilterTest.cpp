#include "grindace/ToneFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "lib/dsp/SignalMeasure.h"

namespace {

// Gain in dB of the filter at f, from a steady sine through the left and right channels.
double gain_db(ToneFilter& tf, double f, float fs) {
  tf.clear_buffers();
  const long len = 16384;
  std::vector<float> l = dsptest::make_sine(f, fs, len, 0.25);
  std::vector<float> r = l;
  for (long pos = 0; pos < len; pos += 128) {
    float* chn[2] = {l.data() + pos, r.data() + pos};
    tf.process_block_stereo(chn, 128);
  }
  const long h = len / 2;
  const double gl = dsptest::tone_amp(l.data() + h, h, f, fs) / 0.25;
  const double gr = dsptest::tone_amp(r.data() + h, h, f, fs) / 0.25;
  EXPECT_NEAR(gl, gr, 1e-6 * std::max(gl, 1.0));
  return dsptest::to_db(gl);
}

ToneFilter make(float color, float freq, float fs) {
  ToneFilter tf;
  tf.set_sample_freq(fs);
  tf.set_color(color);
  tf.set_freq(freq);
  tf.update();
  return tf;
}

TEST(ToneFilterTest, CheckpointsAtTwoKilohertz) {
  struct Case {
    float color;
    double f;
    double db;
    double tol;
  };
  const Case cases[] = {
      {0.5f, 2000, -3.01, 0.05},  {0.5f, 4000, -49.6, 0.5},   {0.75f, 2000, 6, 0.5},  {0.75f, 100, -3, 0.2},
      {1.0f, 2000, 15, 0.5},      {1.0f, 100, -6, 0.2},       {0.1f, 2000, -4.1, 0.3}, {0.1f, 16000, -17, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << c.color << " at " << c.f);
    ToneFilter tf = make(c.color, 2000, 44100);
    ASSERT_TRUE(tf.is_enabled());
    EXPECT_NEAR(gain_db(tf, c.f, 44100), c.db, c.tol);
  }
}

TEST(ToneFilterTest, ColourZeroPassesUnchanged) {
  for (float freq : {2000.0f, 5000.0f, 8000.0f}) {
    ToneFilter tf = make(0, freq, 44100);
    EXPECT_FALSE(tf.is_enabled());
    std::vector<float> x = dsptest::noise(256, 5);
    const std::vector<float> ref = x;
    tf.process_block_mono(x.data(), 256);
    float* chn[2] = {x.data(), x.data() + 128};
    tf.process_block_stereo(chn, 128);
    EXPECT_EQ(x, ref);
  }
}

TEST(ToneFilterTest, FrequencyAtTheRateLimit) {
  // 16 kHz: limit 7600 Hz, so 8000 Hz is off and the sections above the limit are held there.
  ToneFilter off = make(0.5f, 8000, 16000);
  EXPECT_FALSE(off.is_enabled());
  ToneFilter on = make(0.1f, 7000, 16000);
  ASSERT_TRUE(on.is_enabled());
  for (double f : {100.0, 1000.0, 5000.0, 7500.0}) {
    const double g = gain_db(on, f, 16000);
    EXPECT_TRUE(std::isfinite(g));
    EXPECT_LT(g, 0.1) << f;
  }
}

TEST(ToneFilterTest, ReenablingStartsFromClearedStates) {
  ToneFilter tf = make(1.0f, 2000, 44100);
  std::vector<float> x = dsptest::make_sine(2000, 44100, 512, 0.5);
  tf.process_block_mono(x.data(), 512);
  tf.set_color(0);
  tf.update();
  ASSERT_FALSE(tf.is_enabled());
  tf.set_color(1.0f);
  tf.update();
  // Silence in: a filter holding the old ringing would put it out.
  std::vector<float> z(256, 0.0f);
  tf.process_block_mono(z.data(), 256);
  EXPECT_EQ(dsptest::rms(z.data(), 256), 0.0);
}

// The stereo form runs both channels' sections as one chain; each channel must still be what
// the mono form (each section over the block in turn) gives it, bit for bit: different noise
// per channel at several levels, blocks of every remainder of four, the colour and frequency
// changing between blocks (the filter switching off and back on among them) and a clear.
TEST(ToneFilterTest, StereoChannelsAreTheMonoFormBitForBit) {
  struct Setting {
    float color;
    float freq;
  };
  const Setting settings[] = {{0.5f, 2000}, {1.0f, 300}, {0.1f, 12000}, {0, 2000}, {0.75f, 8000}, {0.3f, 21000}};
  const long len = 9000;
  std::vector<float> x[2] = {dsptest::noise(len, 3), dsptest::noise(len, 4)};
  for (long i = 0; i < len; ++i) x[1][size_t(i)] *= (i < len / 2) ? 0.01f : 3.0f;
  std::vector<float> stereo[2] = {x[0], x[1]};
  std::vector<float> mono[2] = {x[0], x[1]};
  ToneFilter st;
  ToneFilter mo[2];
  const long len_arr[] = {1, 7, 512, 2, 13, 64, 3, 101, 4, 333, 5, 128};
  bool filtered = false;
  long pos = 0;
  for (int round = 0; pos < len; ++round) {
    if (round % 4 == 0) {
      const Setting& s = settings[(round / 4) % std::size(settings)];
      for (ToneFilter* tf : {&st, &mo[0], &mo[1]}) {
        tf->set_sample_freq(44100);
        tf->set_color(s.color);
        tf->set_freq(s.freq);
        tf->update();
        if (round == 20) tf->clear_buffers();
      }
    }
    const long n = std::min(len_arr[round % std::size(len_arr)], len - pos);
    float* chn[2] = {stereo[0].data() + pos, stereo[1].data() + pos};
    st.process_block_stereo(chn, int(n));
    for (int c = 0; c < 2; ++c) mo[c].process_block_mono(mono[c].data() + pos, int(n));
    filtered = filtered || st.is_enabled();
    pos += n;
  }
  EXPECT_TRUE(filtered);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(std::memcmp(stereo[c].data(), mono[c].data(), size_t(len) * sizeof(float)), 0) << "channel " << c;
    EXPECT_NE(std::memcmp(stereo[c].data(), x[c].data(), size_t(len) * sizeof(float)), 0) << "channel " << c;
  }
}

// The stereo blocks keep the sections' memories in the chain's lanes from one block to the
// next; the render is that of the memories handed back after every block, bit for bit, at odd
// block lengths, through each change a third and two thirds in: the frequency and the colour
// moving, the filter off and on again, a clear, a new rate, and a mono block (the sections run
// alone, on the left channel) between stereo ones.
TEST(ToneFilterTest, TheChainKeptBetweenStereoBlocksRendersAsHandedBackEachBlock) {
  using Act = void (*)(ToneFilter&, bool&);
  struct Case {
    const char* name;
    Act first;
    Act second;
  };
  const Case cases[] = {
      {"the frequency moves", [](ToneFilter& tf, bool&) { tf.set_freq(900); tf.update(); },
       [](ToneFilter& tf, bool&) { tf.set_freq(6000); tf.update(); }},
      {"the colour moves", [](ToneFilter& tf, bool&) { tf.set_color(0.9f); tf.update(); },
       [](ToneFilter& tf, bool&) { tf.set_color(0.2f); tf.update(); }},
      {"off and on", [](ToneFilter& tf, bool&) { tf.set_color(0); tf.update(); },
       [](ToneFilter& tf, bool&) { tf.set_color(0.6f); tf.update(); }},
      {"clear", [](ToneFilter& tf, bool&) { tf.clear_buffers(); }, [](ToneFilter& tf, bool&) { tf.clear_buffers(); }},
      {"rate", [](ToneFilter& tf, bool&) { tf.set_sample_freq(48000); tf.update(); },
       [](ToneFilter& tf, bool&) { tf.set_sample_freq(44100); tf.update(); }},
      {"a mono block", [](ToneFilter&, bool& mono) { mono = true; }, [](ToneFilter&, bool& mono) { mono = true; }},
  };
  const long len = 9000;
  const std::vector<float> in[2] = {dsptest::noise(len, 5), dsptest::noise(len, 6)};
  const long len_arr[] = {1, 7, 13, 128, 3, 64};
  for (const Case& c : cases) {
    std::vector<float> out[2][2];  // [kept][channel]
    for (int kept = 0; kept < 2; ++kept) {
      ToneFilter tf = make(0.4f, 2500, 44100);
      tf.set_chain_kept(kept != 0);
      out[kept][0] = in[0];
      out[kept][1] = in[1];
      bool mono = false;
      int acts = 0;
      for (long pos = 0, round = 0; pos < len; ++round) {
        if (acts < 2 && pos >= (acts + 1) * len / 3) (acts++ == 0 ? c.first : c.second)(tf, mono);
        const long n = std::min(len_arr[round % std::size(len_arr)], len - pos);
        if (mono) {
          tf.process_block_mono(out[kept][0].data() + pos, int(n));
          mono = false;
        } else {
          float* chn[2] = {out[kept][0].data() + pos, out[kept][1].data() + pos};
          tf.process_block_stereo(chn, int(n));
        }
        pos += n;
      }
      ASSERT_TRUE(tf.is_enabled()) << c.name;
    }
    for (int ch = 0; ch < 2; ++ch) {
      EXPECT_EQ(out[1][ch], out[0][ch]) << c.name << ", channel " << ch;
      EXPECT_NE(out[1][ch], in[ch]) << c.name << ", channel " << ch;
    }
  }
}

}  // namespace
