// Properties every algorithm keeps, driven through a table of all of them: finite and bounded
// output over the band's whole parameter range at the host and oversampled rates, block and
// sample forms giving one signal, and no allocation once constructed.

#include "grindace/DistoDspAccum.h"
#include "grindace/DistoDspAttract.h"
#include "grindace/DistoDspBounce.h"
#include "grindace/DistoDspClick.h"
#include "grindace/DistoDspDecim.h"
#include "grindace/DistoDspFractal.h"
#include "grindace/DistoDspFreezer.h"
#include "grindace/DistoDspJellyfish.h"
#include "grindace/DistoDspBitCrush.h"
#include "grindace/DistoDspBram.h"
#include "grindace/DistoDspChastityBelt.h"
#include "grindace/DistoDspCircleWshp.h"
#include "grindace/DistoDspHole.h"
#include "grindace/DistoDspLimiter.h"
#include "grindace/DistoDspRandWalk.h"
#include "grindace/DistoDspSuspenderBelt.h"
#include "grindace/DistoDspValve.h"
#include "grindace/DistoDspZippy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "support/AllocCounter.h"
#include "AlgoRender.h"
#include "Spectrum.h"

namespace {

using namespace grindace_test;

struct Algo {
  const char* name;
  std::unique_ptr<DistoDspInterface> (*make)();
  float bound;  // largest output magnitude allowed over the whole sweep
};

template <class T>
std::unique_ptr<DistoDspInterface> make() {
  return std::make_unique<T>();
}

// Bounds: the tanh-table and folding algorithms stay within 1; the limiter's output follows its
// RMS of 0.3 with the crest of the signal; the accumulator follows the input's steps (at most
// twice the driven peak of 251 at a pre-gain of 1000) before it turns; the rational shaper stays
// below 1 + p; the decimator's low-pass (Q 1) and band-limited steps overshoot the shaper's
// range a little;
// the valve's positive headroom reaches 2 g (2000) at the top pre-gain; the attractor adds at
// most about twice the shaped level.
const Algo ALGOS[] = {
    {"Porridge", &make<DistoDspLimiter>, 4},        {"SmartE", &make<DistoDspBram>, 3.2f},
    {"NoizE", &make<DistoDspCircleWshp>, 1},         {"Bitcrush", &make<DistoDspBitCrush>, 1},
    {"Accumulator", &make<DistoDspAccum>, 520},     {"Chastity Belt", &make<DistoDspChastityBelt>, 1},
    {"Hole", &make<DistoDspHole>, 1},
    {"Attractor", &make<DistoDspAttract>, 2.1f},        {"Bounce", &make<DistoDspBounce>, 1},
    {"Jellyfish", &make<DistoDspJellyfish>, 1260},      {"Freezer", &make<DistoDspFreezer>, 1},
    {"Clicks", &make<DistoDspClick>, 1},             {"Decimator", &make<DistoDspDecim>, 3},
    {"Fractal", &make<DistoDspFractal>, 1},
    {"Random Walk", &make<DistoDspRandWalk>, 1},     {"Suspender Belt", &make<DistoDspSuspenderBelt>, 1.5f},
    {"Valve", &make<DistoDspValve>, 2000},              {"Zippy", &make<DistoDspZippy>, 4},
};

std::vector<float> test_signal(bool noise, float fs, long n) {
  constexpr double amp = 0.25118864315095801;  // -12 dBFS
  std::vector<float> x(size_t(n), 0);
  std::minstd_rand gen(1234);
  std::uniform_real_distribution<float> dist(-1, 1);
  for (long i = 0; i < n; ++i) {
    x[size_t(i)] = noise ? float(amp) * dist(gen) : float(amp * std::sin(2 * std::numbers::pi * 1000 * double(i) / fs));
  }
  return x;
}

TEST(AlgoCommon, OutputStaysFiniteAndBoundedOverTheParameterRange) {
  for (const Algo& a : ALGOS) {
    SCOPED_TRACE(a.name);
    for (float fs : {44100.0f, 96000.0f, 4 * 44100.0f}) {
      const long n = long(fs / 10);
      for (bool noise : {false, true}) {
        const auto in = test_signal(noise, fs, n);
        std::vector<float> out(in.size());
        for (float g : {0.1f, 1.0f, 10.0f, 1000.0f}) {
          for (float b : {-1.0f, 0.0f, 1.0f}) {
            for (float p : {0.0f, 0.5f, 1.0f}) {
              auto d = a.make();
              setup(*d, fs, g, b, p);
              d->process_block(out.data(), in.data(), n);
              float peak = 0;
              bool finite = true;
              for (float y : out) {
                finite = finite && std::isfinite(y);
                peak = std::max(peak, std::fabs(y));
              }
              EXPECT_TRUE(finite) << fs << " noise " << noise << " g " << g << " b " << b << " a " << p;
              EXPECT_LE(peak, a.bound) << fs << " noise " << noise << " g " << g << " b " << b << " a " << p;
            }
          }
        }
      }
    }
  }
}

TEST(AlgoCommon, BlockFormsMatchTheSampleFormAndAllocateNothing) {
  for (const Algo& a : ALGOS) {
    SCOPED_TRACE(a.name);
    for (float p : {0.0f, 0.3f, 0.8f}) {
      const auto in = test_signal(true, 44100, 2000);
      auto blk_d = a.make();
      auto spl_d = a.make();
      auto ip_d = a.make();
      for (auto* d : {blk_d.get(), spl_d.get(), ip_d.get()}) {
        setup(*d, 44100, 3, 0.2f, p);
      }
      std::vector<float> blk(in.size());
      std::vector<float> spl(in.size());
      std::vector<float> inplace = in;
      std::vector<float> scratch(in.begin(), in.begin() + 64);
      ip_d->make_room(4 * 384000.0f);  // the host's thread, for the largest rate below
      {
        zolt::test::AllocCounter count;
        blk_d->process_block(blk.data(), in.data(), 1);
        blk_d->process_block(blk.data() + 1, in.data() + 1, 700);
        blk_d->process_block(blk.data() + 701, in.data() + 701, long(in.size()) - 701);
        for (size_t i = 0; i < in.size(); ++i) {
          spl[i] = spl_d->process_sample(in[i]);
        }
        ip_d->process_block(inplace.data(), 999);
        ip_d->process_block(inplace.data() + 999, long(in.size()) - 999);
        // A rate change within the room made (the largest one included), a new parameter set and
        // a clear, on the audio thread.
        for (float fs : {4 * 96000.0f, 44100.0f, 4 * 192000.0f, 4 * 384000.0f, 48000.0f}) {
          ip_d->set_sample_freq(fs);
          ip_d->set_pre_gain(10);
          ip_d->set_bias(-0.5f);
          ip_d->set_additional_parameter(1 - p);
          ip_d->update();
          ip_d->process_block(scratch.data(), 64);
        }
        ip_d->clear_buffers();
        ip_d->process_block(scratch.data(), 64);
        EXPECT_EQ(count.count(), 0);
      }
      EXPECT_EQ(blk, spl) << "a " << p;
      EXPECT_EQ(inplace, spl) << "a " << p;
    }
  }
}

}  // namespace
