// Synquell.component driven through the headless host as a host would: the factory programs,
// notes and their timing, the end of notes, the host state, and a validation run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SynquellLoadedBanks.h"
#include "SynquellTestState.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "rezi/BankManager.h"
#include "rezi/MetaPLoader.h"
#include "rezi/SettingMgr.h"
#include "rezi/ZwpbFileOp.h"
#include "support/AllocCounter.h"
#include "support/Base64.h"
#include "support/EditorShots.h"
#include "support/GoldenFigures.h"
#include "support/TextFile.h"
#include "support/TempHome.h"
#include "synquell/FbtSkinPos.h"
#include "platform/cocoa/WindowServer.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"

using zolt::host::AUHost;
using zolt::host::MidiEvent;
using Channels = std::vector<std::vector<float>>;

namespace {

constexpr int NBR_PARAM = 1216;
constexpr int NBR_PROG = 12;

// The factory bank as the bundle holds it.
const rezi::BankManager& factory_bank() {
  static rezi::BankManager bank(0);
  static const bool loaded = [] {
    const std::string path = std::string(SYNQUELL_BUNDLE) + "/Contents/Resources/static_presets.zwpb";
    return rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false) == 0;
  }();
  EXPECT_TRUE(loaded);
  return bank;
}

// The state's object chunk: "PIID" (12 bytes), then "Sett" with the current program's record.
bool put_current_program(std::string& xml, const rezi::ProgramSlot& slot) {
  const std::size_t key = xml.find("<key>Object Chunk</key>");
  const std::size_t pos = key == std::string::npos ? key : xml.find("<data>", key);
  const std::size_t end = pos == std::string::npos ? pos : xml.find("</data>", pos);
  if (end == std::string::npos) return false;
  std::string chunk = zolt::test::base64_decode(xml.substr(pos + 6, end - pos - 6));
  const int64_t size = slot.get_object_size();
  if (chunk.size() < 20 + std::size_t(size) || chunk.compare(12, 4, "Sett") != 0) return false;
  std::vector<uint8_t> rec(static_cast<std::size_t>(size));
  if (slot.write_to_memory(rec.data()) != 0) return false;
  chunk.replace(20, rec.size(), reinterpret_cast<const char*>(rec.data()), rec.size());
  xml.replace(pos + 6, end - pos - 6, zolt::test::base64_encode(chunk));
  return true;
}

class Instrument {
public:
  explicit Instrument(double fs = 44100, UInt32 max_block = 4096) {
    std::string err;
    _ok = _host.load(SYNQUELL_BUNDLE, err) && _host.open(err) && _host.set_format(fs, 2, max_block) == 0 &&
          _host.initialize() == 0;
    EXPECT_TRUE(_ok) << err;
  }
  bool ok() const { return _ok; }
  AUHost& host() { return _host; }

  // Factory program prog made current as a host does it: a state whose current program is that
  // program (what a host saves after the user picked it in the editor) restored, then a second
  // rendered while the samples load.
  void set_program(int prog) {
    std::string xml;
    ASSERT_EQ(_host.save_state(xml), 0);
    ASSERT_TRUE(put_current_program(xml, factory_bank()[prog]));
    ASSERT_EQ(_host.restore_state(xml), 0);
    render(44100, 512, {});
  }
  Channels render(long frames, UInt32 block, const std::vector<MidiEvent>& ev) {
    Channels out;
    EXPECT_EQ(_host.render(frames, block, ev, out), 0);
    return out;
  }

private:
  AUHost _host;
  bool _ok = false;
};

double rms(const std::vector<float>& v, std::size_t a, std::size_t b) {
  double s = 0;
  for (std::size_t i = a; i < b; ++i) s += double(v[i]) * v[i];
  return b > a ? std::sqrt(s / double(b - a)) : 0;
}

bool all_finite(const Channels& c, float bound) {
  for (const auto& ch : c) {
    for (float x : ch) {
      if (!std::isfinite(x) || std::fabs(x) > bound) return false;
    }
  }
  return true;
}

// Magnitude of the frequency f in x[a, b) (Hann window).
double magnitude(const std::vector<float>& x, std::size_t a, std::size_t b, double f, double fs) {
  double re = 0, im = 0;
  const double n = double(b - a);
  for (std::size_t i = a; i < b; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i - a) / n);
    const double ph = 2 * std::numbers::pi * f * double(i - a) / fs;
    re += w * x[i] * std::cos(ph);
    im += w * x[i] * std::sin(ph);
  }
  return std::hypot(re, im) / n;
}

double note_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<MidiEvent> chord(long on, long off, std::vector<int> notes) {
  std::vector<MidiEvent> ev;
  for (int n : notes) ev.push_back({on, 0x90, uint8_t(n), 100});
  for (int n : notes) ev.push_back({off, 0x80, uint8_t(n), 0});
  return ev;
}

// First frame from which the signal is audible.
long onset(const std::vector<float>& x, float threshold) {
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (std::fabs(x[i]) > threshold) return long(i);
  }
  return -1;
}

// Host blocks rendered straight through the unit's render call, as a host's audio thread does.
struct DirectRender {
  explicit DirectRender(AudioUnit unit, UInt32 max_len = 4096)
      : au(unit), l(max_len), r(max_len), mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer)) {}
  OSStatus block(UInt32 n) {
    auto* list = reinterpret_cast<AudioBufferList*>(mem.data());
    list->mNumberBuffers = 2;
    list->mBuffers[0] = {1, n * 4, l.data()};
    list->mBuffers[1] = {1, n * 4, r.data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    return AudioUnitRender(au, &flags, &ts, 0, n, list);
  }

  AudioUnit au;
  std::vector<float> l, r;
  std::vector<UInt8> mem;
};

}  // namespace

TEST(SynquellAU, FactoryProgramsPlayAChordAtItsPitches) {
  const int notes[3] = {48, 55, 64};  // C3, G3, E4
  ASSERT_EQ(factory_bank().get_nbr_prog(), NBR_PROG);
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  for (int prog = 0; prog < NBR_PROG; ++prog) {
    SCOPED_TRACE(factory_bank()[prog].get_name());
    inst.set_program(prog);
    const Channels out = inst.render(44100, 512, chord(2048, 40000, {notes[0], notes[1], notes[2]}));
    ASSERT_TRUE(all_finite(out, 8.0f));
    const std::vector<float> mid = [&] {
      std::vector<float> m(out[0].size());
      for (std::size_t i = 0; i < m.size(); ++i) m[i] = out[0][i] + out[1][i];
      return m;
    }();
    EXPECT_GT(rms(mid, 8000, 40000), 0.005);
    for (int n : notes) {
      const double f = note_hz(n);
      const double at = magnitude(mid, 8000, 40000, f, 44100);
      // A quarter tone away on either side there is much less.
      const double off = std::max(magnitude(mid, 8000, 40000, f * 1.03, 44100), magnitude(mid, 8000, 40000, f / 1.03, 44100));
      EXPECT_GT(at, 4 * off) << "note " << n;
    }
  }
}

namespace {

std::vector<MidiEvent> held(long on, long off, std::vector<int> notes, uint8_t velo) {
  std::vector<MidiEvent> ev;
  for (int n : notes) ev.push_back({on, 0x90, uint8_t(n), velo});
  for (int n : notes) ev.push_back({off, 0x80, uint8_t(n), 0});
  return ev;
}

std::vector<float> mid_of(const Channels& c) {
  std::vector<float> m(c[0].size());
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = c[0][i] + c[1][i];
  return m;
}

double db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// Level envelope (dB, windows of 50 ms) of x.
std::vector<double> envelope(const std::vector<float>& x) {
  std::vector<double> e;
  for (std::size_t w = 0; w + 2205 <= x.size(); w += 2205) e.push_back(db(rms(x, w, w + 2205)));
  return e;
}

// Energy (dB) of x[a, a + 8192) in octave bands from 31 Hz to 16 kHz (Hann window).
std::vector<double> octave_spectrum(const std::vector<float>& x, std::size_t a) {
  const std::size_t n = 8192;
  std::vector<double> cos_tab(n), windowed(n);
  for (std::size_t i = 0; i < n; ++i) {
    cos_tab[i] = std::cos(2 * std::numbers::pi * double(i) / double(n));
    windowed[i] = (0.5 - 0.5 * cos_tab[i]) * x[a + i];
  }
  std::vector<double> band(10, 0.0);
  for (std::size_t k = 2; k < n / 2; k += 2) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t m = k * i % n;
      re += windowed[i] * cos_tab[m];
      im += windowed[i] * cos_tab[(m + 3 * n / 4) % n];  // sin(ph) = cos(ph - pi / 2)
    }
    const double f = double(k) * 44100 / double(n);
    const int b = int(std::floor(std::log2(f / 31.25)));
    if (b >= 0 && b < 10) band[std::size_t(b)] += re * re + im * im;
  }
  for (double& v : band) v = 10 * std::log10(v + 1e-12);
  return band;
}

double mean_abs_diff(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) s += std::fabs(std::max(a[i], -90.0) - std::max(b[i], -90.0));
  return n > 0 ? s / double(n) : 0;
}

// A program's chord as a player meets it: C3 E3 G3 C4 at full velocity for a second.
constexpr long CHORD_ON = 1000;
constexpr long CHORD_OFF = CHORD_ON + 44100;
const std::vector<int> CHORD = {48, 52, 55, 60};
// The loudest a player is likely to play a program: eight keys over two and a half octaves.
const std::vector<int> FULL_CHORD = {48, 52, 55, 60, 64, 67, 72, 76};

// Frequency of the strongest partial of x[a, a + n) between lo and hi (Hann window): the best of
// a grid of 0.5 Hz, refined on a grid of 0.02 Hz around it and by a parabola through the three
// best points of that.
double strongest_partial(const std::vector<float>& x, std::size_t a, std::size_t n, double lo, double hi, double fs) {
  auto best_on = [&](double from, double to, double step, double* m) {
    const int count = int((to - from) / step) + 1;
    int best = 0;
    double best_m = -1, l = 0, r = 0;
    for (int k = 0; k < count; ++k) {
      const double v = magnitude(x, a, a + n, from + step * k, fs);
      if (v > best_m) {
        best_m = v;
        best = k;
      }
    }
    if (m != nullptr && best > 0 && best + 1 < count) {
      l = magnitude(x, a, a + n, from + step * (best - 1), fs);
      r = magnitude(x, a, a + n, from + step * (best + 1), fs);
      const double den = l - 2 * best_m + r;
      *m = den != 0 ? 0.5 * (l - r) / den : 0;
    }
    return from + step * best;
  };
  const double coarse = best_on(lo, hi, 0.5, nullptr);
  double ofs = 0;
  const double fine = best_on(coarse - 0.6, coarse + 0.6, 0.02, &ofs);
  return fine + 0.02 * ofs;
}

}  // namespace

// Every factory program: its loudest chord stays below full scale, its sides balance (every
// program is meant centred), and its notes end in a release, not cut dead: after the note-off
// the level falls at most 15 dB per 10 ms until it is 30 dB down or below -60 dBFS (the envelope
// lets the voice go 40 dB below its full level).
TEST(SynquellAU, FactoryProgramsAreBalancedBelowFullScaleAndEndWithoutClicks) {
  for (int prog = 0; prog < NBR_PROG; ++prog) {
    SCOPED_TRACE(factory_bank()[prog].get_name());
    Instrument inst;
    ASSERT_TRUE(inst.ok());
    inst.set_program(prog);
    const Channels out = inst.render(CHORD_OFF + 66150, 512, held(CHORD_ON, CHORD_OFF, FULL_CHORD, 127));
    float peak = 0;
    for (const auto& ch : out) {
      for (float x : ch) peak = std::max(peak, std::fabs(x));
    }
    std::printf("%-16s eight-note chord at velocity 127: peak %+.2f dBFS\n", factory_bank()[prog].get_name(), db(peak));
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(std::fabs(db(rms(out[0], CHORD_ON, CHORD_OFF)) - db(rms(out[1], CHORD_ON, CHORD_OFF))), 1.5);
    const std::vector<float> mid = mid_of(out);
    const double before = db(rms(mid, CHORD_OFF - 441, CHORD_OFF));
    double last = before;
    for (long w = CHORD_OFF; w + 441 <= long(mid.size()) && last > before - 30 && last > -60; w += 441) {
      const double now = db(rms(mid, std::size_t(w), std::size_t(w + 441)));
      EXPECT_GT(now, last - 15.0) << "at " << (w - CHORD_OFF) / 44.1 << " ms after the note-off";
      last = now;
    }
  }
}

// Every factory program at rest (wheel down, no bend) plays a held A4 at 440 Hz within 5 cents:
// the strongest partial near it, in windows of a second from half a second on, each a quarter of a
// second after the last (a detuned pair of oscillators reads as the pitch between them).
TEST(SynquellAU, FactoryProgramsPlayAHeldA4InTune) {
  for (int prog = 0; prog < NBR_PROG; ++prog) {
    SCOPED_TRACE(factory_bank()[prog].get_name());
    Instrument inst;
    ASSERT_TRUE(inst.ok());
    inst.set_program(prog);
    const long len = 44100 * 3;
    const std::vector<float> mid = mid_of(inst.render(len, 512, held(0, len, {69}, 100)));
    for (int w = 0; w < 4; ++w) {
      const std::size_t a = std::size_t(22050 + w * 11025);
      const double f = strongest_partial(mid, a, 44100, 400, 480, 44100);
      EXPECT_LT(std::fabs(1200 * std::log2(f / 440.0)), 5.0) << f << " Hz at " << double(a) / 44100 << " s";
    }
  }
}

// The modulation wheel changes what every program plays: a held note with the wheel up differs
// from the same note with the wheel down.
TEST(SynquellAU, TheModulationWheelMovesEveryProgram) {
  for (int prog = 0; prog < NBR_PROG; ++prog) {
    SCOPED_TRACE(factory_bank()[prog].get_name());
    std::vector<float> plain;
    for (uint8_t wheel : {uint8_t(0), uint8_t(127)}) {
      Instrument inst;
      ASSERT_TRUE(inst.ok());
      inst.set_program(prog);
      std::vector<MidiEvent> ev = {{0, 0xB0, 1, wheel}};
      for (const MidiEvent& e : held(CHORD_ON, CHORD_OFF, {57}, 100)) ev.push_back(e);
      const std::vector<float> mid = mid_of(inst.render(CHORD_OFF, 512, ev));
      if (wheel == 0) {
        plain = mid;
        continue;
      }
      std::vector<float> diff(mid.size());
      for (std::size_t i = 0; i < mid.size(); ++i) diff[i] = mid[i] - plain[i];
      EXPECT_GT(rms(diff, 22050, CHORD_OFF), 0.1 * rms(plain, 22050, CHORD_OFF));
    }
  }
}

// Twelve sounds, not six: each program's chord differs from every other's in its level envelope
// and its spectrum, and each of the two oscillators is heard in it (silencing its mix bus changes
// the sound).
TEST(SynquellAU, EachFactoryProgramSoundsOfItsOwnAndPlaysBothOscillators) {
  std::vector<std::vector<double>> env(NBR_PROG), spectra(NBR_PROG);
  const AudioUnitParameterID bus_gain[2][4] = {{406, 420, 434, 448}, {462, 476, 490, 504}};
  for (int prog = 0; prog < NBR_PROG; ++prog) {
    SCOPED_TRACE(factory_bank()[prog].get_name());
    std::vector<float> full;
    for (int silenced = -1; silenced < 2; ++silenced) {
      Instrument inst;
      ASSERT_TRUE(inst.ok());
      inst.set_program(prog);
      if (silenced >= 0) {
        for (AudioUnitParameterID id : bus_gain[silenced]) inst.host().set_param(id, 0);
      }
      const std::vector<float> mid = mid_of(inst.render(CHORD_OFF + 44100, 512, held(CHORD_ON, CHORD_OFF, CHORD, 100)));
      if (silenced < 0) {
        full = mid;
        env[std::size_t(prog)] = envelope(mid);
        spectra[std::size_t(prog)] = octave_spectrum(mid, CHORD_ON + 8820);
        continue;
      }
      std::vector<float> diff(mid.size());
      for (std::size_t i = 0; i < mid.size(); ++i) diff[i] = mid[i] - full[i];
      EXPECT_GT(rms(diff, CHORD_ON, CHORD_OFF), 0.1 * rms(full, CHORD_ON, CHORD_OFF)) << "oscillator " << silenced + 1;
    }
  }
  for (int a = 0; a < NBR_PROG; ++a) {
    for (int b = a + 1; b < NBR_PROG; ++b) {
      const double d_env = mean_abs_diff(env[std::size_t(a)], env[std::size_t(b)]);
      const double d_spectrum = mean_abs_diff(spectra[std::size_t(a)], spectra[std::size_t(b)]);
      std::printf("%2d %2d  envelope %5.1f dB  spectrum %5.1f dB\n", a, b, d_env, d_spectrum);
      EXPECT_GT(d_env + d_spectrum, 6.0) << factory_bank()[a].get_name() << " / " << factory_bank()[b].get_name();
    }
  }
}

TEST(SynquellAU, AllNotesOffAndPanicEndEveryVoice) {
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  for (uint8_t ctrl : {uint8_t(123), uint8_t(120)}) {
    std::vector<MidiEvent> ev;
    for (int n = 40; n < 80; n += 3) ev.push_back({1024, 0x90, uint8_t(n), 110});
    ev.push_back({20000, 0xB0, ctrl, 0});
    const Channels out = inst.render(44100, 256, ev);
    EXPECT_GT(rms(out[0], 4000, 20000), 0.01) << int(ctrl);
    // The default release is short: a quarter of a second later nothing sounds.
    EXPECT_LT(rms(out[0], 20000 + 11025, 44100), 1e-5) << int(ctrl);
  }
}

// Also the first frames of a new instance and of one just reset: the first program is taken in
// before the notes of the first block.
TEST(SynquellAU, ANoteStartsOnItsFrame) {
  for (const bool reset : {false, true}) {
    for (long k : {0L, 1L, 300L, 512L + 7, 1024L + 63, 1536L + 64, 2047L}) {
      Instrument inst;
      ASSERT_TRUE(inst.ok());
      if (reset) {
        inst.render(2048, 512, {});
        ASSERT_EQ(AudioUnitReset(inst.host().use_unit(), kAudioUnitScope_Global, 0), 0);
      }
      const Channels out = inst.render(4096, 512, {{k, 0x90, 69, 127}});
      const long first = onset(out[0], 1e-6f);
      EXPECT_GE(first, k);
      EXPECT_LE(first, k + 2) << "note at " << k << (reset ? " after a reset" : "");
      EXPECT_GT(rms(out[0], std::size_t(k), std::size_t(k) + 512), 0.01) << "note at " << k;
    }
  }
}

// Notes 12 to 23 are the keyboard-morph octave of a new instance: from the very first frame of
// its first block, and after it restores a state, they play nothing and their note-offs are
// taken as well; note 24 plays and ends.
TEST(SynquellAU, KeyboardMorphKeysAtTheFirstFrameLeaveNoNoteSounding) {
  std::string xml;
  {
    Instrument src;
    ASSERT_TRUE(src.ok());
    ASSERT_EQ(src.host().save_state(xml), 0);
  }
  for (const bool restored : {false, true}) {
    for (const uint8_t note : {uint8_t(23), uint8_t(12), uint8_t(24)}) {
      SCOPED_TRACE(testing::Message() << (restored ? "restored" : "new") << ", note " << int(note));
      Instrument inst(44100, 256);
      ASSERT_TRUE(inst.ok());
      if (restored) { ASSERT_EQ(inst.host().restore_state(xml), 0); }
      const Channels out = inst.render(44100 * 3, 256, {{0, 0x90, note, 100}, {6000, 0x80, note, 0}});
      const double during = rms(out[0], 0, 6000);
      const double late = rms(out[0], 44100 * 2, 44100 * 3);  // 1.9 s after the note-off
      if (note == 24) {
        EXPECT_GT(during, 0.01);
      } else {
        EXPECT_LT(during, 1e-5);
      }
      EXPECT_LT(late, 1e-5);
    }
  }
}

TEST(SynquellAU, SavedStateRestoredInANewInstanceRendersTheSame) {
  const std::vector<MidiEvent> ev = chord(0, 9000, {50, 57, 62});
  std::string xml;
  Channels first;
  {
    Instrument inst;
    ASSERT_TRUE(inst.ok());
    inst.set_program(8);
    inst.host().set_param(234, 0.3f);
    inst.render(2048, 512, {});
    ASSERT_EQ(inst.host().save_state(xml), 0);
    first = inst.render(16384, 512, ev);
  }
  Instrument again;
  ASSERT_TRUE(again.ok());
  ASSERT_EQ(again.host().restore_state(xml), 0);
  float v = 0;
  again.host().get_param(234, v);
  EXPECT_FLOAT_EQ(v, 0.3f);
  again.render(44100, 512, {});  // as long as the first instance took to load the samples
  again.render(2048, 512, {});
  const Channels second = again.render(16384, 512, ev);
  // The first instance took its program from a state and one value from the host, the second
  // the whole saved state: a parameter's natural value may then differ in its last bits, no more.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t c = 0; c < first.size(); ++c) {
    ASSERT_EQ(first[c].size(), second[c].size());
    float peak = 0;
    float diff = 0;
    for (std::size_t i = 0; i < first[c].size(); ++i) {
      peak = std::max(peak, std::fabs(first[c][i]));
      diff = std::max(diff, std::fabs(first[c][i] - second[c][i]));
    }
    EXPECT_GT(peak, 0.01f);
    EXPECT_LE(diff, 1e-5f * peak) << "channel " << c;
  }
}

TEST(SynquellAU, DamagedStatesAreRefusedAndTheInstrumentPlaysOn) {
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  std::string xml;
  ASSERT_EQ(inst.host().save_state(xml), 0);
  const std::size_t pos = xml.find("<data>", xml.find("<key>Object Chunk</key>")) + 6;
  const std::size_t end = xml.find("</data>", pos);
  ASSERT_LT(pos, end);
  const std::string data = xml.substr(pos, end - pos);
  std::mt19937 rng(7);
  std::vector<std::string> bad;
  for (int s = 1; s < 16; ++s) bad.push_back(data.substr(0, (data.size() * std::size_t(s) / 16) & ~std::size_t(3)));
  bad.push_back(data + data.substr(0, 400));  // longer than a state
  std::string noise(data.size(), 'A');
  const char b64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (char& c : noise) c = b64[rng() % 64];
  bad.push_back(noise);
  for (const std::string& d : bad) {
    std::string x = xml;
    x.replace(pos, end - pos, d);
    EXPECT_NE(inst.host().restore_state(x), 0) << d.size();
  }
  const Channels out = inst.render(8192, 512, chord(1000, 7000, {60}));
  EXPECT_GT(rms(out[0], 2000, 7000), 0.005);
  EXPECT_TRUE(all_finite(out, 8.0f));
}

TEST(SynquellAU, RenderThreadNeitherAllocatesNorLocks) {
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  inst.render(1024, 512, {});
  AudioUnit au = inst.host().use_unit();
  DirectRender dr(au, 512);
  std::mt19937 rng(3);
  std::vector<UInt32> params(4000), notes(4000), offs(4000);
  std::vector<float> values(997);
  for (float& v : values) v = float(rng() % 1001) / 1000.0f;
  for (std::size_t i = 0; i < params.size(); ++i) {
    params[i] = 1 + rng() % (NBR_PARAM - 1);
    notes[i] = 36 + rng() % 48;
    offs[i] = rng() % 512;
  }
  int64_t nbr_alloc = -1;
  int nbr_failed = 0;
  double energy = 0;
  std::thread audio([&]() {
    zolt::test::AllocCounter count;
    for (std::size_t i = 0; i < params.size(); ++i) {
      MusicDeviceMIDIEvent(au, 0x90, notes[i], 100, offs[i]);
      MusicDeviceMIDIEvent(au, 0x80, notes[(i + 4000 - 9) % 4000], 0, offs[(i + 1) % 4000]);
      if (i % 5 == 0) MusicDeviceMIDIEvent(au, 0xC0, UInt32(i % 12), 0, offs[i]);  // program change
      if (i % 3 == 0) {
        AudioUnitSetParameter(au, 234, kAudioUnitScope_Global, 0, float(i % 100) / 100.0f, offs[i]);
      }
      // Every parameter automated in turn, a few per block, at random values and frames.
      for (std::size_t k = 0; k < 4; ++k) {
        const UInt32 id = UInt32(1 + (i * 4 + k) % (NBR_PARAM - 1));
        AudioUnitSetParameter(au, id, kAudioUnitScope_Global, 0, values[(i * 4 + k) % values.size()], offs[(i + k) % 4000]);
      }
      nbr_failed += dr.block(512) != 0;
      energy += rms(dr.l, 0, 512);
    }
    nbr_alloc = count.count();
  });
  audio.join();
  EXPECT_EQ(nbr_failed, 0);
  EXPECT_EQ(nbr_alloc, 0);
  EXPECT_GT(energy, 1.0);
}

// Band 3's filter of the state-variable kind ("LP SVF 24dB") near the top of its cutoff range,
// its resonance dropped at once while a note starts, in 64-frame blocks as a host automates
// it: the output stays finite, in scale, and sounding while the note lasts.
TEST(SynquellAU, BandResonanceDroppedAtOnceStaysFiniteAndSounding) {
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  AudioUnit au = inst.host().use_unit();
  DirectRender dr(au, 64);
  const std::pair<AudioUnitParameterID, float> setup[] = {{233, 1},   {319, 0.56f},    {434, 0.95f},
                                                          {948, 1},   {984, 0.8607f},  {1012, 0.748f}};
  for (const auto& [id, v] : setup) ASSERT_EQ(AudioUnitSetParameter(au, id, kAudioUnitScope_Global, 0, v, 0), 0);
  std::vector<float> mid;
  bool finite = true;
  float peak = 0;
  for (long frame = 0; frame < 44100 * 2; frame += 64) {
    if (frame == 6400) MusicDeviceMIDIEvent(au, 0x90, 78, 74, 0);
    if (frame == 6464) AudioUnitSetParameter(au, 984, kAudioUnitScope_Global, 0, 0.0048f, 0);
    ASSERT_EQ(dr.block(64), 0);
    for (int j = 0; j < 64; ++j) {
      finite = finite && std::isfinite(dr.l[j]) && std::isfinite(dr.r[j]);
      peak = std::max({peak, std::fabs(dr.l[j]), std::fabs(dr.r[j])});
      mid.push_back(dr.l[j] + dr.r[j]);
    }
  }
  EXPECT_TRUE(finite);
  EXPECT_LT(peak, 4.0f);
  EXPECT_GT(rms(mid, 6464, 6464 + 11025), 1e-3);
}

// As a plug-in validator would, for three seconds at each rate: block sizes that change from
// call to call, every parameter automated over its whole range at random frames (its ends and
// values between; the indexed ones through their indices), more notes than voices, the state
// saved and restored between blocks and restored truncated at random sixteenths of its length.
// Every half second the instance's first state is restored as a host restores a state and a
// chord plays: it must sound, below full scale and at the same level each time. The output
// stays finite throughout and below the ceiling of the gain staging, and the automated run
// sounds too.
class SynquellAUValidation : public testing::TestWithParam<double> {};

TEST_P(SynquellAUValidation, ValidationRunStaysFiniteAndBounded) {
  const double fs = GetParam();
  const UInt32 blocks[] = {1, 7, 64, 333, 512, 4096};
  Instrument inst(fs, 4096);
  ASSERT_TRUE(inst.ok());
  AudioUnit au = inst.host().use_unit();
  std::vector<zolt::host::ParamDesc> desc;
  ASSERT_EQ(inst.host().list_params(desc), 0);
  ASSERT_EQ(desc.size(), std::size_t(NBR_PARAM));
  for (const auto& d : desc) {
    // Normalised 0..1, or indexed 0..2, 0..9 or 0..29.
    EXPECT_TRUE(d.min_value == 0 && (d.max_value == 1 || d.max_value == 2 || d.max_value == 9 || d.max_value == 29))
        << d.id << " " << d.name;
  }
  std::mt19937 rng{unsigned(fs)};
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < desc.size(); ++i) order.push_back(i);
  std::shuffle(order.begin(), order.end(), rng);
  std::vector<int> visits(desc.size(), 0);
  std::size_t next = 0;
  // The next parameter in turn: its lowest value, its highest, then one between.
  auto automate = [&](UInt32 ofs) {
    const std::size_t k = order[next];
    next = (next + 1) % order.size();
    const auto& d = desc[k];
    float v = 0;
    switch (visits[k]++ % 3) {
      case 0: v = d.min_value; break;
      case 1: v = d.max_value; break;
      default:
        v = (d.max_value > 1) ? float(long(d.min_value) + long(rng() % (unsigned long)(d.max_value - d.min_value + 1)))
                              : d.min_value + (d.max_value - d.min_value) * float(rng() % 1001) / 1000.0f;
        break;
    }
    EXPECT_EQ(AudioUnitSetParameter(au, d.id, kAudioUnitScope_Global, 0, v, ofs), 0) << d.id;
  };
  DirectRender dr(au, 4096);
  // The factory program's samples load on the main thread's idle pass: the first state is taken
  // once they are in, so that every chord of it plays them.
  for (long done = 0; done < long(fs); done += 512) {
    ASSERT_EQ(dr.block(512), 0);
    inst.host().pump();
  }
  std::string first;
  ASSERT_EQ(inst.host().save_state(first), 0);
  std::string xml = first;
  const std::size_t pos = xml.find("<data>", xml.find("<key>Object Chunk</key>")) + 6;
  const std::size_t end = xml.find("</data>", pos);
  float peak = 0;
  bool finite = true;
  int refused = 0;
  double run_energy = 0;
  const auto take = [&](UInt32 n) {
    for (UInt32 j = 0; j < n; ++j) {
      finite = finite && std::isfinite(dr.l[j]) && std::isfinite(dr.r[j]);
      peak = std::max({peak, std::fabs(dr.l[j]), std::fabs(dr.r[j])});
    }
  };
  // The wait before each chord: the restored values glide for 0.1 s, the tap delays move to the
  // restored delay within 256 frames more, their read taps sweeping back through what the run
  // left in their memories (the automated extremes put a few million there), and what that
  // replays leaves the 5 Hz output high-pass's tail, tau = 1 / (2 pi 5 Hz) = 31.8 ms at every
  // rate: 20 tau (e^-20 = 2e-9) bring even such a burst to a few thousandths of the chord.
  const double tap_tail_tau = 1.0 / (2 * std::numbers::pi * 5.0);
  const long wait = long(fs * (0.1 + 20 * tap_tail_tau)) + 256;
  long frames = 0;
  long next_check = long(fs * 0.5);
  int checks = 0;
  float first_chord_peak = 0;
  for (int i = 0; frames < long(fs * 3); ++i) {
    const UInt32 n = blocks[rng() % 6];
    for (int k = 0; k < 24; ++k) automate(rng() % n);
    for (int k = 0; k < 4; ++k) MusicDeviceMIDIEvent(au, 0x90, 24 + rng() % 80, 1 + rng() % 127, rng() % n);
    MusicDeviceMIDIEvent(au, 0x80, 24 + rng() % 80, 0, rng() % n);
    if (i % 40 == 39) {
      ASSERT_EQ(inst.host().save_state(xml), 0);
      EXPECT_EQ(inst.host().restore_state(xml), 0);
    }
    if (i % 25 == 24) {
      std::string cut = xml;
      const std::size_t len = ((end - pos) * std::size_t(1 + rng() % 15) / 16) & ~std::size_t(3);
      cut.erase(pos + len, end - pos - len);
      refused += inst.host().restore_state(cut) != 0;
    }
    ASSERT_EQ(dr.block(n), 0);
    take(n);
    run_energy += rms(dr.l, 0, n) * double(n);
    frames += long(n);
    if (i % 16 == 0) inst.host().pump();
    if (frames >= next_check) {
      // The first state back, the notes ended, the glides of the restored values and the tails
      // of the tap delays over, then a chord for a fifth of a second.
      next_check += long(fs * 0.5);
      ++checks;
      EXPECT_EQ(inst.host().restore_state(first), 0);
      MusicDeviceMIDIEvent(au, 0xB0, 123, 0, 0);
      for (long done = 0; done < wait; done += 512) {
        ASSERT_EQ(dr.block(512), 0);
        take(512);
      }
      for (int note : {48, 55, 64}) MusicDeviceMIDIEvent(au, 0x90, UInt32(note), 100, 0);
      std::vector<float> mid;
      float chord_peak = 0;
      for (long done = 0; done < long(fs * 0.2); done += 512) {
        ASSERT_EQ(dr.block(512), 0);
        take(512);
        for (int j = 0; j < 512; ++j) {
          mid.push_back(dr.l[j] + dr.r[j]);
          if (done >= long(fs * 0.1)) chord_peak = std::max({chord_peak, std::fabs(dr.l[j]), std::fabs(dr.r[j])});
        }
      }
      EXPECT_GT(rms(mid, mid.size() / 2, mid.size()), 2e-3) << "chord at check " << checks;
      // The same chord of the same state, below full scale, whatever came before.
      if (first_chord_peak == 0) first_chord_peak = chord_peak;
      EXPECT_LT(chord_peak, 1.0f) << "chord at check " << checks;
      EXPECT_NEAR(chord_peak, first_chord_peak, 0.05f * first_chord_peak) << "chord at check " << checks;
      MusicDeviceMIDIEvent(au, 0xB0, 123, 0, 0);
    }
  }
  EXPECT_TRUE(finite);
  // The ceiling of the gain staging that full-range automation reaches (+20 dB of master
  // volume, +20 dB of band gain, sources up to +12 dB, band-pass fatness up to +60 dB): what
  // passes it is a runaway, not a setting.
  EXPECT_LT(peak, 4096.0f);
  EXPECT_GT(run_energy / double(frames), 1e-3);  // the automated run is not silent
  EXPECT_GE(checks, 5);
  EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRate, SynquellAUValidation, testing::Values(44100.0, 48000.0, 96000.0, 192000.0),
                         [](const testing::TestParamInfo<double>& info) { return std::to_string(long(info.param)); });

// Seconds of random in-range automation without a break, at the lowest rate (where the gains of
// full-range settings once stacked to +86 dBFS) and at the highest (where a band filter whose
// state ran away after its coefficients jumped gave NaN after five and a half seconds): every
// parameter at random values (the indexed ones through their indices), notes on and off at random
// frames, blocks of 64, 333 and 512. The output stays finite and below the ceiling of the gain
// staging the whole time.
class SynquellAULongAutomation : public testing::TestWithParam<double> {};

TEST_P(SynquellAULongAutomation, RandomFullRangeAutomationStaysFiniteAndBounded) {
  const double fs = GetParam();
  Instrument inst(fs, 4096);
  ASSERT_TRUE(inst.ok());
  AudioUnit au = inst.host().use_unit();
  DirectRender dr(au, 4096);
  std::vector<zolt::host::ParamDesc> desc;
  ASSERT_EQ(inst.host().list_params(desc), 0);
  std::mt19937 rng{2};
  const UInt32 blocks[] = {64, 333, 512};
  bool finite = true;
  float peak = 0;
  double energy = 0;
  long frames = 0;
  while (frames < long(fs * 7)) {
    const UInt32 n = blocks[rng() % 3];
    for (int k = 0; k < 24; ++k) {
      const auto& d = desc[rng() % desc.size()];
      const float v = (d.max_value > 1) ? float(rng() % (unsigned(d.max_value) + 1)) : float(rng() % 1001) / 1000.0f;
      ASSERT_EQ(AudioUnitSetParameter(au, d.id, kAudioUnitScope_Global, 0, v, rng() % n), 0) << d.id;
    }
    for (int k = 0; k < 4; ++k) MusicDeviceMIDIEvent(au, 0x90, 24 + rng() % 80, 1 + rng() % 127, rng() % n);
    MusicDeviceMIDIEvent(au, 0x80, 24 + rng() % 80, 0, rng() % n);
    ASSERT_EQ(dr.block(n), 0);
    for (UInt32 j = 0; j < n; ++j) {
      finite = finite && std::isfinite(dr.l[j]) && std::isfinite(dr.r[j]);
      peak = std::max({peak, std::fabs(dr.l[j]), std::fabs(dr.r[j])});
    }
    energy += rms(dr.l, 0, n) * double(n);
    frames += long(n);
  }
  EXPECT_TRUE(finite);
  EXPECT_LT(peak, 4096.0f);  // the validation run's ceiling
  EXPECT_GT(energy / double(frames), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(LowestAndHighestRate, SynquellAULongAutomation, testing::Values(44100.0, 192000.0),
                         [](const testing::TestParamInfo<double>& info) { return std::to_string(long(info.param)); });

// Every gain of the chain at its top at once, as full-range automation can leave them: the VCA
// (+12 dB), all sixteen cells of the mix matrix, each band's filter at full resonance and
// fatness tuned to A4 (a resonant band pass, a notch, a ring modulator), each band's gain and the
// master volume (+20 dB each), eight notes at full velocity. Every stage is as loud as it may be,
// but the sum stays below the ceiling of the gain staging.
TEST(SynquellAU, EveryGainAtItsTopStaysBelowTheCeiling) {
  for (const int type : {17, 25, 29}) {  // BP STD 6dB, Notch STD, Ring Mod
    SCOPED_TRACE(type);
    Instrument inst;
    ASSERT_TRUE(inst.ok());
    AUHost& h = inst.host();
    ASSERT_EQ(h.set_param(390, 1), 0);  // VCA
    ASSERT_EQ(h.set_param(630, 1), 0);  // Master Vol
    for (AudioUnitParameterID cell = 0; cell < 16; ++cell) ASSERT_EQ(h.set_param(406 + 14 * cell, 1), 0);
    for (AudioUnitParameterID band = 0; band < 4; ++band) {
      const AudioUnitParameterID o = 141 * band;
      ASSERT_EQ(h.set_param(666 + o, float(type)), 0);                      // Flt Type
      ASSERT_EQ(h.set_param(667 + o, float(std::log2(440.0 / 20) / 10)), 0);  // Flt Frq
      ASSERT_EQ(h.set_param(681 + o, 1), 0);                                 // Flt Fat
      ASSERT_EQ(h.set_param(695 + o, 1), 0);                                 // Flt Res
      ASSERT_EQ(h.set_param(765 + o, 1), 0);                                 // Gain
    }
    const Channels out = inst.render(88200, 512, held(0, 88200, {45, 52, 57, 61, 64, 69, 73, 76}, 127));
    float peak = 0;
    for (const auto& ch : out) {
      for (float x : ch) {
        ASSERT_TRUE(std::isfinite(x));
        peak = std::max(peak, std::fabs(x));
      }
    }
    EXPECT_LT(peak, 4096.0f);
    EXPECT_GT(peak, 10.0f);  // loud, as asked
  }
}

// One short render per factory program, kept as its level envelope (RMS of each channel over
// windows of 441 frames) and the magnitudes of the chord's first three harmonics. The files
// are compared within 2 % (plus 1e-5 absolute); after an intended change of sound, write them
// again with
//   SYNQUELL_GOLDEN_WRITE=1 build/test/plugins/synquell_au/test_synquell_au --gtest_filter=*Golden*
TEST(SynquellAU, GoldenRendersOfTheFactoryPrograms) {
  const int notes[3] = {45, 52, 61};
  for (int prog = 0; prog < NBR_PROG; ++prog) {
    SCOPED_TRACE(prog);
    Instrument inst;
    ASSERT_TRUE(inst.ok());
    inst.set_program(prog);
    inst.render(2048, 512, {});
    const Channels out = inst.render(22050, 256, chord(0, 13000, {notes[0], notes[1], notes[2]}));
    std::vector<double> figures;
    for (const auto& ch : out) {
      for (std::size_t w = 0; w + 441 <= ch.size(); w += 441) figures.push_back(rms(ch, w, w + 441));
    }
    for (int n : notes) {
      for (int h = 1; h <= 3; ++h) figures.push_back(magnitude(out[0], 1000, 13000, h * note_hz(n), 44100));
    }
    char path[512];
    std::snprintf(path, sizeof(path), "%s/program_%02d.txt", SYNQUELL_GOLDEN_DIR, prog);
    zolt::test::expect_golden_figures(path, figures, 0.02, 1e-5, "SYNQUELL_GOLDEN_WRITE", factory_bank()[prog].get_name());
  }
}

// More events than the queue holds in one block, and a stamp past the block's end.
TEST(SynquellAU, BurstsAndLateStampsAreKeptWithinTheBlock) {
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  inst.render(2048, 512, {});
  AudioUnit au = inst.host().use_unit();
  DirectRender dr(au, 512);
  const std::vector<float>& l = dr.l;
  auto block = [&]() { return dr.block(512); };
  // 64 events that leave nothing sounding, then a 65th that starts a note.
  for (int i = 0; i < 32; ++i) {
    MusicDeviceMIDIEvent(au, 0x90, UInt32(30 + i), 100, UInt32(i));
    MusicDeviceMIDIEvent(au, 0x80, UInt32(30 + i), 0, UInt32(i));
  }
  MusicDeviceMIDIEvent(au, 0x90, 69, 127, 400);
  ASSERT_EQ(block(), 0);
  ASSERT_EQ(block(), 0);
  EXPECT_GT(rms(l, 0, 512), 0.005);  // the 65th event is playing
  MusicDeviceMIDIEvent(au, 0xB0, 120, 0, 0);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(block(), 0);
  ASSERT_LT(rms(l, 0, 512), 1e-5);
  // A stamp beyond the block is taken on its last frame, not lost nor carried over.
  MusicDeviceMIDIEvent(au, 0x90, 69, 127, 5000);
  ASSERT_EQ(block(), 0);
  EXPECT_LT(rms(l, 0, 500), 1e-6);
  ASSERT_EQ(block(), 0);
  EXPECT_GT(rms(l, 0, 512), 0.005);
}

// Controls that show nothing of their own when the editor opens: the oscillators' status lights
// while no sample is chosen, the further lines of the browser's notes. (The current preset's
// name box names the loaded program from the first frame; the browser's name, author and notes
// say that no line of its tree is selected.)
bool drawn_later(const FbtSkinCtrl& c) {
  const std::string d = c._design;
  if (d == "pl_10") return true;
  return c._pane == FbtSkinPane_BROWSER && d == "tb_03" && c._x == 569 && c._y > 475;
}

// The editor's panes through the golden script: each exactly as stored, and in each every
// control of the skin's table drawn over its bare background. The instance may go while the
// editor is open.
TEST(SynquellAU, EditorPanesLookLikeTheirStoredScreenshotsWithEveryControlDrawnAndTheInstanceMayGoFirst) {
  std::string err;
  const std::string dir = zolt::test::make_temp_dir("synquell_gui");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(SYNQUELL_GOLDEN_DIR, dir, names);
  ASSERT_EQ(names.size(), 3u);
  {
    Instrument inst;
    ASSERT_TRUE(inst.ok());
    zolt::host::Editor editor;
    ASSERT_TRUE(editor.open(inst.host().use_unit(), err)) << err;
    zolt::host::AUScriptHost script_host(inst.host(), 512);
    ASSERT_TRUE(editor.run_gui_script(script + "reopen\nwait 100\nshot " + dir + "/reopened.png\n",
                                      inst.host().use_unit(), script_host, err))
        << err;
    inst.host().close();  // the instance goes first, its editor still shown
    editor.close();
  }
  const std::string skin = std::string(SYNQUELL_BUNDLE) + "/Contents/Resources/apic2";
  // The shots in script order show the oscillator, effect and browser panes.
  const int panes[] = {FbtSkinPane_OSC, FbtSkinPane_EFFECT, FbtSkinPane_BROWSER};
  for (std::size_t k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k]);
    zolt::test::expect_same_as_stored(dir + "/" + names[k], std::string(SYNQUELL_GOLDEN_DIR) + "/" + names[k]);
    const zolt::test::Shot shot = zolt::test::read_shot(dir + "/" + names[k]);
    ASSERT_EQ(shot.w * 1000 + shot.h, FbtSkinPos::W_TOTAL * 1000 + FbtSkinPos::H_TOTAL);
    const zolt::test::Shot bare = zolt::test::bare_window(
        skin,
        {{"bkg_53", 0, 0}, {"bkg_54", 0, FbtSkinPos::BS_H_TOP},
         {"bkg_55_" + std::to_string(panes[k]), FbtSkinPos::BS_W_BTM_LEFT, FbtSkinPos::BS_H_TOP}},
        shot.w, shot.h);
    for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
      // The selected parameter's boxes show from the start, saying that none is selected.
      const bool idle_box = c._pane == FbtSkinPane_SELECTED && std::string(c._design) == "tb_03";
      const bool shows = c._pane == FbtSkinPane_GLOBAL || c._pane == panes[k] ||
                         ((c._pane == FbtSkinPane_STRIP || idle_box) && panes[k] != FbtSkinPane_BROWSER);
      if (!shows || drawn_later(c)) continue;
      EXPECT_GT(zolt::test::changed_in(shot, bare, c._x + c._l, c._y + c._t, c._x + c._r, c._y + c._b), 0)
          << c._design << " at " << c._x << "," << c._y << " is not drawn";
    }
  }
  // Opened again, it shows the pane it showed when it closed.
  zolt::test::expect_same_as_stored(dir + "/reopened.png", std::string(SYNQUELL_GOLDEN_DIR) + "/" + names.back());
}

// The preset browser with the factory bank unfolded: every line, the programs' grey ones
// and the folders' and banks' dark ones, reads at a contrast of 4.5:1 at least against what
// is drawn behind it.
TEST(SynquellAU, TheBrowsersLinesReadAgainstTheirWell) {
  std::string err;
  const std::string dir = zolt::test::make_temp_dir("synquell_lines");
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  zolt::host::Editor editor;
  ASSERT_TRUE(editor.open(inst.host().use_unit(), err)) << err;
  zolt::host::AUScriptHost script_host(inst.host(), 512);
  // The browser's tab, then the fold mark of "Synquell Factory", the tree's second line.
  ASSERT_TRUE(editor.run_gui_script("wait 100\nclick 220 130\nwait 100\nclick 189 203\nwait 100\nshot " + dir +
                                        "/tree.png\n",
                                    inst.host().use_unit(), script_host, err))
      << err;
  editor.close();
  // The tree's lines, 14 pixels apart, from its top left inside the well: the folder, the
  // bank and its twelve programs.
  zolt::test::expect_lines_read(zolt::test::read_shot(dir + "/tree.png"), 186, 185, 300, 14, 14, 14);
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

// The LFO editor's info box: with a parameter selected and its LFO amount turned, the box's
// name and value lines read at a contrast of 4.5:1 at least against the box's well.
TEST(SynquellAU, TheLfoBoxsTextsReadAgainstItsWell) {
  std::string err;
  const std::string dir = zolt::test::make_temp_dir("synquell_lfo_box");
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  zolt::host::Editor editor;
  ASSERT_TRUE(editor.open(inst.host().use_unit(), err)) << err;
  zolt::host::AUScriptHost script_host(inst.host(), 512);
  // A parameter selected, then the LFO's amount knob turned.
  ASSERT_TRUE(editor.run_gui_script("wait 100\ndown 400 130\nup 400 130\nwait 100\ndown 228 320\ndrag 228 360\n"
                                    "up 228 360\nwait 100\ndown 163 195\ndrag 163 140\nwait 100\nshot " +
                                        dir + "/lfo.png\nup 163 140\n",
                                    inst.host().use_unit(), script_host, err))
      << err;
  editor.close();
  zolt::test::expect_lines_read(zolt::test::read_shot(dir + "/lfo.png"), 358, 199, 66, 2, 11, 2);
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

// A skin picture cut short or missing: the instrument initialises, plays and keeps its state;
// only its editor refuses to open, and the log says why.
TEST(SynquellAU, ADamagedSkinLeavesTheInstrumentPlaying) {
  for (bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "truncated picture" : "missing picture");
    const std::string bundle = zolt::test::make_temp_dir(cut ? "cut" : "gone") + "/Synquell.component";
    std::filesystem::copy(SYNQUELL_BUNDLE, bundle, std::filesystem::copy_options::recursive);
    const std::string pic = bundle + "/Contents/Resources/apic2/fd_37.apic";
    if (cut) {
      std::filesystem::resize_file(pic, std::filesystem::file_size(pic) / 2);
    } else {
      std::filesystem::remove(pic);
    }
    AUHost host;
    std::string err;
    ASSERT_TRUE(host.load(bundle, err) && host.open(err)) << err;
    ASSERT_EQ(host.set_format(44100, 2, 4096), 0);
    ASSERT_EQ(host.initialize(), 0);
    Channels out;
    ASSERT_EQ(host.render(8192, 512, chord(1000, 7000, {60}), out), 0);
    EXPECT_GT(rms(out[0], 2000, 7000), 0.005);
    std::string xml;
    EXPECT_EQ(host.save_state(xml), 0);
    EXPECT_EQ(host.restore_state(xml), 0);
    // The host gets its view; the editor does not open in it.
    zolt::host::Editor editor;
    editor.open(host.use_unit(), err);
    editor.close();
    host.close();
  }
  const std::string log =
      zolt::test::read_all(zolt::test::temp_home() + "/.local/state/Logs/Zolt Werks Synquell AU.log.txt");
  EXPECT_NE(log.find("Cannot load picture fd_37"), std::string::npos);
  const std::size_t init_line = log.find("FBTessalyGui::init() : Cannot initialize GUI.");
  EXPECT_NE(init_line, std::string::npos);
  EXPECT_NE(log.find("DynObjcCocoaView::init_with_audio_unit : the editor did not open.", init_line), std::string::npos);
}

namespace {

std::string base64(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t n = (uint32_t(bytes[i]) << 16) | (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                       (i + 2 < bytes.size() ? uint32_t(bytes[i + 2]) : 0);
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return out;
}

std::vector<uint8_t> unbase64(const std::string& text) {
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    if (c >= '0' && c <= '9') v = c - '0' + 52;
    if (c == '+') v = 62;
    if (c == '/') v = 63;
    if (v < 0) continue;  // padding and line breaks
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(uint8_t(acc >> bits));
    }
  }
  return out;
}

std::vector<uint8_t> object_chunk(const std::string& xml) {
  const std::size_t pos = xml.find("<data>", xml.find("<key>Object Chunk</key>")) + 6;
  return unbase64(xml.substr(pos, xml.find("</data>", pos) - pos));
}

// The saved class information with its object chunk replaced.
std::string with_object_chunk(const std::string& xml, const std::vector<uint8_t>& bytes) {
  const std::size_t pos = xml.find("<data>", xml.find("<key>Object Chunk</key>")) + 6;
  const std::size_t end = xml.find("</data>", pos);
  std::string out = xml;
  out.replace(pos, end - pos, base64(bytes));
  return out;
}

// The name of the program the instance holds, as the host saves it ("" when none).
std::string current_program_name(AUHost& host) {
  std::string xml;
  if (host.save_state(xml) != 0) return std::string();
  const std::vector<uint8_t> chunk = object_chunk(xml);
  FbtStateData state;
  if (FbtStateCodec::read_state(chunk.data(), long(chunk.size()), state) != 0 || !state._has_cur_prog) {
    return std::string();
  }
  return std::string(state._cur_prog.get_name());
}

struct PropertyCount {
  int present = 0;
  int current = 0;
  static void proc(void* user, AudioUnit, AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement) {
    auto* self = static_cast<PropertyCount*>(user);
    if (id == kAudioUnitProperty_PresentPreset) ++self->present;
    if (id == kAudioUnitProperty_CurrentPreset) ++self->current;
  }
};

}  // namespace

// The Audio Unit form of a state with samples, MIDI modulations and keyboard-morph settings:
// restored in a new instance it saves the same class information before any block, it plays
// the samples, and the restore tells the host of the program and of the values it changed.
TEST(SynquellAU, AStateWithSamplesRestoredInANewInstanceSavesTheSameAndTellsTheHost) {
  const std::vector<std::string> paths = synqstate::write_samples(zolt::test::make_temp_dir("spl"));
  const std::vector<uint8_t> made = synqstate::make_state(paths);
  ASSERT_FALSE(made.empty());
  Instrument a;
  ASSERT_TRUE(a.ok());
  std::string xml;
  ASSERT_EQ(a.host().save_state(xml), 0);
  ASSERT_EQ(a.host().restore_state(with_object_chunk(xml, made)), 0);
  a.render(44100, 512, {});  // the samples load meanwhile
  std::string saved;
  ASSERT_EQ(a.host().save_state(saved), 0);
  synqstate::expect_saved_as_made(object_chunk(saved), paths);
  float level = 0;
  ASSERT_EQ(a.host().get_param(234, level), 0);

  Instrument b;
  ASSERT_TRUE(b.ok());
  b.render(1024, 512, {});
  PropertyCount props;
  ASSERT_EQ(AudioUnitAddPropertyListener(b.host().use_unit(), kAudioUnitProperty_PresentPreset, PropertyCount::proc, &props), 0);
  ASSERT_EQ(AudioUnitAddPropertyListener(b.host().use_unit(), kAudioUnitProperty_CurrentPreset, PropertyCount::proc, &props), 0);
  b.host().set_param(234, level < 0.5f ? 0.9f : 0.1f);
  b.host().clear_heard_events();
  ASSERT_EQ(b.host().restore_state(saved), 0);
  std::string again;
  ASSERT_EQ(b.host().save_state(again), 0);
  EXPECT_TRUE(again == saved);
  EXPECT_GE(props.present, 1);
  EXPECT_GE(props.current, 1);
  bool heard = false;
  for (const zolt::host::HeardEvent& e : b.host().use_heard_events()) {
    heard |= e.type == kAudioUnitEvent_ParameterValueChange && e.id == 234 && e.value == level;
  }
  EXPECT_TRUE(heard) << "the host did not hear the restored value";
  b.render(44100, 512, {});

  Instrument plain;  // the same state without samples
  ASSERT_TRUE(plain.ok());
  ASSERT_EQ(plain.host().restore_state(with_object_chunk(xml, synqstate::make_state({}))), 0);
  plain.render(44100, 512, {});
  const std::vector<MidiEvent> ev = chord(100, 9000, {50, 57});
  const Channels oa = a.render(16384, 512, ev);
  const Channels ob = b.render(16384, 512, ev);
  const Channels op = plain.render(16384, 512, ev);
  const double ra = rms(oa[0], 0, 16384), rb = rms(ob[0], 0, 16384), rp = rms(op[0], 0, 16384);
  EXPECT_GT(ra, 0.01);
  EXPECT_NEAR(rb, ra, 0.02 * ra);
  EXPECT_GT(std::fabs(ra - rp), 0.1 * rp) << "the samples are not heard";
}

namespace {

// The instrument's settings, loaded as each instance starts (the user's latest setting file with
// autoload on), give its meta-patch map these bank files for programs 0, 1, ...; autoload is
// turned off again when the object goes.
class MetaPatchSettings {
public:
  explicit MetaPatchSettings(const std::vector<std::string>& banks) {
    basic::ConfKeyMulti root("Synquell_config_section");
    root.add_unique(basic::ConfKeyData("version", "1.32"));
    rezi::MetaPMap map;
    for (std::size_t i = 0; i < banks.size(); ++i) map[int(i)] = banks[i];
    basic::ConfKeyMulti key(rezi::MetaPLoader::KEY_NAME_0);
    EXPECT_EQ(rezi::MetaPLoader::encode_map_key_content(key, map), 0);
    root.add_unique(key);
    std::string text;
    EXPECT_EQ(root.write_to_string(text), 0);
    const std::string path = zolt::test::make_temp_dir("settings") + "/metapatch.cfg.txt";
    zolt::test::write_all(path, text);
    _autoload.set_pref_path("Zolt Werks/Synquell");
    EXPECT_EQ(_autoload.set_latest_config_file(path), 0);
    EXPECT_EQ(_autoload.enable_latest_config_file_autoloading(true), 0);
  }
  ~MetaPatchSettings() { _autoload.enable_latest_config_file_autoloading(false); }

private:
  rezi::SettingMgr _mgr;
  rezi::SettingAutoload _autoload{_mgr};
};

struct PresetNotices {
  std::atomic<int> count{0};
  static void proc(void* user, AudioUnit, AudioUnitPropertyID, AudioUnitScope, AudioUnitElement) {
    ++static_cast<PresetNotices*>(user)->count;
  }
};

}  // namespace

// Program changes that load banks through the meta-patch map while every parameter is automated
// in turn, the host's main loop running beside the render thread: each program change makes its
// bank's first program current, the host hears of each preset, and the render thread allocates
// nothing for it.
TEST(SynquellAU, ProgramChangesThatLoadBanksAllocateNothingOnTheRenderThread) {
  constexpr int NBR_BANK = 3;
  const std::vector<std::string> banks =
      synqbanks::write_banks(zolt::test::make_temp_dir("metap"), factory_bank(), NBR_BANK);
  ASSERT_EQ(banks.size(), std::size_t(NBR_BANK));
  const MetaPatchSettings settings(banks);
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  inst.render(1024, 512, {});
  AudioUnit au = inst.host().use_unit();
  PresetNotices notices;
  ASSERT_EQ(AudioUnitAddPropertyListener(au, kAudioUnitProperty_PresentPreset, PresetNotices::proc, &notices), 0);
  DirectRender dr(au, 512);
  std::mt19937 rng(9);
  std::vector<float> values(997);
  for (float& v : values) v = float(rng() % 1001) / 1000.0f;
  std::atomic<int> program{-1};
  std::atomic<bool> stop{false};
  std::atomic<long> automated{0};
  int64_t nbr_alloc = -1;
  int nbr_failed = 0;
  double energy = 0;
  std::thread audio([&]() {
    zolt::test::AllocCounter count;
    for (UInt32 b = 0; !stop.load(); ++b) {
      MusicDeviceMIDIEvent(au, 0x90, 36 + b * 7 % 48, 100, b % 512);
      MusicDeviceMIDIEvent(au, 0x80, 36 + (b + 40) * 7 % 48, 0, (b * 3) % 512);
      const int p = program.exchange(-1);
      if (p >= 0) MusicDeviceMIDIEvent(au, 0xC0, UInt32(p), 0, b % 512);
      for (int k = 0; k < 4; ++k) {
        const long n = automated.fetch_add(1);
        AudioUnitSetParameter(au, UInt32(n % NBR_PARAM), kAudioUnitScope_Global, 0, values[std::size_t(n) % values.size()],
                              UInt32(n % 512));
      }
      nbr_failed += dr.block(512) != 0;
      energy += rms(dr.l, 0, 512);
    }
    nbr_alloc = count.count();
  });
  const auto current_name = [&]() { return current_program_name(inst.host()); };
  synqbanks::ask_each_twice(NBR_BANK, program, [&]() { inst.host().pump(); }, current_name);
  while (automated.load() < 2 * NBR_PARAM) std::this_thread::yield();
  stop.store(true);
  audio.join();
  EXPECT_EQ(nbr_failed, 0);
  EXPECT_EQ(nbr_alloc, 0);
  EXPECT_GT(energy, 1.0);
  EXPECT_GE(notices.count.load(), 2 * NBR_BANK);
}


// A program change that loads a bank through the meta-patch map is no automation: the host hears
// no parameter of it, only that the preset changed; the state it saves then holds the loaded
// program and its name.
TEST(SynquellAU, AMetaPatchProgramChangeTellsTheHostOfThePresetAndAutomatesNothing) {
  const std::vector<std::string> banks =
      synqbanks::write_banks(zolt::test::make_temp_dir("metap"), factory_bank(), 2);
  ASSERT_EQ(banks.size(), std::size_t(2));
  const MetaPatchSettings settings(banks);
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  inst.render(2048, 512, {});
  inst.host().pump();
  AudioUnit au = inst.host().use_unit();
  PresetNotices notices;
  ASSERT_EQ(AudioUnitAddPropertyListener(au, kAudioUnitProperty_PresentPreset, PresetNotices::proc, &notices), 0);
  inst.host().clear_heard_events();
  inst.render(512, 512, {{10, 0xC0, 1, 0}});
  std::string name;
  for (int i = 0; i < 200 && name != synqbanks::loaded_name(1); ++i) {
    inst.render(512, 512, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    inst.host().pump();
    std::string xml;
    ASSERT_EQ(inst.host().save_state(xml), 0);
    const std::vector<uint8_t> chunk = object_chunk(xml);
    FbtStateData state;
    if (FbtStateCodec::read_state(chunk.data(), long(chunk.size()), state) == 0 && state._has_cur_prog) {
      name = state._cur_prog.get_name();
    }
  }
  EXPECT_EQ(name, synqbanks::loaded_name(1));
  inst.host().pump();
  EXPECT_EQ(inst.host().use_heard_events().size(), 0u);
  EXPECT_GE(notices.count.load(), 1);
}

namespace {

// A chord at the first frame of a new instance's first blocks, rendered without the host's main
// loop running in between (an offline bounce).
Channels first_chord(Instrument& inst) { return inst.render(8192, 512, chord(0, 6000, {48, 55, 64})); }

// The same chord in an instance (restored from xml when given) that rendered and ran its main
// loop for a while first; its state then, saved into settled_xml when given.
Channels settled_chord(const std::string* xml, std::string* settled_xml) {
  Instrument ref;
  EXPECT_TRUE(ref.ok());
  if (xml != nullptr) { EXPECT_EQ(ref.host().restore_state(*xml), 0); }
  for (int i = 0; i < 100; ++i) {
    ref.render(512, 512, {});
    ref.host().pump();
  }
  if (settled_xml != nullptr) { EXPECT_EQ(ref.host().save_state(*settled_xml), 0); }
  AudioUnitReset(ref.host().use_unit(), kAudioUnitScope_Global, 0);
  const Channels want = first_chord(ref);
  EXPECT_GT(rms(want[0], 0, 2048), 0.01);
  return want;
}

// Levels of got within 0.5 dB of want's, at the start, a little later and once settled.
void expect_levels_as(const Channels& got, const Channels& want) {
  for (std::size_t a : {std::size_t(0), std::size_t(1024), std::size_t(4096)}) {
    const double r = rms(got[0], a, a + 1024), w = rms(want[0], a, a + 1024);
    EXPECT_NEAR(20 * std::log10(r / w), 0.0, 0.5) << "frames from " << a;
  }
}

}  // namespace

// The current program's samples are in before a new instance reports itself ready: over many
// fresh instances, the first frames of a chord played at once sound as in an instance that had
// all the time in the world, and the state saved at once is one state, the one saved later.
TEST(SynquellAU, ANewInstancePlaysItsSamplesFromTheFirstFrameAndSavesOneDefaultState) {
  std::string settled_xml;
  const Channels want = settled_chord(nullptr, &settled_xml);
  const std::vector<uint8_t> settled = object_chunk(settled_xml);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(testing::Message() << "instance " << k);
    Instrument inst;
    ASSERT_TRUE(inst.ok());
    std::string xml;
    ASSERT_EQ(inst.host().save_state(xml), 0);
    EXPECT_TRUE(object_chunk(xml) == settled) << "the default state depends on the load's timing";
    expect_levels_as(first_chord(inst), want);
  }
}

// A new instance reports ready with what its first program plays and loads the rest of the bank
// afterwards: a chord at its first frame is, sample for sample, the chord of a new instance whose
// main loop ran until every sample of the bank was in before its first block.
TEST(SynquellAU, ANewInstancesFirstChordIsTheChordOfAnInstanceWithTheWholeBankLoaded) {
  Instrument at_once;
  ASSERT_TRUE(at_once.ok());
  const Channels got = first_chord(at_once);
  Instrument settled;
  ASSERT_TRUE(settled.ok());
  for (int i = 0; i < 400; ++i) settled.host().pump(0.1);
  const Channels want = first_chord(settled);
  EXPECT_GT(rms(want[0], 0, 2048), 0.01);
  for (std::size_t c = 0; c < want.size(); ++c) {
    EXPECT_TRUE(got[c] == want[c]) << "channel " << c;
  }
}

// A restored state brings its program's samples before the restore returns: its first frames
// sound as those of an instance that rendered and ran its main loop after the restore.
TEST(SynquellAU, ARestoredStatePlaysItsSamplesFromTheFirstFrame) {
  std::string xml;
  {
    Instrument src;
    ASSERT_TRUE(src.ok());
    src.set_program(8);
    ASSERT_EQ(src.host().save_state(xml), 0);
  }
  const Channels want = settled_chord(&xml, nullptr);
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  ASSERT_EQ(inst.host().restore_state(xml), 0);
  expect_levels_as(first_chord(inst), want);
}

// Two instances in one process: each initialised, given a state, rendered, saved and closed,
// the first closed first and then the second first. Both play, and save what they were given.
TEST(SynquellAU, TwoInstancesInOneProcessLiveAndCloseInEitherOrder) {
  std::string xml;
  {
    Instrument src;
    ASSERT_TRUE(src.ok());
    src.set_program(5);
    ASSERT_EQ(src.host().save_state(xml), 0);
  }
  for (const bool first_goes_first : {true, false}) {
    auto a = std::make_unique<Instrument>();
    auto b = std::make_unique<Instrument>();
    ASSERT_TRUE(a->ok() && b->ok());
    ASSERT_EQ(a->host().restore_state(xml), 0);
    ASSERT_EQ(b->host().restore_state(xml), 0);
    const Channels oa = first_chord(*a);
    const Channels ob = first_chord(*b);
    EXPECT_GT(rms(oa[0], 0, 4096), 0.01);
    EXPECT_TRUE(oa == ob) << "the two instances play the same state differently";
    std::string sa, sb;
    ASSERT_EQ(a->host().save_state(sa), 0);
    ASSERT_EQ(b->host().save_state(sb), 0);
    EXPECT_TRUE(object_chunk(sa) == object_chunk(sb));
    if (first_goes_first) {
      a.reset();
      b->render(4096, 512, {});
      b.reset();
    } else {
      b.reset();
      a->render(4096, 512, {});
      a.reset();
    }
  }
}

// The first edition's morph box: its twelve small keys, laid out as one octave, each show their
// own number (1 to 12 from C to B) at rest, light up when pressed, and a click on key n makes
// the bank's program n current.
TEST(SynquellAU, TheMorphKeysShowTheirNumbersAndSelectTheirPrograms) {
  std::string err;
  const std::string dir = zolt::test::make_temp_dir("synquell_morph_keys");
  Instrument inst;
  ASSERT_TRUE(inst.ok());
  zolt::host::Editor editor;
  ASSERT_TRUE(editor.open(inst.host().use_unit(), err)) << err;
  zolt::host::AUScriptHost script_host(inst.host(), 512);
  // The keys' boxes, which their pictures fill, in the table's order: C, C#, D ... B.
  std::vector<const FbtSkinCtrl*> keys;
  for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
    if (std::string(c._design) == "pb_229" || std::string(c._design) == "pb_230") keys.push_back(&c);
  }
  ASSERT_EQ(keys.size(), 12u);
  // What a key draws on its plate: its box inside the plate's rim and round corners, where the
  // morph box's wood does not show through.
  const auto face = [](const zolt::test::Shot& s, const FbtSkinCtrl& c) {
    std::vector<uint32_t> px;
    for (int y = c._y + c._t + 2; y < c._y + c._b - 2; ++y) {
      for (int x = c._x + c._l + 2; x < c._x + c._r - 2; ++x) px.push_back(s.at(x, y));
    }
    return px;
  };
  ASSERT_TRUE(editor.run_gui_script("wait 100\nshot " + dir + "/rest.png\n", inst.host().use_unit(), script_host, err))
      << err;
  const zolt::test::Shot rest = zolt::test::read_shot(dir + "/rest.png");
  for (std::size_t a = 0; a < keys.size(); ++a) {
    const std::vector<uint32_t> px = face(rest, *keys[a]);
    for (std::size_t b = a + 1; b < keys.size(); ++b) {
      if (std::string(keys[a]->_design) != keys[b]->_design) continue;
      EXPECT_TRUE(px != face(rest, *keys[b])) << "keys " << a + 1 << " and " << b + 1 << " look the same";
    }
  }
  for (std::size_t n = 0; n < keys.size(); ++n) {
    SCOPED_TRACE("key " + std::to_string(n + 1));
    const FbtSkinCtrl& k = *keys[n];
    const std::string at = std::to_string(k._x + (k._l + k._r) / 2) + " " + std::to_string(k._y + (k._t + k._b) / 2);
    const std::string shot = dir + "/key_" + std::to_string(n + 1) + ".png";
    ASSERT_TRUE(editor.run_gui_script("down " + at + "\nwait 50\nshot " + shot + "\nup " + at + "\nwait 600\nrender 4410\n",
                                      inst.host().use_unit(), script_host, err))
        << err;
    EXPECT_TRUE(face(zolt::test::read_shot(shot), k) != face(rest, k)) << "pressed, the key looks as at rest";
    EXPECT_EQ(current_program_name(inst.host()), factory_bank()[int(n)].get_name());
  }
  editor.close();
  if (!HasFailure()) std::filesystem::remove_all(dir);
}
