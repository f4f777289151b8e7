#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "rezi/BkgInterface.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/SplPathDisplay.h"
#include "sys/sys_mac/FileOp.h"
#include "../../lib/rezi/mod/StubDsp.h"

// Sample paths as the editor shows them, against the three sample folders (the user's one
// unset at first): folder names compare without regard to case, sub-folders and other folders
// stay whole.
TEST(SplPathDisplay, RelativeToTheSampleFolders) {
  FBTessalyBkg bkg;
  bkg.set_preset_path(FBTessalyBkg::PresetDirLookup_PRESET, sys::FileOp::conv_path_sys_to_port("/banks/My^Set").c_str());
  bkg.set_preset_path(FBTessalyBkg::PresetDirLookup_FACTORY, sys::FileOp::conv_path_sys_to_port("/plug/samples").c_str());
  struct Case {
    const char* path;
    const char* shown;
  };
  const Case cases[] = {
      {"/banks/My^Set/kick.wav", "[PRESET]/kick.wav"}, {"/BANKS/my^set/Kick.wav", "[PRESET]/Kick.wav"},
      {"/plug/samples/pad.aif", "pad.aif"},           {"/plug/samples/sub/pad.aif", "/plug/samples/sub/pad.aif"},
      {"/home/u/loop.wav", "/home/u/loop.wav"},       {"/x.wav", "/x.wav"},
  };
  for (const Case& c : cases) {
    std::string p = c.path;
    tweak_spl_path_for_display(p, bkg);
    EXPECT_EQ(p, c.shown) << c.path;
  }
  bkg.set_preset_path(FBTessalyBkg::PresetDirLookup_USER, sys::FileOp::conv_path_sys_to_port("/home/u").c_str());
  std::string p = "/home/u/loop.wav";
  tweak_spl_path_for_display(p, bkg);
  EXPECT_EQ(p, "[USER_DEF]/loop.wav");

  rezi::test::StubDsp dsp;  // no background object of the instrument
  EXPECT_THROW(tweak_spl_path_for_display(p, dsp), std::bad_cast);
}
