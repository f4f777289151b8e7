// The keyboard and Tess sections in the whole standard-edition editor: both in their groups of
// the window's layout, the Tess texts shown and typed, the Tess knobs driving the keyboard's
// mask, and, with the window open, a host note shown on its key at the window's fast tick.
#include <gtest/gtest.h>

#include <string>

#include "../StdEditorRig.h"

#include <FbtGuiLayout.h>
#include <GuiEffect.h>
#include <GuiKeyboard.h>
#include <GuiTessaly.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/SetTimer.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "rezi/TessParams.h"

namespace {

std::string printed(rezi::NormalizedParamInterface& p) {
  char txt[64] = {};
  p.print_val(txt, sizeof(txt));
  return txt;
}

struct WindowRig : guitest::GuiRig {
  GuiKeyboard& kbd() { return data()._gui_effect.use_keyboard(); }
  GuiTessaly& tess() { return data()._gui_tessaly; }
  direzi::CtrlGroupItem& cgi(int i) { return gui.use_gui_layout().use_cgi(i); }
};

TEST(StdKbdWindow, TessControlsSitInTheTessGroupWithTheirTexts) {
  WindowRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTessaly& t = rig.tess();
  const struct {
    direzi::ControlInterface* ctrl;
    direzi::Coord2D pos;
  } placed[] = {{&t.use_ctrl_mode(), {69, 149}}, {&t.use_ctrl_offset(), {35, 236}}, {&t.use_ctrl_time(), {100, 236}},
                {&t.use_mode_tb(), {10, 201}},   {&t.use_offset_tb(), {21, 253}},  {&t.use_time_tb(), {68, 253}},
                {&t.use_time_unit_tb(), {109, 253}}};
  for (const auto& p : placed) {
    EXPECT_EQ(p.ctrl->get_group(), &rig.cgi(8)) << p.pos._x;
    EXPECT_EQ(p.ctrl->get_rel_coord(), p.pos);
  }
  EXPECT_EQ(t.use_mode_tb().get_box(), direzi::Rect(0, 0, 122, 12));
  EXPECT_EQ(t.use_offset_tb().get_box(), direzi::Rect(0, 0, 30, 12));
  EXPECT_TRUE(t.use_offset_tb().is_editable());
  EXPECT_FALSE(t.use_time_unit_tb().is_editable());
  // The texts show the values from the start; the notches are the first edition's.
  EXPECT_FALSE(std::string(t.use_mode_tb().get_text()).empty());
  EXPECT_EQ(std::string(t.use_mode_tb().get_text()), printed(rig.hidden(1)));
  EXPECT_EQ(std::string(t.use_offset_tb().get_text()), printed(rig.hidden(3)));
  ASSERT_EQ(t.use_mode_notches().size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(t.use_mode_notches()[std::size_t(i)], i / 6.0, 1e-6);
  ASSERT_EQ(t.use_offset_notches().size(), 11u);
  for (int v = -1; v <= 9; ++v) EXPECT_NEAR(t.use_offset_notches()[std::size_t(v + 1)], (v + 1) / 10.0, 1e-6);
  // The keyboard section is in its own group, showing the Tess state the Tess build delivered.
  GuiKeyboard& kbd = rig.kbd();
  EXPECT_EQ(kbd.use_keyboard().get_group(), &rig.cgi(9));
  EXPECT_EQ(kbd.use_keyboard().get_nbr_keys(), 56);
  EXPECT_EQ(kbd.get_tessaly_offset(), int(rig.hidden(3).get_val()));
  EXPECT_EQ(kbd.get_tessaly_mode(), int(rig.hidden(1).get_val()));
}

TEST(StdKbdWindow, ATypedOffsetMovesTheKnobAndTheKeyboardMask) {
  WindowRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTessaly& t = rig.tess();
  GuiKeyboard& kbd = rig.kbd();
  t.use_ctrl_mode().set_val_user(0, 200);
  for (int offset : {5, 3, -1, 7}) {
    // As the offset parameter names its values ("Off", then octaves from "1").
    t.use_offset_tb().set_text(rezi::TessKbdOffset::_type_name_short_0[offset + 2]);
    t.use_offset_tb().send_custom_event(2, nullptr);  // the entry validated
    EXPECT_DOUBLE_EQ(rig.hidden(3).get_val(), offset);
    EXPECT_NEAR(t.use_ctrl_offset().get_val(), (offset + 1) / 10.0, 1e-6);
    EXPECT_EQ(kbd.get_tessaly_offset(), offset);
    const direzi::Picture& mask = kbd.use_keyboard().use_mask_pic();
    ASSERT_EQ(mask.has_data(), offset != -1) << offset;
    if (offset != -1) {
      EXPECT_EQ(mask.get_box()._x1, 86 * offset - 233);
    }
  }
  // Text that does not scan leaves the offset as it was and shows it again.
  t.use_offset_tb().set_text("octave");
  t.use_offset_tb().send_custom_event(2, nullptr);
  EXPECT_DOUBLE_EQ(rig.hidden(3).get_val(), 7);
  EXPECT_EQ(std::string(t.use_offset_tb().get_text()), printed(rig.hidden(3)));
  // The mode knob picks the mask picture and names the mode; mode 6 shares the last picture.
  const int mask0 = rig.gui.get_pic_index("pl_05_0");
  t.use_ctrl_offset().set_val_user(0.4, 200);  // offset 3
  for (int mode = 0; mode <= 6; ++mode) {
    t.use_ctrl_mode().set_val_user(mode / 6.0, 200);
    EXPECT_EQ(kbd.get_tessaly_mode(), mode);
    EXPECT_EQ(std::string(t.use_mode_tb().get_text()), printed(rig.hidden(1)));
    EXPECT_EQ(kbd.use_keyboard().use_mask_pic().get_data(),
              rig.gui.get_pic(long(mask0 + (mode < 6 ? mode : 5))).get_data());
  }
}

TEST(StdKbdWindow, WithTheWindowOpenAHostNoteShowsOnItsKeyAtTheFastTick) {
  WindowRig rig;
  ASSERT_TRUE(rig.ok);
  stdtest::StdWindow win;
  NSWindow* ns_win = win.ns_win;
  ASSERT_EQ(rig.gui.open(win.host_view), 0);
  GuiKeyboard& kbd = rig.kbd();
  const int key = kbd.get_key_index(64);
  rig.dsp.do_send_midi_note_on(0, 64, 64, 0, 1, true);
  EXPECT_FALSE(kbd.use_keyboard().is_pressed(key));
  direzi::Notify n(0, 0);
  rig.gui.use_timer_multi_client_fast().send_message(n);
  EXPECT_TRUE(kbd.use_keyboard().is_pressed(key));
  // The picture of the window with a Tess octave and the key held.
  rig.tess().use_ctrl_mode().set_val_user(0, 200);
  rig.tess().use_ctrl_offset().set_val_user(0.6, 200);  // offset 5: notes 60..71
  ns_win->display();
  std::string err;
  EXPECT_TRUE(platform::cocoa::write_png(*ns_win, std::string(STD_KBD_WINDOW_OUT_DIR) + "/std_kbd_window.png", err)) << err;
  rig.dsp.do_send_midi_note_off(0, 64, 1);
  rig.gui.use_timer_multi_client_fast().send_message(n);
  EXPECT_FALSE(kbd.use_keyboard().is_pressed(key));
  rig.gui.close();
}

}  // namespace
