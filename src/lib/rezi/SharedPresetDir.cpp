/*
 * Turns the folder manager's answer into a UTF-8 path; a null reference or an exception from the
 * conversion gives the fixed path instead.
 */
#include "rezi/SharedPresetDir.h"

#include "platform/carbon/Folders.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"

namespace rezi {

std::string get_shared_preset_dir() {
  zolt::sys::FileRefSPtr lib = zolt::sys::FileRefFactory::from_folder_type(kLocalDomain, kDomainLibraryFolderType);
  if (lib.get() != nullptr) {
    try {
      return lib->to_utf8_path();
    } catch (...) {
    }
  }
  return "/Library";
}

}  // namespace rezi
