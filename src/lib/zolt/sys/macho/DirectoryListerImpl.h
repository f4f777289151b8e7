// The platform side of the directory lister: fills the lister's entries from the File Manager.
#pragma once

#include "zolt/util/FileDescriptor.h"

#include <string>
#include <vector>

namespace zolt::sys {

class DirectoryListerImpl {
public:
  DirectoryListerImpl(const std::string& path, std::vector<util::FileDescriptor>& file_arr);
  DirectoryListerImpl(const DirectoryListerImpl& other) = delete;
  DirectoryListerImpl& operator=(const DirectoryListerImpl& other) = delete;
  virtual ~DirectoryListerImpl() = default;

  void collect_files();

private:
  const std::string& _path;
  std::vector<util::FileDescriptor>& _file_arr;
};

}  // namespace zolt::sys
