/*
 * Tests a file class that works through open flags and error codes, and the path rules of the
 * platform. Each test opens real files in a temporary folder and checks results through the class
 * and, where needed, directly on disk. A File has to be opened before reading, writing or asking
 * for its length. A refused open leaves the object in the state it had, either closed or still
 * open on its first file. Opening for writing locks the file, so the tests end one writer before
 * starting the next.
 */
#include "zolt/sys/File.h"
#include "zolt/sys/FilesystemSpec.h"

#include "lib/zolt/util/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using zolt::archi::Int64;
using zolt::archi::UByte;
using zolt::sys::File;
using zolt::sys::FilesystemSpec;
using zolt::test::LogCapture;

namespace {

// The temporary stream is closed at the end of the statement, so the content is on disk when the
// path is returned.
std::string write_text_file(const std::string& dir, const std::string& name, const std::string& content) {
  const std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// A file that cannot be opened gives an empty string, with no error.
std::string read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const char* const NO_RW = "Cannot open with no read and no write permission";
const char* const NO_W = "We forbid opening a file with create or erase flags if no write flag.";

}  // namespace

// The arguments are read, write, create and erase. Read counts 1, write and create make 6
// together, and all four make 15, which leaves 8 for erase.
TEST(SysFile, MakeFlagsAddsTheBits) {
  EXPECT_EQ(File::make_flags(false, false, false, false), 0);
  EXPECT_EQ(File::make_flags(true, false, false, false), 1);
  EXPECT_EQ(File::make_flags(false, true, true, false), 6);
  EXPECT_EQ(File::make_flags(true, true, true, true), 15);
}

TEST(SysFile, BadFlagsAreRefusedWithTheirTexts) {
  const std::string path = write_text_file(zolt::test::make_temp_dir(), "f", "abc");
  struct Case {
    long flags;
    int nbr_no_rw;
    int nbr_no_w;
  };
  // The two rules are checked independently. Flags 0 break only the first, read with erase or
  // create only the second, and create with erase but neither access right breaks both and logs
  // both texts.
  const Case cases[] = {
      {0, 1, 0}, {File::make_flags(true, false, false, true), 0, 1},
      {File::make_flags(true, false, true, false), 0, 1}, {File::make_flags(false, false, true, true), 1, 1}};
  for (const Case& c : cases) {
    // A new capture for each case, so that the expected counts do not add up over the loop.
    LogCapture cap;
    File f;
    EXPECT_EQ(f.open(path.c_str(), c.flags), File::Err_OPEN) << c.flags;
    EXPECT_EQ(LogCapture::count_containing(NO_RW), c.nbr_no_rw) << c.flags;
    EXPECT_EQ(LogCapture::count_containing(NO_W), c.nbr_no_w) << c.flags;
    Int64 len = 0;
    // The object is not left half open after a refusal.
    EXPECT_EQ(f.get_length(len), File::Err_NOT_OPEN);
  }
  // Several of the refused calls asked to erase; the flags must be rejected before the file is
  // touched.
  EXPECT_EQ(read_text_file(path), "abc");
}

TEST(SysFile, CreateOnAnExistingFileKeepsItUnlessErased) {
  const std::string dir = zolt::test::make_temp_dir();
  const std::string path = write_text_file(dir, "f", "0123456789");
  {
    File f;
    // Create only makes a missing file. An existing one is opened with its 10 bytes.
    ASSERT_EQ(f.open(path.c_str(), File::make_flags(false, true, true, false)), 0);
    Int64 len = 0;
    ASSERT_EQ(f.get_length(len), 0);
    EXPECT_EQ(len, 10);
  }
  {
    File f;
    // The first File is gone by now, as its block has ended; its write lock would make this open
    // fail.
    ASSERT_EQ(f.open(path.c_str(), File::make_flags(false, true, true, true)), 0);
    // Starts at -1, so the 0 found below must come from get_length().
    Int64 len = -1;
    ASSERT_EQ(f.get_length(len), 0);
    EXPECT_EQ(len, 0);
  }
}

TEST(SysFile, NewFileHasMode0600AndIsReadableAfterWrite) {
  const std::string path = zolt::test::make_temp_dir() + "/new.bin";
  File f;
  ASSERT_EQ(f.open(path.c_str(), File::make_flags(false, true, true, false)), 0);
  struct stat st = {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // Only the owner may read and write, and nobody may execute.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // umask() can be read only by setting it, so the mask is set to 0 for a moment and put back on
  // the next line.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // The mask alone does not explain the mode: 0666 under 042 would give 0624, not 0600.
  EXPECT_EQ(mask, mode_t(042));

  const UByte data[] = {'h', 'e', 'l', 'l', 'o', '!'};
  ASSERT_EQ(f.write(data, 6), 0);
  // Counted before any close: the stream is flushed first.
  Int64 len = 0;
  ASSERT_EQ(f.get_length(len), 0);
  EXPECT_EQ(len, 6);
  EXPECT_EQ(f.close(), 0);

  // Opened for writing, the file can be read too (stream mode "r+").
  File g;
  // Write is the only flag given, and no create or erase, so the six bytes written before are
  // still there to read.
  ASSERT_EQ(g.open(path.c_str(), File::make_flags(false, true, false, false)), 0);
  UByte buf[6] = {};
  ASSERT_EQ(g.read(buf, 6), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 6), "hello!");
}

TEST(SysFile, ReadPastTheEndKeepsTheBytesThatArrived) {
  const std::string path = write_text_file(zolt::test::make_temp_dir(), "f", "ABCDEFGHIJ");
  File f;
  ASSERT_EQ(f.open(path.c_str(), File::Flag_READ), 0);
  UByte buf[16] = {};
  // Asking for no bytes succeeds and does not move the position.
  EXPECT_EQ(f.read(buf, 0), 0);
  ASSERT_EQ(f.read(buf, 6), 0);
  LogCapture cap;
  std::vector<UByte> tail(10, 'x');
  // Six of the ten bytes are used up, so four are left. They are delivered although the call
  // returns an error, and a caller may use them.
  EXPECT_EQ(f.read(tail.data(), 10), File::Err_END_OF_FILE);
  EXPECT_EQ(std::string(tail.begin(), tail.begin() + 4), "GHIJ");
  EXPECT_EQ(LogCapture::count_containing("read(): Attempt to read file \"" + path +
                                         "\" past its end. Requested 10 bytes, read 4."),
            1);
}

TEST(SysFile, OpenCloseStates) {
  const std::string path = write_text_file(zolt::test::make_temp_dir(), "f", "abc");
  File f;
  LogCapture cap;
  UByte b = 0;
  // Reading and writing on a closed object each log the same text, which makes the two matches
  // checked below.
  EXPECT_EQ(f.read(&b, 1), File::Err_NOT_OPEN);
  EXPECT_EQ(f.write(&b, 1), File::Err_NOT_OPEN);
  EXPECT_EQ(LogCapture::count_containing("File is not opened"), 2);
  // Closing something that is not open is an error and not a quiet success.
  EXPECT_EQ(f.close(), File::Err_CLOSE);
  EXPECT_EQ(LogCapture::count_containing("fails: self is not opened"), 1);

  ASSERT_EQ(f.open(path.c_str(), File::Flag_READ), 0);
  // A second open does not replace the first file, even with the same path; the caller has to
  // close first.
  EXPECT_EQ(f.open(path.c_str(), File::Flag_READ), File::Err_OPEN);
  EXPECT_EQ(LogCapture::count_containing("self already opened"), 1);
  // Bad flags on an open file: both messages.
  EXPECT_EQ(f.open(path.c_str(), 0), File::Err_OPEN);
  EXPECT_EQ(LogCapture::count_containing(NO_RW), 1);
  // The first of these came from the earlier refused open, the second from the one with bad flags.
  EXPECT_EQ(LogCapture::count_containing("self already opened"), 2);
  // Still open.
  ASSERT_EQ(f.read(&b, 1), 0);
  // The first byte is read, so the refused opens have not moved the position either.
  EXPECT_EQ(b, 'a');
  EXPECT_EQ(f.close(), 0);
}

TEST(SysFile, MissingFileAndSymbolicLinkAreRefused) {
  const std::string dir = zolt::test::make_temp_dir();
  const std::string target = write_text_file(dir, "target", "abc");
  const std::string link = dir + "/link";
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  LogCapture cap;
  // The link leads to a readable file, so it is refused for being a link and not for its target.
  for (const std::string& path : {dir + "/missing", link}) {
    File f;
    EXPECT_EQ(f.open(path.c_str(), File::Flag_READ), File::Err_OPEN) << path;
  }
  // The code 2 is ENOENT, "no such file", and is expected for the missing path only.
  EXPECT_EQ(LogCapture::count_containing("::open () failed. File : " + dir + "/missing. errno : 2 - "), 1);
}

TEST(SysFile, WriteOpenTakesAnExclusiveLock) {
  const std::string path = write_text_file(zolt::test::make_temp_dir(), "f", "abc");
  File a;
  ASSERT_EQ(a.open(path.c_str(), File::make_flags(false, true, false, false)), 0);
  File b;
  // The second writer is refused at once and does not wait for the lock.
  EXPECT_EQ(b.open(path.c_str(), File::make_flags(false, true, true, false)), File::Err_OPEN);
  File reader;
  // An open for reading succeeds while the writer still holds its lock, so the lock stops other
  // writers only.
  EXPECT_EQ(reader.open(path.c_str(), File::Flag_READ), 0);
  ASSERT_EQ(a.close(), 0);
  // The same object can be opened after its earlier failure, once the first writer has closed the
  // file.
  EXPECT_EQ(b.open(path.c_str(), File::make_flags(false, true, false, false)), 0);
}

TEST(SysFilesystemSpec, Delimiters) {
  const FilesystemSpec& fs = FilesystemSpec::use_instance();
  // Two calls must give the same object, not equal copies.
  EXPECT_EQ(&fs, &FilesystemSpec::use_instance());
  EXPECT_TRUE(fs.is_dir_delimiter(L'/'));
  // Separators of other systems are ordinary characters here, so they may be part of a name.
  EXPECT_FALSE(fs.is_dir_delimiter(L'\\'));
  EXPECT_FALSE(fs.is_dir_delimiter(L':'));
  EXPECT_EQ(fs.get_default_dir_delimiter(), L'/');
}

TEST(SysFilesystemSpec, SimplifyPath) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The results fit this scheme: split at each slash, drop ".", let ".." remove the part before
  // it, and write a slash before each part kept. "/a/b/../c" has the parts "", a, b, "..", c; b is
  // removed, and "", a, c give "//a/c". The empty part before the first slash explains the double
  // slash, and in "/.." it is what gets removed, leaving nothing.
  const Case cases[] = {
      {"a/b/../c", "/a/c"},   {"/x/./y/", "//x/y/"}, {"/a/./b", "//a/b"},   {"/a/b/../c", "//a/c"},
      {"/..", ""},             {"a//b", "/a//b"},     {"./a/.", "/a"},
      // A leading ".." has nothing to remove and stays.
      {"../x", "/../x"},      {"a/../../b", "/../b"}, {"../../x/y/..", "/../../x"},
  };
  for (const Case& c : cases) {
    // The path is changed in place, so each round needs a string of its own.
    std::string p = c.in;
    EXPECT_EQ(FilesystemSpec::use_instance().simplify_path(p), 0);
    EXPECT_EQ(p, c.out) << c.in;
  }
}
