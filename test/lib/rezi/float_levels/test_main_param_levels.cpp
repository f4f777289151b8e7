// The main-parameter editor base over the toolkit's float highlight levels: selection between
// two editors and the levels pushed to the control, one call per changed level.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/TextBox.h"
#include "rezi/MainParamMgrBase.h"
#include "lib/rezi/ParamTestSupport.h"
#include "lib/rezi/test_product/PlainMainParamMgr.h"
#include "support/direzi/TestWindow.h"

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

// A control that records each level it is given.
class LevelCtrl : public direzi::ControlInterface {
public:
  struct Call {
    int index;
    float level;
  };
  void do_highlight(int index, float level) override { calls.push_back({index, level}); }
  std::vector<Call> calls;
};

class Editor : public PlainMainParamMgr {
public:
  std::vector<std::string>* log = nullptr;
  std::string name;

protected:
  void do_select_pre() override { log->push_back(name + " pre"); }
  void do_select() override { log->push_back(name + " select"); }
  void do_deselect() override { log->push_back(name + " deselect"); }
};

struct One {
  zolt::test::Pct param;
  LevelCtrl ctrl;
  rezi::MainParamCtrlListener listener;
  basic::SharedPtr<direzi::TextBox> name{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> val{new direzi::TextBox};
  Editor ed;
  explicit One(const char* n) : param(n) { ed.name = n; }
};

// Editor A has name, value and unit boxes; B has no unit box.
class MainParamLevels : public ::testing::Test {
protected:
  void SetUp() override {
    root.push_back(ctrls);
    root.push_back(names);
    root.push_back(vals);
    root.push_back(units);
    win.set_ctrl_group_root(root);
    root.refresh_coord(direzi::Coord2D(0, 0));
    mcl.resize(2);
    bridge.mcl = &mcl;
    One* all[] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
      One& o = *all[i];
      o.param.set_val_norm(0.25f * float(i + 1));
      bridge.params.push_back(&o.param);
      o.ctrl.set_box(direzi::Rect(0, 0, 10, 10));
      o.ctrl.set_rel_coord(direzi::Coord2D(20 * i, 0));
      ctrls.push_back(o.ctrl);
      o.ed.log = &log;
      o.ed.set_master_mgr_ptr(&master);
      o.ed.set_index(i);
      o.ed.set_tb_name_cgi_ptr(&names);
      o.ed.set_tb_val_cgi_ptr(&vals);
      o.ed.set_tb_unit_cgi_ptr(&units);
      o.ed.set_tb_name(o.name);
      o.ed.set_tb_val(o.val);
      o.listener.set_host(bridge);
      o.listener.set_meta_list(mcl);
      o.listener.associate_param(i, o.param);
      mcl[std::uint64_t(i)].connect(o.ctrl, o.listener);
      o.ed.set_ctrl_listener(&o.listener);
      o.ed.associate_param();
    }
    a.ed.set_tb_unit(unit_a);
  }

  zolt_test::TestWindow win;
  direzi::CtrlGroupItem root;
  direzi::CtrlGroupItem ctrls;
  direzi::CtrlGroupItem names;
  direzi::CtrlGroupItem vals;
  direzi::CtrlGroupItem units;
  rezi::MetaControlList mcl;
  zolt::test::Bridge bridge;
  rezi::MasterMgr2 master;
  std::vector<std::string> log;
  basic::SharedPtr<direzi::TextBox> unit_a{new direzi::TextBox};
  One a{"Alpha"};
  One b{"Beta"};
};

TEST_F(MainParamLevels, SelectingAThenBThenAAgain) {
  a.ed.select();
  EXPECT_EQ(master.use_current_mgr_ptr(), &a.ed);
  EXPECT_STREQ(a.name->get_text(), "Alpha");
  EXPECT_STREQ(a.val->get_text(), "25.0");
  EXPECT_STREQ(unit_a->get_text(), "%");
  EXPECT_EQ(units.get_nbr_controls(), 1);
  a.ctrl.activate();  // the user touches A's control: A again, its pre hook alone
  b.ed.select();  // A leaves: its boxes out of the groups, its control deactivated
  EXPECT_EQ(master.use_current_mgr_ptr(), &b.ed);
  EXPECT_FALSE(a.ctrl.is_activated());
  ASSERT_EQ(names.get_nbr_controls(), 1);
  EXPECT_EQ(&names.use_ctrl(0), b.name.get());
  EXPECT_EQ(units.get_nbr_controls(), 0);  // B has no unit box: the group stays empty
  EXPECT_EQ(log, (std::vector<std::string>{"Alpha pre", "Alpha select", "Alpha pre", "Alpha deselect", "Beta pre",
                                           "Beta select"}));
  // Selecting the current editor again rewrites its texts and runs the pre hook only.
  log.clear();
  b.val->set_text("junk");
  b.ed.select();
  EXPECT_STREQ(b.val->get_text(), "50.0");
  EXPECT_EQ(log, (std::vector<std::string>{"Beta pre"}));
  EXPECT_EQ(names.get_nbr_controls(), 1);
  EXPECT_EQ(vals.get_nbr_controls(), 1);
}

TEST_F(MainParamLevels, OneHighlightCallPerChangedLevel) {
  struct Step {
    float levels[4];
    std::vector<LevelCtrl::Call> want;
  };
  const Step steps[] = {
      {{0, 0, 0, 0}, {}},  // matches a fresh control
      {{1.0f, 0, 0, 0}, {{0, 1.0f}}},
      {{1.0f, 0, 0, 0}, {}},
      {{0, 0, 0, 0}, {{0, 0.0f}}},
      {{0.5f, 0.25f, 0, 7.0f}, {{0, 0.5f}, {1, 0.25f}, {3, 7.0f}}},
      {{0.5f, 0.3f, 0, 7.0f}, {{1, 0.3f}}},
      {{0.5f, 0.3f, NaN, 7.0f}, {{2, NaN}}},
      {{0.5f, 0.3f, NaN, 7.0f}, {{2, NaN}}},  // not a number never equals the last level
  };
  int n = 0;
  for (const Step& s : steps) {
    for (int i = 0; i < 4; ++i) a.ed._levels.set(i, s.levels[i]);
    a.ctrl.calls.clear();
    a.ed.check_param_highlight();
    ASSERT_EQ(a.ctrl.calls.size(), s.want.size()) << n;
    for (std::size_t k = 0; k < s.want.size(); ++k) {
      EXPECT_EQ(a.ctrl.calls[k].index, s.want[k].index) << n;
      const float got = a.ctrl.calls[k].level;
      const float want = s.want[k].level;
      EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want))) << n;
      EXPECT_TRUE(std::isnan(want) ? std::isnan(a.ctrl.get_highlight_val(s.want[k].index))
                                   : a.ctrl.get_highlight_val(s.want[k].index) == want)
          << n;
    }
    ++n;
  }
  EXPECT_TRUE(b.ctrl.calls.empty());
}

}  // namespace
