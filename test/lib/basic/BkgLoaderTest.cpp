/*
 * Drives the loader from a single thread: a test pushes messages into a port's ring towards the
 * loader, calls process() for one pass, then pops that port's replies. Objects made by the test's
 * factory write their loads, parts and lifetimes into one shared record, so order, sharing and
 * release can be checked besides the messages. Since a pass runs only when called, a test can
 * state exactly what one pass does and what is still waiting after it.
 */
#include "basic/BkgLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using State = basic::BkgLoadObjInterface::State;

// Sample and Factory cast the base type back to this one without a check, so every request pushed
// in these tests must be a Request. Each is a local that outlives the passes run after its push.
struct Request : basic::BkgLoadObjInfoInterface {
  long key;
  std::string path;
  Request(long k, std::string p) : key(k), path(std::move(p)) {}

protected:
  long do_get_key() const override { return key; }
};

// Every path starting with "bad" fails to load. Loads and live objects are counted per key.
struct World {
  std::map<long, int> nbr_loads;
  std::map<long, int> nbr_alive;
  std::vector<long> load_order;
  std::vector<long> part_order;  // one entry per part of a load
};

struct Sample : basic::BkgLoadObjInterface {
  World& w;
  long key;
  std::string path;
  State state = State_MISSING;
  // Only its address counts: it gives a loaded object a handle that is not null.
  int data = 0;
  int parts_left = 0;
  Sample(World& world, const Request& r) : w(world), key(r.key), path(r.path) { ++w.nbr_alive[key]; }
  // The entry stays in the map at 0, so a key whose object has gone differs from a key that never
  // had one.
  ~Sample() override { --w.nbr_alive[key]; }

protected:
  long do_get_key() const override { return key; }
  void do_change_loading_info(basic::BkgLoadObjInfoInterface& info) override {
    // The state is left alone: a failed object given a new path stays FAILED until its next load.
    path = static_cast<Request&>(info).path;
  }
  State do_get_state() const override { return state; }
  void* do_get_handle() override { return &data; }
  void do_load() override {
    ++w.nbr_loads[key];
    w.load_order.push_back(key);
    state = (path.rfind("bad", 0) == 0) ? State_FAILED : State_AVAILABLE;
  }
  // A path "partsN" loads in N parts.
  bool do_load_step() override {
    if (path.rfind("parts", 0) != 0) return basic::BkgLoadObjInterface::do_load_step();
    // The first step of a load sets the counter and later steps find LOADING. With "parts3", the
    // first two calls leave 2 and 1 and return false; the third reaches 0, runs do_load() and
    // returns true.
    if (state != State_LOADING) {
      state = State_LOADING;
      parts_left = std::stoi(path.substr(5));
    }
    w.part_order.push_back(key);
    if (--parts_left > 0) return false;
    do_load();
    return true;
  }
};

struct Factory : basic::BkgLoadObjFactoryInterface {
  World& w;
  explicit Factory(World& world) : w(world) {}

protected:
  basic::BkgLoadObjInterface* do_create(basic::BkgLoadObjInfoInterface& info) override {
    const Request& r = static_cast<Request&>(info);
    // Thrown before a Sample exists, so the key gets no entry in nbr_alive.
    if (r.path == "throw") {
      throw std::runtime_error("cannot make it");
    }
    return new Sample(w, r);
  }
};

// The meaning of w2 and w3 depends on the type: a USE_REPLY carries the state and then the handle,
// a STATE the state, an AVAILABLE the handle in w2.
struct Reply {
  int type;
  long key;
  std::int64_t w2;
  std::int64_t w3;
  bool operator==(const Reply&) const = default;
};

class BkgLoaderTest : public ::testing::Test {
protected:
  BkgLoaderTest() : factory(world), loader(2) { loader.attach_loader_factory(factory); }

  void use(int port, Request& r) {
    ASSERT_TRUE(loader.use_port(port).use_cli_to_svr().push(basic::BkgLoadMsg::make_use(r)));
  }
  void post(int port, const basic::BkgLoadMsg& msg) {
    ASSERT_TRUE(loader.use_port(port).use_cli_to_svr().push(msg));
  }
  // Empties the ring, so a second call returns only what was sent since the first.
  std::vector<Reply> replies(int port) {
    std::vector<Reply> res;
    basic::BkgLoadMsg msg;
    while (loader.use_port(port).use_svr_to_cli().pop(msg)) {
      res.push_back({msg.get_type(), msg.get_key(), msg.get_word(2), msg.get_word(3)});
    }
    return res;
  }

  // The order of these three matters: the loader is destroyed first, while the factory and the
  // counters that a Sample's destructor writes to still exist.
  World world;
  Factory factory;
  basic::BkgLoader loader;
};

constexpr int USE_REPLY = basic::BkgLoadMsg::Type_USE_REPLY;
constexpr int STATE = basic::BkgLoadMsg::Type_STATE;
constexpr int AVAILABLE = basic::BkgLoadMsg::Type_AVAILABLE;

TEST_F(BkgLoaderTest, TwoClientsShareOneObjectAndOneLoad) {
  Request r0(5, "a.wav");
  Request r1(5, "a.wav");
  use(0, r0);
  use(1, r1);
  loader.process();
  EXPECT_EQ(world.nbr_loads[5], 1);
  EXPECT_EQ(world.nbr_alive[5], 1);
  for (int port : {0, 1}) {
    const std::vector<Reply> got = replies(port);
    ASSERT_EQ(got.size(), 3u) << port;
    // Both clients get MISSING with no handle, because requests are answered before the pass
    // starts loading.
    EXPECT_EQ(got[0], (Reply{USE_REPLY, 5, State::State_MISSING, 0}));
    EXPECT_EQ(got[1], (Reply{STATE, 5, State::State_LOADING, 0}));
    EXPECT_EQ(got[2].type, AVAILABLE);
    EXPECT_NE(got[2].w2, 0);
  }

  // A later use of the available object is answered at once with the handle; no new load.
  Request r2(5, "a.wav");
  use(0, r2);
  loader.process();
  const std::vector<Reply> got = replies(0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type, USE_REPLY);
  EXPECT_EQ(got[0].w2, State::State_AVAILABLE);
  EXPECT_NE(got[0].w3, 0);
  EXPECT_EQ(world.nbr_loads[5], 1);
}

TEST_F(BkgLoaderTest, OneLoadPerPassLowestKeyFirst) {
  Request a(30, "c"), b(10, "a"), c(20, "b");
  use(0, a);
  use(0, b);
  use(1, c);
  loader.process();
  // Without a call to set_max_op_per_process() a pass does one operation. The keys arrive as 30,
  // 10 and 20 over two ports, yet 10 goes first.
  EXPECT_EQ(world.load_order, (std::vector<long>{10}));
  loader.process();
  loader.process();
  EXPECT_EQ(world.load_order, (std::vector<long>{10, 20, 30}));
  loader.process();
  EXPECT_EQ(world.load_order.size(), 3u);

  Request d(1, "d"), e(2, "e"), f(3, "f");
  use(0, d);
  use(0, e);
  use(0, f);
  loader.set_max_op_per_process(2);
  loader.process();
  // Two operations serve keys 1 and 2; key 3 is still waiting when the test ends.
  EXPECT_EQ(world.load_order, (std::vector<long>{10, 20, 30, 1, 2}));
}

// A load in parts: each part is one operation of a pass, and a load ends before the next starts,
// so that loads end in the order of their keys; clients hear LOADING once, then the end.
TEST_F(BkgLoaderTest, LoadsInPartsRunOneAfterTheOtherLowestKeyFirst) {
  Request a(4, "parts3"), b(2, "parts3");
  use(0, a);
  use(1, b);
  loader.set_max_op_per_process(2);
  loader.process();
  EXPECT_EQ(world.part_order, (std::vector<long>{2, 2}));
  EXPECT_TRUE(loader.is_loading());
  loader.process();
  // The second pass spends one operation on the last part of key 2 and the other on the first part
  // of key 4.
  EXPECT_EQ(world.part_order, (std::vector<long>{2, 2, 2, 4}));
  EXPECT_EQ(world.load_order, (std::vector<long>{2}));
  loader.process();
  EXPECT_EQ(world.part_order, (std::vector<long>{2, 2, 2, 4, 4, 4}));
  EXPECT_EQ(world.load_order, (std::vector<long>{2, 4}));
  EXPECT_FALSE(loader.is_loading());
  loader.process();
  EXPECT_EQ(world.part_order.size(), 6u);
  const std::vector<Reply> got = replies(0);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], (Reply{USE_REPLY, 4, State::State_MISSING, 0}));
  EXPECT_EQ(got[1], (Reply{STATE, 4, State::State_LOADING, 0}));
  EXPECT_EQ(got[2].type, AVAILABLE);
}

// A key asked for first loads before the lower keys waiting, once the load under way has ended;
// the rest keep their order. Asking for a key that has no record, or is loaded, changes nothing.
TEST_F(BkgLoaderTest, AKeyAskedForFirstLoadsNextThenTheRestLowestKeyFirst) {
  Request a(2, "parts2"), b(4, "parts2"), c(6, "parts2"), d(8, "parts2");
  for (Request* r : {&a, &b, &c}) use(0, *r);
  loader.process();  // key 2 under way
  EXPECT_EQ(world.part_order, (std::vector<long>{2}));
  use(1, d);
  post(1, basic::BkgLoadMsg::make_load_first(8));
  post(0, basic::BkgLoadMsg::make_load_first(99));  // no such key
  loader.set_max_op_per_process(3);
  loader.process();
  // Three operations: the last part of key 2, then both parts of key 8, ahead of 4 and 6. The next
  // pass does both parts of 4 and the first of 6.
  EXPECT_EQ(world.part_order, (std::vector<long>{2, 2, 8, 8}));
  loader.process();
  EXPECT_EQ(world.load_order, (std::vector<long>{2, 8, 4}));
  post(0, basic::BkgLoadMsg::make_load_first(2));  // loaded already
  loader.process();
  EXPECT_EQ(world.load_order, (std::vector<long>{2, 8, 4, 6}));
  EXPECT_EQ(world.nbr_loads[2], 1);
  EXPECT_FALSE(loader.is_loading());
}

TEST_F(BkgLoaderTest, ReleasedObjectGoesAndComesBack) {
  Request r(7, "x");
  use(0, r);
  loader.process();
  post(0, basic::BkgLoadMsg::make_release(7));
  post(0, basic::BkgLoadMsg::make_release(99));  // unknown key: ignored
  loader.process();
  EXPECT_EQ(world.nbr_alive[7], 0);
  // Drops the three replies to the first load, so that the count below covers the second one
  // alone.
  replies(0);

  post(0, basic::BkgLoadMsg::make_get_state(7));  // no record any more: no reply
  use(0, r);
  loader.process();
  EXPECT_EQ(world.nbr_alive[7], 1);
  EXPECT_EQ(world.nbr_loads[7], 2);
  const std::vector<Reply> got = replies(0);
  // The use reply, LOADING and AVAILABLE; an answer to the state request would make four.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].type, USE_REPLY);
}

TEST_F(BkgLoaderTest, FailedObjectTakesTheNewRequestAndLoadsAgain) {
  Request bad(4, "bad.wav");
  use(0, bad);
  loader.process();
  std::vector<Reply> got = replies(0);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2], (Reply{STATE, 4, State::State_FAILED, 0}));

  Request good(4, "good.wav");
  use(1, good);
  post(1, basic::BkgLoadMsg::make_get_state(4));
  loader.process();
  EXPECT_EQ(world.nbr_loads[4], 2);
  got = replies(1);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], (Reply{USE_REPLY, 4, State::State_FAILED, 0}));
  EXPECT_EQ(got[1], (Reply{STATE, 4, State::State_FAILED, 0}));  // the state request, before the load
  EXPECT_EQ(got[2], (Reply{STATE, 4, State::State_LOADING, 0}));
  EXPECT_EQ(got[3].type, AVAILABLE);
  // The first client, still a user, hears about the new load too.
  EXPECT_EQ(replies(0).size(), 2u);
}

TEST_F(BkgLoaderTest, FactoryFailureAndUnknownKindsLeaveNoRecord) {
  Request r(8, "throw");
  use(0, r);
  post(0, basic::BkgLoadMsg(5, 8, 0, 0));
  loader.process();
  const std::vector<Reply> got = replies(0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Reply{USE_REPLY, 8, State::State_INVALID, 0}));
  // count() is used because operator[] would itself add an entry for the key.
  EXPECT_EQ(world.nbr_alive.count(8), 0u);
}

TEST_F(BkgLoaderTest, FullRingsDropMessages) {
  basic::BkgLoadBidiPort::Ring& to_loader = loader.use_port(0).use_cli_to_svr();
  Request r(3, "a");
  ASSERT_TRUE(to_loader.push(basic::BkgLoadMsg::make_use(r)));
  // One use and 126 state requests make 127 messages, which is all the ring takes.
  for (int i = 1; i < 127; ++i) {
    ASSERT_TRUE(to_loader.push(basic::BkgLoadMsg::make_get_state(3)));
  }
  EXPECT_FALSE(to_loader.push(basic::BkgLoadMsg::make_get_state(3)));  // 128th message

  loader.process();
  // 127 answers fill the ring back; LOADING and AVAILABLE are dropped, the load still happens.
  const std::vector<Reply> got = replies(0);
  EXPECT_EQ(got.size(), 127u);
  // Even the last answer says MISSING, as all 127 requests are answered before the load runs.
  EXPECT_EQ(got.back(), (Reply{STATE, 3, State::State_MISSING, 0}));
  EXPECT_EQ(world.nbr_loads[3], 1);

  post(0, basic::BkgLoadMsg::make_get_state(3));
  loader.process();
  // A client that lost the AVAILABLE message can still learn the state by asking, once its ring
  // has room.
  EXPECT_EQ(replies(0), (std::vector<Reply>{{STATE, 3, State::State_AVAILABLE, 0}}));
}

TEST(BkgLoadObjInterfaceTest, PrintState) {
  struct Case {
    int state;
    long len;
    const char* expected;
  };
  // The length counts the terminating zero: 4 leaves room for "AVA", 10 for "Unknown s".
  const Case case_arr[] = {
      {-1, 32, "INVALID"}, {0, 32, "MISSING"},        {1, 32, "LOADING"},
      {2, 32, "AVAILABLE"}, {3, 32, "FAILED"},        {7, 32, "Unknown state: 7"},
      {2, 4, "AVA"},        {-5, 32, "Unknown state: -5"}, {7, 10, "Unknown s"},
  };
  for (const Case& c : case_arr) {
    char buf[32];
    std::memset(buf, 'x', sizeof(buf));
    basic::BkgLoadObjInterface::print_state(buf, c.len, static_cast<State>(c.state));
    EXPECT_STREQ(buf, c.expected);
    // The byte just past a short length must keep its 'x' filling. A length of 32 is the whole
    // buffer, so the first test keeps buf[32] from being read.
    EXPECT_TRUE(c.len == 32 || buf[c.len] == 'x');
  }
  EXPECT_TRUE(basic::BkgLoadObjInterface::is_final_state(State::State_FAILED));
  EXPECT_FALSE(basic::BkgLoadObjInterface::is_final_state(State::State_LOADING));
}

}  // namespace
