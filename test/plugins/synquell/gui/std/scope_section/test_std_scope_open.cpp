// The standard edition's scopes in the open editor on the offscreen window: where nothing is
// traced each scope shows its dark green fill under the screen glass, nothing of the background
// below; its refresh timer runs through the tempo group and its ticks allocate nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include <GuiOscilloMgr.h>

#include "../../OpenEditor.h"
#include "direzi/Redraw.h"
#include "platform/carbon/events/DriverServices.h"
#include "support/AllocCounter.h"
#include "support/direzi/PixelBuffer.h"

namespace {

class OpenScopes : public testing::Test {
protected:
  void SetUp() override {
    zolt_test_clock_set(std::uint64_t(400) * 1000000000ull);
    editor = std::make_unique<guitest::OpenEditor>(607, 631);
    ASSERT_TRUE(editor->ok);
  }
  void TearDown() override {
    editor.reset();
    zolt_test_clock_release();
  }
  guitest::GuiRig& rig() { return *editor->rig; }
  GuiOscilloMgr& mgr() { return rig().gui.use_oscillo_mgr(); }
  std::uint32_t pixel(int x, int y) { return editor->ns_win->zw_pixel(x, y); }

  std::unique_ptr<guitest::OpenEditor> editor;
};

TEST_F(OpenScopes, UntracedScopesShowTheFillUnderTheirGlass) {
  EXPECT_GE(mgr().get_timer_id(), 0);
  // What an untraced scope must look like: the glass "os_03" over the fill.
  zolt_test::PixelBuffer expected(direzi::Coord2D(118, 50), direzi::AlphaRGB(18, 50, 18, 0));
  rig().gui.get_pic("os_03").blit(direzi::Rect(0, 0, 118, 50), expected);
  int plain = 0;
  for (GuiOscilloMgr::Scope* s : {&mgr().use_param_scope(), &mgr().use_lfo_scope(), &mgr().use_adsr_scope()}) {
    const direzi::Coord2D at = s->get_coord();
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 118; ++x) {
        ASSERT_EQ(pixel(at._x + x, at._y + y) & 0xFFFFFFu, expected.word(x, y) & 0xFFFFFFu)
            << at._x << "," << at._y << " + " << x << "," << y;
        plain += (expected.word(x, y) & 0xFFFFFFu) == 0x123212u ? 1 : 0;
      }
    }
  }
  EXPECT_GT(plain, 3 * 118 * 50 / 4) << "the glass leaves most of the fill as it is";
}

TEST_F(OpenScopes, TicksAllocateNothing) {
  direzi::Notify tick(mgr().get_timer_id(), 0);
  zolt_test_clock_advance(std::uint64_t(1e9 / 30));
  mgr().send_message(tick);
  zolt::test::AllocCounter count;
  for (int i = 0; i < 60; ++i) {
    zolt_test_clock_advance(std::uint64_t(1e9 / 30));
    mgr().send_message(tick);
  }
  EXPECT_EQ(count.count(), 0);
}

}  // namespace
