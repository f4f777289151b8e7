/*
 * Runs the file operations on real trees in a temporary folder and checks the disk, the returned
 * references and the log. The fixture makes a fresh folder for each test and a reference to it,
 * from which enter() reaches the objects to work on. Operations that yield a reference return null
 * on failure, while rm() and rmr() return nothing, so their failures show only in the log and on
 * disk. Bundles and symbolic links get special care, since recursive calls must not go through
 * them.
 */
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/FileRefOp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lib/zolt/util/LogCapture.h"
#include "support/TempHome.h"

namespace {

using zolt::sys::FileRef;
using zolt::sys::FileRefFactory;
using zolt::sys::FileRefList;
using zolt::sys::FileRefOp;
using zolt::sys::FileRefSPtr;

int count(const std::string& text) { return zolt::test::LogCapture::count_containing(text); }

// lstat() looks at the link itself, so a symbolic link counts as existing whatever it points to.
bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

class FileRefOpTest : public ::testing::Test {
protected:
  zolt::test::LogCapture log;
  std::string dir = zolt::test::make_temp_dir("fileop");
  // Built from dir, so it has to stay declared after it: members are initialised in order of
  // declaration.
  FileRefSPtr root = FileRefFactory::from_utf8_path(dir);

  // Makes folders (names ending in "/") and files below the test folder.
  void make_tree(const std::vector<std::string>& entries) {
    // Parents have to come before their children in the list, as each folder is made with a single
    // mkdir(). Names must not be empty because of back().
    for (const std::string& e : entries) {
      if (e.back() == '/') {
        ::mkdir((dir + "/" + e).c_str(), 0777);
      } else {
        // Each file holds its own relative name, so no file is empty.
        std::ofstream(dir + "/" + e) << e;
      }
    }
  }

  std::vector<std::string> relative_paths(const FileRefList& list) {
    std::vector<std::string> out;
    for (const FileRef& r : list) {
      // Drops the test folder and the slash after it. The path must be longer than dir: for dir
      // itself the start position would lie past the end and substr() would throw.
      out.push_back(r.to_utf8_path().substr(dir.size() + 1));
    }
    return out;
  }
};

TEST_F(FileRefOpTest, MkdirMakesOrFindsFoldersOnly) {
  make_tree({"there/", "file"});
  struct Case {
    std::string name;
    bool made;
  };
  // An existing folder is returned as if just made, but an existing file is not, and missing
  // parents are not created.
  const Case cases[] = {{"new", true}, {"there", true}, {"file", false}, {"missing/child", false}};
  for (const Case& c : cases) {
    FileRefSPtr ref = FileRefOp::mkdir(*root, c.name);
    EXPECT_EQ(static_cast<bool>(ref), c.made) << c.name;
    if (ref) {
      EXPECT_TRUE(ref->is_directory()) << c.name;
      EXPECT_EQ(ref->to_utf8_path(), dir + "/" + c.name);
    }
  }
  // Even the two failed calls leave the log empty; the null result is the only sign.
  EXPECT_TRUE(zolt::test::LogCapture::messages().empty());
}

TEST_F(FileRefOpTest, EnterAndUp) {
  make_tree({"a/", "a/b/", "a/b/c/"});
  FileRefSPtr b = FileRefOp::enter(*root, "a/b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->to_utf8_path(), dir + "/a/b");
  EXPECT_FALSE(FileRefOp::enter(*root, "zz"));
  EXPECT_EQ(count("FSPathMakeRef failed with error -43 for path " + dir + "/zz"), 1);

  FileRefSPtr c = FileRefOp::enter(*root, "a/b/c");
  struct Case {
    int count;
    std::string path;
  };
  // A count of 0 acts like 1: from a/b/c both give a/b, while 3 steps pass a/b and a and end at
  // the test folder.
  for (const Case& k : {Case{0, dir + "/a/b"}, Case{1, dir + "/a/b"}, Case{3, dir}}) {
    FileRefSPtr up = FileRefOp::up(c, k.count);
    ASSERT_TRUE(up) << k.count;
    EXPECT_EQ(up->to_utf8_path(), k.path) << k.count;
  }
  EXPECT_FALSE(FileRefOp::up(FileRefSPtr()));
  FileRefSPtr top = FileRefFactory::get_system_root();
  // The root has no parent, so going up gives null and does not stay at the root.
  EXPECT_FALSE(FileRefOp::up(top));
  // Asking for more levels than there are also gives null, not the topmost folder reached.
  EXPECT_FALSE(FileRefOp::up(c, 1000));
}

TEST_F(FileRefOpTest, RmRemovesOnlyEmptyFolders) {
  make_tree({"full/", "full/x"});
  FileRefSPtr full = FileRefOp::enter(*root, "full");
  // The folder still holds x, so it stays and the failure is logged.
  FileRefOp::rm(*full);
  EXPECT_TRUE(exists(dir + "/full/x"));
  EXPECT_EQ(count("FileRefOp::rm () - FileManager error -47 : file " + dir + "/full"), 1);
  FileRefOp::rm(*FileRefOp::enter(*root, "full/x"));
  // The same reference is used again: it stays good after the failed attempt, and the folder is
  // empty by now.
  FileRefOp::rm(*full);
  EXPECT_FALSE(exists(dir + "/full"));
}

TEST_F(FileRefOpTest, RmrRemovesTreesButNeverFollowsLinks) {
  const std::string outside = zolt::test::make_temp_dir("outside");
  std::ofstream(outside + "/precious") << "keep";
  make_tree({"t/", "t/a/", "t/a/x", "t/a/y/", "t/a/y/z", "t/b", "t/.dot"});
  ::symlink(outside.c_str(), (dir + "/t/a/link_out").c_str());
  ::symlink((outside + "/precious").c_str(), (dir + "/t/file_link").c_str());
  // The tree holds a link to a folder and a link to a file. Both links have to go, or t could not
  // be removed, but what they point to must stay.
  FileRefOp::rmr(*FileRefOp::enter(*root, "t"));
  EXPECT_FALSE(exists(dir + "/t"));
  EXPECT_TRUE(exists(outside + "/precious"));
  EXPECT_TRUE(zolt::test::LogCapture::messages().empty());

  // A file, and a link given as the object itself.
  make_tree({"f"});
  FileRefOp::rmr(*FileRefOp::enter(*root, "f"));
  EXPECT_FALSE(exists(dir + "/f"));
  ::symlink(outside.c_str(), (dir + "/top_link").c_str());
  FileRefList list;
  FileRefOp::ls(list, *root);
  // The earlier parts have removed t and f, so the link is the only entry left in the folder.
  ASSERT_EQ(list.size(), 1u);
  // The listed entry stands for the link and not for its target, so only the link is deleted.
  FileRefOp::rmr(list.front());
  EXPECT_FALSE(exists(dir + "/top_link"));
  EXPECT_TRUE(exists(outside + "/precious"));
}

TEST_F(FileRefOpTest, RmrLeavesBundleFoldersAndTheirParents) {
  make_tree({"t/", "t/loose", "t/Synth.component/", "t/Synth.component/Contents/"});
  // The content of a bundle is not removed, so the bundle is not empty and its rm() fails. This in
  // turn keeps t from being empty, and its rm() fails as well.
  FileRefOp::rmr(*FileRefOp::enter(*root, "t"));
  EXPECT_FALSE(exists(dir + "/t/loose"));
  EXPECT_TRUE(exists(dir + "/t/Synth.component/Contents"));
  EXPECT_EQ(count("FileRefOp::rm () - FileManager error -47 : file " + dir + "/t/Synth.component"), 1);
  // Two matches, because the text for t is also the start of the one for t/Synth.component.
  EXPECT_EQ(count("FileRefOp::rm () - FileManager error -47 : file " + dir + "/t"), 2);
}

TEST_F(FileRefOpTest, MoveAndCopy) {
  make_tree({"src/", "src/deep/", "src/deep/data", "dst/", "dst/taken"});
  FileRefSPtr src = FileRefOp::enter(*root, "src");
  FileRefSPtr dst = FileRefOp::enter(*root, "dst");

  FileRefSPtr copy = FileRefOp::cp(*src, *dst, "copy");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(exists(dir + "/dst/copy/deep/data"));
  EXPECT_TRUE(exists(dir + "/src/deep/data"));

  // The name is taken in the target folder; nothing is replaced and the source stays whole, as the
  // next checks show.
  EXPECT_FALSE(FileRefOp::mv(*src, *dst, "taken"));
  EXPECT_EQ(count("FileRefOp::mv () - FileManager error #-48 : \nsrc: " + dir + "/src\n dst:  " + dir + "/dst/taken"),
            1);
  EXPECT_TRUE(exists(dir + "/src/deep/data"));
  EXPECT_FALSE(FileRefOp::cp(*src, *dst, "taken"));
  EXPECT_EQ(count("FileRefOp::cp () - FileManager error #-48"), 1);
  // The byte FF cannot occur in UTF-8, so the name is rejected with an error of its own.
  EXPECT_FALSE(FileRefOp::mv(*src, *dst, "bad\xff"));
  EXPECT_EQ(count("FileRefOp::mv () - FileManager error #-50"), 1);

  // Works with the same references as the failed attempts before, which left them usable.
  FileRefSPtr moved = FileRefOp::mv(*src, *dst, "renamed");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->to_utf8_path(), dir + "/dst/renamed");
  EXPECT_TRUE(exists(dir + "/dst/renamed/deep/data"));
  EXPECT_FALSE(exists(dir + "/src"));
}

TEST_F(FileRefOpTest, ListingIsFlatOrDepthFirst) {
  make_tree({"A/", "A/x", "A/y/", "A/y/z", "B", "Synth.app/", "Synth.app/inner"});
  FileRefList flat;
  FileRefOp::ls(flat, *root);
  const std::vector<std::string> names = relative_paths(flat);
  // Compared as sets, since the order within a folder is up to the file system.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"A", "B", "Synth.app"}));

  FileRefList tree;
  tree.push_back(*root);  // entries are appended after what the list holds
  FileRefOp::lsr(tree, *root);
  // The test folder itself has to go before relative_paths(), which can handle only paths below
  // it.
  tree.pop_front();
  const std::vector<std::string> all = relative_paths(tree);
  // Synth.app is listed but its inner file is not: bundles are treated as files and not entered.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
            (std::set<std::string>{"A", "A/x", "A/y", "A/y/z", "B", "Synth.app"}));
  // Each folder is followed at once by its whole subtree.
  std::map<std::string, size_t> pos;
  for (size_t i = 0; i < all.size(); ++i) {
    pos[all[i]] = i;
  }
  // A/y has z as its only descendant, so z must be the very next entry.
  EXPECT_EQ(pos["A/y/z"], pos["A/y"] + 1);
  EXPECT_GT(pos["A/x"], pos["A"]);
  // x may come after y and its subtree: A, A/y, A/y/z, A/x puts it at most 3 places after A. For y
  // only x can come between, hence 2 in the next check.
  EXPECT_LE(pos["A/x"], pos["A"] + 3);
  EXPECT_LE(pos["A/y"], pos["A"] + 2);

  FileRefList none;
  FileRefOp::ls(none, *FileRefOp::enter(*root, "B"));
  // Asking for the content of a file or of a bundle adds nothing.
  FileRefOp::ls(none, *FileRefOp::enter(*root, "Synth.app"));
  EXPECT_TRUE(none.empty());
}

TEST_F(FileRefOpTest, UnreadableFolderIsLoggedAsAccessDenied) {
  make_tree({"locked/", "locked/x"});
  // The reference is taken while the folder is still open, so that only the listing can fail.
  FileRefSPtr locked = FileRefOp::enter(*root, "locked");
  // The folders above "locked" stay open to the unprivileged user.
  ::chmod(dir.substr(0, dir.rfind('/')).c_str(), 0755);
  ::chmod(dir.c_str(), 0755);
  ::chmod((dir + "/locked").c_str(), 0);
  // Permissions do not bind the super-user: the listing then runs in a child that has given up
  // its rights for an unprivileged user's.
  const bool as_root = ::geteuid() == 0;
  // Without super-user rights nothing is forked, and the value 0 sends this very process through
  // the child's branch.
  const pid_t pid = as_root ? ::fork() : 0;
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group has to be changed first: after setuid() the process no longer has the right to do
    // so.
    if (as_root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(3);
    }
    FileRefList list;
    FileRefOp::ls(list, *locked);
    // The findings are packed into bits, because a failed check in the child would not reach the
    // parent's test report; the exit status does.
    const int result = (list.empty() ? 0 : 1) | (count("listing " + dir + "/locked : access denied") == 1 ? 0 : 2);
    // _exit() ends the child without running exit handlers or going on with the remaining tests.
    if (as_root) {
      ::_exit(result);
    }
    EXPECT_EQ(result, 0);
  } else {
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the listing was not empty, 2: no access-denied line, 3: setuid failed";
  }
  ::chmod((dir + "/locked").c_str(), 0755);
}

}  // namespace
