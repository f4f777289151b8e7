#pragma once
// Sound files for the sample tests and measures of what the instrument stored from them.

#include "support/SoundFiles.h"
#include "support/TempHome.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/SampleBanker.h"
#include "synquell/SplDsp.h"
#include "synquell/SplTypes.h"
#include "synquell/TotalSampleObject.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace spl_test {

constexpr double kPi = 3.14159265358979323846;

// Sine of freq cycles per frame count on channel 0; channel 1 (stereo) at twice the rate.
inline std::vector<float> make_sines(long frames, int channels, double cycles) {
  std::vector<float> out(std::size_t(frames * channels));
  for (long i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      out[std::size_t(i * channels + c)] = float(0.5 * std::sin(2 * kPi * cycles * (c + 1) * double(i) / double(frames)));
    }
  }
  return out;
}

using zolt::test::write_sound;

// Sign changes over one table of a stored sample.
inline int zero_crossings(const FbtSampleData& data, int level) {
  const short* t = data.use_table(level);
  int n = 0;
  for (std::int64_t i = 1; i < data.get_len(level); ++i) {
    n += (t[i - 1] < 0) != (t[i] < 0);
  }
  return n;
}

// The DSP sample manager, its banker, the background object and the loader, wired as the DSP
// object does it, playing into the given voices.
struct SplChain {
  explicit SplChain(SplVoiceOscInterface& voices) : spl_dsp(voices, banker), total(bkg) {
    banker.set_dsp(spl_dsp);
    spl_dsp.connect_proc_to_bkg_interface(bkg);
    bkg.connect_bkg_to_proc_interface(spl_dsp);
    bkg.set_spl_loader(total.use_spl_loader());
    spl_dsp.set_spl_loader(total.use_spl_loader());
  }

  // Idle-timer passes until the loads that the requests ask for have ended: a load takes a
  // few passes, each building a part of the tables.
  void idle_until_loaded() {
    for (int n = 0; n < 10000; ++n) {
      bkg.process();
      if (!total.use_spl_loader().is_loading()) return;
    }
    ADD_FAILURE() << "the loads did not end";
  }

  SampleBanker banker;
  SplDsp spl_dsp;
  FBTessalyBkg bkg;
  TotalSampleObject total;
};

}  // namespace spl_test
