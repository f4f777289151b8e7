/*
 * Tests loading of resource files by name from one folder. Most tests build a small application
 * tree in a temporary directory and point a loader at it, then check the returned flag, the bytes
 * and the log together, since a refusal is told apart from a failed open by its message. The last
 * two use the process's main bundle, through the shared instance and a default-constructed loader.
 * The final one runs only when the executable itself sits inside an application bundle.
 */
#include "zolt/sys/carbon/ResourceLoader.h"
#include "zolt/sys/carbon/ResourceLoaderImpl.h"

#include "lib/zolt/util/LogCapture.h"
#include "support/TempHome.h"

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using zolt::archi::UByte;
using zolt::sys::ResourceLoader;
using zolt::sys::ResourceLoaderImpl;
using zolt::test::LogCapture;

namespace {

// A test application laid out as Name.app/Contents/Resources, with a boot script, a file in a
// subfolder and a secret beside the bundle.
class ResourceLoaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    _root = zolt::test::make_temp_dir();
    // Keeps its trailing slash, because file names are appended to it directly, here and in the
    // expected log messages.
    _res = _root + "/Test.app/Contents/Resources/";
    // mkdir creates one level at a time, so parents come before children.
    ASSERT_EQ(::mkdir((_root + "/Test.app").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((_root + "/Test.app/Contents").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(_res.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((_res + "scripts").c_str(), 0700), 0);
    write(_res + "bootstrap.js", "print('boot');\n");
    write(_res + "scripts/lib.js", "x");
    write(_res + "empty", "");
    write(_root + "/secret.txt", "secret");
  }

  static void write(const std::string& path, const std::string& content) {
    // The temporary stream closes at the end of this statement, so the content is on disk before a
    // loader opens the file.
    std::ofstream(path, std::ios::binary) << content;
  }

  std::string _root;
  std::string _res;
};

std::string as_text(const std::vector<UByte>& data) { return std::string(data.begin(), data.end()); }

}  // namespace

TEST_F(ResourceLoaderTest, LoadsWholeFilesByName) {
  const ResourceLoaderImpl loader(_res);
  std::vector<UByte> data;
  ASSERT_TRUE(loader.load(data, "bootstrap.js"));
  EXPECT_EQ(as_text(data), "print('boot');\n");
  ASSERT_TRUE(loader.load(data, "scripts/lib.js"));
  EXPECT_EQ(as_text(data), "x");
  LogCapture cap;
  // An empty file counts as a failure by default but logs nothing; the third argument true accepts
  // it.
  EXPECT_FALSE(loader.load(data, "empty"));
  EXPECT_TRUE(LogCapture::messages().empty());
  // A payload may be empty.
  data.assign(3, UByte(1));
  EXPECT_TRUE(loader.load(data, "empty", true));
  EXPECT_TRUE(data.empty());
  EXPECT_FALSE(loader.load(data, "missing.js"));
  EXPECT_EQ(LogCapture::count_containing("ResourceLoaderImpl open file at path " + _res + "missing.js"), 1);
}

TEST_F(ResourceLoaderTest, NamesOutsideTheFolderAreRefused) {
  const ResourceLoaderImpl loader(_res);
  // Three steps up from Resources lead to _root, so the first three names point at a file that
  // does exist, and a false result must come from the name check. The others name a folder or
  // nothing at all.
  const std::string names[] = {"../../../secret.txt", "scripts/../../../../secret.txt", _root + "/secret.txt",
                               "..", "scripts/..", ""};
  for (const std::string& name : names) {
    LogCapture cap;
    std::vector<UByte> data;
    EXPECT_FALSE(loader.load(data, name)) << name;
    EXPECT_TRUE(data.empty()) << name;
    EXPECT_EQ(LogCapture::count_containing("ResourceLoaderImpl refuses resource name " + name), 1) << name;
  }
  // A name that only looks like a parent reference is an ordinary file name.
  write(_res + "..js", "dots");
  std::vector<UByte> data;
  EXPECT_TRUE(loader.load(data, "..js"));
}

TEST_F(ResourceLoaderTest, NonRegularFilesAreRefused) {
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a loader
  // that opened it that way would hang the test.
  ASSERT_EQ(::mkfifo((_res + "pipe").c_str(), 0600), 0);
  const ResourceLoaderImpl loader(_res);
  for (const char* name : {"pipe", "scripts"}) {
    LogCapture cap;
    std::vector<UByte> data;
    EXPECT_FALSE(loader.load(data, name)) << name;
    EXPECT_EQ(LogCapture::count_containing("ResourceLoaderImpl could not load resource at path " + _res + name), 1)
        << name;
  }
}

TEST_F(ResourceLoaderTest, FilesOfOneGibibyteOrMoreAreRefused) {
  const std::string big = _res + "big.bin";
  // truncate does not create files, so an empty one has to exist first.
  write(big, "");
  // Sparse: the size is there without the bytes.
  ASSERT_EQ(::truncate(big.c_str(), ResourceLoaderImpl::MAX_SIZE), 0);
  const ResourceLoaderImpl loader(_res);
  std::vector<UByte> data;
  LogCapture cap;
  EXPECT_FALSE(loader.load(data, "big.bin"));
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(LogCapture::count_containing("ResourceLoaderImpl could not load resource at path " + big), 1);
}

TEST(ResourceLoaderMainBundle, ResourcesPathIsTheMainBundlesFolder) {
  CFURLRef url = CFBundleCopyResourcesDirectoryURL(CFBundleGetMainBundle());
  ASSERT_NE(url, nullptr);
  char buf[4097] = {};
  // The true argument resolves the URL to an absolute path, which the check for a leading slash
  // below relies on.
  ASSERT_TRUE(CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(buf), sizeof(buf)));
  // The URL comes from a Copy function, so the caller owns it.
  CFRelease(url);
  const ResourceLoaderImpl impl;
  EXPECT_EQ(impl.get_resources_path(), std::string(buf) + "/");
  EXPECT_EQ(impl.get_resources_path()[0], '/');

  std::vector<UByte> data;
  ResourceLoader& loader = ResourceLoader::use_instance();
  EXPECT_EQ(&loader, &ResourceLoader::use_instance());
  EXPECT_FALSE(loader.load(data, "../secret"));
}

TEST(ResourceLoaderApp, BootstrapFromTheMainBundle) {
  char exe[4097] = {};
  // readlink writes no terminator; the zeroed buffer and the one byte held back supply it.
  ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof(exe) - 1), 0);
  if (std::string(exe).find(".app/Contents/MacOS/") == std::string::npos) {
    GTEST_SKIP() << "runs from the copy in Pinstest.app";
  }
  std::vector<UByte> data;
  ASSERT_TRUE(ResourceLoader::use_instance().load(data, "bootstrap.js"));
  EXPECT_EQ(as_text(data), "// The boot script of the resource loader's test application.\nrun('installer');\n");
  const std::string exe_path(exe);
  // An executable at X.app/Contents/MacOS/X gives X.app/Contents/Resources/: the path is cut
  // before /MacOS/ and the folder appended.
  EXPECT_EQ(ResourceLoaderImpl().get_resources_path(),
            exe_path.substr(0, exe_path.find("/MacOS/")) + "/Resources/");
}
