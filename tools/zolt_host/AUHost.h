// A headless Audio Unit host: loads a bundle, opens its music-device or effect component
// (AUMusicDeviceEntry or AUPlugInEntry) and drives it as
// a host would, from one thread that is both the main and the render thread (or from a render
// thread of the caller's).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/coreaudio/AudioUnit.h"
#include "tools/zolt_host/Input.h"

struct sf_private_tag;

namespace zolt::host {

struct ParamDesc {
  AudioUnitParameterID id = 0;
  std::string name;
  std::string unit;
  float min_value = 0;
  float max_value = 0;
  float default_value = 0;
  UInt32 flags = 0;
};

struct MidiEvent {
  long frame = 0;  // from the start of the render
  uint8_t status = 0;
  uint8_t data_1 = 0;
  uint8_t data_2 = 0;
};

// One parameter event heard from the plug-in.
struct HeardEvent {
  AudioUnitEventType type = 0;
  AudioUnitParameterID id = 0;
  float value = 0;
};

class AUHost {
public:
  AUHost() = default;
  ~AUHost();
  AUHost(const AUHost&) = delete;
  AUHost& operator=(const AUHost&) = delete;

  // Loads the bundle (dlopen with RTLD_LOCAL; a bundle stays loaded for the process) and finds
  // its entry. False with a message on failure.
  bool load(const std::string& bundle_path, std::string& err);
  // Opens the component and listens to its parameter events.
  bool open(std::string& err);
  void close();
  bool is_open() const { return _unit != nullptr; }
  // The bundle's component is an effect (its entry is AUPlugInEntry).
  bool is_effect() const { return _is_effect; }
  // The description the bundle declares and the host opens the component with.
  const ComponentDescription& get_description() const { return _desc; }
  AudioUnit use_unit() const { return _unit; }

  // Before set_format: what an effect's input pulls through its render callback, with as many
  // channels as the source has (silence in two channels when none is given). Kept by pointer.
  void set_input(InputSource* source) { _input = source; }
  // Before initialize. An effect gets its input format and render callback too.
  OSStatus set_format(double sample_rate, UInt32 nbr_channels, UInt32 max_frames);
  OSStatus initialize();
  void set_tempo(double bpm) { _tempo = bpm; }
  // Without a tempo the host callbacks offer no beat-and-tempo call.
  OSStatus set_tempo_known(bool known);

  OSStatus list_params(std::vector<ParamDesc>& list);
  OSStatus set_param(AudioUnitParameterID id, float value);
  OSStatus get_param(AudioUnitParameterID id, float& value);
  std::string get_value_text(AudioUnitParameterID id);

  // Receives each rendered block: one pointer per channel to len samples. Returning false stops
  // the render.
  using BlockSink = std::function<bool(const float* const* channels, UInt32 len)>;

  // Renders nbr_frames frames in blocks of at most block_len, sending each event in the block
  // it falls in, with its offset; pumps the main event loop after each block (on a clock that
  // advances with the rendered time). Each block goes to the sink as it is made; a sink that
  // stops the render makes it return ioErr.
  OSStatus render(long nbr_frames, UInt32 block_len, const std::vector<MidiEvent>& events,
                  const BlockSink& sink);
  // The same, with out[channel] getting all the samples.
  OSStatus render(long nbr_frames, UInt32 block_len, const std::vector<MidiEvent>& events,
                  std::vector<std::vector<float>>& out);
  // Main event loop at the host's clock. From the first pump on the process's up-time clock
  // advances with the host's clock (until the host goes).
  void pump(double seconds_later = 0.01);

  // The class-information dictionary as an XML property list, and back.
  OSStatus save_state(std::string& xml);
  OSStatus restore_state(const std::string& xml);

  const std::vector<HeardEvent>& use_heard_events() const { return _heard; }
  void clear_heard_events() { _heard.clear(); }
  double get_clock() const { return _clock; }

private:
  static void listener_proc(void* user, void* object, const AudioUnitEvent* ev, UInt64 time, AudioUnitParameterValue v);
  static OSStatus beat_and_tempo(void* user, Float64* beat, Float64* tempo);
  static OSStatus input_proc(void* user, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* ts, UInt32 bus,
                             UInt32 frames, AudioBufferList* io);

  ComponentRoutineProcPtr _entry = nullptr;
  ComponentDescription _desc{};
  bool _is_effect = false;
  bool _tempo_known = true;
  InputSource _silence;
  InputSource* _input = nullptr;
  std::string _bundle_path;
  AudioUnit _unit = nullptr;
  AUEventListenerRef _listener = nullptr;
  double _sample_rate = 44100;
  UInt32 _nbr_channels = 2;
  UInt32 _max_frames = kAUDefaultMaxFramesPerSliceValue;
  double _tempo = 120;
  double _clock = 0;
  bool _drives_clock = false;
  double _beat = 0;
  std::vector<HeardEvent> _heard;

public:
  static constexpr UInt32 kAUDefaultMaxFramesPerSliceValue = 1156;
};

// The first audio component that the bundle's Info.plist declares (its AudioComponents entry):
// type, subtype and manufacturer, and the name of its entry (factoryFunction). False with a
// message when there is none.
bool read_audio_component(const std::string& bundle_path, ComponentDescription& desc, std::string& factory,
                          std::string& err);

// Text MIDI: one event a line, "#" starts a comment:
//   <frame> on <channel 0-15> <note> <velocity>
//   <frame> off <channel> <note> [<velocity>]
//   <frame> cc <channel> <controller> <value>
//   <frame> raw <status> <data 1> <data 2>      (numbers in decimal or 0x hex)
// False with the line number in err for a line it cannot read.
bool parse_midi_text(const std::string& text, std::vector<MidiEvent>& events, std::string& err);

// Standard MIDI file (format 0 or 1; tracks merged; tempo changes followed; SMPTE divisions
// too). Channel messages only: system exclusive and meta events other than tempo are skipped.
// False with a reason in err for a file that is cut or malformed. At most MAX_SMF_EVENTS events.
constexpr std::size_t MAX_SMF_EVENTS = 1000000;
bool parse_midi_file(const std::string& bytes, double sample_rate, std::vector<MidiEvent>& events, std::string& err);
// A standard MIDI file when the data starts with "MThd", text otherwise.
bool parse_midi(const std::string& bytes, double sample_rate, std::vector<MidiEvent>& events, std::string& err);

// A 32-bit float WAV file through libsndfile, written block by block.
class WavWriter {
public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates (or truncates) the file. False with a message on failure.
  bool open(const std::string& path, int nbr_channels, int sample_rate, std::string& err);
  // Appends len frames; channels[c] points to the samples of channel c.
  bool write(const float* const* channels, std::size_t len, std::string& err);
  // Finishes the file; also done by the destructor.
  void close();

  // The largest number of frames of nbr_channels channels that one WAV file holds (its sizes
  // are 32-bit).
  static long max_frames(int nbr_channels);

private:
  sf_private_tag* _file = nullptr;
  int _nbr_channels = 0;
  std::string _path;
  std::vector<float> _interleaved;
};

// 32-bit float WAV through libsndfile; channels of equal length.
bool write_wav(const std::string& path, const std::vector<std::vector<float>>& channels, int sample_rate,
               std::string& err);

// The executable of a bundle folder. False with a message when there is none.
bool bundle_executable(const std::string& bundle_path, std::string& exe, std::string& err);

bool read_file(const std::string& path, std::string& data);
bool write_file(const std::string& path, const std::string& data);

}  // namespace zolt::host
