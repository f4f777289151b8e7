// Navigation Services' modal folder chooser and the few Apple Event descriptor calls its reply
// is read with. There is no window server: the chooser takes the answer a test or a host queued
// for the Cocoa stand-in's panels (platform/cocoa/CocoaStandIn.h; the answer's first path is
// the folder chosen, its on_run is not called) and records the run there as an open panel that
// chooses folders only. Main thread only, like the panels.
#pragma once

#include "platform/carbon/FileSpecs.h"
#include "platform/carbon/Files.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef FourCharCode DescType;
typedef FourCharCode AEKeyword;

enum {
  typeNull = 0x6E756C6C,     // 'null'
  typeAEList = 0x6C697374,   // 'list'
  typeFSS = 0x66737320,      // 'fss '
  typeFSRef = 0x66737266,    // 'fsrf'
  keyAEResult = 0x2D2D2D2D,  // '----'
};

enum {
  userCanceledErr = -128,
  errAECoercionFail = -1700,
  errAEDescNotFound = -1701,
  errAEWrongDataType = -1703,
  errAEIllegalIndex = -1719,
};

// The data lives behind dataHandle, owned by the descriptor until AEDisposeDesc.
struct AEDesc {
  DescType descriptorType;
  void* dataHandle;
};
typedef struct AEDesc AEDesc;
typedef AEDesc AEDescList;

OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result);
OSErr AEDisposeDesc(AEDesc* theAEDesc);
OSErr AECountItems(const AEDescList* theAEDescList, long* theCount);
// Items count from 1; an item is given only as its own type (errAECoercionFail otherwise), as
// a copy the caller disposes of.
OSErr AEGetNthDesc(const AEDescList* theAEDescList, long index, DescType desiredType, AEKeyword* theAEKeyword,
                   AEDesc* result);
Size AEGetDescDataSize(const AEDesc* theAEDesc);
// Copies at most maximumSize bytes of the data.
OSErr AEGetDescData(const AEDesc* theAEDesc, void* dataPtr, Size maximumSize);

typedef void* NavDialogOptionsPtr;
typedef void* NavEventUPP;
typedef void* NavObjectFilterUPP;
typedef void* NavCallBackUserData;

struct NavReplyRecord {
  UInt16 version;
  Boolean validRecord;
  AEDescList selection;  // one typeFSRef item: the folder chosen
};
typedef struct NavReplyRecord NavReplyRecord;

// The default location is a typeFSS descriptor of a file record from FSMakeFSSpec; the panel
// opens there when it names a folder, else in the user's home folder. Cancelled, or no answer
// queued: userCanceledErr. An answer without a path gives a reply that is not valid; a path
// that is not a folder is refused as the panels refuse it (cancelled).
OSErr NavChooseFolder(const AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptionsPtr dialogOptions,
                      NavEventUPP eventProc, NavObjectFilterUPP filterProc, NavCallBackUserData callBackUD);
OSErr NavDisposeReply(NavReplyRecord* reply);

#ifdef __cplusplus
}
#endif
