#include "platform/carbon/HIToolboxEvents.h"

#include <atomic>
#include <cstring>
#include <map>
#include <vector>

struct OpaqueEventRef {
  int refs = 1;
  UInt32 cls = 0;
  UInt32 kind = 0;
  struct Param {
    EventParamType type;
    std::vector<unsigned char> bytes;
  };
  std::map<EventParamName, Param> params;
};

struct __TISInputSource {
  int unused = 0;
};

struct UCKeyboardLayout {
  // Virtual key code to the unshifted and shifted character of the US layout.
  char plain[128];
  char shifted[128];
};

namespace {

std::atomic<UInt32> current_modifiers{0};

const UCKeyboardLayout& us_layout() {
  static const UCKeyboardLayout layout = [] {
    UCKeyboardLayout l{};
    const struct { UInt16 vk; char plain; char shifted; } keys[] = {
        {0x00, 'a', 'A'}, {0x01, 's', 'S'}, {0x02, 'd', 'D'}, {0x03, 'f', 'F'}, {0x04, 'h', 'H'},
        {0x05, 'g', 'G'}, {0x06, 'z', 'Z'}, {0x07, 'x', 'X'}, {0x08, 'c', 'C'}, {0x09, 'v', 'V'},
        {0x0B, 'b', 'B'}, {0x0C, 'q', 'Q'}, {0x0D, 'w', 'W'},
        {0x0E, 'e', 'E'}, {0x0F, 'r', 'R'}, {0x10, 'y', 'Y'}, {0x11, 't', 'T'}, {0x12, '1', '!'},
        {0x13, '2', '@'}, {0x14, '3', '#'}, {0x15, '4', '$'}, {0x16, '6', '^'}, {0x17, '5', '%'},
        {0x18, '=', '+'}, {0x19, '9', '('}, {0x1A, '7', '&'}, {0x1B, '-', '_'}, {0x1C, '8', '*'},
        {0x1D, '0', ')'}, {0x1E, ']', '}'}, {0x1F, 'o', 'O'}, {0x20, 'u', 'U'}, {0x21, '[', '{'},
        {0x22, 'i', 'I'}, {0x23, 'p', 'P'}, {0x24, '\r', '\r'}, {0x25, 'l', 'L'}, {0x26, 'j', 'J'},
        {0x27, '\'', '"'}, {0x28, 'k', 'K'}, {0x29, ';', ':'}, {0x2A, '\\', '|'}, {0x2B, ',', '<'},
        {0x2C, '/', '?'}, {0x2D, 'n', 'N'}, {0x2E, 'm', 'M'}, {0x2F, '.', '>'}, {0x30, '\t', '\t'},
        {0x31, ' ', ' '}, {0x32, '`', '~'}, {0x33, '\b', '\b'}, {0x35, '\x1B', '\x1B'},
        {0x41, '.', '.'}, {0x43, '*', '*'}, {0x45, '+', '+'}, {0x4B, '/', '/'}, {0x4E, '-', '-'},
        {0x52, '0', '0'}, {0x53, '1', '1'}, {0x54, '2', '2'}, {0x55, '3', '3'}, {0x56, '4', '4'},
        {0x57, '5', '5'}, {0x58, '6', '6'}, {0x59, '7', '7'}, {0x5B, '8', '8'}, {0x5C, '9', '9'},
    };
    for (const auto& k : keys) {
      l.plain[k.vk] = k.plain;
      l.shifted[k.vk] = k.shifted;
    }
    return l;
  }();
  return layout;
}

}  // namespace

extern "C" {

static const char tis_layout_data_key = 0;
const CFStringRef kTISPropertyUnicodeKeyLayoutData = reinterpret_cast<CFStringRef>(&tis_layout_data_key);

OSStatus CreateEvent(CFAllocatorRef, UInt32 inClassID, UInt32 kind, EventTime, EventAttributes, EventRef* outEvent) {
  if (outEvent == nullptr) return -50;
  EventRef e = new OpaqueEventRef;
  e->cls = inClassID;
  e->kind = kind;
  *outEvent = e;
  return noErr;
}

EventRef RetainEvent(EventRef inEvent) {
  if (inEvent != nullptr) ++inEvent->refs;
  return inEvent;
}

void ReleaseEvent(EventRef inEvent) {
  if (inEvent != nullptr && --inEvent->refs == 0) delete inEvent;
}

UInt32 GetEventClass(EventRef inEvent) { return inEvent != nullptr ? inEvent->cls : 0; }

UInt32 GetEventKind(EventRef inEvent) { return inEvent != nullptr ? inEvent->kind : 0; }

OSStatus SetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inType, ByteCount inSize,
                           const void* inPtr) {
  if (inEvent == nullptr || (inSize > 0 && inPtr == nullptr)) return -50;
  OpaqueEventRef::Param& p = inEvent->params[inName];
  p.type = inType;
  const unsigned char* b = static_cast<const unsigned char*>(inPtr);
  p.bytes.assign(b, b + inSize);
  return noErr;
}

OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, ByteCount inBufferSize, ByteCount* outActualSize,
                           void* outData) {
  if (inEvent == nullptr) return -50;
  const auto it = inEvent->params.find(inName);
  if (it == inEvent->params.end()) return eventParameterNotFoundErr;
  if (inDesiredType != it->second.type) return errAEWrongDataType;
  if (outActualType != nullptr) *outActualType = it->second.type;
  const ByteCount n = ByteCount(it->second.bytes.size());
  if (outActualSize != nullptr) *outActualSize = n;
  if (outData != nullptr && n > 0) std::memcpy(outData, it->second.bytes.data(), n < inBufferSize ? n : inBufferSize);
  return noErr;
}

UInt32 GetCurrentKeyModifiers(void) { return current_modifiers.load(); }

void zolt_set_current_key_modifiers(UInt32 modifiers) { current_modifiers.store(modifiers); }

namespace {
bool ascii_keyboard_available_flag = true;
}  // namespace

void zolt_set_ascii_keyboard_available(bool available) { ascii_keyboard_available_flag = available; }

TISInputSourceRef TISCopyCurrentASCIICapableKeyboardInputSource(void) {
  static __TISInputSource source;
  return ascii_keyboard_available_flag ? &source : nullptr;
}

void* TISGetInputSourceProperty(TISInputSourceRef inputSource, CFStringRef propertyKey) {
  if (inputSource == nullptr || propertyKey != kTISPropertyUnicodeKeyLayoutData) return nullptr;
  return const_cast<UCKeyboardLayout*>(&us_layout());
}

UInt8 LMGetKbdType(void) { return 40; }

OSStatus UCKeyTranslate(const UCKeyboardLayout* keyLayoutPtr, UInt16 virtualKeyCode, UInt16, UInt32 modifierKeyState,
                        UInt32, OptionBits, UInt32* deadKeyState, UniCharCount maxStringLength,
                        UniCharCount* actualStringLength, UniChar unicodeString[]) {
  if (keyLayoutPtr == nullptr || actualStringLength == nullptr || unicodeString == nullptr || maxStringLength < 1) {
    return -50;
  }
  if (deadKeyState != nullptr) *deadKeyState = 0;
  char c = 0;
  if (virtualKeyCode < 128) {
    c = (modifierKeyState & (shiftKey >> 8)) != 0 ? keyLayoutPtr->shifted[virtualKeyCode]
                                                   : keyLayoutPtr->plain[virtualKeyCode];
  }
  *actualStringLength = c != 0 ? 1 : 0;
  if (c != 0) unicodeString[0] = UniChar(static_cast<unsigned char>(c));
  return noErr;
}

}  // extern "C"
