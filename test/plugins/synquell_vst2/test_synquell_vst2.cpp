// The instrument through its VST 2 entry in the test process: what the host sees, notes at their
// frames, chunks, MIDI output, and the audio thread's rule of no allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "SynquellLoadedBanks.h"
#include "SynquellTestState.h"
#include "SynquellVst2World.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"
#include "support/AllocCounter.h"
#include "support/Numbered.h"
#include "support/TempHome.h"
#include "synquell/FBTessalyDsp.h"

using vst2test::Instance;
using vst2test::peak;

namespace {

class Synth : public Instance {
public:
  Synth() : Instance(synqvst::entry) {}
};

long first_sound(const std::vector<float>& v, long from, float threshold = 1e-7f) {
  for (std::size_t i = std::size_t(from); i < v.size(); ++i) {
    if (std::fabs(v[i]) > threshold) return long(i);
  }
  return -1;
}

const std::vector<Instance::Midi> CHORD = {{0, 0x90, 48, 100}, {0, 0x90, 55, 90}, {6000, 0x80, 48, 0},
                                           {6000, 0x80, 55, 0}};

}  // namespace

TEST(SynquellVst2, WhatTheHostSees) {
  Synth fx;
  AEffect* e = fx.effect();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->numPrograms, 12);
  EXPECT_EQ(e->numParams, 1216);
  EXPECT_EQ(e->numInputs, 0);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(e->flags, 0x131);
  EXPECT_EQ(e->uniqueID, 1514553940);
  EXPECT_EQ(e->uniqueID, make_vst_fcc('Z', 'F', 'B', 'T'));
  char txt[256];
  const struct {
    VstInt32 opcode;
    const char* text;
  } names[] = {{effGetEffectName, "Synquell"},
               {effGetVendorString, "Zolt Werks"},
               {effGetProductString, "Zolt Werks Synquell 1.32"}};
  for (const auto& n : names) {
    std::memset(txt, 'x', sizeof(txt));
    EXPECT_EQ(fx.call(n.opcode, 0, 0, txt), 1);
    EXPECT_STREQ(txt, n.text);
  }
  EXPECT_EQ(fx.call(effGetVendorVersion), 0x132);
  EXPECT_EQ(fx.call(effGetPlugCategory), kPlugCategSynth);
  EXPECT_EQ(fx.call(effGetVstVersion), 2400);
  EXPECT_EQ(fx.call(effGetProgram), 0);
  const struct {
    const char* text;
    VstIntPtr answer;
  } can_do[] = {{"sendVstMidiEvent", 1},
                {"sendVstEvents", 1},
                {"receiveVstMidiEvent", 1},
                {"receiveVstEvents", 1},
                {"receiveVstTimeInfo", 1},
                {"hasCockosExtensions", VstInt32(0xbeef0000)},
                {"hasQuillonExtensions", VstInt32(0xbeef0000)},
                {"bypass", 0}};
  for (const auto& c : can_do) {
    std::strcpy(txt, c.text);
    EXPECT_EQ(fx.call(effCanDo, 0, 0, txt), c.answer) << c.text;
  }
  // The host extensions: the support query, a value's text and a text's value, bounds checked.
  txt[0] = 0;
  EXPECT_EQ(fx.call(effVendorSpecific, effString2Parameter, 0, txt), 0xbeef);
  EXPECT_EQ(fx.call(effVendorSpecific, effString2Parameter, 1216, txt), 0);
  EXPECT_EQ(fx.call(effVendorSpecific, effGetParamDisplay, 1216, txt, 0.5f), 0);
  EXPECT_EQ(fx.call(effVendorSpecific, effGetParamDisplay, 630, txt, 0.5f), 0xbeef);
  EXPECT_LE(std::strlen(txt), 22u);
  char round_trip[256];
  std::strcpy(round_trip, txt);
  EXPECT_EQ(fx.call(effVendorSpecific, effString2Parameter, 630, round_trip), 0xbeef);
  EXPECT_NEAR(std::atof(round_trip), 0.5, 0.01) << txt;
  VstPinProperties pin{};
  EXPECT_EQ(fx.call(effGetOutputProperties, 1, 0, &pin), 1);
  EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
  EXPECT_EQ(fx.call(effGetOutputProperties, 2, 0, &pin), 0);
  EXPECT_EQ(fx.call(effGetInputProperties, 0, 0, &pin), 0);
  for (int p = 0; p < 12; ++p) {
    ASSERT_EQ(fx.call(effGetProgramNameIndexed, p, 0, txt), 1);
    EXPECT_EQ(std::string(txt), zolt::test::numbered("P", p + 1));
  }
  EXPECT_EQ(fx.call(effGetProgramNameIndexed, 12, 0, txt), 0);
  // The standard edition's editor.
  ERect* rect = nullptr;
  ASSERT_EQ(fx.call(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->right, 607);
  EXPECT_EQ(rect->bottom, 631);
}

TEST(SynquellVst2, NoteStartsAtItsDeltaFrameVelocityZeroEndsItSysexIsSkipped) {
  for (long k : {0L, 1L, 100L, 255L}) {
    Synth fx;
    fx.start(44100, 256);
    std::vector<std::vector<float>> out;
    fx.render(2048, 256, out, {{k, 0x90, 60, 100}});
    const long onset = first_sound(out[0], 0);
    EXPECT_GE(onset, k) << k;
    EXPECT_LE(onset, k + 2) << k;
  }
  // The same chord ended by note-offs and by velocity 0, with and without sysex among the events.
  std::vector<Instance::Midi> by_zero = CHORD;
  for (auto& m : by_zero) {
    if (m.status == 0x80) m.status = 0x90;
  }
  std::vector<Instance::Midi> with_sysex = CHORD;
  with_sysex.push_back({20, 0xF0, 0x7E, 0x7F, kVstSysExType});
  with_sysex.push_back({30, 0x3C, 60, 100});  // a data byte as status
  std::vector<std::vector<std::vector<float>>> outs;
  const std::vector<Instance::Midi>* cases[] = {&CHORD, &by_zero, &with_sysex};
  for (const auto* midi : cases) {
    Synth fx;
    fx.start(44100, 256);
    outs.emplace_back();
    fx.render(44100, 256, outs.back(), *midi);
  }
  ASSERT_GT(peak(outs[0][0], 0, 6000), 0.01f);
  EXPECT_LT(peak(outs[0][0], 40000), 0.1f * peak(outs[0][0], 0, 6000));  // released
  EXPECT_EQ(outs[0], outs[1]);
  EXPECT_EQ(outs[0], outs[2]);
}

TEST(SynquellVst2, BankAndPresetChunksGiveANewInstanceTheSameValuesAndAudio) {
  for (bool preset : {false, true}) {
    Synth a;
    a.start(44100, 256);
    a.call(effSetProgram, 0, 3);
    for (int i : {234, 630, 700}) a.effect()->setParameter(a.effect(), i, 0.37f);
    const std::vector<uint8_t> chunk = a.chunk(preset);
    ASSERT_FALSE(chunk.empty());
    Synth b;
    b.start(44100, 256);
    EXPECT_EQ(b.call(effSetChunk, preset ? 1 : 0, VstIntPtr(chunk.size()), const_cast<uint8_t*>(chunk.data())), 1);
    EXPECT_EQ(a.params(), b.params()) << preset;
    std::vector<std::vector<float>> oa, ob;
    a.render(8192, 256, oa, CHORD);
    b.render(8192, 256, ob, CHORD);
    EXPECT_GT(peak(oa[0]), 0.01f);
    EXPECT_EQ(oa, ob) << preset;
  }
}

namespace {

uint32_t be32(const std::vector<uint8_t>& b, std::size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

// The bank chunk with its bank part replaced by the image of another bank.
std::vector<uint8_t> with_bank(const std::vector<uint8_t>& good, const rezi::BankManager& bank) {
  const std::size_t bank_at = 20 + be32(good, 16);  // after "PIID" and "Sett"
  const std::size_t tess_at = bank_at + 8 + be32(good, bank_at + 4);
  std::vector<uint8_t> out(good.begin(), good.begin() + long(bank_at));
  const uint32_t size = uint32_t(bank.get_object_size());
  const uint8_t head[8] = {'B', 'a', 'n', 'k', uint8_t(size >> 24), uint8_t(size >> 16), uint8_t(size >> 8),
                           uint8_t(size)};
  out.insert(out.end(), head, head + 8);
  const std::size_t image_at = out.size();
  out.resize(image_at + size);
  bank.write_to_memory(out.data() + image_at);
  out.insert(out.end(), good.begin() + long(tess_at), good.begin() + long(tess_at + 24));
  return out;
}

// Banks of the instrument's kind but of other sizes: 11 and 13 programs, and 12 programs of 7
// values more than the instrument has parameters.
std::vector<std::pair<const char*, rezi::BankManager>> banks_of_other_sizes() {
  std::vector<std::pair<const char*, rezi::BankManager>> banks;
  for (int n : {11, 13}) {
    rezi::BankManager bank(0);
    if (synqvst::make_default_bank(n, bank)) banks.push_back({n == 11 ? "11 programs" : "13 programs", bank});
  }
  rezi::BankManager wide(0);
  if (!synqvst::make_default_bank(12, wide)) return banks;
  for (int p = 0; p < wide.get_nbr_prog(); ++p) {
    rezi::ProgramSlot& slot = wide[p];
    const int n = slot.get_nbr_param();
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[std::size_t(i)] = slot.get_param(i);
    slot.set_nbr_param(n + 7);
    for (int i = 0; i < n + 7; ++i) slot.set_param(i, i < n ? v[std::size_t(i)] : 0.5f);
  }
  banks.push_back({"wider programs", wide});
  return banks;
}

}  // namespace

TEST(SynquellVst2, BadChunksAreRefusedAndChangeNothing) {
  Synth src;
  src.effect()->setParameter(src.effect(), 630, 0.2f);
  std::mt19937 rng(11);
  for (bool preset : {false, true}) {
    const std::vector<uint8_t> good = src.chunk(preset);
    ASSERT_GT(good.size(), 16u);
    std::vector<std::pair<const char*, std::vector<uint8_t>>> bad;
    bad.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    bad.push_back({"half", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))});
    bad.push_back({"oversized", good});
    bad.back().second.push_back(0);
    bad.push_back({"other kind", src.chunk(!preset)});
    std::vector<uint8_t> random(good.size());
    for (auto& b : random) b = uint8_t(rng());
    bad.push_back({"random", random});
    std::vector<uint8_t> flipped = good;
    for (std::size_t i = 0; i < 8 && i < flipped.size(); ++i) flipped[i] ^= 0x5A;  // a foreign header
    bad.push_back({"foreign", flipped});
    bad.push_back({"tiny", std::vector<uint8_t>(3, 0xFF)});
    if (!preset) {
      // The bank part replaced by a bank of another size.
      for (const auto& [what, bank] : banks_of_other_sizes()) bad.push_back({what, with_bank(good, bank)});
    }
    Synth fx;
    fx.effect()->setParameter(fx.effect(), 631, 0.6f);
    const std::vector<float> before = fx.params();
    const std::vector<uint8_t> chunk_before = fx.chunk(preset);
    for (auto& [what, bytes] : bad) {
      EXPECT_EQ(fx.call(effSetChunk, preset ? 1 : 0, VstIntPtr(bytes.size()), bytes.data()), 0) << preset << what;
      EXPECT_EQ(fx.effect()->numPrograms, 12) << preset << what;
      EXPECT_EQ(fx.params(), before) << preset << what;
      EXPECT_EQ(fx.chunk(preset), chunk_before) << preset << what;
    }
    // Still playing.
    fx.start(44100, 256);
    std::vector<std::vector<float>> out;
    fx.render(4096, 256, out, CHORD);
    EXPECT_GT(peak(out[0]), 0.01f);
  }
}

TEST(SynquellVst2, ProgramChangeOutReachesTheHostNextBlock) {
  Synth fx;
  fx.start(44100, 256);
  rezi::MidiMgr& mgr = *fx.plugin().use_midi_interface();
  ASSERT_EQ(fx.plugin().use_midi_dev_sel()->select_dev_out(0), 0);
  std::vector<std::vector<float>> out;
  fx.render(256, 256, out);
  fx.heard().clear();
  EXPECT_EQ(mgr.do_send_midi_program_change(2, 300), 1);
  fx.render(256, 256, out);
  const std::vector<vst2test::Heard> sent = fx.heard_midi();
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<uint8_t> want = {0xB2, 0, 2, 0, 0xB2, 32, 0, 0, 0xC2, 44, 0, 0};
  EXPECT_EQ(sent[0].midi, want);
  EXPECT_EQ(sent[0].deltas, std::vector<VstInt32>(3, 0));
}

// A long render on its own thread with host automation, MIDI in and out, programs and a bank
// handed over: the audio thread allocates nothing.
TEST(SynquellVst2, NothingAllocatedOnTheAudioThreadOverALongRender) {
  Synth fx;
  fx.start(44100, 256);
  fx.set_record(false);
  ASSERT_EQ(fx.plugin().use_midi_dev_sel()->select_dev_out(0), 0);
  rezi::MidiMgr& mgr = *fx.plugin().use_midi_interface();
  mgr.associate_param(630, 7, 0);
  std::vector<std::vector<float>> out(2, std::vector<float>(256));
  vst2test::EventList evs(3);
  // Warm up: the first blocks take in the factory bank and start the voices.
  float* o[2] = {out[0].data(), out[1].data()};
  for (int b = 0; b < 8; ++b) fx.effect()->processReplacing(fx.effect(), nullptr, o, 256);
  fx.plugin().update_bank_from_gui(fx.plugin().use_bank());
  long allocs = 0;
  long blocks = 0;
  float level = 0;
  std::thread audio([&]() {
    for (int b = 0; b < 1500; ++b) {
      zolt::test::AllocCounter c;
      const int note = 36 + (b * 7) % 48;
      evs.set(0, 0x90, uint8_t(note), b % 3 == 0 ? 0 : 100, b % 256);
      evs.set(1, 0xB0, 7, uint8_t(b & 127));
      evs.set(2, b % 97 == 0 ? 0xC0 : 0xE0, uint8_t(b % 12), uint8_t(b & 127));  // now and then a program, else bend
      evs.send(fx.effect());
      fx.effect()->setParameter(fx.effect(), 234 + b % 50, float(b % 100) / 100.0f);
      mgr.do_send_midi_chn_cmd(0, 11, 1, b & 127);
      fx.effect()->processReplacing(fx.effect(), nullptr, o, 256);
      allocs += c.count();
      level = std::max(level, peak(out[0]));
      ++blocks;
    }
  });
  audio.join();
  EXPECT_EQ(blocks, 1500);
  EXPECT_EQ(allocs, 0);
  EXPECT_GT(level, 0.001f);
  EXPECT_TRUE(std::isfinite(level));
}

// The first notes of a new instance, and those after a resume, sound from their frame as loud as
// the same note later on: nothing of the set-up taken in at the first block ends or fades them.
TEST(SynquellVst2, FirstNotesOfANewOrResumedInstanceSoundFromTheirFrame) {
  constexpr long LATER = 4096;
  constexpr long LEN = 2048;
  std::vector<std::vector<float>> ref;
  {
    Synth fx;
    fx.start(44100, 256);
    fx.render(LATER + LEN, 256, ref, {{LATER, 0x90, 60, 100}});
  }
  const std::vector<float> want(ref[0].begin() + LATER, ref[0].end());
  ASSERT_GT(peak(want), 0.01f);
  for (const bool resumed : {false, true}) {
    for (const long k : {0L, 1L, 7L}) {
      SCOPED_TRACE(testing::Message() << (resumed ? "resumed" : "new") << ", note at " << k);
      Synth fx;
      fx.start(44100, 256);
      std::vector<std::vector<float>> out;
      if (resumed) {
        fx.render(4096, 256, out, {});
        fx.call(effMainsChanged, 0, 0);
        fx.call(effMainsChanged, 0, 1);
      }
      fx.render(k + LEN, 256, out, {{k, 0x90, 60, 100}});
      const long onset = first_sound(out[0], 0);
      EXPECT_GE(onset, k);
      EXPECT_LE(onset, k + 2);
      // Window by window (64 frames): never faded in, and from the fifth window on the level
      // of the later note.
      for (long w = 0; w + 64 <= LEN; w += 64) {
        const float got = peak(out[0], k + w, k + w + 64);
        const float ref_w = peak(want, w, w + 64);
        EXPECT_GT(got, 0.8f * ref_w) << "window at " << w;
        if (w >= 256) {
          EXPECT_NEAR(got, ref_w, 0.05f * ref_w) << "window at " << w;
        }
      }
    }
  }
}

// Notes 12 to 23 are the keyboard-morph octave of a new instance (octave "2"), whatever the tempo
// and also after the instance restores its own state: they play no note, note 24 does.
TEST(SynquellVst2, KeyboardMorphOctaveHoldsFromTheStartAtAnyTempoAndAfterARestore) {
  std::vector<uint8_t> chunk;
  {
    Synth src;
    src.start(44100, 256);
    chunk = src.chunk(false);
  }
  ASSERT_FALSE(chunk.empty());
  for (const bool restored : {false, true}) {
    for (const double bpm : {100.0, 120.0}) {
      for (const long at : {0L, 1024L}) {
        for (const uint8_t note : {uint8_t(23), uint8_t(12), uint8_t(24)}) {
          SCOPED_TRACE(testing::Message() << (restored ? "restored" : "new") << " at " << bpm << " bpm, note "
                                          << int(note) << " at frame " << at);
          Synth fx;
          fx.set_tempo(bpm);
          fx.start(44100, 256);
          if (restored) {
            ASSERT_EQ(fx.call(effSetChunk, 0, VstIntPtr(chunk.size()), chunk.data()), 1);
          }
          std::vector<std::vector<float>> out;
          fx.render(3 * 44100, 256, out, {{at, 0x90, note, 100}, {6000, 0x80, note, 0}});
          if (note == 24) {
            EXPECT_GT(peak(out[0], 0, 6000), 0.01f);
          } else {
            EXPECT_LT(peak(out[0], 0, 6000), 1e-5f);
          }
          // Whatever the key did, nothing sounds 1.9 s after its note-off.
          EXPECT_LT(peak(out[0], 2 * 44100, 3 * 44100), 1e-5f);
        }
      }
    }
  }
}

TEST(SynquellVst2, ParameterTextsWriteTheTextAndItsZeroOnly) {
  Synth fx;
  long short_texts = 0;
  EXPECT_EQ(vst2test::parameter_text_fault(fx, short_texts), "");
  EXPECT_GT(short_texts, 100);
}

// A VST 2 plug-in cannot refuse a rate: one outside 42000 to 384000 Hz is the host's, and the
// instrument plays the same samples as an instance at the nearest rate it supports.
TEST(SynquellVst2, SampleRatesOutsideTheInstrumentsRangeRunAtTheNearestOne) {
  for (const auto& [rate, nearest] : {std::pair{1.0f, 42000.0f}, std::pair{41999.0f, 42000.0f},
                                     std::pair{384001.0f, 384000.0f}, std::pair{1e9f, 384000.0f}}) {
    Synth ref;
    ref.start(nearest, 256);
    std::vector<std::vector<float>> want;
    ref.render(8192, 256, want, CHORD);
    ASSERT_GT(peak(want[0]), 0.01f);
    Synth fx;
    fx.start(44100, 256);
    fx.call(effSetSampleRate, 0, 0, nullptr, rate);
    EXPECT_EQ(fx.plugin().getSampleRate(), rate);
    std::vector<std::vector<float>> out;
    fx.render(8192, 256, out, CHORD);
    EXPECT_EQ(out, want) << rate;
  }
}

// The bank part put back with the same bank of twelve programs is taken: the replaced parts
// above are refused for their size alone.
TEST(SynquellVst2, BankChunkWithItsBankPutBackIsTaken) {
  Synth src;
  src.effect()->setParameter(src.effect(), 630, 0.2f);
  rezi::BankManager twelve(0);
  ASSERT_TRUE(synqvst::make_default_bank(12, twelve));
  std::vector<uint8_t> same = with_bank(src.chunk(false), twelve);
  Synth fx;
  EXPECT_EQ(fx.call(effSetChunk, 0, VstIntPtr(same.size()), same.data()), 1);
  EXPECT_FLOAT_EQ(fx.effect()->getParameter(fx.effect(), 630), 0.2f);
}

// Automation from another thread goes into the program current when it came, though the host
// selects programs 5, then 6, then 5 before the plug-in timer writes it into the bank copy.
TEST(SynquellVst2, AutomationFromAnotherThreadStaysInItsProgram) {
  Synth fx;
  AEffect* e = fx.effect();
  fx.call(effSetProgram, 0, 5);
  e->setParameter(e, 630, 0.569f);  // program 5's own value, on the main thread
  fx.call(effSetProgram, 0, 0);
  const float own = e->getParameter(e, 630);
  std::thread host([&]() { e->setParameter(e, 630, 0.9f); });
  host.join();
  for (int p : {5, 6, 5}) {
    fx.call(effSetProgram, 0, p);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    vst2test::pump();
  }
  EXPECT_FLOAT_EQ(e->getParameter(e, 630), 0.569f);
  fx.call(effSetProgram, 0, 6);
  EXPECT_FLOAT_EQ(e->getParameter(e, 630), own);
  fx.call(effSetProgram, 0, 0);
  EXPECT_FLOAT_EQ(e->getParameter(e, 630), 0.9f);
}

namespace {

FBTessalyDsp& dsp_of(Instance& fx) { return dynamic_cast<FBTessalyDsp&>(*fx.plugin().use_dsp()); }

// Blocks rendered, the main loop pumped after each, until both samples of the test state are
// loaded (two seconds at most).
bool wait_for_samples(Instance& fx) {
  std::vector<std::vector<float>> out;
  for (int i = 0; i < 400; ++i) {
    fx.render(256, 256, out, {});
    vst2test::pump();
    SplDsp& spl = dsp_of(fx).use_spl_dsp();
    if (spl.get_sample_status(long(synqstate::KEY_A)) == SplStatus_AVAILABLE &&
        spl.get_sample_status(long(synqstate::KEY_B)) == SplStatus_AVAILABLE) {
      return true;
    }
  }
  return false;
}

double rms(const std::vector<float>& v) {
  double s = 0;
  for (float x : v) s += double(x) * x;
  return v.empty() ? 0 : std::sqrt(s / double(v.size()));
}

}  // namespace

// A saved state restored in a new instance: it saves the same bytes before any block, with the
// current program's samples, its MIDI modulation levels and the keyboard-morph time as they were
// stored, and it plays the samples.
TEST(SynquellVst2, AStateWithSamplesSavesTheSameBytesAfterARestoreAndPlaysThem) {
  const std::vector<std::string> paths = synqstate::write_samples(zolt::test::make_temp_dir("spl"));
  std::vector<uint8_t> bytes = synqstate::make_state(paths);
  ASSERT_FALSE(bytes.empty());
  Synth a;
  a.start(44100, 256);
  for (int p : {synqstate::MIDI_PARAM_A, synqstate::MIDI_PARAM_B}) {
    ASSERT_TRUE(dsp_of(a).use_mpc_mgr().is_param_midi(p)) << p;
  }
  ASSERT_EQ(a.call(effSetChunk, 0, VstIntPtr(bytes.size()), bytes.data()), 1);
  ASSERT_TRUE(wait_for_samples(a));
  const std::vector<uint8_t> saved = a.chunk(false);

  synqstate::expect_saved_as_made(saved, paths);

  Synth b;
  b.start(44100, 256);
  bytes = saved;
  ASSERT_EQ(b.call(effSetChunk, 0, VstIntPtr(bytes.size()), bytes.data()), 1);
  EXPECT_TRUE(b.chunk(false) == saved);  // before the audio thread took anything
  ASSERT_TRUE(wait_for_samples(b));

  Synth plain;  // the same state without samples
  plain.start(44100, 256);
  bytes = synqstate::make_state({});
  ASSERT_EQ(plain.call(effSetChunk, 0, VstIntPtr(bytes.size()), bytes.data()), 1);
  std::vector<std::vector<float>> oa, ob, op;
  a.render(8192, 256, oa, CHORD);
  b.render(8192, 256, ob, CHORD);
  plain.render(8192, 256, op, CHORD);
  const double ra = rms(oa[0]), rb = rms(ob[0]), rp = rms(op[0]);
  EXPECT_GT(ra, 0.01);
  EXPECT_NEAR(rb, ra, 0.02 * ra);
  EXPECT_GT(std::fabs(ra - rp), 0.1 * rp) << "the samples are not heard";
}

// Program changes that load banks through the meta-patch map, with every parameter automated in
// turn, while the main thread runs its passes as a host's main loop does: each program change
// makes its bank's first program current, and the audio thread allocates nothing for it.
// A program change that loads a bank through the meta-patch map is no automation: the host hears
// no parameter of it, only that the program changed (a display update), after which the current
// program's name is the loaded program's.
TEST(SynquellVst2, AMetaPatchProgramChangeTellsTheHostOnceAndAutomatesNothing) {
  rezi::BankManager bank(0);
  ASSERT_TRUE(synqvst::make_default_bank(12, bank));
  const std::string dir = zolt::test::make_temp_dir("metap");
  ASSERT_EQ(synqbanks::write_banks(dir, bank, 2).size(), std::size_t(2));
  Synth fx;
  fx.start(44100, 256);
  FBTessalyDsp& dsp = dsp_of(fx);
  dsp.use_metapatch_loader_req()->dir_scan_req(dir);
  const auto* loader = dynamic_cast<const rezi::MetaPLoader*>(dsp.use_metapatch_loader_req());
  ASSERT_NE(loader, nullptr);
  for (int i = 0; i < 200 && loader->use_map().size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    vst2test::pump();
  }
  ASSERT_EQ(loader->use_map().size(), std::size_t(2));
  platform::cocoa::take_alert_runs();
  std::vector<std::vector<float>> out;
  fx.render(2048, 256, out);
  for (int i = 0; i < 20; ++i) vst2test::pump();
  fx.heard().clear();
  // The change on the audio thread, then blocks and the host's main loop until the program is in.
  fx.render(256, 256, out, {{10, 0xC0, 1, 0}});
  // The host's name buffer of the current program holds 22 characters.
  const std::string want = synqbanks::loaded_name(1).substr(0, 22);
  char name[kVstMaxProgNameLen + 1] = {0};
  for (int i = 0; i < 200; ++i) {
    fx.render(256, 256, out);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    vst2test::pump();
    fx.call(effGetProgramName, 0, 0, name);
    if (dsp.get_program_name() == synqbanks::loaded_name(1) && std::string(name) == want) break;
  }
  EXPECT_EQ(dsp.get_program_name(), synqbanks::loaded_name(1));
  EXPECT_EQ(std::string(name), want);
  long automate = 0, gestures = 0, displays = 0;
  for (const vst2test::Heard& h : fx.heard()) {
    automate += h.opcode == audioMasterAutomate;
    gestures += h.opcode == audioMasterBeginEdit || h.opcode == audioMasterEndEdit;
    displays += h.opcode == audioMasterUpdateDisplay;
  }
  EXPECT_EQ(automate, 0);
  EXPECT_EQ(gestures, 0);
  EXPECT_GE(displays, 1);
}

TEST(SynquellVst2, ProgramChangesThatLoadBanksAllocateNothingOnTheAudioThread) {
  constexpr int NBR_BANK = 3;
  rezi::BankManager bank(0);
  ASSERT_TRUE(synqvst::make_default_bank(12, bank));
  const std::string dir = zolt::test::make_temp_dir("metap");
  ASSERT_EQ(synqbanks::write_banks(dir, bank, NBR_BANK).size(), std::size_t(NBR_BANK));
  Synth fx;
  fx.start(44100, 256);
  fx.set_record(false);
  FBTessalyDsp& dsp = dsp_of(fx);
  dsp.use_metapatch_loader_req()->dir_scan_req(dir);
  const auto* loader = dynamic_cast<const rezi::MetaPLoader*>(dsp.use_metapatch_loader_req());
  ASSERT_NE(loader, nullptr);
  for (int i = 0; i < 200 && loader->use_map().size() < std::size_t(NBR_BANK); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    vst2test::pump();
  }
  ASSERT_EQ(loader->use_map().size(), std::size_t(NBR_BANK));
  platform::cocoa::take_alert_runs();

  std::vector<std::vector<float>> out(2, std::vector<float>(256));
  float* o[2] = {out[0].data(), out[1].data()};
  for (int b = 0; b < 8; ++b) fx.effect()->processReplacing(fx.effect(), nullptr, o, 256);
  const int nbr_param = fx.effect()->numParams;
  std::mt19937 rng(5);
  std::vector<float> values(1009);
  for (float& v : values) v = float(rng() % 1001) / 1000.0f;
  std::atomic<int> program{-1};
  std::atomic<bool> stop{false};
  long allocs = -1;
  std::atomic<long> automated{0};
  float level = 0;
  vst2test::EventList evs(3);
  std::thread audio([&]() {
    zolt::test::AllocCounter c;
    for (long b = 0; !stop.load(); ++b) {
      const int note = 36 + int(b * 7 % 48);
      const int p = program.exchange(-1);
      evs.set(0, 0x90, uint8_t(note), b % 3 == 0 ? 0 : 100, int(b % 256));
      evs.set(1, 0xB0, 1, uint8_t(b & 127));
      evs.set(2, p >= 0 ? 0xC0 : 0xE0, p >= 0 ? uint8_t(p) : uint8_t(b & 127), 64, int(b % 200));
      evs.send(fx.effect());
      for (long k = 0; k < 8; ++k) {
        const long n = automated.fetch_add(1);
        fx.effect()->setParameter(fx.effect(), VstInt32(n % nbr_param), values[std::size_t(n) % values.size()]);
      }
      fx.effect()->processReplacing(fx.effect(), nullptr, o, 256);
      level = std::max(level, peak(out[0]));
    }
    allocs = c.count();
  });
  synqbanks::ask_each_twice(NBR_BANK, program, []() { vst2test::pump(); }, [&]() { return dsp.get_program_name(); });
  // Every parameter automated at least once before the end.
  while (automated.load() < 2 * nbr_param) std::this_thread::yield();
  stop.store(true);
  audio.join();
  EXPECT_EQ(allocs, 0);
  EXPECT_GT(level, 0.001f);
  EXPECT_TRUE(std::isfinite(level));
}
