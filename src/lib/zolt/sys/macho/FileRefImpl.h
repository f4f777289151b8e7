// The platform side of a file reference: the File Manager reference and the cached catalogue
// information.
#pragma once

#include "zolt/sys/FileRef.h"
#include "zolt/util/FileDescriptor.h"

#include "platform/carbon/Files.h"

#include <string>
#include <vector>

namespace zolt::sys {

class FileRefImpl {
public:
  explicit FileRefImpl(const FSRef& fs_ref);
  FileRefImpl(const FileRefImpl& other) = delete;
  FileRefImpl& operator=(const FileRefImpl& other) = delete;
  virtual ~FileRefImpl();

  // A new implementation for the same platform reference, with stale information; the caller
  // owns it.
  FileRefImpl* clone() const;
  const FSRef& get_fs_ref() const;

  // Reads the information when it is stale. When the catalogue query fails, the failure is
  // logged and the information becomes an empty entry whose dates are not valid.
  void update() const;
  void update_info() const;
  const util::FileDescriptor& get_info() const;
  std::string get_name() const;
  bool is_read_only() const;
  bool is_hidden() const;
  bool is_directory() const;

  // The saved form; a failure of the platform is logged and leaves data empty.
  void save(std::vector<archi::UByte>& data) const;
  // The same without logging: false, with data empty, when the platform makes no alias record
  // (the object is gone); err is the platform's status.
  bool make_saved_form(std::vector<archi::UByte>& data, OSErr& err) const;
  // The absolute path; throws std::runtime_error when the platform gives none.
  std::string to_fopen() const;

private:
  FSRef _fs_ref;
  mutable util::FileDescriptor* _info_ptr = nullptr;
  mutable bool _stale_flag = true;
};

}  // namespace zolt::sys
