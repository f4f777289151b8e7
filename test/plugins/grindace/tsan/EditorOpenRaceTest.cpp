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
  std::atomic<long> host_rounds{0};
  std::atomic<long> blocks{0};
  std::thread host_thread([&] {
    char txt[128];
    long chars = 0;
    for (long n = 1; !done.load(); ++n) {
      rezi::TimeUnit& tu = engine.dsp->get_time_unit();
      tu.set_tempo(100 + double(chars % 40));
      chars += long(std::strlen(tu.get_unit_txt_0()));
      tu.print_time(txt, 0.5, 32);
      for (int i = 0; i < engine.dsp->get_nbr_param(); ++i) {
        engine.dsp->get_param_ref(i).print_val(txt, sizeof txt - 1);
        chars += long(std::strlen(txt));
      }
      host_rounds.store(n);
    }
    EXPECT_GT(chars, 0);
  });
  std::thread audio([&] {
    std::vector<float> l(256, 0.1f), r(256, 0.1f);
    for (long b = 1; !done.load(); ++b) {
      engine.render(l, r);
      blocks.store(b);
    }
  });
  // The three threads must overlap: the openings start once the host and audio threads run, and
  // go on past their 40 until the host thread has read the texts a good number of times more (a
  // host thread left unscheduled while the openings ran read nothing), or a bound far beyond.
  while (host_rounds.load() == 0 || blocks.load() == 0) std::this_thread::yield();
  const long host_at_start = host_rounds.load();
  for (int k = 0; k < 40 || (host_rounds.load() < host_at_start + 20 && k < 4000); ++k) {
    engine.dsp->get_time_unit().set_unit(rezi::TimeUnit::UnitType_SEC);
    ASSERT_EQ(gui->open(view.view), 0);
    EXPECT_EQ(engine.dsp->get_time_unit().get_unit(), rezi::TimeUnit::UnitType_BEAT);
    gui->close();
  }
  done = true;
  host_thread.join();
  EXPECT_GE(host_rounds.load(), host_at_start + 20);
  audio.join();
  gui.reset();
}

}  // namespace
