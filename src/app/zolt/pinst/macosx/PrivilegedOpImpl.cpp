#include "zolt/pinst/macosx/PrivilegedOpImpl.h"

#include "zolt/pinst/Engine.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/FilesystemSpec.h"
#include "zolt/sys/Guid.h"
#include "zolt/util/FileOp.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Folders.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zolt::pinst {

namespace {

bool is_refused(int err) { return err == EACCES || err == EPERM; }

std::string new_guid_text() {
  sys::Guid guid;
  guid.generate();
  return guid.to_string(false, false);
}

// The errors of a rename that cannot put its source in place of what the destination is.
bool is_unreplaceable(int err) { return err == EISDIR || err == ENOTEMPTY || err == EEXIST || err == ENOTDIR; }

void log_auth_failure(OSStatus status) {
  if (status == errAuthorizationDenied || status == errAuthorizationCanceled) {
    ZOLT_LOG_ERROR("AuthorizationCreate denied/canceled");
  } else {
    ZOLT_LOG_ERROR("AuthorizationCreate failed with error %1%", int(status));
  }
}

int write_whole(int fd, const unsigned char* data_ptr, size_t len) {
  while (len > 0) {
    const ssize_t n = ::write(fd, data_ptr, len);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    data_ptr += n;
    len -= size_t(n);
  }
  return 0;
}

}  // namespace

PrivilegedOpImpl::PrivilegedOpImpl(Engine& engine) : _engine(engine) {}

PrivilegedOpImpl::~PrivilegedOpImpl() {
  if (_auth_ref != nullptr) {
    AuthorizationFree(_auth_ref, kAuthorizationFlagDefaults);
    _auth_ref = nullptr;
  }
}

int PrivilegedOpImpl::authorize() {
  if (_auth_ref == nullptr) {
    const OSStatus status = AuthorizationCreate(nullptr, nullptr, kAuthorizationFlagDefaults, &_auth_ref);
    if (status != errAuthorizationSuccess) {
      _auth_ref = nullptr;
      log_auth_failure(status);
      log_auth_failure(status);
      return int(status);
    }
  }
  AuthorizationItem item = { kAuthorizationRightExecute, 0, nullptr, 0 };
  AuthorizationRights rights = { 1, &item };
  const AuthorizationFlags flags =
    kAuthorizationFlagInteractionAllowed | kAuthorizationFlagExtendRights | kAuthorizationFlagPreAuthorize;
  const OSStatus status = AuthorizationCopyRights(_auth_ref, &rights, nullptr, flags, nullptr);
  if (status != errAuthorizationSuccess) {
    log_auth_failure(status);
    return int(status);
  }
  return 0;
}

int PrivilegedOpImpl::exec_auth(const char* cmd_0, const std::vector<std::string>& arg_arr) {
  // The reference is made on the main thread; the port's answer orders it before this read.
  if (_auth_ref == nullptr) {
    const int status = _engine.req_authorize();
    if (status != 0) {
      ZOLT_LOG_ERROR("req_authorize failed with error %1%", status);
      return status;
    }
  }
  if (_auth_ref == nullptr) {
    ZOLT_LOG_ERROR("req_authorize failed with error %1%", -1);
    return -1;
  }
  CFURLRef url = CFBundleCopyResourcesDirectoryURL(CFBundleGetMainBundle());
  if (url == nullptr) {
    ZOLT_LOG_ERROR("CFBundleCopyResourcesDirectoryURL failed");
    return -1;
  }
  UInt8 buf[4097] = {};
  const bool path_flag = CFURLGetFileSystemRepresentation(url, true, buf, sizeof(buf));
  CFRelease(url);
  if (!path_flag) {
    ZOLT_LOG_ERROR("CFURLGetFileSystemRepresentation failed");
    return -1;
  }
  const std::string tool_path = std::string(reinterpret_cast<const char*>(buf)) + "/privtool";

  std::vector<std::string> str_arr;
  str_arr.push_back(cmd_0);
  str_arr.insert(str_arr.end(), arg_arr.begin(), arg_arr.end());
  std::vector<char*> argv;
  for (std::string& s : str_arr) {
    argv.push_back(s.data());
  }
  argv.push_back(nullptr);

  const OSStatus status =
    AuthorizationExecuteWithPrivileges(_auth_ref, tool_path.c_str(), kAuthorizationFlagDefaults, argv.data(), nullptr);
  if (status != errAuthorizationSuccess) {
    ZOLT_LOG_ERROR("AuthorizationExecuteWithPrivileges for %1% failed with error %2%", tool_path.c_str(), int(status));
    return int(status);
  }
  int wait_status = 0;
  if (AuthorizationWaitForTool(_auth_ref, &wait_status) != errAuthorizationSuccess || !WIFEXITED(wait_status)) {
    ZOLT_LOG_ERROR("priv for %1% did not exit normally", cmd_0);
    return -1;
  }
  const int ret = WEXITSTATUS(wait_status);
  ZOLT_LOG_INFO("privtool returned status %1%", ret);
  return ret;
}

int PrivilegedOpImpl::set_right(const std::string& path, mode_t mode, const char* word_0) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    return -1;
  }
  if ((st.st_mode & 0777) == mode && !S_ISLNK(st.st_mode)) {
    return 0;
  }
  int err = 0;
  if (S_ISLNK(st.st_mode)) {
    err = ELOOP;
  } else {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      err = errno;
    } else {
      if (::fchmod(fd, mode) != 0) {
        err = errno;
      }
      ::close(fd);
    }
    if (is_refused(err)) {
      ZOLT_LOG_INFO("chmod (%1%) perm failed, trying using elevated auth", word_0);
      err = exec_auth("chmod", { path, word_0 });
    }
  }
  if (err != 0) {
    ZOLT_LOG_ERROR("chmod (%1%) for %2% failed with error %3%", word_0, path.c_str(), err);
  }
  return err;
}

int PrivilegedOpImpl::set_right_directory(const std::string& path) { return set_right(path, 0775, "directory"); }

int PrivilegedOpImpl::set_right_executable(const std::string& path) { return set_right(path, 0775, "executable"); }

int PrivilegedOpImpl::set_right_resource(const std::string& path) { return set_right(path, 0664, "resource"); }

int PrivilegedOpImpl::remove(const std::string& path) {
  int err = (::remove(path.c_str()) == 0) ? 0 : errno;
  if (is_refused(err)) {
    ZOLT_LOG_INFO("remove perm failed, trying using elevated auth");
    err = exec_auth("remove", { path });
  }
  if (err != 0) {
    ZOLT_LOG_ERROR("remove for %1% failed with error %2%", path.c_str(), err);
  }
  return err;
}

int PrivilegedOpImpl::move(const std::string& dst_path, const std::string& src_path) {
  int err = move_plain(dst_path, src_path);
  if (is_refused(err)) {
    ZOLT_LOG_INFO("rename perm failed, trying using elevated auth");
    err = exec_auth("move", { dst_path, src_path });
  }
  if (err != 0) {
    ZOLT_LOG_ERROR("rename from %1% to %2% failed with error %3%", src_path.c_str(), dst_path.c_str(), err);
  }
  return err;
}

int PrivilegedOpImpl::move_plain(const std::string& dst_path, const std::string& src_path) {
  if (::rename(src_path.c_str(), dst_path.c_str()) == 0) {
    return 0;
  }
  int err = errno;
  if (is_unreplaceable(err)) {
    // What stands in the way goes only now; a folder that is not empty stays, and so does the
    // source.
    const int rm_err = remove(dst_path);
    if (rm_err != 0) {
      return rm_err;
    }
    err = (::rename(src_path.c_str(), dst_path.c_str()) == 0) ? 0 : errno;
  }
  if (err == EXDEV) {
    err = copy_across(dst_path, src_path);
  }
  return err;
}

int PrivilegedOpImpl::copy_across(const std::string& dst_path, const std::string& src_path) {
  const int src_fd = ::open(src_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (src_fd < 0) {
    return errno;
  }
  struct stat st;
  if (::fstat(src_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Only files are copied; a folder stays where it is.
    ::close(src_fd);
    return EXDEV;
  }
  std::string folder;
  std::string name;
  util::FileOp::split_path_fname(folder, name, dst_path);
  const std::string tmp_path = util::FileOp::remove_terminal_delim(folder) + "/." + name + "." + new_guid_text();
  const int dst_fd = ::open(tmp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (dst_fd < 0) {
    const int err = errno;
    ::close(src_fd);
    return err;
  }
  int err = 0;
  unsigned char buf[65536];
  for (;;) {
    const ssize_t n = ::read(src_fd, buf, sizeof(buf));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      err = errno;
    } else if (n > 0) {
      err = write_whole(dst_fd, buf, size_t(n));
    }
    if (n <= 0 || err != 0) {
      break;
    }
  }
  if (err == 0 && ::fchmod(dst_fd, st.st_mode & 0777) != 0) {
    err = errno;
  }
  if (::close(dst_fd) != 0 && err == 0) {
    err = errno;
  }
  ::close(src_fd);
  if (err == 0 && ::rename(tmp_path.c_str(), dst_path.c_str()) != 0) {
    err = errno;
  }
  if (err != 0) {
    ::unlink(tmp_path.c_str());
    return err;
  }
  // The copy is in place: the source goes last.
  return (::unlink(src_path.c_str()) == 0) ? 0 : errno;
}

int PrivilegedOpImpl::mkdir(const std::string& path) {
  int err = (::mkdir(path.c_str(), 0775) == 0) ? 0 : errno;
  if (is_refused(err)) {
    ZOLT_LOG_INFO("mkdir perm failed, trying using elevated auth");
    err = exec_auth("mkdir", { path });
  }
  if (err == EEXIST) {
    return 0;
  }
  if (err != 0) {
    ZOLT_LOG_ERROR("mkdir for %1% failed with error %2%", path.c_str(), err);
    return err;
  }
  err = set_right_directory(path);
  if (err != 0) {
    ZOLT_LOG_ERROR("set right for mkdir for %1% failed with error %2%", path.c_str(), err);
  }
  return err;
}

int PrivilegedOpImpl::trash(const std::string& path) {
  const sys::FileRefSPtr trash_sptr = sys::FileRefFactory::from_folder_type(kUserDomain, kTrashFolderType);
  if (trash_sptr.get() == nullptr) {
    ZOLT_LOG_ERROR("trash failed, no trash.");
    return -1;
  }
  const std::string trash_path = util::FileOp::remove_terminal_delim(trash_sptr->to_utf8_path());
  std::string src_path = util::FileOp::remove_terminal_delim(path);
  std::string name;
  int status = sys::FilesystemSpec::use_instance().simplify_path(src_path);
  if (status == 0) {
    std::string folder;
    util::FileOp::split_path_fname(folder, name, src_path);
  }
  struct stat st;
  if (status == 0 && ::lstat(src_path.c_str(), &st) != 0) {
    status = -1;
  }
  if (status == 0) {
    status = move_plain(trash_path + "/" + name + new_guid_text(), src_path);
  }
  if (is_refused(status)) {
    ZOLT_LOG_INFO("move_dir perm failed, trying using elevated auth");
    status = exec_auth("move", { trash_path + "/" + name + new_guid_text(), src_path });
  }
  return status;
}

}  // namespace zolt::pinst
