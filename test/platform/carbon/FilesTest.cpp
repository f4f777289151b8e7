/*
 * Tests file references against real files in a temporary folder: conversion to and from paths,
 * catalog data, listing, creating, deleting, moving and copying. Small helpers turn paths into
 * references and back, so that expectations can be written as path strings. Each test gets its own
 * folder from the fixture, builds its files with plain system calls, runs the file calls on them
 * and then looks at the disk or at the returned references.
 */
#include "platform/carbon/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/TempHome.h"
#include "support/TextFile.h"

namespace {

using zolt::test::write_all;

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns one. The path must exist, and links in it are resolved, so a reference to a link
// itself has to come from elsewhere.
FSRef ref_of(const std::string& path) {
  FSRef ref;
  EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr) << path;
  return ref;
}

// Gives the marker for whatever error occurs; tests that care which error it was call
// FSRefMakePath directly.
std::string path_of(const FSRef& ref) {
  UInt8 buf[4096];
  if (FSRefMakePath(&ref, buf, sizeof(buf)) != noErr) {
    return "<none>";
  }
  return reinterpret_cast<char*>(buf);
}

std::string name_of(const HFSUniStr255& n) {
  std::string s;
  for (int i = 0; i < n.length; ++i) {
    s += static_cast<char>(n.unicode[i]);  // ASCII names only in these tests
  }
  return s;
}

std::vector<UniChar> uni(const std::string& s) { return std::vector<UniChar>(s.begin(), s.end()); }

// Asks for one entry per call until the iterator reports its end, which must come with a count of
// zero. The set makes the result independent of the order on disk. The flags are collected in that
// disk order, so they cannot be matched with the sorted names.
std::set<std::string> list(const FSRef& folder, std::vector<UInt16>* flags = nullptr) {
  FSIterator it = nullptr;
  EXPECT_EQ(FSOpenIterator(&folder, kFSIterateFlat, &it), noErr);
  std::set<std::string> names;
  for (;;) {
    ItemCount n = 0;
    FSRef ref;
    FSCatalogInfo info;
    HFSUniStr255 name;
    OSErr err = FSGetCatalogInfoBulk(it, 1, &n, nullptr, kFSCatInfoNodeFlags, &info, &ref, nullptr, &name);
    if (err != noErr) {
      EXPECT_EQ(err, errFSNoMoreItems);
      EXPECT_EQ(n, 0u);
      break;
    }
    EXPECT_EQ(n, 1u);
    names.insert(name_of(name));
    if (flags != nullptr) {
      flags->push_back(info.nodeFlags);
    }
  }
  EXPECT_EQ(FSCloseIterator(it), noErr);
  return names;
}

class FilesTest : public ::testing::Test {
protected:
  std::string dir = zolt::test::make_temp_dir("files");
};

TEST_F(FilesTest, PathAndReferenceRoundTripAndSurviveCopying) {
  write_all(dir + "/a.txt", "abc");
  ::symlink((dir + "/a.txt").c_str(), (dir + "/link").c_str());
  // The doubled slash and the "." vanish from the path that the reference gives back.
  FSRef ref = ref_of(dir + "//./a.txt");
  EXPECT_EQ(path_of(ref), dir + "/a.txt");
  EXPECT_EQ(path_of(ref_of(dir + "/link")), dir + "/a.txt");  // links are resolved
  EXPECT_EQ(path_of(ref_of(dir + "/")), dir);

  FSRef copy;
  // A reference is plain bytes: a bytewise copy works like the first one and compares equal with
  // memcmp.
  std::memcpy(&copy, &ref, sizeof(ref));
  EXPECT_EQ(std::memcmp(&copy, &ref, sizeof(ref)), 0);
  EXPECT_EQ(path_of(copy), dir + "/a.txt");

  Boolean is_dir = TRUE;
  FSRef none;
  EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>((dir + "/missing").c_str()), &none, &is_dir), fnfErr);
  // Here a file stands where a folder is needed in the middle of the path, which is a different
  // error from a missing last name.
  EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>((dir + "/a.txt/x").c_str()), &none, &is_dir), dirNFErr);

  UInt8 small[4];
  EXPECT_EQ(FSRefMakePath(&ref, small, sizeof(small)), paramErr);
  FSRef zero{};
  EXPECT_EQ(FSRefMakePath(&zero, small, sizeof(small)), errFSBadFSRef);

  ::unlink((dir + "/a.txt").c_str());
  UInt8 buf[4096];
  // The reference still has its bytes, but the lookup notices that the file is gone.
  EXPECT_EQ(FSRefMakePath(&ref, buf, sizeof(buf)), fnfErr);
}

TEST_F(FilesTest, CatalogInformation) {
  write_all(dir + "/f.bin", std::string(1234, 'x'));
  ::mkdir((dir + "/Plain").c_str(), 0777);
  ::mkdir((dir + "/Synth.component").c_str(), 0777);
  write_all(dir + "/ro", "");
  ::chmod((dir + "/ro").c_str(), 0444);

  struct Case {
    std::string name;
    UInt16 node_flags;
    UInt16 finder_flags;
    UInt64 size;
  };
  const Case cases[] = {{"f.bin", 0, 0, 1234},
                        {"Plain", kFSNodeIsDirectoryMask, 0, 0},
                        {"Synth.component", kFSNodeIsDirectoryMask, kHasBundle, 0},
                        {"ro", kFSNodeLockedMask, 0, 0}};
  for (const Case& c : cases) {
    FSRef ref = ref_of(dir + "/" + c.name);
    FSCatalogInfo info;
    // The fill pattern makes untouched fields recognisable: a 16-bit field that nobody wrote reads
    // 0xABAB.
    std::memset(&info, 0xAB, sizeof(info));
    HFSUniStr255 name;
    FSRef parent;
    ASSERT_EQ(FSGetCatalogInfo(&ref, 0x4862, &info, &name, nullptr, &parent), noErr) << c.name;
    EXPECT_EQ(info.nodeFlags, c.node_flags) << c.name;
    EXPECT_EQ(reinterpret_cast<const FileInfo*>(info.finderInfo)->finderFlags, c.finder_flags) << c.name;
    EXPECT_EQ(info.dataLogicalSize, c.size) << c.name;
    EXPECT_EQ(name_of(name), c.name);
    EXPECT_EQ(path_of(parent), dir);
    EXPECT_EQ(info.volume, static_cast<FSVolumeRefNum>(0xABAB)) << "not requested, not written";
    // Modification date in seconds since 1904.
    struct stat st;
    ::stat((dir + "/" + c.name).c_str(), &st);
    // EXPECT_EQ binds its arguments to references, which a packed field does not allow, hence the
    // local copy.
    const UInt32 low = info.contentModDate.lowSeconds;  // a packed field
    // 1904 to 1970 is 66 years with 17 leap days: 24107 days of 86400 seconds make 2082844800. The
    // cast keeps the low 32 bits, as the field does.
    EXPECT_EQ(low, static_cast<UInt32>(st.st_mtime + 2082844800LL));
  }

  FSRef root = ref_of("/");
  FSRef parent;
  // Filled with ones so that the zeros checked below must have been written by the call. The root
  // has no parent and gets a zeroed reference; three bytes from its start to its end are sampled.
  std::memset(&parent, 1, sizeof(parent));
  ASSERT_EQ(FSGetCatalogInfo(&root, kFSCatInfoNone, nullptr, nullptr, nullptr, &parent), noErr);
  EXPECT_EQ(parent.hidden[0] | parent.hidden[4] | parent.hidden[79], 0);
}

TEST_F(FilesTest, IterationListsEntriesAndLinksAsFiles) {
  ::mkdir((dir + "/sub").c_str(), 0777);
  write_all(dir + "/.hidden", "h");
  ::symlink("/", (dir + "/root_link").c_str());
  std::vector<UInt16> flags;
  FSRef folder = ref_of(dir);
  // Names with a leading dot are listed too, and there are no entries for "." and "..".
  EXPECT_EQ(list(folder, &flags), (std::set<std::string>{"sub", ".hidden", "root_link"}));
  // If links were followed, root_link would count as a folder as well and the sum would be 2.
  int dirs = 0;
  for (UInt16 f : flags) {
    dirs += (f & kFSNodeIsDirectoryMask) != 0;
  }
  EXPECT_EQ(dirs, 1) << "the link to / must not count as a folder";

  EXPECT_EQ(list(ref_of(dir + "/sub")), std::set<std::string>{});

  FSIterator it = nullptr;
  FSRef file = ref_of(dir + "/.hidden");
  EXPECT_EQ(FSOpenIterator(&file, kFSIterateFlat, &it), errFSNotAFolder);
  // Flat listing works on this folder, but a walk through the whole subtree is refused as a bad
  // parameter.
  EXPECT_EQ(FSOpenIterator(&folder, kFSIterateSubtree, &it), paramErr);
}

TEST_F(FilesTest, CreateLookUpAndDelete) {
  FSRef folder = ref_of(dir);
  auto name = uni("k");
  FSRef made;
  UInt32 dir_id = 0;
  ASSERT_EQ(FSCreateDirectoryUnicode(&folder, name.size(), name.data(), 0, nullptr, &made, nullptr, &dir_id), noErr);
  EXPECT_EQ(path_of(made), dir + "/k");
  EXPECT_NE(dir_id, 0u);
  EXPECT_EQ(FSCreateDirectoryUnicode(&folder, name.size(), name.data(), 0, nullptr, nullptr, nullptr, nullptr),
            dupFNErr);

  auto fname = uni("d");
  FSRef file;
  ASSERT_EQ(FSCreateFileUnicode(&made, fname.size(), fname.data(), 0, nullptr, &file, nullptr), noErr);
  EXPECT_EQ(FSCreateFileUnicode(&made, fname.size(), fname.data(), 0, nullptr, nullptr, nullptr), dupFNErr);
  EXPECT_EQ(FSCreateFileUnicode(&file, fname.size(), fname.data(), 0, nullptr, nullptr, nullptr), errFSNotAFolder);

  FSRef found;
  EXPECT_EQ(FSMakeFSRefUnicode(&made, fname.size(), fname.data(), 0, &found), noErr);
  // Looking a file up by name gives the same bytes as creating it did, so references to one object
  // can be compared directly.
  EXPECT_EQ(std::memcmp(&found, &file, sizeof(FSRef)), 0);
  auto missing = uni("zz");
  EXPECT_EQ(FSMakeFSRefUnicode(&made, missing.size(), missing.data(), 0, &found), fnfErr);
  // A name must be a single path component: going up, naming two levels and naming nothing are all
  // refused before any lookup result matters.
  for (const std::string& bad : {std::string(".."), std::string("a/b"), std::string()}) {
    auto b = uni(bad);
    EXPECT_EQ(FSMakeFSRefUnicode(&made, b.size(), b.data(), 0, &found), bdNamErr) << bad;
  }

  // A folder that still holds something cannot be deleted, so the file has to go first. Deleting
  // the file a second time then finds nothing.
  EXPECT_EQ(FSDeleteObject(&made), fBsyErr);
  EXPECT_EQ(FSDeleteObject(&file), noErr);
  EXPECT_EQ(FSDeleteObject(&file), fnfErr);
  EXPECT_EQ(FSDeleteObject(&made), noErr);

  // Deleting a link removes the link, not its target.
  ::mkdir((dir + "/target").c_str(), 0777);
  write_all(dir + "/target/keep", "k");
  ::symlink((dir + "/target").c_str(), (dir + "/ln").c_str());
  auto ln = uni("ln");
  FSRef link;
  // The reference is made from the parent and the name because this call leaves the link
  // unresolved. With ref_of, it would name the target folder, and the deletion below would be
  // aimed at that.
  ASSERT_EQ(FSMakeFSRefUnicode(&folder, ln.size(), ln.data(), 0, &link), noErr);
  EXPECT_EQ(FSDeleteObject(&link), noErr);
  struct stat st;
  // lstat looks at the link itself, so failure here means that the link is gone, whatever became
  // of its target.
  EXPECT_EQ(::lstat((dir + "/ln").c_str(), &st), -1);
  EXPECT_EQ(::stat((dir + "/target/keep").c_str(), &st), 0);
}

TEST_F(FilesTest, MoveRenamesWithoutOverwriting) {
  ::mkdir((dir + "/a").c_str(), 0777);
  ::mkdir((dir + "/b").c_str(), 0777);
  write_all(dir + "/a/x", "x");
  write_all(dir + "/b/taken", "t");
  FSRef x = ref_of(dir + "/a/x");
  FSRef a = ref_of(dir + "/a");
  FSRef b = ref_of(dir + "/b");
  FSRef moved;
  EXPECT_EQ(FSMoveObjectSync(&x, &b, CFSTR("taken"), &moved, 0x0C), dupFNErr);
  // The refused move must leave the source where it was.
  EXPECT_EQ(path_of(x), dir + "/a/x");
  ASSERT_EQ(FSMoveObjectSync(&x, &b, CFSTR("y"), &moved, 0x0C), noErr);
  EXPECT_EQ(path_of(moved), dir + "/b/y");
  // A reference follows the path and not the object: after the move the old one finds nothing, and
  // the caller has to go on with the one returned in moved.
  EXPECT_EQ(path_of(x), "<none>");
  // A folder cannot be moved into itself. The next check uses a file as the destination, which is
  // another error.
  EXPECT_EQ(FSMoveObjectSync(&a, &a, CFSTR("inside"), nullptr, 0x0C), badMovErr);
  EXPECT_EQ(FSMoveObjectSync(&b, &moved, CFSTR("z"), nullptr, 0x0C), errFSNotAFolder);
}

TEST_F(FilesTest, MoveToAnotherVolumeFails) {
  // Devices are compared by st_dev, so the test needs a writable folder whose number differs from
  // that of the temporary folder; without one it is skipped.
  struct stat home_st;
  ::stat(dir.c_str(), &home_st);
  std::string other;
  for (const char* cand : {"/dev/shm", "/run", "/tmp", "/var/tmp"}) {
    struct stat st;
    if (::stat(cand, &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev != home_st.st_dev && ::access(cand, W_OK) == 0) {
      other = cand;
      break;
    }
  }
  if (other.empty()) {
    GTEST_SKIP() << "no second volume";
  }
  write_all(dir + "/v", "v");
  FSRef v = ref_of(dir + "/v");
  FSRef target = ref_of(other);
  EXPECT_EQ(FSMoveObjectSync(&v, &target, CFSTR("zolt-files-test-never-made"), nullptr, 0x0C), diffVolErr);
  // The move does not fall back to copying and deleting: the source is still in place after the
  // error.
  EXPECT_EQ(path_of(v), dir + "/v");
}

TEST_F(FilesTest, CopyCopiesTreesAndKeepsLinks) {
  ::mkdir((dir + "/src").c_str(), 0777);
  ::mkdir((dir + "/src/deep").c_str(), 0777);
  write_all(dir + "/src/deep/data", "payload");
  ::symlink("/", (dir + "/src/out").c_str());
  ::mkdir((dir + "/dst").c_str(), 0777);
  FSRef src = ref_of(dir + "/src");
  FSRef dst = ref_of(dir + "/dst");
  FSRef copy;
  // The source holds a link to "/". Following it would drag the whole filesystem into the copy, so
  // the link has to be recreated as a link, which the lstat below confirms.
  ASSERT_EQ(FSCopyObjectSync(&src, &dst, CFSTR("copy"), &copy, 0x08), noErr);
  EXPECT_EQ(path_of(copy), dir + "/dst/copy");
  std::ifstream in(dir + "/dst/copy/deep/data");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "payload");
  struct stat st;
  ASSERT_EQ(::lstat((dir + "/dst/copy/out").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  EXPECT_EQ(FSCopyObjectSync(&src, &dst, CFSTR("copy"), nullptr, 0x08), dupFNErr);
  // Copying a folder into itself would keep finding its own output. The refusal must come before
  // anything is created, hence the check that no "again" was left behind.
  EXPECT_EQ(FSCopyObjectSync(&src, &src, CFSTR("again"), nullptr, 0x08), badMovErr);
  EXPECT_EQ(::lstat((dir + "/src/again").c_str(), &st), -1);
}

}  // namespace
