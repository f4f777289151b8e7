/*
 * Saves and loads settings through basic::SettingMgrInterface with real files in a temporary
 * folder, and checks the text written, the status returned and which callbacks ran. On a save, the
 * pre hook and then the clients, in registration order, fill one ConfKeyMulti root, which is then
 * written as text; a load parses the text and hands the root to the clients. Status 0 is success,
 * and a client's or hook's own nonzero status is passed back unchanged. Client and Mgr count their
 * calls and return whatever status a test has put in them.
 */
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingClientInterface.h"
#include "basic/SettingMgrInterface.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace basic;

namespace {

using zolt::test::read_all;
using zolt::test::write_all;

// A client with one key. save_ret and load_ret make it fail on demand, but it still counts the
// call and touches the root first.
struct Client : SettingClientInterface {
  std::string key = "k";
  std::string value = "v";
  int save_ret = 0;
  int load_ret = 0;
  int saves = 0;
  int loads = 0;
  std::string root_name;
  std::string loaded;
  int save_settings(ConfKeyMulti& root) override {
    ++saves;
    root.set_key_str(key, value);
    return save_ret;
  }
  int load_settings(const ConfKeyMulti& root) override {
    ++loads;
    root_name = root.get_name();
    loaded = root.get_key_str(key);
    return load_ret;
  }
};

// A manager whose pre hook adds a version key and sets the status to pre_status. post_calls is
// shared by the save and load hooks, so a test that does both has to reset it in between.
struct Mgr : SettingMgrInterface {
  int pre_status = 0;
  int post_calls = 0;
  void do_save_settings_pre(ConfKeyMulti& root, const std::string&, int& status) override {
    root.set_key_str("version", "1");
    status = pre_status;
  }
  void do_save_settings_post(ConfKeyMulti&, const std::string&, int&) override { ++post_calls; }
  void do_load_settings_post(const ConfKeyMulti&, const std::string&, int&) override { ++post_calls; }
};

class SettingMgrTest : public ::testing::Test {
protected:
  std::string dir = zolt::test::make_temp_dir("settings");
  // Built from dir, so it must stay declared after it.
  std::string path = dir + "/cfg.txt";
};

}  // namespace

TEST_F(SettingMgrTest, EmptySaveAndLoad) {
  SettingMgrInterface mgr;
  ASSERT_EQ(mgr.save_settings(path), 0);
  EXPECT_EQ(read_all(path), "Default =\n{\n}");
  Client c;
  mgr.register_client(c);
  EXPECT_EQ(mgr.load_settings(path), 0);
  EXPECT_EQ(c.root_name, "Default");
  EXPECT_EQ(c.loads, 1);
}

TEST_F(SettingMgrTest, ClientsRoundTripThroughTheFile) {
  Mgr mgr;
  Client a, b;
  a.key = "midi/channel";
  a.value = std::string("1");  // moved in: GCC 12 at -O3 reports a false overlap assigning the literal
  b.key = "file";
  b.value = "My Song.txt";
  mgr.register_client(a);
  mgr.register_client(b);
  ASSERT_EQ(mgr.save_settings(path), 0);
  // The version from the pre hook comes first, then the clients' keys in registration order. The
  // slash in "midi/channel" opens a nested level, and the value with a space is quoted while 1
  // stays bare.
  EXPECT_EQ(read_all(path),
            "Default =\n{\n   version = 1\n   midi =\n   {\n      channel = 1\n   }\n   file = \"My Song.txt\"\n}");
  a.value = b.value = "";
  EXPECT_EQ(mgr.load_settings(path), 0);
  EXPECT_EQ(a.loaded, "1");
  EXPECT_EQ(b.loaded, "My Song.txt");
}

TEST_F(SettingMgrTest, LoadStatuses) {
  SettingMgrInterface mgr;
  Client c;
  mgr.register_client(c);
  struct Case {
    const char* content;  // null: no file
    int status;
    int loads;
  } cases[] = {
      {nullptr, -1020, 0},
      {"", -1024, 0},
      {"  // nothing\n", -1024, 0},
      {"x = y", -1016, 0},
      {"x = { a b }", -1016, 0},
      {"Default = { k = w }\nother = 2\n", 0, 1},  // a root came back: the trailing key is ignored
      {"Default = { k = w", -2044, 0},             // lexer failure
      {"= x", -2039, 0},
      {"bad/name = 1", -2039, 0},  // a malformed name is an error status, not an exception
      {"Default = { bad/name = 1 }", 0, 1},  // the root came back (empty): it is used
  };
  // The file is removed before each case, so the null case cannot pick up the text of an earlier
  // one. The client's load count shows that a negative status here means no client was called.
  for (const Case& cs : cases) {
    ::unlink(path.c_str());
    if (cs.content != nullptr) {
      write_all(path, cs.content);
    }
    c.loads = 0;
    int status = 0;
    EXPECT_NO_THROW(status = mgr.load_settings(path));
    EXPECT_EQ(status, cs.status) << (cs.content ? cs.content : "(missing)");
    EXPECT_EQ(c.loads, cs.loads) << (cs.content ? cs.content : "(missing)");
  }
  EXPECT_EQ(mgr.load_settings(dir), -1019);  // a folder opens but cannot be read
}

TEST_F(SettingMgrTest, Registration) {
  SettingMgrInterface mgr;
  Client c, other;
  EXPECT_EQ(mgr.register_client(c), 0);
  // A second registration is reported with -1023 but still takes effect: the save below calls c
  // twice. Each unregister then removes one entry, giving -1021 while another remains, 0 for the
  // last one and -1022 when there is none.
  EXPECT_EQ(mgr.register_client(c), -1023);
  ASSERT_EQ(mgr.save_settings(path), 0);
  EXPECT_EQ(c.saves, 2);
  EXPECT_EQ(mgr.get_client_pos(other), -1);
  EXPECT_EQ(mgr.unregister_client(c), -1021);
  EXPECT_EQ(mgr.unregister_client(c), 0);
  EXPECT_EQ(mgr.unregister_client(c), -1022);
  mgr.register_client(other);
  EXPECT_EQ(mgr.unregister_all_clients(), 0);
  EXPECT_EQ(mgr.get_client_pos(other), -1);
}

TEST_F(SettingMgrTest, FailuresLeaveTheOldFile) {
  write_all(path, "old");
  Mgr mgr;
  Client a, b, anon;
  a.save_ret = 7;
  mgr.register_client(a);
  mgr.register_client(b);
  // The first failing client ends the save: b is not asked and the file is not written, yet the
  // post hook still runs.
  EXPECT_EQ(mgr.save_settings(path), 7);
  EXPECT_EQ(b.saves, 0);
  EXPECT_EQ(mgr.post_calls, 1);
  EXPECT_EQ(read_all(path), "old");

  // Client a goes first, as its status 7 would otherwise remain a possible result; now the pre
  // hook's 3 alone must keep b from being called.
  mgr.unregister_all_clients();
  mgr.pre_status = 3;
  mgr.register_client(b);
  EXPECT_EQ(mgr.save_settings(path), 3);
  EXPECT_EQ(b.saves, 0);

  mgr.pre_status = 0;
  anon.key = "a";
  mgr.register_client(anon);
  struct Anon : SettingClientInterface {
    int save_settings(ConfKeyMulti& root) override {
      // A default-constructed key is added and 0 returned, so the -1015 below comes from the
      // manager's handling of the tree after the clients, not from a client status.
      root.push_back(ConfKeyData());
      return 0;
    }
    int load_settings(const ConfKeyMulti&) override { return 0; }
  } bad;
  mgr.register_client(bad);
  EXPECT_EQ(mgr.save_settings(path), -1015);
  EXPECT_EQ(read_all(path), "old");

  EXPECT_EQ(SettingMgrInterface::save_file("x", dir + "/missing/cfg.txt"), -1018);
  // A write that cannot be put in place fails without touching what is there.
  ASSERT_EQ(::mkdir((dir + "/sub").c_str(), 0777), 0);
  EXPECT_EQ(SettingMgrInterface::save_file("x", dir + "/sub"), -1017);
  // The folder has to go before the listing, which expects cfg.txt alone.
  ASSERT_EQ(::rmdir((dir + "/sub").c_str()), 0);
  // No temporary file is left behind.
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] != '.') {
      names.push_back(e->d_name);
    }
  }
  ::closedir(d);
  EXPECT_EQ(names, std::vector<std::string>{"cfg.txt"});
}

TEST_F(SettingMgrTest, SaveKeepsTheFileMode) {
  write_all(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(SettingMgrInterface::save_file("new", path), 0);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // Replacing the file must not reset its permissions to the defaults of a new one. The mask drops
  // the file type bits that stat also puts in st_mode.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(read_all(path), "new");
}

TEST_F(SettingMgrTest, ClientLoadFailureStopsLaterClients) {
  Mgr mgr;
  Client a, b;
  mgr.register_client(a);
  mgr.register_client(b);
  ASSERT_EQ(mgr.save_settings(path), 0);
  a.load_ret = -5;
  // The save above already counted one post call; from zero, the 1 below shows that the load's
  // post hook runs even after a client failed.
  mgr.post_calls = 0;
  EXPECT_EQ(mgr.load_settings(path), -5);
  EXPECT_EQ(b.loads, 0);
  EXPECT_EQ(mgr.post_calls, 1);
}

TEST_F(SettingMgrTest, LoadFileEndsEveryLine) {
  std::string with, without;
  write_all(path, "a\nb");
  ASSERT_EQ(SettingMgrInterface::load_file(without, path), 0);
  write_all(path, "a\nb\n");
  ASSERT_EQ(SettingMgrInterface::load_file(with, path), 0);
  // A missing final newline is added and an existing one is not doubled, so both files load as the
  // same text.
  EXPECT_EQ(with, "a\nb\n");
  EXPECT_EQ(without, with);
  EXPECT_EQ(SettingMgrInterface::load_file(with, dir + "/none"), -1020);
  // A failed load empties the string instead of leaving the earlier text in it.
  EXPECT_EQ(with, "");
}
