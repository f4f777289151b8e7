// The information section: the oversampling entry, the setup menu's instrument entries and the
// web-site addresses.
#include <gtest/gtest.h>

#include <string>

#include "GuiRig.h"
#include "direzi/MenuList.h"
#include "direzi/MenuItem.h"
#include "synquell/SynthCore.h"
#include "synquell/gui/AudioQualityListener.h"

namespace {

TEST(AudioQualityListener, HighQualityFlipsOversamplingAtTheNextBlock) {
  guitest::DspRig rig;
  ASSERT_TRUE(rig.ok);
  direzi::MenuItem item("High-Quality", false, true, false);
  AudioQualityListener l;
  l.set_dsp(rig.dsp);
  item.set_listener(l);
  const struct {
    int factor;
    bool ticked;
  } steps[] = {{2, true}, {1, false}, {2, true}};
  for (const auto& s : steps) {
    const int before = rig.dsp.use_synth_core().get_ovrspl();
    item.use_listener()->act();
    EXPECT_EQ(rig.dsp.get_ovrspl(), s.factor);
    EXPECT_EQ(item.is_checked(), s.ticked);
    EXPECT_EQ(rig.dsp.use_synth_core().get_ovrspl(), before);  // not before the block
    rig.render(1);
    EXPECT_EQ(rig.dsp.use_synth_core().get_ovrspl(), s.factor);
  }
}

}  // namespace

namespace {

// Whether the menu holds the node directly.
bool holds(const direzi::MenuList& menu, const direzi::MenuNodeInterface& node) {
  for (int i = 0; i < menu.get_size(); ++i) {
    if (&menu.use_node(i) == &node) return true;
  }
  return false;
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(GuiInfo, SetupMenuCarriesTheInstrumentsEntriesUntilRestore) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiInfo& info = rig.data()._gui_info;
  direzi::MenuList& root = info.use_setup_mgr().use_root_menu();
  direzi::MenuList& tess = rig.data()._gui_tessaly.use_menu_list();
  EXPECT_TRUE(holds(root, info.use_quality_item()));
  EXPECT_TRUE(holds(root, tess));
  EXPECT_EQ(info.use_quality_item().get_label(), "High-Quality");
  rig.dsp.set_ovrspl(2);
  info.update_menu_items();
  EXPECT_TRUE(info.use_quality_item().is_checked());
  info.use_quality_item().use_listener()->act();
  EXPECT_EQ(rig.dsp.get_ovrspl(), 1);
  EXPECT_FALSE(info.use_quality_item().is_checked());
  const int size = root.get_size();
  info.restore();
  EXPECT_FALSE(holds(root, info.use_quality_item()));
  EXPECT_EQ(root.get_size(), size - 2);
  // With three panes the selector starts in the middle, on the oscillators.
  EXPECT_DOUBLE_EQ(info.use_pane_selector().get_val(), 0.5);
}

TEST(WebSiteJump, AddressesCarryProductVersionSkinAndThePagesAction) {
  WebSiteJump jump;
  const struct {
    rezi::WebSiteJumpInterface::Type type;
    const char* tail;
  } cases[] = {{rezi::WebSiteJumpInterface::Type_PRODUCT, "&skin=0"},
               {rezi::WebSiteJumpInterface::Type_UPDATE, "&skin=0&action=update"},
               {rezi::WebSiteJumpInterface::Type_PRESET, "&skin=0&action=preset"},
               {rezi::WebSiteJumpInterface::Type_DOCUMENTATION, "&skin=0&action=documentation"}};
  for (const auto& c : cases) {
    const std::string url = jump.get_url(c.type);
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_NE(url.find("/jump.php?type=product&productid=82&version=306&skin=0"), std::string::npos) << url;
    EXPECT_TRUE(ends_with(url, c.tail)) << url;
  }
}

}  // namespace
