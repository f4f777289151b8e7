// The records and operation codes that a VST 2 host and plug-in agree on, with the x86-64
// layout hosts expect (checked by the static asserts below).
#pragma once

#include <cstddef>
#include <cstdint>

typedef int32_t VstInt32;
// Pointer-sized, so 8 bytes on x86-64. Narrowing a value to VstInt32 drops the upper half.
typedef intptr_t VstIntPtr;

struct AEffect;

// Has the same signature as the dispatcher below, but runs from plug-in to host; the opcode
// numbers of the two directions are separate sets, and 1 is effClose in one and audioMasterVersion
// in the other.
typedef VstIntPtr (*audioMasterCallback)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                         void* ptr, float opt);
typedef VstIntPtr (*AEffectDispatcherProc)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                           void* ptr, float opt);
typedef void (*AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs, VstInt32 nbr_frames);
typedef void (*AEffectProcessDoubleProc)(AEffect* effect, double** inputs, double** outputs, VstInt32 nbr_frames);
typedef void (*AEffectSetParameterProc)(AEffect* effect, VstInt32 index, float value);
typedef float (*AEffectGetParameterProc)(AEffect* effect, VstInt32 index);

// Puts the first character in the highest byte. The uint8_t casts matter where char is signed:
// without them a character above 0x7F would be sign-extended and overwrite the bytes above it.
constexpr VstInt32 make_vst_fcc(char a, char b, char c, char d) {
  return VstInt32((uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
                  uint32_t(uint8_t(d)));
}

// Evaluates to 0x56737450.
constexpr VstInt32 kEffectMagic = make_vst_fcc('V', 's', 't', 'P');

// The effect record the plug-in hands to the host.
struct AEffect {
  // Four bytes of padding follow on x86-64, so dispatcher starts at offset 8.
  VstInt32 magic;
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;  // accumulating: adds into the outputs
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 numInputs;
  VstInt32 numOutputs;
  // A set of VstAEffectFlags bits at offset 56, followed by padding up to the 8-byte resvd1.
  VstInt32 flags;
  VstIntPtr resvd1;
  VstIntPtr resvd2;
  VstInt32 initialDelay;
  VstInt32 realQualities;
  VstInt32 offQualities;
  float ioRatio;
  void* object;  // the plug-in object
  void* user;    // the host's
  VstInt32 uniqueID;
  VstInt32 version;
  AEffectProcessProc processReplacing;
  // The AudioEffect constructor leaves this null.
  AEffectProcessDoubleProc processDoubleReplacing;
  // Fills the record from offset 136 to 192. A field added before it would shift what the host
  // reads.
  char future[56];
};

// Independent bits that are combined with OR: an editor plus replacing processing gives 0x11.
enum VstAEffectFlags {
  effFlagsHasEditor = 1 << 0,
  effFlagsCanReplacing = 1 << 4,
  effFlagsProgramChunks = 1 << 5,
  effFlagsIsSynth = 1 << 8,
  effFlagsNoSoundInStop = 1 << 9,
  effFlagsCanDoubleReplacing = 1 << 12
};

// Host to plug-in (the dispatcher's operation codes).
enum AEffectOpcodes {
  effOpen = 0,
  effClose = 1,
  effSetProgram = 2,
  effGetProgram = 3,
  effSetProgramName = 4,
  effGetProgramName = 5,
  effGetParamLabel = 6,
  effGetParamDisplay = 7,
  effGetParamName = 8,
  // The numbering skips 9, as it skips others further down. Host and plug-in exchange the bare
  // numbers, so the gaps must not be closed.
  effSetSampleRate = 10,
  effSetBlockSize = 11,
  effMainsChanged = 12,
  effEditGetRect = 13,
  effEditOpen = 14,
  effEditClose = 15,
  effEditIdle = 19,
  effGetChunk = 23,
  effSetChunk = 24,
  effProcessEvents = 25,
  effCanBeAutomated = 26,
  effString2Parameter = 27,
  effGetProgramNameIndexed = 29,
  effConnectInput = 31,   // the host tells of an input's connection (value: 1 connected, 0 not)
  effConnectOutput = 32,  // the same for an output
  effGetInputProperties = 33,
  effGetOutputProperties = 34,
  effGetPlugCategory = 35,
  effGetEffectName = 45,
  effGetVendorString = 47,
  effGetProductString = 48,
  effGetVendorVersion = 49,
  effVendorSpecific = 50,
  effCanDo = 51,
  effGetTailSize = 52,
  effGetParameterProperties = 56,
  effKeysRequired = 57,
  effGetVstVersion = 58
};

// Plug-in to host (the host callback's operation codes).
enum AudioMasterOpcodes {
  audioMasterAutomate = 0,
  audioMasterVersion = 1,
  audioMasterCurrentId = 2,
  audioMasterIdle = 3,
  // Index is the pin and value selects input (0) or output (1); an answer of 0 means connected.
  audioMasterPinConnected = 4,
  audioMasterGetTime = 7,
  audioMasterProcessEvents = 8,
  audioMasterSizeWindow = 15,
  audioMasterGetSampleRate = 16,
  audioMasterGetBlockSize = 17,
  audioMasterCanDo = 37,
  audioMasterUpdateDisplay = 42,
  audioMasterBeginEdit = 43,
  audioMasterEndEdit = 44
};

enum VstPlugCategory {
  kPlugCategUnknown = 0,
  kPlugCategEffect = 1,
  kPlugCategSynth = 2,
  kPlugCategAnalysis = 3
};

// Text methods receive a bare char pointer without a size, so the code that writes the text has to
// respect these limits itself.
enum { kVstMaxProgNameLen = 24, kVstMaxParamStrLen = 8, kVstMaxVendorStrLen = 64, kVstMaxProductStrLen = 64,
       kVstMaxEffectNameLen = 32 };

enum VstEventTypes { kVstMidiType = 1, kVstSysExType = 6 };

// Common view of an event: read type first, then cast to the matching record. The first four
// fields are the same in all three event records, which is what makes that possible.
struct VstEvent {
  VstInt32 type;
  VstInt32 byteSize;
  // Offset in sample frames from the start of the block.
  VstInt32 deltaFrames;
  VstInt32 flags;
  char data[16];
};

// Twelve bytes of note data and the four single bytes, after the 16 shared bytes, give the same 32
// bytes as VstEvent.
struct VstMidiEvent {
  VstInt32 type;
  VstInt32 byteSize;
  VstInt32 deltaFrames;
  VstInt32 flags;
  VstInt32 noteLength;
  VstInt32 noteOffset;
  char midiData[4];
  char detune;
  char noteOffVelocity;
  char reserved1;
  char reserved2;
};

// On x86-64 this takes 48 bytes, with sysexDump at offset 32. Copying one as a 32-byte VstEvent
// would lose the dump pointer, so these must be copied by their own type.
struct VstMidiSysexEvent {
  VstInt32 type;
  VstInt32 byteSize;
  VstInt32 deltaFrames;
  VstInt32 flags;
  VstInt32 dumpBytes;
  VstIntPtr resvd1;
  char* sysexDump;
  VstIntPtr resvd2;
};

// The event list: a count, a reserved word and the count's event pointers (the record is
// allocated with room for them all).
struct VstEvents {
  // The number of valid pointers in events, which may exceed the declared 2.
  VstInt32 numEvents;
  VstIntPtr reserved;
  // Declared with 2 entries but used as a variable-length tail: a list of 5 events needs 16 + 5 *
  // 8 = 56 bytes, so sizeof(VstEvents) is not the size to allocate or copy.
  VstEvent* events[2];
};

enum VstTimeInfoFlags {
  kVstTransportChanged = 1,
  kVstTransportPlaying = 1 << 1,
  kVstPpqPosValid = 1 << 9,
  kVstTempoValid = 1 << 10
};

// Eight doubles and six 32-bit integers, 64 + 24 = 88 bytes with no padding.
struct VstTimeInfo {
  double samplePos;
  double sampleRate;
  double nanoSeconds;
  double ppqPos;
  double tempo;
  double barStartPos;
  double cycleStartPos;
  double cycleEndPos;
  VstInt32 timeSigNumerator;
  VstInt32 timeSigDenominator;
  VstInt32 smpteOffset;
  VstInt32 smpteFrameRate;
  VstInt32 samplesToNextClock;
  // Test the matching bit before using a field: ppqPos counts only with kVstPpqPosValid and tempo
  // only with kVstTempoValid.
  VstInt32 flags;
};

enum VstPinPropertiesFlags { kVstPinIsActive = 1, kVstPinIsStereo = 2, kVstPinUseSpeaker = 4 };

// The fields add up to 64 + 4 + 4 + 8 + 48 = 128 bytes, so future must shrink by the size of any
// field added.
struct VstPinProperties {
  char label[64];
  VstInt32 flags;
  VstInt32 arrangementType;
  char shortLabel[8];
  char future[48];
};

enum VstParameterFlags {
  kVstParameterIsSwitch = 1 << 0,
  kVstParameterUsesIntegerMinMax = 1 << 1,
  kVstParameterUsesFloatStep = 1 << 2,
  kVstParameterUsesIntStep = 1 << 3,
  kVstParameterSupportsDisplayIndex = 1 << 4,
  kVstParameterSupportsDisplayCategory = 1 << 5,
  kVstParameterCanRamp = 1 << 6
};

// Three floats, the label and five integers end at 96; the short label, four 16-bit fields,
// category label and reserve bring it to 152.
struct VstParameterProperties {
  float stepFloat;
  float smallStepFloat;
  float largeStepFloat;
  char label[64];
  VstInt32 flags;
  VstInt32 minInteger;
  VstInt32 maxInteger;
  VstInt32 stepInteger;
  VstInt32 largeStepInteger;
  char shortLabel[8];
  int16_t displayIndex;
  int16_t category;
  int16_t numParametersInCategory;
  int16_t reserved;
  char categoryLabel[24];
  char future[16];
};

// The order is top, left, bottom, right, and the edges are 16-bit: {0, 0, 300, 400} is 400 wide
// and 300 high.
struct ERect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

// These offsets assume 8-byte pointers, so a 32-bit build stops here instead of producing a record
// the host would misread.
static_assert(sizeof(AEffect) == 192 && offsetof(AEffect, flags) == 56 && offsetof(AEffect, uniqueID) == 112 &&
              offsetof(AEffect, processReplacing) == 120);
static_assert(sizeof(VstTimeInfo) == 88 && offsetof(VstTimeInfo, tempo) == 32 && offsetof(VstTimeInfo, flags) == 84);
static_assert(sizeof(VstMidiEvent) == 32 && sizeof(VstEvent) == 32);
static_assert(sizeof(VstPinProperties) == 128);
static_assert(sizeof(VstParameterProperties) == 152);
// Four bytes of count, four of padding and eight of reserved come before the first pointer.
static_assert(offsetof(VstEvents, events) == 16);
