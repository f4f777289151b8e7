#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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
