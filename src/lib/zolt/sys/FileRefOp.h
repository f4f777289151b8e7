// Operations on file references: parent, child by name, folder creation, removal (single and
// recursive), move with rename, copy and listing. Failures are logged and give a null reference;
// nothing is thrown except by the path conversion of a reference whose object is gone.
#pragma once

#include "zolt/sys/FileRef.h"

#include <string>

namespace zolt::sys {

class FileRefOp {
public:
  FileRefOp() = delete;

  // The parent folder; null when the platform gives none (the root folder).
  static FileRefSPtr up(const FileRef& ref);
  static FileRefSPtr up(const FileRefSPtr& ref_sptr);
  // count levels up (at least one); null once a level gives null.
  static FileRefSPtr up(const FileRefSPtr& ref_sptr, int count);

  // The existing child (name may hold "/" to reach deeper), or null.
  static FileRefSPtr enter(const FileRef& folder, const std::string& name);
  // The child folder, made when missing; null when it cannot be made or a file has the name.
  static FileRefSPtr mkdir(const FileRef& folder, const std::string& name);

  // Removes a file or an empty folder.
  static void rm(const FileRef& ref);
  // Removes a folder with everything below it, or a file. Links are removed, never followed.
  static void rmr(const FileRef& ref);

  static FileRefSPtr mv(const FileRef& src, const FileRef& dst_folder, const std::string& name);
  static FileRefSPtr cp(const FileRef& src, const FileRef& dst_folder, const std::string& name);

  // Appends the folder's entries (lsr: the whole tree, each entry followed by its subtree).
  static void ls(FileRefList& list, const FileRef& folder);
  static void lsr(FileRefList& list, const FileRef& folder);
  static void ls_rec(FileRefList& list, const FileRef& folder, bool recursive_flag);
};

}  // namespace zolt::sys
