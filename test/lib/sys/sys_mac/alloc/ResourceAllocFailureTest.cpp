// A resource file larger than the memory the process can get: the read fails with bad_alloc,
// and the file it opened is closed all the same. Built with AddressSanitizer, this binary lets
// the sanitizer's allocator refuse such requests as the system's does.

#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

#include <gtest/gtest.h>

#include "support/TempHome.h"

#include <dirent.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

using sys::ResourceManager;

namespace {

// The file descriptors the process holds.
int open_fds() {
  DIR* d = ::opendir("/proc/self/fd");
  if (d == nullptr) return -1;
  int n = 0;
  while (const dirent* e = ::readdir(d)) {
    if (e->d_name[0] != '.') ++n;
  }
  ::closedir(d);
  return n;
}

bool throws_bad_alloc(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::bad_alloc&) {
    return true;
  }
  return false;
}

}  // namespace

// A bank file of 4 TiB (sparse: it takes no disk) beside one of four bytes. Reading the large
// one, kept or copied, fails and leaves no file open; the small one reads afterwards.
TEST(ResourceAllocFailure, AnUnreadablySizedFileIsClosed) {
  ResourceManager& mgr = ResourceManager::use_instance();
  mgr.set_resource_method(ResourceManager::ResourceMethod_ONE_FILE);
  const std::string bundle = zolt::test::make_temp_dir("rsrchuge");
  const std::string dir = bundle + "/Contents/Resources/zwpb/";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "huge.zwpb", std::ios::binary) << "ZWPB";
  std::error_code ec;
  std::filesystem::resize_file(dir + "huge.zwpb", std::uintmax_t(1) << 42, ec);
  if (ec) GTEST_SKIP() << "the temporary folder's file system holds no 4 TiB file: " << ec.message();
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // Without a sanitizer's allocator the refusal is the system's: bound the address space well
  // under the file, so that a machine that overcommits any request refuses this one too.
  const rlimit space{rlim_t(64) << 30, rlim_t(64) << 30};
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &space), 0);
#endif
  std::ofstream(dir + "small.zwpb", std::ios::binary) << "bank";
  sys::VarMac::use_instance().set_plugin_path(bundle);

  const int before = open_fds();
  ASSERT_GT(before, 0);
  const struct {
    const char* what;
    std::function<void()> read;
  } reads[] = {
      {"kept", [&] {
         const unsigned char* p = nullptr;
         int64_t len = 0;
         mgr.get_resource_of(bundle, p, len, "ZWPB", "huge");
       }},
      {"copied", [&] {
         ResourceManager::ByteArray data;
         mgr.copy_resource(data, "ZWPB", "huge");
       }},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.what);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(throws_bad_alloc(r.read));
    EXPECT_EQ(open_fds(), before);
  }

  const unsigned char* p = nullptr;
  int64_t len = 0;
  mgr.get_resource_of(bundle, p, len, "ZWPB", "small");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), std::size_t(len)), "bank");
  ResourceManager::ByteArray copy;
  mgr.copy_resource(copy, "ZWPB", "small");
  EXPECT_EQ(std::string(copy.begin(), copy.end()), "bank");
  EXPECT_EQ(open_fds(), before);
  std::filesystem::remove_all(bundle);
}
