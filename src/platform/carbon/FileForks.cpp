/*
 * Opens a file's data fork as a POSIX descriptor and gives the caller a number for it, kept in a
 * mutex-guarded table with the access mode and the current mark. Reads and writes copy the table
 * entry, turn mode and offset into an absolute position, transfer with pread or pwrite, and then
 * store the new mark. The descriptor's own file offset plays no part. The lock is held for the
 * table steps and not during the transfer itself.
 */
#include "platform/carbon/FileForks.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mark is the byte position that fsAtMark and fsFromMark start from. find_fork hands out a
// copy of this record, so a changed mark has to go back through set_mark.
struct Fork {
  int fd;
  int access;  // O_RDONLY, O_WRONLY or O_RDWR
  SInt64 mark;
};

std::mutex g_mutex;
std::unordered_map<FSIORefNum, Fork> g_forks;
FSIORefNum g_next = 1;
// Zero means no injected error; another value applies to every open fork.
std::atomic<OSErr> g_write_err{0};
std::atomic<OSErr> g_set_size_err{0};

// This mapping is separate from oserr_from_errno and differs from it: EROFS gives wPrErr here and
// vLckdErr there.
OSErr errno_to_oserr(int e) {
  switch (e) {
    case ENOENT: return fnfErr;
    case EACCES: case EPERM: return afpAccessDenied;
    case EISDIR: return notAFileErr;
    case ENOSPC: return dskFulErr;
    case EROFS: return wPrErr;
    case EMFILE: case ENFILE: return tmfoErr;
    case EINVAL: return paramErr;
    default: return ioErr;
  }
}

// FSRefMakePath also checks that the object is still there, so a stale reference fails here before
// any open.
bool ref_path(const FSRef* ref, char* path, UInt32 size, OSErr& err) {
  const OSStatus st = FSRefMakePath(ref, reinterpret_cast<UInt8*>(path), size);
  err = OSErr(st);
  return st == noErr;
}

// The data fork has the empty name, so the length alone decides and the name's characters are not
// read.
bool is_data_fork(UniCharCount len) { return len == 0; }

bool find_fork(FSIORefNum ref, Fork& out) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto it = g_forks.find(ref);
  if (it == g_forks.end()) {
    return false;
  }
  out = it->second;
  return true;
}

void set_mark(FSIORefNum ref, SInt64 mark) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto it = g_forks.find(ref);
  // A fork closed while a transfer was running is no longer in the table; its mark is then dropped
  // silently.
  if (it != g_forks.end()) {
    it->second.mark = mark;
  }
}

// The absolute offset that a position mode and offset give, or -1.
SInt64 resolve(const Fork& f, UInt16 mode, SInt64 offset) {
  SInt64 base = 0;
  // The low two bits select one of the four modes; higher bits of the mode are ignored.
  switch (mode & 3) {
    // fsAtMark ignores the offset altogether, unlike fsFromMark, which adds it.
    case fsAtMark: return f.mark;
    case fsFromStart: base = 0; break;
    case fsFromMark: base = f.mark; break;
    case fsFromLEOF: {
      struct stat st;
      if (::fstat(f.fd, &st) != 0) {
        return -1;
      }
      base = st.st_size;
      break;
    }
  }
  // The base is not negative, so just a positive offset can overflow. On a 100-byte file,
  // fsFromLEOF with -10 gives 90, while -200 gives -100 and is reported as -1.
  if ((offset > 0 && base > INT64_MAX - offset)) {
    return -1;
  }
  const SInt64 pos = base + offset;
  return pos < 0 ? -1 : pos;
}

// The checks a read or a write starts with: the fork, its access (refused_access is the mode
// that may not do it, answered with refused_err), the position and the buffer.
OSErr start_transfer(FSIORefNum ref, int refused_access, OSErr refused_err, UInt16 mode, SInt64 offset,
                     ByteCount count, const void* buffer, ByteCount* actual, Fork& f, SInt64& pos) {
  // Cleared before the first check, so that each early failure reports zero bytes moved.
  if (actual != nullptr) {
    *actual = 0;
  }
  if (!find_fork(ref, f)) {
    return rfNumErr;
  }
  // Reads pass O_WRONLY and writes pass O_RDONLY as the refused mode; a fork opened with O_RDWR
  // passes both.
  if (f.access == refused_access) {
    return refused_err;
  }
  pos = resolve(f, mode, offset);
  if (pos < 0) {
    return posErr;
  }
  if (count > 0 && buffer == nullptr) {
    return paramErr;
  }
  return noErr;
}

// The mark goes after the bytes moved, and the caller learns how many they were.
void end_transfer(FSIORefNum ref, SInt64 pos, ByteCount done, ByteCount* actual) {
  // The mark also moves after a partial transfer: 40 bytes done from position 100 leave it at 140.
  set_mark(ref, pos + SInt64(done));
  if (actual != nullptr) {
    *actual = done;
  }
}

}  // namespace

extern "C" {

OSErr FSGetDataForkName(HFSUniStr255* dataForkName) {
  if (dataForkName == nullptr) {
    return paramErr;
  }
  dataForkName->length = 0;
  return noErr;
}

// Creates nothing: it confirms that the file still exists and that the data fork is the one asked
// for.
OSErr FSCreateFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* /*forkName*/) {
  char path[PATH_MAX];
  OSErr err = noErr;
  if (ref == nullptr || !ref_path(ref, path, sizeof(path), err)) {
    return ref == nullptr ? OSErr(paramErr) : err;
  }
  return is_data_fork(forkNameLength) ? OSErr(noErr) : OSErr(errFSForkNotFound);
}

OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* /*forkName*/, SInt8 permissions,
                 FSIORefNum* forkRefNum) {
  if (ref == nullptr || forkRefNum == nullptr) {
    return paramErr;
  }
  if (!is_data_fork(forkNameLength)) {
    return errFSForkNotFound;
  }
  char path[PATH_MAX];
  OSErr err = noErr;
  if (!ref_path(ref, path, sizeof(path), err)) {
    return err;
  }
  int access = O_RDONLY;
  switch (permissions & 3) {
    case fsRdPerm: access = O_RDONLY; break;
    case fsWrPerm: access = O_WRONLY; break;
    case fsRdWrPerm: access = O_RDWR; break;
    // fsCurPerm lands here: write access is probed first, and a file that refuses it is opened for
    // reading.
    default: access = (::access(path, W_OK) == 0) ? O_RDWR : O_RDONLY; break;
  }
  const int fd = ::open(path, access | O_CLOEXEC);
  if (fd < 0) {
    return errno_to_oserr(errno);
  }
  struct stat st;
  // A directory can be opened with O_RDONLY, so the type is checked on the descriptor after the
  // open.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return notAFileErr;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  // Numbers count up from 1, and closing a fork does not give its number back.
  const FSIORefNum num = g_next++;
  g_forks[num] = Fork{fd, access, 0};
  *forkRefNum = num;
  return noErr;
}

OSErr FSReadFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset, ByteCount requestCount,
                 void* buffer, ByteCount* actualCount) {
  Fork f;
  SInt64 pos = 0;
  const OSErr start_err = start_transfer(forkRefNum, O_WRONLY, afpAccessDenied, positionMode, positionOffset,
                                         requestCount, buffer, actualCount, f, pos);
  if (start_err != noErr) {
    return start_err;
  }
  ByteCount done = 0;
  // pread may return fewer bytes than asked, so the loop goes on until the request is met, the
  // file ends or an error comes.
  while (done < requestCount) {
    const ssize_t n = ::pread(f.fd, static_cast<char*>(buffer) + done, requestCount - done, off_t(pos + SInt64(done)));
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      end_transfer(forkRefNum, pos, done, actualCount);
      return errno_to_oserr(errno);
    }
    if (n == 0) {
      break;
    }
    done += ByteCount(n);
  }
  end_transfer(forkRefNum, pos, done, actualCount);
  // Reading 16 bytes from the start of a 10-byte file gives eofErr with an actual count of 10 and
  // the mark at 10.
  return done < requestCount ? OSErr(eofErr) : OSErr(noErr);
}

OSErr FSWriteFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset, ByteCount requestCount,
                  const void* buffer, ByteCount* actualCount) {
  Fork f;
  SInt64 pos = 0;
  const OSErr start_err = start_transfer(forkRefNum, O_RDONLY, wrPermErr, positionMode, positionOffset,
                                         requestCount, buffer, actualCount, f, pos);
  if (start_err != noErr) {
    return start_err;
  }
  // The injected error comes after the argument checks and before any byte is written, so the mark
  // stays and the actual count is zero.
  if (const OSErr injected = g_write_err.load()) {
    return injected;
  }
  ByteCount done = 0;
  while (done < requestCount) {
    const ssize_t n =
        ::pwrite(f.fd, static_cast<const char*>(buffer) + done, requestCount - done, off_t(pos + SInt64(done)));
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      end_transfer(forkRefNum, pos, done, actualCount);
      return errno_to_oserr(errno);
    }
    done += ByteCount(n);
  }
  end_transfer(forkRefNum, pos, done, actualCount);
  return noErr;
}

OSErr FSGetForkSize(FSIORefNum forkRefNum, SInt64* forkSize) {
  Fork f;
  if (!find_fork(forkRefNum, f)) {
    return rfNumErr;
  }
  if (forkSize == nullptr) {
    return paramErr;
  }
  struct stat st;
  if (::fstat(f.fd, &st) != 0) {
    return errno_to_oserr(errno);
  }
  *forkSize = st.st_size;
  return noErr;
}

OSErr FSSetForkSize(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset) {
  Fork f;
  if (!find_fork(forkRefNum, f)) {
    return rfNumErr;
  }
  if (f.access == O_RDONLY) {
    return wrPermErr;
  }
  if (const OSErr injected = g_set_size_err.load()) {
    return injected;
  }
  // The new size is given like a transfer position: fsFromLEOF with -10 cuts the last 10 bytes. A
  // size beyond the end extends the file with zero bytes.
  const SInt64 size = resolve(f, positionMode, positionOffset);
  if (size < 0) {
    return posErr;
  }
  if (::ftruncate(f.fd, off_t(size)) != 0) {
    return errno_to_oserr(errno);
  }
  // A mark beyond the new end is pulled back to it: mark 100 with size 40 becomes 40.
  if (f.mark > size) {
    set_mark(forkRefNum, size);
  }
  return noErr;
}

OSErr FSCloseFork(FSIORefNum forkRefNum) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_forks.find(forkRefNum);
    if (it == g_forks.end()) {
      return rfNumErr;
    }
    fd = it->second.fd;
    // The entry goes before the descriptor is closed, so later lookups cannot reach a descriptor
    // number that the system may already have given to another file.
    g_forks.erase(it);
  }
  return ::close(fd) == 0 ? OSErr(noErr) : OSErr(ioErr);
}

void zolt_fork_fail_writes(OSErr writeErr, OSErr setSizeErr) {
  g_write_err.store(writeErr);
  g_set_size_err.store(setSizeErr);
}

}  // extern "C"
