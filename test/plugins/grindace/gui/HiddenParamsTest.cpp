// The hidden-parameter GUI manager over a real engine's bus, with the spectrum switches bound as
// the effect page binds them, and the folder scan through the panel and message-box stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/FlipFlop.h"
#include "grindace/gui/HiddenParams.h"
#include "grindace/gui/MeterListeners.h"
#include "rezi/HPMgr.h"
#include "rezi/MetaPLoader.h"
#include "rezi/NormalizedParamInterface.h"
#include "support/TempHome.h"

namespace {

// The GUI's command forwarder, counting what the editor sends to the bus.
struct CountingCmd : rezi::HPGuiCmd {
  int sent = 0;
  void set_param(int index, float v) override {
    ++sent;
    rezi::HPGuiCmd::set_param(index, v);
  }
};

// Records the kinds of changes a control's listener sees.
struct KindSpy : ListenerFftDisplay {
  int user = 0, autos = 0;
  double change_num_val_user(double v, int p) override {
    ++user;
    return ListenerFftDisplay::change_num_val_user(v, p);
  }
  double change_num_val_auto(double v, int p) override {
    ++autos;
    return ListenerFftDisplay::change_num_val_auto(v, p);
  }
};

struct HpRig {
  grtest::Rig engine;
  HPGuiMgr mgr;
  CountingCmd cmd;
  grindace_test::Display d;
  direzi::FlipFlop sw[2];
  KindSpy l[2];

  HpRig() {
    rezi::HPMainMgr& main = engine.dsp->use_hp_main_mgr();
    main.set_gui_mgr(mgr);
    cmd.set_main_mgr(main);
    EXPECT_EQ(mgr.init(*engine.dsp), 0);
    for (int k = 0; k < 2; ++k) {
      const int index = GrindaceDsp::HP_SPECTRUM_INPUT + k;
      grindace_test::loaded_skin().setup_ff_spec_in(sw[k]);
      l[k].init(*d.gc, k == 0 ? ListenerFftDisplay::FftType_IN : ListenerFftDisplay::FftType_OUT);
      l[k].set_meta_list(*mgr.use_hp_mcl());
      l[k].set_cmd(cmd);
      l[k].associate_param(index, mgr.use_param_ref(index));
      (*mgr.use_hp_mcl())[std::uint64_t(index)].connect(sw[k], l[k]);
    }
  }
  ~HpRig() { engine.dsp->use_hp_main_mgr().clear_gui_mgr(); }
};

}  // namespace

TEST(HPGuiMgr, UserEditsReachTheEngineAndRestoredValuesComeBackAsAutomaticChanges) {
  HpRig r;
  EXPECT_EQ(r.mgr.get_nbr_param(), 7);
  // The user switches the input spectrum off: the engine's hidden parameter follows.
  r.sw[0].set_val_user(0.0, 200);
  EXPECT_EQ(r.cmd.sent, 1);
  EXPECT_EQ(r.mgr.use_param_ref(GrindaceDsp::HP_SPECTRUM_INPUT).get_val_norm(), 0.0f);
  EXPECT_FALSE(r.d.gc->is_fft_in_enabled());
  // A state restore on the engine side moves the switches without echo to the bus.
  const int sent = r.cmd.sent;
  const int user = r.l[1].user;
  r.engine.dsp->use_hp_dsp_cmd().set_param(GrindaceDsp::HP_SPECTRUM_OUTPUT, 0.0f);
  r.engine.dsp->use_hp_dsp_cmd().set_param(GrindaceDsp::HP_SPECTRUM_INPUT, 1.0f);
  EXPECT_EQ(r.sw[1].get_val(), 0.0);
  EXPECT_EQ(r.sw[0].get_val(), 1.0);
  EXPECT_FALSE(r.d.gc->is_fft_out_enabled());
  EXPECT_TRUE(r.d.gc->is_fft_in_enabled());
  EXPECT_EQ(r.cmd.sent, sent);
  EXPECT_EQ(r.l[1].user, user);
  EXPECT_GE(r.l[1].autos, 1);
  // Indices outside the seven, and unbound ones, change nothing.
  for (int bad : {-1, 7, 100, 2}) r.mgr.set_param(bad, 0.5f);
  EXPECT_EQ(r.sw[0].get_val(), 1.0);
}

// A change reported on another thread waits for the GUI thread.
TEST(HPGuiMgr, ChangesFromAnotherThreadWaitForTheGuiThread) {
  HpRig r;
  r.sw[1].set_val_auto(1.0, 0);
  std::thread host([&] {
    r.mgr.set_param(GrindaceDsp::HP_SPECTRUM_OUTPUT, 0.25f);
    r.mgr.set_param(GrindaceDsp::HP_SPECTRUM_OUTPUT, 0.0f);
    r.mgr.set_param(9, 0.0f);
  });
  host.join();
  EXPECT_EQ(r.sw[1].get_val(), 1.0) << "not touched off the GUI thread";
  EXPECT_TRUE(r.d.gc->is_fft_out_enabled());
  r.mgr.flush_pending();
  EXPECT_EQ(r.sw[1].get_val(), 0.0) << "the latest value";
  EXPECT_FALSE(r.d.gc->is_fft_out_enabled());
  r.sw[1].set_val_auto(1.0, 0);
  r.mgr.flush_pending();
  EXPECT_EQ(r.sw[1].get_val(), 1.0) << "applied once";
}

namespace {

struct ScanReq : rezi::MetaPLoaderReqInterface {
  std::vector<std::string> folders;
  void dir_scan_req(const std::string& folder) override { folders.push_back(folder); }
  void load_metapatch_req(int) override {}
};

}  // namespace

TEST(MetaPScanListener, CancelShowsTheErrorAChoiceIsScannedAndRemembered) {
  platform::cocoa::clear_stand_in();
  const std::string start = zolt::test::make_temp_dir("plugdir");
  const std::string chosen = zolt::test::make_temp_dir("presets");
  ScanReq req;
  MetaPScanListener l;
  l.init(req, start);
  platform::cocoa::PanelAnswer cancel;
  cancel.result = NSCancelButton;
  platform::cocoa::push_panel_answer(cancel);
  l.do_act();
  const auto alerts = platform::cocoa::take_alert_runs();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Could not find directory");
  EXPECT_EQ(alerts[0].message, "error code: -1");
  EXPECT_EQ(alerts[0].default_button, "OK");
  EXPECT_TRUE(req.folders.empty());
  platform::cocoa::PanelAnswer ok;
  ok.paths = {chosen};
  platform::cocoa::push_panel_answer(ok);
  l.send_custom_event(0, nullptr);
  ASSERT_EQ(req.folders.size(), 1u);
  EXPECT_EQ(req.folders[0], chosen);
  platform::cocoa::push_panel_answer(cancel);
  l.do_act();
  auto runs = platform::cocoa::take_panel_runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].title, "Choose directory to scan");
  EXPECT_EQ(runs[0].directory, start);
  EXPECT_EQ(runs[2].directory, chosen) << "the next panel opens in the chosen folder";
  // Restored: nothing is asked or scanned.
  l.restore();
  l.do_act();
  l.send_custom_event(0, nullptr);
  EXPECT_TRUE(platform::cocoa::take_panel_runs().empty());
  EXPECT_EQ(req.folders.size(), 1u);
  platform::cocoa::clear_stand_in();
}
