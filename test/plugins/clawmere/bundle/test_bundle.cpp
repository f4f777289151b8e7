// The four-band distortion's Audio Unit as built: the macOS layout with its Info.plist and
// executable, the skin's pictures and font, the factory bank twice (the static presets and the
// preset section's default bank) and the entries as the only exports of interest.
#include <gtest/gtest.h>

#include <filesystem>

#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "support/effect/BundleChecks.h"

namespace fs = std::filesystem;

namespace {

const fs::path AU = CLAWMERE_AU_BUNDLE;

}  // namespace

TEST(ClawmereBundle, AuLayoutInfoPlistAndExports) {
  zolt::fxh::expect_au_effect_bundle(AU, "Clawmere", "CocoaViewFactory_Clawmere_1_5_2");
}

// The editor's 144 pictures and its font, the same files as the skin target's, and the factory
// bank of eight programs of 40 values twice.
TEST(ClawmereBundle, ResourcesHoldTheSkinAndTheFactoryBankTwice) {
  zolt::fxh::expect_skin_and_factory_bank_twice(
      AU, CLAWMERE_SKIN_DIR, 148, {"bkg_22_main.apic", "font_02.apic", "tl_01_1.apic", "pl_off_3.apic", "sp_04_hnd_06.apic"}, 8u * 40u * 4u);
  rezi::BankManager loaded(0);
  const fs::path bank = AU / "Contents/Resources/static_presets.zwpb";
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(bank.c_str(), loaded, nullptr, false), 0);
  EXPECT_EQ(loaded.get_nbr_prog(), 8);
}
