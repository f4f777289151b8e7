/*
 * Implements File Manager references, catalog queries, iteration, creation, deletion, moves and
 * copies over POSIX calls. A reference holds a slot in a process-wide path table plus the device
 * and inode numbers seen when it was made. resolve turns it back into a path and rejects it when
 * nothing, or an object with other numbers, is there now. An object that is renamed is therefore
 * not followed: its old reference fails with fnfErr, and the caller needs the new one from the
 * move. Failures of system calls become result codes through oserr_from_errno.
 */
#include "platform/carbon/Files.h"

#include "platform/carbon/FilesInternal.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform_carbon {

namespace {

// The result codes as OSErr, so that they mix in conditional expressions.
constexpr OSErr kNoErr = noErr;

constexpr UInt32 kRefMagic = 0x7A667372;  // 'zfsr'

// What an FSRef holds; the rest of its 80 bytes stays zero.
struct RefData {
  // Tells a reference made here from zeroed or foreign bytes, such as the zeroed parent reference
  // given for the root.
  UInt32 magic;
  UInt32 slot;  // 1-based index into the path table
  // Device and inode identify the object itself, so that another one later put at the same path
  // can be told from it.
  UInt64 dev;
  UInt64 ino;
};
// make_ref and resolve copy this struct bytewise into and out of the opaque FSRef, so it has to
// fit.
static_assert(sizeof(RefData) <= sizeof(FSRef), "FSRef too small");

// Absolute paths by slot; a slot, once given, keeps its path for the life of the process. The
// table is never destroyed, so references stay usable while other statics shut down.
class PathTable {
public:
  // Equal paths share a slot. The slot is the table's size after the push, so the first path gets
  // 1 and 0 stays free to mean none.
  UInt32 intern(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _index.find(path);
    if (it != _index.end()) {
      return it->second;
    }
    _paths.push_back(path);
    UInt32 slot = static_cast<UInt32>(_paths.size());
    _index.emplace(path, slot);
    return slot;
  }

  bool lookup(UInt32 slot, std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (slot == 0 || slot > _paths.size()) {
      return false;
    }
    // The path is copied out while the lock is held, so the caller can use it after another thread
    // has added paths.
    path = _paths[slot - 1];
    return true;
  }

  // Volume reference numbers for device numbers: -100, -101, ... in order of first use.
  FSVolumeRefNum volume_of(UInt64 dev) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _volumes.find(dev);
    if (it != _volumes.end()) {
      return it->second;
    }
    // The remainder keeps the numbers between -100 and -30099, within a signed 16-bit range; after
    // 30000 devices they repeat.
    FSVolumeRefNum v = static_cast<FSVolumeRefNum>(-100 - static_cast<int>(_volumes.size() % 30000));
    _volumes.emplace(dev, v);
    return v;
  }

private:
  std::mutex _mutex;
  std::deque<std::string> _paths;
  std::unordered_map<std::string, UInt32> _index;
  std::map<UInt64, FSVolumeRefNum> _volumes;
};

PathTable& paths() {
  static PathTable* table = new PathTable;
  return *table;
}

// Gives one spelling, and so one slot, for "/a//" and "/a"; the root stays "/".
std::string strip_trailing_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

// The root already ends in a slash, so joining it plainly would give "//name".
std::string join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string base_name(const std::string& path) {
  if (path == "/") {
    return "/";
  }
  size_t pos = path.rfind('/');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

// "/a/b" gives "/a", and "/a" gives "/" rather than an empty string.
std::string dir_name(const std::string& path) {
  size_t pos = path.rfind('/');
  if (pos == std::string::npos) {
    return ".";
  }
  return pos == 0 ? "/" : path.substr(0, pos);
}

void make_ref(const std::string& path, const struct stat& st, FSRef* ref) {
  RefData d{};
  d.magic = kRefMagic;
  d.slot = paths().intern(path);
  d.dev = static_cast<UInt64>(st.st_dev);
  d.ino = static_cast<UInt64>(st.st_ino);
  // The bytes after RefData are cleared, so two references to the same path and object are equal
  // byte for byte.
  std::memset(ref, 0, sizeof(FSRef));
  std::memcpy(ref, &d, sizeof(d));
}

// The path of a reference and the object's status; fails when the object is gone.
OSErr resolve(const FSRef* ref, std::string& path, struct stat& st) {
  if (ref == nullptr) {
    return paramErr;
  }
  RefData d;
  std::memcpy(&d, ref, sizeof(d));
  // The tag is tested before the slot is looked up. A failure here means that the bytes are no
  // reference, as opposed to fnfErr below for an object that is gone or replaced.
  if (d.magic != kRefMagic || !paths().lookup(d.slot, path)) {
    return errFSBadFSRef;
  }
  if (::lstat(path.c_str(), &st) != 0 || static_cast<UInt64>(st.st_dev) != d.dev ||
      static_cast<UInt64>(st.st_ino) != d.ino) {
    return fnfErr;
  }
  return noErr;
}

OSErr resolve_folder(const FSRef* ref, std::string& path) {
  struct stat st;
  OSErr err = resolve(ref, path, st);
  if (err != noErr) {
    return err;
  }
  // resolve uses lstat, so a reference to a symbolic link is refused here even when the link leads
  // to a folder.
  return S_ISDIR(st.st_mode) ? kNoErr : static_cast<OSErr>(errFSNotAFolder);
}

// A name must stay one component of its folder: "..", or a slash inside it, would reach elsewhere.
// NAME_MAX counts UTF-8 bytes, so 200 two-byte letters (400 bytes) fail although they are under
// 255 UTF-16 units.
bool is_valid_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name.size() <= NAME_MAX;
}

OSErr name_from_unicode(UniCharCount length, const UniChar* chars, std::string& name) {
  if (chars == nullptr || length == 0 || length > 255) {
    return bdNamErr;
  }
  // Unpaired surrogates have become U+FFFD by the time the name is checked.
  name = utf8_from_utf16(chars, length);
  return is_valid_name(name) ? kNoErr : static_cast<OSErr>(bdNamErr);
}

// The path of a new child of a folder, named in UTF-16.
OSErr child_path(const FSRef* parent, UniCharCount length, const UniChar* chars, std::string& path) {
  // The folder must exist; the child need not, so both creation and lookup can use this.
  std::string folder;
  OSErr err = resolve_folder(parent, folder);
  if (err != noErr) {
    return err;
  }
  std::string child;
  err = name_from_unicode(length, chars, child);
  if (err != noErr) {
    return err;
  }
  path = join(folder, child);
  return noErr;
}

OSErr name_from_cfstring(CFStringRef str, const std::string& fallback, std::string& name) {
  // A null string means that the object keeps its present name.
  if (str == nullptr) {
    name = fallback;
    return noErr;
  }
  CFIndex length = CFStringGetLength(str);
  if (length <= 0 || length > 255) {
    return bdNamErr;
  }
  // The buffer is sized for the worst UTF-8 expansion plus the terminator.
  std::vector<char> buffer(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8)) + 1);
  if (!CFStringGetCString(str, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8)) {
    return bdNamErr;
  }
  name = buffer.data();
  return is_valid_name(name) ? kNoErr : static_cast<OSErr>(bdNamErr);
}

bool has_bundle_extension(const std::string& name) {
  static const char* const kExtensions[] = {".app", ".bundle", ".component", ".framework",
                                            ".plugin", ".vst", ".vst3"};
  for (const char* ext : kExtensions) {
    size_t n = std::strlen(ext);
    // The name must be longer than the extension, so a folder called just ".app" does not count;
    // case is ignored.
    if (name.size() > n && strcasecmp(name.c_str() + name.size() - n, ext) == 0) {
      return true;
    }
  }
  return false;
}

// Seconds since 1 January 1904, UTC, with a 1/65536 s fraction; earlier times give zero.
UTCDateTime utc_from_timespec(SInt64 sec, UInt32 nsec) {
  constexpr SInt64 kOffset1904 = 2082844800;  // 1904-01-01 to 1970-01-01
  UTCDateTime t;
  std::memset(&t, 0, sizeof(t));
  // The Unix epoch itself becomes 2082844800, which still fits lowSeconds; highSeconds takes what
  // goes beyond 32 bits.
  SInt64 s = sec + kOffset1904;
  if (s < 0) {
    return t;
  }
  t.highSeconds = static_cast<UInt16>((static_cast<UInt64>(s) >> 32) & 0xFFFF);
  t.lowSeconds = static_cast<UInt32>(static_cast<UInt64>(s) & 0xFFFFFFFFu);
  // Scales nanoseconds to 1/65536 s: 500000000 gives 32768. Widening to 64 bits first keeps the
  // shift from overflowing.
  t.fraction = static_cast<UInt16>((static_cast<UInt64>(nsec) << 16) / 1000000000u);
  return t;
}

void fill_name(const std::string& path, HFSUniStr255* name) {
  std::string base = base_name(path);
  // Names beyond 255 UTF-16 units are cut, and the length field holds the units really written.
  name->length = static_cast<UInt16>(utf16_from_utf8(base, name->unicode, 255));
}

// Fills the fields selected by the bitmap and leaves the others as the caller had them. A symbolic
// link is described itself, not its target.
OSErr fill_catalog(const std::string& path, FSCatalogInfoBitmap which, FSCatalogInfo* ci) {
  struct statx sx;
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
    return oserr_from_errno(errno);
  }
  const bool is_dir = S_ISDIR(sx.stx_mode);
  if (which & kFSCatInfoTextEncoding) {
    ci->textEncodingHint = 0;
  }
  if (which & kFSCatInfoNodeFlags) {
    UInt16 flags = 0;
    if (is_dir) {
      flags |= kFSNodeIsDirectoryMask;
    }
    // The locked flag follows the owner's write bit, not whether this process may write.
    if ((sx.stx_mode & S_IWUSR) == 0) {
      flags |= kFSNodeLockedMask;
    }
    ci->nodeFlags = flags;
  }
  if (which & kFSCatInfoVolume) {
    // Major and minor numbers are packed into one 64-bit key, so that each device keeps its volume
    // number.
    ci->volume = paths().volume_of((static_cast<UInt64>(sx.stx_dev_major) << 32) | sx.stx_dev_minor);
  }
  if (which & kFSCatInfoParentDirID) {
    struct stat parent;
    // The parent's identifier is the low 32 bits of its inode number, the same form as nodeID
    // below, so the two can be compared.
    ci->parentDirID = ::lstat(dir_name(path).c_str(), &parent) == 0 ? static_cast<UInt32>(parent.st_ino) : 0;
  }
  if (which & kFSCatInfoNodeID) {
    ci->nodeID = static_cast<UInt32>(sx.stx_ino);
  }
  if (which & kFSCatInfoSharingFlags) {
    ci->sharingFlags = 0;
  }
  if (which & kFSCatInfoUserPrivs) {
    ci->userPrivileges = 0;
  }
  if (which & kFSCatInfoCreateDate) {
    // Not every file system records a birth time; the modification time stands in when the
    // returned mask lacks it.
    const statx_timestamp& b = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
    ci->createDate = utc_from_timespec(b.tv_sec, b.tv_nsec);
  }
  if (which & kFSCatInfoContentMod) {
    ci->contentModDate = utc_from_timespec(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
  }
  if (which & kFSCatInfoAttrMod) {
    ci->attributeModDate = utc_from_timespec(sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec);
  }
  if (which & kFSCatInfoAccessDate) {
    ci->accessDate = utc_from_timespec(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
  }
  if (which & kFSCatInfoBackupDate) {
    // This input cancels the 1904 offset exactly, giving a zero date.
    ci->backupDate = utc_from_timespec(-2082844800, 0);
  }
  if (which & kFSCatInfoPermissions) {
    FSPermissionInfo p{};
    p.userID = sx.stx_uid;
    p.groupID = sx.stx_gid;
    p.mode = static_cast<UInt16>(sx.stx_mode);
    std::memcpy(ci->permissions, &p, sizeof(p));
  }
  if (which & kFSCatInfoFinderInfo) {
    std::memset(ci->finderInfo, 0, sizeof(ci->finderInfo));
    // A folder is marked as a bundle by its extension alone; its contents are not examined.
    if (is_dir && has_bundle_extension(base_name(path))) {
      FolderInfo fi{};
      fi.finderFlags = kHasBundle;
      std::memcpy(ci->finderInfo, &fi, sizeof(fi));
    }
  }
  if (which & kFSCatInfoFinderXInfo) {
    std::memset(ci->extFinderInfo, 0, sizeof(ci->extFinderInfo));
  }
  if (which & kFSCatInfoValence) {
    ci->valence = 0;
  }
  if (which & kFSCatInfoDataSizes) {
    ci->dataLogicalSize = is_dir ? 0 : sx.stx_size;
    // stx_blocks counts 512-byte units whatever the file system's block size: 8 blocks are 4096
    // bytes.
    ci->dataPhysicalSize = is_dir ? 0 : sx.stx_blocks * 512;
  }
  if (which & kFSCatInfoRsrcSizes) {
    ci->rsrcLogicalSize = 0;
    ci->rsrcPhysicalSize = 0;
  }
  return noErr;
}

int remove_entry(const char* path, const struct stat*, int type, struct FTW*) {
  // With FTW_DEPTH a directory arrives as FTW_DP after its contents, so it is empty by the time
  // rmdir runs. A non-zero result stops the walk.
  return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

// Removes a tree without following links (a partial copy).
void remove_tree(const std::string& path) {
  ::nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

OSErr copy_file_contents(const std::string& src, const std::string& dst, const struct stat& st) {
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    return oserr_from_errno(errno);
  }
  // O_EXCL refuses a name that appeared meanwhile, and mode 0600 keeps the copy private to its
  // owner until the source's mode is applied.
  int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    OSErr err = oserr_from_errno(errno);
    ::close(in);
    return err;
  }
  OSErr err = noErr;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      err = oserr_from_errno(errno);
      break;
    }
    if (n == 0) {
      break;
    }
    // write may take less than it was given, so the rest of the block is offered again from where
    // it stopped.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) {
          continue;
        }
        err = oserr_from_errno(errno);
        break;
      }
      done += w;
    }
    if (err != noErr) {
      break;
    }
  }
  if (err == noErr) {
    // Times and mode are set after the last write, since writing would change the modification
    // time again.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::fchmod(out, st.st_mode & 07777);
    ::futimens(out, times);
  }
  // A delayed write error may first show at close, so it counts, unless an earlier error is
  // already being reported.
  if (::close(out) != 0 && err == noErr) {
    err = oserr_from_errno(errno);
  }
  ::close(in);
  return err;
}

// Copies one object and, for a folder, its contents by recursion. On an error the partial result
// stays on disk, and FSCopyObjectSync clears it away.
OSErr copy_node(const std::string& src, const std::string& dst) {
  struct stat st;
  if (::lstat(src.c_str(), &st) != 0) {
    return oserr_from_errno(errno);
  }
  if (S_ISLNK(st.st_mode)) {
    // readlink adds no terminator, hence the extra byte. The link's text is copied unchanged, so a
    // relative link is then read from its new place.
    std::vector<char> target(PATH_MAX + 1);
    ssize_t n = ::readlink(src.c_str(), target.data(), PATH_MAX);
    if (n < 0) {
      return oserr_from_errno(errno);
    }
    target[static_cast<size_t>(n)] = '\0';
    return ::symlink(target.data(), dst.c_str()) == 0 ? kNoErr : oserr_from_errno(errno);
  }
  if (S_ISREG(st.st_mode)) {
    return copy_file_contents(src, dst, st);
  }
  if (!S_ISDIR(st.st_mode)) {
    return paramErr;  // devices, pipes and sockets are not copied
  }
  // The owner needs write access while the children are made, even if the source folder is
  // read-only; its real mode comes at the end.
  if (::mkdir(dst.c_str(), 0700) != 0) {
    return oserr_from_errno(errno);
  }
  DIR* dir = ::opendir(src.c_str());
  if (dir == nullptr) {
    return oserr_from_errno(errno);
  }
  OSErr err = noErr;
  while (struct dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) {
      continue;
    }
    // The first failing child ends the loop and its error becomes the folder's.
    err = copy_node(join(src, e->d_name), join(dst, e->d_name));
    if (err != noErr) {
      break;
    }
  }
  ::closedir(dir);
  if (err == noErr) {
    // Done after the children, because adding entries changes the folder's modification time and
    // the final mode may forbid adding them.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::chmod(dst.c_str(), st.st_mode & 07777);
    ::utimensat(AT_FDCWD, dst.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  return err;
}

// Uses lstat, so a dangling symbolic link counts as existing and its name as taken.
bool lexists(const std::string& path, struct stat* st = nullptr) {
  struct stat s;
  bool found = ::lstat(path.c_str(), &s) == 0;
  if (found && st != nullptr) {
    *st = s;
  }
  return found;
}

// The character after the prefix must be a slash: "/a/bc" is not inside "/a/b", though its text
// begins with it.
bool is_inside_text(const std::string& path, const std::string& folder) {
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            (folder == "/" || path[folder.size()] == '/'));
}

// Whether folder/name lies in the tree of root (root itself included), links resolved.
bool is_inside(const std::string& folder, const std::string& name, const std::string& root) {
  // The folder is resolved without the name, since realpath would fail for a destination that does
  // not exist yet. If either path cannot be resolved, the plain text is compared.
  char folder_real[PATH_MAX];
  char root_real[PATH_MAX];
  if (::realpath(folder.c_str(), folder_real) == nullptr || ::realpath(root.c_str(), root_real) == nullptr) {
    return is_inside_text(join(folder, name), root);
  }
  return is_inside_text(join(folder_real, name), root_real);
}

// Where a move or a copy goes: the source, the destination folder and the name there (the
// source's own when none is given).
struct Transfer {
  std::string src;
  struct stat src_st;
  std::string folder;
  struct stat dir_st;
  std::string name;
  std::string dst;  // folder/name
};

// Checks the source before the destination and fills the Transfer as it goes, so its fields are
// complete just when noErr comes back. Whether the destination name is already taken is left to
// the callers.
OSErr resolve_transfer(const FSRef* source, const FSRef* dest_dir, CFStringRef dest_name, Transfer& t) {
  OSErr err = resolve(source, t.src, t.src_st);
  if (err != noErr) {
    return err;
  }
  err = resolve(dest_dir, t.folder, t.dir_st);
  if (err != noErr) {
    return err;
  }
  if (!S_ISDIR(t.dir_st.st_mode)) {
    return errFSNotAFolder;
  }
  err = name_from_cfstring(dest_name, base_name(t.src), t.name);
  if (err != noErr) {
    return err;
  }
  t.dst = join(t.folder, t.name);
  return noErr;
}

}  // namespace

OSErr fsref_from_path(const std::string& path_in, FSRef* ref) {
  if (ref == nullptr || path_in.empty()) {
    return paramErr;
  }
  std::string path = strip_trailing_slashes(path_in);
  struct stat st;
  // lstat keeps a final symbolic link as the object, whereas FSPathMakeRef resolves links first.
  if (::lstat(path.c_str(), &st) != 0) {
    return oserr_from_errno(errno);
  }
  make_ref(path, st, ref);
  return noErr;
}

// More than a table lookup: the object must still be at the path with the same device and inode
// numbers.
OSErr fsref_to_path(const FSRef* ref, std::string& path) {
  struct stat st;
  return resolve(ref, path, st);
}

// Several causes share a code: a folder that is not empty and a busy file both give fBsyErr, and
// unlisted values give ioErr.
OSErr oserr_from_errno(int err) {
  switch (err) {
    case 0:
      return noErr;
    case ENOENT:
      return fnfErr;
    case ENOTDIR:
      return dirNFErr;
    case EEXIST:
      return dupFNErr;
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
      return fBsyErr;
    case EACCES:
    case EPERM:
      return afpAccessDenied;
    case EROFS:
      return vLckdErr;
    case ENOSPC:
    case EDQUOT:
      return dskFulErr;
    case EXDEV:
      return diffVolErr;
    case ENAMETOOLONG:
    case ELOOP:
      return bdNamErr;
    case EINVAL:
      return paramErr;
    case ENOMEM:
      return memFullErr;
    case EMFILE:
    case ENFILE:
      return tmfoErr;
    case EISDIR:
      return notAFileErr;
    default:
      return ioErr;
  }
}

// Makes each missing folder along an absolute path, from the top down: "/a/b" tries "/a" and then
// "/a/b". Folders made before a failure stay.
OSErr make_folders(const std::string& path) {
  if (path.empty() || path[0] != '/') {
    return paramErr;
  }
  size_t pos = 1;
  for (;;) {
    size_t next = path.find('/', pos);
    std::string part = path.substr(0, next);
    if (!part.empty() && part != "/" && ::mkdir(part.c_str(), 0777) != 0) {
      int e = errno;
      struct stat st;
      // An existing entry is fine if it is a folder; stat follows links, so a link to a folder
      // passes too. errno was saved first because stat may change it.
      if (e != EEXIST || ::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return e == EEXIST ? static_cast<OSErr>(errFSNotAFolder) : oserr_from_errno(e);
      }
    }
    if (next == std::string::npos) {
      return noErr;
    }
    pos = next + 1;
  }
}

std::string utf8_from_utf16(const UniChar* chars, size_t count) {
  std::string out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    UInt32 c = chars[i];
    // A high and a low surrogate join into one code point: D83D DE00 gives 0x10000 + (0x3D << 10)
    // + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner has no valid UTF-8 form and becomes U+FFFD.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Returns the number of UTF-16 units written, without a terminator, and stops at the first
// character that does not fit in max_units.
size_t utf16_from_utf8(const std::string& text, UniChar* out, size_t max_units) {
  size_t n = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    UInt32 c = *p;
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len != 0 && static_cast<size_t>(end - p) >= len;
    if (ok && len > 1) {
      // Removes the length bits from the lead byte: the mask is 0x1F for two bytes, 0x0F for three
      // and 0x07 for four.
      c &= (0xFFu >> (len + 1));
      for (size_t k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        c = (c << 6) | (p[k] & 0x3F);
      }
      // The smallest value that needs each length. It rejects overlong forms: C0 80 decodes to 0,
      // which is below 0x80.
      static const UInt32 kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = ok && c >= kMin[len] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    }
    if (!ok) {
      c = 0xFFFD;
      // Skipping one byte lets decoding pick up again at the next valid lead byte, so C0 80 yields
      // two replacement characters.
      len = 1;
    }
    p += len;
    if (c >= 0x10000) {
      // A surrogate pair is written whole or not at all, so the output does not end in half a
      // character.
      if (n + 2 > max_units) {
        break;
      }
      out[n++] = static_cast<UniChar>(0xD800 + ((c - 0x10000) >> 10));
      out[n++] = static_cast<UniChar>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      if (n + 1 > max_units) {
        break;
      }
      out[n++] = static_cast<UniChar>(c);
    }
  }
  return n;
}

}  // namespace platform_carbon

using namespace platform_carbon;

// dir is null exactly when opening the folder failed, and open_err then holds the reason.
struct OpaqueFSIterator {
  std::string path;
  DIR* dir;
  OSErr open_err;  // reported by the first fetch
};

extern "C" {

OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory) {
  if (path == nullptr || ref == nullptr) {
    return paramErr;
  }
  const char* p = reinterpret_cast<const char*>(path);
  if (*p == '\0') {
    return fnfErr;
  }
  char resolved[PATH_MAX];
  // realpath makes the path absolute and resolves its links, so different spellings of one path
  // lead to the same table slot.
  if (::realpath(p, resolved) == nullptr) {
    return oserr_from_errno(errno);
  }
  struct stat st;
  if (::lstat(resolved, &st) != 0) {
    return oserr_from_errno(errno);
  }
  make_ref(resolved, st, ref);
  if (isDirectory != nullptr) {
    *isDirectory = S_ISDIR(st.st_mode) ? TRUE : FALSE;
  }
  return noErr;
}

OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize) {
  if (path == nullptr) {
    return paramErr;
  }
  std::string p;
  OSErr err = fsref_to_path(ref, p);
  if (err != noErr) {
    return err;
  }
  // The size includes the terminator: "/a" needs 3 bytes. A path that is too long is refused, not
  // cut.
  if (p.size() + 1 > maxPathSize) {
    return paramErr;
  }
  std::memcpy(path, p.c_str(), p.size() + 1);
  return noErr;
}

// Each output is optional and may be null. The reference is resolved first, so a stale one fails
// before any output is written.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpecPtr fsSpec, FSRef* parentRef) {
  std::string path;
  struct stat st;
  OSErr err = resolve(ref, path, st);
  if (err != noErr) {
    return err;
  }
  if (catalogInfo != nullptr && whichInfo != kFSCatInfoNone) {
    err = fill_catalog(path, whichInfo, catalogInfo);
    if (err != noErr) {
      return err;
    }
  }
  if (outName != nullptr) {
    fill_name(path, outName);
  }
  if (fsSpec != nullptr) {
    std::memset(fsSpec, 0, sizeof(FSSpec));
  }
  if (parentRef != nullptr) {
    std::memset(parentRef, 0, sizeof(FSRef));
    // The root has no parent, so its parent reference stays zeroed, and resolve answers
    // errFSBadFSRef for it.
    if (path != "/") {
      err = fsref_from_path(dir_name(path), parentRef);
      if (err != noErr) {
        return err;
      }
    }
  }
  return noErr;
}

OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name, TextEncoding,
                         FSRef* newRef) {
  if (newRef == nullptr) {
    return paramErr;
  }
  std::string path;
  OSErr err = child_path(parentRef, nameLength, name, path);
  if (err != noErr) {
    return err;
  }
  // The name is looked up on disk here, so a child that does not exist gives fnfErr.
  return fsref_from_path(path, newRef);
}

OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap, const FSCatalogInfo*, FSRef* newRef, FSSpecPtr newSpec) {
  std::string path;
  OSErr err = child_path(parentRef, nameLength, name, path);
  if (err != noErr) {
    return err;
  }
  // O_EXCL makes an existing name fail with dupFNErr instead of opening that file. The catalog
  // information passed in is not applied.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    return oserr_from_errno(errno);
  }
  ::close(fd);
  if (newSpec != nullptr) {
    std::memset(newSpec, 0, sizeof(FSSpec));
  }
  return newRef != nullptr ? fsref_from_path(path, newRef) : kNoErr;
}

OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap, const FSCatalogInfo*, FSRef* newRef, FSSpecPtr newSpec,
                               UInt32* newDirID) {
  std::string path;
  OSErr err = child_path(parentRef, nameLength, name, path);
  if (err != noErr) {
    return err;
  }
  if (::mkdir(path.c_str(), 0777) != 0) {
    return oserr_from_errno(errno);
  }
  if (newSpec != nullptr) {
    std::memset(newSpec, 0, sizeof(FSSpec));
  }
  struct stat st;
  if (newDirID != nullptr) {
    *newDirID = ::lstat(path.c_str(), &st) == 0 ? static_cast<UInt32>(st.st_ino) : 0;
  }
  return newRef != nullptr ? fsref_from_path(path, newRef) : kNoErr;
}

OSErr FSDeleteObject(const FSRef* ref) {
  std::string path;
  struct stat st;
  OSErr err = resolve(ref, path, st);
  if (err != noErr) {
    return err;
  }
  if (path == "/") {
    return fBsyErr;
  }
  int rc = S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
  if (rc != 0) {
    return errno == EEXIST ? static_cast<OSErr>(fBsyErr) : oserr_from_errno(errno);
  }
  return noErr;
}

OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator) {
  if (iterator == nullptr) {
    return paramErr;
  }
  *iterator = nullptr;
  if (iteratorFlags != kFSIterateFlat) {
    return paramErr;
  }
  std::string path;
  OSErr err = resolve_folder(container, path);
  if (err != noErr) {
    return err;
  }
  DIR* dir = ::opendir(path.c_str());
  OSErr open_err = dir == nullptr ? oserr_from_errno(errno) : kNoErr;
  *iterator = new OpaqueFSIterator{path, dir, open_err};
  return noErr;
}

OSErr FSCloseIterator(FSIterator iterator) {
  if (iterator == nullptr) {
    return paramErr;
  }
  if (iterator->dir != nullptr) {
    ::closedir(iterator->dir);
  }
  delete iterator;
  return noErr;
}

OSErr FSGetCatalogInfoBulk(FSIterator iterator, ItemCount maximumObjects, ItemCount* actualObjects,
                           Boolean* containerChanged, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos,
                           FSRef* refs, FSSpecPtr specs, HFSUniStr255* names) {
  if (actualObjects != nullptr) {
    *actualObjects = 0;
  }
  if (containerChanged != nullptr) {
    *containerChanged = FALSE;
  }
  if (iterator == nullptr || actualObjects == nullptr || maximumObjects == 0) {
    return paramErr;
  }
  if (iterator->open_err != noErr) {
    return iterator->open_err;
  }
  ItemCount n = 0;
  while (n < maximumObjects) {
    errno = 0;
    struct dirent* e = ::readdir(iterator->dir);
    if (e == nullptr) {
      if (errno != 0 && n == 0) {
        return oserr_from_errno(errno);
      }
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) {
      continue;
    }
    std::string path = join(iterator->path, e->d_name);
    FSRef ref;
    if (fsref_from_path(path, &ref) != noErr) {
      continue;  // gone since it was listed
    }
    if (catalogInfos != nullptr && whichInfo != kFSCatInfoNone &&
        fill_catalog(path, whichInfo, &catalogInfos[n]) != noErr) {
      continue;
    }
    if (refs != nullptr) {
      refs[n] = ref;
    }
    if (specs != nullptr) {
      std::memset(&specs[n], 0, sizeof(FSSpec));
    }
    if (names != nullptr) {
      fill_name(path, &names[n]);
    }
    ++n;
  }
  *actualObjects = n;
  return n == 0 ? static_cast<OSErr>(errFSNoMoreItems) : kNoErr;
}

OSStatus FSMoveObjectSync(const FSRef* source, const FSRef* destDir, CFStringRef destName, FSRef* target,
                          OptionBits options) {
  Transfer t;
  OSErr err = resolve_transfer(source, destDir, destName, t);
  if (err != noErr) {
    return err;
  }
  if (t.src_st.st_dev != t.dir_st.st_dev) {
    return diffVolErr;
  }
  if (lexists(t.dst) && (options & kFSFileOperationOverwrite) == 0) {
    return dupFNErr;
  }
  if (S_ISDIR(t.src_st.st_mode) && t.dst != t.src && is_inside(t.folder, t.name, t.src)) {
    return badMovErr;
  }
  if (::rename(t.src.c_str(), t.dst.c_str()) != 0) {
    return errno == EINVAL ? static_cast<OSErr>(badMovErr) : oserr_from_errno(errno);
  }
  return target != nullptr ? fsref_from_path(t.dst, target) : kNoErr;
}

OSStatus FSCopyObjectSync(const FSRef* source, const FSRef* destDir, CFStringRef destName, FSRef* target,
                          OptionBits options) {
  Transfer t;
  OSErr err = resolve_transfer(source, destDir, destName, t);
  if (err != noErr) {
    return err;
  }
  if (S_ISDIR(t.src_st.st_mode) && is_inside(t.folder, t.name, t.src)) {
    return badMovErr;
  }
  struct stat dst_st;
  if (lexists(t.dst, &dst_st)) {
    if ((options & kFSFileOperationOverwrite) == 0 || S_ISDIR(dst_st.st_mode) || S_ISDIR(t.src_st.st_mode) ||
        (dst_st.st_dev == t.src_st.st_dev && dst_st.st_ino == t.src_st.st_ino)) {
      return dupFNErr;
    }
    if (::unlink(t.dst.c_str()) != 0) {
      return oserr_from_errno(errno);
    }
  }
  err = copy_node(t.src, t.dst);
  if (err != noErr) {
    if (err != dupFNErr) {  // not when someone else made the name meanwhile
      remove_tree(t.dst);
    }
    return err;
  }
  return target != nullptr ? fsref_from_path(t.dst, target) : kNoErr;
}

}  // extern "C"
