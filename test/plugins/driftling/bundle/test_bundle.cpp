// The phaser's Audio Unit as built: the bundle in the macOS layout with its Info.plist and
// executable, the skin's pictures and fonts, the factory bank twice (the static presets and the
// preset section's default bank), and the entry and view factory as its only exports of
// interest; opened by the host, the effect answers with its 123 parameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/effect/BundleChecks.h"
#include "support/effect/EffectWorld.h"

namespace fs = std::filesystem;

namespace {

const fs::path BUNDLE = DRIFTLING_AU_BUNDLE;

}  // namespace

TEST(DriftlingBundle, LayoutInfoPlistAndExports) {
  zolt::fxh::expect_au_effect_bundle(BUNDLE, "Driftling", "CocoaViewFactory_Driftling_1_3_2");
}

// The skin: the editor's 220 pictures and its two fonts, the same files as the skin target's;
// the factory bank twice.
TEST(DriftlingBundle, ResourcesHoldTheSkinAndTheFactoryBankTwice) {
  zolt::fxh::expect_skin_and_factory_bank_twice(
      BUNDLE, DRIFTLING_SKIN_DIR, 222,
      {"bkg_25_cells.apic", "kn_26_127.apic", "tl_01_1.apic", "font_03.apic", "font_04.apic"}, 8u * 123u * 4u);
}

TEST(DriftlingBundle, TheHostOpensTheEffectWithItsParameters) {
  auto world = zolt::fxh::make_world(zolt::fxh::Form::AU);
  std::string err;
  ASSERT_TRUE(world->open({.bundle = BUNDLE.string(), .rate = 44100}, err)) << err;
  const std::vector<zolt::fxh::Param> params = world->params();
  ASSERT_EQ(params.size(), 123u);
  EXPECT_EQ(params[0].name, "Tempo");
  EXPECT_EQ(params[122].name, "V 4 BPF Q");
}
