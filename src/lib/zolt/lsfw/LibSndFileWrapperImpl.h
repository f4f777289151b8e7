// Platform part of the libsndfile wrapper: opens the library at run time, first the copy in the
// bundle's Frameworks folder (Frameworks/libsndfile.so beside the folder that holds the binary
// this code is linked into, as "@loader_path/../Frameworks" would find it), then the system's
// library (libsndfile.so.1).
#pragma once

#include <string>
#include <vector>

namespace zolt::lsfw {

class LibSndFileWrapperImpl {
public:
  // Opens the first library of get_search_paths() for the binary that holds this code; when
  // none opens, the failure is logged and no library is held.
  LibSndFileWrapperImpl();
  // Opens the first library of the given paths that opens.
  explicit LibSndFileWrapperImpl(const std::vector<std::string>& path_arr);
  LibSndFileWrapperImpl(const LibSndFileWrapperImpl& other) = delete;
  LibSndFileWrapperImpl& operator=(const LibSndFileWrapperImpl& other) = delete;
  virtual ~LibSndFileWrapperImpl();

  // The entry point of that name in the library, or null (logged) when there is none.
  void* find_symbol(const char* name_0) const;
  // The path the library was opened from, empty when none was.
  const std::string& get_loaded_path() const { return _loaded_path; }

  // The places to look for the library, in order, for a binary at binary_path (empty when
  // unknown: only the system library).
  static std::vector<std::string> get_search_paths(const std::string& binary_path);
  // The absolute path of the binary (shared object or program) that holds this code.
  static std::string get_binary_path();

private:
  void open_first(const std::vector<std::string>& path_arr);

  void* _dll_handle = nullptr;
  std::string _loaded_path;
};

}  // namespace zolt::lsfw
