// Carbon events as records: a class, a kind and typed parameters, with the keyboard's current
// modifiers, and the text input sources with one keyboard layout, US English.
#pragma once

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/FourCharCode.h"
#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueEventRef* EventRef;
typedef OSType EventParamName;
typedef OSType EventParamType;
typedef UInt32 EventAttributes;

enum {
  eventParameterNotFoundErr = -9870,
  eventNotHandledErr = -9874,
  errAEWrongDataType = -1703,
};

enum {
  kEventClassKeyboard = fcc("keyb"),
  kEventRawKeyDown = 1,
  kEventRawKeyRepeat = 2,
  kEventRawKeyUp = 3,
  kEventRawKeyModifiersChanged = 4,
};

enum {
  kEventParamKeyModifiers = fcc("kmod"),
  kEventParamKeyCode = fcc("kcod"),
  typeUInt32 = fcc("magn"),
};

// Bits of the key modifiers.
enum {
  cmdKey = 1 << 8,
  shiftKey = 1 << 9,
  alphaLock = 1 << 10,
  optionKey = 1 << 11,
  controlKey = 1 << 12,
};

OSStatus CreateEvent(CFAllocatorRef inAllocator, UInt32 inClassID, UInt32 kind, EventTime when, EventAttributes flags,
                     EventRef* outEvent);
// Events are counted: each RetainEvent needs a ReleaseEvent.
EventRef RetainEvent(EventRef inEvent);
void ReleaseEvent(EventRef inEvent);
UInt32 GetEventClass(EventRef inEvent);
UInt32 GetEventKind(EventRef inEvent);
// The parameter's bytes replace any earlier value of the same name.
OSStatus SetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inType, ByteCount inSize,
                           const void* inPtr);
// eventParameterNotFoundErr for a missing name, errAEWrongDataType for another type; the bytes
// copied are at most inBufferSize.
OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, ByteCount inBufferSize, ByteCount* outActualSize,
                           void* outData);

// The modifiers held now. The host (or a test) sets them.
UInt32 GetCurrentKeyModifiers(void);
void zolt_set_current_key_modifiers(UInt32 modifiers);

// Text input sources: one, the US keyboard layout.
typedef struct __TISInputSource* TISInputSourceRef;
typedef const struct __CFString* CFStringRef;
extern const CFStringRef kTISPropertyUnicodeKeyLayoutData;
typedef struct UCKeyboardLayout UCKeyboardLayout;
typedef UInt32 OptionBits;

enum { kUCKeyActionDown = 0, kUCKeyActionUp = 1, kUCKeyActionAutoKey = 2, kUCKeyActionDisplay = 3 };
enum { kUCKeyTranslateNoDeadKeysBit = 0, kUCKeyTranslateNoDeadKeysMask = 1 << kUCKeyTranslateNoDeadKeysBit };

// Not to be released: the one source lives for the process. Null while
// zolt_set_ascii_keyboard_available(false) holds (a system without an ASCII-capable layout).
TISInputSourceRef TISCopyCurrentASCIICapableKeyboardInputSource(void);
void zolt_set_ascii_keyboard_available(bool available);
// For kTISPropertyUnicodeKeyLayoutData, a pointer to the UCKeyboardLayout itself; null otherwise.
void* TISGetInputSourceProperty(TISInputSourceRef inputSource, CFStringRef propertyKey);
UInt8 LMGetKbdType(void);
// The character of a virtual key code with the shift bit (bit 1 of the modifier key state, that
// is shiftKey >> 8) applied; an empty result for keys that make none. paramErr (-50) for null
// pointers or no room.
OSStatus UCKeyTranslate(const UCKeyboardLayout* keyLayoutPtr, UInt16 virtualKeyCode, UInt16 keyAction,
                        UInt32 modifierKeyState, UInt32 keyboardType, OptionBits keyTranslateOptions,
                        UInt32* deadKeyState, UniCharCount maxStringLength, UniCharCount* actualStringLength,
                        UniChar unicodeString[]);

#ifdef __cplusplus
}
#endif
