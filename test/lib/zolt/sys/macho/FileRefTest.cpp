/*
 * Checks references to files and folders: how they are made from paths, URLs, saved bytes and
 * well-known folder codes, and what they report afterwards. A FileRef reads its information on
 * first use and keeps it until update_info(), so several tests change the disk between two calls
 * to see which answers are stored. References are compared by the object they designate, and their
 * saved form can be loaded again later. The factory returns null on failure, and the log shows
 * whether and why. Each test works in a temporary folder of its own.
 */
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/UtcTime.h"
#include "zolt/util/FileDescriptor.h"

#include "platform/carbon/Folders.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/zolt/util/LogCapture.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

namespace {

using zolt::sys::FileRef;
using zolt::sys::FileRefFactory;
using zolt::sys::FileRefSPtr;

// Number of logged messages that contain the text.
int count(const std::string& text) { return zolt::test::LogCapture::count_containing(text); }

size_t nbr_logged() { return zolt::test::LogCapture::messages().size(); }

using zolt::test::write_all;

class FileRefTest : public ::testing::Test {
protected:
  // Declared first, so that messages are already captured when the other members are set up.
  zolt::test::LogCapture log;
  std::string dir = zolt::test::make_temp_dir("fileref");

  // A failure is only recorded, and the null pointer is still returned; a caller that has to
  // survive it must test before using the result.
  FileRefSPtr make(const std::string& name) {
    FileRefSPtr ref = FileRefFactory::from_utf8_path(dir + "/" + name);
    EXPECT_TRUE(ref) << name;
    return ref;
  }
};

TEST_F(FileRefTest, FlagsNameAndLength) {
  ::mkdir((dir + "/Plain").c_str(), 0777);
  ::mkdir((dir + "/Synquell.component").c_str(), 0777);
  ::mkdir((dir + "/Synquell.component/Contents").c_str(), 0777);
  write_all(dir + "/.hidden", "12345");
  write_all(dir + "/locked.txt", "");
  ::chmod((dir + "/locked.txt").c_str(), 0444);
  struct Case {
    std::string name;
    bool dir, hidden, read_only;
    int64_t length;
  };
  // Here a leading dot makes a file hidden. The lengths are those of the content, so ".hidden" has
  // 5 bytes, and folders and bundles give 0.
  const Case cases[] = {{"Plain", true, false, false, 0},
                        {"Synquell.component", false, false, false, 0},  // a bundle is a file
                        {".hidden", false, true, false, 5},
                        {"locked.txt", false, false, true, 0}};
  for (const Case& c : cases) {
    FileRefSPtr ref = make(c.name);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->is_directory(), c.dir) << c.name;
    EXPECT_EQ(ref->is_hidden(), c.hidden) << c.name;
    EXPECT_EQ(ref->is_read_only(), c.read_only) << c.name;
    EXPECT_EQ(ref->get_name(), c.name);
    EXPECT_EQ(ref->get_info().get_length(), c.length) << c.name;
    EXPECT_EQ(ref->to_utf8_path(), dir + "/" + c.name);
  }
}

TEST_F(FileRefTest, DatesComeFromTheFileSystem) {
  write_all(dir + "/f", "x");
  // Access time first, modification time second; the later check must find the second one.
  struct timespec times[2] = {{1000000000, 0}, {1234567890, 0}};
  ::utimensat(AT_FDCWD, (dir + "/f").c_str(), times, 0);
  FileRefSPtr ref = make("f");
  long c_time = 0;
  ASSERT_EQ(ref->get_info().get_modification_date().conv_to_c_time(c_time), 0);
  EXPECT_EQ(c_time, 1234567890L);
  // The creation date cannot be set by the test, so only its validity is checked.
  EXPECT_TRUE(ref->get_info().get_creation_date().is_valid());
}

TEST_F(FileRefTest, MissingPathGivesNullAndOneErrorLine) {
  const std::string path = dir + "/none";
  EXPECT_FALSE(FileRefFactory::from_utf8_path(path));
  EXPECT_EQ(count("FSPathMakeRef failed with error -43 for path " + path), 1);
  // The failure is reported once, not again by each layer that passes the null on.
  EXPECT_EQ(nbr_logged(), 1u);
}

TEST_F(FileRefTest, CachedInformationStaysUntilUpdatedAndIsMarkedInvalidWhenUnreadable) {
  write_all(dir + "/old", "abc");
  FileRefSPtr ref = make("old");
  // This first query loads the information, and that is why the rename below does not change what
  // ref reports.
  EXPECT_EQ(ref->get_name(), "old");
  // Copying does not take over information already read by ref, so the copy's first query comes
  // after the rename and fails.
  FileRef copy(*ref);  // reads the information on its own first use
  ::rename((dir + "/old").c_str(), (dir + "/new").c_str());
  EXPECT_EQ(ref->get_name(), "old");
  EXPECT_EQ(ref->get_info().get_length(), 3);
  EXPECT_EQ(nbr_logged(), 0u);

  // The object is not at its path any more: the query fails, the information is empty.
  EXPECT_EQ(copy.get_name(), "");
  EXPECT_EQ(count("FSGetCatalogInfo failed with error -43"), 1);
  // Forces a new query. It fails, and the stored name "old" and length 3 are dropped in favour of
  // empty values.
  ref->update_info();
  // One failure from the copy and one from this update.
  EXPECT_EQ(count("FSGetCatalogInfo failed with error -43"), 2);
  const zolt::util::FileDescriptor& info = ref->get_info();
  EXPECT_EQ(info.get_name(), "");
  EXPECT_FALSE(info.get_creation_date().is_valid());
  EXPECT_FALSE(info.get_modification_date().is_valid());
  EXPECT_EQ(info.get_length(), 0);
  EXPECT_FALSE(info.is_directory());
  EXPECT_FALSE(info.is_hidden());
}

TEST_F(FileRefTest, CopiesAndAssignmentDesignateTheSameObject) {
  write_all(dir + "/a", "a");
  write_all(dir + "/b", "b");
  FileRefSPtr a = make("a");
  FileRefSPtr b = make("b");
  FileRef x(*a);
  // Self-assignment must leave the reference usable, so an assignment that first gives up its own
  // data would fail here.
  x = x;
  EXPECT_EQ(x.to_utf8_path(), dir + "/a");
  EXPECT_TRUE(x == *a);
  x = *b;
  EXPECT_EQ(x.get_name(), "b");
  EXPECT_TRUE(x != *a);
  // For two different objects exactly one of the two comparisons must hold; which one is left
  // open.
  EXPECT_NE(*a < *b, *b < *a);
  EXPECT_FALSE(*a < *a);
}

TEST_F(FileRefTest, SavedFormLoadsTheSameObject) {
  ::mkdir((dir + "/Samples").c_str(), 0777);
  write_all(dir + "/Samples/kick.wav", "RIFF");
  FileRefSPtr ref = make("Samples/kick.wav");
  // Starts far too large and filled with a marker value, to show that save() sets both the content
  // and the size.
  std::vector<zolt::archi::UByte> saved(5000, 0xEE);
  ref->save(saved);
  ASSERT_FALSE(saved.empty());
  EXPECT_LT(saved.size(), 5000u);  // shrunk to the record's size

  FileRefSPtr loaded = FileRefFactory::load(saved);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(*loaded == *ref);
  EXPECT_EQ(loaded->to_utf8_path(), dir + "/Samples/kick.wav");
  // A different route to the same object gives the same saved form.
  FileRefSPtr other = FileRefFactory::from_file_url("file://" + dir + "/Samples/../Samples/kick.wav");
  ASSERT_TRUE(other);
  std::vector<zolt::archi::UByte> saved2;
  other->save(saved2);
  // The saved form depends on the object and not on the spelling of the path, which is what makes
  // it fit for comparing references.
  EXPECT_EQ(saved2, saved);

  // Cutting the record to 20 bytes makes it incomplete; such a record and an empty one must both
  // be rejected without a crash.
  std::vector<zolt::archi::UByte> damaged(saved.begin(), saved.begin() + 20);
  EXPECT_FALSE(FileRefFactory::load(damaged));
  EXPECT_FALSE(FileRefFactory::load({}));
  // One from the cut record, one from the empty one.
  EXPECT_EQ(count("FSResolveAlias failed with error -50"), 2);

  ::unlink((dir + "/Samples/kick.wav").c_str());
  EXPECT_FALSE(FileRefFactory::load(saved));
  // The record itself is intact here, so the error differs from that of a damaged one: the object
  // is missing.
  EXPECT_EQ(count("FSResolveAlias failed with error -43"), 1);
}

TEST_F(FileRefTest, PathOfADeletedObjectThrows) {
  write_all(dir + "/gone", "");
  FileRefSPtr ref = make("gone");
  ::unlink((dir + "/gone").c_str());
  try {
    // There is no path to return for a deleted object, and the caller learns of it by exception
    // and not by an empty string.
    ref->to_utf8_path();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "zolt::sys::FileRefImpl::conv_to_fopen : FSRefMakePath failed");
  }
  // Filled beforehand, so that old bytes left in the vector after a failed save would be noticed.
  std::vector<zolt::archi::UByte> saved(3, 1);
  ref->save(saved);
  EXPECT_TRUE(saved.empty());
}

TEST_F(FileRefTest, ReferencesWithoutASavedFormEqualOnlyThemselvesAndCompareQuietly) {
  write_all(dir + "/gone_a", "");
  write_all(dir + "/gone_b", "");
  write_all(dir + "/here", "");
  FileRefSPtr a = make("gone_a");
  FileRefSPtr b = make("gone_b");
  FileRefSPtr here = make("here");
  ::unlink((dir + "/gone_a").c_str());
  ::unlink((dir + "/gone_b").c_str());
  // Taken after the files are made and deleted, so that only messages from the comparisons can
  // change the number.
  const size_t before = nbr_logged();

  // Neither object can be saved any more. Two empty saved forms must not pass for the same object.
  EXPECT_FALSE(*a == *b);
  EXPECT_TRUE(*a != *b);
  EXPECT_TRUE(*a == *a);
  EXPECT_FALSE(*a != *a);
  EXPECT_FALSE(*a == *here);
  EXPECT_FALSE(*here == *a);
  // Still a strict order: irreflexive, and exactly one way between different references.
  EXPECT_FALSE(*a < *a);
  // Deleted objects need an order too, or a sorted container holding such references would break.
  EXPECT_NE(*a < *b, *b < *a);
  EXPECT_NE(*a < *here, *here < *a);
  EXPECT_EQ(nbr_logged(), before) << "comparing logs nothing";

  std::vector<zolt::archi::UByte> saved;
  a->save(saved);  // saving on its own still reports the failure
  EXPECT_TRUE(saved.empty());
  EXPECT_GT(nbr_logged(), before);
}

TEST_F(FileRefTest, UrlsAndTexts) {
  write_all(dir + "/s p.aif", "");
  // The escape %20 is decoded, as the name read back has a real space.
  FileRefSPtr ref = FileRefFactory::from_file_url("file://" + dir + "/s%20p.aif");
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->get_name(), "s p.aif");

  // A raw space is not allowed in a URL, so no URL can be made, and this is logged as an error.
  EXPECT_FALSE(FileRefFactory::from_file_url("file://" + dir + "/s p.aif"));
  EXPECT_EQ(count("CFURLCreateWithBytes failed path file://"), 1);

  // From here on the count must not grow: a well-formed URL to a missing file and a null URL give
  // null quietly.
  const size_t errors = nbr_logged();
  EXPECT_FALSE(FileRefFactory::from_file_url("file://" + dir + "/missing"));
  EXPECT_FALSE(FileRefFactory::from_url_ref(nullptr));
  EXPECT_EQ(nbr_logged(), errors) << "a URL to nothing is not logged";
}

TEST_F(FileRefTest, WellKnownFolders) {
  // Codes outside the known range give null without any log line, on both sides of the range.
  EXPECT_FALSE(FileRefFactory::get_path(FileRefFactory::Path(10)));
  EXPECT_FALSE(FileRefFactory::get_path(FileRefFactory::Path(-1)));
  EXPECT_EQ(nbr_logged(), 0u);

  // A new user's Logs folder is made on first use.
  const std::string state = zolt::test::make_temp_dir("state");
  ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  // The environment belongs to the whole process, so the variable is set back right after this
  // call and before any check can leave the test.
  FileRefSPtr logs = FileRefFactory::get_path(FileRefFactory::Path_USER_LOG);
  ::setenv("XDG_STATE_HOME", (zolt::test::temp_home() + "/.local/state").c_str(), 1);
  ASSERT_TRUE(logs);
  EXPECT_EQ(logs->to_utf8_path(), state + "/Logs");
  EXPECT_TRUE(logs->is_directory());

  EXPECT_EQ(FileRefFactory::get_path(FileRefFactory::Path_SYSTEM_ROOT)->to_utf8_path(), "/");
  EXPECT_EQ(FileRefFactory::get_user_preferences()->to_utf8_path(), zolt::test::temp_home() + "/.config");

  char cwd[1024];
  ASSERT_NE(::getcwd(cwd, sizeof(cwd)), nullptr);
  EXPECT_EQ(FileRefFactory::get_path(FileRefFactory::Path_WORKING_DIR)->to_utf8_path(), cwd);
  char exe[4096];
  // readlink() does not end the text with a zero, so one byte is kept free and the terminator is
  // set at the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  EXPECT_EQ(FileRefFactory::get_cur_application()->to_utf8_path(), exe);

  EXPECT_FALSE(FileRefFactory::from_folder_type(kUserDomain, 0x7A7A7A7A));
  // The message prints the domain and the folder type as signed decimals: 0x7A7A7A7A is
  // 2054847098.
  EXPECT_EQ(count("FSFindFolder (-32763 - 2054847098) failed with error -43"), 1);
}

}  // namespace
