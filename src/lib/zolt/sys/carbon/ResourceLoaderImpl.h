#pragma once

#include "zolt/archi/def.h"

#include <string>
#include <vector>

namespace zolt::sys {

class ResourceLoaderImpl {
public:
  // The main bundle's resources folder.
  ResourceLoaderImpl();
  // Another folder, given with its final "/".
  explicit ResourceLoaderImpl(const std::string& resources_path);
  virtual ~ResourceLoaderImpl() = default;

  const std::string& get_resources_path() const { return _resources_path; }

  // Refuses names that would leave the resources folder (absolute, or with a ".." component),
  // files that are not regular files and files of 1 GiB or more. An empty file loads as false.
  bool load(std::vector<archi::UByte>& data, const std::string& name, bool empty_ok_flag = false) const;
  // The same checks; the file open for reading (a descriptor the caller closes) and its size,
  // or -1.
  int open(const std::string& name, archi::Int64& size) const;

  static const long long MAX_SIZE = 1LL << 30;

private:
  std::string _resources_path;
};

}  // namespace zolt::sys
