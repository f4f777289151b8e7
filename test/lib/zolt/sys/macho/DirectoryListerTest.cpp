/*
 * Builds small folders on disk and compares what DirectoryLister reports with what was put there.
 * The constructor does the listing, so the tests make their files first and then only read the
 * results by index. Failures do not throw from the constructor: they leave an empty list and a log
 * line, and the captured log is what tells the causes apart. Access outside the list does throw.
 */
#include "zolt/sys/DirectoryLister.h"
#include "zolt/sys/UtcTime.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "lib/zolt/util/LogCapture.h"
#include "support/TempHome.h"

namespace {

using zolt::sys::DirectoryLister;
using zolt::util::FileDescriptor;

int count(const std::string& text) { return zolt::test::LogCapture::count_containing(text); }

// Keyed by name because the file system gives entries in no fixed order.
std::map<std::string, FileDescriptor> by_name(const DirectoryLister& lister) {
  std::map<std::string, FileDescriptor> out;
  for (long i = 0; i < lister.get_nbr_elt(); ++i) {
    out.emplace(lister[i].get_name(), lister[i]);
  }
  return out;
}

TEST(DirectoryListerTest, ListsEntriesWithTheirFields) {
  zolt::test::LogCapture log;
  const std::string dir = zolt::test::make_temp_dir("lister");
  // The temporary stream is closed at the end of the statement, so all 300 bytes are on file
  // before the listing.
  std::ofstream(dir + "/data.bin") << std::string(300, 'd');
  std::ofstream(dir + "/.hidden") << "h";
  ::mkdir((dir + "/Folder").c_str(), 0777);
  ::mkdir((dir + "/Synth.app").c_str(), 0777);
  std::ofstream(dir + "/Synth.app/inner") << "i";
  // The first element is the access time, the second the modification time; they differ so that a
  // mix-up would show.
  struct timespec times[2] = {{1000000000, 0}, {1234567890, 0}};
  ::utimensat(AT_FDCWD, (dir + "/data.bin").c_str(), times, 0);

  const DirectoryLister lister(dir);
  EXPECT_EQ(lister.get_pathname(), dir);
  // Four, not five: the file inside Synth.app is not listed, as the lister does not go into
  // subfolders.
  ASSERT_EQ(lister.get_nbr_elt(), 4);
  auto entries = by_name(lister);
  struct Case {
    std::string name;
    bool dir;
    bool hidden;
    int64_t length;
  };
  // A leading dot does not make an entry hidden here, and an application bundle counts as a
  // directory. FileRef reports both the other way. Folders have length 0.
  for (const Case& c : {Case{"data.bin", false, false, 300}, Case{".hidden", false, false, 1},
                        Case{"Folder", true, false, 0}, Case{"Synth.app", true, false, 0}}) {
    ASSERT_EQ(entries.count(c.name), 1u) << c.name;
    const FileDescriptor& d = entries.at(c.name);
    EXPECT_EQ(d.is_directory(), c.dir) << c.name;
    EXPECT_EQ(d.is_hidden(), c.hidden) << c.name;
    EXPECT_EQ(d.get_length(), c.length) << c.name;
    EXPECT_FALSE(d.is_read_only());
    EXPECT_FALSE(d.is_system());
  }
  long c_time = 0;
  ASSERT_EQ(entries.at("data.bin").get_modification_date().conv_to_c_time(c_time), 0);
  EXPECT_EQ(c_time, 1234567890L);
  EXPECT_EQ(count("DirectoryListerImpl::collect_files for '" + dir + "'"), 1);
  EXPECT_EQ(count("   Synth.app"), 1);
  // With four entries the valid indexes are 0 to 3, so 4 is the first one past the end.
  EXPECT_THROW(lister[4], std::logic_error);
  EXPECT_THROW(lister[-1], std::logic_error);
}

TEST(DirectoryListerTest, TrailingSlashesAndFailures) {
  zolt::test::LogCapture log;
  const std::string dir = zolt::test::make_temp_dir("lister");
  std::ofstream(dir + "/a") << "a";
  ::mkdir((dir + "/empty").c_str(), 0777);
  for (const std::string& p : {dir + "/", dir + "//"}) {
    const DirectoryLister lister(p);
    // The path is kept as given, slashes included, even though a shortened one is used for the
    // listing.
    EXPECT_EQ(lister.get_pathname(), p);
    ASSERT_EQ(lister.get_nbr_elt(), 2) << p;
  }
  // The first round logs the folder without its slash, the second with one left, so this text
  // matches just once.
  EXPECT_EQ(count("collect_files for '" + dir + "/'"), 1) << "one slash of two is dropped";

  zolt::test::LogCapture::clear();
  EXPECT_EQ(DirectoryLister(dir + "/empty").get_nbr_elt(), 0);
  EXPECT_EQ(zolt::test::LogCapture::messages().size(), 1u) << "only the INFO line";

  EXPECT_EQ(DirectoryLister(dir + "/missing").get_nbr_elt(), 0);
  EXPECT_EQ(count("DirectoryListerImpl::collect_files '" + dir + "/missing' does not exist"), 1);
  EXPECT_EQ(DirectoryLister(dir + "/a").get_nbr_elt(), 0);
  EXPECT_EQ(count("DirectoryListerImpl::collect_files directory_flag is false"), 1);
  // A path that goes on below a regular file fails in FSPathMakeRef, with a message other than
  // that of a missing entry.
  EXPECT_EQ(DirectoryLister(dir + "/a/b").get_nbr_elt(), 0);
  EXPECT_EQ(count("DirectoryListerImpl::collect_files Error -120 in FSPathMakeRef"), 1);

  // The root folder keeps its slash.
  EXPECT_GT(DirectoryLister("/").get_nbr_elt(), 0);
}

}  // namespace
