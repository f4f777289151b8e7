// Settings autoload at initialisation: the latest setting file is loaded when the user asked
// for it, and a file that is gone changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "AUTestFixture.h"
#include "rezi/MidiMgr.h"
#include "rezi/SettingMgr.h"
#include "support/TempHome.h"
#include "sys/sys_mac/PersistentKeyList.h"

namespace {

const char NODE[] = "Zolt Werks/Testtone/Autoload/";

}  // namespace

TEST(AUAutoload, LatestSettingFileIsLoadedAtInitialisation) {
  const std::string path = zolt::test::make_temp_dir("autoload") + "/latest.cfg.txt";
  {
    autest::Unit u;
    ASSERT_EQ(u.init(), 0);
    ASSERT_EQ(u.impl().use_midi_mgr()->associate_param(2, 21, 0), 0);
    ASSERT_EQ(u.dsp().use_settings().save_settings(path), 0);
  }
  sys::PersistentKeyList keys(NODE, true);
  ASSERT_EQ(keys.set_key(rezi::SettingAutoload::LASTEST_CONFIG_FILE_KEY_0, path), 0);

  ASSERT_EQ(keys.set_key(rezi::SettingAutoload::LASTEST_CONFIG_FLAG_KEY_0, "0"), 0);
  {
    autest::Unit u;
    ASSERT_EQ(u.init(), 0);
    EXPECT_FALSE(u.impl().use_midi_mgr()->is_autobinded(2));  // autoload is off
  }

  ASSERT_EQ(keys.set_key(rezi::SettingAutoload::LASTEST_CONFIG_FLAG_KEY_0, "1"), 0);
  {
    autest::Unit u;
    ASSERT_EQ(u.init(), 0);
    int ctrl = 0;
    int nbr = 0;
    ASSERT_TRUE(u.impl().use_midi_mgr()->get_binded_cc(2, ctrl, nbr));
    EXPECT_EQ(ctrl, 21);
  }

  ASSERT_EQ(keys.set_key(rezi::SettingAutoload::LASTEST_CONFIG_FILE_KEY_0, path + ".gone"), 0);
  {
    autest::Unit u;
    EXPECT_EQ(u.init(), 0);  // a missing file does not fail the initialisation
  }
  keys.set_key(rezi::SettingAutoload::LASTEST_CONFIG_FLAG_KEY_0, "0");
}
