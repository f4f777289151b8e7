/*
 * Connects the C function pointers of the effect record to virtual methods of the effect object.
 * The constructor fills the record with static entry functions, each of which finds the object
 * through the record's object field and forwards the call. Dispatcher calls reach AudioEffectX
 * first when the effect derives from it, and opcodes it does not handle fall through to
 * AudioEffect. In the other direction, the host-call methods go through the audioMaster callback
 * and return a fixed answer when it is null.
 */
#include "platform/vst2/AudioEffect.h"

namespace {

// The cast from void* is valid because the constructor stores its this pointer as an AudioEffect*.
// Storing a derived class pointer there could give a wrong address under multiple inheritance.
AudioEffect* effect_of(AEffect* e) { return e != nullptr ? static_cast<AudioEffect*>(e->object) : nullptr; }

VstIntPtr dispatch_effect(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  AudioEffect* fx = effect_of(e);
  if (fx == nullptr) return 0;
  // The dispatcher runs first so that the virtual close() still sees a complete object. The record
  // is a member of the effect and disappears with it, so the host must not use e afterwards. The
  // return is 1 whatever the dispatcher answered.
  if (opcode == effClose) {
    fx->dispatcher(opcode, index, value, ptr, opt);
    delete fx;
    return 1;
  }
  return fx->dispatcher(opcode, index, value, ptr, opt);
}

void process_replacing_effect(AEffect* e, float** inputs, float** outputs, VstInt32 nbr_frames) {
  if (AudioEffect* fx = effect_of(e)) fx->processReplacing(inputs, outputs, nbr_frames);
}

void process_effect(AEffect* e, float** inputs, float** outputs, VstInt32 nbr_frames) {
  if (AudioEffect* fx = effect_of(e)) fx->process(inputs, outputs, nbr_frames);
}

void set_parameter_effect(AEffect* e, VstInt32 index, float value) {
  if (AudioEffect* fx = effect_of(e)) fx->setParameter(index, value);
}

float get_parameter_effect(AEffect* e, VstInt32 index) {
  AudioEffect* fx = effect_of(e);
  return fx != nullptr ? fx->getParameter(index) : 0.0f;
}

}  // namespace

// Defaults to one input and two outputs; a derived constructor changes them through setNumInputs
// and setNumOutputs. Fields not assigned here, such as flags, uniqueID and processDoubleReplacing,
// stay zero from the member's initializer.
AudioEffect::AudioEffect(audioMasterCallback audio_master, VstInt32 nbr_programs, VstInt32 nbr_params)
    : audioMaster(audio_master), numPrograms(nbr_programs), numParams(nbr_params) {
  cEffect.magic = kEffectMagic;
  cEffect.dispatcher = dispatch_effect;
  cEffect.process = process_effect;
  cEffect.setParameter = set_parameter_effect;
  cEffect.getParameter = get_parameter_effect;
  cEffect.numPrograms = nbr_programs;
  cEffect.numParams = nbr_params;
  cEffect.numInputs = 1;
  cEffect.numOutputs = 2;
  cEffect.ioRatio = 1.0f;
  cEffect.object = this;
  cEffect.version = 1;
  cEffect.processReplacing = process_replacing_effect;
}

// The editor is released with delete, so it must have been allocated with new.
AudioEffect::~AudioEffect() { delete editor; }

void AudioEffect::set_flag(VstInt32 flag, bool state) {
  if (state) {
    cEffect.flags |= flag;
  } else {
    cEffect.flags &= ~flag;
  }
}

// The flag follows the pointer: passing null also tells the host that there is no editor.
void AudioEffect::setEditor(AEffEditor* ed) {
  editor = ed;
  set_flag(effFlagsHasEditor, ed != nullptr);
}

void AudioEffect::canProcessReplacing(bool state) { set_flag(effFlagsCanReplacing, state); }
void AudioEffect::programsAreChunks(bool state) { set_flag(effFlagsProgramChunks, state); }

// Pointer arguments are checked here, so the text methods are not called with null. Setters return
// 0, as do unknown opcodes, which means a host cannot tell the two apart by the result.
VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  switch (opcode) {
    case effOpen:
      open();
      return 0;
    case effClose:
      close();
      return 0;
    case effSetProgram:
      if (value < numPrograms) setProgram(VstInt32(value));
      return 0;
    case effGetProgram:
      return getProgram();
    case effSetProgramName:
      if (ptr != nullptr) setProgramName(static_cast<char*>(ptr));
      return 0;
    case effGetProgramName:
      if (ptr != nullptr) getProgramName(static_cast<char*>(ptr));
      return 0;
    case effGetParamLabel:
      if (ptr != nullptr) getParameterLabel(index, static_cast<char*>(ptr));
      return 0;
    case effGetParamDisplay:
      if (ptr != nullptr) getParameterDisplay(index, static_cast<char*>(ptr));
      return 0;
    case effGetParamName:
      if (ptr != nullptr) getParameterName(index, static_cast<char*>(ptr));
      return 0;
    case effSetSampleRate:
      setSampleRate(opt);
      return 0;
    case effSetBlockSize:
      setBlockSize(VstInt32(value));
      return 0;
    case effMainsChanged:
      if (value != 0) {
        resume();
      } else {
        suspend();
      }
      return 0;
    case effEditGetRect:
      // ptr is the address of the host's ERect pointer; the editor points it at a rectangle that
      // must outlive this call.
      if (editor != nullptr && ptr != nullptr) return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
      return 0;
    case effEditOpen:
      if (editor != nullptr) return editor->open(ptr) ? 1 : 0;
      return 0;
    case effEditClose:
      if (editor != nullptr) editor->close();
      return 0;
    case effEditIdle:
      if (editor != nullptr) editor->idle();
      return 0;
    case effGetChunk:
      // A non-zero index asks for the current program only, zero for the whole bank. The result is
      // whatever getChunk returns, 0 in the base class.
      return ptr != nullptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk:
      // The size arrives in value. ptr is passed on unchecked, so an override has to cope with
      // null.
      return setChunk(ptr, VstInt32(value), index != 0);
    default:
      return 0;
  }
}

// The parameter is set before the host is told, so a host that reads it back from inside the
// callback gets the new value.
void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
  setParameter(index, value);
  if (audioMaster != nullptr) audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, value);
}

// A host that does not answer the question leaves every pin connected.
bool AudioEffect::isInputConnected(VstInt32 input) {
  // The answer is inverted: 0 means connected. The value argument 0 asks about an input.
  return audioMaster == nullptr || audioMaster(&cEffect, audioMasterPinConnected, input, 0, nullptr, 0) == 0;
}

// Same question with value 1, which selects the output pins.
bool AudioEffect::isOutputConnected(VstInt32 output) {
  return audioMaster == nullptr || audioMaster(&cEffect, audioMasterPinConnected, output, 1, nullptr, 0) == 0;
}

VstInt32 AudioEffect::getMasterVersion() {
  return audioMaster != nullptr ? VstInt32(audioMaster(&cEffect, audioMasterVersion, 0, 0, nullptr, 0)) : 1;
}

// Takes the opcodes of the extended interface and leaves the rest, including open, close,
// programs, chunks and the editor, to the base class.
VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  switch (opcode) {
    case effProcessEvents:
      return ptr != nullptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
      return canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter:
      // Unlike its neighbours, this case forwards a null ptr, so an override must test text before
      // reading it.
      return string2parameter(index, static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProgramNameIndexed:
      // The arguments swap places: value carries the category and index the program.
      return ptr != nullptr && getProgramNameIndexed(VstInt32(value), index, static_cast<char*>(ptr)) ? 1 : 0;
    case effGetInputProperties:
      return ptr != nullptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
      return ptr != nullptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effConnectInput:
      inputConnected(index, value != 0);
      return 0;
    case effConnectOutput:
      outputConnected(index, value != 0);
      return 0;
    case effGetPlugCategory:
      return getPlugCategory();
    case effGetEffectName:
      return ptr != nullptr && getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorString:
      return ptr != nullptr && getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProductString:
      return ptr != nullptr && getProductString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorVersion:
      return getVendorVersion();
    case effVendorSpecific:
      return vendorSpecific(index, value, ptr, opt);
    case effCanDo:
      return ptr != nullptr ? canDo(static_cast<char*>(ptr)) : 0;
    case effGetTailSize:
      return getGetTailSize();
    case effGetParameterProperties:
      return ptr != nullptr && getParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0;
    case effKeysRequired:
      // Inverted on purpose of the opcode: 1 means that keys are not needed, which is what the
      // default keysRequired() leads to.
      return keysRequired() ? 0 : 1;
    case effGetVstVersion:
      return getVstVersion();
    default:
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

bool AudioEffectX::beginEdit(VstInt32 index) {
  return audioMaster != nullptr && audioMaster(&cEffect, audioMasterBeginEdit, index, 0, nullptr, 0) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index) {
  return audioMaster != nullptr && audioMaster(&cEffect, audioMasterEndEdit, index, 0, nullptr, 0) != 0;
}

bool AudioEffectX::updateDisplay() {
  return audioMaster != nullptr && audioMaster(&cEffect, audioMasterUpdateDisplay, 0, 0, nullptr, 0) != 0;
}

// Width travels in the index argument and height in value.
bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) {
  return audioMaster != nullptr && audioMaster(&cEffect, audioMasterSizeWindow, width, height, nullptr, 0) != 0;
}

// Only an answer of exactly 1 counts as accepted, whereas the calls above take any non-zero
// answer.
bool AudioEffectX::sendVstEventsToHost(VstEvents* events) {
  return audioMaster != nullptr && audioMaster(&cEffect, audioMasterProcessEvents, 0, 0, events, 0) == 1;
}


// Only a positive answer is a yes; 0 and negative answers both become false.
bool AudioEffectX::canHostDo(char* text) {
  return audioMaster != nullptr && audioMaster(&cEffect, audioMasterCanDo, 0, 0, text, 0) > 0;
}
