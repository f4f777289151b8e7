// The four-band distortion's editor on its generated skin, driven without a host: its size and
// picture table, the host indices it takes, the bands the split frequencies show, the split
// pushes, the type spin's pictures, the cross-band mirrors, the web address and the meters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <ClawmereGui.h>

#include "clawmere/ClawmereDsp.h"
#include "direzi/MouseClick.h"
#include "rezi/NormalizedParamInterface.h"
#include "support/AllocCounter.h"
#include "support/EditorRig.h"
#include "support/FakeOpener.h"

namespace {

struct Rig : zolt::test::EditorRig<ClawmereDsp, ClawmereGui> {
  Rig() : EditorRig("Clawmere.component", CLAWMERE_SKIN_DIR, 1.0) {}
  GuiMaster& master() { return gui->use_master(); }
  void set_norm(int index, float v) { dsp->get_param_ref(index).set_val_norm(v); }
  float norm(int index) { return dsp->get_param_ref(index).get_val_norm(); }
  // The last value the host was sent for the index, and with which priority; -1 when none.
  float sent_val(int index, int* priority = nullptr) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
      if (it->index == index) {
        if (priority != nullptr) *priority = it->priority;
        return it->value;
      }
    }
    return -1.0f;
  }
  std::vector<bool> shown() {
    std::vector<bool> s;
    for (int b = 0; b < 4; ++b) s.push_back(master().is_shown(b));
    return s;
  }
};

// A host's view of the editor's size.
struct HostView : zolt::test::HostView {
  HostView() : zolt::test::HostView(522, 400) {}
};

constexpr int SPLIT = 9;

}  // namespace

TEST(ClawmereGui, FixedSizeAndItsPictureTable) {
  Rig rig;
  int w = 0, h = 0;
  rig.gui->get_window_size(w, h);
  EXPECT_EQ(w, 522);
  EXPECT_EQ(h, 400);
  rig.gui->get_max_window_size(w, h);
  EXPECT_EQ(w, 522);
  EXPECT_EQ(h, 400);
  EXPECT_EQ(rig.gui->get_pic_index("tl_01_1"), 143);
  EXPECT_EQ(rig.gui->get_pic_index("bkg_22_edit"), 0);
  EXPECT_EQ(rig.gui->get_pic_index("sp_04_hnd_00"), 39);
  EXPECT_EQ(rig.gui->get_pic_index("kn_37_000"), -1);
  EXPECT_EQ(rig.gui->get_pic_index(nullptr), -1);
  EXPECT_EQ(rig.gui->get_pic_index("pl_off_3"), 146);
  EXPECT_NE(rig.gui->get_pic(146L).get_data(), nullptr);
  // Lookups outside the table are logged and give an empty picture.
  EXPECT_EQ(rig.gui->get_pic(147L).get_data(), nullptr);
  EXPECT_EQ(rig.gui->get_pic(-1L).get_data(), nullptr);
  EXPECT_EQ(rig.gui->get_pic("no_such_picture").get_data(), nullptr);
  EXPECT_NE(rig.gui->get_font(0), nullptr);
  EXPECT_EQ(rig.gui->get_font(1), nullptr);
  // Every parameter is bound to a control; a second build changes nothing.
  for (int i = 0; i < ClawmereDsp::NBR_PARAM; ++i) EXPECT_NE(rig.ctrl(i), nullptr) << i;
  direzi::ControlInterface* first = rig.ctrl(20);
  rig.gui->set_default_state();
  EXPECT_EQ(rig.ctrl(20), first);
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  rig.gui->get_window_size(w, h);
  EXPECT_EQ(w, 522);
  EXPECT_EQ(h, 400);
  EXPECT_EQ(rig.gui->close(), 0);
}

// Host indices outside 0..39 are ignored; others move only their control, without an echo.
TEST(ClawmereGui, SetParamTakesOnlyTheParametersIndices) {
  Rig rig;
  for (int bad : {-1, 40, 41, 1000, -100000}) {
    rig.gui->set_param(bad, 0.5f, 0);
    rig.gui->set_control_top_layer_pic(bad, 1);
  }
  rig.gui->set_param(16, 0.25f, 0);
  EXPECT_DOUBLE_EQ(rig.ctrl(16)->get_val(), 0.25);
  EXPECT_NE(rig.ctrl(23)->get_val(), 0.25);
  EXPECT_TRUE(rig.sent.empty());
}

// The split frequencies decide the bands shown: a split at its maximum switches the bands above
// it off; a hidden band's controls still follow the host.
TEST(ClawmereGui, SplitFrequenciesShowTheBandsInUse) {
  Rig rig;
  EXPECT_EQ(rig.shown(), (std::vector<bool>{true, true, true, true})) << "all four after the build";
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  // The default program has every split at its maximum.
  EXPECT_EQ(rig.shown(), (std::vector<bool>{true, false, false, false}));
  struct Case {
    float s0, s1, s2;
    std::vector<bool> shown;
  };
  const Case cases[] = {{0.2f, 0.5f, 0.8f, {true, true, true, true}},
                        {0.2f, 0.5f, 1.0f, {true, true, true, false}},
                        {0.2f, 1.0f, 1.0f, {true, true, false, false}},
                        {1.0f, 1.0f, 1.0f, {true, false, false, false}},
                        {0.2f, 0.5f, 0.9999f, {true, true, true, true}}};
  for (const Case& c : cases) {
    const float v[3] = {c.s0, c.s1, c.s2};
    for (int s = 0; s < 3; ++s) rig.set_norm(SPLIT + s, v[s]);
    for (int s = 0; s < 3; ++s) rig.gui->set_param(SPLIT + s, v[s], 0);
    EXPECT_EQ(rig.shown(), c.shown) << c.s0 << " " << c.s1 << " " << c.s2;
  }
  // Showing a shown band and erasing a hidden one change nothing.
  direzi::CtrlGroupItem& cgi = rig.gui->use_cgi_master();
  const int n = cgi.get_nbr_controls();
  rig.master().show_band(1);
  rig.master().show_band(2);
  EXPECT_EQ(cgi.get_nbr_controls(), n);
  rig.master().erase_band(3);
  rig.master().erase_band(3);
  // The band's eight controls go and its cover comes.
  EXPECT_EQ(cgi.get_nbr_controls(), n - 7);
  // A hidden band follows the host; shown again, it shows the new value.
  rig.gui->set_param(12 + 7 * 3 + 4, 0.125f, 0);
  EXPECT_DOUBLE_EQ(rig.ctrl(12 + 7 * 3 + 4)->get_val(), 0.125);
  rig.master().show_band(3);
  EXPECT_EQ(cgi.get_nbr_controls(), n);
  EXPECT_TRUE(rig.master().is_shown(3));
  EXPECT_EQ(rig.gui->close(), 0);
}

// A user edit of one split pushes the splits on its wrong side to its value, at priority 200,
// without a cascade.
TEST(ClawmereGui, ASplitEditPushesTheOthers) {
  Rig rig;
  const float start[3] = {0.2f, 0.5f, 0.8f};
  for (int s = 0; s < 3; ++s) rig.gui->set_param(SPLIT + s, start[s], 0);
  rig.ctrl(SPLIT)->set_val_user(0.9, 1);
  int prio = 0;
  EXPECT_FLOAT_EQ(rig.sent_val(SPLIT), 0.9f);
  EXPECT_FLOAT_EQ(rig.sent_val(SPLIT + 1, &prio), 0.9f);
  EXPECT_EQ(prio, 200);
  EXPECT_FLOAT_EQ(rig.sent_val(SPLIT + 2, &prio), 0.9f);
  EXPECT_EQ(prio, 200);
  for (int s = 0; s < 3; ++s) EXPECT_DOUBLE_EQ(float(rig.ctrl(SPLIT + s)->get_val()), 0.9f) << s;

  // Split 1 to the maximum while split 0 lies below it: split 2 follows, bands 2 and 3 go.
  for (int s = 0; s < 3; ++s) {
    rig.set_norm(SPLIT + s, start[s]);
    rig.gui->set_param(SPLIT + s, start[s], 0);
    rig.master().use_split_listener(s).set_direct_set_val_flag(true);
  }
  rig.sent.clear();
  rig.set_norm(SPLIT + 1, 1.0f);
  rig.set_norm(SPLIT + 2, 1.0f);
  rig.ctrl(SPLIT + 1)->set_val_user(1.0, 1);
  EXPECT_FLOAT_EQ(rig.sent_val(SPLIT + 2, &prio), 1.0f);
  EXPECT_EQ(prio, 200);
  EXPECT_FLOAT_EQ(rig.sent_val(SPLIT), -1.0f) << "split 0 lies below: not moved";
  EXPECT_EQ(rig.shown(), (std::vector<bool>{true, true, false, false}));
  // Split 0 had its flag cleared without being moved: its next edit moves no other split.
  rig.sent.clear();
  rig.ctrl(SPLIT)->set_val_user(0.95, 1);
  EXPECT_FLOAT_EQ(rig.sent_val(SPLIT), 0.95f);
  EXPECT_FLOAT_EQ(rig.sent_val(SPLIT + 1), -1.0f);
  EXPECT_FLOAT_EQ(rig.sent_val(SPLIT + 2), -1.0f);
}

// Opening re-sends the splits as edits: 0.9, 0.5, 0.7 end at 0.9 each; 0.5, 0.9, 0.7 stay.
TEST(ClawmereGui, OpenReSendsTheSplits) {
  struct Case {
    float in[3];
    float out[3];
  };
  const Case cases[] = {{{0.9f, 0.5f, 0.7f}, {0.9f, 0.9f, 0.9f}}, {{0.5f, 0.9f, 0.7f}, {0.5f, 0.9f, 0.7f}}};
  for (const Case& c : cases) {
    Rig rig;
    for (int s = 0; s < 3; ++s) rig.set_norm(SPLIT + s, c.in[s]);
    HostView host;
    ASSERT_EQ(rig.gui->open(host.view), 0);
    for (int s = 0; s < 3; ++s) {
      EXPECT_FLOAT_EQ(rig.sent_val(SPLIT + s), c.out[s]) << c.in[0] << " split " << s;
      EXPECT_FLOAT_EQ(float(rig.ctrl(SPLIT + s)->get_val()), c.out[s]) << c.in[0] << " split " << s;
    }
    EXPECT_EQ(rig.gui->close(), 0);
  }
}

// The type spin shows the type's hand; the thirteenth type the seventh hand.
TEST(ClawmereGui, TypeSpinShowsTheTypesHand) {
  Rig rig;
  struct Case {
    int type;
    const char* pic;
  };
  const Case cases[] = {{0, "sp_04_hnd_00"}, {1, "sp_04_hnd_01"}, {5, "sp_04_hnd_05"},
                        {11, "sp_04_hnd_11"}, {12, "sp_04_hnd_06"}};
  for (int b = 0; b < 4; ++b) {
    for (const Case& c : cases) {
      rig.gui->set_param(15 + 7 * b, float(c.type) / 12.0f, 0);
      EXPECT_EQ(rig.master().use_spin_listener(b).get_shown_pic_index(), rig.gui->get_pic_index(c.pic))
          << "band " << b << " type " << c.type;
    }
  }
}

// A right press on a band control copies its changes to the other three bands; with Control the
// complement, with Shift the offsets they had at the press.
TEST(ClawmereGui, RightDragMirrorsToTheOtherBands) {
  Rig rig;
  int ind[3] = {};
  rig.master().use_rc_mgr(7 * 2 + 2).find_ind_mirror_arr(ind);
  EXPECT_EQ(std::vector<int>(ind, ind + 3), (std::vector<int>{14, 21, 35}));
  auto press = [&](int index, direzi::MouseMessage::MouseState state, direzi::MouseMessage::AltKeys keys) {
    direzi::MouseClick click(direzi::Rect(0, 0, 522, 400), direzi::Coord2D(0, 0), state, keys,
                             direzi::MouseMessage::MouseState_RELEASED);
    rig.master().use_rc_mgr(index - 12).misc_spy_message_pre(click);
    rig.master().use_rc_mgr(index - 12).misc_spy_message_post(click);
  };
  struct Case {
    direzi::MouseMessage::AltKeys keys;
    double x;
    double expected;
  };
  const Case cases[] = {{direzi::MouseMessage::AltKeys_NONE, 0.3, 0.3},
                        {direzi::MouseMessage::AltKeys_CTRL, 0.3, 0.7},
                        {direzi::MouseMessage::AltKeys_CTRL, 0.9, 0.1}};
  for (const Case& c : cases) {
    press(28, direzi::MouseMessage::MouseState_SECONDARY, c.keys);
    rig.sent.clear();
    rig.ctrl(28)->set_val_user(c.x, 1);
    EXPECT_FLOAT_EQ(rig.sent_val(28), float(c.x));
    for (int m : {14, 21, 35}) {
      EXPECT_NEAR(rig.sent_val(m), c.expected, 1e-6) << m;
      EXPECT_NEAR(rig.ctrl(m)->get_val(), c.expected, 1e-6) << m;
    }
  }
  // Shift: the mirrors keep their offsets and stop at 0 and 1.
  rig.gui->set_param(16, 0.5f, 0);
  rig.gui->set_param(23, 0.2f, 0);
  rig.gui->set_param(30, 0.9f, 0);
  rig.gui->set_param(37, 0.6f, 0);
  press(16, direzi::MouseMessage::MouseState_SECONDARY, direzi::MouseMessage::AltKeys_SHIFT);
  rig.ctrl(16)->set_val_user(0.6, 1);
  EXPECT_NEAR(rig.ctrl(23)->get_val(), 0.3, 1e-6);
  EXPECT_NEAR(rig.ctrl(30)->get_val(), 1.0, 1e-6);
  EXPECT_NEAR(rig.ctrl(37)->get_val(), 0.7, 1e-6);
  // After the release (the knob not settling: nothing dragged it), host changes and edits of
  // the control stay its own.
  press(16, direzi::MouseMessage::MouseState_RELEASED, direzi::MouseMessage::AltKeys_NONE);
  rig.gui->set_param(16, 0.05f, 0);
  EXPECT_NEAR(rig.ctrl(23)->get_val(), 0.3, 1e-6);
  rig.ctrl(16)->set_val_user(0.5, 200);
  EXPECT_NEAR(rig.ctrl(23)->get_val(), 0.3, 1e-6);
  // A left press disarms: the mirrors stay.
  press(16, direzi::MouseMessage::MouseState_MAIN, direzi::MouseMessage::AltKeys_NONE);
  rig.ctrl(16)->set_val_user(0.1, 1);
  EXPECT_NEAR(rig.ctrl(23)->get_val(), 0.3, 1e-6);
}

TEST(ClawmereGui, TheWebAddressCarriesProductVersionAndSkin) {
  Rig rig;
  WebSiteJump& jump = rig.gui->use_web().use_web_site_jump();
  const std::string a = jump.get_url(rezi::WebSiteJumpInterface::Type_PRODUCT);
  const std::string tail = "productid=22&version=338&skin=0";
  ASSERT_GE(a.size(), tail.size()) << a;
  EXPECT_EQ(a.substr(a.size() - tail.size()), tail) << a;
  EXPECT_NE(a.find("jump.php?type=product&"), std::string::npos) << a;
  const std::string u = jump.get_url(rezi::WebSiteJumpInterface::Type_UPDATE);
  EXPECT_EQ(u, a + "&action=update");
  // Through the setup menu to the system's opener.
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  zolt::test::FakeOpener opener;
  platform::cocoa::push_menu_answer({{"Product info..."}, {}});
  rig.gui->use_setup_mgr().display_menu();
  const std::string url = opener.wait_url();
  ASSERT_GE(url.size(), tail.size()) << url;
  EXPECT_EQ(url.substr(url.size() - tail.size()), tail) << url;
  EXPECT_EQ(rig.gui->close(), 0);
}

// While the editor is open the band rails show the DSP's levels on a -30 to +10 dB scale; their
// ticks allocate nothing. Closing stops the DSP's measurement.
TEST(ClawmereGui, MetersRunWhileOpenWithoutAllocating) {
  Rig rig;
  // Two bands: split 0 at the middle, the others at the top.
  rig.set_norm(SPLIT, 0.5f);
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  EXPECT_TRUE(rig.gui->is_opened());
  const int n = 4096;
  std::vector<float> in(n), l(n), r(n);
  for (int i = 0; i < n; ++i) in[std::size_t(i)] = 0.5f * float(std::sin(0.01 * i));
  float* dst[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp->do_process_replacing(dst, src, n, false);
  const float level = rig.dsp->get_rms_val(0);
  ASSERT_GT(level, 0.0f);
  direzi::EventListenerInterface* listener = rig.master().use_meter(0).get_listener();
  ASSERT_NE(listener, nullptr);
  listener->send_custom_event(0, nullptr);  // warms the rail's drawing
  rig.dsp->do_process_replacing(dst, src, n, false);
  {
    zolt::test::AllocCounter counter;
    for (int b = 0; b < 4; ++b) rig.master().use_meter(b).get_listener()->send_custom_event(0, nullptr);
    EXPECT_EQ(counter.count(), 0);
  }
  const double expected = (20 * std::log10(double(rig.dsp->get_rms_val(0))) + 30) / 40;
  EXPECT_NEAR(rig.master().use_meter(0).get_val(), expected, 0.011);
  EXPECT_GT(rig.master().use_meter(0).get_val(), 0.3);
  // The rail's scale: silence 0, 0 dB at 0.75, +10 dB and above at 1.
  EXPECT_DOUBLE_EQ(VuMeterListener::rail_of(0.0f), 0.0);
  EXPECT_DOUBLE_EQ(VuMeterListener::rail_of(1.0f), 0.75);
  EXPECT_DOUBLE_EQ(VuMeterListener::rail_of(100.0f), 1.0);
  EXPECT_EQ(rig.gui->close(), 0);
  EXPECT_FALSE(rig.gui->is_opened());
  // A louder input no longer moves the band level.
  const float before = rig.dsp->get_rms_val(0);
  for (float& x : in) x *= 1.9f;
  rig.dsp->do_process_replacing(dst, src, n, false);
  EXPECT_EQ(rig.dsp->get_rms_val(0), before) << "the DSP still measures";
  EXPECT_EQ(rig.gui->close(), 0);
}

TEST(ClawmereGui, AWindowThatFailsToOpenLeavesTheEditorClosed) {
  Rig rig;
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
}
