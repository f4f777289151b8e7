/*
 * Checks how file URLs, paths and FSRefs convert into one another and which texts are refused. The
 * helpers reduce a URL to plain text or to a path, with a marker string for failure, so a wrong
 * result shows up as a readable mismatch. URLs made by the Create calls belong to the test, which
 * releases them itself, while strings from CFURLGetString are borrowed.
 */
#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFURL.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "support/TempHome.h"

namespace {

// Null and failed conversions both give the marker text. The argument is not released here, so a
// caller that owns it still has to do that.
std::string text_of(CFStringRef s) {
  char buf[4096];
  if (s == nullptr || !CFStringGetCString(s, buf, sizeof(buf), kCFStringEncodingUTF8)) {
    return "<null>";
  }
  return buf;
}

// The caller owns the result and must release it; it is null when the text is refused.
CFURLRef url_from(const std::string& text, CFURLRef base = nullptr) {
  return CFURLCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                              static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, base);
}

std::string fs_path(CFURLRef url) {
  UInt8 buf[4096];
  return CFURLGetFileSystemRepresentation(url, true, buf, sizeof(buf)) ? reinterpret_cast<char*>(buf) : "<none>";
}

TEST(CFURLTest, FileUrlsAndPathsConvertBothWays) {
  struct Case {
    std::string path;
    bool is_dir;
    std::string url;
  };
  // Escapes stand for UTF-8 bytes: Ü is the bytes C3 9C and becomes %C3%9C. A folder's URL gains a
  // closing slash, but the root's single slash is not doubled.
  const Case cases[] = {{"/a/b c/Ünï.wav", false, "file:///a/b%20c/%C3%9Cn%C3%AF.wav"},
                        {"/Lib/Plug-Ins", true, "file:///Lib/Plug-Ins/"},
                        {"/x%y#z?", false, "file:///x%25y%23z%3F"},
                        {"/", true, "file:///"}};
  for (const Case& c : cases) {
    CFURLRef u = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(c.path.data()),
                                                         static_cast<CFIndex>(c.path.size()), c.is_dir);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(text_of(CFURLGetString(u)), c.url);
    EXPECT_EQ(fs_path(u), c.path);
    EXPECT_EQ(CFURLHasDirectoryPath(u) != 0, c.is_dir);
    CFURLRef parsed = url_from(c.url);
    ASSERT_NE(parsed, nullptr);
    EXPECT_TRUE(CFEqual(u, parsed));
    CFRelease(parsed);
    CFRelease(u);
  }
  CFURLRef local = url_from("file://localhost/etc/hosts");
  EXPECT_EQ(fs_path(local), "/etc/hosts");
  CFRelease(local);
}

TEST(CFURLTest, RefusesTextsThatAreNoUrl) {
  for (const char* bad : {"file:///a b", "file:///a%2", "file:///a%zz", "<x>", "file:///a|b"}) {
    EXPECT_EQ(url_from(bad), nullptr) << bad;
  }
  // Texts that are URLs but name no local file.
  for (const char* other : {"http://example.org/a", "file://host/a", "file:///a%00b", "relative/path"}) {
    CFURLRef u = url_from(other);
    ASSERT_NE(u, nullptr) << other;
    EXPECT_EQ(fs_path(u), "<none>") << other;
    CFRelease(u);
  }
  CFURLRef u = url_from("file:///abc");
  // "/abc" takes five bytes with its terminator, so four are one too few.
  UInt8 small[4];
  EXPECT_FALSE(CFURLGetFileSystemRepresentation(u, true, small, sizeof(small)));
  CFRelease(u);
}

TEST(CFURLTest, PathComponentsAndBase) {
  CFURLRef base = url_from("file:///Library/Frameworks/");
  CFURLRef rel = url_from("../Audio/./x.dylib", base);
  // ".." takes away Frameworks and "." drops out, leaving /Library/Audio/x.dylib.
  EXPECT_EQ(text_of(CFURLGetString(rel)), "file:///Library/Audio/x.dylib");
  CFURLRef appended = CFURLCreateCopyAppendingPathComponent(nullptr, base, CFSTR("lib sndfile"), false);
  EXPECT_EQ(fs_path(appended), "/Library/Frameworks/lib sndfile");
  CFStringRef last = CFURLCopyLastPathComponent(appended);
  EXPECT_EQ(text_of(last), "lib sndfile");
  CFRelease(last);
  CFURLRef up = CFURLCreateCopyDeletingLastPathComponent(nullptr, appended);
  EXPECT_EQ(text_of(CFURLGetString(up)), "file:///Library/Frameworks/");
  for (CFURLRef r : {base, rel, appended, up}) {
    CFRelease(r);
  }
}

TEST(CFURLTest, FileManagerReferences) {
  const std::string dir = zolt::test::make_temp_dir("url");
  // The file must exist before CFURLGetFSRef is called, as the missing name at the end of the test
  // shows.
  std::ofstream(dir + "/s.aif") << "x";
  CFURLRef u = url_from("file://" + dir + "/s.aif");
  FSRef ref;
  ASSERT_TRUE(CFURLGetFSRef(u, &ref));
  UInt8 buf[4096];
  ASSERT_EQ(FSRefMakePath(&ref, buf, sizeof(buf)), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf)), dir + "/s.aif");
  CFURLRef back = CFURLCreateFromFSRef(nullptr, &ref);
  EXPECT_TRUE(CFEqual(back, u));
  CFRelease(back);
  CFRelease(u);

  CFURLRef missing = url_from("file://" + dir + "/none");
  EXPECT_FALSE(CFURLGetFSRef(missing, &ref));
  CFRelease(missing);
}

}  // namespace
