#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "direzi/Knob.h"
#include "direzi/TextBox.h"
#include "rezi/HPInterfaces.h"
#include "rezi/PMorpher.h"
#include "rezi/TessParamMgr.h"
#include "rezi/TessParams.h"
#include "rezi/TessalyListeners.h"
#include "test_product/PopupWindow.h"

using zolt_test::PopupWindow;

namespace {

using ParamTime = rezi::ParamMKbdTime<rezi::TimeUnit::UnitType_BEAT>;
using TimeKnobListener = rezi::TessalyListenerCtrlNotch<rezi::TessalyListenerCtrl, ParamTime>;

// The hidden-parameter bus as the editor sees it: a command sets the parameter at once and
// records what was sent.
class Bus : public rezi::HPGuiCmdInterface {
public:
  void set_param(int index, float norm) override {
    sent.emplace_back(index, norm);
    params[std::size_t(index)]->set_val_norm(norm);
  }
  int get_nbr_param() const override { return int(params.size()); }

  std::vector<rezi::NormalizedParamInterface*> params;
  std::vector<std::pair<int, float>> sent;
};

class Morpher : public rezi::PMorpherCfInterface {
protected:
  void do_set_param_change_freq(float f) override { freq = f; }
  float do_get_param_change_freq() const override { return freq; }

public:
  float freq = 10000;
};

class TessGui : public testing::Test {
protected:
  void SetUp() override {
    unit.set_unit(rezi::TimeUnit::UnitType_SEC);
    chn.init(-1.0, 2);
    sens.init(0.5, 4);
    time.init(4.0, 5, unit);
    bus.params = {nullptr, nullptr, &chn, nullptr, &sens, &time};
    chn_l.associate_param(2, chn);
    chn_l.set_cmd(bus);
    chn_l.init();
    sens_l.associate_param(4, sens);
    sens_l.set_cmd(bus);
    sens_l.init();
  }
  // The marks a popup of the list shows (dismissed).
  std::vector<std::string> ticked(direzi::MenuList& list) { return PopupWindow::ticked(win.choose(list, {}).items); }

  PopupWindow win;
  rezi::TimeUnit unit;
  rezi::ParamMKbdMidiCh chn;
  rezi::ParamMKbdSensit sens;
  ParamTime time;
  Bus bus;
  rezi::TessalyListenerChn chn_l;
  rezi::TessalyListenerSens sens_l;
};

using Ticks = std::vector<std::string>;

}  // namespace

// "3" sends 0.1875 to the channel parameter and, when the value comes back, only "3" is
// ticked; stored channels tick their entry; sensitivities tick the nearest step, a half
// rounding upwards.
TEST_F(TessGui, ChannelAndSensitivityMenus) {
  const auto run = win.choose(chn_l.use_menu_list(), {"3"});
  ASSERT_EQ(run.items.size(), 17u);
  EXPECT_EQ(run.items[0].title, "Omni");
  EXPECT_EQ(run.items[16].title, "16");
  ASSERT_EQ(bus.sent.size(), 1u);
  EXPECT_EQ(bus.sent[0].first, 2);
  EXPECT_FLOAT_EQ(bus.sent[0].second, 0.1875f);
  char name[64];
  chn.get_name(name, sizeof(name));
  EXPECT_STREQ(name, "Tessaly Kbd Channel");
  chn_l.change_num_val(double(bus.sent[0].second), 0);  // the bus shows the change
  EXPECT_EQ(ticked(chn_l.use_menu_list()), Ticks{"3"});

  const std::pair<double, const char*> chn_cases[] = {{-1, "Omni"}, {15, "16"}, {0, "1"}};
  for (const auto& c : chn_cases) {
    chn.set_val(c.first);
    chn_l.update_display();
    EXPECT_EQ(ticked(chn_l.use_menu_list()), Ticks{c.second}) << c.first;
  }

  const std::pair<double, const char*> sens_cases[] = {{0.6, "Medium"}, {0.625, "Hi"}, {0.1, "None"}, {1.0, "Full"}};
  for (const auto& c : sens_cases) {
    sens.set_val(c.first);
    sens_l.update_display();
    EXPECT_EQ(ticked(sens_l.use_menu_list()), Ticks{c.second}) << c.first;
  }
  bus.sent.clear();
  win.choose(sens_l.use_menu_list(), {"Low"});
  ASSERT_EQ(bus.sent.size(), 1u);
  EXPECT_EQ(bus.sent[0], std::make_pair(4, 0.25f));
}

// The density menu on 10000 .. 30000: the nearest entry is ticked, a tie going to the lower one;
// a choice sets the morpher's rate.
TEST_F(TessGui, DensityMenu) {
  Morpher morpher;
  rezi::TessalyDensMenuMgr dens;
  dens.init(morpher, 10000, 30000);
  const std::pair<float, const char*> cases[] = {{20000, "Medium"}, {25000, "Medium"}, {25001, "Hi"}, {0, "Low"}};
  for (const auto& c : cases) {
    morpher.freq = c.first;
    dens.update_display();
    EXPECT_EQ(ticked(dens.use_menu_list()), Ticks{c.second}) << c.first;
  }
  const auto run = win.choose(dens.use_menu_list(), {"Hi"});
  ASSERT_EQ(run.items.size(), 3u);
  EXPECT_EQ(run.items[1].title, "Medium");
  EXPECT_FLOAT_EQ(morpher.freq, 30000.f);
  EXPECT_EQ(ticked(dens.use_menu_list()), Ticks{"Hi"});
}

// Typed morph times: a readable one moves the knob as a user change to the time, limited to
// 0 .. 256 beats, and the knob sends it and shows it; an unreadable one restores the box; with
// no knob listener an edit does nothing. A change to beats gives the unit box its text.
TEST_F(TessGui, TypedMorphTime) {
  static const double NOTCHES[] = {0, 1, 2, 4, 8, 256};
  rezi::TessalyParamMgr mgr;
  direzi::Knob knob;
  direzi::TextBox val_box;
  direzi::TextBox unit_box;
  TimeKnobListener knob_l(NOTCHES, 6);
  rezi::TessalyListenerTb box_l;
  knob.set_listener(&knob_l);
  val_box.set_listener(&box_l);
  knob_l.associate_param(5, time);
  knob_l.set_cmd(bus);
  knob_l.set_param_mgr(mgr);
  box_l.set_param_mgr(mgr);
  mgr.set_tb_val(val_box);
  mgr.set_tb_unit(unit_box);

  val_box.set_text("3 s");
  box_l.send_custom_event(2, nullptr);  // no knob listener yet
  EXPECT_TRUE(bus.sent.empty());
  EXPECT_STREQ(val_box.get_text(), "3 s");

  mgr.set_ctrl_listener(knob_l);
  struct Case {
    const char* typed;
    double beats;  // at 120 beats per minute
  };
  const Case cases[] = {{"3 s", 6}, {"500 ms", 1}, {"1000 s", 256}, {"0", 0}};
  for (const Case& c : cases) {
    bus.sent.clear();
    val_box.set_text(c.typed);
    box_l.send_custom_event(2, nullptr);
    ASSERT_EQ(bus.sent.size(), 1u) << c.typed;
    EXPECT_EQ(bus.sent[0].first, 5);
    EXPECT_NEAR(time.get_val(), c.beats, 1e-3 * (1 + c.beats)) << c.typed;
    EXPECT_NEAR(knob.get_val(), ParamTime::conv_d_to_n(c.beats), 1e-6) << c.typed;
    char shown[128];
    time.print_val(shown, sizeof(shown));
    EXPECT_STREQ(val_box.get_text(), shown) << c.typed;
  }
  box_l.send_custom_event(1, nullptr);  // a click, not an edit
  bus.sent.clear();
  val_box.set_text("soon");
  box_l.send_custom_event(2, nullptr);
  EXPECT_TRUE(bus.sent.empty());
  char shown[128];
  time.print_val(shown, sizeof(shown));
  EXPECT_STREQ(val_box.get_text(), shown);

  unit.set_unit(rezi::TimeUnit::UnitType_BEAT);
  knob_l.change_time_unit(unit);
  EXPECT_STREQ(unit_box.get_text(), "beat");
}
