// Both editions of a product in one process, as a host loads them side by side: each opens its
// own editor (its own window), takes a right press on one of its controls and renders, with
// either edition loaded first. The two may be of one form (two Audio Units, two VST 2 plug-ins)
// or one of each.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/EditorShots.h"
#include "support/TempHome.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/OpenWorld.h"

namespace zolt::fxh {

struct EditionInProcess {
  const char* bundle;  // its .component or .vst folder
  int w, h;            // its window
  int x, y;            // a control that takes a right press
  Form form = Form::AU;
  bool instrument = false;
};

inline void expect_editions_side_by_side(const EditionInProcess& one, const EditionInProcess& two) {
  for (const bool first_one : {true, false}) {
    const EditionInProcess order[2] = {first_one ? one : two, first_one ? two : one};
    SCOPED_TRACE(std::string(order[0].bundle) + " loaded first");
    std::unique_ptr<World> worlds[2];
    for (int k = 0; k < 2; ++k) {
      worlds[k] =
          open_world_of(order[k].form, {.bundle = order[k].bundle, .instrument = order[k].instrument});
    }
    const std::string dir = zolt::test::make_temp_dir("editions");
    for (int k = 0; k < 2; ++k) {
      const EditionInProcess& e = order[k];
      const std::string at = std::to_string(e.x) + " " + std::to_string(e.y);
      const std::string png = dir + "/" + std::to_string(k) + ".png";
      std::string err;
      ASSERT_TRUE(worlds[k]->run_gui_script("wait 100\nmove " + at + "\ndown " + at + " right\nwait 100\nup " + at +
                                                " right\nrender 512\nwait 100\nshot " + png + "\n",
                                            err))
          << e.bundle << ": " << err;
      const zolt::test::Shot shot = zolt::test::read_shot(png);
      EXPECT_EQ(shot.w * 1000 + shot.h, e.w * 1000 + e.h) << e.bundle << " opened another edition's editor";
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace zolt::fxh
