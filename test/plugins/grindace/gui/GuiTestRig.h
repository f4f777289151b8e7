#pragma once
// The editor's pieces on the generated skin: the process takes the skin bundle's resources once
// and one loaded GuiSetup serves every test.
#include <gtest/gtest.h>

#include "grindace/gui/GuiSetup.h"
#include "support/SkinBundle.h"

namespace grindace_test {

inline const GuiSetup& loaded_skin() {
  static const bool made = zolt::test::use_skin_bundle("Grindace.component", GRINDACE_SKIN_DIR);
  static GuiSetup* skin = [] {
    auto* s = new GuiSetup;
    EXPECT_EQ(s->load_rsc(), 0);
    return s;
  }();
  EXPECT_TRUE(made);
  return *skin;
}

}  // namespace grindace_test
