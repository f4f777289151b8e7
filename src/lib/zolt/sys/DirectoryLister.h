// The entries of one folder, listed once at construction, in the file system's order.
#pragma once

#include "zolt/util/FileDescriptor.h"

#include <string>
#include <vector>

namespace zolt::sys {

class DirectoryListerImpl;

class DirectoryLister {
public:
  // Lists the folder at once; a missing or unreadable folder is logged and gives no entries.
  explicit DirectoryLister(const std::string& path);
  DirectoryLister(const DirectoryLister& other) = delete;
  DirectoryLister& operator=(const DirectoryLister& other) = delete;
  virtual ~DirectoryLister();

  std::string get_pathname() const;
  const std::vector<util::FileDescriptor>& get_filelist() const;
  // Throws std::logic_error for an index outside 0 to get_nbr_elt() - 1.
  const util::FileDescriptor& operator[](long index) const;
  long get_nbr_elt() const;

private:
  std::string _path;
  std::vector<util::FileDescriptor> _file_arr;
  DirectoryListerImpl* _impl_ptr;
};

}  // namespace zolt::sys
