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
  std::thread audio([&] {
    for (int i = 0; i < 20000; ++i) {
      // param p learns controller 20 + p: a torn pair would show another pattern
      const int p = i % 4;
      mgr.set_autobind_param(p);
      int param = -1;
      float value = 0;
      mgr.autobind_cc_2_param(long(20 + p) << 16, i % 16384, param, value);
      int lp = -1;
      long lid = 0;
      if (mgr.get_latest_autobind_info(lp, lid) && lid != (long(20 + lp) << 16)) ++torn;
    }
    stop = true;
  });
  long edits = 0;
  std::size_t nbr_seen = 0;
  while (!stop) {
    mgr.associate_param(int(edits % 4), 7, 0);
    mgr.dissociate_param(int((edits + 1) % 4));
    nbr_seen += mgr.get_param_mapping().size();  // the setup menu lists the map meanwhile
    ++edits;
  }
  audio.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(edits, 0);
  EXPECT_LE(mgr.get_param_mapping().size(), std::size_t(rezi::MidiMgr::MIN_MAP_CAPACITY));
}
