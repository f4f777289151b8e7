#include "synquell/FBTessalyBkg.h"
#include "synquell/SplPathDisplay.h"
#include "sys/sys_mac/FileOp.h"

#include <gtest/gtest.h>

TEST(SplPathDisplay, PathsShowRelativeToTheSampleFolders) {
  FBTessalyBkg bkg;
  SplGuiBkgInterface& gui = bkg;
  gui.set_preset_path(FBTessalyBkg::PresetDirLookup_PRESET, sys::FileOp::conv_path_sys_to_port("/banks/mine").c_str());
  gui.set_preset_path(FBTessalyBkg::PresetDirLookup_FACTORY, sys::FileOp::conv_path_sys_to_port("/lib/samples").c_str());
  gui.set_preset_path(FBTessalyBkg::PresetDirLookup_USER, sys::FileOp::conv_path_sys_to_port("/home/u/spl").c_str());
  struct Case {
    const char* path;
    const char* shown;
  };
  const Case cases[] = {
      {"/lib/samples/x.wav", "x.wav"},         {"/banks/mine/x.wav", "[PRESET]/x.wav"},
      {"/home/u/spl/x.wav", "[USER_DEF]/x.wav"}, {"/Lib/SAMPLES/x.wav", "x.wav"},
      {"/lib/samples/sub/x.wav", "/lib/samples/sub/x.wav"}, {"/other/x.wav", "/other/x.wav"},
      {"x.wav", "x.wav"},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    tweak_spl_path_for_display(bkg, path);
    EXPECT_EQ(path, c.shown) << c.path;
  }
  // Folders that are not set match nothing, not even a path without a folder.
  FBTessalyBkg bare;
  std::string path = "x.wav";
  tweak_spl_path_for_display(bare, path);
  EXPECT_EQ(path, "x.wav");
}
