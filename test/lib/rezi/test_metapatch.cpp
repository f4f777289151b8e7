#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "RecordingHost.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "lib/zolt/util/LogCapture.h"
#include "rezi/MetaPLoader.h"
#include "rezi/MetaPMessageBox.h"
#include "rezi/ZwpbFileOp.h"
#include "support/AllocCounter.h"
#include "support/TempHome.h"
#include "test_product/TesttoneDsp.h"

namespace {

// A valid bank file of two programs whose first program is named after the file.
void write_bank(const std::string& path, const char* name) {
  rezi::BankManager bank(2);
  for (int p = 0; p < 2; ++p) {
    bank[p].set_nbr_param(4);
    for (int i = 0; i < 4; ++i) bank[p].set_param(i, 0.25f * float(p));
  }
  bank[0].set_name(name);
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank(path.c_str(), bank), 0);
}

class TesttoneMetaP : public TesttoneDsp, public rezi::MetaPProgChangeDspPart {};

class MetaPatch : public testing::Test {
protected:
  void SetUp() override {
    platform::cocoa::clear_stand_in();
    host = new zolt::test::RecordingHost;
    host->dsp = &dsp;
    dsp.set_host(*host);
    ASSERT_EQ(dsp.init(), 0);
    ASSERT_EQ(dsp.init_prog_change("fbt"), 0);
    root = zolt::test::make_temp_dir("metap");
    write_bank(root + "/b.fbt", "b");
    write_bank(root + "/A.fbt", "A");
    std::ofstream(root + "/notes.txt") << "not a bank";
    std::ofstream(root + "/bad.fbt") << "not a bank either";
    std::ofstream(root + "/fbt") << "no dot";
    ::mkdir((root + "/x").c_str(), 0755);
    write_bank(root + "/x/c.FBT", "c");
  }
  rezi::MetaPLoader& loader() { return static_cast<rezi::MetaPLoader&>(*dsp.use_metapatch_loader_bkg()); }
  void idle() { dsp.use_metapatch_loader_bkg()->process(); }
  void program_change(int prog) {
    EXPECT_EQ(dsp.use_metapatch_loader_dsp()->use_midi_filter().do_send_midi_program_change(3, prog), 1);
  }

  TesttoneMetaP dsp;
  zolt::test::RecordingHost* host = nullptr;
  std::string root;
};

}  // namespace

TEST_F(MetaPatch, ScanNumbersValidBankFilesDepthFirstInNameOrder) {
  dsp.use_metapatch_loader_req()->dir_scan_req(root);
  idle();
  const rezi::MetaPMap& map = loader().use_map();
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at(0), root + "/A.fbt");
  EXPECT_EQ(map.at(1), root + "/b.fbt");
  EXPECT_EQ(map.at(2), root + "/x/c.FBT");
}

// The outcome of a scan: logged by the loader alone (a DSP without an editor shows nothing), shown
// in a message box once an editor has given the loader its report.
TEST_F(MetaPatch, TheScanOutcomeIsLoggedWithoutAnEditorAndShownWithOne) {
  zolt::test::LogCapture log;
  dsp.use_metapatch_loader_req()->dir_scan_req(root);
  idle();
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
  EXPECT_EQ(log.count_containing("Mapping done: 3 meta patches mapped."), 1);
  EXPECT_EQ(loader().use_map().size(), 3u);

  dsp.set_metapatch_report(&rezi::MetaPMessageBox::use_instance());
  log.clear();
  dsp.use_metapatch_loader_req()->dir_scan_req(root + "/x");
  idle();
  const auto runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "Mapping done");
  EXPECT_EQ(runs[0].message, "1 meta patches mapped.");
  EXPECT_EQ(runs[0].default_button, "OK");
  EXPECT_EQ(log.count_containing("Mapping"), 0);
  dsp.set_metapatch_report(nullptr);
}

// Neither the buffer's first default value nor a request of "" or "/" starts a scan.
TEST_F(MetaPatch, NoScanOfAnEmptyOrRootFolder) {
  idle();
  dsp.use_metapatch_loader_req()->dir_scan_req("");
  idle();
  dsp.use_metapatch_loader_req()->dir_scan_req("/");
  idle();
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
  EXPECT_TRUE(loader().use_map().empty());
  dsp.use_metapatch_loader_dsp()->post_load_check();  // no bank before any load
  EXPECT_TRUE(host->banks.empty());
  EXPECT_TRUE(host->programs.empty());
}

TEST_F(MetaPatch, ProgramChangeLoadsTheMappedBankOnTheAudioThread) {
  dsp.use_metapatch_loader_req()->dir_scan_req(root);
  idle();
  program_change(5);  // not mapped
  idle();
  dsp.use_metapatch_loader_dsp()->post_load_check();
  EXPECT_TRUE(host->banks.empty());

  program_change(0);
  program_change(1);  // the same block: the second one counts
  idle();
  dsp.use_metapatch_loader_dsp()->post_load_check();
  ASSERT_EQ(host->programs.size(), 1u);
  EXPECT_STREQ(host->programs[0].get_name(), "b");
  EXPECT_EQ(host->program_priorities[0], 125);
  EXPECT_TRUE(host->banks.empty());  // the bank waits for the main thread
  dsp.use_metapatch_loader_dsp()->post_load_check();
  EXPECT_EQ(host->programs.size(), 1u);  // taken once
  idle();                                // hands the bank to the host bridge and frees it
  ASSERT_EQ(host->banks.size(), 1u);
  EXPECT_STREQ(host->banks[0][0].get_name(), "b");
  idle();
  EXPECT_EQ(host->banks.size(), 1u);
}

// The process call's inline form: nothing while no bank waits, then the latest of the banks
// loaded since, once, as post_load_check takes them.
TEST_F(MetaPatch, ProcessCallFormTakesOnlyTheLatestBankOnce) {
  dsp.use_metapatch_loader_req()->dir_scan_req(root);
  idle();
  dsp.post_load_check_prog_change();
  EXPECT_TRUE(host->programs.empty());
  program_change(1);
  idle();
  program_change(0);
  idle();  // two banks wait: "b", then "A"
  dsp.post_load_check_prog_change();
  ASSERT_EQ(host->programs.size(), 1u);
  EXPECT_STREQ(host->programs[0].get_name(), "A");
  dsp.post_load_check_prog_change();
  EXPECT_EQ(host->programs.size(), 1u);
  idle();
  ASSERT_EQ(host->banks.size(), 1u);
  EXPECT_STREQ(host->banks[0][0].get_name(), "A");
  program_change(1);
  idle();
  dsp.post_load_check_prog_change();
  ASSERT_EQ(host->programs.size(), 2u);
  EXPECT_STREQ(host->programs[1].get_name(), "b");
}

// A host bridge that copies the bank it is handed, as the adapters do into their buffer (and
// the GUI and host notices that go with it), and notes the thread of each call.
class CopyingHost : public zolt::test::RecordingHost {
public:
  int nbr_programs = 0;
  std::vector<std::thread::id> bank_threads;
  rezi::BankManager copy{0};
  CopyingHost() { bank_threads.reserve(16); }
  void set_program(const rezi::ProgramSlot&, int) override { ++nbr_programs; }
  void update_bank(const rezi::BankManager& bank) override {
    copy = bank;
    bank_threads.push_back(std::this_thread::get_id());
  }
};

// The audio thread makes the loaded bank's first program current and nothing else: the bank
// copy, the GUI and the host hear of it on the main thread's next pass.
TEST(MetaPatchThreads, BankReachesTheHostBridgeOnTheMainThreadOnly) {
  const std::string dir = zolt::test::make_temp_dir("metap_threads");
  write_bank(dir + "/one.fbt", "one");
  write_bank(dir + "/two.fbt", "two");
  TesttoneMetaP dsp;
  auto* host = new CopyingHost;
  dsp.set_host(*host);
  ASSERT_EQ(dsp.init(), 0);
  dsp.init_prog_change("fbt");
  dsp.use_metapatch_loader_req()->dir_scan_req(dir);
  dsp.use_metapatch_loader_bkg()->process();
  ASSERT_EQ(static_cast<rezi::MetaPLoader&>(*dsp.use_metapatch_loader_bkg()).use_map().size(), 2u);
  platform::cocoa::take_alert_runs();
  for (int k = 0; k < 4; ++k) {
    dsp.use_metapatch_loader_dsp()->use_midi_filter().do_send_midi_program_change(0, k % 2);
    dsp.use_metapatch_loader_bkg()->process();
    int64_t nbr_alloc = -1;
    std::thread audio([&]() {
      zolt::test::AllocCounter allocs;
      dsp.use_metapatch_loader_dsp()->post_load_check();
      nbr_alloc = allocs.count();
    });
    audio.join();
    EXPECT_EQ(nbr_alloc, 0) << k;
    EXPECT_EQ(host->nbr_programs, k + 1);
    EXPECT_EQ(host->bank_threads.size(), std::size_t(k)) << "no bank before the main thread's pass";
    dsp.use_metapatch_loader_bkg()->process();
    ASSERT_EQ(host->bank_threads.size(), std::size_t(k + 1));
    EXPECT_EQ(host->bank_threads.back(), std::this_thread::get_id());
    EXPECT_STREQ(host->copy[0].get_name(), k % 2 == 0 ? "one" : "two");
  }
}

// A host that only counts what it is handed, so that the loader's own audio-thread work can
// be measured.
class CountingHost : public zolt::test::RecordingHost {
public:
  int nbr_banks = 0;
  int nbr_programs = 0;
  void update_bank(const rezi::BankManager&) override { ++nbr_banks; }
  void set_program(const rezi::ProgramSlot&, int) override { ++nbr_programs; }
};

TEST(MetaPatchAlloc, AudioThreadHandOverDoesNotAllocate) {
  const std::string dir = zolt::test::make_temp_dir("metap_alloc");
  write_bank(dir + "/one.fbt", "one");
  TesttoneMetaP dsp;
  auto* host = new CountingHost;
  dsp.set_host(*host);
  ASSERT_EQ(dsp.init(), 0);
  dsp.init_prog_change("fbt");
  dsp.use_metapatch_loader_req()->dir_scan_req(dir);
  dsp.use_metapatch_loader_bkg()->process();
  for (int k = 0; k < 3; ++k) {
    dsp.use_metapatch_loader_dsp()->use_midi_filter().do_send_midi_program_change(0, 0);
    dsp.use_metapatch_loader_bkg()->process();
    zolt::test::AllocCounter allocs;
    dsp.use_metapatch_loader_dsp()->post_load_check();
    EXPECT_EQ(allocs.count(), 0);
  }
  dsp.use_metapatch_loader_bkg()->process();  // the last bank reaches the bridge
  EXPECT_EQ(host->nbr_banks, 3);
  EXPECT_EQ(host->nbr_programs, 3);
}

TEST_F(MetaPatch, MapTravelsThroughTheSettings) {
  basic::ConfKeyMulti node("root");
  basic::ConfKeyMulti key(rezi::MetaPLoader::KEY_NAME_0);
  key.push_back(basic::ConfKeyData("10", "/ten.fbt"));
  key.push_back(basic::ConfKeyData("2", "/two.fbt"));
  key.push_back(basic::ConfKeyData("x", "/x.fbt"));
  key.push_back(basic::ConfKeyData("-1", "/minus.fbt"));
  key.push_back(basic::ConfKeyData(" 7abc", "/seven.fbt"));
  node.push_back(key);
  ASSERT_EQ(dsp.use_metapatch_loader_settings()->load_settings(node), 0);
  const rezi::MetaPMap& map = loader().use_map();
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at(2), "/two.fbt");
  EXPECT_EQ(map.at(7), "/seven.fbt");

  basic::ConfKeyMulti saved("root");
  ASSERT_EQ(dsp.use_metapatch_loader_settings()->save_settings(saved), 0);
  const auto& out = dynamic_cast<const basic::ConfKeyMulti&>(saved.use_key(0));
  ASSERT_EQ(out.get_nbr_keys(), 3);
  EXPECT_EQ(out.use_key(0).get_name(), "2");
  EXPECT_EQ(out.use_key(1).get_name(), "7");
  EXPECT_EQ(out.use_key(2).get_name(), "10");

  basic::ConfKeyMulti none("root");
  ASSERT_EQ(dsp.use_metapatch_loader_settings()->load_settings(none), 0);
  EXPECT_EQ(loader().use_map().size(), 3u);  // no key: the map stays
}

TEST(MetaPScanner, FileNameExtension) {
  EXPECT_EQ(rezi::MetaPDirScanner::check_file_name("a.fbt", "fbt"), 0);
  EXPECT_EQ(rezi::MetaPDirScanner::check_file_name("c.FBT", "fbt"), 0);
  EXPECT_EQ(rezi::MetaPDirScanner::check_file_name("fbt", "fbt"), -1);
  EXPECT_EQ(rezi::MetaPDirScanner::check_file_name("a.fbt.txt", "fbt"), -1);
  EXPECT_EQ(rezi::MetaPDirScanner::keep_extension_only("x.y.z"), "z");
}
