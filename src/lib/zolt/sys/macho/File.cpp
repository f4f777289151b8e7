#include "zolt/sys/File.h"

#include "zolt/sys/macho/FileImpl.h"
#include "zolt/zdbg/Log.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace zolt::sys {

namespace {

// Linux has no O_EXLOCK: the exclusive lock is taken with flock right after the open, without
// waiting, as the flag does together with O_NONBLOCK.
int open_locked(const char* path_0, int open_mode, mode_t file_mode, bool lock_flag) {
  const int fd = ::open(path_0, open_mode, file_mode);
  if (fd < 0 || !lock_flag) {
    return fd;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

}  // namespace

File::File() : _impl_ptr(new FileImpl) {}

File::~File() {
  if (_impl_ptr->_stream_ptr != nullptr) {
    close();
  }
  delete _impl_ptr;
  _impl_ptr = nullptr;
}

long File::make_flags(bool read_flag, bool write_flag, bool create_flag, bool erase_flag) {
  return (read_flag ? long(Flag_READ) : 0) | (write_flag ? long(Flag_WRITE) : 0) |
         (create_flag ? long(Flag_CREATE) : 0) | (erase_flag ? long(Flag_ERASE) : 0);
}

int File::open(const char* path_0, long flags) {
  bool read_flag = (flags & Flag_READ) != 0;
  const bool write_flag = (flags & Flag_WRITE) != 0;
  const bool create_flag = (flags & Flag_CREATE) != 0;
  const bool erase_flag = (flags & Flag_ERASE) != 0;

  int open_mode = O_RDONLY | O_NOFOLLOW | O_NONBLOCK;
  mode_t file_mode = 0;
  bool failed_flag = false;

  if (write_flag) {
    read_flag = true;
    open_mode = O_RDWR | O_NONBLOCK | O_NOFOLLOW;
    if (create_flag) {
      // O_EXCL only has a meaning together with O_CREAT.
      open_mode |= O_CREAT | O_EXCL;
      file_mode = 0600;
    }
    if (erase_flag) {
      open_mode |= O_TRUNC;
    }
  } else {
    if (!read_flag) {
      ZOLT_LOG_ERROR("Cannot open with no read and no write permission");
      failed_flag = true;
    }
    if (create_flag || erase_flag) {
      ZOLT_LOG_ERROR("We forbid opening a file with create or erase flags if no write flag.");
      failed_flag = true;
    }
  }

  if (_impl_ptr->_stream_ptr != nullptr) {
    ZOLT_LOG_ERROR("self already opened");
    return Err_OPEN;
  }
  if (failed_flag) {
    return Err_OPEN;
  }

  ::umask(042);

  int fd = -1;
  if (file_mode != 0) {
    fd = open_locked(path_0, open_mode, file_mode, write_flag);
    if (fd < 0) {
      // Most often the file exists already: open it as it is.
      open_mode &= ~(O_CREAT | O_EXCL);
    }
  }
  if (fd < 0) {
    fd = open_locked(path_0, open_mode, 0, write_flag);
    if (fd < 0) {
      const int err = errno;
      ZOLT_LOG_ERROR("::open () failed. File : %1%. errno : %2% - %3% open flags : %4X%", path_0, err,
                     std::strerror(err), open_mode);
      return Err_OPEN;
    }
  }

  const char* stream_mode_0 = write_flag ? "r+" : "r";
  FILE* stream_ptr = ::fdopen(fd, stream_mode_0);
  if (stream_ptr == nullptr) {
    const int err = errno;
    ::close(fd);
    ZOLT_LOG_ERROR("::fopen () failed. File : %1%. errno : %2% - %3% open flags : %4%", path_0, err,
                   std::strerror(err), stream_mode_0);
    return Err_OPEN;
  }

  _impl_ptr->_stream_ptr = stream_ptr;
  _impl_ptr->_path = path_0;
  _impl_ptr->_flags = flags | (read_flag ? long(Flag_READ) : 0);
  return 0;
}

int File::read(archi::UByte* buffer_ptr, long count) {
  FILE* const stream_ptr = _impl_ptr->_stream_ptr;
  if (stream_ptr == nullptr) {
    ZOLT_LOG_ERROR("File is not opened");
    return Err_NOT_OPEN;
  }
  const size_t nbr_read = ::fread(buffer_ptr, 1, size_t(count), stream_ptr);
  if (nbr_read == size_t(count)) {
    return 0;
  }
  if (::feof(stream_ptr)) {
    ZOLT_LOG_ERROR("read(): Attempt to read file \"%1%\" past its end. Requested %2% bytes, read %3%.",
                   _impl_ptr->_path.c_str(), int64_t(count), int64_t(nbr_read));
    return Err_END_OF_FILE;
  }
  ZOLT_LOG_ERROR("::fread failed for file \"%1%\".", _impl_ptr->_path.c_str());
  return Err_READ;
}

int File::write(const archi::UByte* data_ptr, long count) {
  FILE* const stream_ptr = _impl_ptr->_stream_ptr;
  if (stream_ptr == nullptr) {
    ZOLT_LOG_ERROR("File is not opened");
    return Err_NOT_OPEN;
  }
  const size_t nbr_written = ::fwrite(data_ptr, 1, size_t(count), stream_ptr);
  if (nbr_written < size_t(count)) {
    ZOLT_LOG_ERROR("::fwrite failed for file \"%1%\".", _impl_ptr->_path.c_str());
    return Err_WRITE;
  }
  return 0;
}

int File::get_length(archi::Int64& length) const {
  FILE* const stream_ptr = _impl_ptr->_stream_ptr;
  if (stream_ptr == nullptr) {
    ZOLT_LOG_ERROR("File is not opened");
    return Err_NOT_OPEN;
  }
  if ((_impl_ptr->_flags & Flag_WRITE) != 0 && ::fflush(stream_ptr) != 0) {
    const int err = errno;
    ZOLT_LOG_WARNING("::fflush failed [errno = %2% - %3%] File: \"%1%\". Length might not be accurate",
                     _impl_ptr->_path.c_str(), err, std::strerror(err));
  }
  struct stat64 st = {};
  if (::fstat64(::fileno(stream_ptr), &st) != 0) {
    const int err = errno;
    ZOLT_LOG_ERROR("::fstat64 failed [errno = %2% - %3%] File \"%1%\".", _impl_ptr->_path.c_str(), err,
                   std::strerror(err));
    return Err_LENGTH;
  }
  length = archi::Int64(st.st_size);
  return 0;
}

int File::close() {
  FILE* const stream_ptr = _impl_ptr->_stream_ptr;
  if (stream_ptr == nullptr) {
    ZOLT_LOG_ERROR("fails: self is not opened");
    return Err_CLOSE;
  }
  // The stream is released even when fclose reports an error: it is forgotten either way.
  _impl_ptr->_stream_ptr = nullptr;
  if (::fclose(stream_ptr) != 0) {
    const int err = errno;
    ZOLT_LOG_ERROR("::fclose () failed. with errno : %2% - %3% File : %1% ", _impl_ptr->_path.c_str(), err,
                   std::strerror(err));
    return Err_CLOSE;
  }
  return 0;
}

}  // namespace zolt::sys
