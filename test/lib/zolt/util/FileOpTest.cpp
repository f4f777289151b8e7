/*
 * Runs two path helpers over tables of inputs: one splits a path into folder and file name, the
 * other strips closing slashes but leaves a lone root slash.
 */
#include "zolt/util/FileOp.h"

#include <gtest/gtest.h>

#include <string>

namespace FileOp = zolt::util::FileOp;

TEST(UtilFileOp, SplitPathFname) {
  struct Case {
    const char* full;
    const char* path;
    const char* fname;
  };
  const Case cases[] = {
      {"/a/b/c.txt", "/a/b/", "c.txt"}, {"c.txt", "", "c.txt"}, {"/a/b/", "/a/b/", ""},
      {"/", "/", ""},                   {"", "", ""},           {"a\\b", "", "a\\b"},
  };
  for (const Case& c : cases) {
    // Both outputs start as junk, so a case that expects an empty text passes only if the split
    // overwrites them.
    std::string path = "junk";
    std::string fname = "junk";
    FileOp::split_path_fname(path, fname, c.full);
    EXPECT_EQ(path, c.path) << c.full;
    EXPECT_EQ(fname, c.fname) << c.full;
  }
}

TEST(UtilFileOp, RemoveTerminalDelim) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"/a/b/", "/a/b"}, {"a//", "a"}, {"///", "/"}, {"/", "/"}, {"", ""}, {"a", "a"}, {"/a/b", "/a/b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileOp::remove_terminal_delim(c.in), c.out) << c.in;
  }
}
