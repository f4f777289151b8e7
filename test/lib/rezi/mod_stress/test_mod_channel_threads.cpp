#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "lib/rezi/mod/MpcTestDsp.h"
#include "rezi/AdsrModWrapper.h"
#include "rezi/LfoModWrapper.h"
#include "rezi/ModChannel.h"
#include "rezi/ModDest.h"
#include "rezi/ModDestContainerInterface.h"
#include "rezi/ModSrc.h"

using namespace rezi;

namespace {

// Keeps the last value it was given; its disconnection clears it without any guard, so a
// fan-out still under way at that moment shows as a data race.
struct Owner : ModDestContainerInterface {
  ModDest dest;
  std::atomic<bool> linked{false};
  std::atomic<int> nbr_vals{0};
  float last = 0;  // written only inside the fan-out

  Owner() { dest.set_container(this); }
  int get_nbr_dest() const override { return 1; }
  const ModDest& use_dest(int) const override { return dest; }
  ModDest& use_dest(int) override { return dest; }
  void mod_value_changed(ModDest* d) override {
    ModChannel* c = d->get_channel();
    if (c == nullptr) return;  // reached while the connection is under way
    last = c->get_src()->get_val();
    nbr_vals.fetch_add(1, std::memory_order_relaxed);
  }
  void dest_connection_changed(ModDest* d) override {
    linked.store(d->get_channel() != nullptr, std::memory_order_release);
    if (d->get_channel() == nullptr) last = 0;  // races with the fan-out unless it is over
  }
};

}  // namespace

// The main thread connects and disconnects destinations while the audio thread emits values.
TEST(ModChannelThreads, ConnectingNeverRacesTheFanOut) {
  ModSrc src;
  ModChannel chn;
  chn.set_src(src);
  constexpr int kNbrOwners = 8;
  std::vector<Owner> owners(kNbrOwners);
  chn.reserve_nbr_dest(kNbrOwners);

  std::atomic<bool> stop{false};
  std::thread audio([&] {
    int i = 0;
    while (!stop.load(std::memory_order_relaxed)) {
      src.set_val(float(i & 127) / 128.0f, -1);
      ++i;
    }
  });
  for (int round = 0; round < 2000; ++round) {
    Owner& o = owners[std::size_t(round % kNbrOwners)];
    if (o.dest.get_channel() == nullptr) {
      EXPECT_TRUE(chn.add_dest(&o.dest));
    } else {
      EXPECT_TRUE(chn.remove_dest(&o.dest));
    }
  }
  // Growing past the reservation swaps the arrays too.
  std::vector<Owner> more(40);
  for (Owner& o : more) chn.add_dest(&o.dest);
  for (Owner& o : more) chn.remove_dest(&o.dest);
  stop.store(true);
  audio.join();
  for (Owner& o : owners) {
    chn.remove_dest(&o.dest);
    EXPECT_EQ(o.last, 0.0f);
  }
  EXPECT_EQ(chn.get_nbr_dest(), 0);
}

// The main thread edits sources, curves and sensibilities of per-parameter MIDI control while
// the audio thread plays MIDI into the sources and reads the parameters' modulation.
TEST(ModChannelThreads, MidiControlEditsNeverRaceTheMidiPath) {
  const MPCPresetConf::Entry none[] = {{-1, 0, 0, 0}};
  const MPCPresetConf::ConfData list[] = {{none, "Nothing"}, {nullptr, nullptr}};
  const MPCPresetConf conf(list);
  constexpr int kNbrParams = 6;
  test::MpcTestDsp dsp(kNbrParams);
  dsp.init_mpc(conf);
  for (int i = 0; i < kNbrParams; ++i) dsp.param(i).set_poly_mode(i % 2 == 0);
  MidiReceiverInterface& midi = dsp.use_midi_receiver_mpc();

  std::atomic<bool> stop{false};
  std::atomic<double> sum{0};
  std::thread audio([&] {
    int i = 0;
    double acc = 0;
    while (!stop.load(std::memory_order_relaxed)) {
      const int key = 36 + (i % 48);
      midi.do_send_midi_note_on(0, key, float(key), 0, float(i % 127) / 64, true);
      midi.do_send_midi_cc(0, 1 + (i % 14), i % 128);
      midi.do_send_midi_chn_cmd(0, 14, i % 128, (i / 7) % 128);
      midi.do_send_midi_note_off(0, key, 0.5f);
      for (int p = 0; p < kNbrParams; ++p) acc += dsp.param(p).get_mod(key) + dsp.param(p).get_mod_val(-1);
      ++i;
    }
    sum.store(acc);
  });
  MPCMgrInterface& mgr = dsp.use_mpc_mgr();
  for (int round = 0; round < 3000; ++round) {
    const int p = round % kNbrParams;
    mgr.set_param_src(p, (round / kNbrParams) % 22 - 1);
    mgr.set_param_curve(p, round % 26);
    mgr.set_param_sens(p, double(round % 9) / 2 - 2);
  }
  mgr.disconnect_all_params();
  stop.store(true);
  audio.join();
  EXPECT_EQ(mgr.get_nbr_connected_params(), 0);
  EXPECT_TRUE(std::isfinite(sum.load()));
  dsp.restore_mpc();
}

// The editor changes the wrappers' parameters and restores LFO phases on the main thread while
// the audio thread ticks the wrappers and triggers them.
TEST(ModChannelThreads, WrapperParameterChangesNeverRaceTheTicks) {
  struct Owner : NotifiedInterface {
    std::atomic<int> count{0};
    void notify(NotifierInterface&) override { count.fetch_add(1, std::memory_order_relaxed); }
  } owner;
  test::StubDsp dsp;
  AdsrModWrapper env;
  LfoModWrapper lfo;
  env.init("X", dsp, 0, true);
  lfo.init("X", 127, dsp, 0);
  env.set_notified(&owner);
  lfo.set_notified(&owner);
  ModSrc trig;
  ModChannel chn;
  chn.set_src(trig);
  chn.add_dest(&env.use_dest(0));
  chn.add_dest(&lfo.use_dest(0));
  env.use_env().set_sample_freq(48000);
  lfo.use_lfo().set_sample_freq(48000);
  lfo.use_ramp().set_sample_freq(48000);
  env.set_default_state();
  lfo.set_default_state();

  std::atomic<bool> stop{false};
  std::thread audio([&] {
    int i = 0;
    while (!stop.load(std::memory_order_relaxed)) {
      if (i % 10 == 0) trig.set_val(i % 20 == 0 ? 1.0f : -1.0f, -1);
      env.tick(64);
      lfo.tick(64);
      ++i;
    }
  });
  double phases = 0;
  for (int round = 0; round < 3000; ++round) {
    const double x = double(round % 100) / 100;
    dsp.use_param(round % dsp.get_next_param_id()).set_val_norm(float(x));
    lfo.set_phase(float(x));
    phases += lfo.get_cur_phase();
  }
  stop.store(true);
  audio.join();
  EXPECT_TRUE(std::isfinite(phases));
  EXPECT_GT(owner.count.load(), 0);
}
