#include "zolt/pinst/macosx/DirectorySelectorImpl.h"

#include "zolt/pinst/DirectorySelector.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"

#include "platform/carbon/hitoolbox/Navigation.h"

#include <cstring>

namespace zolt::pinst {

DirectorySelectorImpl::DirectorySelectorImpl(DirectorySelector& selector) : _selector(selector) {}

int DirectorySelectorImpl::select_directory() {
  // The start folder travels as a length-prefixed string. One that does not fit is not cut
  // (a cut path would name another folder): the chooser opens at its own default place.
  AEDesc location = { typeNull, nullptr };
  const std::string& start = _selector._dir_path;
  if (!start.empty() && start.size() <= 255) {
    Str255 name;
    name[0] = static_cast<unsigned char>(start.size());
    std::memcpy(name + 1, start.data(), start.size());
    FSSpec fss;
    std::memset(&fss, 0, sizeof(fss));
    // Not tested: a folder the platform cannot resolve leaves the chooser at its default place.
    FSMakeFSSpec(0, 0, name, &fss);
    AECreateDesc(typeFSS, &fss, sizeof(fss), &location);
  }

  NavReplyRecord reply;
  const OSErr err = NavChooseFolder(location.dataHandle != nullptr ? &location : nullptr, &reply, nullptr, nullptr,
                                    nullptr, nullptr);
  AEDisposeDesc(&location);
  if (err == userCanceledErr) {
    return 1;
  }
  if (err != noErr || !reply.validRecord) {
    if (err == noErr) {
      NavDisposeReply(&reply);
    }
    return -127;
  }
  int ret = -128;
  AEKeyword keyword = 0;
  AEDesc item = { typeNull, nullptr };
  if (AEGetNthDesc(&reply.selection, 1, typeFSRef, &keyword, &item) == noErr) {
    FSRef fs_ref;
    if (AEGetDescData(&item, &fs_ref, sizeof(fs_ref)) == noErr) {
      const sys::FileRefSPtr ref = sys::FileRefFactory::from_fsref(fs_ref);
      if (ref.get() != nullptr) {
        try {
          _selector._dir_path = ref->to_utf8_path();
          ret = 0;
        } catch (...) {
          ret = -128;
        }
      }
    }
    AEDisposeDesc(&item);
  }
  NavDisposeReply(&reply);
  return ret;
}

}  // namespace zolt::pinst
