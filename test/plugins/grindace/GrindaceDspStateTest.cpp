// The DSP object on the built factory bank: its programs, the state image through a new
// instance, damaged images, the bank hand-over and the keyboard morph's modes.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../../lib/rezi/RecordingHost.h"
#include "basic/LockFreeBuffer.h"
#include "grindace/GrindaceDsp.h"
#include "grindace/StateChunk.h"
#include "grindace/TessMidiMgr.h"
#include "rezi/BigEndian.h"
#include "rezi/HPMgr.h"
#include "rezi/TessalyPresetKbd.h"
#include "support/AllocCounter.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace {

constexpr long BLOCK = 256;

// One instance as the adapter sets it up, on a recording host, with the built factory bank.
class Instance {
public:
  Instance() : host(new zolt::test::RecordingHost) {
    sys::VarMac::use_instance().set_plugin_path(GRINDACE_BANK_FOLDER);
    sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
    dsp.set_host(*host);  // owned by the DSP object
    host->dsp = &dsp;
    init_ret = dsp.init();
    dsp.set_sample_freq(44100);
    dsp.set_default_state();
  }
  ~Instance() { dsp.restore(); }

  // What the adapter does before a render: the bank the DSP handed to the host, if any, comes
  // back through the buffer.
  void hand_over_bank() {
    if (host->banks.empty()) return;
    buffer.write(host->banks.back());
    host->banks.clear();
    dsp.update_bank(buffer);
  }
  std::vector<std::uint8_t> save() {
    std::vector<std::uint8_t> img(std::size_t(dsp.get_object_size()), 0);
    EXPECT_EQ(dsp.write_to_memory(img.data()), 0);
    return img;
  }
  rezi::NormalizedParamInterface& hidden(int i) { return dsp.use_hp_dsp_mgr().use_param_ref(i); }
  rezi::ProgramSlot current() {
    rezi::ProgramSlot p;
    dsp.do_get_program(p);
    return p;
  }
  // A 220 Hz sine into both channels; the left output, n blocks.
  std::vector<float> render(int n) {
    std::vector<float> in_l(BLOCK), in_r(BLOCK), l(BLOCK), r(BLOCK), all;
    for (int b = 0; b < n; ++b) {
      for (long i = 0; i < BLOCK; ++i) in_l[i] = in_r[i] = 0.5f * float(std::sin(2 * M_PI * 220 * double(_pos + i) / 44100));
      _pos += BLOCK;
      const float* in[2] = {in_l.data(), in_r.data()};
      float* out[2] = {l.data(), r.data()};
      dsp.do_process_replacing(out, in, BLOCK, false);
      all.insert(all.end(), l.begin(), l.end());
    }
    return all;
  }

  zolt::test::RecordingHost* host;
  GrindaceDsp dsp;
  int init_ret = -99;
  basic::LockFreeBuffer<rezi::BankManager> buffer;

private:
  long _pos = 0;
};

bool same_values(const rezi::ProgramSlot& a, const rezi::ProgramSlot& b) {
  if (a.get_nbr_param() != b.get_nbr_param()) return false;
  for (int i = 0; i < a.get_nbr_param(); ++i) {
    if (a.get_param(i) != b.get_param(i)) return false;
  }
  return true;
}

}  // namespace

TEST(GrindaceDspPrograms, FactoryBank) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  const rezi::BankManager& bank = a.dsp.use_bank();
  ASSERT_EQ(bank.get_nbr_prog(), 12);
  EXPECT_STREQ(bank[0].get_name(), "Init");
  EXPECT_TRUE(same_values(bank[0], a.current()));  // the first program is the defaults
  for (int p = 1; p < 12; ++p) {
    EXPECT_FALSE(same_values(bank[p], bank[0])) << p;
    EXPECT_EQ(bank[p].get_extra_byte_size(), 48);
    for (int q = 1; q < p; ++q) EXPECT_STRNE(bank[p].get_name(), bank[q].get_name());
  }
  // Every family of types, several splits and feedback somewhere in the bank.
  bool family[3] = {}, split = false, fbk = false;
  for (int p = 0; p < 12; ++p) {
    for (int b = 0; b < 4; ++b) {
      const int slot = int(std::lround(bank[p].get_param(35 + 17 * b) * 150));
      if (slot > 0) family[(slot - 1) / 50] = true;
      fbk = fbk || bank[p].get_param(16 + 4 * b) > 0;
    }
    split = split || bank[p].get_param(13) < 1;
  }
  EXPECT_TRUE(family[0] && family[1] && family[2] && split && fbk);
}

TEST(GrindaceDspPrograms, ApplyingPrograms) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  // A program of 99 values is refused as a whole.
  rezi::ProgramSlot odd = a.dsp.use_bank()[3];
  odd.set_nbr_param(99);
  const rezi::ProgramSlot before = a.current();
  try {
    a.dsp.apply_program_full(odd);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "GrindaceDsp::apply_program_full () : wrong preset version.");
  }
  EXPECT_TRUE(same_values(a.current(), before));
  EXPECT_THROW(a.dsp.apply_program_morphable_only(odd), std::runtime_error);

  // Morphable only: trim, solo and mute keep their values; the caller's program stays as it was.
  rezi::ProgramSlot prog = a.dsp.use_bank()[4];
  for (int i : {4, 46, 47}) prog.set_param(i, 1.0f);
  const rezi::ProgramSlot copy = prog;
  a.dsp.apply_program_morphable_only(prog);
  EXPECT_TRUE(same_values(prog, copy));
  for (int i : {4, 46, 47}) EXPECT_EQ(a.current().get_param(i), before.get_param(i)) << i;
  EXPECT_EQ(a.current().get_param(35), prog.get_param(35));
  a.dsp.apply_program_full(prog);
  for (int i : {4, 46, 47}) EXPECT_EQ(a.current().get_param(i), 1.0f) << i;

  // A program of the earlier layout (no extra bytes) is converted in a copy first.
  rezi::ProgramSlot old = a.dsp.use_bank()[0];
  old.set_extra_byte_size(0);
  old.set_param(35, 28.0f / 81);
  a.dsp.apply_program_full(old);
  EXPECT_FLOAT_EQ(a.current().get_param(35), 51.0f / 150);
  EXPECT_EQ(old.get_extra_byte_size(), 0);
}

TEST(GrindaceDspState, SaveRestoreInANewInstance) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  a.dsp.apply_program_full(a.dsp.use_bank()[7]);  // with feedback: short sub-blocks
  a.dsp.set_program_name("Mine");
  a.dsp.get_param_ref(2).set_val_norm(0.75f);
  a.dsp.get_param_ref(46).set_val_norm(1.0f);
  a.dsp.use_hp_dsp_cmd().set_param(0, a.hidden(0).normalize_val(3));     // mode
  a.dsp.use_hp_dsp_cmd().set_param(1, a.hidden(1).normalize_val(2));     // channel
  a.dsp.use_hp_dsp_cmd().set_param(2, a.hidden(2).normalize_val(4));     // offset
  a.dsp.use_hp_dsp_cmd().set_param(3, a.hidden(3).normalize_val(0.5));   // sensitivity
  a.dsp.use_hp_dsp_cmd().set_param(4, a.hidden(4).normalize_val(8));     // beats
  a.dsp.use_hp_dsp_cmd().set_param(GrindaceDsp::HP_SPECTRUM_INPUT, 0.0f);
  a.dsp.notify_oversampling(true);
  const std::vector<std::uint8_t> img = a.save();
  ASSERT_EQ(img.size(), 6928u);

  Instance b;
  ASSERT_EQ(b.init_ret, 0);
  ASSERT_EQ(b.dsp.read_from_memory(img.data(), std::int64_t(img.size())), 0);
  EXPECT_STREQ(b.dsp.get_program_name().c_str(), "Mine");
  EXPECT_TRUE(same_values(b.current(), a.current()));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(b.hidden(i).get_val(), a.hidden(i).get_val()) << i;
  EXPECT_TRUE(b.dsp.get_oversampling_flag());
  // The bank goes to the audio thread through the host; a save before that writes it as well.
  EXPECT_EQ(b.save(), img);
  b.hand_over_bank();
  EXPECT_EQ(b.save(), img);

  a.hand_over_bank();
  const std::vector<float> ra = a.render(8);
  const std::vector<float> rb = b.render(8);
  ASSERT_EQ(ra.size(), rb.size());
  double level = 0;
  for (std::size_t i = 0; i < ra.size(); ++i) {
    ASSERT_EQ(ra[i], rb[i]) << i;
    level += double(ra[i]) * ra[i];
  }
  EXPECT_GT(level, 1.0);  // it did sound
}

// Damaged images change nothing; an image without "Misc" applies all before it.
TEST(GrindaceDspState, DamagedImagesLeaveTheInstance) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  a.dsp.apply_program_full(a.dsp.use_bank()[5]);
  a.dsp.notify_oversampling(true);
  const std::vector<std::uint8_t> img = a.save();

  const struct {
    const char* what;
    long pos;
    const char* bytes;  // four bytes written at pos
    long len;           // the image cut to this length, -1 whole
    int result;
  } table[] = {
      {"another plug-in", 8, "PDTX", -1, -4},
      {"two banks", 6848, "Bank", -1, -3},
      {"negative size", 16, "\xff\xff\xff\xf0", -1, -1},
      {"no settings", 12, "Xett", -1, -1},
      {"no bank", 544, "Xank", -1, -2},
      {"misc version 2", 6896, "\0\0\0\2", -1, -4},
      {"truncated", 0, "PIID", 5000, -1},
      {"a few bytes", 0, "PIID", 5, -4},
  };
  for (const auto& row : table) {
    Instance b;
    ASSERT_EQ(b.init_ret, 0);
    const rezi::ProgramSlot before = b.current();
    std::vector<std::uint8_t> v = img;
    std::memcpy(&v[row.pos], row.bytes, 4);
    if (row.len >= 0) v.resize(std::size_t(row.len));
    EXPECT_EQ(b.dsp.read_from_memory(v.data(), std::int64_t(v.size())), row.result) << row.what;
    EXPECT_TRUE(same_values(b.current(), before)) << row.what;
    EXPECT_TRUE(b.host->banks.empty()) << row.what;
    EXPECT_FALSE(b.dsp.get_oversampling_flag()) << row.what;
  }

  Instance c;
  ASSERT_EQ(c.init_ret, 0);
  std::vector<std::uint8_t> v(img.begin(), img.begin() + 6888);  // without "Misc"
  EXPECT_EQ(c.dsp.read_from_memory(v.data(), std::int64_t(v.size())), -6);
  EXPECT_TRUE(same_values(c.current(), a.current()));
  EXPECT_EQ(c.host->banks.size(), 1u);
  EXPECT_FALSE(c.dsp.get_oversampling_flag());
  // The instance goes on working.
  EXPECT_EQ(c.dsp.read_from_memory(img.data(), std::int64_t(img.size())), 0);
  EXPECT_TRUE(c.dsp.get_oversampling_flag());
}

TEST(GrindaceDspState, BankHandOverCopiesWithoutAllocating) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  rezi::BankManager fresh = a.dsp.use_bank();
  for (int p = 0; p < 12; ++p) fresh[p].set_param(2, 0.25f);
  a.buffer.write(fresh);
  {
    zolt::test::AllocCounter c;
    a.dsp.update_bank(a.buffer);
    EXPECT_EQ(c.count(), 0);
  }
  EXPECT_EQ(a.dsp.use_bank()[11].get_param(2), 0.25f);

  // A program filling the whole reserved room is still copied in place.
  rezi::BankManager full = fresh;
  full[5].set_nbr_param(int(StateChunk::RESERVE_NBR_PARAM));
  full[5].set_extra_byte_size(StateChunk::RESERVE_NBR_EXTRA);
  a.buffer.write(full);
  {
    zolt::test::AllocCounter c;
    a.dsp.update_bank(a.buffer);
    EXPECT_EQ(c.count(), 0);
  }
  EXPECT_EQ(a.dsp.use_bank()[5].get_nbr_param(), StateChunk::RESERVE_NBR_PARAM);
  EXPECT_EQ(a.dsp.use_bank()[5].get_extra_byte_size(), StateChunk::RESERVE_NBR_EXTRA);
  a.buffer.write(fresh);
  a.dsp.update_bank(a.buffer);

  // A bank of another size, or with a program beyond the reserved room, is dropped.
  rezi::BankManager small(11);
  for (int p = 0; p < 11; ++p) small[p] = fresh[p];
  rezi::BankManager big = fresh;
  big[3].set_nbr_param(200);
  for (const rezi::BankManager* bank : {&small, &big}) {
    a.buffer.write(*bank);
    zolt::test::AllocCounter c;
    a.dsp.update_bank(a.buffer);
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(a.dsp.use_bank().get_nbr_prog(), 12);
    EXPECT_EQ(a.dsp.use_bank()[3].get_nbr_param(), 100);
  }
}

// A bank taken while the main thread copies the live bank for a save is kept, not lost: the
// plug-in adapter drops whatever the DSP leaves in the buffer after update_bank.
TEST(GrindaceDspState, BankTakenDuringASaveGoesLiveLater) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  rezi::BankManager fresh = a.dsp.use_bank();
  std::atomic<bool> done{false};
  std::thread saver([&] {
    std::vector<std::uint8_t> img(std::size_t(a.dsp.get_object_size()));
    while (!done.load(std::memory_order_acquire)) a.dsp.write_to_memory(img.data());
  });
  std::vector<float> in(16, 0.0f), out_l(16), out_r(16);
  float* out[2] = {out_l.data(), out_r.data()};
  const float* in_arr[2] = {in.data(), in.data()};
  int lost = 0;
  for (int k = 1; k <= 200; ++k) {
    const float v = float(k % 100) / 100;
    for (int p = 0; p < 12; ++p) fresh[p].set_param(2, v);
    a.buffer.write(fresh);
    if (a.buffer.has_new_value()) {
      a.dsp.update_bank(a.buffer);
      a.buffer.discard();
    }
    int blocks = 0;
    while (a.dsp.use_bank()[7].get_param(2) != v && blocks < 2000) {
      a.dsp.do_process_replacing(out, in_arr, 16, false);
      ++blocks;
      std::this_thread::yield();
    }
    if (a.dsp.use_bank()[7].get_param(2) != v) ++lost;
  }
  done.store(true, std::memory_order_release);
  saver.join();
  EXPECT_EQ(lost, 0);
}

TEST(GrindaceDspMorph, ModesAndMutation) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  TessMidiMgr& mgr = *a.dsp.use_morph_mgr();
  EXPECT_EQ(mgr.do_get_mode(), 0);
  EXPECT_EQ(mgr.do_get_nbr_modes(), 7);
  const char* names[7] = {"Morphing", "Morphing BF", "Morphing seq", "Morphing trig", "Morph seq trig", "Mutate",
                          "Mut Part"};
  char txt[32];
  for (int m = 0; m < 7; ++m) {
    mgr.do_get_mode_name(m, txt, sizeof(txt));
    EXPECT_STREQ(txt, names[m]);
  }
  mgr.do_get_mode_name(3, txt, 6);
  EXPECT_STREQ(txt, "Morph");
  mgr.do_get_mode_name(9, txt, sizeof(txt));
  EXPECT_STREQ(txt, "");

  // Sensitivity reaches the preset keyboards, not the mutation modes; the time reaches all.
  mgr.do_set_sensitivity(0.25f);
  mgr.do_set_max_morph_time(3.0f);
  for (int m = 0; m < 7; ++m) {
    auto* algo = dynamic_cast<rezi::TessAlgoBase*>(mgr.use_algo(m));
    ASSERT_NE(algo, nullptr);
    EXPECT_EQ(algo->do_get_sensibility(), m < 5 ? 0.25f : 1.0f) << m;
    EXPECT_EQ(algo->do_get_max_morph_time(), 3.0f) << m;
  }

  // The rules: integer-valued parameters get the stepped rule, the constants never move.
  rezi::ProgramSlot src = a.current();
  rezi::ProgramSlot out = src;
  int moved = 0;
  for (int k = 0; k < 50; ++k) {
    mgr.use_preset_mutator().do_mutate(out, src, 1.0f);
    for (int i : {2, 3, 4, 38, 55, 72, 89}) ASSERT_EQ(out.get_param(i), src.get_param(i)) << i;
    for (int i = 0; i < 100; ++i) moved += out.get_param(i) != src.get_param(i);
  }
  EXPECT_GT(moved, 50 * 30);
  // A range past the program is cut to it.
  rezi::ProgramSlot small;
  small.set_nbr_param(40);
  mgr.use_preset_mutator().do_mutate(small, src, 1.0f, 20, 500);
  EXPECT_EQ(small.get_nbr_param(), 40);
}

// Keyboard morph through the DSP's MIDI input: the loop keyboard wraps notes below the base key
// into the twelve keys, and a key glides the parameters to its program.
TEST(GrindaceDspMorph, KeysGlideToPrograms) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  a.render(1);  // the hidden parameters' first tick: offset -1, keyboard off
  a.dsp.use_hp_dsp_cmd().set_param(2, a.hidden(2).normalize_val(-2));  // all octaves
  a.dsp.use_hp_dsp_cmd().set_param(4, a.hidden(4).normalize_val(0.25));  // a quarter beat
  a.render(1);
  TessMidiMgr& mgr = *a.dsp.use_morph_mgr();
  ASSERT_TRUE(mgr.do_get_activity());
  ASSERT_TRUE(mgr.do_get_kbd_loop());
  EXPECT_EQ(mgr.get_note_offset(3), 3);
  EXPECT_EQ(mgr.get_note_offset(-1), 11);  // below the base key: wrapped
  EXPECT_EQ(mgr.get_note_offset(47), 11);

  const float target = a.dsp.use_bank()[5].get_param(35);
  ASSERT_NE(a.current().get_param(35), target);
  a.dsp.do_set_time_stamp(0);
  a.dsp.do_send_midi_note_on(0, 12 * 3 + 5, 0, 0, 1.0f, true);
  a.render(40);  // about 0.23 s, the glide of a quarter beat at 120 is 0.125 s
  EXPECT_EQ(a.current().get_param(35), target);
}

// The sequencing keyboard (mode 2) steps on the process calls' ticks: a held key plays its
// sequence (programs 0 and 2), so the parameters glide to program 2 and back to program 0.
TEST(GrindaceDspMorph, SequenceStepsOnTheProcessCallsTicks) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  a.render(1);
  a.dsp.use_hp_dsp_cmd().set_param(0, a.hidden(0).normalize_val(2));    // the sequencing keyboard
  a.dsp.use_hp_dsp_cmd().set_param(2, a.hidden(2).normalize_val(-2));   // all octaves
  a.dsp.use_hp_dsp_cmd().set_param(4, a.hidden(4).normalize_val(0.25));  // a quarter beat
  a.render(1);
  ASSERT_EQ(a.dsp.use_morph_mgr()->do_get_mode(), 2);
  const float p0 = a.dsp.use_bank()[0].get_param(35);
  const float p2 = a.dsp.use_bank()[2].get_param(35);
  ASSERT_NE(p0, p2);
  a.dsp.do_set_time_stamp(0);
  a.dsp.do_send_midi_note_on(0, 12 * 3, 0, 0, 1.0f, true);
  // Steps of 0.125 s: over 0.75 s the value comes near program 2, then near program 0 again.
  bool near_2 = false;
  bool back_to_0 = false;
  for (int b = 0; b < 130; ++b) {
    a.render(1);
    const float v = a.current().get_param(35);
    if (std::fabs(v - p2) < 0.25f * std::fabs(p0 - p2)) near_2 = true;
    if (near_2 && std::fabs(v - p0) < 0.25f * std::fabs(p0 - p2)) back_to_0 = true;
  }
  EXPECT_TRUE(near_2);
  EXPECT_TRUE(back_to_0);
}

// The note filter's edges, seen through the toggling keyboard (mode 3): the key of the glide it
// runs, -1 when a note was not taken.
TEST(GrindaceDspMorph, NoteFilterEdges) {
  Instance a;
  ASSERT_EQ(a.init_ret, 0);
  TessMidiMgr& mgr = *a.dsp.use_morph_mgr();
  mgr.do_set_mode(3);
  auto* trig = dynamic_cast<rezi::TessalyPresetTrigKbd<12>*>(mgr.use_algo(3));
  ASSERT_NE(trig, nullptr);
  auto key_of = [&](int chn, int note) {
    trig->do_reset();
    mgr.do_send_midi_note_on(chn, note, 0, 0, 1.0f, true);
    return trig->get_running_key();
  };
  mgr.do_set_activity(true);
  mgr.do_set_base_key(24);
  mgr.do_set_kbd_loop(false);
  const struct {
    bool loop;
    int chn_set;
    int chn;
    int note;
    int key;
  } table[] = {
      {false, -1, 0, 24, 0},  {false, -1, 0, 35, 11}, {false, -1, 0, 36, -1}, {false, -1, 0, 23, -1},
      {true, -1, 0, 36, 0},   {true, -1, 0, 47, 11},  {true, -1, 0, 48, 0},   {true, -1, 0, 23, 11},
      {true, -1, 0, 0, 0},    {true, 3, 4, 26, -1},   {true, 3, 3, 26, 2},    {true, -1, 9, 26, 2},
  };
  for (const auto& row : table) {
    mgr.do_set_kbd_loop(row.loop);
    mgr.do_set_channel(row.chn_set);
    EXPECT_EQ(key_of(row.chn, row.note), row.key) << row.loop << " " << row.chn_set << " " << row.chn << " " << row.note;
  }
  // Inactive: nothing is taken.
  mgr.do_set_activity(false);
  EXPECT_EQ(key_of(0, 26), -1);
  // Choosing the current mode again does not reset the running glide's key.
  mgr.do_set_activity(true);
  EXPECT_EQ(key_of(0, 26), 2);
  mgr.do_set_mode(3);
  EXPECT_EQ(trig->get_running_key(), 2);
}
