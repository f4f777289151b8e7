// An instance of the test product's Audio Unit in the test process, opened through the
// component entry as a host would, with the bundle folder the adapter looks for.
#pragma once

#include <string>
#include <vector>

#include "platform/coreaudio/AUBase.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "rezi/rezi_aucocoa/AUMusicDevice.h"
#include "rezi/NormalizedParamInterface.h"
#include "test_product/TesttoneDsp.h"
#include "test_product/TesttoneGui.h"

namespace autest {

// Makes (once per process) a Testtone.component folder with its Info.plist and factory bank,
// known to the bundle lookup. Its path.
const std::string& make_test_bundle();
// A bundle folder of that name and identifier, known to the bundle lookup, with the factory
// bank when with_bank is set. Its path.
std::string make_bundle(const std::string& folder_name, const std::string& identifier, bool with_bank);
// The factory bank's two programs (values of "Init", then "Square").
extern const float FACTORY[2][4];

ComponentResult test_entry(ComponentParameters* params, Handle storage);

// The parameter events the instances send, in order.
struct Heard {
  AudioUnitEventType type;
  AudioUnitParameterID id;
  float value;
};

class Unit {
public:
  explicit Unit(bool with_bundle = true);
  ~Unit();
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  AudioUnit au() const { return _au; }
  rezi::AUMusicDevice& dev() const;
  rezi::AUComImpl& impl() const { return *dev().use_com_impl(); }
  TesttoneDsp& dsp() const;
  TesttoneGui& gui() const;

  // The output format and AudioUnitInitialize.
  OSStatus init(double rate = 44100, UInt32 channels = 2, UInt32 max_frames = 512);
  // Renders frames (blocks of block_len) into out[channel]; MIDI events go to the block they
  // fall in. Pumps the event loop after each block when pump_flag is set.
  struct Midi {
    long frame;
    UInt8 status, d1, d2;
  };
  OSStatus render(long frames, UInt32 block_len, std::vector<std::vector<float>>& out,
                  const std::vector<Midi>& midi = {}, bool pump_flag = true);
  void set_tempo(double bpm);
  std::vector<Heard>& heard() { return _heard; }

  // Saved class information (released by the caller).
  CFPropertyListRef save();
  OSStatus restore(CFPropertyListRef state);

private:
  static void listen(void* user, void*, const AudioUnitEvent* ev, UInt64, AudioUnitParameterValue v);
  static OSStatus tempo_proc(void* user, Float64* beat, Float64* tempo);

  AudioUnit _au = nullptr;
  AUEventListenerRef _listener = nullptr;
  std::vector<Heard> _heard;
  double _tempo = 120;
  UInt32 _channels = 2;
};

// Pumps the main event loop on a clock of its own.
void pump(double advance_s = 0.011);

// Reads the debug log file (after a flush).
std::string read_log();
// Line numbers (order) of the texts in the log; -1 for a text not found.
long find_in_log(const std::string& log, const std::string& text, long from = 0);

// RMS of a span.
double rms(const std::vector<float>& v, long begin, long end);
// The first frame whose absolute value exceeds thr, or -1.
long first_above(const std::vector<float>& v, float thr);

}  // namespace autest
