#include "sys/sys_mac/FileOp.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

using sys::FileOp;

TEST(FileOp, PortableFormRoundTrip) {
  struct Case {
    const char* sys;
    const char* port;
  } cases[] = {{"/a/b", "^/a^/b"}, {"a^b", "a^^b"}, {"/Users/a^b/x.wav", "^/Users^/a^^b^/x.wav"}, {"", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(FileOp::conv_path_sys_to_port(c.sys), c.port);
    EXPECT_EQ(FileOp::conv_path_port_to_sys(c.port), c.sys);
  }
  EXPECT_EQ(FileOp::conv_path_port_to_sys("a/b"), "a/b");
  EXPECT_TRUE(FileOp::is_delimiter_port("^/x"));
  EXPECT_FALSE(FileOp::is_delimiter_port("^^"));
}

TEST(FileOp, CompareAndExtract) {
  EXPECT_TRUE(FileOp::compare_pathname("/Users/X/Samples", "/users/x/samples"));
  EXPECT_FALSE(FileOp::compare_pathname("/a", "/a/"));
  EXPECT_TRUE(FileOp::compare_pathname("", ""));
  EXPECT_TRUE(FileOp::compare_pathname_port("^/A", "^/a"));
  EXPECT_FALSE(FileOp::compare_pathname_port("^/a", "^^a"));

  EXPECT_EQ(FileOp::extract_filename("/Samples/kick.wav"), "kick.wav");
  EXPECT_EQ(FileOp::extract_filename("/Samples/"), "");
  EXPECT_EQ(FileOp::extract_filename("kick.wav"), "kick.wav");
  EXPECT_EQ(FileOp::extract_filename(std::string("/a/b\0/c", 7)), "b");
  EXPECT_EQ(FileOp::extract_pathname("/Samples/kick.wav"), "/Samples");
  EXPECT_EQ(FileOp::extract_pathname("/kick.wav"), "");
  EXPECT_EQ(FileOp::extract_pathname("kick.wav"), "");
  EXPECT_EQ(FileOp::extract_filename_port("^/Samples^/kick.wav"), "kick.wav");
  EXPECT_EQ(FileOp::extract_pathname_port("^/Sam^^ples^/kick.wav"), "^/Sam^^ples");
}

TEST(FileOp, IsExisting) {
  const std::string dir = zolt::test::make_temp_dir("fileop");
  EXPECT_FALSE(FileOp::is_existing(dir + "/missing"));
  std::ofstream(dir + "/here") << "x";
  EXPECT_TRUE(FileOp::is_existing(dir + "/here"));
  // Only regular files exist for the caller: a FIFO is not opened (that would wait for a writer).
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
  for (const std::string& other : {dir + "/fifo", dir, std::string("/dev/null")}) {
    EXPECT_FALSE(FileOp::is_existing(other)) << other;
  }
}
