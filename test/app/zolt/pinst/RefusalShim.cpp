/*
 * Defines file calls under the C library's own names, so that calls made in this process arrive
 * here first. Each one compares its path with a single folder held in static storage, then either
 * fails with EACCES or goes on to the next definition of the same name. Calls that name a file by
 * descriptor have their path rebuilt through /proc/self/fd before the comparison. A program
 * started from here has its own calls, which is how the privileged tool can do what was refused.
 */
#include "RefusalShim.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdarg>
#include <cstring>
#include <string>

namespace zolt::pinst::test {
namespace {

char refused_folder[4096];
std::atomic<size_t> refused_len { 0 };

// Compares the beginning of the path as it is written: with "/t/d" set, "/t/d" and "/t/d/new" are
// refused. A null path is left to the real call.
bool is_refused(const char* path_0) {
  const size_t len = refused_len.load(std::memory_order_acquire);
  return len > 0 && path_0 != nullptr && std::strncmp(path_0, refused_folder, len) == 0;
}

template <class F>
F real(const char* name_0) {
  // RTLD_NEXT searches only after this object; a plain lookup could find the function here again
  // and recurse without end.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name_0));
}

}  // namespace

void set_refused_folder(const std::string& folder) {
  // The length is zero while the bytes change and is published last, so a thread that loads the
  // new length also sees the whole new name.
  refused_len.store(0, std::memory_order_release);
  const size_t len = std::min(folder.size(), sizeof(refused_folder) - 1);
  std::memcpy(refused_folder, folder.data(), len);
  refused_folder[len] = '\0';
  refused_len.store(len, std::memory_order_release);
}

}  // namespace zolt::pinst::test

using zolt::pinst::test::is_refused;

// One refused name is enough, whether source or destination.
extern "C" int rename(const char* old_0, const char* new_0) noexcept {
  if (is_refused(old_0) || is_refused(new_0)) {
    errno = EACCES;
    return -1;
  }
  // Looked up once, at the first call that is let through.
  static const auto real_rename = zolt::pinst::test::real<int (*)(const char*, const char*)>("rename");
  return real_rename(old_0, new_0);
}

extern "C" int mkdir(const char* path_0, mode_t mode) noexcept {
  if (is_refused(path_0)) {
    errno = EACCES;
    return -1;
  }
  static const auto real_mkdir = zolt::pinst::test::real<int (*)(const char*, mode_t)>("mkdir");
  return real_mkdir(path_0, mode);
}

extern "C" int remove(const char* path_0) noexcept {
  if (is_refused(path_0)) {
    errno = EACCES;
    return -1;
  }
  static const auto real_remove = zolt::pinst::test::real<int (*)(const char*)>("remove");
  return real_remove(path_0);
}

// There is no path to compare, only a descriptor, so the link in /proc gives the path of the open
// file. If it cannot be read, the real call decides.
extern "C" int fchmod(int fd, mode_t mode) noexcept {
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
  // readlink writes no terminator, hence the byte kept free for it.
  const ssize_t n = ::readlink(link, path, sizeof(path) - 1);
  if (n > 0) {
    path[n] = '\0';
    if (is_refused(path)) {
      errno = EACCES;
      return -1;
    }
  }
  static const auto real_fchmod = zolt::pinst::test::real<int (*)(int, mode_t)>("fchmod");
  return real_fchmod(fd, mode);
}

namespace {

// The path a descriptor-relative call names, for the refusal test.
bool is_refused_at(int dir_fd, const char* path_0) {
  if (path_0 == nullptr) {
    return false;
  }
  // An absolute path ignores the descriptor, and AT_FDCWD is no open descriptor to look up.
  if (path_0[0] == '/' || dir_fd == AT_FDCWD) {
    return is_refused(path_0);
  }
  char link[64];
  char dir[4096];
  std::snprintf(link, sizeof(link), "/proc/self/fd/%d", dir_fd);
  const ssize_t n = ::readlink(link, dir, sizeof(dir) - 1);
  if (n <= 0) {
    return false;
  }
  dir[n] = '\0';
  // A descriptor on "/t/d" with the name "new" gives "/t/d/new".
  const std::string full = std::string(dir) + "/" + path_0;
  return is_refused(full.c_str());
}

}  // namespace

extern "C" int mkdirat(int dir_fd, const char* path_0, mode_t mode) noexcept {
  if (is_refused_at(dir_fd, path_0)) {
    errno = EACCES;
    return -1;
  }
  static const auto real_mkdirat = zolt::pinst::test::real<int (*)(int, const char*, mode_t)>("mkdirat");
  return real_mkdirat(dir_fd, path_0, mode);
}

extern "C" int renameat(int old_fd, const char* old_0, int new_fd, const char* new_0) noexcept {
  // Each name is resolved against its own descriptor.
  if (is_refused_at(old_fd, old_0) || is_refused_at(new_fd, new_0)) {
    errno = EACCES;
    return -1;
  }
  static const auto real_renameat = zolt::pinst::test::real<int (*)(int, const char*, int, const char*)>("renameat");
  return real_renameat(old_fd, old_0, new_fd, new_0);
}

extern "C" int unlinkat(int dir_fd, const char* path_0, int flags) noexcept {
  if (is_refused_at(dir_fd, path_0)) {
    errno = EACCES;
    return -1;
  }
  static const auto real_unlinkat = zolt::pinst::test::real<int (*)(int, const char*, int)>("unlinkat");
  return real_unlinkat(dir_fd, path_0, flags);
}

// Files made in a refused folder; every other open goes on as asked.
extern "C" int openat(int dir_fd, const char* path_0, int flags, ...) {
  // The caller passes a mode only along with O_CREAT, so it is read only then; otherwise 0 is
  // handed on and not used.
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list ap;
    va_start(ap, flags);
    mode = mode_t(va_arg(ap, int));
    va_end(ap);
    if (is_refused_at(dir_fd, path_0)) {
      errno = EACCES;
      return -1;
    }
  }
  static const auto real_openat = zolt::pinst::test::real<int (*)(int, const char*, int, ...)>("openat");
  return real_openat(dir_fd, path_0, flags, mode);
}
