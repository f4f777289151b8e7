/*
 * Checks the tables that give sample paths, or a path plus channel, a stable numeric key. A key
 * starts as a checksum of the lower-case path and moves up by one while the number is taken by
 * another path, up to a probe limit. The two subclasses write straight into the maps, so that
 * occupied keys can be arranged without searching for real collisions.
 */
#include "synquell/DbPath.h"
#include "synquell/DbPathSplChn.h"

#include "support/Numbered.h"

#include <gtest/gtest.h>

namespace {

// Reaches the tables to force collisions and a small probe limit.
class TestDbPath : public DbPath {
public:
  void put(std::uint64_t key, const std::string& txt) { _path_map[key] = txt; }
  void set_max_probe(std::uint64_t n) { _max_probe = n; }
  std::size_t size() const { return _path_map.size(); }
};

class TestDbPathSplChn : public DbPathSplChn {
public:
  // The entry matches no path asked for in these tests, so the key counts as taken by something
  // else.
  void put(std::int64_t key) { _key_map[key] = KeyData{999, 7}; }
  void set_max_probe(std::uint64_t n) { _max_probe = n; }
  std::size_t size() const { return _key_map.size(); }
};

}  // namespace

TEST(DbPath, KeysFollowTheChecksumOfTheLowerCasePath) {
  DbPathSplChn db;
  std::int64_t k0 = 0;
  std::int64_t k1 = 0;
  std::int64_t k0_caps = 0;
  ASSERT_EQ(db.make_key("abc", 0, k0), 0);
  ASSERT_EQ(db.make_key("abc", 1, k1), 0);
  ASSERT_EQ(db.make_key("ABC", 0, k0_caps), 0);
  EXPECT_EQ(k0, 0x7E0EB53D);
  // Above 0x7FFFFFFF, so a key passed through a signed 32-bit value would come out negative and
  // fail here.
  EXPECT_EQ(k1, 0xB2A4B5A3);
  EXPECT_EQ(k0_caps, k0);

  DbPath paths;
  std::uint64_t pk = 0;
  ASSERT_EQ(paths.make_key("aBc", pk), 0);
  EXPECT_EQ(pk, 0xCA6598D0u);
  ASSERT_EQ(paths.make_key("", pk), 0);
  EXPECT_EQ(pk, 0u);
  // Stable from one instance to the next.
  DbPathSplChn again;
  std::int64_t k = 0;
  ASSERT_EQ(again.make_key("abc", 1, k), 0);
  EXPECT_EQ(k, k1);
}

TEST(DbPath, CollisionsTakeTheNextFreeKeyAndUpdatesKeepTheKey) {
  TestDbPath db;
  // With D0 and D1 taken, "abc" has to land on D2.
  db.put(0xCA6598D0u, "other");
  db.put(0xCA6598D1u, "other2");
  std::uint64_t k = 0;
  ASSERT_EQ(db.make_key("abc", k), 0);
  EXPECT_EQ(k, 0xCA6598D2u);

  db.update_path(k, "New^/Path.WAV");
  std::uint64_t k_new = 0;
  // The renamed path is found by its stored text, not by its own checksum, and case does not
  // matter.
  ASSERT_EQ(db.make_key("new^/path.wav", k_new), 0);
  EXPECT_EQ(k_new, k);
  std::uint64_t k_old = 0;
  ASSERT_EQ(db.make_key("abc", k_old), 0);
  // D2 now belongs to the new path, so "abc" is a new entry and probes on to D3.
  EXPECT_EQ(k_old, 0xCA6598D3u);
  const std::size_t n = db.size();
  db.update_path(12345, "ignored");
  EXPECT_EQ(db.size(), n);
}

TEST(DbPath, NoRoomIsAnErrorAndLeavesTheTableUnchanged) {
  TestDbPath db;
  // Three probes reach D0 to D2, all occupied; D3 is free but out of reach. The output key keeps
  // its old value on failure.
  db.set_max_probe(3);
  for (std::uint64_t i = 0; i < 3; ++i) {
    db.put(0xCA6598D0u + i, zolt::test::numbered("x", i));
  }
  std::uint64_t k = 77;
  EXPECT_EQ(db.make_key("abc", k), -1);
  EXPECT_EQ(k, 77u);
  EXPECT_EQ(db.size(), 3u);

  TestDbPathSplChn chn;
  chn.set_max_probe(2);
  chn.put(0x7E0EB53D);
  chn.put(0x7E0EB53E);
  std::int64_t sk = 0;
  EXPECT_EQ(chn.make_key("abc", 0, sk), -1);
  EXPECT_EQ(chn.size(), 2u);
  // Channel 1 has another checksum, so the full run of channel 0 does not block it.
  EXPECT_EQ(chn.make_key("abc", 1, sk), 0);
  EXPECT_EQ(sk, 0xB2A4B5A3);
}

TEST(DbPathSplChn, UpdatePathKeepsTheChannel) {
  DbPathSplChn db;
  std::int64_t k = 0;
  ASSERT_EQ(db.make_key("a^/kick.wav", 1, k), 0);
  db.update_path(k, "b^/kick.wav", 0);
  std::int64_t k_moved = 0;
  ASSERT_EQ(db.make_key("B^/KICK.WAV", 1, k_moved), 0);
  EXPECT_EQ(k_moved, k);
  std::int64_t k_chn0 = 0;
  // The moved entry still stands for channel 1, so channel 0 of the same path needs a key of its
  // own.
  ASSERT_EQ(db.make_key("b^/kick.wav", 0, k_chn0), 0);
  EXPECT_NE(k_chn0, k);
}
