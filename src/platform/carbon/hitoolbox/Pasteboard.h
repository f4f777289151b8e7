// Pasteboards in memory: one per name, shared by the process ("com.apple.pasteboard.clipboard"
// is the clipboard). Items are numbered by their identifiers, each holding flavours of bytes.
#pragma once

#include "platform/carbon/MacErrors.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFString.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaquePasteboardRef* PasteboardRef;
typedef void* PasteboardItemID;
typedef UInt32 PasteboardFlavorFlags;
typedef UInt32 PasteboardSyncFlags;

enum { kPasteboardFlavorNoFlags = 0, kPasteboardFlavorSenderOnly = 1 << 2 };
enum { badPasteboardIndexErr = -25131, badPasteboardItemErr = -25132, badPasteboardFlavorErr = -25133 };

#define kPasteboardClipboard CFSTR("com.apple.pasteboard.clipboard")
#define kUTTypeUTF8PlainText CFSTR("public.utf8-plain-text")

// A null name makes a new unique pasteboard; the result is released with CFRelease never: the
// stand-in's pasteboards live for the process.
OSStatus PasteboardCreate(CFStringRef inName, PasteboardRef* outPasteboard);
OSStatus PasteboardClear(PasteboardRef inPasteboard);
PasteboardSyncFlags PasteboardSynchronize(PasteboardRef inPasteboard);
OSStatus PasteboardGetItemCount(PasteboardRef inPasteboard, unsigned long* outItemCount);
// Index from 1.
OSStatus PasteboardGetItemIdentifier(PasteboardRef inPasteboard, CFIndex inIndex, PasteboardItemID* outItem);
// The caller releases the array (of CFStrings).
OSStatus PasteboardCopyItemFlavors(PasteboardRef inPasteboard, PasteboardItemID inItem, CFArrayRef* outFlavorTypes);
// The caller releases the data.
OSStatus PasteboardCopyItemFlavorData(PasteboardRef inPasteboard, PasteboardItemID inItem, CFStringRef inFlavorType,
                                      CFDataRef* outData);
// Adds the item when its identifier is new; a flavour put again replaces its bytes.
OSStatus PasteboardPutItemFlavor(PasteboardRef inPasteboard, PasteboardItemID inItem, CFStringRef inFlavorType,
                                 CFDataRef inData, PasteboardFlavorFlags inFlags);

#ifdef __cplusplus
}
#endif
