/*
 * Keeps named pasteboards in one process-wide map and serves their items and flavours as copies.
 * PasteboardCreate finds or makes the board; the other calls work on the pointer it returned.
 * Putting a flavour creates its item on first use, and readers go from an index to an identifier,
 * then to flavour names, then to the bytes of one flavour.
 */
#include "platform/carbon/hitoolbox/Pasteboard.h"

#include "platform/carbon/hitoolbox/HIToolboxInternal.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Items and flavours are vectors, so both keep the order in which they were first put.
struct OpaquePasteboardRef {
  struct Flavor {
    std::string name;
    std::vector<UInt8> bytes;
    PasteboardFlavorFlags flags;
  };
  struct Item {
    PasteboardItemID id;
    std::vector<Flavor> flavors;
  };
  std::vector<Item> items;
};

namespace {

// The map holds pointers, so a PasteboardRef handed out stays valid while further boards are
// added.
std::map<std::string, std::unique_ptr<OpaquePasteboardRef>>& use_boards() {
  static std::map<std::string, std::unique_ptr<OpaquePasteboardRef>> boards;
  return boards;
}

// The pointer goes into the items vector: adding an item or clearing the board invalidates it.
OpaquePasteboardRef::Item* find(PasteboardRef pb, PasteboardItemID id) {
  for (auto& item : pb->items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

}  // namespace

extern "C" {

OSStatus PasteboardCreate(CFStringRef inName, PasteboardRef* outPasteboard) {
  if (outPasteboard == nullptr) return paramErr;
  static int unique = 0;
  // The counter goes up before use, so the first unnamed board ends in ".1" and the next in ".2".
  const std::string name = inName != nullptr ? platform::carbon::utf8_of(inName) : "zolt.unique." + std::to_string(++unique);
  auto& slot = use_boards()[name];
  // A name seen before keeps its board and contents; creating it again clears nothing.
  if (!slot) slot = std::make_unique<OpaquePasteboardRef>();
  *outPasteboard = slot.get();
  return noErr;
}

OSStatus PasteboardClear(PasteboardRef inPasteboard) {
  if (inPasteboard == nullptr) return paramErr;
  // Only the contents go. The board stays in the map, so references held elsewhere remain usable.
  inPasteboard->items.clear();
  return noErr;
}

PasteboardSyncFlags PasteboardSynchronize(PasteboardRef) { return 0; }

OSStatus PasteboardGetItemCount(PasteboardRef inPasteboard, unsigned long* outItemCount) {
  if (inPasteboard == nullptr || outItemCount == nullptr) return paramErr;
  *outItemCount = inPasteboard->items.size();
  return noErr;
}

OSStatus PasteboardGetItemIdentifier(PasteboardRef inPasteboard, CFIndex inIndex, PasteboardItemID* outItem) {
  if (inPasteboard == nullptr || outItem == nullptr) return paramErr;
  // With two items, 1 and 2 are accepted; 0 and 3 give badPasteboardIndexErr.
  if (inIndex < 1 || inIndex > CFIndex(inPasteboard->items.size())) return badPasteboardIndexErr;
  *outItem = inPasteboard->items[std::size_t(inIndex - 1)].id;
  return noErr;
}

OSStatus PasteboardCopyItemFlavors(PasteboardRef inPasteboard, PasteboardItemID inItem, CFArrayRef* outFlavorTypes) {
  if (inPasteboard == nullptr || outFlavorTypes == nullptr) return paramErr;
  const auto* item = find(inPasteboard, inItem);
  if (item == nullptr) return badPasteboardItemErr;
  std::vector<const void*> names;
  for (const auto& f : item->flavors) {
    names.push_back(CFStringCreateWithCString(nullptr, f.name.c_str(), kCFStringEncodingUTF8));
  }
  *outFlavorTypes = CFArrayCreate(nullptr, names.data(), CFIndex(names.size()), &kCFTypeArrayCallBacks);
  // The array retained each name through kCFTypeArrayCallBacks, so the creation references are
  // dropped here and the caller's one release of the array is enough.
  for (const void* n : names) CFRelease(n);
  return noErr;
}

OSStatus PasteboardCopyItemFlavorData(PasteboardRef inPasteboard, PasteboardItemID inItem, CFStringRef inFlavorType,
                                      CFDataRef* outData) {
  if (inPasteboard == nullptr || outData == nullptr) return paramErr;
  const auto* item = find(inPasteboard, inItem);
  if (item == nullptr) return badPasteboardItemErr;
  const std::string name = platform::carbon::utf8_of(inFlavorType);
  for (const auto& f : item->flavors) {
    if (f.name == name) {
      *outData = CFDataCreate(nullptr, f.bytes.data(), CFIndex(f.bytes.size()));
      return noErr;
    }
  }
  return badPasteboardFlavorErr;
}

OSStatus PasteboardPutItemFlavor(PasteboardRef inPasteboard, PasteboardItemID inItem, CFStringRef inFlavorType,
                                 CFDataRef inData, PasteboardFlavorFlags inFlags) {
  if (inPasteboard == nullptr || inFlavorType == nullptr) return paramErr;
  auto* item = find(inPasteboard, inItem);
  if (item == nullptr) {
    inPasteboard->items.push_back({inItem, {}});
    // Taken again after push_back, since find returned null and the vector may have moved its
    // items.
    item = &inPasteboard->items.back();
  }
  const std::string name = platform::carbon::utf8_of(inFlavorType);
  std::vector<UInt8> bytes;
  // Null or empty data is stored as a flavour without bytes; the flavour still exists and is
  // listed.
  if (inData != nullptr && CFDataGetLength(inData) > 0) {
    bytes.assign(CFDataGetBytePtr(inData), CFDataGetBytePtr(inData) + CFDataGetLength(inData));
  }
  // A flavour put again is changed in place, keeping its position, so a name occurs once per item.
  for (auto& f : item->flavors) {
    if (f.name == name) {
      f.bytes = bytes;
      f.flags = inFlags;
      return noErr;
    }
  }
  item->flavors.push_back({name, bytes, inFlags});
  return noErr;
}

}  // extern "C"
