/*
 * Answers a modal folder choice from a queue of prepared panel answers and hands the folder back
 * inside Apple Event descriptors. A descriptor's dataHandle points to a heap DescData, with bytes
 * for plain data or items for a list. NavChooseFolder clears the reply, takes one answer and, for
 * a usable folder, builds a list of one typeFSRef item. The caller reads it through AECountItems,
 * AEGetNthDesc and AEGetDescData, then frees it with NavDisposeReply, which disposes of the list
 * and its item.
 */
#include "platform/carbon/hitoolbox/Navigation.h"

#include "platform/carbon/FilesInternal.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/ObjcRuntime.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What a descriptor's handle points to: its bytes, or for a list its items.
struct DescData {
  std::vector<UInt8> bytes;
  std::vector<AEDesc> items;
};

DescData* data_of(const AEDesc* desc) { return static_cast<DescData*>(desc->dataHandle); }

// Follows symbolic links, as stat does, so a link to a folder counts as one; an empty or missing
// path does not.
bool is_folder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// HOME counts only as an absolute path: unset, empty or "work" all give "/".
std::string home_folder() {
  const char* h = std::getenv("HOME");
  return (h != nullptr && h[0] == '/') ? std::string(h) : std::string("/");
}

// The folder a default location names, or empty.
std::string start_folder(const AEDesc* location) {
  // The size must match exactly: AEGetDescData copies no more than the descriptor holds, so a
  // shorter one would leave part of fss unset.
  if (location == nullptr || location->descriptorType != typeFSS || AEGetDescDataSize(location) != Size(sizeof(FSSpec))) {
    return std::string();
  }
  FSSpec fss;
  AEGetDescData(location, &fss, sizeof(fss));
  std::string path;
  if (platform_carbon::fsspec_to_path(&fss, path) != noErr || !is_folder(path)) {
    return std::string();
  }
  return path;
}

}  // namespace

extern "C" {

// Copies the data, so the caller may free its own at once. A handle already in result is
// overwritten, not freed: dispose of a used descriptor first. Size 0 with a null dataPtr gives an
// empty descriptor.
OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result) {
  if (result == nullptr || dataSize < 0 || (dataSize > 0 && dataPtr == nullptr)) {
    return paramErr;
  }
  auto* data = new DescData;
  const auto* bytes = static_cast<const UInt8*>(dataPtr);
  data->bytes.assign(bytes, bytes + dataSize);
  result->descriptorType = typeCode;
  result->dataHandle = data;
  return noErr;
}

OSErr AEDisposeDesc(AEDesc* theAEDesc) {
  if (theAEDesc == nullptr) {
    return paramErr;
  }
  if (DescData* data = data_of(theAEDesc)) {
    // List items own handles of their own, which deleting the list's DescData would not free.
    for (AEDesc& item : data->items) {
      AEDisposeDesc(&item);
    }
    delete data;
  }
  // With the handle null, a second call finds nothing to free and still returns noErr.
  theAEDesc->descriptorType = typeNull;
  theAEDesc->dataHandle = nullptr;
  return noErr;
}

OSErr AECountItems(const AEDescList* theAEDescList, long* theCount) {
  if (theAEDescList == nullptr || theCount == nullptr) {
    return paramErr;
  }
  if (theAEDescList->descriptorType != typeAEList || data_of(theAEDescList) == nullptr) {
    return errAEWrongDataType;
  }
  *theCount = long(data_of(theAEDescList)->items.size());
  return noErr;
}

OSErr AEGetNthDesc(const AEDescList* theAEDescList, long index, DescType desiredType, AEKeyword* theAEKeyword,
                   AEDesc* result) {
  long count = 0;
  const OSErr err = AECountItems(theAEDescList, &count);
  if (err != noErr || result == nullptr) {
    return err != noErr ? err : OSErr(paramErr);
  }
  if (index < 1 || index > count) {
    return errAEIllegalIndex;
  }
  const AEDesc& item = data_of(theAEDescList)->items[size_t(index - 1)];
  if (item.descriptorType != desiredType) {
    return errAECoercionFail;
  }
  if (theAEKeyword != nullptr) {
    *theAEKeyword = keyAEResult;
  }
  const std::vector<UInt8>& bytes = data_of(&item)->bytes;
  // The result has its own DescData, so it stays valid after the list is disposed of.
  return AECreateDesc(item.descriptorType, bytes.data(), Size(bytes.size()), result);
}

Size AEGetDescDataSize(const AEDesc* theAEDesc) {
  return (theAEDesc == nullptr || data_of(theAEDesc) == nullptr) ? 0 : Size(data_of(theAEDesc)->bytes.size());
}

OSErr AEGetDescData(const AEDesc* theAEDesc, void* dataPtr, Size maximumSize) {
  if (theAEDesc == nullptr || data_of(theAEDesc) == nullptr || dataPtr == nullptr || maximumSize < 0) {
    return paramErr;
  }
  const std::vector<UInt8>& bytes = data_of(theAEDesc)->bytes;
  std::memcpy(dataPtr, bytes.data(), std::min(size_t(maximumSize), bytes.size()));
  return noErr;
}

OSErr NavChooseFolder(const AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptionsPtr /*dialogOptions*/,
                      NavEventUPP /*eventProc*/, NavObjectFilterUPP /*filterProc*/, NavCallBackUserData /*callBackUD*/) {
  if (reply == nullptr) {
    return paramErr;
  }
  // Cleared before the answer is looked at, so NavDisposeReply also works on a cancelled reply.
  std::memset(reply, 0, sizeof(NavReplyRecord));
  reply->selection.descriptorType = typeNull;

  platform::cocoa::PanelRun run;
  run.open_flag = true;
  run.can_choose_directories = true;
  run.directory = start_folder(defaultLocation);
  if (run.directory.empty()) {
    run.directory = home_folder();
  }
  platform::cocoa::PanelAnswer answer;
  run.answered_flag = platform::cocoa::pop_panel_answer(answer);
  run.result = run.answered_flag ? answer.result : NSCancelButton;
  OSErr err = noErr;
  if (!run.answered_flag || answer.result != NSOKButton) {
    if (!run.answered_flag) {
      platform::cocoa::log_line("NavChooseFolder: no answer queued: cancelled");
    }
    err = userCanceledErr;
  } else if (!answer.paths.empty() && !is_folder(answer.paths[0])) {
    platform::cocoa::log_line(("NavChooseFolder: '" + answer.paths[0] + "' is not a folder: cancelled").c_str());
    // The answer said OK, so the record is turned to cancelled here to agree with the error
    // returned.
    run.result = NSCancelButton;
    err = userCanceledErr;
  } else if (!answer.paths.empty()) {
    FSRef ref;
    // Only here does validRecord become TRUE. An OK answer without a path still returns noErr, so
    // callers must test validRecord before reading the selection.
    if (platform_carbon::fsref_from_path(answer.paths[0], &ref) == noErr) {
      reply->version = 0;
      reply->validRecord = TRUE;
      auto* list = new DescData;
      list->items.resize(1);
      AECreateDesc(typeFSRef, &ref, sizeof(ref), &list->items[0]);
      reply->selection.descriptorType = typeAEList;
      reply->selection.dataHandle = list;
    }
  }
  platform::cocoa::record_panel_run(run);
  return err;
}

OSErr NavDisposeReply(NavReplyRecord* reply) {
  if (reply == nullptr) {
    return paramErr;
  }
  AEDisposeDesc(&reply->selection);
  reply->validRecord = FALSE;
  return noErr;
}

}  // extern "C"
