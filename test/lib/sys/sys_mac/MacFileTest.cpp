#include "sys/sys_mac/MacFile.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

using sys::MacFile;

namespace {

using zolt::test::read_all;

class MacFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.c_str()), &dir_ref, nullptr), noErr);
  }
  void TearDown() override { zolt_fork_fail_writes(0, 0); }
  std::string dir = zolt::test::make_temp_dir("macfile");
  FSRef dir_ref;
};

}  // namespace

TEST_F(MacFileTest, BindingCreatesAnEmptyFile) {
  MacFile f(dir_ref, "data");
  EXPECT_EQ(read_all(dir + "/data"), "");
  ASSERT_EQ(f.open(MacFile::OpenMode_READ), MacFile::Err_OK);
  char buf[4];
  EXPECT_EQ(f.read(buf, 4), MacFile::Err_READ);  // nothing to read; the position stays 0
  ASSERT_EQ(f.close(), MacFile::Err_OK);
  EXPECT_EQ(f.close(), MacFile::Err_NOT_OPEN);
}

TEST_F(MacFileTest, WritesInPlaceAndReadsOnFromItsPosition) {
  std::ofstream(dir + "/twenty", std::ios::binary) << "abcdefghijklmnopqrst";
  {
    MacFile f(dir_ref, "twenty");
    ASSERT_EQ(f.open(MacFile::OpenMode_WRITE), MacFile::Err_OK);
    char buf[2];
    EXPECT_EQ(f.read(buf, 2), MacFile::Err_WRONG_MODE);
    EXPECT_EQ(f.write("0123456789", 10), MacFile::Err_OK);
  }  // the destructor closes
  EXPECT_EQ(read_all(dir + "/twenty"), "0123456789klmnopqrst");

  MacFile r(dir_ref, "twenty");
  ASSERT_EQ(r.open(MacFile::OpenMode_READ), MacFile::Err_OK);
  EXPECT_EQ(r.write("x", 1), MacFile::Err_WRONG_MODE);
  char a[8];
  char b[13] = {};
  ASSERT_EQ(r.read(a, 8), MacFile::Err_OK);
  EXPECT_EQ(std::string(a, 8), "01234567");
  EXPECT_EQ(r.read(b, 13), MacFile::Err_READ);  // 12 remain: a failure, and the position stays
  ASSERT_EQ(r.read(b, 12), MacFile::Err_OK);
  EXPECT_EQ(std::string(b, 12), "89klmnopqrst");
  EXPECT_EQ(r.read(b, 1), MacFile::Err_READ);
}

TEST_F(MacFileTest, ModeAndFailedWrites) {
  MacFile closed(dir_ref, "closed");
  char c = 0;
  EXPECT_EQ(closed.read(&c, 1), MacFile::Err_WRONG_MODE);
  EXPECT_EQ(closed.write(&c, 1), MacFile::Err_WRONG_MODE);

  std::ofstream(dir + "/w", std::ios::binary) << "abcdef";
  MacFile f(dir_ref, "w");
  ASSERT_EQ(f.open(MacFile::OpenMode_READ_WRITE), MacFile::Err_OK);
  ASSERT_EQ(f.write("XY", 2), MacFile::Err_OK);
  zolt_fork_fail_writes(dskFulErr, 0);
  EXPECT_EQ(f.write("ZZ", 2), MacFile::Err_WRITE_RESTORED);
  EXPECT_EQ(read_all(dir + "/w"), "XY");  // the length is set back to the position
  zolt_fork_fail_writes(dskFulErr, ioErr);
  EXPECT_EQ(f.write("ZZ", 2), MacFile::Err_WRITE_AND_RESTORE);
  zolt_fork_fail_writes(0, 0);
  EXPECT_EQ(f.write("ZZ", 2), MacFile::Err_OK);
  EXPECT_EQ(read_all(dir + "/w"), "XYZZ");
}

TEST_F(MacFileTest, OpenFailsOnAVanishedFile) {
  MacFile f(dir_ref, "gone");
  ASSERT_EQ(::unlink((dir + "/gone").c_str()), 0);
  EXPECT_EQ(f.open(MacFile::OpenMode_READ), MacFile::Err_OPEN);
  EXPECT_EQ(f.close(), MacFile::Err_NOT_OPEN);
}
