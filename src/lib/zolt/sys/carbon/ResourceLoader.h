// Reads a named file of the application bundle's resources folder whole into memory. Loads keep
// no state between calls and may come from several threads.
#pragma once

#include "zolt/archi/def.h"
#include "zolt/util/SingletonBase.h"

#include <string>
#include <vector>

namespace zolt::sys {

class ResourceLoaderImpl;

class ResourceLoader : public util::SingletonBase<ResourceLoader> {
public:
  ResourceLoader();
  ~ResourceLoader() override;

  // name is relative to the resources folder and may reach subfolders with "/". An empty file
  // loads as false unless empty_ok_flag is set (a payload may be empty, a script may not).
  bool load(std::vector<archi::UByte>& data, const std::string& name, bool empty_ok_flag = false);
  // The same file open for reading, to stream it: its descriptor (the caller closes it) and its
  // size, or -1 when load would fail for a reason other than an empty file.
  int open(const std::string& name, archi::Int64& size);

  ResourceLoader(const ResourceLoader&) = delete;
  ResourceLoader& operator=(const ResourceLoader&) = delete;

private:
  ResourceLoaderImpl* _impl_ptr;
};

}  // namespace zolt::sys
