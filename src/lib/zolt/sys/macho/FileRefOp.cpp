#include "zolt/sys/FileRefOp.h"

#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/macho/FileRefImpl.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFString.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace zolt::sys {

namespace {

bool is_zero(const FSRef& ref) {
  static const FSRef zero{};
  return std::memcmp(&ref, &zero, sizeof(FSRef)) == 0;
}

std::string child_path(const FileRef& folder, const std::string& name) { return folder.to_utf8_path() + "/" + name; }

// Moves or copies with the File Manager call given; null and the status when it fails.
template <class Call>
FileRefSPtr move_or_copy(Call call, OptionBits options, const FileRef& src, const FileRef& dst_folder,
                         const std::string& name, OSStatus& err) {
  CFStringRef name_ref = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
  if (name_ref == nullptr) {
    err = paramErr;  // not UTF-8
    return FileRefSPtr();
  }
  FSRef new_ref;
  err = call(&src.get_fs_ref(), &dst_folder.get_fs_ref(), name_ref, &new_ref, options);
  CFRelease(name_ref);
  if (err != noErr) {
    return FileRefSPtr();
  }
  return FileRefFactory::from_fsref(new_ref);
}

}  // namespace

FileRefSPtr FileRefOp::up(const FileRef& ref) {
  FSRef parent;
  std::memset(&parent, 0, sizeof(parent));
  const OSErr err = FSGetCatalogInfo(&ref.get_fs_ref(), kFSCatInfoNone, nullptr, nullptr, nullptr, &parent);
  if (err != noErr || is_zero(parent)) {
    return FileRefSPtr();
  }
  return FileRefFactory::from_fsref(parent);
}

FileRefSPtr FileRefOp::up(const FileRefSPtr& ref_sptr) {
  if (!ref_sptr) {
    return FileRefSPtr();
  }
  return up(*ref_sptr);
}

FileRefSPtr FileRefOp::up(const FileRefSPtr& ref_sptr, int count) {
  FileRefSPtr cur_sptr = up(ref_sptr);
  while (count >= 2 && cur_sptr) {
    --count;
    cur_sptr = up(cur_sptr);
  }
  return cur_sptr;
}

FileRefSPtr FileRefOp::enter(const FileRef& folder, const std::string& name) {
  return FileRefFactory::from_utf8_path(child_path(folder, name));
}

FileRefSPtr FileRefOp::mkdir(const FileRef& folder, const std::string& name) {
  const std::string path = child_path(folder, name);
  errno = 0;
  if (::mkdir(path.c_str(), 0777) != 0) {
    if (errno != EEXIST) {
      return FileRefSPtr();
    }
    // Something of that name exists: only a folder will do.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      return FileRefSPtr();
    }
  }
  return FileRefFactory::from_utf8_path(path);
}

void FileRefOp::rm(const FileRef& ref) {
  const OSErr err = FSDeleteObject(&ref.get_fs_ref());
  if (err != noErr) {
    ZOLT_LOG_ERROR("FileRefOp::rm () - FileManager error %1% : file %2%", static_cast<int>(err),
                   ref.to_utf8_path().c_str());
  }
}

void FileRefOp::rmr(const FileRef& ref) {
  if (ref.is_directory()) {
    FileRefList list;
    ls_rec(list, ref, true);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      rm(*it);
    }
  }
  rm(ref);
}

FileRefSPtr FileRefOp::mv(const FileRef& src, const FileRef& dst_folder, const std::string& name) {
  OSStatus err = noErr;
  FileRefSPtr ref_sptr = move_or_copy(FSMoveObjectSync, kFSFileOperationDoNotMoveAcrossVolumes | kFSFileOperationSkipPreflight,
                                      src, dst_folder, name, err);
  if (!ref_sptr) {
    ZOLT_LOG_ERROR("FileRefOp::mv () - FileManager error #%1% : \nsrc: %2%\n dst:  %3%/%4%", static_cast<int>(err),
                   src.to_utf8_path().c_str(), dst_folder.to_utf8_path().c_str(), name.c_str());
  }
  return ref_sptr;
}

FileRefSPtr FileRefOp::cp(const FileRef& src, const FileRef& dst_folder, const std::string& name) {
  OSStatus err = noErr;
  FileRefSPtr ref_sptr = move_or_copy(FSCopyObjectSync, kFSFileOperationSkipPreflight, src, dst_folder, name, err);
  if (!ref_sptr) {
    ZOLT_LOG_ERROR("FileRefOp::cp () - FileManager error #%1% : \nsrc: %2%\n dst:  %3%/%4%", static_cast<int>(err),
                   src.to_utf8_path().c_str(), dst_folder.to_utf8_path().c_str(), name.c_str());
  }
  return ref_sptr;
}

void FileRefOp::ls(FileRefList& list, const FileRef& folder) { ls_rec(list, folder, false); }

void FileRefOp::lsr(FileRefList& list, const FileRef& folder) { ls_rec(list, folder, true); }

void FileRefOp::ls_rec(FileRefList& list, const FileRef& folder, bool recursive_flag) {
  // Only real folders are entered: links and bundle folders are not.
  if (!folder.is_directory()) {
    return;
  }
  FSIterator iterator = nullptr;
  OSErr err = FSOpenIterator(&folder.get_fs_ref(), kFSIterateFlat, &iterator);
  if (err != noErr) {
    ZOLT_LOG_ERROR("listing %1% : unknown error %2% occured", folder.to_utf8_path().c_str(), static_cast<int>(err));
    return;
  }
  for (;;) {
    ItemCount nbr_found = 0;
    FSRef entry_ref;
    err = FSGetCatalogInfoBulk(iterator, 1, &nbr_found, nullptr, kFSCatInfoNone, nullptr, &entry_ref, nullptr, nullptr);
    if (err != noErr) {
      break;
    }
    if (nbr_found == 0) {
      err = errFSNoMoreItems;
      break;
    }
    const FileRefImpl impl(entry_ref);
    list.emplace_back(&impl);
    if (recursive_flag) {
      FileRefList sub_list;
      ls_rec(sub_list, list.back(), true);
      list.splice(list.end(), sub_list);
    }
  }
  if (err == afpAccessDenied) {
    ZOLT_LOG_WARNING("listing %1% : access denied", folder.to_utf8_path().c_str());
  } else if (err != errFSNoMoreItems) {
    ZOLT_LOG_ERROR("listing %1% : unknown error %2% occured", folder.to_utf8_path().c_str(), static_cast<int>(err));
  }
  FSCloseIterator(iterator);
}

}  // namespace zolt::sys
