/*
 * Runs bank loads and saves against a real 12-program file in a temporary folder, made anew for
 * each test. Calls enter through the file store/load object, which works over the toolkit, the
 * preset manager and the filter. The tests then read the results from the GUI bank, the host's
 * list of sent banks, the DSP's current program, the LED spy, the recorded alerts or the file
 * itself. Alert answers are queued before the call that prompts for them.
 */
#include "rezi/NormalizedParamInterface.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "PresetTestPrograms.h"
#include "rezi/TessLedMgr.h"
#include "rezi/ZwpbFileOp.h"
#include "support/Numbered.h"
#include "support/TempHome.h"
#include "synquell/BankFileStLd.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FbtPresetBrowserToolkit.h"
#include "synquell/FbtPresetStLdMgr.h"
#include "sys/sys_mac/FileOp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace preset_test;

namespace {

class BrowserDisk : public ::testing::Test {
protected:
  BrowserDisk() {
    platform::cocoa::clear_stand_in();
    setup_stld(gui_bank, dsp, host, mgr);
    tk.set_stld_mgr(mgr);
    tk.set_stld_filter(filter);
    tk.set_led_mgr(leds);
    stld.set_toolkit(tk);
    rezi::BankManager file_bank(12);
    for (int i = 0; i < 12; ++i) {
      // Value 0.3 and samples 100 to 111 differ from the GUI bank (0.1, 500 to 511) and the
      // current program (0.7, 900), so one decoded value tells where a program came from.
      file_bank[i] = make_prog(zolt::test::numbered("F", i), 0.3f, 100 + i);
    }
    // EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(rezi::ZwpbFileOp::save_bank(path.c_str(), file_bank), 0);
  }

  rezi::BankManager read_file() {
    rezi::BankManager b(0);
    EXPECT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), b, nullptr, false), 0);
    return b;
  }

  std::string dir = zolt::test::make_temp_dir("browser");
  // Built from dir, so it must stay declared after it.
  std::string path = dir + "/bank.fbt";
  rezi::BankManager gui_bank{12};
  ProgDsp dsp;
  BankHost host;
  LedSpy leds;
  PresetStLdFilter filter;
  FbtPresetStLdMgr mgr;
  FbtPresetBrowserToolkit tk;
  BankFileStLd stld;
};

}  // namespace

TEST_F(BrowserDisk, LoadingABankReplacesTheGuiBankAndSendsTheFirstProgram) {
  stld.load_bank(path, true);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_STREQ(gui_bank[11].get_name(), "F11");
  // setup_stld writes dsp.cur directly, so the count starts at 0 and this one comes from the load.
  EXPECT_EQ(dsp.set_count, 1);
  EXPECT_EQ(decode(dsp.cur).get_spl_set(0).get_id(), 100);
  EXPECT_EQ(stld.get_shown_name(), "F0");
  EXPECT_EQ(leds.last, 0);
  EXPECT_EQ(dsp.bkg.get_lookup_sample_dir(0), dir);

  // With false the current program is not sent again, and the LED reset gets -1 instead of key 0.
  stld.load_bank(path, false);
  EXPECT_EQ(dsp.set_count, 1);
  EXPECT_EQ(leds.last, -1);
}

TEST_F(BrowserDisk, APresetLoadUnderTheFilterKeepsTheExcludedParts) {
  filter.set_exclusion_filter(0x2000);
  stld.load_bank_preset(path, 5);
  const FbtPreset cur = decode(dsp.cur);
  EXPECT_EQ(cur.get_param(100), 0.3f);
  // Program 5 of the file carries sample 105; 900 shows that the current sample set was kept while
  // parameter 100 came from the file.
  EXPECT_EQ(cur.get_spl_set(0).get_id(), 900);
  EXPECT_EQ(stld.get_shown_name(), "current");
}

TEST_F(BrowserDisk, SavingTheCurrentProgramGivesTheFileItsExtraBytes) {
  platform::cocoa::push_alert_answer({"", nullptr});  // Yes, overwrite
  stld.save_cur_preset(path, 3);
  const rezi::BankManager saved = read_file();
  EXPECT_STREQ(saved[3].get_name(), "current");
  EXPECT_EQ(saved[3].get_param(0), 0.7f);
  EXPECT_STREQ(saved[4].get_name(), "F4");
  EXPECT_EQ(saved[4].get_param(0), 0.3f);
  for (int i = 0; i < 12; ++i) {
    // Programs that were not saved over change too: F4 keeps its value 0.3, but its sample 104
    // becomes 900.
    EXPECT_EQ(decode(saved[i]).get_spl_set(0).get_id(), 900) << i;
  }
  char author[64];
  decode(saved[0]).get_auth_name(author, 64);
  EXPECT_STREQ(author, "Tester");
}

TEST_F(BrowserDisk, FailuresShowTheirBoxAndWriteNothing) {
  const std::string missing = dir + "/sub/none.fbt";
  platform::cocoa::push_alert_answer({"", nullptr});
  stld.save_bank(missing);
  EXPECT_FALSE(std::filesystem::exists(missing));
  auto runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "Error");
  // rfind from position 0 matches only a prefix, which leaves the code's number open.
  EXPECT_EQ(runs[0].message.rfind("Can't load bank file\n" + missing + "\n\nCode ", 0), 0u);
  // The folder becomes the lookup folder even though the save failed.
  EXPECT_EQ(dsp.bkg.get_lookup_sample_dir(0), dir + "/sub");

  const auto before = std::filesystem::file_size(path);
  platform::cocoa::push_alert_answer({"No", nullptr});
  stld.save_bank(path);
  runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "Overwrite File?");
  EXPECT_STREQ(read_file()[0].get_name(), "F0");
  EXPECT_EQ(std::filesystem::file_size(path), before);

  // A bank file of 11 programs, or with one foreign program, does not pass the check.
  rezi::BankManager eleven(11);
  for (int i = 0; i < 11; ++i) {
    eleven[i] = make_prog("E", 0.2f, 1);
  }
  const std::string short_path = dir + "/eleven.fbt";
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank(short_path.c_str(), eleven), 0);
  rezi::BankManager twelve = read_file();
  // Only program 9 loses its extra bytes; the count stays 12, so this file tests a different
  // condition from the short one.
  twelve[9].set_extra_byte_size(0);
  const std::string foreign_path = dir + "/foreign.fbt";
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank(foreign_path.c_str(), twelve), 0);
  for (const std::string& p : {short_path, foreign_path}) {
    platform::cocoa::push_alert_answer({"", nullptr});
    stld.load_bank(p, true);
    EXPECT_TRUE(host.sent.empty()) << p;
  }
  EXPECT_EQ(platform::cocoa::take_alert_runs().size(), 2u);
}
