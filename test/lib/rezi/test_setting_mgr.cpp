#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingClientInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MetaPLoader.h"
#include "rezi/MidiMgr.h"
#include "rezi/ParamReorder.h"
#include "rezi/PluginCmdInterface.h"
#include "rezi/SettingMgr.h"
#include "rezi/TimeUnit.h"
#include "support/TempHome.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "test_product/TesttoneDsp.h"
#include "test_product/NullPluginCmd.h"

namespace {

// A host that offers a MIDI manager and a parameter order, or neither.
class FakeHost : public rezi::HostDspInterface {
public:
  rezi::MidiMgr* midi = nullptr;
  rezi::ParamReorder* reorder = nullptr;
  int init() override { return 0; }
  double get_property(const char*) const override { return 0; }
  void get_time_info(rezi::TimeInfo&) const override {}
  bool ask_input_connected(int, int) const override { return false; }
  bool ask_output_connected(int, int) const override { return true; }
  rezi::MidiMgr* use_midi_interface() override { return midi; }
  void* use_copperlan_mgr() override { return nullptr; }
  bool is_param_free(int, int) override { return true; }
  bool reserve_param(int, int) override { return true; }
  void release_param(int, int) override {}
  bool set_param(int, float, int) override { return true; }
  void set_param_host_only(int, float, int) override {}
  bool set_param_pi_only(int, float, int) override { return true; }
  void set_program(const rezi::ProgramSlot&, int) override {}
  rezi::ParamReorder* use_param_reorder() override { return reorder; }
  void update_bank(const rezi::BankManager&) override {}

protected:
  void do_start_bkg_thread() override {}
  void do_stop_bkg_thread() override {}
  std::string do_get_plugin_dir() override { return ""; }
};

std::string read_text(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The test product with its host's MIDI manager and parameter order as setting clients.
class SettingFiles : public testing::Test {
protected:
  void SetUp() override {
    host = new FakeHost;  // the DSP owns its host bridge
    host->midi = &midi;
    host->reorder = &reorder;
    dsp.set_host(*host);
    ASSERT_EQ(dsp.init(), 0);  // registers the two clients
    midi.connect_obj(client, dsp, selector, cmd);
    reorder.init(dsp);
  }
  rezi::SettingAutoload& autoload() { return *dsp.use_settings().use_autoload(); }

  TesttoneDsp dsp;
  FakeHost* host = nullptr;
  rezi::MidiReceiverInterface client;
  rezi::MidiDevSelDispatcher selector;
  NullPluginCmd cmd;
  rezi::MidiMgr midi;
  rezi::ParamReorder reorder;
  std::string dir = zolt::test::make_temp_dir("settings");
};

}  // namespace

TEST_F(SettingFiles, FileIsNamedAfterThePluginAndHoldsVersionThenClients) {
  const std::string path = dir + "/a.cfg.txt";
  ASSERT_EQ(dsp.use_settings().save_settings(path), 0);
  const std::string text = read_text(path);
  ASSERT_EQ(text.rfind("Testtone_config_section", 0), 0u) << text;
  const auto v = text.find("version");
  const auto m = text.find("midi");
  const auto r = text.find("parameter_reorder_map");
  ASSERT_NE(v, std::string::npos);
  EXPECT_LT(v, m);
  EXPECT_LT(m, r);
  EXPECT_NE(text.find("1.23"), std::string::npos);
  EXPECT_EQ(dsp.use_settings().load_settings(path), 0);

  // a file of another plug-in is refused before any client sees it
  std::string other = text;
  other.replace(0, std::string("Testtone").size(), "Othertone");
  const std::string other_path = dir + "/other.cfg.txt";
  std::ofstream(other_path) << other;
  midi.associate_param(0, 7, 0);
  EXPECT_EQ(dsp.use_settings().load_settings(other_path), rezi::SettingMgr::Err_OTHER_PLUGIN);
  EXPECT_TRUE(midi.is_autobinded(0));
}

TEST_F(SettingFiles, AutoloadFollowsItsKeyStoreEntries) {
  const std::string path = dir + "/auto.cfg.txt";
  midi.associate_param(2, 21, 0);
  ASSERT_EQ(dsp.use_settings().save_settings(path), 0);
  midi.dissociate_param(2);

  // autoload on but no stored path: nothing loaded, 0
  ASSERT_EQ(autoload().enable_latest_config_file_autoloading(true), 0);
  EXPECT_FALSE(autoload().is_latest_config_file_existing());
  EXPECT_EQ(autoload().execute_autoloading(), 0);
  EXPECT_FALSE(midi.is_autobinded(2));

  // autoload off with a stored path: nothing loaded
  ASSERT_EQ(autoload().set_latest_config_file(path), 0);
  ASSERT_EQ(autoload().enable_latest_config_file_autoloading(false), 0);
  EXPECT_EQ(autoload().execute_autoloading(), 0);
  EXPECT_FALSE(midi.is_autobinded(2));

  // the flag's text: only a first character other than '0' means on
  sys::PersistentKeyList keys(autoload().make_path(), true);
  EXPECT_EQ(autoload().make_path(), "Zolt Werks/Testtone/Autoload/");
  struct Case {
    const char* value;
    bool on;
  };
  for (const Case& c : {Case{"0", false}, Case{"", false}, Case{"0abc", false}, Case{"1", true}, Case{"x", true}}) {
    ASSERT_EQ(keys.set_key(rezi::SettingAutoload::LASTEST_CONFIG_FLAG_KEY_0, c.value), 0);
    EXPECT_EQ(autoload().is_latest_config_file_autoloading_enabled(), c.on) << "'" << c.value << "'";
  }

  // on with a stored path: the file is loaded; a missing file gives the open error
  EXPECT_EQ(autoload().execute_autoloading(), 0);
  EXPECT_TRUE(midi.is_autobinded(2));
  ASSERT_EQ(autoload().set_latest_config_file(dir + "/gone.cfg.txt"), 0);
  EXPECT_EQ(autoload().execute_autoloading(), basic::SettingMgrInterface::Err_FILE_OPEN_READ);
}

TEST_F(SettingFiles, RestoreAndInitAgainRegisterEachClientOnce) {
  dsp.restore_settings();
  EXPECT_EQ(dsp.use_settings().use_autoload(), nullptr);
  ASSERT_EQ(dsp.init_settings(), 0);
  ASSERT_NE(dsp.use_settings().use_autoload(), nullptr);
  const std::string path = dir + "/again.cfg.txt";
  ASSERT_EQ(dsp.use_settings().save_settings(path), 0);
  const std::string text = read_text(path);
  EXPECT_EQ(text.find("parameter_reorder_map"), text.rfind("parameter_reorder_map"));

  TesttoneDsp bare;
  ASSERT_EQ(bare.init(), 0);
  EXPECT_EQ(bare.init_settings(), 0);  // no host, so no MIDI manager and no order: nothing registered
  EXPECT_EQ(bare.use_settings().get_client_pos(midi), -1);

  // A host that gives no MIDI and no order: the settings start with neither.
  TesttoneDsp no_midi;
  auto* plain_host = new FakeHost;
  no_midi.set_host(*plain_host);
  ASSERT_EQ(no_midi.init(), 0);
  EXPECT_EQ(no_midi.init_settings(), 0);
  EXPECT_EQ(no_midi.use_settings().get_client_pos(midi), -1);
  EXPECT_EQ(no_midi.use_settings().get_client_pos(reorder), -1);
  ASSERT_EQ(no_midi.use_settings().save_settings(dir + "/no_midi.cfg.txt"), 0);
  EXPECT_EQ(read_text(dir + "/no_midi.cfg.txt").find("midi"), std::string::npos);
}

namespace {

// A setting client of one text value under its own key; it can be told to refuse loads.
class ValueClient : public basic::SettingClientInterface {
public:
  explicit ValueClient(const char* key) : _key(key) {}
  std::string value = "initial";
  bool refuse = false;
  int save_settings(basic::ConfKeyMulti& root) override {
    root.add_unique(basic::ConfKeyData(_key, value));
    return 0;
  }
  int load_settings(const basic::ConfKeyMulti& root) override {
    if (!root.is_key_existing(_key)) return 0;
    value = root.get_key_str(_key);  // taken before the refusal: a half-done load
    return refuse ? -1 : 0;
  }

private:
  std::string _key;
};

}  // namespace

// Every client's settings travel through one file; a client refusing the load leaves every
// client with the settings it had before.
TEST_F(SettingFiles, ClientsRoundTripAndARefusedLoadChangesNothing) {
  ValueClient a("alpha"), b("beta");
  ASSERT_EQ(dsp.use_settings().register_client(a), 0);
  ASSERT_EQ(dsp.use_settings().register_client(b), 0);
  a.value = "one";
  b.value = "two";
  midi.associate_param(1, 33, 0);
  const std::string path = dir + "/trip.cfg.txt";
  ASSERT_EQ(dsp.use_settings().save_settings(path), 0);
  a.value = b.value = "changed";
  midi.dissociate_param(1);
  ASSERT_EQ(dsp.use_settings().load_settings(path), 0);
  EXPECT_EQ(a.value, "one");
  EXPECT_EQ(b.value, "two");
  EXPECT_TRUE(midi.is_autobinded(1));

  a.value = b.value = "now";
  b.refuse = true;
  EXPECT_EQ(dsp.use_settings().load_settings(path), -1);
  EXPECT_EQ(a.value, "now");
  EXPECT_EQ(b.value, "now");
  dsp.use_settings().unregister_client(a);
  dsp.use_settings().unregister_client(b);
}

// Autoload takes the file saved last through the setup menu.
TEST_F(SettingFiles, AutoloadRestoresTheMostRecentSettings) {
  midi.associate_param(2, 21, 0);
  ASSERT_EQ(dsp.use_settings().save_settings(dir + "/old.cfg.txt"), 0);
  ASSERT_EQ(autoload().set_latest_config_file(dir + "/old.cfg.txt"), 0);
  midi.dissociate_param(2);
  midi.associate_param(3, 22, 0);
  ASSERT_EQ(dsp.use_settings().save_settings(dir + "/new.cfg.txt"), 0);
  ASSERT_EQ(autoload().set_latest_config_file(dir + "/new.cfg.txt"), 0);
  ASSERT_EQ(autoload().enable_latest_config_file_autoloading(true), 0);

  // A new instance of the plug-in.
  midi.dissociate_param(3);
  dsp.restore_settings();
  ASSERT_EQ(dsp.init_settings(), 0);
  EXPECT_EQ(dsp.use_settings().use_autoload()->execute_autoloading(), 0);
  EXPECT_TRUE(midi.is_autobinded(3));
  EXPECT_FALSE(midi.is_autobinded(2));
  EXPECT_EQ(autoload().get_latest_config_file(), dir + "/new.cfg.txt");
}

// The framework's clients through one file: the MIDI learn map, the host parameter order and
// the meta-patch map, in this order after "version".
TEST_F(SettingFiles, FrameworkClientsRoundTrip) {
  rezi::MetaPLoader loader;
  ASSERT_EQ(dsp.use_settings().register_client(loader), 0);
  basic::ConfKeyMulti node("n");
  basic::ConfKeyMulti map_key(rezi::MetaPLoader::KEY_NAME_0);
  map_key.push_back(basic::ConfKeyData("3", "/banks/three.fbt"));
  node.push_back(map_key);
  ASSERT_EQ(loader.load_settings(node), 0);
  std::vector<int> w2n = {1, 0, 3, 2};
  std::vector<int> n2w;
  reorder.complete_and_commit_new_map(w2n, n2w);
  midi.associate_param(2, 40, 0);

  const std::string path = dir + "/all.cfg.txt";
  ASSERT_EQ(dsp.use_settings().save_settings(path), 0);
  const std::string text = read_text(path);
  EXPECT_LT(text.find("parameter_reorder_map"), text.find("prog_change_to_metapatch_file"));

  midi.dissociate_param(2);
  reorder.reset();
  basic::ConfKeyMulti empty("n");
  empty.push_back(basic::ConfKeyMulti(rezi::MetaPLoader::KEY_NAME_0));
  loader.load_settings(empty);
  ASSERT_TRUE(loader.use_map().empty());
  ASSERT_EQ(reorder.map_wrap_2_nat(0), 0);

  ASSERT_EQ(dsp.use_settings().load_settings(path), 0);
  EXPECT_TRUE(midi.is_autobinded(2));
  EXPECT_EQ(reorder.map_wrap_2_nat(0), 1);
  EXPECT_EQ(reorder.map_wrap_2_nat(2), 3);
  ASSERT_EQ(loader.use_map().size(), 1u);
  EXPECT_EQ(loader.use_map().at(3), "/banks/three.fbt");
  dsp.use_settings().unregister_client(loader);
}
