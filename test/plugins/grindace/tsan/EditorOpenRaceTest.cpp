// The editor opening and closing on the main thread, each opening putting the DSP's times in
// beats, while a host thread reads every parameter's text and the time unit's and sets the tempo,
// and the audio thread renders.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "../GrindaceDspRig.h"
#include "../gui/GuiTestRig.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "grindace/gui/GrindaceGui.h"
#include "support/EditorRig.h"

namespace {

TEST(GrindaceEditorRace, OpeningWritesTheTimeUnitWhileHostsReadParameterTexts) {
  grtest::Rig engine;
  ASSERT_EQ(engine.init_result, 0);
  grindace_test::use_editor_bundle();
  auto* host = new grindace_test::PriorityHost;
  host->dsp = engine.dsp.get();
  auto gui = std::make_unique<GrindaceGui>();
  gui->set_host(*host);
  gui->set_dsp(*engine.dsp);
  gui->set_msg_mgr_ptr(new direzi::WindowCocoa(direzi::Coord2D(100, 100)));
  ASSERT_EQ(gui->init(), 0);
  gui->set_default_state();
  zolt::test::HostView view(736, 617);

  std::atomic<bool> done{false};
  std::thread host_thread([&] {
    char txt[128];
    long chars = 0;
    while (!done.load()) {
      rezi::TimeUnit& tu = engine.dsp->get_time_unit();
      tu.set_tempo(100 + double(chars % 40));
      chars += long(std::strlen(tu.get_unit_txt_0()));
      tu.print_time(txt, 0.5, 32);
      for (int i = 0; i < engine.dsp->get_nbr_param(); ++i) {
        engine.dsp->get_param_ref(i).print_val(txt, sizeof txt - 1);
        chars += long(std::strlen(txt));
      }
    }
    EXPECT_GT(chars, 0);
  });
  std::thread audio([&] {
    std::vector<float> l(256, 0.1f), r(256, 0.1f);
    while (!done.load()) engine.render(l, r);
  });
  for (int k = 0; k < 40; ++k) {
    engine.dsp->get_time_unit().set_unit(rezi::TimeUnit::UnitType_SEC);
    ASSERT_EQ(gui->open(view.view), 0);
    EXPECT_EQ(engine.dsp->get_time_unit().get_unit(), rezi::TimeUnit::UnitType_BEAT);
    gui->close();
  }
  done = true;
  host_thread.join();
  audio.join();
  gui.reset();
}

}  // namespace
