/*
 * Checks how bundles are found and read: through a shared object loaded into the process, from
 * folders written to a temporary place, and for the running executable itself. The helpers turn
 * CoreFoundation results into std::string, so that a failed check prints readable text. The first
 * test needs its bundle's library to be unloaded when it starts, and leaves it loaded. Results of
 * Copy and Create calls are released, by path_of or by the test, while results of Get calls are
 * borrowed.
 */
#include "platform/corefoundation/CFBundle.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

const std::string BUNDLE = ZOLT_RSRC_TEST_BUNDLE;
const char ID[] = "com.zoltwerks.test.ZoltRsrcTest";

// Takes over the caller's reference and releases it, so the result of a Copy call can be passed
// straight in. A borrowed URL must be retained first. One trailing slash is dropped, so a folder
// URL compares equal to a plain path; the root "/" keeps its slash.
std::string path_of(CFURLRef url) {
  char buf[PATH_MAX];
  EXPECT_TRUE(CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(buf), sizeof(buf)));
  CFRelease(url);
  std::string p(buf);
  if (p.size() > 1 && p.back() == '/') {
    p.pop_back();
  }
  return p;
}

// Resolves symbolic links, so that a path spelled through a link still matches the bundle's own
// answer. A path that does not exist gives an empty string.
std::string real(const std::string& p) {
  char buf[PATH_MAX];
  return ::realpath(p.c_str(), buf) ? buf : "";
}

// Borrows the string. Null, or text that does not fit in 256 bytes with its NUL, gives an empty
// string, so a missing value fails the comparison instead of crashing the test.
std::string cf_text(CFStringRef s) {
  char buf[256];
  return s != nullptr && CFStringGetCString(s, buf, sizeof(buf), kCFStringEncodingUTF8) ? buf : "";
}

}  // namespace

TEST(CFBundle, FoundFromTheLoadedSharedObject) {
  CFStringRef id = CFStringCreateWithCString(nullptr, ID, kCFStringEncodingUTF8);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(id), nullptr);  // not loaded yet
  // Loading the library is what makes the identifier known: the same lookup gave null just before.
  // RTLD_LOCAL keeps the library's symbols out of the global scope, so the entry point has to be
  // reached through the bundle.
  void* h = ::dlopen((BUNDLE + "/Contents/MacOS/ZoltRsrcTest").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr);
  CFBundleRef b = CFBundleGetBundleWithIdentifier(id);
  ASSERT_NE(b, nullptr);
  // A repeated lookup gives the same object, not a new one for each call.
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(id), b);
  EXPECT_EQ(cf_text(CFBundleGetIdentifier(b)), ID);
  EXPECT_EQ(cf_text(static_cast<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(b, CFSTR("CFBundleName")))),
            "ZoltRsrcTest");
  EXPECT_EQ(cf_text(static_cast<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(b, CFSTR("CFBundleShortVersionString")))),
            "1.3.2");
  EXPECT_EQ(cf_text(static_cast<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(b, CFSTR("NSPrincipalClass")))),
            "ZoltRsrcTestView");
  struct stat st;
  EXPECT_EQ(::stat((BUNDLE + "/Contents/Frameworks").c_str(), &st), 0);
  EXPECT_EQ(path_of(CFBundleCopyBundleURL(b)), real(BUNDLE));
  EXPECT_EQ(path_of(CFBundleCopyResourcesDirectoryURL(b)), real(BUNDLE) + "/Contents/Resources");
  EXPECT_EQ(path_of(CFBundleCopyExecutableURL(b)), real(BUNDLE) + "/Contents/MacOS/ZoltRsrcTest");

  // The arguments are name, type and subfolder: "kn_big", "apic" and "apic2" become
  // apic2/kn_big.apic under Resources.
  CFURLRef r = CFBundleCopyResourceURL(b, CFSTR("kn_big"), CFSTR("apic"), CFSTR("apic2"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(path_of(r), real(BUNDLE) + "/Contents/Resources/apic2/kn_big.apic");
  EXPECT_EQ(CFBundleCopyResourceURL(b, CFSTR("kn_small"), CFSTR("apic"), CFSTR("apic2")), nullptr);
  // Resources/.. exists on disk, as it is the Contents folder, so null here shows that the name is
  // refused and not just missing.
  EXPECT_EQ(CFBundleCopyResourceURL(b, CFSTR(".."), nullptr, nullptr), nullptr);

  // Only the marked entry point is exported; the static libraries export nothing.
  ASSERT_TRUE(CFBundleLoadExecutable(b));
  auto entry = reinterpret_cast<int (*)()>(CFBundleGetFunctionPointerForName(b, CFSTR("zolt_rsrc_test_entry")));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(), 42);
  EXPECT_EQ(CFBundleGetFunctionPointerForName(b, CFSTR("zolt_rsrc_test_hidden")), nullptr);
  CFRelease(id);
}

TEST(CFBundle, CreateFromAFolder) {
  const std::string dir = zolt::test::make_temp_dir("bundles") + "/Plain.bundle";
  ASSERT_EQ(::mkdir(dir.c_str(), 0777), 0);
  ASSERT_EQ(::mkdir((dir + "/Contents").c_str(), 0777), 0);
  // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
  // closes the file before CFBundleCreate reads it.
  std::ofstream(dir + "/Contents/Info.plist")
      << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
         "<string>com.zoltwerks.plain</string><key>CFBundleVersion</key><integer>3</integer></dict></plist>";
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(dir.c_str()),
                                                         CFIndex(dir.size()), true);
  CFBundleRef b = CFBundleCreate(nullptr, url);
  ASSERT_NE(b, nullptr);
  // A second create for the same folder returns the same object with one more reference, which is
  // why the bundle is released twice below.
  CFBundleRef again = CFBundleCreate(nullptr, url);
  EXPECT_EQ(again, b);
  EXPECT_EQ(cf_text(CFBundleGetIdentifier(b)), "com.zoltwerks.plain");
  EXPECT_EQ(CFBundleGetValueForInfoDictionaryKey(b, CFSTR("CFBundleVersion")), nullptr);  // not a string
  // The folder holds nothing but an Info.plist that names no executable, so there is no URL to
  // give and nothing to load.
  EXPECT_EQ(CFBundleCopyExecutableURL(b), nullptr);
  EXPECT_FALSE(CFBundleLoadExecutable(b));
  // A bundle created from a folder can be found by its identifier too, with no library loaded.
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.zoltwerks.plain")), b);
  CFRelease(again);
  CFRelease(b);
  CFRelease(url);

  const std::string missing = dir + "/nothing";
  url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(missing.c_str()),
                                                CFIndex(missing.size()), true);
  EXPECT_EQ(CFBundleCreate(nullptr, url), nullptr);
  CFRelease(url);
}

TEST(CFBundle, ResourceUrlsOfATypeSortedByName) {
  const std::string dir = zolt::test::make_temp_dir("bundles") + "/Fonts.bundle";
  const std::string res = dir + "/Contents/Resources";
  ASSERT_EQ(::mkdir(dir.c_str(), 0777), 0);
  ASSERT_EQ(::mkdir((dir + "/Contents").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(res.c_str(), 0777), 0);
  ASSERT_EQ(::mkdir((res + "/sub.ttf").c_str(), 0777), 0);  // a folder: not listed
  // Written out of order, so the sorted result does not just repeat the order of creation. The
  // file named "ttf" has no extension: it is left out for the type "ttf" and listed only when the
  // type is null.
  for (const char* name : {"b.ttf", "a.ttf", "c.otf", "ttf"}) {
    std::ofstream(res + "/" + name) << "x";
  }
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(dir.c_str()),
                                                         CFIndex(dir.size()), true);
  CFBundleRef b = CFBundleCreate(nullptr, url);
  ASSERT_NE(b, nullptr);
  const struct { CFStringRef type; std::vector<std::string> names; } cases[] = {
      {CFSTR("ttf"), {"a.ttf", "b.ttf"}},
      {CFSTR("otf"), {"c.otf"}},
      {CFSTR("png"), {}},
      {nullptr, {"a.ttf", "b.ttf", "c.otf", "ttf"}},
  };
  for (const auto& c : cases) {
    CFArrayRef a = CFBundleCopyResourceURLsOfType(b, c.type, nullptr);
    // A type without a match, such as "png", gives an empty array and not null.
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(CFArrayGetCount(a), CFIndex(c.names.size()));
    for (CFIndex i = 0; i < CFArrayGetCount(a); ++i) {
      CFURLRef u = static_cast<CFURLRef>(CFArrayGetValueAtIndex(a, i));
      // The array owns its URLs and path_of releases the one it is given. Without this retain,
      // releasing the array would release the URL once too often.
      CFRetain(u);
      EXPECT_EQ(path_of(u), real(res) + "/" + c.names[std::size_t(i)]);
    }
    CFRelease(a);
  }
  EXPECT_EQ(CFBundleCopyResourceURLsOfType(nullptr, CFSTR("ttf"), nullptr), nullptr);
  CFRelease(b);
  CFRelease(url);
}

TEST(CFBundle, DamagedInfoPlistGivesNoIdentifier) {
  const std::string dir = zolt::test::make_temp_dir("bundles") + "/Broken.bundle";
  ::mkdir(dir.c_str(), 0777);
  ::mkdir((dir + "/Contents").c_str(), 0777);
  // The text breaks off inside a tag, after the key and before its value. The bundle is still
  // created, but it has no identifier.
  std::ofstream(dir + "/Contents/Info.plist") << "<plist><dict><key>CFBundleIdentifier</key><str";
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(dir.c_str()),
                                                         CFIndex(dir.size()), true);
  CFBundleRef b = CFBundleCreate(nullptr, url);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(CFBundleGetIdentifier(b), nullptr);
  CFRelease(b);
  CFRelease(url);
}

TEST(CFBundle, MainBundleOfAPlainExecutableIsItsFolder) {
  CFBundleRef main = CFBundleGetMainBundle();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(CFBundleGetMainBundle(), main);
  // On Linux this link leads to the running program; cutting the path at its last slash leaves the
  // folder expected as the bundle.
  const std::string exe = real("/proc/self/exe");
  EXPECT_EQ(path_of(CFBundleCopyBundleURL(main)), exe.substr(0, exe.rfind('/')));
  EXPECT_EQ(CFBundleGetIdentifier(main), nullptr);
}
