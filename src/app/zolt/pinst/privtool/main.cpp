// privtool: the installer's file operations that the user's own rights could not do, run by the
// installer with the admin right. Exactly four commands:
//
//   privtool chmod <path> resource|executable|directory    0664, 0775, 0775
//   privtool remove <path>                                 a file, a link or an empty folder
//   privtool move <destination> <source>                   rename, over the destination
//   privtool mkdir <path>                                  one folder, 0775 less the mask
//
// Paths are absolute, without empty, "." or ".." parts. No symbolic link is followed, on the way
// or at the end: every folder on the way is opened without following links and the operation is
// made relative to the last one. The exit status is 0 or the error number (EEXIST, 17, for a
// folder that exists; EINVAL for a command line of another form).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The parts of an acceptable path, else empty.
std::vector<std::string> split(const char* path_0) {
  std::vector<std::string> parts;
  const std::string path(path_0);
  if (path.size() < 2 || path[0] != '/' || path.size() >= 4096) {
    return {};
  }
  size_t start = 1;
  for (;;) {
    const size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "." || part == "..") {
      return {};
    }
    parts.push_back(part);
    if (end == std::string::npos) {
      return parts;
    }
    start = end + 1;
  }
}

// The folder holding the path's last part, opened without following links; -1 with errno set.
int open_parent(const std::vector<std::string>& parts) {
  int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (size_t i = 0; fd >= 0 && i + 1 < parts.size(); ++i) {
    const int next = ::openat(fd, parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    ::close(fd);
    fd = next;
    errno = err;
  }
  return fd;
}

int do_chmod(int dir, const std::string& name, const char* word_0) {
  mode_t mode = 0;
  if (std::strcmp(word_0, "resource") == 0) {
    mode = 0664;
  } else if (std::strcmp(word_0, "executable") == 0 || std::strcmp(word_0, "directory") == 0) {
    mode = 0775;
  } else {
    return EINVAL;
  }
  // Files and folders only: a link is never followed, nothing else is opened.
  struct stat st;
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno;
  }
  if (S_ISLNK(st.st_mode)) {
    return ELOOP;
  }
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    return EINVAL;
  }
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return errno;
  }
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    err = EINVAL;
  } else if (::fchmod(fd, mode) != 0) {
    err = errno;
  }
  ::close(fd);
  return err;
}

int do_remove(int dir, const std::string& name) {
  if (::unlinkat(dir, name.c_str(), 0) == 0) {
    return 0;
  }
  if (errno != EISDIR) {
    return errno;
  }
  return ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int run(int argc, char** argv) {
  if (argc < 3) {
    return EINVAL;
  }
  const std::string cmd = argv[1];
  const int nbr_paths = cmd == "move" ? 2 : 1;
  const int nbr_args = cmd == "chmod" ? 2 : nbr_paths;
  if ((cmd != "chmod" && cmd != "remove" && cmd != "move" && cmd != "mkdir") || argc != 2 + nbr_args) {
    return EINVAL;
  }
  std::vector<std::string> parts[2];
  int dirs[2] = {-1, -1};
  int err = 0;
  for (int i = 0; i < nbr_paths && err == 0; ++i) {
    parts[i] = split(argv[2 + i]);
    if (parts[i].empty()) {
      err = EINVAL;
    } else if ((dirs[i] = open_parent(parts[i])) < 0) {
      err = errno;
    }
  }
  if (err == 0) {
    const std::string& name = parts[0].back();
    if (cmd == "chmod") {
      err = do_chmod(dirs[0], name, argv[3]);
    } else if (cmd == "remove") {
      err = do_remove(dirs[0], name);
    } else if (cmd == "mkdir") {
      err = ::mkdirat(dirs[0], name.c_str(), 0775) == 0 ? 0 : errno;
    } else {
      err = ::renameat(dirs[1], parts[1].back().c_str(), dirs[0], name.c_str()) == 0 ? 0 : errno;
    }
  }
  for (int fd : dirs) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  return err;
}

}  // namespace

int main(int argc, char** argv) {
  const int err = run(argc, argv);
  if (err != 0) {
    std::fprintf(stderr, "privtool %s: %s\n", argc > 1 ? argv[1] : "", std::strerror(err));
  }
  return err > 255 ? 255 : err;
}
