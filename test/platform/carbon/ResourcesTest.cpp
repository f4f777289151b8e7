/*
 * Checks resource lookup where a resource file is a folder, each type a folder inside it and each
 * resource a plain file named after the resource. Opening a file makes it the current one; a chain
 * lookup starts there and goes on to files opened earlier, while the Get1 form stays in the
 * current file. Failures show as a null handle or kResFileNotOpened, with the reason left in
 * ResError.
 */
#include "platform/carbon/Resources.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace {

// A resource file (a folder of type folders) holding one resource.
ResFileRefNum open_res_file(const std::string& path, const std::string& type_dir, const std::string& name,
                            const std::string& data) {
  ::mkdir(path.c_str(), 0777);
  ::mkdir((path + "/" + type_dir).c_str(), 0777);
  // The temporary stream closes at the end of this statement, so the data is on disk before the
  // folder is opened.
  std::ofstream(path + "/" + type_dir + "/" + name, std::ios::binary) << data;
  FSRef ref;
  EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
  return FSOpenResFile(&ref, 1);
}

// The length comes from the handle, so the data needs no terminating zero.
std::string text(Handle h) { return h == nullptr ? "(null)" : std::string(*h, std::size_t(GetHandleSize(h))); }

// A Pascal string: the first byte holds the length, 4.
const unsigned char NAME[] = "\x04" "name";
const ResType TEXT = 0x54455854;  // 'TEXT'

}  // namespace

TEST(Resources, ChainOrder) {
  const std::string dir = zolt::test::make_temp_dir("rsrc");
  const ResFileRefNum low = open_res_file(dir + "/low", "TEXT", "name", "low");
  const ResFileRefNum high = open_res_file(dir + "/high", "TEXT", "other", "high");
  ASSERT_NE(low, kResFileNotOpened);
  ASSERT_NE(high, kResFileNotOpened);
  EXPECT_EQ(CurResFile(), high);
  Handle h = GetNamedResource(TEXT, NAME);  // found further down the chain
  EXPECT_EQ(text(h), "low");
  ReleaseResource(h);
  EXPECT_EQ(Get1NamedResource(TEXT, NAME), nullptr);  // not in the current file
  EXPECT_EQ(ResError(), resNotFound);
  UseResFile(low);
  h = Get1NamedResource(TEXT, NAME);
  EXPECT_EQ(text(h), "low");
  ReleaseResource(h);
  EXPECT_EQ(GetNamedResource(TEXT, reinterpret_cast<const unsigned char*>("\x04other")), nullptr);  // above the current file
  // As a path step this would name the existing parent folder, but it must not count as a
  // resource.
  const unsigned char dotdot[] = "\x02..";
  EXPECT_EQ(GetNamedResource(TEXT, dotdot), nullptr);
  CloseResFile(high);
  CloseResFile(low);
  EXPECT_EQ(CurResFile(), kResFileNotOpened);
  EXPECT_EQ(GetNamedResource(TEXT, NAME), nullptr);
}

TEST(Resources, UnprintableTypesUseHexFolders) {
  const std::string dir = zolt::test::make_temp_dir("rsrc");
  // The first byte, 0xB5, is not printable ASCII, so the folder is named by the type's eight hex
  // digits instead of its four characters.
  const ResFileRefNum f = open_res_file(dir + "/hex", "B5646F63", "name", "hex");
  Handle h = GetNamedResource(0xB5646F63, NAME);
  EXPECT_EQ(text(h), "hex");
  ReleaseResource(h);
  CloseResFile(f);
  FSRef file_ref;
  std::ofstream(dir + "/plain") << "x";
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>((dir + "/plain").c_str()), &file_ref, nullptr), noErr);
  EXPECT_EQ(FSOpenResFile(&file_ref, 1), kResFileNotOpened);
  EXPECT_EQ(ResError(), mapReadErr);
}
