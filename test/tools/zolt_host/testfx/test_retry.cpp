// An initialisation that fails is reported with its error, leaves the instance uninitialised
// (the host's render refused) and is tried again by the next call: the effect, whose
// initialisation then succeeds, and the instrument without its factory bank, which fails each
// time and never reports success.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FxSupport.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

void expect_refused(zolt::host::AUHost& host) {
  // The format call initialises first and is refused; so are the host's initialisations, each
  // its own attempt, and the host's render.
  EXPECT_NE(host.set_format(48000, 2, 256), 0);
  EXPECT_EQ(host.initialize(), kAudioUnitErr_FailedInitialization);
  EXPECT_EQ(host.initialize(), kAudioUnitErr_FailedInitialization);
  std::vector<std::vector<float>> out;
  EXPECT_EQ(host.render(256, 256, {}, out), kAudioUnitErr_Uninitialized);
}

}  // namespace

TEST(InitializeRetry, EffectFailsThenSucceedsOnTheNextCall) {
  zolt::host::AUHost host;
  fxtest::load_and_open(host);
  setenv("TESTFX_FAIL_INIT", "1", 1);
  expect_refused(host);
  unsetenv("TESTFX_FAIL_INIT");
  ASSERT_EQ(host.set_format(48000, 2, 256), 0);
  EXPECT_EQ(host.initialize(), 0);
  zolt::host::InputSource sine;
  sine.set_sine(997, 0.5, 48000);
  host.set_input(&sine);
  std::vector<std::vector<float>> out;
  ASSERT_EQ(host.render(48000, 256, {}, out), 0);
  for (const auto& c : out) EXPECT_NEAR(fxtest::db(fxtest::rms(c) / (0.5 / std::sqrt(2.0))), -6.0, 0.01);
}

TEST(InitializeRetry, InstrumentWithoutItsBankFailsEachTime) {
  const fs::path dir = zolt::test::make_temp_dir("retry");
  const fs::path copy = dir / fs::path(ZOLT_SYNQUELL_BUNDLE).filename();
  fs::copy(ZOLT_SYNQUELL_BUNDLE, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  int removed = 0;
  for (const auto& e : fs::directory_iterator(copy / "Contents" / "Resources")) {
    if (e.path().filename().string().rfind("static_presets", 0) == 0) removed += int(fs::remove(e.path()));
  }
  ASSERT_EQ(removed, 1);
  zolt::host::AUHost host;
  fxtest::load_and_open(host, copy.string());
  expect_refused(host);
  EXPECT_NE(host.set_format(48000, 2, 256), 0);
}
