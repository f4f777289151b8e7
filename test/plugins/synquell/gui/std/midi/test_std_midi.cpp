// The standard edition's MIDI-modulation section in the built editor: the controls of a
// parameter's group and the fixed controls at the edition's places, each bound to its hidden
// parameter (source 3p + 7, sensitivity 3p + 8, curve 3p + 9, preset 6).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <FbtGuiLayout.h>
#include <GuiMidi.h>
#include <MPCListeners.h>

#include "../../OpenEditor.h"
#include "../../MenuItems.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/MenuDelimiter.h"
#include "direzi/MenuItem.h"
#include "direzi/MouseClick.h"
#include "direzi/PicLayer.h"
#include "direzi/PushButton.h"
#include "direzi/Redraw.h"
#include "direzi/SetTimer.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "platform/carbon/events/DriverServices.h"
#include "rezi/MPCMgrInterface.h"
#include "support/direzi/PixelBuffer.h"
#include "sys/sys_mac/fnc.h"

namespace {

using Slot = rezi::MCGroupMgr::ParamType;

// The section's parts in a built editor.
struct MidiView {
  guitest::GuiRig& r;
  GuiMidi& midi() { return r.gui.use_gui_midi(); }
  direzi::CtrlGroupItem& cgi() { return r.gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_PARAM_MIDI); }
  rezi::NormalizedParamInterface& hidden(int index) { return r.hidden(index); }
  rezi::MCGroupMgr& group(int p) { return *midi().find_group(p); }
  direzi::ControlInterface& ctrl(int p, Slot t) { return *group(p).use_ctrl_listener_ptr(t)->use_ci(); }
  template <class T>
  T& disp(int p, Slot t) {
    return dynamic_cast<T&>(*group(p).use_disp_ctrl(t));
  }
  int lowest() { return midi().use_group_map().begin()->first; }
  double real(int hidden_index) {
    rezi::NormalizedParamInterface& h = hidden(hidden_index);
    return h.denormalize_val(h.get_val_norm());
  }
};

using guitest::checked;
using guitest::find_item;

// A press (or release) of the main button at a point of the window, sent to the control.
void mouse(direzi::ControlInterface& ctrl, const direzi::Coord2D& pos, bool press) {
  using direzi::MouseMessage;
  direzi::MouseClick msg(direzi::Rect(pos._x, pos._y, pos._x, pos._y), pos,
                         press ? MouseMessage::MouseState_MAIN : MouseMessage::MouseState_RELEASED,
                         MouseMessage::AltKeys_NONE, MouseMessage::MouseState_RELEASED);
  ctrl.send_message(msg);
}

TEST(StdMidi, TheShownGroupAndTheFixedControlsSitAtTheEditionsPlaces) {
  guitest::GuiRig gui_rig;
  ASSERT_TRUE(gui_rig.ok);
  MidiView rig{gui_rig};
  const int p = rig.lowest();
  ASSERT_EQ(rig.midi().use_group_map().size(), std::size_t(rig.r.dsp.use_mpc_mgr().get_nbr_midi_params()));
  ASSERT_EQ(rig.cgi().get_nbr_controls(), 11);
  const struct {
    const char* what;
    bool type_ok;
    int x, y;
  } places[] = {
      {"preset button", dynamic_cast<direzi::PushButton*>(&rig.cgi().use_ctrl(0)) != nullptr, 319, 37},
      {"selector button", dynamic_cast<direzi::PushButton*>(&rig.cgi().use_ctrl(1)) != nullptr, 293, 4},
      {"selection mode", dynamic_cast<direzi::FlipFlop*>(&rig.cgi().use_ctrl(2)) != nullptr, 318, 9},
      {"preset text", dynamic_cast<direzi::TextBox*>(&rig.cgi().use_ctrl(3)) != nullptr, 343, 40},
      {"source button", dynamic_cast<direzi::PushButton*>(&rig.cgi().use_ctrl(4)) != nullptr, 49, 38},
      {"source text", dynamic_cast<direzi::TextBox*>(&rig.cgi().use_ctrl(5)) != nullptr, 54, 27},
      {"sensitivity fader", dynamic_cast<direzi::Fader*>(&rig.cgi().use_ctrl(6)) != nullptr, 298, 26},
      {"sensitivity text", dynamic_cast<direzi::TextBox*>(&rig.cgi().use_ctrl(7)) != nullptr, 257, 41},
      {"curve spin", dynamic_cast<direzi::Spin*>(&rig.cgi().use_ctrl(8)) != nullptr, 188, 47},
      {"curve picture", dynamic_cast<direzi::PicLayer*>(&rig.cgi().use_ctrl(9)) != nullptr, 195, 23},
      {"parameter name", dynamic_cast<direzi::TextBox*>(&rig.cgi().use_ctrl(10)) != nullptr, 54, 5},
  };
  for (int i = 0; i < 11; ++i) {
    EXPECT_TRUE(places[i].type_ok) << places[i].what;
    EXPECT_EQ(rig.cgi().use_ctrl(i).get_rel_coord()._x, places[i].x) << places[i].what;
    EXPECT_EQ(rig.cgi().use_ctrl(i).get_rel_coord()._y, places[i].y) << places[i].what;
  }
  EXPECT_EQ(&rig.cgi().use_ctrl(4), &rig.ctrl(p, Slot::ParamType_SRC));
  EXPECT_EQ(&rig.cgi().use_ctrl(6), &rig.ctrl(p, Slot::ParamType_SENS));
  EXPECT_EQ(&rig.cgi().use_ctrl(8), &rig.ctrl(p, Slot::ParamType_CURVE));

  // The text boxes: frames, editability, justification and colours of the edition.
  const struct {
    direzi::TextBox& tb;
    int w, h;
    bool editable;
  } boxes[] = {{rig.midi().use_preset_tb(), 130, 13, false},
               {rig.disp<direzi::TextBox>(p, Slot::ParamType_SRC), 106, 15, false},
               {rig.disp<direzi::TextBox>(p, Slot::ParamType_SENS), 32, 15, true},
               {dynamic_cast<direzi::TextBox&>(rig.cgi().use_ctrl(10)), 242, 15, false}};
  for (const auto& b : boxes) {
    EXPECT_EQ(b.tb.get_frame_size()._x, b.w);
    EXPECT_EQ(b.tb.get_frame_size()._y, b.h);
    EXPECT_EQ(b.tb.is_editable(), b.editable) << b.w;
    EXPECT_EQ(int(b.tb.get_justification()), 0) << b.w;  // the sensitivity text too: left-aligned
    EXPECT_EQ(b.tb.get_font_color(), 0x3E3E3E) << b.w;   // the preset text too: the default dark
  }
  char name[128];
  rig.r.dsp.get_param_ref(p).get_name(name, sizeof(name));
  EXPECT_STREQ(dynamic_cast<direzi::TextBox&>(rig.cgi().use_ctrl(10)).get_text(), name);
  EXPECT_EQ(rig.disp<direzi::PicLayer>(p, Slot::ParamType_CURVE).get_nbr_pic(), 26);
}

TEST(StdMidi, EveryGroupIsBoundToItsThreeHiddenParameters) {
  guitest::GuiRig gui_rig;
  ASSERT_TRUE(gui_rig.ok);
  MidiView rig{gui_rig};
  int prev = -1;
  for (const auto& [p, g] : rig.midi().use_group_map()) {
    ASSERT_GT(p, prev);
    prev = p;
    EXPECT_EQ(g->get_main_index(), p);
    EXPECT_EQ(g->get_index(Slot::ParamType_SRC), 3 * p + 7) << p;
    EXPECT_EQ(g->get_index(Slot::ParamType_SENS), 3 * p + 8) << p;
    EXPECT_EQ(g->get_index(Slot::ParamType_CURVE), 3 * p + 9) << p;
  }
  // Each control moves its own hidden parameter and no other, in a group that is not shown too.
  const int p = 667;  // band 0's cutoff
  ASSERT_NE(rig.midi().find_group(p), nullptr);
  const double src = rig.real(3 * p + 7), curve = rig.real(3 * p + 9);
  direzi::Fader& fader = dynamic_cast<direzi::Fader&>(rig.ctrl(p, Slot::ParamType_SENS));
  fader.set_val_user(rig.hidden(3 * p + 8).normalize_val(0.5), 200);
  EXPECT_NEAR(rig.real(3 * p + 8), 0.5, 1e-4);
  EXPECT_STREQ(rig.disp<direzi::TextBox>(p, Slot::ParamType_SENS).get_text(), "+50.00");
  EXPECT_DOUBLE_EQ(rig.real(3 * p + 7), src);
  EXPECT_DOUBLE_EQ(rig.real(3 * p + 9), curve);
  // A typed sensitivity moves the fader.
  auto& box = rig.disp<direzi::TextBox>(p, Slot::ParamType_SENS);
  box.set_text("-25");
  box.send_custom_event(2, nullptr);
  EXPECT_NEAR(rig.real(3 * p + 8), -0.25, 1e-4);
  EXPECT_NEAR(fader.get_val(), rig.hidden(3 * p + 8).normalize_val(-0.25), 1e-6);

  // The source button's menu: title, "< None >", the sources, the wheel after a separator.
  auto& src_listener = dynamic_cast<MPCSrcCtrlListener&>(*rig.group(p).use_ctrl_listener_ptr(Slot::ParamType_SRC));
  const direzi::MenuList& menu = src_listener.use_menu();
  ASSERT_EQ(menu.get_size(), 24);
  EXPECT_EQ(menu.use_node(0).get_label(), "MIDI Source");
  EXPECT_NE(dynamic_cast<const direzi::MenuDelimiter*>(&menu.use_node(7)), nullptr);
  find_item(menu, "Modulation Wheel")->use_listener()->act();
  EXPECT_DOUBLE_EQ(rig.real(3 * p + 7), 6);
  EXPECT_STREQ(rig.disp<direzi::TextBox>(p, Slot::ParamType_SRC).get_text(), "Modulation Wheel");
  EXPECT_EQ(checked(menu), std::vector<std::string>{"Modulation Wheel"});
  EXPECT_NEAR(rig.real(3 * p + 8), -0.25, 1e-4);

  // The preset button's menu sets hidden parameter 6 and the preset text.
  const direzi::MenuList& presets = rig.midi().use_preset_listener().use_menu();
  ASSERT_GE(presets.get_size(), 3);
  EXPECT_EQ(presets.use_node(1).get_label(), "Custom");
  find_item(presets, "tuned filters")->use_listener()->act();
  EXPECT_DOUBLE_EQ(rig.real(6), 1);
  EXPECT_STREQ(rig.midi().use_preset_tb().get_text(), "tuned filters");
}

// Pressing the curve spin's up button steps one curve, and holding it keeps stepping one curve
// per repeat in both repeat speeds, although the spin's set-up gives it other steps.
TEST(StdMidi, TheCurveSpinStepsOneCurve) {
  zolt_test_clock_set(std::uint64_t(300) * 1000000000ull);
  {
    // Open, so that the spin's repeat timer starts and the hold is timed from the press.
    guitest::OpenEditor editor(607, 631);
    ASSERT_TRUE(editor.ok);
    MidiView rig{*editor.rig};
    const int p = rig.lowest();
    auto& spin = dynamic_cast<direzi::Spin&>(rig.ctrl(p, Slot::ParamType_CURVE));
    rig.r.dsp.use_hp_main_mgr().set_param(3 * p + 9, rig.hidden(3 * p + 9).normalize_val(3));
    ASSERT_DOUBLE_EQ(rig.real(3 * p + 9), 3);
    // The up button: the first point of the hit box whose press raises the value.
    const direzi::Coord2D at = spin.get_coord();
    bool pressed = false;
    for (int y = -7; y < 8 && !pressed; ++y) {
      for (int x = -13; x < 3 && !pressed; ++x) {
        const double before = rig.real(3 * p + 9);
        mouse(spin, at + direzi::Coord2D(x, y), true);
        if (rig.real(3 * p + 9) > before) {
          pressed = true;
        } else {
          mouse(spin, at + direzi::Coord2D(x, y), false);
          rig.r.dsp.use_hp_main_mgr().set_param(3 * p + 9, rig.hidden(3 * p + 9).normalize_val(3));
        }
      }
    }
    ASSERT_TRUE(pressed);
    EXPECT_DOUBLE_EQ(rig.real(3 * p + 9), 4);
    EXPECT_EQ(rig.disp<direzi::PicLayer>(p, Slot::ParamType_CURVE).get_alpha(4), 1.0f);
    // Held: nothing until the quick-mode time, then one curve per repeat; the repeat that
    // reaches the very-quick-mode time takes a quick and a very quick step, one curve each.
    for (auto [t, curve] : {std::pair{0.6, 4.0}, {0.7, 5.0}, {1.0, 6.0}, {2.1, 8.0}, {2.2, 9.0}, {2.3, 10.0}}) {
      direzi::Notify tick(spin.get_timer_id(), sys::get_time_stamp() + t);
      spin.send_message(tick);
      EXPECT_DOUBLE_EQ(rig.real(3 * p + 9), curve) << t;
    }
    mouse(spin, at, false);
  }
  zolt_test_clock_release();
}

// The selector, preset and source buttons wear the same pictures.
TEST(StdMidi, SelectorPresetAndSourceButtonsLookAlike) {
  guitest::GuiRig gui_rig;
  ASSERT_TRUE(gui_rig.ok);
  MidiView rig{gui_rig};
  auto draw = [](direzi::ControlInterface& c) {
    zolt_test::PixelBuffer buf(direzi::Coord2D(17, 15), direzi::AlphaRGB(40, 40, 40, 255));
    const direzi::Coord2D& pos = c.get_coord();
    direzi::Redraw msg(buf, direzi::Rect(pos._x, pos._y, pos._x + 17, pos._y + 15));
    c.redraw(msg);
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 17; ++x) px.push_back(buf.word(x, y));
    }
    return px;
  };
  const std::vector<std::uint32_t> src = draw(rig.ctrl(rig.lowest(), Slot::ParamType_SRC));
  EXPECT_EQ(draw(rig.midi().use_sel_pb()), src);
  EXPECT_EQ(draw(rig.midi().use_preset_pb()), src);
  int drawn = 0;
  for (std::uint32_t w : src) drawn += w != 0xFF282828u ? 1 : 0;
  EXPECT_GT(drawn, 17 * 15 / 2);
}

}  // namespace
