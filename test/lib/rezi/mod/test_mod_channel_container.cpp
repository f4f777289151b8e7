#include <gtest/gtest.h>

#include "rezi/EfModWrapper.h"
#include "rezi/ModChannelContainer.h"
#include "rezi/ModSrc.h"
#include "StubDsp.h"

using namespace rezi;

namespace {

struct Counting : NotifiedInterface {
  int count = 0;
  NotifierInterface* last = nullptr;
  void notify(NotifierInterface& n) override {
    ++count;
    last = &n;
  }
};

}  // namespace

// A channel whose active state changes tells the container, which tells its listener.
TEST(ModChannelContainer, ChannelStateChangesReachTheListener) {
  ModChannelContainer<6> cont;
  EXPECT_EQ(cont.get_nbr_chn(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(cont.use_channel(i).get_container(), &cont);
  ModSrc src;
  cont.use_channel(4).set_src(src);  // no listener yet: nothing to tell
  Counting listener;
  cont.set_notified(&listener);
  test::StubDsp dsp;
  EfModWrapper w;
  w.init("B2 Pan", dsp, 0);
  cont.use_channel(4).add_dest(&w.use_dest(0));
  EXPECT_TRUE(cont.use_channel(4).get_status());
  EXPECT_EQ(listener.count, 1);
  w.tick(64);  // amount 0: the destination goes inactive, so does the channel
  EXPECT_FALSE(cont.use_channel(4).get_status());
  EXPECT_EQ(listener.count, 2);
  EXPECT_EQ(listener.last, static_cast<NotifierInterface*>(&cont));
  src.set_active(false);
  cont.use_channel(4).source_activity_changed(&src);
  EXPECT_EQ(listener.count, 2);  // still inactive: no change
}
