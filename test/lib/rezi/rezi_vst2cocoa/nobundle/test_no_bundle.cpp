// The factory fails without its bundle, then without the bundle's factory bank: null, the
// failure in the log, no "main OK." and (under the leak checker) nothing left alive.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "AUTestFixture.h"
#include "Vst2TestFixture.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"
#include "support/TempHome.h"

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
  const std::string root = zolt::test::make_temp_dir("nobank") + "/Testtone.vst";
  ::mkdir(root.c_str(), 0755);
  ::mkdir((root + "/Contents").c_str(), 0755);
  std::ofstream(root + "/Contents/Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>CFBundleIdentifier</key>\n\t<string>com.Zolt Werks.Testtone.Macho.Vst</string>\n"
         "</dict>\n</plist>\n";
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(root.c_str()),
                                                         CFIndex(root.size()), true);
  CFBundleCreate(nullptr, url);
  CFRelease(url);
  vst2test::Fx fx(2400, false);
  EXPECT_EQ(fx.effect(), nullptr);
  const std::string log = read_log();
  const long bank = find_in_log(log, "Vst2CocoaPlugin::load_bank_from_rsc...");
  ASSERT_GE(bank, 0) << log;
  EXPECT_GT(find_in_log(log, "Unknow exception catched.", bank), bank);
  EXPECT_LT(find_in_log(log, "main OK.", bank), 0);
}
