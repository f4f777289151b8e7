#include "zolt/sys/FileRef.h"

#include "zolt/sys/macho/FileRefImpl.h"

#include <algorithm>

namespace zolt::sys {

FileRef::FileRef(const FileRefImpl* impl_ptr) : _impl_ptr(impl_ptr->clone()) {}

FileRef::FileRef(const FileRef& other) : _impl_ptr(other._impl_ptr->clone()) {}

FileRef& FileRef::operator=(const FileRef& other) {
  if (this != &other) {
    FileRefImpl* new_ptr = other._impl_ptr->clone();
    delete _impl_ptr;
    _impl_ptr = new_ptr;
  }
  return *this;
}

FileRef::~FileRef() { delete _impl_ptr; }

bool FileRef::is_directory() const { return _impl_ptr->is_directory(); }

bool FileRef::is_hidden() const { return _impl_ptr->is_hidden(); }

bool FileRef::is_read_only() const { return _impl_ptr->is_read_only(); }

std::string FileRef::get_name() const { return _impl_ptr->get_name(); }

const util::FileDescriptor& FileRef::get_info() const { return _impl_ptr->get_info(); }

void FileRef::update_info() const { _impl_ptr->update_info(); }

void FileRef::save(std::vector<archi::UByte>& data) const { _impl_ptr->save(data); }

std::string FileRef::to_utf8_path() const { return _impl_ptr->to_fopen(); }

const FSRef& FileRef::get_fs_ref() const { return _impl_ptr->get_fs_ref(); }

bool FileRef::operator==(const FileRef& other) const {
  std::vector<archi::UByte> a;
  std::vector<archi::UByte> b;
  save(a);
  other.save(b);
  return a == b;
}

bool FileRef::operator!=(const FileRef& other) const { return !(*this == other); }

bool FileRef::operator<(const FileRef& other) const {
  std::vector<archi::UByte> a;
  std::vector<archi::UByte> b;
  save(a);
  other.save(b);
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace zolt::sys
