// The learn map under a main thread that edits it and an audio thread that looks controllers
// up and learns: the audio side never waits, and the learned pair never tears.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"
#include "test_product/TesttoneDsp.h"
#include "test_product/NullPluginCmd.h"

TEST(LearnMapThreads, MainEditsWhileAudioLearnsAndLooksUp) {
  TesttoneDsp dsp;
  ASSERT_EQ(dsp.init(), 0);
  rezi::MidiReceiverInterface client;
  rezi::MidiDevSelDispatcher dispatcher;
  NullPluginCmd cmd;
  rezi::MidiMgr mgr;
  mgr.connect_obj(client, dsp, dispatcher, cmd);
  mgr.set_default_nrpn_mapping();

  std::atomic<bool> stop{false};
  std::atomic<long> torn{0};
  std::atomic<long> edits{0};
  // The two threads must overlap: the audio thread starts once the main thread edits, and goes
  // on past its 20,000 rounds until the main thread has edited a while longer (a main thread
  // left unscheduled for the few milliseconds the rounds take edited nothing), or a bound far
  // beyond.
  std::thread audio([&] {
    while (edits.load() == 0) {
      std::this_thread::yield();
    }
    const long edits_at_start = edits.load();
    for (long i = 0; i < 20000 || (edits.load() < edits_at_start + 200 && i < 100000000); ++i) {
      // param p learns controller 20 + p: a torn pair would show another pattern
      const int p = int(i % 4);
      mgr.set_autobind_param(p);
      int param = -1;
      float value = 0;
      mgr.autobind_cc_2_param(long(20 + p) << 16, int(i % 16384), param, value);
      int lp = -1;
      long lid = 0;
      if (mgr.get_latest_autobind_info(lp, lid) && lid != (long(20 + lp) << 16)) ++torn;
    }
    stop = true;
  });
  std::size_t nbr_seen = 0;
  for (long e = 0; !stop; ++e) {
    mgr.associate_param(int(e % 4), 7, 0);
    mgr.dissociate_param(int((e + 1) % 4));
    nbr_seen += mgr.get_param_mapping().size();  // the setup menu lists the map meanwhile
    edits.store(e + 1);
  }
  audio.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(edits.load(), 200);
  EXPECT_LE(mgr.get_param_mapping().size(), std::size_t(rezi::MidiMgr::MIN_MAP_CAPACITY));
}
