// Component Manager and Audio Unit types, selectors, property ids, scopes, render flags, error
// codes and records, with the platform's values and layouts; the host-side calls of the Audio
// Unit and Audio Toolbox frameworks (defined in the shared library platform_audiotoolbox).
#pragma once

#include <cstddef>

#include "platform/coreaudio/CoreAudioTypes.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- Component Manager -------------------------------------------------------------------

struct ComponentInstanceRecord {
  long data[1];  // the instance storage
};
typedef struct ComponentInstanceRecord ComponentInstanceRecord;
// An instance is a pointer to this record, and AudioUnit below is the same type, so component
// calls and unit calls take the same handle.
typedef ComponentInstanceRecord* ComponentInstance;
typedef SInt32 ComponentResult;

// Arguments in reverse order: the last argument in params[0]. paramSize is the byte size of
// the arguments (one long each).
struct ComponentParameters {
  UInt8 flags;
  // One byte, so a call can carry at most 255 bytes of arguments, which is 31 whole words when
  // long has 8 bytes.
  UInt8 paramSize;
  // Signed, because the Component Manager's own selectors are negative while those of units and
  // music devices are positive.
  SInt16 what;
  // Keeps params at offset 8: 1 + 1 + 2 + 4 bytes come before it.
  UInt32 padding;
  // Declared with one element but used as the start of a run of words, whose real length comes
  // from paramSize. sizeof this struct therefore does not give the size of a call with several
  // arguments.
  long params[1];
};
typedef struct ComponentParameters ComponentParameters;

// A component has one entry of this type; cp->what tells it which call is being made, and
// componentStorage is what was stored for the instance.
typedef ComponentResult (*ComponentRoutineProcPtr)(ComponentParameters* cp, Handle componentStorage);

// Type, subtype and manufacturer together identify a component. In a Component Manager search a
// zero in one of these fields matches anything, and componentFlagsMask tells which bits of
// componentFlags count.
struct ComponentDescription {
  OSType componentType;
  OSType componentSubType;
  OSType componentManufacturer;
  UInt32 componentFlags;
  UInt32 componentFlagsMask;
};
typedef struct ComponentDescription ComponentDescription;

// Requests to the component itself. Being negative, they cannot collide with the unit selectors
// further down, so one switch on what can serve both.
enum {
  kComponentOpenSelect = -1,
  kComponentCloseSelect = -2,
  kComponentCanDoSelect = -3,
  kComponentVersionSelect = -4,
  kComponentRegisterSelect = -5,
  kComponentTargetSelect = -6,
  kComponentUnregisterSelect = -7
};

enum {
  invalidComponentID = -3000,
  // The constant does not fit a signed 32-bit int, so the cast gives it the negative value that a
  // ComponentResult carries: 0x80008001 becomes -2147450879.
  badComponentInstance = (SInt32)0x80008001,
  badComponentSelector = (SInt32)0x80008002
};

Handle GetComponentInstanceStorage(ComponentInstance aComponentInstance);
// The storage set here is the handle that the entry gets as componentStorage on later calls, so a
// component normally sets it while handling its open selector.
void SetComponentInstanceStorage(ComponentInstance aComponentInstance, Handle theStorage);

// ---- Audio Unit types ----------------------------------------------------------------------

typedef ComponentInstance AudioUnit;
// These are plain aliases of UInt32, so the compiler does not notice a scope and an element passed
// in the wrong order. Check the argument order by hand at every call.
typedef UInt32 AudioUnitPropertyID;
typedef UInt32 AudioUnitScope;
typedef UInt32 AudioUnitElement;
typedef UInt32 AudioUnitParameterID;
typedef Float32 AudioUnitParameterValue;
typedef UInt32 AudioUnitRenderActionFlags;
typedef UInt32 AudioUnitParameterUnit;
typedef UInt32 AudioUnitParameterOptions;
typedef UInt32 MusicDeviceInstrumentID;
typedef UInt32 MusicDeviceGroupID;
typedef UInt32 NoteInstanceID;

// Four-character codes with the first character in the high byte: 'aufx' is 0x61 'a', 0x75 'u',
// 0x66 'f', 0x78 'x'. The value of a multi-character literal is left to the compiler, while the
// hex form is fixed.
enum {
  kAudioUnitType_Output = 0x61756F75,       // 'auou'
  kAudioUnitType_MusicDevice = 0x61756D75,  // 'aumu'
  kAudioUnitType_MusicEffect = 0x61756D66,  // 'aumf'
  kAudioUnitType_Effect = 0x61756678        // 'aufx'
};

// The scope says which family of elements an element number counts in. Bypass, for example, is
// accepted in the global scope alone, and a render callback in the input scope alone.
enum {
  kAudioUnitScope_Global = 0,
  kAudioUnitScope_Input = 1,
  kAudioUnitScope_Output = 2,
  kAudioUnitScope_Group = 3,
  kAudioUnitScope_Part = 4,
  kAudioUnitScope_Note = 5
};

// Single bits, to be combined with | and tested with &. PreRender and PostRender tell a render
// notification which side of the render it is called on.
enum {
  kAudioUnitRenderAction_PreRender = (1U << 2),
  kAudioUnitRenderAction_PostRender = (1U << 3),
  // A hint that the buffers hold silence. A source that sets it still has to clear the buffers,
  // since a reader may ignore the flag.
  kAudioUnitRenderAction_OutputIsSilence = (1U << 4),
  kAudioOfflineUnitRenderAction_Preflight = (1U << 5),
  kAudioOfflineUnitRenderAction_Render = (1U << 6),
  kAudioOfflineUnitRenderAction_Complete = (1U << 7),
  kAudioUnitRenderAction_PostRenderError = (1U << 8),
  kAudioUnitRenderAction_DoNotCheckRenderArgs = (1U << 9)
};

// Success is 0 and these are negative, so callers test for a status other than 0. A status from a
// source passes through an effect's render unchanged and may be a code that is not in this list.
enum {
  kAudioUnitErr_InvalidProperty = -10879,
  kAudioUnitErr_InvalidParameter = -10878,
  kAudioUnitErr_InvalidElement = -10877,
  kAudioUnitErr_NoConnection = -10876,
  kAudioUnitErr_FailedInitialization = -10875,
  kAudioUnitErr_TooManyFramesToProcess = -10874,
  kAudioUnitErr_InvalidFile = -10871,
  kAudioUnitErr_FormatNotSupported = -10868,
  kAudioUnitErr_Uninitialized = -10867,
  kAudioUnitErr_InvalidScope = -10866,
  kAudioUnitErr_PropertyNotWritable = -10865,
  kAudioUnitErr_CannotDoInCurrentContext = -10863,
  kAudioUnitErr_InvalidPropertyValue = -10851,
  kAudioUnitErr_PropertyNotInUse = -10850,
  kAudioUnitErr_Initialized = -10849,
  kAudioUnitErr_InvalidOfflineRender = -10848,
  kAudioUnitErr_Unauthorized = -10847
};

// Component selectors of Audio Units and music devices.
enum {
  // The range values are the bases of two selector groups: unit calls count up from 0x0000 and
  // music-device calls from 0x0100. The values are the binary interface between host and component
  // and must not be renumbered.
  kAudioUnitRange = 0x0000,
  kAudioUnitInitializeSelect = 0x0001,
  kAudioUnitUninitializeSelect = 0x0002,
  kAudioUnitGetPropertyInfoSelect = 0x0003,
  kAudioUnitGetPropertySelect = 0x0004,
  kAudioUnitSetPropertySelect = 0x0005,
  kAudioUnitGetParameterSelect = 0x0006,
  kAudioUnitSetParameterSelect = 0x0007,
  kAudioUnitResetSelect = 0x0009,
  kAudioUnitAddPropertyListenerSelect = 0x000A,
  kAudioUnitRemovePropertyListenerSelect = 0x000B,
  kAudioUnitRenderSelect = 0x000E,
  kAudioUnitAddRenderNotifySelect = 0x000F,
  kAudioUnitRemoveRenderNotifySelect = 0x0010,
  kAudioUnitScheduleParametersSelect = 0x0011,
  kAudioUnitRemovePropertyListenerWithUserDataSelect = 0x0012,
  kMusicDeviceRange = 0x0100,
  kMusicDeviceMIDIEventSelect = 0x0101,
  kMusicDeviceSysExSelect = 0x0102,
  kMusicDevicePrepareInstrumentSelect = 0x0103,
  kMusicDeviceReleaseInstrumentSelect = 0x0104,
  kMusicDeviceStartNoteSelect = 0x0105,
  kMusicDeviceStopNoteSelect = 0x0106
};

// The id alone does not tell the type of the data, which travels as void* with a byte size. Both
// sides must agree on the type for each id: AURenderCallbackStruct for 23, for example, and
// AudioUnitConnection for 1.
enum {
  kAudioUnitProperty_ClassInfo = 0,
  kAudioUnitProperty_MakeConnection = 1,
  kAudioUnitProperty_SampleRate = 2,
  kAudioUnitProperty_ParameterList = 3,
  kAudioUnitProperty_ParameterInfo = 4,
  kAudioUnitProperty_FastDispatch = 5,
  kAudioUnitProperty_CPULoad = 6,
  kAudioUnitProperty_StreamFormat = 8,
  kAudioUnitProperty_ElementCount = 11,
  kAudioUnitProperty_Latency = 12,
  kAudioUnitProperty_SupportedNumChannels = 13,
  kAudioUnitProperty_MaximumFramesPerSlice = 14,
  kAudioUnitProperty_SetExternalBuffer = 15,
  kAudioUnitProperty_ParameterValueStrings = 16,
  kAudioUnitProperty_GetUIComponentList = 18,
  kAudioUnitProperty_AudioChannelLayout = 19,
  kAudioUnitProperty_TailTime = 20,
  kAudioUnitProperty_BypassEffect = 21,
  kAudioUnitProperty_LastRenderError = 22,
  kAudioUnitProperty_SetRenderCallback = 23,
  kAudioUnitProperty_FactoryPresets = 24,
  kAudioUnitProperty_ContextName = 25,
  kAudioUnitProperty_RenderQuality = 26,
  kAudioUnitProperty_HostCallbacks = 27,
  kAudioUnitProperty_CurrentPreset = 28,
  kAudioUnitProperty_InPlaceProcessing = 29,
  kAudioUnitProperty_ElementName = 30,
  kAudioUnitProperty_CocoaUI = 31,
  kAudioUnitProperty_SupportedChannelLayoutTags = 32,
  kAudioUnitProperty_ParameterStringFromValue = 33,
  kAudioUnitProperty_ParameterIDName = 34,
  kAudioUnitProperty_ParameterClumpName = 35,
  kAudioUnitProperty_PresentPreset = 36,
  kAudioUnitProperty_OfflineRender = 37,
  kAudioUnitProperty_ParameterValueFromString = 38,
  kAudioUnitProperty_IconLocation = 39,
  kAudioUnitProperty_PresentationLatency = 40,
  kMusicDeviceProperty_InstrumentCount = 1000
};

enum {
  kAudioUnitParameterUnit_Generic = 0,
  kAudioUnitParameterUnit_Indexed = 1,
  kAudioUnitParameterUnit_Boolean = 2,
  kAudioUnitParameterUnit_Percent = 3,
  kAudioUnitParameterUnit_Seconds = 4,
  // With this unit the label comes from unitName in AudioUnitParameterInfo; with others that field
  // is not meaningful.
  kAudioUnitParameterUnit_CustomUnit = 26
};

// Bits for the flags field of AudioUnitParameterInfo. The unsigned constants matter at the top,
// where 1 << 31 would not fit a signed int. A parameter both readable and writable has 0x40000000
// | 0x80000000 = 0xC0000000.
enum {
  // Hands the reader a reference to cfNameString, which it must release after use. Without the
  // flag the string stays the unit's own, and releasing it would be one release too many.
  kAudioUnitParameterFlag_CFNameRelease = (1UL << 4),
  kAudioUnitParameterFlag_MeterReadOnly = (1UL << 15),
  kAudioUnitParameterFlag_HasClump = (1UL << 20),
  kAudioUnitParameterFlag_ValuesHaveStrings = (1UL << 21),
  kAudioUnitParameterFlag_DisplayLogarithmic = (1UL << 22),
  kAudioUnitParameterFlag_IsHighResolution = (1UL << 23),
  kAudioUnitParameterFlag_NonRealTime = (1UL << 24),
  kAudioUnitParameterFlag_CanRamp = (1UL << 25),
  kAudioUnitParameterFlag_ExpertMode = (1UL << 26),
  kAudioUnitParameterFlag_HasCFNameString = (1UL << 27),
  kAudioUnitParameterFlag_IsGlobalMeta = (1UL << 28),
  kAudioUnitParameterFlag_IsElementMeta = (1UL << 29),
  kAudioUnitParameterFlag_IsReadable = (1UL << 30),
  kAudioUnitParameterFlag_IsWritable = (1UL << 31)
};

struct AudioUnitParameterInfo {
  // Holds 51 bytes of text and the terminating zero. When kAudioUnitParameterFlag_HasCFNameString
  // is set, cfNameString carries the name and is preferred.
  char name[52];
  CFStringRef unitName;
  // Has a meaning only with kAudioUnitParameterFlag_HasClump set in flags.
  UInt32 clumpID;
  CFStringRef cfNameString;
  AudioUnitParameterUnit unit;
  AudioUnitParameterValue minValue;
  AudioUnitParameterValue maxValue;
  AudioUnitParameterValue defaultValue;
  AudioUnitParameterOptions flags;
};
typedef struct AudioUnitParameterInfo AudioUnitParameterInfo;

// One supported pairing of channel counts: {1, 2} is mono in and stereo out. Negative numbers are
// wildcards, which is why the fields are signed: {-1, -1} means any count as long as input and
// output have the same.
struct AUChannelInfo {
  SInt16 inChannels;
  SInt16 outChannels;
};
typedef struct AUChannelInfo AUChannelInfo;

// The results come back through the pointers, and the returned status tells whether they were
// filled in. inHostUserData must be the hostUserData from the same HostCallbackInfo.
typedef OSStatus (*HostCallback_GetBeatAndTempo)(void* inHostUserData, Float64* outCurrentBeat, Float64* outCurrentTempo);
typedef OSStatus (*HostCallback_GetMusicalTimeLocation)(void* inHostUserData, UInt32* outDeltaSampleOffsetToNextBeat,
                                                        Float32* outTimeSig_Numerator, UInt32* outTimeSig_Denominator,
                                                        Float64* outCurrentMeasureDownBeat);
typedef OSStatus (*HostCallback_GetTransportState)(void* inHostUserData, Boolean* outIsPlaying,
                                                   Boolean* outTransportStateChanged, Float64* outCurrentSampleInTimeLine,
                                                   Boolean* outIsCycling, Float64* outCycleStartBeat,
                                                   Float64* outCycleEndBeat);
// Differs from the call above by outIsRecording, inserted as the third argument. The two function
// types are therefore not interchangeable, and a cast between them would shift every later
// pointer.
typedef OSStatus (*HostCallback_GetTransportState2)(void* inHostUserData, Boolean* outIsPlaying, Boolean* outIsRecording,
                                                    Boolean* outTransportStateChanged,
                                                    Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
                                                    Float64* outCycleStartBeat, Float64* outCycleEndBeat);

// The host may leave out procs it does not support, so test a pointer for null before calling it.
struct HostCallbackInfo {
  void* hostUserData;
  HostCallback_GetBeatAndTempo beatAndTempoProc;
  HostCallback_GetMusicalTimeLocation musicalTimeLocationProc;
  HostCallback_GetTransportState transportStateProc;
  HostCallback_GetTransportState2 transportStateProc2;
};
typedef struct HostCallbackInfo HostCallbackInfo;

struct AudioUnitCocoaViewInfo {
  CFURLRef mCocoaAUViewBundleLocation;
  // The start of a list whose length follows from the property's data size. With 8-byte pointers,
  // 24 bytes are one bundle location and (24 - 8) / 8 = 2 class names.
  CFStringRef mCocoaAUViewClass[1];
};
typedef struct AudioUnitCocoaViewInfo AudioUnitCocoaViewInfo;

// Goes through a property read, yet the caller fills in the first two fields beforehand: the
// record is both request and answer. inValue is a pointer, so the value must stay alive during the
// call.
struct AudioUnitParameterStringFromValue {
  AudioUnitParameterID inParamID;
  const AudioUnitParameterValue* inValue;
  CFStringRef outString;
};
typedef struct AudioUnitParameterStringFromValue AudioUnitParameterStringFromValue;

// The reverse conversion, again with the request inside the output record: inParamID and inString
// go in, outValue comes back.
struct AudioUnitParameterValueFromString {
  AudioUnitParameterID inParamID;
  CFStringRef inString;
  AudioUnitParameterValue outValue;
};
typedef struct AudioUnitParameterValueFromString AudioUnitParameterValueFromString;

struct AUPreset {
  // Zero and above number the factory presets; a negative number marks a preset of the user's,
  // known by its name.
  SInt32 presetNumber;
  CFStringRef presetName;
};
typedef struct AUPreset AUPreset;

struct MusicDeviceNoteParams {
  // Counts the values that follow it, so pitch and velocity alone make 2.
  UInt32 argCount;
  Float32 mPitch;
  Float32 mVelocity;
};
typedef struct MusicDeviceNoteParams MusicDeviceNoteParams;

// Returns 0 on success. The callback may fill the buffers in ioData or point them at its own
// memory, but an effect's pull rejects a changed buffer count, a null mData or an mDataByteSize
// below inNumberFrames * sizeof(float). For 512 frames that is 2048 bytes per buffer.
typedef OSStatus (*AURenderCallback)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                     const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber, UInt32 inNumberFrames,
                                     AudioBufferList* ioData);

struct AURenderCallbackStruct {
  AURenderCallback inputProc;
  // Handed back untouched as inRefCon; it must stay valid as long as the callback is installed.
  void* inputProcRefCon;
};
typedef struct AURenderCallbackStruct AURenderCallbackStruct;

struct AudioUnitConnection {
  // Null means no connection, and setting such a record on an input disconnects it. The source is
  // held as a bare handle, so disconnect before closing that unit.
  AudioUnit sourceAudioUnit;
  UInt32 sourceOutputNumber;
  UInt32 destInputNumber;
};
typedef struct AudioUnitConnection AudioUnitConnection;

// inRefCon is the inProcUserData given at registration, and inID with scope and element tells what
// changed. The new value is not passed and has to be read from the unit.
typedef void (*AudioUnitPropertyListenerProc)(void* inRefCon, AudioUnit inUnit, AudioUnitPropertyID inID,
                                              AudioUnitScope inScope, AudioUnitElement inElement);

// ---- Audio Unit events (Audio Toolbox) ---------------------------------------------------

struct AudioUnitParameter {
  AudioUnit mAudioUnit;
  AudioUnitParameterID mParameterID;
  AudioUnitScope mScope;
  AudioUnitElement mElement;
};
typedef struct AudioUnitParameter AudioUnitParameter;

struct AudioUnitProperty {
  AudioUnit mAudioUnit;
  AudioUnitPropertyID mPropertyID;
  AudioUnitScope mScope;
  AudioUnitElement mElement;
};
typedef struct AudioUnitProperty AudioUnitProperty;

typedef UInt32 AudioUnitEventType;
enum {
  kAudioUnitEvent_ParameterValueChange = 0,
  kAudioUnitEvent_BeginParameterChangeGesture = 1,
  kAudioUnitEvent_EndParameterChangeGesture = 2,
  kAudioUnitEvent_PropertyChange = 3
};

struct AudioUnitEvent {
  // Decides which member of mArgument is valid: mParameter for value changes and the two gesture
  // events, mProperty for a property change. Set it first and read it before touching the union.
  AudioUnitEventType mEventType;
  union {
    AudioUnitParameter mParameter;
    AudioUnitProperty mProperty;
  } mArgument;
};
typedef struct AudioUnitEvent AudioUnitEvent;

// Stands in mParameterID for any parameter, so it cannot serve as a real parameter's id.
enum { kAUParameterListener_AnyParameter = 0xFFFFFFFF };

// An opaque handle: the struct is only declared here, so callers can pass the pointer on but not
// look inside.
typedef struct AUEventListenerBase* AUEventListenerRef;
typedef void (*AUEventListenerProc)(void* inCallbackRefCon, void* inObject, const AudioUnitEvent* inEvent,
                                    UInt64 inEventHostTime, AudioUnitParameterValue inParameterValue);

// Listeners are called at once, on the notifying thread (there is no run loop to post to); the
// run-loop arguments are accepted and not used. A value-change event carries the parameter's
// value read with AudioUnitGetParameter.
OSStatus AUEventListenerCreate(AUEventListenerProc inProc, void* inUserData, void* inRunLoop, CFStringRef inRunLoopMode,
                               Float32 inNotificationInterval, Float32 inValueChangeGranularity,
                               AUEventListenerRef* outListener);
// The listener hears events of this type on this unit (and parameter, or any parameter).
OSStatus AUEventListenerAddEventType(AUEventListenerRef inListener, void* inObject, const AudioUnitEvent* inEvent);
// Ends what AUEventListenerCreate began; the reference must not be used afterwards.
OSStatus AUListenerDispose(AUEventListenerRef inListener);
OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject, const AudioUnitEvent* inEvent);

// ---- Host side -----------------------------------------------------------------------------

// Creates an instance of the component whose entry is given and opens it (kComponentOpenSelect).
// Null on failure, with the entry's status in *outStatus when that is not null.
ComponentInstance zolt_open_component(ComponentRoutineProcPtr entry, const ComponentDescription* desc,
                                      OSStatus* outStatus);
OSErr CloseComponent(ComponentInstance aComponentInstance);
// The argument words of one call, last argument first, as the Component Manager lays them out.
ComponentResult zolt_call_component(ComponentInstance ci, SInt16 what, int nbr_args, const long* args_in_order);
SInt32 CallComponentVersion(ComponentInstance ci);

// Comes before rendering; formats and the maximum slice are settled first, because the unit
// allocates for them here.
OSStatus AudioUnitInitialize(AudioUnit inUnit);
OSStatus AudioUnitUninitialize(AudioUnit inUnit);
// Gives the size to provide for AudioUnitGetProperty, which matters for properties whose data has
// no fixed length.
OSStatus AudioUnitGetPropertyInfo(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                  AudioUnitElement inElement, UInt32* outDataSize, Boolean* outWritable);
// ioDataSize works both ways: the capacity of outData going in, the bytes written coming out. Set
// it again before reusing it for another call.
OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                              AudioUnitElement inElement, void* outData, UInt32* ioDataSize);
OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                              AudioUnitElement inElement, const void* inData, UInt32 inDataSize);
OSStatus AudioUnitAddPropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitPropertyListenerProc inProc,
                                      void* inProcUserData);
OSStatus AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                               AudioUnitElement inElement, AudioUnitParameterValue* outValue);
// The offset counts frames into the slice, so a change can take effect within a buffer and not
// just at its start.
OSStatus AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                               AudioUnitElement inElement, AudioUnitParameterValue inValue, UInt32 inBufferOffsetInFrames);
// Clears processing state such as delay lines and filter memory; parameter values stay.
OSStatus AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope, AudioUnitElement inElement);
// inNumberFrames may not exceed the unit's maximum frames per slice, and ioData must have one
// buffer per channel for non-interleaved audio. A connected effect calls this on its source from
// within its own render, so the call runs on the render thread.
OSStatus AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp,
                         UInt32 inOutputBusNumber, UInt32 inNumberFrames, AudioBufferList* ioData);
// The four values after the unit are the argument words that the MIDI dispatch reads as arguments
// 0 to 3. A note-on for middle C at the start of the slice is 0x90, 60, 100, 0.
OSStatus MusicDeviceMIDIEvent(AudioUnit inUnit, UInt32 inStatus, UInt32 inData1, UInt32 inData2,
                              UInt32 inOffsetSampleFrame);
OSStatus MusicDeviceStartNote(AudioUnit inUnit, MusicDeviceInstrumentID inInstrument, MusicDeviceGroupID inGroupID,
                              NoteInstanceID* outNoteInstanceID, UInt32 inOffsetSampleFrame,
                              const MusicDeviceNoteParams* inParams);

#ifdef __cplusplus
}

namespace platform::coreaudio {

// Argument i (0 = first) of a call with n argument words.
template <class T>
inline T cp_arg(const ComponentParameters* cp, int i) {
  // With 8-byte words a paramSize of 32 gives n = 4, so argument 0 is params[3] and argument 3 is
  // params[0]. i must be below n, as nothing here checks it.
  const int n = cp->paramSize / int(sizeof(long));
  T v;
  // Takes the first sizeof(T) bytes of the word, which is where cp_word puts them. Copying bytes
  // also lets floats and pointers through without reading a long as another type.
  __builtin_memcpy(&v, &cp->params[n - 1 - i], sizeof(T));
  return v;
}

// cp_arg for a call whose arguments are read together: the byte size of the argument words
// (cp_words_end, paramSize rounded down to whole words) is found once, with no division and no
// widening, and argument i is the word that ends i words before it.
inline std::size_t cp_words_end(const ComponentParameters* cp) {
  // The mask works because sizeof(long) is a power of two: with 8-byte words, 35 & ~7 is 32.
  return std::size_t(cp->paramSize) & ~(sizeof(long) - 1);
}
template <class T>
inline T cp_arg_before(const ComponentParameters* cp, std::size_t words_end, int i) {
  T v;
  // With words_end 32, argument 0 starts at byte 24 and argument 3 at byte 0, the same words that
  // cp_arg picks. Again i must be below the number of words.
  __builtin_memcpy(&v, reinterpret_cast<const char*>(cp->params) + words_end - sizeof(long) * std::size_t(i + 1),
                   sizeof(T));
  return v;
}

// Packs one argument into a word, the counterpart of cp_arg; reading it back with the same T gives
// the same value.
template <class T>
inline long cp_word(T v) {
  static_assert(sizeof(T) <= sizeof(long), "one word per argument");
  // Zeroed first, as a narrower T fills just part of the word. There is no sign extension: a
  // 32-bit -1 leaves the other four bytes zero, so it must be read back as a 32-bit type.
  long w = 0;
  __builtin_memcpy(&w, &v, sizeof(T));
  return w;
}

}  // namespace platform::coreaudio
#endif

#ifdef __cplusplus
extern "C" {
#endif
// The description the host opened the instance with (zeros when it gave none).
OSErr zolt_component_description(ComponentInstance ci, ComponentDescription* outDesc);
#ifdef __cplusplus
}
#endif
