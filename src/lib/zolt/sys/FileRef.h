// A reference to one existing file or folder through the platform's file-system reference, with
// its path, name, flags, dates and length (read once and cached) and its saved form, the bytes
// of a platform alias record, by which references are also compared.
#pragma once

#include "zolt/mem/SharedPtr.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct FSRef;

namespace zolt::archi {
typedef unsigned char UByte;
}

namespace zolt::util {
class FileDescriptor;
}

namespace zolt::sys {

class FileRefImpl;

class FileRef {
public:
  // A reference to the same object as impl_ptr, whose implementation is cloned.
  explicit FileRef(const FileRefImpl* impl_ptr);
  FileRef(const FileRef& other);
  FileRef& operator=(const FileRef& other);
  virtual ~FileRef();

  // From the cached information, read first when stale. A bundle folder is not a directory;
  // a name beginning with '.' is hidden.
  bool is_directory() const;
  bool is_hidden() const;
  bool is_read_only() const;
  std::string get_name() const;
  const util::FileDescriptor& get_info() const;
  // Reads the information again now.
  void update_info() const;

  // Replaces data with the saved form (empty when the platform makes none).
  void save(std::vector<archi::UByte>& data) const;
  // The absolute path; throws std::runtime_error when the object is gone.
  std::string to_utf8_path() const;
  const FSRef& get_fs_ref() const;

  // By the saved forms: equal bytes, or their lexicographic order (unsigned bytes). A reference
  // without a saved form (its object is gone) equals only itself and comes before those that
  // have one. Comparing logs nothing.
  bool operator==(const FileRef& other) const;
  bool operator!=(const FileRef& other) const;
  bool operator<(const FileRef& other) const;

private:
  // Below, equal to or above zero as this reference is before, the same as or after the other.
  int compare(const FileRef& other) const;

  FileRefImpl* _impl_ptr;
};

typedef mem::SharedPtr<FileRef> FileRefSPtr;
typedef std::list<FileRef> FileRefList;

}  // namespace zolt::sys
