/*
 * Forwards sample file calls to libsndfile through function pointers looked up once, in the
 * constructor. The pointers stay null unless the five required entry points are all found, so one
 * null test per call is enough to choose the fallback result. They point into the library that the
 * implementation object holds open, and are valid only while it lives.
 */
#include "zolt/lsfw/LibSndFileWrapper.h"

#include "zolt/lsfw/LibSndFileWrapperImpl.h"

namespace zolt::lsfw {

namespace {

template <class F>
F symbol(const LibSndFileWrapperImpl& impl, const char* name_0) {
  return reinterpret_cast<F>(impl.find_symbol(name_0));
}

}  // namespace

// The implementation object opens the library in the initializer, before the first lookup.
LibSndFileWrapper::LibSndFileWrapper() : _impl_ptr(new LibSndFileWrapperImpl) {
  OpenFnc open_fnc = symbol<OpenFnc>(*_impl_ptr, "sf_open");
  CloseFnc close_fnc = symbol<CloseFnc>(*_impl_ptr, "sf_close");
  SeekFnc seek_fnc = symbol<SeekFnc>(*_impl_ptr, "sf_seek");
  PerrorFnc perror_fnc = symbol<PerrorFnc>(*_impl_ptr, "sf_perror");
  ReadfFloatFnc readf_fnc = symbol<ReadfFloatFnc>(*_impl_ptr, "sf_readf_float");
  // sf_error stays out of the test below: without it the table is still used.
  ErrorFnc error_fnc = symbol<ErrorFnc>(*_impl_ptr, "sf_error");
  // Only a complete table is used.
  if (open_fnc != nullptr && close_fnc != nullptr && seek_fnc != nullptr && perror_fnc != nullptr &&
      readf_fnc != nullptr) {
    _sf_open = open_fnc;
    _sf_close = close_fnc;
    _sf_seek = seek_fnc;
    _sf_perror = perror_fnc;
    _sf_readf_float = readf_fnc;
    _sf_error = error_fnc;
  }
}

// Deleting the implementation closes the library, so handles from open must be closed before this.
LibSndFileWrapper::~LibSndFileWrapper() { delete _impl_ptr; }

SNDFILE* LibSndFileWrapper::open(const char* path_0, int mode, SF_INFO* info_ptr) {
  return _sf_open != nullptr ? _sf_open(path_0, mode, info_ptr) : nullptr;
}

int LibSndFileWrapper::close(SNDFILE* file_ptr) { return _sf_close != nullptr ? _sf_close(file_ptr) : -1; }

int64_t LibSndFileWrapper::seek(SNDFILE* file_ptr, int64_t frames, int whence) {
  return _sf_seek != nullptr ? _sf_seek(file_ptr, frames, whence) : -1;
}

// The library's text is printed for a handle in error only: sf_perror prints "No Error." too.
int LibSndFileWrapper::perror(SNDFILE* file_ptr) {
  if (_sf_perror == nullptr) return -1;
  // Asking sf_error first keeps a handle without error from printing; the answer is then 0.
  if (_sf_error != nullptr && _sf_error(file_ptr) == SF_ERR_NO_ERROR) return 0;
  return _sf_perror(file_ptr);
}

int64_t LibSndFileWrapper::readf_float(SNDFILE* file_ptr, float* ptr, int64_t frames) {
  return _sf_readf_float != nullptr ? _sf_readf_float(file_ptr, ptr, frames) : 0;
}

int LibSndFileWrapper::load_dll(const sys::FileRef&) { return -1; }

}  // namespace zolt::lsfw
