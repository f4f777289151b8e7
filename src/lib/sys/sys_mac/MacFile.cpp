#include "sys/sys_mac/MacFile.h"

#include "sys/sys_mac/sys_mac_fnc.h"

#include "zolt/zdbg/Log.h"

#include <cstring>

namespace sys {

MacFile::MacFile(const FSRef& file_ref) : _file(file_ref) {}

MacFile::MacFile(const FSRef& parent_ref, const std::string& name) {
  std::memset(&_file, 0, sizeof(_file));
  const HFSUniStr255 uname = sys_mac_fnc::string_to_HFSUniStr255(name);
  const OSErr err = FSMakeFSRefUnicode(&parent_ref, uname.length, uname.unicode, 0, &_file);
  if (err == fnfErr) {
    OSErr e = FSCreateFileUnicode(&parent_ref, uname.length, uname.unicode, kFSCatInfoNone, nullptr, &_file,
                                  nullptr);
    if (e != noErr) {
      ZOLT_LOG_PANIC("MacFile::MacFile : FSCreateFileUnicode failed with error %1%", int(e));
    }
    HFSUniStr255 fork_name;
    e = FSGetDataForkName(&fork_name);
    if (e != noErr) {
      ZOLT_LOG_PANIC("MacFile::MacFile : FSGetDataForkName failed with error %1%", int(e));
      fork_name.length = 0;
    }
    e = FSCreateFork(&_file, fork_name.length, fork_name.unicode);
    if (e != noErr) {
      ZOLT_LOG_PANIC("MacFile::MacFile : FSCreateFork returns error %1%", int(e));
    }
  }
}

MacFile::~MacFile() {
  if (_open_mode != OpenMode_NONE) {
    close();
  }
}

MacFile::Error MacFile::open(OpenMode mode) {
  HFSUniStr255 fork_name;
  OSErr err = FSGetDataForkName(&fork_name);
  if (err != noErr) {
    ZOLT_LOG_PANIC("MacFile::open : FSGetDataForkName failed with error %1%", int(err));
    fork_name.length = 0;
  }
  SInt8 perm = fsCurPerm;
  switch (mode) {
    case OpenMode_READ: perm = fsRdPerm; break;
    case OpenMode_WRITE: perm = fsWrPerm; break;
    case OpenMode_READ_WRITE: perm = fsRdWrPerm; break;
    default: ZOLT_LOG_PANIC("MacFile::open : corrupted open_mode = %1%", int(mode)); break;
  }
  FSIORefNum fork = 0;
  err = FSOpenFork(&_file, fork_name.length, fork_name.unicode, perm, &fork);
  if (err != noErr) {
    ZOLT_LOG_ERROR("MacFile::open : FSOpenFork failed with error %1%", int(err));
    return Err_OPEN;
  }
  _fork = fork;
  _open_mode = mode;
  return Err_OK;
}

MacFile::Error MacFile::read(void* data_ptr, int64_t len) {
  if (_open_mode != OpenMode_READ && _open_mode != OpenMode_READ_WRITE) {
    return Err_WRONG_MODE;
  }
  if (len < 0) {
    return Err_READ;
  }
  ByteCount actual = 0;
  const OSErr err = FSReadFork(_fork, fsFromStart, _pos, ByteCount(len), data_ptr, &actual);
  if (err != noErr) {
    ZOLT_LOG_ERROR("MacFile::read : FSReadFork failed with error %1%", int(err));
    return Err_READ;
  }
  _pos += int64_t(actual);
  return int64_t(actual) == len ? Err_OK : Err_INCOMPLETE;
}

MacFile::Error MacFile::write(const void* data_ptr, int64_t len) {
  if (_open_mode != OpenMode_WRITE && _open_mode != OpenMode_READ_WRITE) {
    return Err_WRONG_MODE;
  }
  if (len < 0) {
    return Err_WRITE_RESTORED;
  }
  ByteCount actual = 0;
  OSErr err = FSWriteFork(_fork, fsFromStart, _pos, ByteCount(len), data_ptr, &actual);
  if (err == noErr) {
    _pos += int64_t(actual);
    return int64_t(actual) == len ? Err_OK : Err_INCOMPLETE;
  }
  ZOLT_LOG_ERROR("MacFile::write : FSWriteFork failed with error %1%", int(err));
  err = FSSetForkSize(_fork, fsFromStart, _pos);
  if (err == noErr) {
    return Err_WRITE_RESTORED;
  }
  ZOLT_LOG_ERROR("MacFile::write : FSSetForkSize failed with error %1%", int(err));
  return Err_WRITE_AND_RESTORE;
}

MacFile::Error MacFile::close() {
  if (_open_mode == OpenMode_NONE) {
    return Err_NOT_OPEN;
  }
  const OSErr err = FSCloseFork(_fork);
  _open_mode = OpenMode_NONE;
  if (err != noErr) {
    ZOLT_LOG_ERROR("MacFile::close : FSCloseFork failed with error %1%", int(err));
    return Err_CLOSE;
  }
  return Err_OK;
}

}  // namespace sys
