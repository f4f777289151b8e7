/*
 * Exercises opening, reading, writing, resizing and closing a file's data fork through an FSRef.
 * The fixture gives each test a fresh ten-byte file and a reference to it; the tests then compare
 * what the fork calls report with what the file really holds.
 */
#include "platform/carbon/FileForks.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ForkTest : public ::testing::Test {
protected:
  // The file is written first because FSPathMakeRef fails for a path that does not exist. The data
  // fork's name is the empty one, which is why the tests open it with length 0 and a null name.
  void SetUp() override {
    std::ofstream(path, std::ios::binary) << "0123456789";
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
    HFSUniStr255 name;
    ASSERT_EQ(FSGetDataForkName(&name), noErr);
    ASSERT_EQ(name.length, 0);
  }
  std::string contents() { return zolt::test::read_all(path); }
  std::string path = zolt::test::make_temp_dir("forks") + "/f";
  FSRef ref;
};

}  // namespace

TEST_F(ForkTest, ReadWriteAtPositions) {
  FSIORefNum fork = 0;
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPerm, &fork), noErr);
  char buf[16] = {};
  ByteCount n = 0;
  EXPECT_EQ(FSReadFork(fork, fsFromStart, 4, 3, buf, &n), noErr);
  EXPECT_EQ(std::string(buf, n), "456");
  // The read before took bytes 4 to 6 and left the mark at 7, so this one gives "78".
  EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 2, buf, &n), noErr);
  EXPECT_EQ(std::string(buf, n), "78");
  // Two bytes remain from position 8. They are still delivered and counted, although the call
  // reports the end of the file.
  EXPECT_EQ(FSReadFork(fork, fsFromStart, 8, 5, buf, &n), eofErr);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(FSReadFork(fork, fsFromStart, -1, 1, buf, &n), posErr);
  EXPECT_EQ(FSWriteFork(fork, fsFromLEOF, 0, 2, "ab", &n), noErr);
  EXPECT_EQ(FSWriteFork(fork, fsFromStart, 0, 1, "X", &n), noErr);
  SInt64 size = 0;
  EXPECT_EQ(FSGetForkSize(fork, &size), noErr);
  // Ten bytes plus the two appended; the "X" replaces a byte and adds none.
  EXPECT_EQ(size, 12);
  EXPECT_EQ(FSSetForkSize(fork, fsFromStart, 5), noErr);
  EXPECT_EQ(FSCloseFork(fork), noErr);
  EXPECT_EQ(FSCloseFork(fork), rfNumErr);
  EXPECT_EQ(contents(), "X1234");
}

TEST_F(ForkTest, PermissionsAndBadForks) {
  FSIORefNum rd = 0;
  FSIORefNum wr = 0;
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdPerm, &rd), noErr);
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsWrPerm, &wr), noErr);
  char c = 0;
  EXPECT_EQ(FSWriteFork(rd, fsFromStart, 0, 1, "x", nullptr), wrPermErr);
  EXPECT_EQ(FSSetForkSize(rd, fsFromStart, 0), wrPermErr);
  EXPECT_NE(FSReadFork(wr, fsFromStart, 0, 1, &c, nullptr), noErr);
  EXPECT_EQ(FSReadFork(9999, fsFromStart, 0, 1, &c, nullptr), rfNumErr);
  const UniChar rsrc[] = {'R'};
  FSIORefNum other = 0;
  EXPECT_EQ(FSOpenFork(&ref, 1, rsrc, fsRdPerm, &other), errFSForkNotFound);
  EXPECT_EQ(FSCreateFork(&ref, 0, nullptr), noErr);
  FSCloseFork(rd);
  FSCloseFork(wr);
  EXPECT_EQ(contents(), "0123456789");  // opening for writing does not shorten
}
