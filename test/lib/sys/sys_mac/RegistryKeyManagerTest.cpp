#include "sys/sys_mac/PersistentKeyList.h"
#include "sys/sys_mac/RegistryKeyManager.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using sys::PersistentKeyList;
using sys::RegistryKeyManager;

namespace {

using zolt::test::read_all;
using zolt::test::write_all;

std::string u32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) {
    s[std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
  }
  return s;
}

std::string entry(const std::string& k, const std::string& v) { return u32(uint32_t(k.size())) + k + u32(uint32_t(v.size())) + v; }

bool is_dir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// Each test works in its own key path below Preferences.
class KeyStoreTest : public ::testing::Test {
protected:
  std::string prefs = std::string(std::getenv("XDG_CONFIG_HOME"));
  std::string rel = std::string("Zolt Werks/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string folder = prefs + "/" + rel;
  std::string key_file = folder + "/#keys_intel_64";
  RegistryKeyManager& mgr = RegistryKeyManager::use_instance();
};

}  // namespace

TEST_F(KeyStoreTest, FreshAccountGetMakesFoldersAndAnEmptyFile) {
  std::string value = "unchanged";
  EXPECT_EQ(PersistentKeyList(rel, false).get_key("MouseCompatibility", value), -1);
  EXPECT_EQ(value, "unchanged");
  EXPECT_TRUE(is_dir(prefs + "/Zolt Werks"));
  EXPECT_TRUE(is_dir(folder));
  EXPECT_TRUE(exists(key_file));
  EXPECT_EQ(read_all(key_file), "");
}

TEST_F(KeyStoreTest, FileLayoutAndCaseFolding) {
  PersistentKeyList keys(rel, true);
  ASSERT_EQ(keys.set_key("NRPN Compatibility", "Old"), 0);
  ASSERT_EQ(keys.set_key("b", "2"), 0);
  ASSERT_EQ(keys.set_key("B", "3"), 0);  // the same key: one entry, last value
  EXPECT_EQ(read_all(key_file), u32(2) + entry("b", "3") + entry("nrpn compatibility", "Old"));
  std::string value;
  EXPECT_EQ(keys.get_key("NRPN COMPATIBILITY", value), 0);
  EXPECT_EQ(value, "Old");
  // A trailing separator names the same folder.
  EXPECT_EQ(PersistentKeyList(rel + "/", false).get_key("b", value), 0);
  EXPECT_EQ(value, "3");
}

TEST_F(KeyStoreTest, DamagedFiles) {
  struct Case {
    const char* what;
    std::string content;
    std::map<std::string, std::string> expected;
    bool deleted;
  } cases[] = {
      {"stray bytes after the entries", u32(2) + entry("a", "1") + entry("b", "2") + "junk", {{"a", "1"}, {"b", "2"}}, false},
      {"name length above the limit", u32(2) + entry("a", "1") + u32(100001) + "x", {{"a", "1"}}, true},
      {"value cut short", u32(3) + entry("a", "1") + entry("b", "2") + u32(1) + "c" + u32(10) + "abc", {{"a", "1"}, {"b", "2"}}, true},
      {"count larger than the entries", u32(1000000) + entry("a", "1"), {{"a", "1"}}, true},
      {"length field cut", u32(1) + std::string("\x01\x00", 2), {}, true},
      {"count unreadable", std::string("\x01\x00\x00", 3), {}, false},
      {"value of exactly the limit", u32(1) + entry("big", std::string(100000, 'v')), {{"big", std::string(100000, 'v')}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FSRef dir;
    ASSERT_TRUE(mgr.get_parent_key_ref(dir, rel));
    write_all(key_file, c.content);
    RegistryKeyManager::KeyMap map;
    mgr.read_node_key_map(dir, map);
    EXPECT_EQ(map, c.expected);
    EXPECT_EQ(!exists(key_file), c.deleted);
    if (!c.deleted) {
      EXPECT_EQ(read_all(key_file), c.content);
    }
  }
}

TEST_F(KeyStoreTest, SetAfterCorruptionKeepsTheReadableEntries) {
  FSRef dir;
  ASSERT_TRUE(mgr.get_parent_key_ref(dir, rel));
  write_all(key_file, u32(2) + entry("first", "1") + u32(100001));
  ASSERT_EQ(PersistentKeyList(rel, false).set_key("New", "n"), 0);
  EXPECT_EQ(read_all(key_file), u32(2) + entry("first", "1") + entry("new", "n"));
}

TEST_F(KeyStoreTest, ShorterRewriteLeavesAnIgnoredTail) {
  FSRef dir;
  ASSERT_TRUE(mgr.get_parent_key_ref(dir, rel));
  write_all(key_file, u32(1) + entry("k", std::string(50, 'x')));
  PersistentKeyList keys(rel, false);
  ASSERT_EQ(keys.set_key("k", "short"), 0);
  std::string value;
  ASSERT_EQ(keys.get_key("k", value), 0);
  EXPECT_EQ(value, "short");
}

TEST_F(KeyStoreTest, PathRules) {
  const std::string bad = rel + "/Mix:1";
  std::string value;
  try {
    PersistentKeyList(bad, false).get_key("k", value);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "sys::RegistryKeyManager::get_key () : rel_path is invalid.");
  }
  EXPECT_EQ(PersistentKeyList(bad, false).set_key("k", "v"), 0);  // a write does not check the path
  EXPECT_TRUE(exists(folder + "/Mix:1/#keys_intel_64"));
  EXPECT_TRUE(RegistryKeyManager::check_rel_path_name("Zolt Werks/A-b_c.9 x"));
  EXPECT_TRUE(RegistryKeyManager::check_rel_path_name(""));
  EXPECT_FALSE(RegistryKeyManager::check_rel_path_name("caf\xc3\xa9"));

  std::list<std::string> parts;
  RegistryKeyManager::split_path(parts, "A//B/");
  EXPECT_EQ(parts, (std::list<std::string>{"A", "", "B"}));
  parts.clear();
  RegistryKeyManager::split_path(parts, "/A");
  EXPECT_EQ(parts, (std::list<std::string>{"", "A"}));
  parts.clear();
  RegistryKeyManager::split_path(parts, "");
  EXPECT_TRUE(parts.empty());
  // An empty component makes no folder: the key operations fail without a file.
  EXPECT_EQ(PersistentKeyList(rel + "//x", false).get_key("k", value), -1);
  EXPECT_EQ(PersistentKeyList(rel + "//x", false).set_key("k", "v"), -1);
}

TEST_F(KeyStoreTest, AFileInPlaceOfAFolderIsReplaced) {
  ::mkdir((prefs + "/Zolt Werks").c_str(), 0777);
  write_all(folder, "not a folder");
  ASSERT_EQ(PersistentKeyList(rel + "/Sub", false).set_key("k", "v"), 0);
  EXPECT_TRUE(is_dir(folder));
  std::string value;
  EXPECT_EQ(PersistentKeyList(rel + "/Sub", false).get_key("k", value), 0);
  EXPECT_EQ(value, "v");
}

TEST_F(KeyStoreTest, AnUnwritableKeyFileFailsTheSet) {
  // A folder where the key file belongs cannot be opened for writing, even by root.
  ASSERT_EQ(PersistentKeyList(rel, false).set_key("k", "v"), 0);
  ASSERT_EQ(::unlink(key_file.c_str()), 0);
  ASSERT_EQ(::mkdir(key_file.c_str(), 0777), 0);
  EXPECT_EQ(PersistentKeyList(rel, false).set_key("k", "w"), -1);
  std::string value = "unchanged";
  EXPECT_EQ(PersistentKeyList(rel, false).get_key("k", value), -1);
  EXPECT_EQ(value, "unchanged");
}

TEST_F(KeyStoreTest, ValuesPersistAcrossProcesses) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another plug-in of the maker, in another process.
    const int ret = PersistentKeyList(rel, false).set_key("Shared", "from child");
    ::_exit(ret == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string value;
  EXPECT_EQ(PersistentKeyList(rel, false).get_key("shared", value), 0);
  EXPECT_EQ(value, "from child");
}
