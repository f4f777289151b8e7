// The road of a user sample: editor request, audio-thread block start, background load on the
// idle timer, hand-over to the voices' oscillators; bank changes and the failure cases.

#include "../synquell/SynthTestBench.h"
#include "SplTestFiles.h"
#include "rezi/BankManager.h"
#include "rezi/BigEndian.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/PresetChunk.h"
#include "synquell/SampleBanker.h"
#include "synquell/SampleLoadObj.h"
#include "synquell/SplDsp.h"
#include "synquell/SplVoiceOscSynthCore.h"
#include "synquell/TotalSampleObject.h"
#include "sys/sys_mac/FileOp.h"
#include "dsp/SplLoadObjInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace spl_test;

namespace {

constexpr int kNbrVoices = 32;

// 32 voices with two sample oscillators each.
class TestVoices : public SplVoiceOscInterface {
public:
  const SampleLoadObj* osc[kNbrVoices][2] = {};
  int attach_count = 0;

protected:
  void do_set_osc_sample_data(int o, const SampleLoadObj& obj) override {
    ++attach_count;
    for (auto& v : osc) {
      v[o] = &obj;
    }
  }
  void do_clear_osc_sample_data(int o) override {
    for (auto& v : osc) {
      v[o] = nullptr;
    }
  }
};

class TestGui : public SplProcGuiInterface {
public:
  std::vector<SplStatus> status[2];
  int glob = -1;
  std::string name[2];

protected:
  void do_report_osc_sample_status(int o, long, SplStatus s) override { status[o].push_back(s); }
  void do_report_global_sample_status(int g) override { glob = g; }
  void do_set_osc_sample(int o, long, const char* path_0) override { name[o] = path_0 != nullptr ? path_0 : ""; }
  void do_connect_gui_to_proc_interface(SplGuiProcInterface&) override {}
};

std::string port(const std::string& sys_path) { return sys::FileOp::conv_path_sys_to_port(sys_path); }

// A program whose preset block names the two samples (empty path: none).
rezi::ProgramSlot make_prog(std::uint32_t key0, const std::string& path0, std::uint32_t key1 = 0,
                            const std::string& path1 = "") {
  rezi::ProgramSlot slot;
  slot.set_extra_byte_size(PresetChunk::get_max_size());
  std::uint8_t* p = slot.use_extra_byte_buf();
  std::memcpy(p, "PIID", 4);
  rezi::be::write_u32(p + 4, 4);
  std::memcpy(p + 8, "ZFBT", 4);
  std::memcpy(p + 12, "SPLS", 4);
  rezi::be::write_u32(p + 16, 2056);
  rezi::be::write_u32(p + 20, key0);
  std::memcpy(p + 24, path0.c_str(), path0.size());
  rezi::be::write_u32(p + 1048, key1);
  std::memcpy(p + 1052, path1.c_str(), path1.size());
  // The rest stays one chunk of zeros, as far as the parse cares.
  std::memcpy(p + 2076, "ZERO", 4);
  rezi::be::write_u32(p + 2080, std::uint32_t(PresetChunk::get_max_size() - 2084));
  return slot;
}

class SplRoad : public ::testing::Test {
protected:
  SplRoad() { spl_dsp.connect_proc_to_gui_interface(gui); }

  // One audio block, the idle-timer passes of the loads asked for, one audio block.
  void round() {
    spl_dsp.check_events();
    chain.idle_until_loaded();
    spl_dsp.check_events();
  }

  std::string write_file(const std::string& name, int channels, long frames, double cycles) {
    const std::string path = dir + "/" + name;
    write_sound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, channels, 44100, make_sines(frames, channels, cycles));
    return port(path);
  }

  std::string dir = zolt::test::make_temp_dir("road");
  TestVoices voices;
  TestGui gui;
  SplChain chain{voices};
  SampleBanker& banker = chain.banker;
  SplDsp& spl_dsp = chain.spl_dsp;
  FBTessalyBkg& bkg = chain.bkg;
  TotalSampleObject& total = chain.total;
};

}  // namespace

TEST_F(SplRoad, APickedSampleLoadsInTheBackgroundAndReachesAllVoices) {
  const std::string path = write_file("tone.wav", 2, 6000, 30);
  const long key = bkg.make_key(path.c_str(), 1);
  spl_dsp.set_sample(1, key, path.c_str());
  spl_dsp.check_events();
  EXPECT_EQ(spl_dsp.get_sample_status(key), SplStatus_LOADING);
  EXPECT_EQ(gui.name[1], path);
  EXPECT_EQ(voices.osc[0][1], nullptr);
  chain.idle_until_loaded();
  spl_dsp.check_events();
  EXPECT_EQ(spl_dsp.get_sample_status(key), SplStatus_AVAILABLE);
  EXPECT_EQ(gui.status[1], (std::vector<SplStatus>{SplStatus_MISSING, SplStatus_LOADING, SplStatus_AVAILABLE}));
  EXPECT_EQ(gui.glob, 0);
  const SampleLoadObj* obj = voices.osc[0][1];
  ASSERT_NE(obj, nullptr);
  for (auto& v : voices.osc) {
    EXPECT_EQ(v[1], obj);
    EXPECT_EQ(v[0], nullptr);
  }
  // The right channel: 60 cycles over the sample, on every level of the mip-map.
  EXPECT_EQ(obj->get_sample_freq(), 44100.0f);
  EXPECT_NEAR(zero_crossings(obj->use_sample_data(), 0), 120, 1);
  EXPECT_NEAR(zero_crossings(obj->use_sample_data(), 3), 120, 2);
  EXPECT_STREQ(spl_dsp.sb_get_osc_sample_name(1), path.c_str());

  spl_dsp.set_sample(1, key, nullptr);
  spl_dsp.check_events();
  EXPECT_EQ(voices.osc[5][1], nullptr);
  EXPECT_EQ(gui.name[1], "");
  EXPECT_EQ(spl_dsp.get_sample_status(key), SplStatus_INVALID);
}

TEST_F(SplRoad, AMissingSampleIsFoundAgainThroughTheSearchPaths) {
  const std::string moved_dir = zolt::test::make_temp_dir("moved");
  write_sound(moved_dir + "/kick.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, make_sines(3000, 1, 7));
  const std::string stale = port(dir + "/old/kick.wav");
  bkg.add_search_path(port(dir).c_str());
  bkg.add_search_path(port(moved_dir).c_str());
  const long key = bkg.make_key(stale.c_str(), 0);
  spl_dsp.set_sample(0, key, stale.c_str());
  round();
  ASSERT_EQ(spl_dsp.get_sample_status(key), SplStatus_AVAILABLE);
  ASSERT_NE(voices.osc[31][0], nullptr);
  EXPECT_EQ(voices.osc[31][0]->get_sample_freq(), 22050.0f);
  EXPECT_STREQ(spl_dsp.sb_get_osc_sample_name(0), (port(moved_dir) + "^/kick.wav").c_str());

  // Not found anywhere: FAILED, and the global status says so.
  const std::string lost = port(dir + "/lost.wav");
  spl_dsp.set_sample(1, bkg.make_key(lost.c_str(), 1), lost.c_str());
  round();
  EXPECT_EQ(gui.status[1].back(), SplStatus_FAILED);
  EXPECT_EQ(gui.glob, 1);
}

TEST_F(SplRoad, CandidateFoldersComeInLookupThenSearchOrder) {
  bkg.set_preset_path(FBTessalyBkg::PresetDirLookup_FACTORY, "fact");
  bkg.set_preset_path(FBTessalyBkg::PresetDirLookup_USER, "user");
  bkg.add_search_path("B");
  bkg.add_search_path("A");
  const char* const expected[] = {"fact^/x.wav", "user^/x.wav", "A^/x.wav", "B^/x.wav"};
  for (int n = 0; n < 4; ++n) {
    std::string path = "gone^/x.wav";
    int c = n;
    ASSERT_TRUE(bkg.tweak_path(path, c));
    EXPECT_EQ(path, expected[n]);
  }
  std::string path = "gone^/x.wav";
  int c = 4;
  EXPECT_FALSE(bkg.tweak_path(path, c));
  EXPECT_EQ(path, "gone^/x.wav");
  path = "";
  c = 0;
  ASSERT_TRUE(bkg.tweak_path(path, c));
  EXPECT_EQ(path, "fact");

  bkg.set_preset_path(5, "five");
  EXPECT_EQ(bkg.get_lookup_sample_dir(5), "five");
  EXPECT_EQ(bkg.get_lookup_sample_dir(4), "");
  EXPECT_EQ(bkg.get_lookup_sample_dir(7), "");
}

TEST_F(SplRoad, OneSampleOnBothOscillatorsIsLoadedOnceAndKeptForTheOther) {
  const std::string path = write_file("mono.wav", 1, 2000, 4);
  const long key = bkg.make_key(path.c_str(), 0);
  spl_dsp.set_sample(0, key, path.c_str());
  spl_dsp.set_sample(1, key, path.c_str());
  round();
  EXPECT_EQ(spl_dsp.get_nbr_tracked_samples(), 1);
  EXPECT_EQ(voices.osc[0][0], voices.osc[0][1]);
  ASSERT_NE(voices.osc[0][0], nullptr);
  spl_dsp.set_sample(0, 0, "");
  round();
  EXPECT_EQ(voices.osc[0][0], nullptr);
  EXPECT_NE(voices.osc[0][1], nullptr);
  EXPECT_EQ(spl_dsp.get_sample_status(key), SplStatus_AVAILABLE);
}

TEST_F(SplRoad, NewBanksLoadWhatEveryProgramNamesAndReleaseTheRest) {
  const std::string a = write_file("a.wav", 1, 1000, 3);
  const std::string b = write_file("b.wav", 1, 1000, 3);
  const std::string c = write_file("c.wav", 1, 1000, 3);
  rezi::BankManager first(12);
  first.store(0, make_prog(20, b));
  first.store(7, make_prog(0, "", 30, c));  // not the first program
  banker.reports_new_bank(first);
  round();
  EXPECT_EQ(spl_dsp.get_sample_status(20), SplStatus_AVAILABLE);
  EXPECT_EQ(spl_dsp.get_sample_status(30), SplStatus_AVAILABLE);

  rezi::BankManager second(12);
  second.store(3, make_prog(10, a, 20, "other^/path.wav"));
  second.store(11, make_prog(0xFFFFFFFFu, "x^/first.wav"));
  second.store(5, make_prog(0xFFFFFFFFu, "x^/second.wav"));
  banker.reports_new_bank(second);
  round();
  EXPECT_EQ(spl_dsp.get_sample_status(10), SplStatus_AVAILABLE);
  EXPECT_EQ(spl_dsp.get_sample_status(20), SplStatus_AVAILABLE);  // kept, not reloaded
  EXPECT_EQ(spl_dsp.get_sample_status(30), SplStatus_INVALID);    // released
  const auto& cur = banker.use_cur_list();
  ASSERT_EQ(cur.size(), 3u);
  EXPECT_EQ(cur[1]._key, 20);
  EXPECT_STREQ(cur[1]._path, b.c_str());
  EXPECT_EQ(cur[2]._key, 4294967295LL);
  EXPECT_STREQ(cur[2]._path, "x^/second.wav");  // program 5 comes before program 11

  // A key of the bank is attached at once, with no new request.
  const int attach_before = voices.attach_count;
  spl_dsp.set_sample(0, 10, a.c_str());
  spl_dsp.check_events();
  EXPECT_EQ(voices.attach_count, attach_before + 1);
  EXPECT_NE(voices.osc[0][0], nullptr);
}

TEST_F(SplRoad, AFullRequestRingReportsFailureAndARescanRetries) {
  const std::string path = write_file("late.wav", 1, 1500, 3);
  auto& ring = total.use_spl_loader().use_port(0).use_cli_to_svr();
  while (ring.push(basic::BkgLoadMsg::make_get_state(999))) {
  }
  const long key = bkg.make_key(path.c_str(), 0);
  spl_dsp.set_sample(0, key, path.c_str());
  spl_dsp.check_events();
  EXPECT_EQ(spl_dsp.get_sample_status(key), SplStatus_FAILED);
  EXPECT_EQ(gui.status[0].back(), SplStatus_FAILED);
  EXPECT_EQ(gui.glob, 1);
  bkg.process();  // the ring drains; nothing of the sample was sent
  spl_dsp.rescan_all_bad_samples();
  round();
  EXPECT_EQ(spl_dsp.get_sample_status(key), SplStatus_AVAILABLE);
  EXPECT_NE(voices.osc[0][0], nullptr);
}

TEST_F(SplRoad, ASixtyFifthSampleIsRefused) {
  rezi::BankManager bank(32);
  for (int p = 0; p < 32; ++p) {
    bank.store(p, make_prog(std::uint32_t(100 + 2 * p), "n^/a" + std::to_string(p) + ".wav",
                            std::uint32_t(101 + 2 * p), "n^/b" + std::to_string(p) + ".wav"));
  }
  banker.reports_new_bank(bank);
  spl_dsp.check_events();
  EXPECT_EQ(spl_dsp.get_nbr_tracked_samples(), 64);
  spl_dsp.set_sample(0, 5, "n^/extra.wav");
  spl_dsp.check_events();
  EXPECT_EQ(spl_dsp.get_nbr_tracked_samples(), 64);
  EXPECT_EQ(spl_dsp.get_sample_status(5), SplStatus_INVALID);
  ASSERT_FALSE(gui.status[0].empty());
  EXPECT_EQ(gui.status[0].back(), SplStatus_FAILED);
}

TEST_F(SplRoad, RequestRecordsAreNotReusedWhileReferenced) {
  std::vector<const dsp::SplLoadObjInfo*> rec;
  bool sent = false;
  for (int k = 0; k < FBTessalyBkg::NBR_USE_INFO; ++k) {
    rec.push_back(bkg.load(1000 + k, "p^/x.wav", 0, sent));
    ASSERT_NE(rec.back(), nullptr);
  }
  EXPECT_EQ(bkg.load(5000, "p^/y.wav", 0, sent), nullptr);
  // The same request again is the same record (a rescan), unchanged.
  EXPECT_EQ(bkg.load(1003, "p^/x.wav", 0, sent), rec[3]);
  bkg.dispose(1003);
  // Its use message may not have been read yet: not before two passes of the loader, and the
  // replies they sent, read.
  EXPECT_EQ(bkg.load(5000, "p^/y.wav", 0, sent), nullptr);
  bkg.process();
  bkg.check_events();
  EXPECT_EQ(bkg.load(5000, "p^/y.wav", 0, sent), nullptr);
  bkg.process();
  EXPECT_EQ(bkg.load(5000, "p^/y.wav", 0, sent), nullptr);
  bkg.check_events();
  const dsp::SplLoadObjInfo* reused = bkg.load(5000, "p^/y.wav", 0, sent);
  EXPECT_EQ(reused, rec[3]);
  EXPECT_EQ(reused->get_key(), 5000);
  EXPECT_EQ(rec[4]->get_key(), 1004);
}

// An oscillator leaves a sample and takes it again while the loader's replies about the first
// use, which point at the loaded object, are still on their way; between the two the loader read
// the release and freed the object. The late replies must not hand it to the voices: the sample
// is loaded anew and only that object is played.
TEST_F(SplRoad, RepliesAboutAReleasedSampleNeverReachTheVoices) {
  const std::string a = write_file("a.wav", 1, 2000, 10);
  const std::string b = write_file("b.wav", 1, 2000, 20);
  const long ka = bkg.make_key(a.c_str(), 0);
  const long kb = bkg.make_key(b.c_str(), 0);
  spl_dsp.set_sample(0, ka, a.c_str());
  spl_dsp.check_events();
  chain.idle_until_loaded();         // a loaded, its replies wait
  banker.set_sample(0, kb, b.c_str());  // the audio thread, before it read them
  bkg.process();                     // a released and freed
  banker.set_sample(0, ka, a.c_str());
  spl_dsp.check_events();
  EXPECT_EQ(voices.osc[0][0], nullptr);
  EXPECT_EQ(spl_dsp.get_sample_status(ka), SplStatus_LOADING);
  for (int n = 0; n < 4 && spl_dsp.get_sample_status(ka) != SplStatus_AVAILABLE; ++n) {
    round();
  }
  ASSERT_EQ(spl_dsp.get_sample_status(ka), SplStatus_AVAILABLE);
  ASSERT_NE(voices.osc[0][0], nullptr);
  EXPECT_EQ(voices.osc[0][0]->get_pathname(), a);
  EXPECT_NEAR(zero_crossings(voices.osc[0][0]->use_sample_data(), 0), 20, 1);
  EXPECT_EQ(spl_dsp.get_sample_status(kb), SplStatus_INVALID);
}

TEST_F(SplRoad, ProgramSamplesFromAHostThreadWaitForTheAudioBlock) {
  const std::string path = write_file("prog.wav", 1, 1200, 3);
  ASSERT_TRUE(spl_dsp.queue_program_sample(0, 77, path.c_str()));
  EXPECT_EQ(spl_dsp.get_nbr_tracked_samples(), 0);
  round();
  EXPECT_EQ(spl_dsp.get_sample_status(77), SplStatus_AVAILABLE);
  ASSERT_TRUE(spl_dsp.queue_program_sample(0, 0, nullptr));
  spl_dsp.check_events();
  EXPECT_FALSE(banker.is_osc_active(0));
  EXPECT_EQ(spl_dsp.get_sample_status(77), SplStatus_INVALID);
}

// An instance opening on a bank waits for its program's two samples only: the bank's other
// samples, those of lower keys too, load in the idle passes after it has reported ready. The
// bank is shaped as the factory bank is: the first program names the highest keys.
TEST_F(SplRoad, AnOpeningProgramsSamplesLoadBeforeTheRestOfTheBank) {
  rezi::BankManager bank(12);
  for (int p = 0; p < 4; ++p) {
    const std::uint32_t key = std::uint32_t(100 - 2 * p);
    const std::string n = std::to_string(p);
    bank.store(p, make_prog(key, write_file("a" + n + ".wav", 1, 1000, 3), key + 1,
                            write_file("b" + n + ".wav", 1, 1000, 5)));
  }
  banker.reports_new_bank(bank);
  const std::string a0 = dir + "/a0.wav", b0 = dir + "/b0.wav";
  ASSERT_TRUE(spl_dsp.queue_program_sample(0, 100, port(a0).c_str()));
  ASSERT_TRUE(spl_dsp.queue_program_sample(1, 101, port(b0).c_str()));

  // What the instance does before it reports ready: block starts and loader passes until
  // neither oscillator's sample is pending.
  int passes = 0;
  for (spl_dsp.check_events(); spl_dsp.is_osc_sample_pending(); spl_dsp.check_events()) {
    bkg.process();
    ASSERT_LT(++passes, 10000);
  }
  EXPECT_NE(voices.osc[0][0], nullptr);
  EXPECT_NE(voices.osc[0][1], nullptr);
  int others_loaded = 0;
  for (long key = 94; key < 100; ++key) {
    others_loaded += spl_dsp.get_sample_status(key) == SplStatus_AVAILABLE;
  }
  EXPECT_EQ(others_loaded, 0) << "samples loaded before the program's own";

  round();
  for (long key = 94; key < 102; ++key) {
    EXPECT_EQ(spl_dsp.get_sample_status(key), SplStatus_AVAILABLE) << key;
  }
}

// The whole road into the synth core: a sample file picked for oscillator 1 plays the note at
// its pitch once the background load has handed it over.
TEST(SplRoadSynth, APickedSamplePlaysAtTheRightPitch) {
  using namespace synthtest;
  constexpr int CUTOFF = 234;  // host indices of the filter cutoff and the amplifier block
  constexpr int VCA = 390;
  constexpr int ADSR_SUS_TIME = 10;
  const std::string dir = zolt::test::make_temp_dir("synth");
  const std::vector<float> wave = TestSample::sine_wave();
  write_sound(dir + "/sine.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, int(std::lround(SPL_RATE)), wave);
  const std::string path = sys::FileOp::conv_path_sys_to_port(dir + "/sine.wav");

  Rig rig;
  SplVoiceOscSynthCore voices(rig.core);
  SplChain chain(voices);
  SplDsp& spl_dsp = chain.spl_dsp;
  FBTessalyBkg& bkg = chain.bkg;

  spl_dsp.set_sample(0, bkg.make_key(path.c_str(), 0), path.c_str());
  spl_dsp.check_events();
  EXPECT_FALSE(rig.core.use_voice(0).use_osc(0).has_sample());
  chain.idle_until_loaded();
  spl_dsp.check_events();
  for (int v = 0; v < SynthCore::NBR_VOICES; ++v) {
    ASSERT_TRUE(rig.core.use_voice(v).use_osc(0).has_sample()) << v;
  }
  rig.set(CUTOFF, 20000);
  rig.set(VCA + ADSR_SUS_TIME, 256);
  rig.core.process_block(SUB_BLOCK);
  for (int note : {57, 69, 76}) {
    SCOPED_TRACE(note);
    rig.note_on(note);
    const auto x = rig.render(16384);
    EXPECT_NEAR(cents(freq_of(x, 4096, 12000, rig.fs), note_to_hz(note)), 0, 3);
    rig.note_off(note);
    rig.render(44100);
  }
}
