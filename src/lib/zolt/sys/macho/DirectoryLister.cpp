#include "zolt/sys/DirectoryLister.h"

#include "zolt/sys/macho/DirectoryListerImpl.h"

#include <stdexcept>

namespace zolt::sys {

DirectoryLister::DirectoryLister(const std::string& path)
    : _path(path), _impl_ptr(new DirectoryListerImpl(_path, _file_arr)) {
  _impl_ptr->collect_files();
}

DirectoryLister::~DirectoryLister() { delete _impl_ptr; }

std::string DirectoryLister::get_pathname() const { return _path; }

const std::vector<util::FileDescriptor>& DirectoryLister::get_filelist() const { return _file_arr; }

const util::FileDescriptor& DirectoryLister::operator[](long index) const {
  if (index < 0 || index >= get_nbr_elt()) {
    throw std::logic_error("zolt::sys::DirectoryLister::operator[] : index out of range");
  }
  return _file_arr[static_cast<size_t>(index)];
}

long DirectoryLister::get_nbr_elt() const { return static_cast<long>(_file_arr.size()); }

}  // namespace zolt::sys
