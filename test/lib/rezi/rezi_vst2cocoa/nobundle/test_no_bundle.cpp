// The factory fails without its bundle, then without the bundle's factory bank: null, the
// failure in the log, no "main OK." and (under the leak checker) nothing left alive.
#include <gtest/gtest.h>

#include "AUTestFixture.h"
#include "Vst2TestFixture.h"

using autest::find_in_log;
using autest::read_log;

TEST(Vst2Factory, MissingBundleAnswersNull) {
  vst2test::Fx fx(2400, false);
  EXPECT_EQ(fx.effect(), nullptr);
  const std::string log = read_log();
  EXPECT_GE(find_in_log(log, "PANIC\tBundle path search failed !"), 0) << log;
  EXPECT_LT(find_in_log(log, "main OK."), 0);
  EXPECT_LT(find_in_log(log, "new PluginDsp..."), 0);
}

TEST(Vst2Factory, MissingFactoryBankDestroysWhatWasMadeAndAnswersNull) {
  autest::make_bundle("Testtone.vst", "com.Zolt Werks.Testtone.Macho.Vst", false);
  vst2test::Fx fx(2400, false);
  EXPECT_EQ(fx.effect(), nullptr);
  const std::string log = read_log();
  const long bank = find_in_log(log, "Vst2CocoaPlugin::load_bank_from_rsc...");
  ASSERT_GE(bank, 0) << log;
  EXPECT_GT(find_in_log(log, "Unknow exception catched.", bank), bank);
  EXPECT_LT(find_in_log(log, "main OK.", bank), 0);
}
