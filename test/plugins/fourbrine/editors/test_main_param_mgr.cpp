// The main-parameter editor of the multi-band effect: selection moves the editor area (boxes,
// LFO, envelope-follower and ADSR controls, copy and paste buttons, oscilloscope) in a fixed
// order, and the main control shows once per change whether its value is modulated.

#include <cmath>

#include "rezi/TimeUnit.h"

#include "EditorFixture.h"

namespace fourbrine::test {
namespace {

using FourbEditors = EditorFixture;
using E = rezi::EfParamMgr;
using L = rezi::LfoParamMgr;
using A = rezi::AdsrParamMgr;

// A page after selection: its controls, then the boxes of slot 0, whose control is activated.
std::vector<const direzi::ControlInterface*> page_of(const std::vector<SlotSet>& arr) {
  std::vector<const direzi::ControlInterface*> v;
  for (const SlotSet& s : arr) v.push_back(s.ctrl.get());
  for (const direzi::TextBox* b : {arr[0].name.get(), arr[0].val.get(), arr[0].unit.get()}) v.push_back(b);
  return v;
}

TEST_F(FourbEditors, FirstSelectionMovesTheAreaOverAndReselectingRefreshesTextsOnly) {
  MainSet a;
  wire(a, GAIN_0, true);
  ASSERT_NE(fourb_param(GAIN_0), nullptr);
  // The first selection: nothing to deselect.
  a.knob.activate();
  ASSERT_EQ(scope.calls.size(), 1u);
  EXPECT_EQ(scope.calls[0].what, "select");
  EXPECT_EQ(scope.calls[0].param, fourb_param(GAIN_0));
  EXPECT_EQ(master.use_current_mgr_ptr(), &a.mgr);
  EXPECT_EQ(content(edit_cgi), (std::vector<const direzi::ControlInterface*>{&copy, &paste, a.name.get(), a.val.get(),
                                                                              a.unit.get()}));
  EXPECT_EQ(content(lfo_cgi), page_of(a.lfo));
  // The ADSR page has no control for its velocity slot; the amount comes first.
  EXPECT_EQ(content(adsr_cgi).front(), a.adsr[A::ParamType_AMT].ctrl.get());
  // The envelope follower's amount is active and its texts are shown, the source's are not.
  EXPECT_TRUE(a.ef[E::ParamType_AMT].ctrl->is_activated());
  EXPECT_FALSE(a.ef[E::ParamType_SRC].ctrl->is_activated());
  EXPECT_EQ(content(ef_cgi), page_of(a.ef));
  char name[128];
  param(GAIN_0).get_name(name, sizeof(name));
  EXPECT_STREQ(a.name->get_text(), name);

  // Again: the texts are written anew, nothing moves and the scope is not told twice.
  a.name->set_text("stale");
  const auto edit_before = content(edit_cgi);
  const auto ef_before = content(ef_cgi);
  a.mgr.select();
  EXPECT_STREQ(a.name->get_text(), name);
  EXPECT_EQ(scope.calls.size(), 1u);
  EXPECT_EQ(content(edit_cgi), edit_before);
  EXPECT_EQ(content(ef_cgi), ef_before);
}

TEST_F(FourbEditors, ChangeOfSelectionDeselectsFirstThenMovesTheScopeAndButtons) {
  MainSet a;
  MainSet b;
  wire(a, GAIN_0, true);
  wire(b, PAN_0, true);
  a.mgr.select();
  // What the window holds when the scope is told.
  std::vector<std::pair<int, rezi::NumParamMgrInterface2*>> seen;
  scope.on_call = [&] { seen.push_back({edit_cgi.get_nbr_controls(), master.use_current_mgr_ptr()}); };
  b.knob.activate();
  ASSERT_EQ(scope.calls.size(), 3u);
  EXPECT_EQ(scope.calls[1].what, "unselect");
  EXPECT_EQ(scope.calls[1].param, fourb_param(GAIN_0));
  EXPECT_EQ(scope.calls[2].what, "select");
  EXPECT_EQ(scope.calls[2].param, fourb_param(PAN_0));
  // A's boxes had left when the scope let A go (the buttons were still there); when it took B,
  // the buttons had left too and A was still the master's current editor.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, 2);
  EXPECT_EQ(seen[1].first, 0);
  EXPECT_EQ(seen[1].second, &a.mgr);
  EXPECT_EQ(master.use_current_mgr_ptr(), &b.mgr);
  EXPECT_FALSE(a.knob.is_activated());
  EXPECT_EQ(content(edit_cgi), (std::vector<const direzi::ControlInterface*>{&copy, &paste, b.name.get(), b.val.get(),
                                                                              b.unit.get()}));
  EXPECT_EQ(content(lfo_cgi), page_of(b.lfo));
  EXPECT_TRUE(b.ef[E::ParamType_AMT].ctrl->is_activated());
  EXPECT_FALSE(a.ef[E::ParamType_AMT].ctrl->is_activated());
}

TEST_F(FourbEditors, AnUnmodulatableValueAfterAModulatableOneLeavesTheAreaBare) {
  MainSet a;
  MainSet c;
  wire(a, GAIN_0, true);
  wire(c, MASTER_VOL, false);
  EXPECT_TRUE(a.mgr.has_mod());
  EXPECT_FALSE(c.mgr.has_mod());
  a.mgr.select();
  c.mgr.select();
  ASSERT_EQ(scope.calls.size(), 2u);
  EXPECT_EQ(scope.calls[1].what, "unselect");
  EXPECT_EQ(content(edit_cgi), (std::vector<const direzi::ControlInterface*>{c.name.get(), c.val.get(), c.unit.get()}));
  for (auto* g : {&lfo_cgi, &ef_cgi, &adsr_cgi}) EXPECT_EQ(g->get_nbr_controls(), 0);
  c.mgr.check_param_highlight();
  EXPECT_TRUE(c.knob.pushes.empty());
  EXPECT_EQ(c.knob.get_highlight_val(0), 0.0f);
}

TEST_F(FourbEditors, HighlightZeroFollowsTheAmountsByTheirThresholds) {
  MainSet a;
  wire(a, GAIN_0, true);
  const int lfo = GAIN_0 + 2;
  const int ef = GAIN_0 + 14;
  const int adsr = GAIN_0 + 7;
  const struct {
    int index;
    double amount;
    float level;
  } cases[] = {
      {lfo, 0.001, 1},    {lfo, 0.0009, 0},    {lfo, -0.5, 0},     {lfo, 0.4, 1},
      {ef, 0.001, 0},     {ef, -0.001, 0},     {ef, 0.0011, 1},    {ef, -0.2, 1},
      {adsr, 0.001, 0},   {adsr, -0.001, 0},   {adsr, -0.0011, 1}, {adsr, 0.3, 1},
  };
  for (const auto& c : cases) {
    for (int i : {lfo, ef, adsr}) param(i).set_val(0.0);
    a.mgr.check_param_highlight();
    ASSERT_EQ(a.knob.get_highlight_val(0), 0.0f);
    param(c.index).set_val(c.amount);
    a.mgr.check_param_highlight();
    EXPECT_EQ(a.knob.get_highlight_val(0), c.level) << c.index << " " << c.amount;
  }
}

TEST_F(FourbEditors, TheHighlightIsPushedOncePerChangeFromTheAmountControls) {
  MainSet a;
  wire(a, GAIN_0, true);
  const int lfo = GAIN_0 + 2;
  rezi::NormalizedParamInterface& amt = param(lfo);
  for (int i : {GAIN_0 + 2, GAIN_0 + 7, GAIN_0 + 14}) param(i).set_val(0.0);
  // Unmodulated at first: the remembered level is 0 already, nothing is pushed.
  a.mgr.check_param_highlight();
  EXPECT_TRUE(a.knob.pushes.empty());
  // The host moves the amount (the control's listener checks the highlight): once on, once off.
  for (double v : {0.5, 0.6, 0.7, 0.0}) {
    amt.set_val(v);
    ASSERT_TRUE(mcl.set_param(lfo, double(amt.normalize_val(v)), 99));
  }
  EXPECT_EQ(a.knob.pushes, (std::vector<float>{1.0f, 0.0f}));
  // The highlight of an unselected value follows its parameter too.
  EXPECT_EQ(master.use_current_mgr_ptr(), nullptr);
}

TEST_F(FourbEditors, AssociatingAgainKeepsOneListenerPerControlAndAnEditReachesTheHostOnce) {
  MainSet a;
  wire(a, GAIN_0, true);
  a.mgr.associate_param();
  for (const auto* arr : {&a.lfo, &a.ef, &a.adsr}) {
    for (const SlotSet& s : *arr) {
      EXPECT_EQ(s.ctrl->get_nbr_listeners(), 1);
      EXPECT_EQ(s.val->get_nbr_listeners(), 1);
    }
  }
  bridge.sent.clear();
  ASSERT_TRUE(a.ef[E::ParamType_AMT].ctrl->set_val_user(0.8, 200));
  ASSERT_EQ(bridge.sent.size(), 1u);
  EXPECT_EQ(bridge.sent[0].index, GAIN_0 + 14);
  EXPECT_EQ(bridge.sent[0].priority, 200);
  // The envelope follower is a modulation of the value as soon as its amount is bound.
  rezi::EfParamMgr fresh;
  EXPECT_FALSE(fresh.has_mod());
  fresh.set_index(E::ParamType_SRC, 3);
  EXPECT_FALSE(fresh.has_mod());
  fresh.set_index(E::ParamType_AMT, 4);
  EXPECT_TRUE(fresh.has_mod());
}

TEST_F(FourbEditors, EnvelopeFollowerSelectAndDeselect) {
  MainSet a;
  wire(a, GAIN_0, true);
  rezi::EfParamMgr& ef = a.mgr.use_ef_mgr();
  a.mgr.select();
  // The user picks the source: its texts replace the amount's.
  a.ef[E::ParamType_SRC].ctrl->activate();
  EXPECT_FALSE(a.ef[E::ParamType_AMT].ctrl->is_activated());
  EXPECT_EQ(content(ef_cgi), (std::vector<const direzi::ControlInterface*>{
                                 a.ef[0].ctrl.get(), a.ef[1].ctrl.get(), a.ef[1].name.get(), a.ef[1].val.get(),
                                 a.ef[1].unit.get()}));
  // Deselecting takes both controls and every box away, shown or not.
  ef.deselect();
  EXPECT_EQ(ef_cgi.get_nbr_controls(), 0);
  EXPECT_FALSE(a.ef[E::ParamType_SRC].ctrl->is_activated());
  // A highlight check of either sub-editor reaches the main editor once.
  param(GAIN_0 + 14).set_val(0.5);
  ef.use_mod_mgr(E::ParamType_SRC).check_param_highlight();
  EXPECT_EQ(a.knob.pushes, (std::vector<float>{1.0f}));
  // With only the source control set, select shows it and activates nothing.
  rezi::EfParamMgr lone;
  rezi::MasterMgr2 sub(&mcl, &bridge, rig.dsp);
  lone.set_master_mgr_ptr(&sub);
  CtrlPtr src(new direzi::Switch);
  lone.set_ctrl(E::ParamType_SRC, src);
  lone.set_ctrl_cgi_ptr(E::ParamType_SRC, &expert_cgi);
  lone.select();
  EXPECT_EQ(content(expert_cgi), (std::vector<const direzi::ControlInterface*>{src.get()}));
  EXPECT_FALSE(src->is_activated());
  lone.deselect();
  EXPECT_EQ(expert_cgi.get_nbr_controls(), 0);
}

TEST_F(FourbEditors, TheEnvelopeFollowerKeepsAControlWhileItOrItsSlotEditorHoldsIt) {
  struct Tracked : direzi::Knob {
    explicit Tracked(bool& gone) : _gone(gone) {}
    ~Tracked() override { _gone = true; }
    bool& _gone;
  };
  bool first_gone = false;
  bool second_gone = false;
  rezi::EfParamMgr ef;
  {
    CtrlPtr first(new Tracked(first_gone));
    ef.set_ctrl(E::ParamType_AMT, first);
    ef.set_ctrl(E::ParamType_AMT, first);  // the same one again: nothing changes
  }
  EXPECT_FALSE(first_gone);
  EXPECT_NE(ef.use_ctrl(E::ParamType_AMT), nullptr);
  ef.set_ctrl(E::ParamType_AMT, CtrlPtr(new Tracked(second_gone)));
  // The slot editor still held the first one until it was handed the second.
  EXPECT_TRUE(first_gone);
  EXPECT_FALSE(second_gone);
}

// A slot listener that records the time units it is told, by parameter index.
class UnitSpy : public rezi::ModParamCtrlListener, public rezi::TimeUnitUpdatableInterface {
public:
  UnitSpy(std::vector<int>& log, int index) : _log(log), _index(index) {}

protected:
  void do_change_time_unit(const rezi::TimeUnit&) override { _log.push_back(_index); }
  direzi::TextBox* do_use_unit_text_box() override { return nullptr; }

private:
  std::vector<int>& _log;
  int _index;
};

TEST_F(FourbEditors, ATimeUnitReachesTheLfoAndAdsrTimesNeverTheEnvelopeFollower) {
  std::vector<int> told;
  make_listener = [&](int index) { return new UnitSpy(told, index); };
  MainSet a;
  wire(a, GAIN_0, true);
  rezi::TimeUnit tu;
  tu.set_unit(rezi::TimeUnit::UnitType_BEAT);
  a.mgr.change_time_unit(tu);
  // The LFO period; the ADSR attack, decay, sustain time and release.
  EXPECT_EQ(told, (std::vector<int>{GAIN_0 + 1, GAIN_0 + 8, GAIN_0 + 9, GAIN_0 + 10, GAIN_0 + 12}));
  char unit[128];
  param(GAIN_0).get_unit(unit, sizeof(unit));
  EXPECT_STREQ(a.unit->get_text(), unit);
}

}  // namespace
}  // namespace fourbrine::test
