// The one place that knows libsndfile's entry points: a process-wide table of the five calls
// that sample loading uses. Each operation calls the library with the same arguments and returns
// its result unchanged. When the library could not be opened (logged once), open gives null,
// readf_float 0 and the others -1.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <sndfile.h>

#include <cstdint>

namespace zolt::sys {
class FileRef;
}

namespace zolt::lsfw {

class LibSndFileWrapperImpl;

class LibSndFileWrapper : public util::SingletonBase<LibSndFileWrapper> {
public:
  typedef SNDFILE* (*OpenFnc)(const char* path_0, int mode, SF_INFO* info_ptr);
  typedef int (*CloseFnc)(SNDFILE* file_ptr);
  typedef sf_count_t (*SeekFnc)(SNDFILE* file_ptr, sf_count_t frames, int whence);
  typedef int (*PerrorFnc)(SNDFILE* file_ptr);
  typedef sf_count_t (*ReadfFloatFnc)(SNDFILE* file_ptr, float* ptr, sf_count_t frames);
  typedef int (*ErrorFnc)(SNDFILE* file_ptr);

  LibSndFileWrapper();
  LibSndFileWrapper(const LibSndFileWrapper& other) = delete;
  LibSndFileWrapper& operator=(const LibSndFileWrapper& other) = delete;
  ~LibSndFileWrapper() override;

  SNDFILE* open(const char* path_0, int mode, SF_INFO* info_ptr);
  int close(SNDFILE* file_ptr);
  int64_t seek(SNDFILE* file_ptr, int64_t frames, int whence);
  // libsndfile's error of the handle: 0 without printing when there is none, otherwise sf_perror
  // (which prints the error's text).
  int perror(SNDFILE* file_ptr);
  int64_t readf_float(SNDFILE* file_ptr, float* ptr, int64_t frames);

  // Loads nothing here: always -1.
  int load_dll(const sys::FileRef& file_ref);

private:
  OpenFnc _sf_open = nullptr;
  CloseFnc _sf_close = nullptr;
  SeekFnc _sf_seek = nullptr;
  PerrorFnc _sf_perror = nullptr;
  ReadfFloatFnc _sf_readf_float = nullptr;
  ErrorFnc _sf_error = nullptr;  // may be missing: then every perror prints
  LibSndFileWrapperImpl* _impl_ptr = nullptr;
};

}  // namespace zolt::lsfw
