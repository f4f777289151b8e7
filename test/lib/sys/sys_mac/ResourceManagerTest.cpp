#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

#include "platform/carbon/Resources.h"
#include "platform/corefoundation/CFBundle.h"

#include <gtest/gtest.h>

#include "support/TempHome.h"

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <stdexcept>
#include <string>

#include <dlfcn.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using sys::ResourceManager;

namespace {

// The test bundle, loaded and found as the host adapter finds its own bundle.
CFBundleRef test_bundle() {
  static CFBundleRef bundle = [] {
    ::dlopen(ZOLT_RSRC_TEST_BUNDLE "/Contents/MacOS/ZoltRsrcTest", RTLD_NOW | RTLD_LOCAL);
    return CFBundleGetBundleWithIdentifier(CFSTR("com.zoltwerks.test.ZoltRsrcTest"));
  }();
  return bundle;
}

std::string bundle_path() {
  CFURLRef url = CFBundleCopyBundleURL(test_bundle());
  char buf[PATH_MAX];
  CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(buf), sizeof(buf));
  CFRelease(url);
  std::string p(buf);
  if (p.size() > 1 && p.back() == '/') {
    p.pop_back();
  }
  return p;
}

// The bytes the process holds on its heap.
long heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
  return long(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 m = ::mallinfo2();
  return long(m.uordblks + m.hblkhd);
#endif
}

std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no exception)";
}

class ResourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(test_bundle(), nullptr);
    sys::VarMac::use_instance().set_plugin_path(bundle_path());
  }
  std::string get(const std::string& type, const std::string& name) {
    const unsigned char* p = nullptr;
    int64_t len = -1;
    mgr.get_resource(p, len, type, name);
    return std::string(reinterpret_cast<const char*>(p), std::size_t(len));
  }
  ResourceManager& mgr = ResourceManager::use_instance();
  std::string res = bundle_path() + "/Contents/Resources/";
};

}  // namespace

TEST_F(ResourceTest, MethodNoneThrows) {
  mgr.set_resource_method(ResourceManager::ResourceMethod_NONE);
  EXPECT_EQ(error_of([&] { get("pack", "a"); }), "Unexpected resource method");
  mgr.set_resource_method(ResourceManager::ResourceMethod(7));
  EXPECT_EQ(error_of([&] { get("pack", "a"); }), "Unexpected resource method");
}

TEST_F(ResourceTest, OneFilePerResource) {
  mgr.set_resource_method(ResourceManager::ResourceMethod_ONE_FILE);
  EXPECT_EQ(get("apic2", "kn_big"), "big in apic2");       // the type's folder first
  EXPECT_EQ(get("APIC2", "kn_small"), "small at the top");  // then the top of Resources
  EXPECT_EQ(get("wave", "hit"), "RIFF....WAVE");
  EXPECT_EQ(get("ZWPB", "static_presets"), "bank");
  EXPECT_EQ(error_of([&] { get("apic2", "none"); }), "Can't find file " + res + "none.apic");

  // Read again, an unchanged file gives the bytes read before: each instance of a product reads
  // its banks, and the process keeps them once.
  const unsigned char* p1 = nullptr;
  const unsigned char* p2 = nullptr;
  int64_t l1 = 0, l2 = 0;
  mgr.get_resource(p1, l1, "wave", "hit");
  mgr.get_resource(p2, l2, "wave", "hit");
  EXPECT_EQ(p1, p2);
  EXPECT_EQ(l1, l2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p2), std::size_t(l2)), "RIFF....WAVE");
  int64_t len = 0;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sys::get_resource("zwpb", "static_presets", len)), 4), "bank");
  EXPECT_EQ(len, 4);
}

// A picture's header is read from the file a whole read takes: the type's folder first, then the
// top of Resources.
TEST_F(ResourceTest, AHeadComesFromTheFileAWholeReadTakes) {
  mgr.set_resource_method(ResourceManager::ResourceMethod_ONE_FILE);
  const auto head = [&](const std::string& type, const std::string& name, std::size_t len) {
    ResourceManager::ByteArray h;
    mgr.get_resource_head(bundle_path(), h, len, type, name);
    return std::string(h.begin(), h.end());
  };
  EXPECT_EQ(head("apic2", "kn_big", 3), "big");
  EXPECT_EQ(head("APIC2", "kn_small", 5), "small");
  EXPECT_EQ(head("wave", "hit", 100), "RIFF....WAVE");
  EXPECT_EQ(error_of([&] { head("apic2", "none", 4); }), "Can't find file " + res + "none.apic");
}

// A file changed on disk is read again; the bytes given before stay as they were.
TEST_F(ResourceTest, OneFileChangedOnDiskIsReadAgain) {
  mgr.set_resource_method(ResourceManager::ResourceMethod_ONE_FILE);
  const std::string bundle = zolt::test::make_temp_dir("rsrcchg");
  std::filesystem::create_directories(bundle + "/Contents/Resources/zwpb");
  const std::string file = bundle + "/Contents/Resources/zwpb/bank.zwpb";
  const auto write = [&](const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  };
  const auto read = [&](const unsigned char*& p) {
    int64_t len = 0;
    mgr.get_resource_of(bundle, p, len, "ZWPB", "bank");
    return std::string(reinterpret_cast<const char*>(p), std::size_t(len));
  };
  write("first");
  const unsigned char* p1 = nullptr;
  const unsigned char* p2 = nullptr;
  const unsigned char* p3 = nullptr;
  EXPECT_EQ(read(p1), "first");
  write("second, longer");
  EXPECT_EQ(read(p2), "second, longer");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p1), 5), "first");
  // The same size, a later time.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::seconds(10));
  const auto before = std::filesystem::last_write_time(file);
  write("second, LONGER");
  std::filesystem::last_write_time(file, before + std::chrono::seconds(20));
  EXPECT_EQ(read(p3), "second, LONGER");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p2), 14), "second, longer");
  std::filesystem::remove(file);
  EXPECT_EQ(error_of([&] { read(p3); }), "Can't find file " + bundle + "/Contents/Resources/bank.zwpb");
  std::filesystem::remove_all(bundle);
}

TEST_F(ResourceTest, PackedFilePerType) {
  mgr.set_resource_method(ResourceManager::ResourceMethod_BUNDLE_FILE);
  EXPECT_EQ(get("PACK", "a"), "abc");
  EXPECT_EQ(get("PACK", "b"), "");           // a zero-length last record
  EXPECT_EQ(get("PACK", "dup"), "yz");       // the later record of a name wins
  EXPECT_EQ(error_of([&] { get("PACK", "zz"); }), "Resource not found. Type = PACK Name = zz");
  // Types are lowered for the file but not for the cache.
  EXPECT_EQ(get("MIXD", "m"), "mixed");
  EXPECT_EQ(get("mixd", "m"), "mixed");
  const unsigned char* p1 = nullptr;
  const unsigned char* p2 = nullptr;
  int64_t len = 0;
  mgr.get_resource(p1, len, "MIXD", "m");
  mgr.get_resource(p2, len, "mixd", "m");
  EXPECT_NE(p1, p2);
  EXPECT_EQ(error_of([&] { get("nofile", "x"); }), "Can't find file " + res + "nofile");
  // An empty packed file holds no resource.
  EXPECT_EQ(error_of([&] { get("empty", "x"); }), "Resource not found. Type = empty Name = x");
}

TEST_F(ResourceTest, DamagedPackedDataCachesNothing) {
  mgr.set_resource_method(ResourceManager::ResourceMethod_BUNDLE_FILE);
  EXPECT_EQ(error_of([&] { get("trunc", "a"); }), "Unexpected EOR while reading rsrc size. Type = trunc");
  EXPECT_EQ(error_of([&] { get("trunc", "a"); }), "Unexpected EOR while reading rsrc size. Type = trunc");
  EXPECT_EQ(error_of([&] { get("noname", "a"); }), "Unexpected EOR while reading rsrc name. Type = noname");
  EXPECT_EQ(error_of([&] { get("lying", "a"); }), "Unexpected EOR while reading rsrc data. Type = lying");
}

TEST_F(ResourceTest, ResourceChain) {
  mgr.set_resource_method(ResourceManager::ResourceMethod_RSRC_FORK);
  EXPECT_EQ(error_of([&] { get("fork", "one"); }), "Can't find rsrc 'RSRC' name = fork");  // no map open yet
  const ResFileRefNum ref = CFBundleOpenBundleResourceMap(test_bundle());
  ASSERT_NE(ref, kResFileNotOpened);
  EXPECT_EQ(get("fork", "one"), "1111");
  EXPECT_EQ(get("fork", "two"), "22");
  EXPECT_EQ(error_of([&] { get("hollow", "x"); }), "GetHandleSize failed. Type = hollow");
  EXPECT_EQ(error_of([&] { get(std::string(256, 't'), "x"); }), "rsrc type name > 255. Type = " + std::string(256, 't'));
  CFBundleCloseBundleResourceMap(test_bundle(), ref);
  EXPECT_EQ(get("fork", "two"), "22");  // cached once read
}

TEST(ApicByteOrder, SwapsHeaderPaletteAndPixels) {
  auto le = [](ResourceManager::ByteArray& a, uint32_t v) {
    for (int i = 0; i < 4; ++i) a.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  // depth 24, 2 x 1 pixels right after the 36-byte header
  ResourceManager::ByteArray pic;
  for (uint32_t w : {1u, 36u, 1u, 24u, 2u, 1u, 0u, 36u, 0u}) le(pic, w);
  le(pic, 0x11223344);
  le(pic, 0x55667788);
  ResourceManager::ByteArray orig = pic;
  ASSERT_TRUE(ResourceManager::apic_little_to_big_endian(pic));
  EXPECT_EQ(pic[0] | pic[1] | pic[2] | pic[3], 0);
  EXPECT_EQ(pic[4 * 3 + 3], 24);  // the depth word is now big-endian
  EXPECT_EQ(pic[36], 0x11);
  EXPECT_EQ(pic[43], 0x88);

  struct Case {
    const char* what;
    std::vector<uint32_t> header;
    std::size_t extra;
  } lying[] = {
      {"pixels past the end", {1, 36, 1, 24, 3, 1, 0, 36, 0}, 8},
      {"pixel offset past the end", {1, 36, 1, 24, 1, 1, 0, 0xFFFFFFF0u, 0}, 8},
      {"huge pixel count", {1, 36, 1, 24, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 36, 0}, 8},
      {"palette past the end", {1, 36, 1, 8, 1, 1, 3, 0, 36}, 8},
      {"palette offset past the end", {1, 36, 1, 8, 1, 1, 1, 0, 0x80000000u}, 8},
      {"header larger than the data", {1, 4096, 1, 32, 1, 1, 0, 0, 0}, 8},
      {"shorter than a header", {1, 36, 1, 24}, 0},
  };
  for (const Case& c : lying) {
    SCOPED_TRACE(c.what);
    ResourceManager::ByteArray bad;
    for (uint32_t w : c.header) le(bad, w);
    bad.resize(bad.size() + c.extra, 0xAB);
    const ResourceManager::ByteArray before = bad;
    EXPECT_FALSE(ResourceManager::apic_little_to_big_endian(bad));
    EXPECT_EQ(bad, before);
  }
}

// A copy for parsing (a bank) is read from its file each time and kept nowhere once the
// caller drops it: four copies of a 1 MiB file leave the heap as it was. A packed resource is
// copied from its pack.
TEST_F(ResourceTest, ACopiedResourceIsTheFilesBytesAndIsNotKept) {
  mgr.set_resource_method(ResourceManager::ResourceMethod_ONE_FILE);
  const std::string bundle = zolt::test::make_temp_dir("rsrccopy");
  std::filesystem::create_directories(bundle + "/Contents/Resources/zwpb");
  std::string big(1 << 20, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 4096);
  std::ofstream(bundle + "/Contents/Resources/zwpb/bank.zwpb", std::ios::binary) << big;
  sys::VarMac::use_instance().set_plugin_path(bundle);
  ResourceManager::ByteArray data;
  const long before = heap_in_use();
  for (int i = 0; i < 4; ++i) {
    ResourceManager::ByteArray copy;
    sys::copy_resource("ZWPB", "bank", copy);
    ASSERT_EQ(std::string(copy.begin(), copy.end()), big);
  }
  EXPECT_LT(heap_in_use() - before, 64 << 10);
  EXPECT_EQ(error_of([&] { sys::copy_resource("ZWPB", "none", data); }),
            "Can't find file " + bundle + "/Contents/Resources/none.zwpb");
  std::filesystem::remove_all(bundle);

  sys::VarMac::use_instance().set_plugin_path(bundle_path());
  mgr.set_resource_method(ResourceManager::ResourceMethod_BUNDLE_FILE);
  sys::copy_resource("PACK", "a", data);
  EXPECT_EQ(std::string(data.begin(), data.end()), "abc");
  EXPECT_EQ(error_of([&] { sys::copy_resource("PACK", "zz", data); }), "Resource not found. Type = PACK Name = zz");
}
