/*
 * Covers several small system services: finding standard folders, alias records, resizable memory
 * handles, conversion of clock times and information about the running process. The folder tests
 * steer the lookup through environment variables, which are shared by the whole process, so they
 * put values back or use ScopedEnv to limit a change to a block. Alias records live in handles,
 * which the tests dispose of themselves. Paths are compared as text after turning references back
 * into paths.
 */
#include "platform/carbon/Aliases.h"
#include "platform/carbon/Folders.h"
#include "platform/carbon/MacMemory.h"
#include "platform/carbon/Processes.h"
#include "platform/carbon/UTCUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "support/ScopedEnv.h"
#include "support/TempHome.h"

namespace {

std::string path_of(const FSRef& ref) {
  UInt8 buf[4096];
  if (FSRefMakePath(&ref, buf, sizeof(buf)) != noErr) {
    return "<none>";
  }
  return reinterpret_cast<char*>(buf);
}

// stat follows links, so a link to a folder counts as a folder; a missing path gives false.
bool is_dir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(FoldersTest, UserFoldersFollowTheEnvironmentAtCallTime) {
  const std::string home = zolt::test::temp_home();
  struct Case {
    OSType type;
    std::string path;
  };
  const Case cases[] = {
      {kPreferencesFolderType, home + "/.config"},
      {kLogsFolderType, home + "/.local/state/Logs"},
      {kApplicationSupportFolderType, home + "/.local/share"},
      {kCachedDataFolderType, home + "/.cache"},
      {kDesktopFolderType, home + "/Desktop"},
      {kDocumentsFolderType, home + "/Documents"},
      {kMusicDocumentsFolderType, home + "/Music"},
      {kCurrentUserFolderType, home},
  };
  for (const Case& c : cases) {
    FSRef ref;
    // The create flag lets the lookup succeed in a home where the folder is not there yet, and the
    // disk is checked as well as the returned path.
    ASSERT_EQ(FSFindFolder(kUserDomain, c.type, kCreateFolder, &ref), noErr) << c.path;
    EXPECT_EQ(path_of(ref), c.path);
    EXPECT_TRUE(is_dir(c.path));
  }

  const std::string state = zolt::test::make_temp_dir("state");
  ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  FSRef logs;
  EXPECT_EQ(FSFindFolder(kUserDomain, kLogsFolderType, kCreateFolder, &logs), noErr);
  EXPECT_EQ(path_of(logs), state + "/Logs");
  ::setenv("XDG_STATE_HOME", "relative/ignored", 1);
  // A relative value is ignored and the default below the home folder is used again. The variable
  // is read on each call, so no restart or reset is needed between the steps.
  EXPECT_EQ(FSFindFolder(kUserDomain, kLogsFolderType, kCreateFolder, &logs), noErr);
  EXPECT_EQ(path_of(logs), home + "/.local/state/Logs");
  ::setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);

  const std::string tmp = zolt::test::make_temp_dir("tmp");
  const char* old_tmp = std::getenv("TMPDIR");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv has
  // replaced the value. The null test is kept apart, so an unset variable is unset again and not
  // left empty.
  const std::string saved = old_tmp != nullptr ? old_tmp : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  FSRef t;
  EXPECT_EQ(FSFindFolder(kUserDomain, kTemporaryFolderType, kCreateFolder, &t), noErr);
  EXPECT_EQ(path_of(t), tmp);
  if (old_tmp != nullptr) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// The user's Logs folder exists for every account on the platform: asked for, it is there, even
// without the create flag; other folders are made only when asked to.
TEST(FoldersTest, UserLogsFolderIsMadeWhenAskedForWithoutTheCreateFlag) {
  const std::string state = zolt::test::make_temp_dir("state");
  const std::string data = zolt::test::make_temp_dir("data");
  zolt::test::ScopedEnv state_env("XDG_STATE_HOME", state.c_str());
  zolt::test::ScopedEnv data_env("XDG_DATA_HOME", data.c_str());
  FSRef ref;
  for (FSVolumeRefNum domain : {kUserDomain, kOnAppropriateDisk}) {
    // Removed on each pass; otherwise the second domain would find the folder made for the first
    // and prove nothing.
    zolt::test::remove_tree(state + "/Logs");
    ASSERT_EQ(FSFindFolder(domain, kLogsFolderType, kDontCreateFolder, &ref), noErr) << domain;
    EXPECT_EQ(path_of(ref), state + "/Logs");
    EXPECT_TRUE(is_dir(state + "/Logs"));
  }
  EXPECT_EQ(FSFindFolder(kUserDomain, kFontsFolderType, kDontCreateFolder, &ref), fnfErr);
  EXPECT_FALSE(is_dir(data + "/fonts"));
}

// Plug-in bundles go into the Library folder's Audio/Plug-Ins of the user's or the machine's
// domain; the distribution's own domain has none.
TEST(FoldersTest, AudioPlugInFoldersOfTheUserAndTheLocalDomain) {
  const std::string data = zolt::test::make_temp_dir("data");
  const std::string local = zolt::test::make_temp_dir("local");
  zolt::test::ScopedEnv data_env("XDG_DATA_HOME", data.c_str());
  // Of the listed folders the first is the one used for the local domain, as the expected paths
  // show.
  zolt::test::ScopedEnv dirs_env("XDG_DATA_DIRS", (local + ":/usr/share").c_str());
  struct Case {
    FSVolumeRefNum domain;
    OSType type;
    std::string path;
  };
  // The order matters. Components lies inside Plug-Ins, so making it first would also create its
  // parent, and the check that Plug-Ins does not exist yet would fail.
  const Case cases[] = {
      {kUserDomain, kAudioPlugInsFolderType, data + "/Audio/Plug-Ins"},
      {kUserDomain, kAudioComponentsFolderType, data + "/Audio/Plug-Ins/Components"},
      {kLocalDomain, kAudioPlugInsFolderType, local + "/Audio/Plug-Ins"},
      {kLocalDomain, kAudioComponentsFolderType, local + "/Audio/Plug-Ins/Components"},
  };
  for (const Case& c : cases) {
    FSRef ref;
    EXPECT_EQ(FSFindFolder(c.domain, c.type, kDontCreateFolder, &ref), fnfErr) << c.path;
    ASSERT_EQ(FSFindFolder(c.domain, c.type, kCreateFolder, &ref), noErr) << c.path;
    EXPECT_EQ(path_of(ref), c.path);
  }
  FSRef ref;
  EXPECT_EQ(FSFindFolder(kSystemDomain, kAudioPlugInsFolderType, kCreateFolder, &ref), fnfErr);
}

// Returns the folder or the error number as text, so that both can be compared in one expectation.
// The size is what the call is told about the buffer and must not exceed its 1024 bytes.
std::string temp_for_replace(const std::string& target, UInt32 size = 1024) {
  UInt8 buf[1024];
  const OSStatus err = FSPathGetTemporaryDirectoryForReplaceObject(reinterpret_cast<const UInt8*>(target.c_str()), buf, size, 0);
  return err == noErr ? std::string(reinterpret_cast<char*>(buf)) : "error " + std::to_string(err);
}

// A path that cannot be examined gets a device number of -1, which differs from that of an
// existing folder. The caller therefore checks access too before relying on a difference.
dev_t device_of(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// The folder to prepare a replacement in is on the target's filesystem, so that the prepared
// item can be renamed over the target: the temporary folder when it is there, else the target's
// own folder.
TEST(FoldersTest, TemporaryFolderForReplacingAnObjectIsOnItsFilesystem) {
  const std::string dir = zolt::test::make_temp_dir("target");
  ::mkdir((dir + "/sub").c_str(), 0755);
  std::ofstream(dir + "/sub/file") << "x";
  const std::string same_fs_tmp = zolt::test::make_temp_dir("tmp");
  {
    zolt::test::ScopedEnv tmp_env("TMPDIR", same_fs_tmp.c_str());
    // The result ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(temp_for_replace(dir + "/sub/file"), same_fs_tmp + "/");
    EXPECT_EQ(temp_for_replace(dir + "/missing"), "error " + std::to_string(fnfErr));
    EXPECT_EQ(temp_for_replace(""), "error " + std::to_string(fnfErr));
    // Four bytes cannot hold the folder's path, and the call reports this instead of cutting it
    // short.
    EXPECT_EQ(temp_for_replace(dir + "/sub/file", 4), "error " + std::to_string(paramErr));
  }
  if (device_of("/dev/shm") == device_of(dir) || ::access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no writable folder on another filesystem than " << dir;
  }
  zolt::test::ScopedEnv tmp_env("TMPDIR", "/dev/shm");
  // With the temporary folder on another filesystem, the answer is the folder that holds the
  // target. A target that is itself a folder, as in the next line, yields that folder.
  EXPECT_EQ(temp_for_replace(dir + "/sub/file"), dir + "/sub/");
  EXPECT_EQ(temp_for_replace(dir + "/sub"), dir + "/sub/");
}

TEST(FoldersTest, DomainsAndFailures) {
  FSRef ref;
  EXPECT_EQ(FSFindFolder(kSystemDomain, kRootFolderType, kCreateFolder, &ref), noErr);
  EXPECT_EQ(path_of(ref), "/");

  const std::string data_dir = zolt::test::make_temp_dir("xdgdata");
  ::setenv("XDG_DATA_DIRS", ("relative:" + data_dir + ":/usr/share").c_str(), 1);
  // The relative first entry of the list is passed over, and the first absolute one is used.
  EXPECT_EQ(FSFindFolder(kLocalDomain, kFontsFolderType, kCreateFolder, &ref), noErr);
  EXPECT_EQ(path_of(ref), data_dir + "/fonts");
  ::unsetenv("XDG_DATA_DIRS");

  EXPECT_EQ(FSFindFolder(kOnAppropriateDisk, kFrameworksFolderType, kCreateFolder, &ref), noErr);
  EXPECT_EQ(path_of(ref), zolt::test::temp_home() + "/.local/lib");
  EXPECT_EQ(FSFindFolder(kOnAppropriateDisk, kSharedUserDataFolderType, kDontCreateFolder, &ref), noErr);
  EXPECT_EQ(path_of(ref), "/var/tmp");

  // An unknown folder type and an unknown domain are told apart by their errors.
  EXPECT_EQ(FSFindFolder(kUserDomain, 0x7A7A7A7A, kCreateFolder, &ref), fnfErr);
  EXPECT_EQ(FSFindFolder(12, kPreferencesFolderType, kCreateFolder, &ref), nsvErr);

  // A file where the folder should be.
  const std::string cache = zolt::test::make_temp_dir("cache") + "/file";
  std::ofstream(cache) << "x";
  ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  EXPECT_EQ(FSFindFolder(kUserDomain, kCachedDataFolderType, kCreateFolder, &ref), errFSNotAFolder);
  ::setenv("XDG_CACHE_HOME", (zolt::test::temp_home() + "/.cache").c_str(), 1);
}

class AliasTest : public ::testing::Test {
protected:
  std::string dir = zolt::test::make_temp_dir("alias");

  // The object must exist, since a reference cannot be made for a missing path.
  FSRef ref_of(const std::string& p) {
    FSRef ref;
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(p.c_str()), &ref, nullptr), noErr);
    return ref;
  }
};

TEST_F(AliasTest, RecordResolvesToTheSameObject) {
  std::ofstream(dir + "/f") << "f";
  FSRef ref = ref_of(dir + "/f");
  AliasHandle a = nullptr;
  AliasHandle b = nullptr;
  ASSERT_EQ(FSNewAlias(nullptr, &ref, &a), noErr);
  ASSERT_EQ(FSNewAlias(nullptr, &ref, &b), noErr);
  ASSERT_EQ(GetAliasSize(a), GetAliasSize(b));
  // Two records of the same object are equal byte for byte, so they contain nothing that varies
  // from call to call. A handle points to a pointer, hence the single dereference to reach the
  // bytes.
  EXPECT_EQ(std::memcmp(*a, *b, static_cast<size_t>(GetAliasSize(a))), 0);

  FSRef back;
  Boolean changed = TRUE;
  ASSERT_EQ(FSResolveAlias(nullptr, a, &back, &changed), noErr);
  EXPECT_EQ(std::memcmp(&back, &ref, sizeof(FSRef)), 0);
  // The flag starts as TRUE, so a false value shows that the call really wrote it.
  EXPECT_FALSE(changed);

  ::unlink((dir + "/f").c_str());
  // The record itself is still intact; it is the file that is missing, and the error differs from
  // the one for a damaged record. The last argument may be null.
  EXPECT_EQ(FSResolveAlias(nullptr, a, &back, nullptr), fnfErr);
  DisposeHandle(reinterpret_cast<Handle>(a));
  DisposeHandle(reinterpret_cast<Handle>(b));
}

TEST_F(AliasTest, DamagedRecordsAreRefused) {
  std::ofstream(dir + "/f") << "f";
  FSRef ref = ref_of(dir + "/f");
  AliasHandle good = nullptr;
  ASSERT_EQ(FSNewAlias(nullptr, &ref, &good), noErr);
  const Size size = GetAliasSize(good);
  struct Case {
    const char* what;
    Size length;
    int byte;  // byte to change, -1 for none
  };
  // The first three cases shorten a sound record, and the others keep its length and alter one
  // byte. "cut path" lacks just the final byte, so a check of the header alone would not catch it.
  const Case cases[] = {{"empty", 0, -1},       {"header only", 29, -1}, {"cut path", size - 1, -1},
                        {"bad magic", size, 6}, {"bad version", size, 10}, {"size field", size, 4},
                        {"path length", size, 28}};
  for (const Case& c : cases) {
    Handle h = NewHandle(c.length);
    std::memcpy(*h, *good, static_cast<size_t>(c.length));
    // XOR with a nonzero value changes the byte whatever it held, so the damage does not depend on
    // the contents.
    if (c.byte >= 0) {
      (*h)[c.byte] ^= 0x5A;
    }
    FSRef out;
    EXPECT_EQ(FSResolveAlias(nullptr, reinterpret_cast<AliasHandle>(h), &out, nullptr), paramErr) << c.what;
    DisposeHandle(h);
  }
  DisposeHandle(reinterpret_cast<Handle>(good));
}

TEST(MacMemoryTest, HandlesKeepTheirBytesWhenResized) {
  Handle h = NewHandleClear(4);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 4);
  std::memcpy(*h, "abcd", 4);
  // Growing may move the block, so the bytes are reached through *h again afterwards; the handle
  // itself stays valid.
  SetHandleSize(h, 1000);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(GetHandleSize(h), 1000);
  EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
  DisposeHandle(h);
  EXPECT_EQ(GetHandleSize(nullptr), 0);
  // MemError tells about the latest memory call, so it has to be read right after the one on the
  // null handle.
  EXPECT_EQ(MemError(), nilHandleErr);
  EXPECT_EQ(NewHandle(-1), nullptr);
}

TEST(UTCUtilsTest, ConvertsBothWaysAndRefusesOutOfRange) {
  struct Case {
    double abs_time;
    UInt16 high;
    UInt32 low;
    UInt16 fraction;
  };
  // The seconds since 1904 are high * 2^32 + low, and the fraction counts 65536ths. For 2e9,
  // adding 3061152000 gives 5061152000; less 4294967296 this leaves high 1 and low 766184704. Half
  // a second is 32768.
  const Case cases[] = {{0.0, 0, 3061152000u, 0},               // 2001-01-01
                        {-3061152000.0, 0, 0, 0},               // 1904-01-01
                        {-978307200.0 + 0.5, 0, 2082844800u, 32768},  // 1970-01-01 plus half a second
                        {2e9, 1, 766184704u, 0}};
  for (const Case& c : cases) {
    UTCDateTime t;
    ASSERT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(c.abs_time, &t), noErr);
    const UInt16 high = t.highSeconds;  // packed fields
    const UInt32 low = t.lowSeconds;
    const UInt16 fraction = t.fraction;
    EXPECT_EQ(high, c.high);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(fraction, c.fraction);
    double back = 0;
    ASSERT_EQ(UCConvertUTCDateTimeToCFAbsoluteTime(&t, &back), noErr);
    EXPECT_DOUBLE_EQ(back, c.abs_time);
  }
  // The sevens show whether a failed conversion writes to its output: after the three failures the
  // low part must still be 7.
  UTCDateTime t{7, 7, 7};
  // One second before 1904, the earliest time that can be stored.
  EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(-3061152001.0, &t), kUTCUnderflowErr);
  // The high part has 16 bits, so the seconds end at 2^48, about 2.8e14.
  EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(3e14, &t), kUTCOverflowErr);
  EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(std::nan(""), &t), kIllegalClockValueErr);
  const UInt32 low = t.lowSeconds;
  EXPECT_EQ(low, 7u);
}

TEST(ProcessesTest, CurrentApplicationIsTheRunningExecutable) {
  ProcessSerialNumber psn;
  ASSERT_EQ(GetCurrentProcess(&psn), noErr);
  ProcessInfoRec info;
  std::memset(&info, 0, sizeof(info));
  // The structure is cleared first, and then its own length and the place for the reference are
  // filled in before the call.
  info.processInfoLength = sizeof(info);
  FSRef app;
  info.processAppRef = &app;
  ASSERT_EQ(GetProcessInformation(&psn, &info), noErr);
  char exe[4096];
  // readlink adds no terminator, so one byte is held back for the zero written below.
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  EXPECT_EQ(path_of(app), exe);
  EXPECT_EQ(SetFrontProcess(&psn), noErr);
  // A serial number that names no process is refused by both calls.
  ProcessSerialNumber other{0, 99};
  EXPECT_EQ(SetFrontProcess(&other), procNotFound);
  EXPECT_EQ(GetProcessInformation(&other, &info), procNotFound);
}

}  // namespace
