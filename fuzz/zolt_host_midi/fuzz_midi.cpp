// Random bytes into the host's MIDI readers (standard MIDI file and text).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/zolt_host/AUHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<zolt::host::MidiEvent> events;
  std::string err;
  zolt::host::parse_midi_file(bytes, 44100, events, err);
  zolt::host::parse_midi_text(bytes, events, err);
  return 0;
}
