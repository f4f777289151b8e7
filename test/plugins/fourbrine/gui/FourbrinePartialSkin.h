#pragma once
// The Fourbrine editor tests' checks of the skin tables (both editions): every picture loaded at
// its table index and every font; and a skin that lacks one file: the process takes a bundle
// whose skin links every picture and font of the editor's tables to the generated skin's file
// but the one left out, and the editor's first opening must then fail (it stays unbuilt).

#include "support/EditorRig.h"
#include "support/SkinBundle.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace fourbrine_test {

// GUI: the editor class, with its tables _pic_ref_arr and _font_ref_arr_0.
template <class GUI>
void expect_loaded_in_table_order(const GUI& gui, int nbr_pic, int nbr_font) {
  ASSERT_EQ(gui.get_nbr_pic(), nbr_pic);
  for (int i = 0; i < nbr_pic; ++i) {
    EXPECT_EQ(gui.get_pic_index(GUI::_pic_ref_arr[i]._name_0), i) << GUI::_pic_ref_arr[i]._name_0;
    EXPECT_NE(gui.get_pic(long(i)).get_data(), nullptr) << i;
  }
  for (int f = 0; f < nbr_font; ++f) EXPECT_NE(gui.get_font(f), nullptr) << f;
  EXPECT_EQ(gui.get_font(nbr_font), nullptr);
}

template <class DSP, class GUI>
void expect_first_opening_fails_without(const char* bundle_name_0, const char* skin_dir_0, const std::string& lack) {
  SCOPED_TRACE(lack);
  const std::string dir = zolt::test::make_temp_dir("fourbrine_partial");
  std::vector<std::string> files;
  for (const auto& r : GUI::_pic_ref_arr) files.push_back(r._name_0);
  for (const char* f : GUI::_font_ref_arr_0) files.push_back(f);
  for (const std::string& name : files) {
    if (name == lack) continue;
    const std::string file = name + ".apic";
    ASSERT_EQ(::symlink((std::string(skin_dir_0) + "/" + file).c_str(), (dir + "/" + file).c_str()), 0);
  }
  ASSERT_TRUE(zolt::test::use_skin_bundle(bundle_name_0, dir.c_str()));
  DSP dsp;
  dsp.set_host(*new zolt::test::HostDspDouble);  // as the rig, which hands it over
  ASSERT_EQ(dsp.init(), 0);
  dsp.set_default_state();
  GUI gui;
  gui.set_host(*new zolt::test::RecordingGuiHost);
  gui.set_dsp(dsp);
  gui.set_msg_mgr_ptr(static_cast<void*>(new direzi::WindowCocoa(direzi::Coord2D(100, 100))));
  // The instance starts: the skin waits for the editor.
  EXPECT_EQ(gui.init(), 0);
  gui.set_default_state();
  EXPECT_NE(gui.open(nullptr), 0);
  EXPECT_FALSE(gui.is_built());
  EXPECT_EQ(gui.ensure_built(), -1) << "a skin that failed once is not tried again";
}

}  // namespace fourbrine_test
