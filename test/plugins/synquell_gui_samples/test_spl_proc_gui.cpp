#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <string>
#include <vector>

#include "direzi/ControlInterface.h"  // before the widget window, which uses it
#include "../../lib/direzi/widgets/WidgetWindow.h"
#include "SynqUnit.h"
#include "direzi/PicLayer.h"
#include "direzi/SetTimer.h"
#include "support/TempHome.h"
#include "synquell/FBTessalyBkg.h"
#include <FBTessalyGuiData.h>
#include <GuiPane.h>
#include <GuiPaneOsc.h>
#include <OscSampleViewInterface.h>
#include <SplProcGui.h>
#include "sys/sys_mac/FileOp.h"

namespace {

// An oscillator's status light of four coloured frames and its name as text.
class OscView : public OscSampleViewInterface {
public:
  void set_osc_status(SplStatus status) override {
    for (int i = 0; i < layer.get_nbr_pic(); ++i) layer.set_alpha(i, i == int(status) ? 1.f : 0.f);
    layer.refresh_display();
    statuses.push_back(status);
  }
  void set_osc_sample_filename(const char* path_port_0) override { name = path_port_0 != nullptr ? path_port_0 : "<none>"; }

  direzi::PicLayer layer;
  std::string name;
  std::vector<SplStatus> statuses;
};

const std::uint32_t FRAME_RGB[4] = {0x202020, 0xFFC000, 0x00C000, 0xE00000};
constexpr std::uint32_t GROUND = 0x0000FF;

class SplStatusDisplay : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(GROUND);
    for (int o = 0; o < 2; ++o) {
      for (int i = 0; i < 4; ++i) views[o].layer.add_pic(pics.solid(10, 10, FRAME_RGB[i]), 0.f);
      views[o].layer.set_box(direzi::Rect(0, 0, 10, 10));
      add(views[o].layer, 20 + 40 * o, 20);
      spg.set_osc_view(o, views[o]);
    }
    open();
  }
  void tick() {
    direzi::Notify n(1, 0.0);
    spg.send_message(n);
    display();
  }
  std::uint32_t light(int osc) { return pixel(25 + 40 * osc, 25); }

  OscView views[2];
  SplProcGui spg;
};

std::string port(const std::string& sys_path) { return sys::FileOp::conv_path_sys_to_port(sys_path); }

}  // namespace

// Reports shown after one tick: the last status's frame alone, none for -1; a cleared sample
// shows MISSING and no name; LOADING then FAILED prompts once, naming "#2" and the file; a
// second FAILED changes nothing.
TEST_F(SplStatusDisplay, FramesNamesAndOnePrompt) {
  for (SplStatus s : {SplStatus_MISSING, SplStatus_LOADING, SplStatus_AVAILABLE}) spg.report_osc_sample_status(0, 7, s);
  spg.set_osc_sample(0, 7, port("/snd/my kick.wav").c_str());
  EXPECT_EQ(light(0), GROUND);  // nothing before the tick
  tick();
  EXPECT_EQ(light(0), FRAME_RGB[SplStatus_AVAILABLE]);
  EXPECT_EQ(light(1), FRAME_RGB[SplStatus_MISSING]);
  EXPECT_EQ(views[0].name, port("/snd/my kick.wav"));
  EXPECT_EQ(views[1].name, "<none>");
  const std::size_t shown = views[0].statuses.size();
  tick();  // no report: no display
  EXPECT_EQ(views[0].statuses.size(), shown);

  spg.report_osc_sample_status(0, 7, SplStatus_INVALID);
  tick();
  EXPECT_EQ(light(0), GROUND);
  spg.set_osc_sample(0, 0, nullptr);
  tick();
  EXPECT_EQ(light(0), FRAME_RGB[SplStatus_MISSING]);
  EXPECT_EQ(views[0].name, "<none>");

  platform::cocoa::take_alert_runs();
  spg.set_osc_sample(1, 9, port("/gone/pads/Soft^Pad.wav").c_str());
  spg.report_osc_sample_status(1, 9, SplStatus_LOADING);
  spg.report_osc_sample_status(1, 9, SplStatus_FAILED);
  tick();  // no answer queued: No
  EXPECT_EQ(light(1), FRAME_RGB[SplStatus_FAILED]);
  auto runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "Sample loading failed");
  EXPECT_EQ(runs[0].message,
            "I cannot find the sample for oscillator #2 :\nWould you like to locate it manually ?\n"
            "[ Sample name : Soft^Pad.wav ]");
  EXPECT_EQ(runs[0].default_button, "Yes");
  EXPECT_EQ(spg.get_osc_to_prompt(), -1);
  spg.report_osc_sample_status(1, 9, SplStatus_FAILED);
  tick();
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
  spg.report_global_sample_status(SplProcGuiInterface::GlobStatus_FAILED);
  EXPECT_EQ(spg.get_global_status(), SplProcGuiInterface::GlobStatus_FAILED);
}

namespace {

void write_wav(const std::string& path, int channels, long frames) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  std::vector<float> data(std::size_t(frames * channels));
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = (i / 50) % 2 != 0 ? 0.5f : -0.5f;
  sf_writef_float(f, data.data(), frames);
  sf_close(f);
}

// The instrument with its editor built; its sample status shown on test views, the GUI timer's
// ticks given by hand between render blocks (the background loads on the idle timer).
class SplLocate : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(u.init(), 0);
    ASSERT_TRUE(u.gui().is_built());
    dir = zolt::test::make_temp_dir("samples");
    platform::cocoa::clear_stand_in();
  }
  SplProcGui& spg() { return u.gui().use_links()._spl_proc_gui; }
  // The test views in place of the oscillator pane's items.
  void use_test_views() {
    for (int o = 0; o < 2; ++o) spg().set_osc_view(o, views[o]);
  }
  FBTessalyBkg& bkg() { return dynamic_cast<FBTessalyBkg&>(*u.dsp().get_bkg()); }
  void request(int osc, const std::string& sys_path) {
    const std::string p = port(sys_path);
    u.dsp().use_spl_dsp().set_sample(osc, bkg().make_key(p.c_str(), osc), p.c_str());
  }
  // Render and tick until the oscillator's record reaches the status (at most 2 s).
  bool run_until(int osc, SplStatus status) {
    for (int i = 0; i < 200; ++i) {
      if (u.render(441, 441) != 0) return false;
      direzi::Notify n(1, 0.0);
      spg().send_message(n);
      if (spg().use_osc_record(osc)._status == status) return true;
    }
    return false;
  }

  synqtest::SynqUnit u;
  OscView views[2];
  std::string dir;
};

}  // namespace

// A missing file fails; the prompt names "#2"; Yes and a picked WAV load it to AVAILABLE, its
// folder joins the search paths and the rescan that the user accepts finds oscillator 1's other
// missing file there.
TEST_F(SplLocate, YesAndAPickedFileLoadTheSampleAndTheRescanUsesItsFolder) {
  use_test_views();
  write_wav(dir + "/a.wav", 2, 4000);
  write_wav(dir + "/b.wav", 1, 3000);
  request(0, "/gone/b.wav");
  ASSERT_TRUE(run_until(0, SplStatus_FAILED));  // its prompt unanswered: No
  auto runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NE(runs[0].message.find("#1 :"), std::string::npos);

  platform::cocoa::push_alert_answer({"Yes", nullptr});
  platform::cocoa::PanelAnswer pick;
  pick.paths = {dir + "/a.wav"};
  platform::cocoa::push_panel_answer(pick);
  platform::cocoa::push_alert_answer({"Yes", nullptr});
  request(1, "/gone/a.wav");
  ASSERT_TRUE(run_until(1, SplStatus_AVAILABLE));  // failed, located, loaded
  runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].title, "Sample loading failed");
  EXPECT_NE(runs[0].message.find("#2 :"), std::string::npos);
  EXPECT_NE(runs[0].message.find("[ Sample name : a.wav ]"), std::string::npos);
  EXPECT_EQ(runs[1].title, "Rescan");
  const auto panels = platform::cocoa::take_panel_runs();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Load Sample File");

  EXPECT_EQ(views[1].name, port(dir + "/a.wav"));
  EXPECT_NE(std::find(views[1].statuses.begin(), views[1].statuses.end(), SplStatus_FAILED), views[1].statuses.end());
  ASSERT_TRUE(run_until(0, SplStatus_AVAILABLE));  // found in the located file's folder
  EXPECT_EQ(views[0].statuses.back(), SplStatus_AVAILABLE);
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
}

// Locating a file that fails the check, or whose key finds no room, leaves the sample FAILED and
// sends nothing; the check's own message or the error box says why.
TEST_F(SplLocate, AFileThatCannotBeUsedLeavesTheSampleFailed) {
  use_test_views();
  write_wav(dir + "/four.wav", 4, 100);
  request(1, "/gone/x.wav");
  ASSERT_TRUE(run_until(1, SplStatus_FAILED));
  platform::cocoa::take_alert_runs();
  spg().fix_sample_osc(1, dir + "/four.wav");
  auto runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].message, "Sample has 4 channels.\nOnly mono or stereo files are accepted.");
  EXPECT_EQ(spg().use_osc_record(1)._status, SplStatus_FAILED);
  spg().fix_sample_osc(1, dir + "/none.wav");  // missing: no message
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());

  // A background object whose sample key space is full.
  class FullBkg : public FBTessalyBkg {
  protected:
    long do_make_key(const char*, int) override { return -1; }
  } full;
  write_wav(dir + "/ok.wav", 1, 100);
  FBTessalyBkg& own = bkg();
  u.dsp().set_bkg(full);
  spg().fix_sample_osc(1, dir + "/ok.wav");
  u.dsp().set_bkg(own);
  runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "Error");
  EXPECT_EQ(runs[0].message, "Too many sample files are in use to load\n" + dir + "/ok.wav");
  EXPECT_EQ(spg().use_osc_record(1)._status, SplStatus_FAILED);
  ASSERT_FALSE(run_until(1, SplStatus_AVAILABLE));  // nothing was requested
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
}


// Without test views the oscillator pane's items show the status and the name.
TEST_F(SplLocate, TheOscillatorPaneShowsTheStatusAndName) {
  write_wav(dir + "/kick.wav", 1, 2000);
  request(0, dir + "/kick.wav");
  ASSERT_TRUE(run_until(0, SplStatus_AVAILABLE));
  GuiPaneOscItem& item = u.gui().use_gui_pane().use_pane_osc().use_osc_pane(0);
  for (int i = 0; i < item.use_status_light().get_nbr_pic(); ++i) {
    EXPECT_EQ(item.use_status_light().get_alpha(i), i == SplStatus_AVAILABLE ? 1.f : 0.f) << i;
  }
  const std::string shown = item.use_name_tb().get_text();
  EXPECT_EQ(shown.substr(shown.size() - 9), "/kick.wav");
  // The other oscillator keeps what the program gave it.
  const std::string other = u.gui().use_gui_pane().use_pane_osc().use_osc_pane(1).use_name_tb().get_text();
  EXPECT_EQ(other.find("kick.wav"), std::string::npos) << other;
}
