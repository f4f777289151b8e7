// Every distortion type as the factory builds it, over the band's parameter grid: finite, bounded
// output; and the level that each type's output compensation leaves over the drive range. Set
// GRINDACE_LEVEL_TABLE=1 to print that table.
#include "grindace/DistType.h"
#include "grindace/DistoFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GrindaceTestSupport.h"

namespace {

constexpr double AMP = 0.25118864315095801;  // -12 dBFS

std::vector<float> test_signal(bool noise, float fs, long n) {
  if (noise) {
    auto x = dsptest::noise(n, 77);
    for (float& v : x) {
      v *= float(AMP);
    }
    return x;
  }
  return dsptest::make_sine(1000, fs, n, AMP);
}

void set(DistoDspInterface& d, float g, float b, float p) {
  d.set_bias(b);
  d.set_additional_parameter(p);
  d.set_pre_gain(g);
  d.update();
}

// The largest output allowed: the compensation makes up for low drives (up to about +50 dB at the
// lowest pre-gain), and a bias of 1 there leaves a DC of the order of the drive.
constexpr double BOUND = 256;

void check_grid(float fs, long n) {
  const char* print = std::getenv("GRINDACE_PEAKS");
  {
    const auto sine = test_signal(false, fs, n);
    const auto noise = test_signal(true, fs, n);
    std::vector<float> out(static_cast<size_t>(n));
    for (int t = 1; t < DistType::NBR_TYPES; ++t) {
      double peak = 0;
      bool finite = true;
      std::array<float, 4> worst{};
      for (const auto* in : {&sine, &noise}) {
        for (float g : {0.1f, 1.0f, 10.0f, 1000.0f}) {
          for (float b : {-1.0f, 0.0f, 1.0f}) {
            for (float p : {0.0f, 0.5f, 1.0f}) {
              // A fresh object for each setting: it glides there from its start values.
              DistoPair pair;
              DistoFactory::use_instance().create_gain_mapped_disto(pair, t);
              DistoDspInterface& d = *pair[0];
              d.set_sample_freq(fs);
              set(d, g, b, p);
              d.process_block(out.data(), in->data(), n);
              for (float y : out) {
                finite = finite && std::isfinite(y);
                if (std::fabs(y) > peak) {
                  peak = std::fabs(y);
                  worst = {g, b, p, float(in == &noise)};
                }
              }
            }
          }
        }
      }
      EXPECT_TRUE(finite) << DistType::_type_name_0_arr[t] << " at " << fs;
      EXPECT_LE(peak, BOUND) << DistType::_type_name_0_arr[t] << " at " << fs;
      if (print != nullptr) {
        std::printf("%3d %-22s %8.0f peak %10.4f at g %g b %g a %g noise %g\n", t, DistType::_type_name_0_arr[t],
                    double(fs), peak, double(worst[0]), double(worst[1]), double(worst[2]), double(worst[3]));
      }
    }
  }
}

TEST(DistoTypes, EveryTypeStaysFiniteAndBoundedOverTheParameterGridAtTheHostRate) {
  check_grid(44100, 512);
}

TEST(DistoTypes, EveryTypeStaysFiniteAndBoundedOverTheParameterGridOversampled) {
  check_grid(4 * 44100, 768);
}

// Output level in dBFS of each type for the -12 dBFS sine over the drive range (bias 0, additional
// parameter 0.5), measured after the first 1024 samples.
TEST(DistoTypes, CompensatedLevelOverTheDriveRange) {
  const float gains[] = {0.1f, 0.3f, 1, 3, 10, 30, 100, 300, 1000};
  constexpr long N = 4096, SKIP = 1024;
  const auto in = test_signal(false, 44100, N);
  std::vector<float> out(static_cast<size_t>(N));
  const bool print = std::getenv("GRINDACE_LEVEL_TABLE") != nullptr;
  if (print) {
    std::printf("%-22s", "type \\ pre-gain");
    for (float g : gains) {
      std::printf(" %6g", double(g));
    }
    std::printf("\n");
  }
  for (int t = 1; t < DistType::NBR_TYPES; ++t) {
    std::vector<double> lev;
    for (float g : gains) {
      DistoPair pair;
      DistoFactory::use_instance().create_gain_mapped_disto(pair, t);
      pair[0]->set_sample_freq(44100);
      set(*pair[0], g, 0, 0.5f);
      pair[0]->process_block(out.data(), in.data(), N);
      lev.push_back(dsptest::to_db(dsptest::rms(out.data() + SKIP, N - SKIP)));
    }
    if (print) {
      std::printf("%-22s", DistType::_type_name_0_arr[t]);
      for (double l : lev) {
        std::printf(" %6.1f", l);
      }
      std::printf("\n");
    }
    // Once driven (pre-gain 30 and above) the compensation keeps every type between -45 and
    // +6 dBFS for the -12 dBFS input; below, some types fall silent by nature ("Cubic" and
    // "Squared" through three tube stages, "Bitcrush" under one step).
    for (size_t i = 0; i < lev.size(); ++i) {
      EXPECT_FALSE(std::isnan(lev[i])) << DistType::_type_name_0_arr[t];
      if (gains[i] >= 30) {
        EXPECT_GE(lev[i], -45.0) << DistType::_type_name_0_arr[t] << " at " << gains[i];
        EXPECT_LE(lev[i], 6.0) << DistType::_type_name_0_arr[t] << " at " << gains[i];
      }
    }
  }
}

}  // namespace
