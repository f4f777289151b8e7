// Shared file references made from URLs, platform references, folder types, paths, file URL
// texts, saved forms and the well-known folders. Each operation gives a null reference when it
// cannot make one; none throws.
#pragma once

#include "zolt/sys/FileRef.h"

#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFURL.h"

#include <string>
#include <vector>

namespace zolt::sys {

class FileRefFactory {
public:
  enum Path {
    Path_SYSTEM_ROOT = 0,
    Path_WORKING_DIR,
    Path_CUR_APPLICATION,
    Path_USER_DOCUMENTS,
    Path_USER_DESKTOP,
    Path_USER_LOG,
    Path_USER_PREFERENCES,
    Path_USER_CACHE,
    Path_FONTS,
    Path_COMMON_PREFERENCES,

    Path_NBR_ELT
  };

  FileRefFactory() = delete;

  static FileRefSPtr from_url_ref(CFURLRef url_ref);
  // Never null; the platform reference is not checked.
  static FileRefSPtr from_fsref(const FSRef& fs_ref);
  // The folder, made when missing.
  static FileRefSPtr from_folder_type(FSVolumeRefNum domain, OSType folder_type);

  static FileRefSPtr get_shared_user_datas();
  static FileRefSPtr get_shared_app_data();
  static FileRefSPtr get_applications();
  static FileRefSPtr get_temporary();
  static FileRefSPtr get_common_preferences();
  static FileRefSPtr get_fonts();
  static FileRefSPtr get_user_cache();
  static FileRefSPtr get_user_preferences();
  static FileRefSPtr get_user_log();
  static FileRefSPtr get_user_desktop();
  static FileRefSPtr get_user_documents();
  static FileRefSPtr get_system_root();

  static FileRefSPtr get_path(Path path);
  static FileRefSPtr get_working_dir();
  static FileRefSPtr get_cur_application();
  static FileRefSPtr from_utf8_path(const std::string& path);
  static FileRefSPtr from_file_url(const std::string& url);
  static FileRefSPtr load(const std::vector<archi::UByte>& data);
};

}  // namespace zolt::sys
