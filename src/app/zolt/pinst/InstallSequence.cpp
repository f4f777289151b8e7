#include "zolt/pinst/InstallSequence.h"

#include "zolt/pinst/Engine.h"
#include "zolt/pinst/PathExpander.h"
#include "zolt/pinst/PathTool.h"
#include "zolt/pinst/PrivilegedOp.h"
#include "zolt/sys/File.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/FilesystemSpec.h"
#include "zolt/sys/Guid.h"
#include "zolt/sys/carbon/ResourceLoader.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zolt::pinst {

namespace {

// The folder's path ending with the delimiter; empty when there is none.
std::string temp_folder(FSVolumeRefNum domain) {
  const sys::FileRefSPtr ref = sys::FileRefFactory::from_folder_type(domain, kTemporaryFolderType);
  if (ref.get() == nullptr) {
    return std::string();
  }
  std::string path;
  try {
    path = ref->to_utf8_path();
  } catch (...) {
    return std::string();
  }
  if (path.empty()) {
    return path;
  }
  return path + char(sys::FilesystemSpec::use_instance().get_default_dir_delimiter());
}

}  // namespace

InstallSequence::InstallSequence(Engine& engine) : _engine(engine) {}

void InstallSequence::push_install_command(const std::string& pack, const std::string& path, const std::string& rsrc,
                                           const std::string& rc_id, const std::string& rights, long weight) {
  Install cmd;
  cmd.path = path;
  cmd.rsrc = rsrc;
  cmd.rc_id = rc_id;
  cmd.rights = rights;
  cmd.weight = weight;
  _install_map[pack].push_back(cmd);
}

void InstallSequence::push_erase_command(const std::string& pack, const std::string& path) {
  _erase_map[pack].push_back(path);
}

void InstallSequence::set_replacement(const std::string& pattern, const std::string& replacement) {
  _replacement_map[pattern] = replacement;
}

bool InstallSequence::install(const std::vector<std::string>& pack_arr) {
  bool ok_flag = false;
  if (make_temp_path() == 0) {
    _installing_flag.store(true);
    _running_flag.store(true);
    sys::Guid guid;
    guid.generate();
    _tmp_tag = guid.to_string(false, false);
    _checked_folder_set.clear();
    // A cancel before this point holds; one after it clears the flag itself.
    if (_cancel_flag.load()) {
      _running_flag.store(false);
    }
    const archi::Int64 total = compute_total_weight(pack_arr);
    _cur_weight = 0;
    // Nothing to weigh: the bar stays at 0.
    _weight_scale = (total > 0) ? 1.0f / float(total) : 0.0f;
    ok_flag = collect_bundles(pack_arr);
    for (const std::string& pack : pack_arr) {
      const auto it = _install_map.find(pack);
      if (it != _install_map.end()) {
        ok_flag = execute_list(it->second) && ok_flag;
        _install_map.erase(it);
      }
    }
    release_folders();
    _checked_folder_set.clear();
    ok_flag = commit_bundles(_running_flag) && ok_flag;
    _bundle_arr.clear();
    _installing_flag.store(false);
  }
  if (!_running_flag) {
    ZOLT_LOG_ERROR("Installation cancelled by user");
  }
  return ok_flag;
}

bool InstallSequence::cancel() {
  _cancel_flag.store(true);
  _running_flag.store(false);
  return _installing_flag.load();
}

int InstallSequence::make_temp_path() {
  _tmp_path_local = temp_folder(kLocalDomain);
  if (_tmp_path_local.empty()) {
    ZOLT_LOG_ERROR("sys::FileRefFactory::from_folder_type (kLocalDomain, kTemporaryFolderType)");
    return -1;
  }
  _tmp_path_user = temp_folder(kUserDomain);
  if (_tmp_path_user.empty()) {
    ZOLT_LOG_ERROR("sys::FileRefFactory::from_folder_type (kUserDomain, kTemporaryFolderType)");
    return -1;
  }
  return 0;
}

archi::Int64 InstallSequence::compute_total_weight(const std::vector<std::string>& pack_arr) const {
  archi::Int64 total = 0;
  for (const std::string& pack : pack_arr) {
    const auto it = _install_map.find(pack);
    if (it != _install_map.end()) {
      for (const Install& cmd : it->second) {
        total += cmd.weight;
      }
    }
  }
  return total;
}

int InstallSequence::expand(TmpDomain& domain, std::string& out, const std::string& in) const {
  std::string work = in;
  int nbr_replacements = 0;
  for (const auto& sub : _replacement_map) {
    while (PathExpander::expand(out, work, sub.first, sub.second)) {
      work = out;
      ++nbr_replacements;
      // A replacement holding its own pattern would never run out.
      if (nbr_replacements > _max_nbr_replacements || work.size() > _max_path_len) {
        ZOLT_LOG_ERROR("expand : %1% gives up after %2% replacements, %3% bytes", in.c_str(), nbr_replacements,
                       int(work.size()));
        return -1;
      }
    }
  }
  domain = TmpDomain(PathExpander::get_domain(work));
  bool expanded_flag = false;
  return PathExpander::expand_platform(out, work, expanded_flag);
}

namespace {

// Why a path is not absolute and plain (no empty, "." or ".." part, no NUL), or null.
const char* plain_path_fault(const std::string& path, size_t max_len) {
  if (path.empty() || path[0] != '/') {
    return "not an absolute path";
  }
  if (path.find('\0') != std::string::npos) {
    return "a NUL character";
  }
  if (path.size() > max_len) {
    return "too long";
  }
  for (size_t start = 1;;) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") {
      return "an empty, \".\" or \"..\" part";
    }
    if (end >= path.size()) {
      return nullptr;
    }
    start = end + 1;
  }
}

}  // namespace

bool InstallSequence::set_root_path(const std::string& root) {
  if (root == "/") {
    _root_path.clear();
    return true;
  }
  if (plain_path_fault(root, _max_path_len) != nullptr) {
    ZOLT_LOG_ERROR("refused root %1%", root.c_str());
    return false;
  }
  _root_path = root;
  return true;
}

bool InstallSequence::check_target(const std::string& path) const {
  const char* why_0 = plain_path_fault(path, _max_path_len);
  if (why_0 == nullptr && !_root_path.empty()
      && (path.compare(0, _root_path.size(), _root_path) != 0 || path.size() <= _root_path.size()
          || path[_root_path.size()] != '/')) {
    why_0 = "outside the root folder";
  }
  // The folders on the way would be followed; the last part itself is acted on as it is.
  // A folder found no link once in an install is not looked at again in it.
  for (size_t end = path.find('/', 1); why_0 == nullptr && end != std::string::npos; end = path.find('/', end + 1)) {
    std::string folder = path.substr(0, end);
    if (_checked_folder_set.count(folder) != 0) {
      continue;
    }
    struct stat st;
    const bool found_flag = (::lstat(folder.c_str(), &st) == 0);
    if (found_flag && S_ISLNK(st.st_mode)) {
      why_0 = "a symbolic link on the way";
    } else if (found_flag && _installing_flag.load()) {
      _checked_folder_set.insert(std::move(folder));
    }
  }
  if (why_0 != nullptr) {
    ZOLT_LOG_ERROR("refused path %1% : %2%", path.c_str(), why_0);
    return false;
  }
  return true;
}

bool InstallSequence::execute_list(InstallList& list) {
  bool ok_flag = true;
  while (!list.empty() && _running_flag) {
    const bool step_flag = execute(list.front());
    list.pop_front();
    ok_flag = ok_flag && step_flag && _running_flag;
  }
  return ok_flag;
}

namespace {

std::string joined(const std::string& folder, const std::string& name) {
  return (folder == "/") ? folder + name : folder + "/" + name;
}

// A folder's entry, and all below it when it is a folder, without following a link; 0 or an
// error.
int remove_tree_at(int dir_fd, const char* name_0) {
  if (::unlinkat(dir_fd, name_0, 0) == 0 || errno == ENOENT) {
    return 0;
  }
  if (errno != EISDIR && errno != EPERM) {
    return errno;
  }
  const int fd = ::openat(dir_fd, name_0, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return errno;
  }
  DIR* dir_ptr = ::fdopendir(fd);
  if (dir_ptr == nullptr) {
    const int err = errno;
    ::close(fd);
    return err;
  }
  int err = 0;
  while (const struct dirent* e_ptr = ::readdir(dir_ptr)) {
    if (std::strcmp(e_ptr->d_name, ".") != 0 && std::strcmp(e_ptr->d_name, "..") != 0) {
      const int e_err = remove_tree_at(fd, e_ptr->d_name);
      err = (err != 0) ? err : e_err;
    }
  }
  ::closedir(dir_ptr);
  if (err == 0 && ::unlinkat(dir_fd, name_0, AT_REMOVEDIR) != 0) {
    err = errno;
  }
  return err;
}

}  // namespace

bool InstallSequence::collect_bundles(const std::vector<std::string>& pack_arr) {
  bool ok_flag = true;
  for (const std::string& pack : pack_arr) {
    const auto it = _erase_map.find(pack);
    if (it == _erase_map.end()) {
      continue;
    }
    for (const std::string& path : it->second) {
      Bundle b;
      TmpDomain domain = TmpDomain_NONE;
      if (expand(domain, b.path, path) != 0 || !check_target(b.path)) {
        ok_flag = false;
        continue;
      }
      const size_t slash = b.path.rfind('/');
      b.folder = (slash == 0) ? std::string("/") : b.path.substr(0, slash);
      b.name = b.path.substr(slash + 1);
      sys::Guid guid;
      guid.generate();
      const std::string tag = guid.to_string(false, false);
      b.new_holder = "." + b.name + ".new-" + tag;
      b.old_holder = "." + b.name + ".old-" + tag;
      _bundle_arr.push_back(b);
    }
    _erase_map.erase(it);
  }
  return ok_flag;
}

std::string InstallSequence::staged_target(const std::string& target, Bundle*& bundle_ptr) {
  bundle_ptr = nullptr;
  for (Bundle& b : _bundle_arr) {
    if (target.size() > b.path.size() && target.compare(0, b.path.size(), b.path) == 0
        && target[b.path.size()] == '/') {
      b.staged_flag = true;
      bundle_ptr = &b;
      return joined(joined(b.folder, b.new_holder), b.name) + target.substr(b.path.size());
    }
  }
  return target;
}

bool InstallSequence::commit_bundles(bool commit_flag) {
  PrivilegedOp& op = _engine.use_privileged_op();
  bool ok_flag = commit_flag;
  std::vector<int> fd_arr(_bundle_arr.size(), -1);
  for (size_t i = 0; i < _bundle_arr.size(); ++i) {
    Bundle& b = _bundle_arr[i];
    const int status = b.staged_flag ? op.open_folder(b.folder, false, fd_arr[i]) : 0;
    // A bundle not whole whose folder is missing has no stage to remove either.
    if (status != 0 && !b.failed_flag) {
      ZOLT_LOG_ERROR("no folder for %1% (error %2%)", b.path.c_str(), status);
      ok_flag = false;
    }
    if (b.staged_flag && b.failed_flag) {
      ZOLT_LOG_ERROR("%1% is not whole: the bundle in place is kept", b.path.c_str());
    }
  }
  // The old bundles aside and the new ones in their places; a failure puts back what moved.
  size_t nbr_moved = 0;
  for (; ok_flag && nbr_moved < _bundle_arr.size(); ++nbr_moved) {
    Bundle& b = _bundle_arr[nbr_moved];
    const int fd = fd_arr[nbr_moved];
    if (!b.staged_flag || b.failed_flag) {
      continue;
    }
    struct stat st;
    int status = 0;
    if (::fstatat(fd, b.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      int holder_fd = -1;
      status = op.open_folder(joined(b.folder, b.old_holder), true, holder_fd);
      if (holder_fd >= 0) {
        ::close(holder_fd);
      }
      if (status == 0) {
        status = op.move_within(fd, b.folder, b.name, b.old_holder + "/" + b.name);
      }
      b.aside_flag = (status == 0);
    } else {
      ZOLT_LOG_INFO("execute_erase : %1% does not exists", b.path.c_str());
    }
    if (status == 0) {
      status = op.move_within(fd, b.folder, b.new_holder + "/" + b.name, b.name);
      b.placed_flag = (status == 0);
    }
    ok_flag = (status == 0);
  }
  if (!ok_flag) {
    while (nbr_moved > 0) {
      --nbr_moved;
      Bundle& b = _bundle_arr[nbr_moved];
      const int fd = fd_arr[nbr_moved];
      if (b.placed_flag && op.move_within(fd, b.folder, b.name, b.new_holder + "/" + b.name) != 0) {
        ZOLT_LOG_ERROR("the new bundle %1% stays in place", b.path.c_str());
      } else if (b.aside_flag && op.move_within(fd, b.folder, b.old_holder + "/" + b.name, b.name) != 0) {
        ZOLT_LOG_ERROR("the old bundle %1% stays in %2%", b.path.c_str(), b.old_holder.c_str());
      }
    }
    ZOLT_LOG_ERROR("The bundles in place are kept: the new ones were not installed");
  }
  for (size_t i = 0; i < _bundle_arr.size(); ++i) {
    const Bundle& b = _bundle_arr[i];
    const int fd = fd_arr[i];
    if (fd < 0) {
      continue;
    }
    if (ok_flag && b.aside_flag && op.trash(joined(joined(b.folder, b.old_holder), b.name)) != 0) {
      ZOLT_LOG_ERROR("execute_erase : move to trash failed for %1%, kept in %2%", b.path.c_str(), b.old_holder.c_str());
      ok_flag = false;
    }
    // The stage goes whole; the aside folder only when empty, an old bundle kept there stays.
    int err = remove_tree_at(fd, b.new_holder.c_str());
    if (err != 0) {
      ZOLT_LOG_ERROR("removing %1% failed with error %2%", joined(b.folder, b.new_holder).c_str(), err);
    }
    err = (::unlinkat(fd, b.old_holder.c_str(), AT_REMOVEDIR) == 0) ? 0 : errno;
    if (err != 0 && err != ENOENT && err != ENOTEMPTY) {
      ZOLT_LOG_ERROR("removing %1% failed with error %2%", joined(b.folder, b.old_holder).c_str(), err);
    }
    ::close(fd);
  }
  // What has nothing staged below it goes once the bundles are in place.
  for (const Bundle& b : _bundle_arr) {
    if (!ok_flag || b.staged_flag) {
      continue;
    }
    if (sys::FileRefFactory::from_utf8_path(b.path).get() == nullptr) {
      ZOLT_LOG_INFO("execute_erase : %1% does not exists", b.path.c_str());
    } else if (op.trash(b.path) != 0) {
      ZOLT_LOG_INFO("execute_erase : move to trash failed for %1%", b.path.c_str());
      ok_flag = false;
    }
  }
  return ok_flag;
}

bool InstallSequence::execute(const Install& cmd) {
  TmpDomain domain = TmpDomain_NONE;
  std::string target;
  int status = expand(domain, target, cmd.path);
  if (status == 0 && !check_target(target)) {
    // Refused with its own message; nothing is written.
    status = -1;
  } else if (status == 0) {
    Bundle* bundle_ptr = nullptr;
    const std::string where = staged_target(target, bundle_ptr);
    status = install_held(cmd, domain, where, bundle_ptr != nullptr);
    if (status != 0 && bundle_ptr != nullptr) {
      bundle_ptr->failed_flag = true;
    }
  }
  _cur_weight += cmd.weight;
  report(float(_cur_weight) * _weight_scale);
  return status == 0;
}

int InstallSequence::held_folder(const std::string& folder, int& fd) {
  const auto it = _folder_fd_map.find(folder);
  if (it != _folder_fd_map.end()) {
    fd = it->second;
    return 0;
  }
  const int status = _engine.use_privileged_op().open_folder(folder, true, fd);
  if (status == 0) {
    _folder_fd_map[folder] = fd;
  }
  return status;
}

void InstallSequence::release_folders() {
  for (const auto& [folder, fd] : _folder_fd_map) {
    ::close(fd);
  }
  _folder_fd_map.clear();
}

int InstallSequence::install_held(const Install& cmd, TmpDomain domain, const std::string& target, bool staged_flag) {
  PrivilegedOp& op = _engine.use_privileged_op();
  const size_t slash = target.rfind('/');
  const std::string folder = (slash == 0) ? std::string("/") : target.substr(0, slash);
  const std::string name = target.substr(slash + 1);
  // The destination's folder is resolved once and held (for the whole install): the payload is
  // written in it with its rights (and renamed into place there when written beside the
  // target), so that a folder swapped for a link meanwhile redirects nothing. A folder that
  // passed the checks cannot be changed by another user, nor can any folder on its way.
  int folder_fd = -1;
  int status = held_folder(folder, folder_fd);
  if (status != 0) {
    ZOLT_LOG_ERROR("no folder for %1% (error %2%)", target.c_str(), status);
    return status;
  }
  // In a stage of this install the file is written at its own name (the stage takes the
  // bundle's place whole); elsewhere, and for a target described twice, beside it first.
  const std::string prefix = (folder == "/") ? folder : folder + "/";
  bool direct_flag = staged_flag;
  std::string write_name = name;
  bool refused_flag = false;
  bool created_flag = false;
  for (;;) {
    if (!direct_flag) {
      write_name = "." + name + "." + _tmp_tag + "-" + std::to_string(++_nbr_tmp_names);
    }
    status = write_beside(folder_fd, prefix + write_name, write_name, cmd, refused_flag, created_flag);
    if (!(direct_flag && status == EEXIST)) {
      break;
    }
    direct_flag = false;
  }
  if (status != 0 && !refused_flag) {
    ZOLT_LOG_ERROR("no temporary folder found for %1%", target.c_str());
  }
  if (refused_flag) {
    // The user may not write there: the payload goes to a temporary folder and the tool puts it
    // in place (it too reaches the target without following a link).
    return install_through_tool(cmd, domain, target);
  }
  if (status == 0 && !direct_flag && (status = op.move_within(folder_fd, folder, write_name, name)) != 0) {
    ZOLT_LOG_ERROR("move %1% to %2% failed with error %3%", (prefix + write_name).c_str(), target.c_str(), status);
  }
  if (status != 0 && created_flag && ::unlinkat(folder_fd, write_name.c_str(), 0) != 0 && errno != ENOENT) {
    ZOLT_LOG_ERROR("removing %1% failed with error %2%", (prefix + write_name).c_str(), errno);
  }
  return status;
}

int InstallSequence::write_beside(int folder_fd, const std::string& tmp_path, const std::string& tmp_name,
                                  const Install& cmd, bool& refused_flag, bool& created_flag) {
  refused_flag = false;
  created_flag = false;
  archi::Int64 size = 0;
  const int src_fd = sys::ResourceLoader::use_instance().open(cmd.rsrc, size);
  if (src_fd < 0) {
    ZOLT_LOG_ERROR("resource %1% - %2% not found", cmd.rsrc.c_str(), cmd.rc_id.c_str());
    return -1;
  }
  if (!_running_flag) {
    ::close(src_fd);
    return -1;
  }
  ZOLT_LOG_INFO("Writing on disk, target %1%", tmp_path.c_str());
  const int fd = ::openat(folder_fd, tmp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    ::close(src_fd);
    refused_flag = (err == EACCES || err == EPERM);
    if (!refused_flag && err != EEXIST) {
      ZOLT_LOG_ERROR("creating %1% failed with error %2%", tmp_path.c_str(), err);
    }
    return err;
  }
  created_flag = true;
  const bool ok_flag = write_chunks(src_fd, size, cmd.weight, [fd](const archi::UByte* p, long len) {
    while (len > 0) {
      const ssize_t n = ::write(fd, p, size_t(len));
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        return n < 0 ? errno : EIO;
      }
      p += n;
      len -= long(n);
    }
    return 0;
  });
  ::close(src_fd);
  // The rights, on the file just made (ours, not yet in place): "r" and "rx" as the tool sets them.
  const mode_t mode = (cmd.rights == "r") ? 0664 : (cmd.rights == "rx") ? 0775 : 0;
  if (ok_flag && mode != 0 && ::fchmod(fd, mode) != 0) {
    ZOLT_LOG_ERROR("set_rights %1% to %2% failed with error %3%", cmd.rights.c_str(), tmp_path.c_str(), errno);
    ::close(fd);
    return -1;
  }
  if (::close(fd) != 0) {
    ZOLT_LOG_ERROR("closing %1% failed with error %2%", tmp_path.c_str(), errno);
    return -1;
  }
  return (ok_flag && _running_flag) ? 0 : -1;
}

bool InstallSequence::write_chunks(int src_fd, archi::Int64 size, long weight,
                                   const std::function<int(const archi::UByte*, long)>& write) {
  float progress = float(_cur_weight) * _weight_scale;
  const float size_factor = (size == 0) ? 0.0f : 1.0f / float(size);
  _chunk_arr.resize(size_t(_chunk_size));
  for (archi::Int64 pos = 0; pos < size;) {
    const long len = long(std::min(size - pos, archi::Int64(_chunk_size)));
    long got = 0;
    while (got < len) {
      const ssize_t n = ::pread(src_fd, _chunk_arr.data() + got, size_t(len - got), off_t(pos + got));
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        ZOLT_LOG_ERROR("reading the payload failed with error %1%", n < 0 ? errno : EIO);
        return false;
      }
      got += long(n);
    }
    const int ret = write(_chunk_arr.data(), len);
    pos += len;
    progress += float(weight) * float(len) * size_factor * _weight_scale;
    report(progress);
    if (ret != 0) {
      ZOLT_LOG_ERROR("writing the payload failed with error %1%", ret);
      return false;
    }
    if (!_running_flag) {
      break;
    }
  }
  return true;
}

int InstallSequence::install_through_tool(const Install& cmd, TmpDomain domain, const std::string& target) {
  std::string tmp_folder;
  int status = 0;
  if (domain == TmpDomain_USER) {
    tmp_folder = _tmp_path_user;
  } else if (domain == TmpDomain_LOCAL) {
    tmp_folder = _tmp_path_local;
  } else {
    status = PathTool::get_temp_path(tmp_folder, target);
  }
  std::string tmp_file;
  if (status == 0) {
    status = move_to_temp(tmp_folder, cmd.rsrc, cmd.rc_id, cmd.weight, tmp_file);
  }
  bool moved_flag = false;
  if (status != 0) {
    ZOLT_LOG_ERROR("no temporary folder found for %1%", target.c_str());
  } else if ((status = move(target, tmp_file)) != 0) {
    ZOLT_LOG_ERROR("move %1% to %2% failed with error %3%", tmp_file.c_str(), target.c_str(), status);
  } else {
    moved_flag = true;
    if ((status = set_rights(target, cmd.rights)) != 0) {
      ZOLT_LOG_ERROR("set_rights %1% to %2% failed with error %3%", cmd.rights.c_str(), target.c_str(), status);
    }
  }
  if (!moved_flag && !tmp_file.empty()) {
    discard_temp(tmp_file);
  }
  return status;
}

int InstallSequence::move_to_temp(const std::string& tmp_folder, const std::string& rsrc, const std::string& rc_id,
                                  long weight, std::string& tmp_file) {
  tmp_file.clear();
  sys::Guid guid;
  guid.generate();
  const std::string tmp_path = tmp_folder + guid.to_string(false, false);

  archi::Int64 size = 0;
  const int src_fd = sys::ResourceLoader::use_instance().open(rsrc, size);
  if (src_fd < 0) {
    ZOLT_LOG_ERROR("resource %1% - %2% not found", rsrc.c_str(), rc_id.c_str());
    return -1;
  }
  if (!_running_flag) {
    ::close(src_fd);
    return -1;
  }
  ZOLT_LOG_INFO("Writing on disk, target %1%", tmp_path.c_str());
  sys::File file;
  const int open_ret = file.open(tmp_path.c_str(), sys::File::make_flags(false, true, true, true));
  if (open_ret != 0) {
    ::close(src_fd);
    ZOLT_LOG_ERROR("file.open (move_to_temp) for %1% failed with error %2%", tmp_path.c_str(), open_ret);
    return -1;
  }
  // From here on the file exists: the caller removes it unless it is moved into place.
  tmp_file = tmp_path;
  bool ok_flag = write_chunks(src_fd, size, weight, [&file](const archi::UByte* p, long len) { return file.write(p, len); });
  ::close(src_fd);
  const int close_ret = file.close();
  if (close_ret != 0) {
    ZOLT_LOG_ERROR("file.close (move_to_temp) for %1% failed with error %2%", tmp_file.c_str(), close_ret);
    ok_flag = false;
  }
  return (ok_flag && _running_flag) ? 0 : -1;
}

void InstallSequence::discard_temp(const std::string& tmp_file) {
  if (std::remove(tmp_file.c_str()) != 0) {
    ZOLT_LOG_ERROR("removing %1% failed with error %2%", tmp_file.c_str(), errno);
  }
}

int InstallSequence::move(const std::string& target, const std::string& tmp_file) {
  ZOLT_LOG_INFO("Moving %1% to %2%", tmp_file.c_str(), target.c_str());
  const int status = _engine.use_privileged_op().move(target, tmp_file);
  if (status != 0) {
    ZOLT_LOG_ERROR("Moving %1% to %2% failed with error %3%", tmp_file.c_str(), target.c_str(), status);
  }
  return status;
}

int InstallSequence::set_rights(const std::string& target, const std::string& rights) {
  ZOLT_LOG_INFO("Setting right %1% to %2%", rights.c_str(), target.c_str());
  int status = 0;
  if (rights == "r") {
    status = _engine.use_privileged_op().set_right_resource(target);
  } else if (rights == "rx") {
    status = _engine.use_privileged_op().set_right_executable(target);
  }
  if (status != 0) {
    ZOLT_LOG_ERROR("Setting right to %1% failed with error %2%", target.c_str(), status);
  }
  return status;
}

void InstallSequence::report(float progress) {
  if (!std::isfinite(progress)) {
    progress = 0.0f;
  }
  _engine.notify_progress(std::clamp(progress, 0.0f, 1.0f));
}

}  // namespace zolt::pinst
