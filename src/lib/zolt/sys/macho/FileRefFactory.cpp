#include "zolt/sys/FileRefFactory.h"

#include "zolt/sys/macho/FileRefImpl.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Aliases.h"
#include "platform/carbon/Folders.h"
#include "platform/carbon/MacMemory.h"
#include "platform/carbon/Processes.h"

#include <unistd.h>

#include <cstring>

namespace zolt::sys {

FileRefSPtr FileRefFactory::from_url_ref(CFURLRef url_ref) {
  FSRef fs_ref;
  if (url_ref == nullptr || !CFURLGetFSRef(url_ref, &fs_ref)) {
    return FileRefSPtr();
  }
  return from_fsref(fs_ref);
}

FileRefSPtr FileRefFactory::from_fsref(const FSRef& fs_ref) {
  const FileRefImpl impl(fs_ref);
  return FileRefSPtr(new FileRef(&impl));
}

FileRefSPtr FileRefFactory::from_folder_type(FSVolumeRefNum domain, OSType folder_type) {
  FSRef fs_ref;
  const OSErr err = FSFindFolder(domain, folder_type, kCreateFolder, &fs_ref);
  if (err != noErr) {
    ZOLT_LOG_ERROR("FSFindFolder (%1% - %2%) failed with error %3%", static_cast<int>(domain),
                   static_cast<unsigned int>(folder_type), static_cast<int>(err));
    return FileRefSPtr();
  }
  return from_fsref(fs_ref);
}

FileRefSPtr FileRefFactory::get_shared_user_datas() { return from_folder_type(kLocalDomain, kSharedUserDataFolderType); }

FileRefSPtr FileRefFactory::get_shared_app_data() { return from_folder_type(kLocalDomain, kApplicationSupportFolderType); }

FileRefSPtr FileRefFactory::get_applications() { return from_folder_type(kLocalDomain, kApplicationsFolderType); }

FileRefSPtr FileRefFactory::get_temporary() { return from_folder_type(kUserDomain, kTemporaryFolderType); }

FileRefSPtr FileRefFactory::get_common_preferences() { return from_folder_type(kLocalDomain, kPreferencesFolderType); }

FileRefSPtr FileRefFactory::get_fonts() { return from_folder_type(kLocalDomain, kFontsFolderType); }

FileRefSPtr FileRefFactory::get_user_cache() { return from_folder_type(kUserDomain, kCachedDataFolderType); }

FileRefSPtr FileRefFactory::get_user_preferences() { return from_folder_type(kUserDomain, kPreferencesFolderType); }

FileRefSPtr FileRefFactory::get_user_log() { return from_folder_type(kUserDomain, kLogsFolderType); }

FileRefSPtr FileRefFactory::get_user_desktop() { return from_folder_type(kUserDomain, kDesktopFolderType); }

FileRefSPtr FileRefFactory::get_user_documents() { return from_folder_type(kUserDomain, kDocumentsFolderType); }

FileRefSPtr FileRefFactory::get_system_root() { return from_folder_type(kSystemDomain, kRootFolderType); }

FileRefSPtr FileRefFactory::get_path(Path path) {
  switch (path) {
    case Path_SYSTEM_ROOT:
      return get_system_root();
    case Path_WORKING_DIR:
      return get_working_dir();
    case Path_CUR_APPLICATION:
      return get_cur_application();
    case Path_USER_DOCUMENTS:
      return get_user_documents();
    case Path_USER_DESKTOP:
      return get_user_desktop();
    case Path_USER_LOG:
      return get_user_log();
    case Path_USER_PREFERENCES:
      return get_user_preferences();
    case Path_USER_CACHE:
      return get_user_cache();
    case Path_FONTS:
      return get_fonts();
    case Path_COMMON_PREFERENCES:
      return get_common_preferences();
    default:
      return FileRefSPtr();
  }
}

FileRefSPtr FileRefFactory::get_working_dir() {
  char buf[1024];
  if (::getcwd(buf, sizeof(buf)) == nullptr) {
    return FileRefSPtr();
  }
  FSRef fs_ref;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(buf), &fs_ref, nullptr) != noErr) {
    return FileRefSPtr();
  }
  return from_fsref(fs_ref);
}

FileRefSPtr FileRefFactory::get_cur_application() {
  ProcessSerialNumber psn;
  if (GetCurrentProcess(&psn) != noErr) {
    return FileRefSPtr();
  }
  ProcessInfoRec info;
  std::memset(&info, 0, sizeof(info));
  info.processInfoLength = sizeof(info);
  FSRef fs_ref;
  info.processAppRef = &fs_ref;
  if (GetProcessInformation(&psn, &info) != noErr) {
    return FileRefSPtr();
  }
  return from_fsref(fs_ref);
}

FileRefSPtr FileRefFactory::from_utf8_path(const std::string& path) {
  FSRef fs_ref;
  const OSStatus err = FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &fs_ref, nullptr);
  if (err != noErr) {
    ZOLT_LOG_ERROR("FSPathMakeRef failed with error %1% for path %2%", static_cast<int>(err), path.c_str());
    return FileRefSPtr();
  }
  return from_fsref(fs_ref);
}

FileRefSPtr FileRefFactory::from_file_url(const std::string& url) {
  CFURLRef url_ref = CFURLCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(url.data()),
                                          static_cast<CFIndex>(url.size()), kCFStringEncodingUTF8, nullptr);
  if (url_ref == nullptr) {
    ZOLT_LOG_ERROR("CFURLCreateWithBytes failed path %1%", url.c_str());
    return FileRefSPtr();
  }
  FileRefSPtr ref_sptr = from_url_ref(url_ref);
  CFRelease(url_ref);
  return ref_sptr;
}

FileRefSPtr FileRefFactory::load(const std::vector<archi::UByte>& data) {
  Handle handle = NewHandle(static_cast<Size>(data.size()));
  if (handle == nullptr) {
    ZOLT_LOG_ERROR("FSResolveAlias failed with error %1%", static_cast<int>(MemError()));
    return FileRefSPtr();
  }
  if (!data.empty()) {
    std::memcpy(*handle, data.data(), data.size());
  }
  FSRef fs_ref;
  Boolean changed_flag = false;
  const OSErr err = FSResolveAlias(nullptr, reinterpret_cast<AliasHandle>(handle), &fs_ref, &changed_flag);
  DisposeHandle(handle);
  if (err != noErr) {
    ZOLT_LOG_ERROR("FSResolveAlias failed with error %1%", static_cast<int>(err));
    return FileRefSPtr();
  }
  return from_fsref(fs_ref);
}

}  // namespace zolt::sys
