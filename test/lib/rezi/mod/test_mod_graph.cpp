/*
 * Drives values by hand from a source through its channel to destinations, and checks who is told
 * and in what order. ModSrc::set_val reaches the channel, which tells each linked destination's
 * container in the order of linking. DestOwner writes those calls into the fixture's shared log,
 * which tests clear after their set-up so that they compare only the step under test. Changes of
 * the channel's status go to ChnOwner instead, once a test has set it as container. The last part
 * ticks a wrapper base class with and without a probe.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rezi/ModChannel.h"
#include "rezi/ModChannelContainerInterface.h"
#include "rezi/ModDest.h"
#include "rezi/ModDestContainerInterface.h"
#include "rezi/ModSrc.h"
#include "rezi/ModWrapperBase.h"
#include "support/AllocCounter.h"

using namespace rezi;

namespace {

// Owner of destinations that logs what it is told, in order.
struct DestOwner : ModDestContainerInterface {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  ModDest dest;
  // -100 is no value or note that the tests send, so a call that never came can't be taken for 0
  // or note -1.
  float last_val = -100.0f;
  int last_note = -100;

  // The destination keeps this address, so an owner must stay where it was built; a vector of
  // owners therefore holds pointers.
  DestOwner(std::vector<std::string>& l, const char* t) : log(&l), tag(t) { dest.set_container(this); }
  int get_nbr_dest() const override { return 1; }
  const ModDest& use_dest(int) const override { return dest; }
  ModDest& use_dest(int) override { return dest; }
  void mod_value_changed(ModDest* d) override {
    // The value is read back through destination, channel and source, so a right value in a test
    // also proves both links. Either may be null: the owner then records 0 and note -1.
    ModChannel* c = d->get_channel();
    ModSrc* s = c != nullptr ? c->get_src() : nullptr;
    last_val = s != nullptr ? s->get_val() : 0.0f;
    last_note = s != nullptr ? s->get_note() : -1;
    log->push_back("val " + tag);
  }
  void dest_connection_changed(ModDest* d) override {
    // Looks at the channel pointer during the call, so the destination must already hold its new
    // state when it reports.
    log->push_back(std::string(d->get_channel() != nullptr ? "link " : "unlink ") + tag);
  }
};

struct ChnOwner : ModChannelContainerInterface {
  ModChannel* chn = nullptr;
  int nbr_changes = 0;
  int get_nbr_chn() const override { return 1; }
  const ModChannel& use_channel(int) const override { return *chn; }
  ModChannel& use_channel(int) override { return *chn; }
  void channel_status_changed() override { ++nbr_changes; }
};

struct GraphFixture : ::testing::Test {
  // Must come before the owners, which take its address, and so outlives them and the channel.
  std::vector<std::string> log;
  DestOwner a{log, "a"}, b{log, "b"}, c{log, "c"};
  ModSrc src;
  ModChannel chn;
  ChnOwner owner;
  void SetUp() override { owner.chn = &chn; }
};

}  // namespace

TEST(ModBase, IdsFollowConstructionOrderAndGenerateIdTakesTheNext) {
  ModSrc s1;
  ModDest d2("named");
  ModChannel c3;
  EXPECT_EQ(d2.get_id(), s1.get_id() + 1);
  EXPECT_EQ(c3.get_id(), s1.get_id() + 2);
  // Asking for an id uses it up, so s5 below gets the first id plus 4, not plus 3.
  EXPECT_EQ(ModBase::generate_id(), s1.get_id() + 3);
  ModSrc s5;
  EXPECT_EQ(s5.get_id(), s1.get_id() + 4);
  EXPECT_EQ(d2.get_name(), "named");
  EXPECT_EQ(s1.get_name(), "");
}

TEST_F(GraphFixture, AddTwiceLinksOnceAndValuesReachEveryOwnerInOrder) {
  chn.set_src(src);
  EXPECT_EQ(src.get_channel(), &chn);
  EXPECT_TRUE(chn.add_dest(&a.dest));
  EXPECT_FALSE(chn.add_dest(&a.dest));
  EXPECT_TRUE(chn.add_dest(&b.dest));
  EXPECT_EQ(chn.get_nbr_dest(), 2);
  // The refused second add must not report a second link.
  EXPECT_EQ(log, (std::vector<std::string>{"link a", "link b"}));
  EXPECT_EQ(a.dest.get_channel(), &chn);

  log.clear();
  src.set_val(0.25f, 64);
  EXPECT_EQ(log, (std::vector<std::string>{"val a", "val b"}));
  EXPECT_FLOAT_EQ(b.last_val, 0.25f);
  EXPECT_EQ(b.last_note, 64);
}

TEST_F(GraphFixture, RemoveKeepsOrderAndRefusesStrangers) {
  chn.set_src(src);
  chn.add_dest(&a.dest);
  chn.add_dest(&b.dest);
  chn.add_dest(&c.dest);
  // Fails only if both removals claim success; the null channel and the count of 2 below show that
  // the link is gone.
  EXPECT_FALSE(chn.remove_dest(&a.dest) && chn.remove_dest(&a.dest));
  EXPECT_EQ(a.dest.get_channel(), nullptr);
  ASSERT_EQ(chn.get_nbr_dest(), 2);
  // Later destinations move down one place: b from 1 to 0, c from 2 to 1.
  EXPECT_EQ(chn.use_dest(0), &b.dest);
  EXPECT_EQ(chn.use_dest(1), &c.dest);
  log.clear();
  src.set_val(1.0f, -1);
  EXPECT_EQ(log, (std::vector<std::string>{"val b", "val c"}));
}

TEST_F(GraphFixture, ValueChangedSkipsDestinationsWithoutContainer) {
  chn.set_src(src);
  ModDest bare;
  chn.value_changed();  // nothing connected
  chn.add_dest(&bare);
  chn.add_dest(&a.dest);
  log.clear();
  src.set_val(0.5f, -1);
  EXPECT_EQ(log, (std::vector<std::string>{"val a"}));
  // bare dies at the end of this test, before the fixture's channel, which must not be left
  // pointing at it.
  chn.remove_dest(&bare);
}

TEST_F(GraphFixture, StatusFollowsSourceAndDestinationActivity) {
  chn.set_container(&owner);
  chn.check_status();
  EXPECT_FALSE(chn.get_status());  // no source
  // A new channel has status true, so finding no source is already a first change, from true to
  // false.
  EXPECT_EQ(owner.nbr_changes, 1);
  chn.set_src(src);
  EXPECT_FALSE(chn.get_status());  // no destination
  a.dest.set_active(false);
  chn.add_dest(&a.dest);
  EXPECT_FALSE(chn.get_status());
  EXPECT_EQ(owner.nbr_changes, 1);
  a.dest.set_active(true);
  chn.dest_activity_changed(&a.dest);
  EXPECT_TRUE(chn.get_status());
  EXPECT_EQ(owner.nbr_changes, 2);
  // Nothing has changed since the last call, so the container must not be told again.
  chn.dest_activity_changed(&a.dest);
  EXPECT_EQ(owner.nbr_changes, 2);
  src.set_active(false);
  chn.source_activity_changed(&src);
  EXPECT_FALSE(chn.get_status());
  EXPECT_EQ(owner.nbr_changes, 3);
}

TEST_F(GraphFixture, WithoutContainerTheStatusStaysTrue) {
  a.dest.set_active(false);
  // An inactive destination, and later an inactive source, would each turn the status false if a
  // container were set.
  chn.add_dest(&a.dest);
  chn.remove_dest(&a.dest);
  EXPECT_TRUE(chn.get_status());
  chn.set_src(src);
  src.set_active(false);
  chn.source_activity_changed(&src);
  EXPECT_TRUE(chn.get_status());
}

TEST_F(GraphFixture, RestoreUnlinksEverythingInOrder) {
  chn.set_container(&owner);
  chn.set_src(src);
  chn.add_dest(&a.dest);
  chn.add_dest(&b.dest);
  chn.add_dest(&c.dest);
  // The set-up has changed the status already, so the silence of restore is measured from here.
  const int changes = owner.nbr_changes;
  log.clear();
  chn.restore();
  EXPECT_EQ(log, (std::vector<std::string>{"unlink a", "unlink b", "unlink c"}));
  EXPECT_EQ(src.get_channel(), nullptr);
  EXPECT_EQ(chn.get_src(), nullptr);
  EXPECT_EQ(chn.get_container(), nullptr);
  EXPECT_TRUE(chn.get_status());
  EXPECT_EQ(chn.get_nbr_dest(), 0);
  EXPECT_EQ(owner.nbr_changes, changes);
  for (const DestOwner* o : {&a, &b, &c}) EXPECT_EQ(o->dest.get_channel(), nullptr);
  // The channel can be used again.
  chn.set_src(src);
  EXPECT_TRUE(chn.add_dest(&a.dest));
}

TEST_F(GraphFixture, ReservedChannelConnectsAndPropagatesWithoutAllocating) {
  chn.set_src(src);
  // Three places suffice: the links go a, ab, b, bc, bca.
  chn.reserve_nbr_dest(3);
  log.reserve(64);  // the owners' log
  // Created after both reservations, so that they stay out of the count.
  zolt::test::AllocCounter counter;
  chn.add_dest(&a.dest);
  chn.add_dest(&b.dest);
  chn.remove_dest(&a.dest);
  chn.add_dest(&c.dest);
  chn.add_dest(&a.dest);
  src.set_val(0.1f, 3);
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(chn.get_nbr_dest(), 3);
}

TEST_F(GraphFixture, GrowingPastTheReservationKeepsTheDestinations) {
  chn.set_src(src);
  std::vector<std::unique_ptr<DestOwner>> owners;
  for (int i = 0; i < 40; ++i) {
    owners.push_back(std::make_unique<DestOwner>(log, "x"));
    ASSERT_TRUE(chn.add_dest(&owners.back()->dest));
  }
  log.clear();
  src.set_val(0.5f, -1);
  // 40 messages, one per destination; the 40 link messages were cleared above.
  EXPECT_EQ(log.size(), 80u - 40u);
  for (auto& o : owners) chn.remove_dest(&o->dest);
}

namespace {

struct Probe : ModProbeInterface {
  int n = -1;
  float val = -1, amount = -1;
  void tick(int nbr, float v, float a) override {
    n = nbr;
    val = v;
    amount = a;
  }
};

struct Wrapper : ModWrapperBase {
  int nbr_ticks = 0;
  bool write_val = true;
  void do_tick(int, float& val, float& amount) override {
    ++nbr_ticks;
    // When this is skipped, val keeps what tick put in it, which shows the starting value.
    if (write_val) val = 0.75f;
    amount = 0.5f;
  }
};

}  // namespace

TEST(ModWrapperBase, TickHandsTheWrapperOutputsToTheProbe) {
  Wrapper w;
  w.tick(32);
  EXPECT_EQ(w.nbr_ticks, 1);
  Probe p;
  w.set_probe(p);
  w.tick(17);
  EXPECT_EQ(p.n, 17);
  EXPECT_FLOAT_EQ(p.val, 0.75f);
  EXPECT_FLOAT_EQ(p.amount, 0.5f);
  w.write_val = false;
  w.tick(8);
  // An output left unwritten arrives as 0, not as the 0.75 of the tick before.
  EXPECT_FLOAT_EQ(p.val, 0.0f);
  w.remove_probe();
  w.tick(4);
  // The tick of 4 no longer reaches the probe, but it still runs do_tick, the fourth time in all.
  EXPECT_EQ(p.n, 8);
  EXPECT_EQ(w.nbr_ticks, 4);
}
