/*
 * Changes rights, removes, moves, creates folders and moves items to the Trash, first with the
 * process's own rights and then, when the system answers EACCES or EPERM, through the bundled
 * privtool. The elevated runs share one authorization reference, made on first need through the
 * engine and freed in the destructor. Results are 0 for success and otherwise an errno value, a
 * status of the authorization calls, the tool's exit status or a negative code. The Trash code
 * walks its folders part by part and renames between the descriptors it holds.
 */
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

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace zolt::pinst {

namespace {

// Only these two errors lead to the elevated tool. Others, such as ENOENT, are returned as they
// are.
bool is_refused(int err) { return err == EACCES || err == EPERM; }

// Added to names so that a trashed item or a temporary file does not meet an existing one.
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

// One write may take less than it was given: if 40000 of 65536 bytes go out, the loop continues
// with the remaining 25536. An interrupted call is repeated from the same place. Returns 0 or the
// errno of the failure.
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

// Works in two steps: a reference without rights, then the execute right for it, for which the
// system may ask the user. A later call keeps the reference and only asks for the right again.
int PrivilegedOpImpl::authorize() {
  if (_auth_ref == nullptr) {
    const OSStatus status = AuthorizationCreate(nullptr, nullptr, kAuthorizationFlagDefaults, &_auth_ref);
    if (status != errAuthorizationSuccess) {
      // exec_auth and the destructor both take a non-null pointer as a live reference.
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

// Runs privtool with the command word as its first argument and waits for it to end. The callers
// treat the result like an errno, so an exit status of EEXIST from the tool counts in mkdir just
// as the system's own would.
int PrivilegedOpImpl::exec_auth(const char* cmd_0, const std::vector<std::string>& arg_arr) {
  // The reference is made on the main thread; the port's answer orders it before this read.
  if (_auth_ref == nullptr) {
    const int status = _engine.req_authorize();
    if (status != 0) {
      ZOLT_LOG_ERROR("req_authorize failed with error %1%", status);
      return status;
    }
  }
  // An answer of 0 is not enough by itself: without a reference there is nothing to run the tool
  // with.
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
  // Pointers are taken only once all strings are in place, because a growing vector moves them and
  // short strings hold their characters inside themselves. str_arr must also outlive the call
  // below.
  for (std::string& s : str_arr) {
    argv.push_back(s.data());
  }
  // The argument list carries no count, so the null marks its end.
  argv.push_back(nullptr);

  const OSStatus status =
    AuthorizationExecuteWithPrivileges(_auth_ref, tool_path.c_str(), kAuthorizationFlagDefaults, argv.data(), nullptr);
  if (status != errAuthorizationSuccess) {
    ZOLT_LOG_ERROR("AuthorizationExecuteWithPrivileges for %1% failed with error %2%", tool_path.c_str(), int(status));
    return int(status);
  }
  int wait_status = 0;
  // A tool ended by a signal has no exit status to read, so it is reported as -1.
  if (AuthorizationWaitForTool(_auth_ref, &wait_status) != errAuthorizationSuccess || !WIFEXITED(wait_status)) {
    ZOLT_LOG_ERROR("priv for %1% did not exit normally", cmd_0);
    return -1;
  }
  const int ret = WEXITSTATUS(wait_status);
  ZOLT_LOG_INFO("privtool returned status %1%", ret);
  return ret;
}

// The mode is for the direct change and the word is what the tool gets in its place, so the two
// must agree. A path that cannot be examined gives -1, without a log line.
int PrivilegedOpImpl::set_right(const std::string& path, mode_t mode, const char* word_0) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    return -1;
  }
  // Rights that already match need no change and so no elevated run. A link is kept out of this
  // shortcut and gets its error below.
  if ((st.st_mode & 0777) == mode && !S_ISLNK(st.st_mode)) {
    return 0;
  }
  int err = 0;
  if (S_ISLNK(st.st_mode)) {
    // ELOOP does not count as a refusal, so a link is not handed to the tool.
    err = ELOOP;
  } else {
    // The path may have changed since lstat, so a link is refused here too, and fchmod then acts
    // on the file that was opened. O_NONBLOCK keeps the open of a pipe from waiting for a writer.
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
  // The C library's remove takes files and empty folders; a folder with content fails and stays.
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

// The destination comes first, in the tool's arguments as well, which is the reverse of rename.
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

// Tries the rename first, so an existing file is replaced in one step and a removal happens only
// when the rename cannot do it. The result is not logged here; move does that.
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
  // Either of the two renames can end here, so this test stands after both.
  if (err == EXDEV) {
    err = copy_across(dst_path, src_path);
  }
  return err;
}

// Writes the copy under a hidden temporary name beside the destination and renames it when
// complete, so the destination never shows a half-written file. For /a/tool the temporary name is
// "/a/.tool." followed by a new guid.
int PrivilegedOpImpl::copy_across(const std::string& dst_path, const std::string& src_path) {
  const int src_fd = ::open(src_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (src_fd < 0) {
    return errno;
  }
  struct stat st;
  if (::fstat(src_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Only files are copied; a folder stays where it is.
    ::close(src_fd);
    // The caller gets back the error it came with, which move then reports.
    return EXDEV;
  }
  std::string folder;
  std::string name;
  util::FileOp::split_path_fname(folder, name, dst_path);
  const std::string tmp_path = util::FileOp::remove_terminal_delim(folder) + "/." + name + "." + new_guid_text();
  // O_EXCL makes the open fail rather than reuse an existing file. Mode 0600 keeps the content to
  // this user until the copy is complete and gets the source's rights.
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
    // Ends at the end of the source, on a read error or on a failed write; err tells the first
    // case from the other two.
    if (n <= 0 || err != 0) {
      break;
    }
  }
  // Only the nine permission bits are carried over: a source of 04755 gives a copy of 0755. Owner
  // and times are not copied.
  if (err == 0 && ::fchmod(dst_fd, st.st_mode & 0777) != 0) {
    err = errno;
  }
  // Some write errors show up only on close, so its result decides whether the copy may be
  // renamed. An earlier error is kept.
  if (::close(dst_fd) != 0 && err == 0) {
    err = errno;
  }
  ::close(src_fd);
  if (err == 0 && ::rename(tmp_path.c_str(), dst_path.c_str()) != 0) {
    err = errno;
  }
  // On failure the temporary file goes and the source has not been touched.
  if (err != 0) {
    ::unlink(tmp_path.c_str());
    return err;
  }
  // The copy is in place: the source goes last.
  return (::unlink(src_path.c_str()) == 0) ? 0 : errno;
}

// Makes one folder; a missing parent is an error.
int PrivilegedOpImpl::mkdir(const std::string& path) {
  int err = (::mkdir(path.c_str(), 0775) == 0) ? 0 : errno;
  if (is_refused(err)) {
    ZOLT_LOG_INFO("mkdir perm failed, trying using elevated auth");
    err = exec_auth("mkdir", { path });
  }
  // Tested after the fallback, so that the same answer from the tool counts too. What already
  // exists keeps its rights, since the return comes before they are set.
  if (err == EEXIST) {
    return 0;
  }
  if (err != 0) {
    ZOLT_LOG_ERROR("mkdir for %1% failed with error %2%", path.c_str(), err);
    return err;
  }
  // The umask cuts the mode given to mkdir: 0775 under a umask of 022 gives 0755. The rights are
  // therefore set once more.
  err = set_right_directory(path);
  if (err != 0) {
    ZOLT_LOG_ERROR("set right for mkdir for %1% failed with error %2%", path.c_str(), err);
  }
  return err;
}

namespace {

// A folder that a user other than this one (or root) may rename, replace or fill.
bool others_may_change(const struct stat& st) {
  // An owner can give himself write access whatever the mode says, so a foreign owner is enough
  // for a yes.
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) {
    return true;
  }
  if ((st.st_mode & S_ISVTX) != 0) {
    return false;  // others cannot rename or remove what is not theirs
  }
  // Group write counts unless the group is this process's effective one. A root folder of mode
  // 0775 with another group gives true, and with mode 0755 it gives false.
  return (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && st.st_gid != ::getegid());
}

// Avoids a doubled slash: "/" and "a" give "/a", while "/x" and "a" give "/x/a".
std::string joined(const std::string& folder, const std::string& name) {
  return (folder.empty() || folder.back() != '/') ? folder + "/" + name : folder + name;
}

}  // namespace

// Finds the top of the folder's file system and makes this user's Trash folder there. The "files"
// folder inside it is only named, and the caller's open_folder creates it. An empty string means
// there is no such Trash.
std::string PrivilegedOpImpl::volume_trash(const std::string& folder) {
  struct stat item_st;
  if (::stat(folder.c_str(), &item_st) != 0) {
    return std::string();
  }
  // The top of the file system: the shortest folder on the way on the same device.
  std::string top;
  // Tries ever longer prefixes. For "/Volumes/Disk/a" these are "/Volumes", "/Volumes/Disk" and
  // the whole path; if "/Volumes" is on another device and "/Volumes/Disk" is on the item's, the
  // second one is the top.
  for (size_t end = 0; end != std::string::npos;) {
    end = folder.find('/', end + 1);
    const std::string prefix = folder.substr(0, end);
    struct stat st;
    if (!prefix.empty() && ::stat(prefix.c_str(), &st) == 0 && st.st_dev == item_st.st_dev) {
      top = prefix;
      break;
    }
  }
  if (top.empty()) {
    return std::string();
  }
  int top_fd = -1;
  if (open_folder(top, false, top_fd) != 0) {
    return std::string();
  }
  // This user's own, as the desktops keep it: readable by nobody else.
  const std::string mine = ".Trash-" + std::to_string(::geteuid());
  const int err = (::mkdirat(top_fd, mine.c_str(), 0700) == 0) ? 0 : errno;
  ::close(top_fd);
  // EEXIST is the normal answer from the second use on.
  if (err != 0 && err != EEXIST) {
    ZOLT_LOG_ERROR("no Trash on the file system of %1% (error %2%)", folder.c_str(), err);
    return std::string();
  }
  return top + "/" + mine + "/files";
}

// Walks from "/" one part at a time, opening each relative to the descriptor before it, so a later
// rename higher up does not redirect the walk. With make_flag, missing parts are created on the
// way. On success the caller owns out_fd and must close it; on failure it is -1.
int PrivilegedOpImpl::open_folder(const std::string& path, bool make_flag, int& out_fd) {
  out_fd = -1;
  if (path.empty() || path[0] != '/') {
    ZOLT_LOG_ERROR("refused folder %1% : not an absolute path", path.c_str());
    return EINVAL;
  }
  int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return errno;
  }
  std::string prefix;
  const char* why_0 = nullptr;
  int err = 0;
  for (size_t start = 1; err == 0 && start < path.size();) {
    // The last part has no slash after it, and min then ends it at the end of the path.
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) {
      continue;  // "//" is "/"
    }
    if (part == "." || part == "..") {
      why_0 = "a \".\" or \"..\" part";
      err = EINVAL;
      break;
    }
    // The path walked so far, kept for the tool and the log, which cannot use a descriptor.
    prefix += "/" + part;
    struct stat st;
    if (::fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      err = errno;
      if (err == ENOENT && make_flag) {
        err = (::mkdirat(fd, part.c_str(), 0775) == 0) ? 0 : errno;
        if (is_refused(err)) {
          ZOLT_LOG_INFO("mkdir perm failed, trying using elevated auth");
          err = exec_auth("mkdir", { prefix });
        }
        // The folder may have appeared since the look above. That is no failure, and it goes
        // through the same tests below as one that was there before.
        if (err == EEXIST) {
          err = 0;
        }
        // The new folder's rights: through a descriptor of it, never a link.
        const int made = (err == 0) ? ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
        if (made >= 0) {
          const int chmod_err = (::fchmod(made, 0775) == 0) ? 0 : errno;
          ::close(made);
          // A folder made by the tool can belong to another user, and then fchmod is refused. The
          // outcome of this step does not stop the walk.
          if (is_refused(chmod_err)) {
            exec_auth("chmod", { prefix, "directory" });
          }
        }
        // The first look failed and left st without a result, and the link test below reads it.
        if (err == 0 && ::fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
          err = errno;
        }
      }
      if (err != 0) {
        break;
      }
    }
    if (S_ISLNK(st.st_mode)) {
      why_0 = "a symbolic link on the way";
      err = ELOOP;
      break;
    }
    const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      err = errno;
      why_0 = (err == ELOOP) ? "a symbolic link on the way" : nullptr;
      break;
    }
    ::close(fd);
    // The parent is closed only after its child is open, so one descriptor is held between steps.
    fd = next;
    // What was opened is what is checked: the descriptor's own folder.
    if (::fstat(fd, &st) != 0) {
      err = errno;
    } else if (others_may_change(st)) {
      why_0 = "a folder on the way that another user may change";
      err = EPERM;
    }
  }
  if (err != 0) {
    ::close(fd);
    // Two kinds of failure are told apart in the log: a rule of this walk, with its reason, and a
    // plain system error.
    if (why_0 != nullptr) {
      ZOLT_LOG_ERROR("refused folder %1% : %2% (%3%)", path.c_str(), why_0, prefix.c_str());
    } else {
      ZOLT_LOG_ERROR("opening folder %1% failed with error %2% at %3%", path.c_str(), err, prefix.c_str());
    }
    return err;
  }
  out_fd = fd;
  return 0;
}

// Renames inside one folder held by its descriptor. The folder's path must name that same folder,
// as it is what the tool and the log get.
int PrivilegedOpImpl::move_within(int folder_fd, const std::string& folder, const std::string& from_name,
                                  const std::string& to_name) {
  int err = (::renameat(folder_fd, from_name.c_str(), folder_fd, to_name.c_str()) == 0) ? 0 : errno;
  if (is_unreplaceable(err)) {
    // What stands in the way goes only now; a folder that is not empty stays, and so does the
    // source.
    err = (::unlinkat(folder_fd, to_name.c_str(), 0) == 0) ? 0 : errno;
    // Unlinking without a flag takes no folders, and AT_REMOVEDIR takes only empty ones, so a
    // second call is needed for a folder.
    if (err == EISDIR) {
      err = (::unlinkat(folder_fd, to_name.c_str(), AT_REMOVEDIR) == 0) ? 0 : errno;
    }
    if (is_refused(err)) {
      err = exec_auth("remove", { joined(folder, to_name) });
    }
    if (err == 0) {
      err = (::renameat(folder_fd, from_name.c_str(), folder_fd, to_name.c_str()) == 0) ? 0 : errno;
    }
  }
  // Reached from the first rename or from the one after the removal.
  if (is_refused(err)) {
    ZOLT_LOG_INFO("rename perm failed, trying using elevated auth");
    err = exec_auth("move", { joined(folder, to_name), joined(folder, from_name) });
  }
  if (err != 0) {
    ZOLT_LOG_ERROR("rename from %1% to %2% failed with error %3%", joined(folder, from_name).c_str(),
                   joined(folder, to_name).c_str(), err);
  }
  return err;
}

// Does the work of set_right for a name inside an open folder, but opens first and then reads the
// mode from the descriptor. A link fails in the open with ELOOP and is not passed to the tool.
int PrivilegedOpImpl::set_right_at(int folder_fd, const std::string& folder, const std::string& name, mode_t mode,
                                   const char* word_0) {
  const int fd = ::openat(folder_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  int err = 0;
  if (fd < 0) {
    err = errno;
  } else {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      // Matching rights skip fchmod, which would be refused for another user's file even when
      // nothing had to change.
      err = errno;
    } else if ((st.st_mode & 0777) != mode && ::fchmod(fd, mode) != 0) {
      err = errno;
    }
    ::close(fd);
  }
  if (is_refused(err)) {
    ZOLT_LOG_INFO("chmod (%1%) perm failed, trying using elevated auth", word_0);
    err = exec_auth("chmod", { joined(folder, name), word_0 });
  }
  if (err != 0) {
    ZOLT_LOG_ERROR("chmod (%1%) for %2% failed with error %3%", word_0, joined(folder, name).c_str(), err);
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
  // A status other than 0 skips the steps below, down to the closing of the descriptors.
  int status = sys::FilesystemSpec::use_instance().simplify_path(src_path);
  if (status == 0) {
    std::string folder;
    util::FileOp::split_path_fname(folder, name, src_path);
  }
  // Both folders held from here on: the item moved is the one checked, into the Trash checked.
  std::string src_folder;
  if (status == 0) {
    // The simplified path may begin with "//"; the tool takes plain paths.
    while (src_path.compare(0, 2, "//") == 0) {
      src_path.erase(0, 1);
    }
    const size_t slash = src_path.rfind('/');
    // An item directly below the root has its only slash at 0, so "/a" gives "/" and "/a/b" gives
    // "/a".
    src_folder = (slash == 0 || slash == std::string::npos) ? std::string("/") : src_path.substr(0, slash);
  }
  int src_fd = -1;
  int trash_fd = -1;
  // The Trash is opened only once the source folder is, and is created when missing.
  if (status == 0 && (status = open_folder(src_folder, false, src_fd)) == 0) {
    status = open_folder(trash_path, true, trash_fd);
  }
  struct stat st;
  // The item itself is looked at, not what it points to, so a link whose target is gone can still
  // be trashed.
  if (status == 0 && ::fstatat(src_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    status = -1;
  }
  if (status == 0) {
    // The guid keeps two items of the same name apart, so an earlier one in the Trash is not
    // overwritten.
    const std::string trashed = name + new_guid_text();
    status = (::renameat(src_fd, name.c_str(), trash_fd, trashed.c_str()) == 0) ? 0 : errno;
    if (status == EXDEV) {
      // The item is on another file system than the user's Trash: it goes whole to that file
      // system's own Trash, a folder of this user at its top.
      const std::string vol_trash = volume_trash(src_folder);
      int vol_fd = -1;
      // Without a Trash on that file system the status stays EXDEV and goes back to the caller.
      status = vol_trash.empty() ? EXDEV : open_folder(vol_trash, true, vol_fd);
      if (status == 0) {
        status = (::renameat(src_fd, name.c_str(), vol_fd, trashed.c_str()) == 0) ? 0 : errno;
        ::close(vol_fd);
      }
    }
  }
  // Whichever step failed, a folder that was opened is closed here; -1 marks one that never was.
  for (const int fd : { src_fd, trash_fd }) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  if (is_refused(status)) {
    ZOLT_LOG_INFO("move_dir perm failed, trying using elevated auth");
    status = exec_auth("move", { trash_path + "/" + name + new_guid_text(), src_path });
  }
  return status;
}

}  // namespace zolt::pinst
