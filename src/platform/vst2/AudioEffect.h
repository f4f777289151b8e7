// The plug-in side of the VST 2 interface: the effect base classes whose dispatcher decodes the
// host's calls into virtual operations, and the editor base.
#pragma once

#include <atomic>

#include "platform/vst2/Vst2Types.h"

class AudioEffect;

// An editor the host shows in a view of its own.
class AEffEditor {
public:
  explicit AEffEditor(AudioEffect* effect = nullptr) : effect(effect) {}
  virtual ~AEffEditor() = default;

  virtual AudioEffect* getEffect() { return effect; }
  virtual bool getRect(ERect** rect) {
    *rect = nullptr;
    return false;
  }
  virtual bool open(void* ptr) {
    systemWindow = ptr;
    return false;
  }
  virtual void close() { systemWindow = nullptr; }
  virtual bool isOpen() { return systemWindow != nullptr; }
  virtual void idle() {}

protected:
  AudioEffect* effect = nullptr;
  void* systemWindow = nullptr;
};

// The effect: owns the effect record (whose object field points back here) and the editor.
class AudioEffect {
public:
  AudioEffect(audioMasterCallback audio_master, VstInt32 nbr_programs, VstInt32 nbr_params);
  virtual ~AudioEffect();
  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

  // Decodes one host call. The close call closes, then deletes the effect.
  virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

  virtual void open() {}
  virtual void close() {}
  virtual void suspend() {}
  virtual void resume() {}
  virtual void setSampleRate(float rate) { sampleRate = rate; }
  virtual void setBlockSize(VstInt32 size) { blockSize = size; }
  virtual void processReplacing(float** /*inputs*/, float** /*outputs*/, VstInt32 /*nbr_frames*/) {}
  // The accumulating entry of old hosts: adds the block into the outputs. By default it adds
  // nothing.
  virtual void process(float** /*inputs*/, float** /*outputs*/, VstInt32 /*nbr_frames*/) {}
  virtual void setParameter(VstInt32 /*index*/, float /*value*/) {}
  virtual float getParameter(VstInt32 /*index*/) { return 0; }
  virtual void setProgram(VstInt32 program) { curProgram = program; }
  virtual VstInt32 getProgram() { return curProgram; }
  virtual void setProgramName(char* /*name*/) {}
  virtual void getProgramName(char* name) { *name = 0; }
  virtual void getParameterLabel(VstInt32 /*index*/, char* /*label*/) {}
  virtual void getParameterDisplay(VstInt32 /*index*/, char* /*text*/) {}
  virtual void getParameterName(VstInt32 /*index*/, char* /*text*/) {}
  virtual VstInt32 getChunk(void** /*data*/, bool /*is_preset*/) { return 0; }
  virtual VstInt32 setChunk(void* /*data*/, VstInt32 /*size*/, bool /*is_preset*/) { return 0; }

  AEffect* getAeffect() { return &cEffect; }
  audioMasterCallback getAudioMaster() const { return audioMaster; }
  float getSampleRate() const { return sampleRate; }
  VstInt32 getBlockSize() const { return blockSize; }
  AEffEditor* getEditor() const { return editor; }
  // The effect owns the editor from here on and has the editor flag.
  void setEditor(AEffEditor* ed);
  void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
  void setNumInputs(VstInt32 n) { cEffect.numInputs = n; }
  void setNumOutputs(VstInt32 n) { cEffect.numOutputs = n; }
  void canProcessReplacing(bool state = true);
  void programsAreChunks(bool state = true);

  // Host calls.
  virtual void setParameterAutomated(VstInt32 index, float value);
  virtual bool isInputConnected(VstInt32 input);
  virtual bool isOutputConnected(VstInt32 output);
  VstInt32 getMasterVersion();

protected:
  void set_flag(VstInt32 flag, bool state);

  audioMasterCallback audioMaster = nullptr;
  AEffEditor* editor = nullptr;
  float sampleRate = 44100;
  VstInt32 blockSize = 1024;
  VstInt32 numPrograms = 0;
  VstInt32 numParams = 0;
  // Set by the host's program calls on the main thread; read by calls from any thread.
  std::atomic<VstInt32> curProgram{0};
  AEffect cEffect{};
};

// The effect with the VST 2.4 operations.
class AudioEffectX : public AudioEffect {
public:
  AudioEffectX(audioMasterCallback audio_master, VstInt32 nbr_programs, VstInt32 nbr_params)
      : AudioEffect(audio_master, nbr_programs, nbr_params) {}

  VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

  virtual bool canParameterBeAutomated(VstInt32 /*index*/) { return true; }
  virtual bool string2parameter(VstInt32 /*index*/, char* /*text*/) { return false; }
  virtual bool getParameterProperties(VstInt32 /*index*/, VstParameterProperties* /*p*/) { return false; }
  virtual bool getProgramNameIndexed(VstInt32 /*category*/, VstInt32 /*index*/, char* /*text*/) { return false; }
  virtual bool getInputProperties(VstInt32 /*index*/, VstPinProperties* /*p*/) { return false; }
  virtual bool getOutputProperties(VstInt32 /*index*/, VstPinProperties* /*p*/) { return false; }
  // The host's word that the connection of an input or output changed.
  virtual void inputConnected(VstInt32 /*index*/, bool /*state*/) {}
  virtual void outputConnected(VstInt32 /*index*/, bool /*state*/) {}
  virtual VstInt32 processEvents(VstEvents* /*events*/) { return 0; }
  virtual VstInt32 getGetTailSize() { return 0; }
  virtual bool getEffectName(char* /*name*/) { return false; }
  virtual bool getVendorString(char* /*text*/) { return false; }
  virtual bool getProductString(char* /*text*/) { return false; }
  virtual VstInt32 getVendorVersion() { return 0; }
  virtual VstIntPtr vendorSpecific(VstInt32 /*index*/, VstIntPtr /*value*/, void* /*ptr*/, float /*opt*/) { return 0; }
  virtual VstInt32 canDo(char* /*text*/) { return 0; }
  virtual VstInt32 getPlugCategory() { return kPlugCategUnknown; }
  virtual bool keysRequired() { return false; }
  virtual VstInt32 getVstVersion() { return 2400; }

  void isSynth(bool state = true) { set_flag(effFlagsIsSynth, state); }

  // Host calls.
  bool beginEdit(VstInt32 index);
  bool endEdit(VstInt32 index);
  bool updateDisplay();
  bool sizeWindow(VstInt32 width, VstInt32 height);
  bool sendVstEventsToHost(VstEvents* events);
  // Inline: a plug-in that follows the tempo asks at every block.
  VstTimeInfo* getTimeInfo(VstInt32 filter) {
    if (audioMaster == nullptr) return nullptr;
    return reinterpret_cast<VstTimeInfo*>(audioMaster(&cEffect, audioMasterGetTime, 0, filter, nullptr, 0));
  }
  bool canHostDo(char* text);
};
