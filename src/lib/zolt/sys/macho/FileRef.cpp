#include "zolt/sys/FileRef.h"

#include "zolt/sys/macho/FileRefImpl.h"

#include <functional>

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

bool FileRef::operator==(const FileRef& other) const { return compare(other) == 0; }

bool FileRef::operator!=(const FileRef& other) const { return compare(other) != 0; }

bool FileRef::operator<(const FileRef& other) const { return compare(other) < 0; }

int FileRef::compare(const FileRef& other) const {
  if (this == &other) {
    return 0;
  }
  std::vector<archi::UByte> a;
  std::vector<archi::UByte> b;
  OSErr err = noErr;
  const bool a_saved = _impl_ptr->make_saved_form(a, err);
  const bool b_saved = other._impl_ptr->make_saved_form(b, err);
  if (a_saved && b_saved) {
    return a < b ? -1 : (b < a ? 1 : 0);
  }
  if (!a_saved && !b_saved) {
    return std::less<const FileRef*>()(this, &other) ? -1 : 1;
  }
  return a_saved ? 1 : -1;
}

}  // namespace zolt::sys
