#include "SplTestFiles.h"
#include "support/TempHome.h"
#include "synquell/SampleFactory.h"
#include "synquell/SampleLoadObj.h"
#include "synquell/SampleLoader.h"
#include "synquell/SplPathTweakerInterface.h"
#include "dsp/SplLoadObjInfo.h"
#include "sys/sys_mac/FileOp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace spl_test;

namespace {

// Candidate folders in a fixed list, as the background object gives them.
class ListTweaker : public SplPathTweakerInterface {
public:
  std::vector<std::string> folders;
  int calls = 0;

protected:
  bool do_tweak_path(std::string& path, int& candidate) override {
    ++calls;
    if (candidate < 0 || candidate >= int(folders.size())) {
      return false;
    }
    path = folders[std::size_t(candidate)] + "^/" + sys::FileOp::extract_filename_port(path);
    return true;
  }
};

std::string port(const std::string& sys_path) { return sys::FileOp::conv_path_sys_to_port(sys_path); }

std::unique_ptr<SampleLoadObj> make_obj(const std::string& sys_path, int chn, ListTweaker& tw) {
  dsp::SplLoadObjInfo info;
  info.set_info(42, port(sys_path).c_str(), chn);
  return std::make_unique<SampleLoadObj>(info, tw);
}

class SampleLoading : public ::testing::Test {
protected:
  std::string dir = zolt::test::make_temp_dir("spl");
  ListTweaker tw;
};

}  // namespace

TEST_F(SampleLoading, FilesOfEveryFormatLoadTheirChannelWithMipMaps) {
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    long frames;
  };
  // The last one too long for the interpolation's pairs beside its tables.
  const Case cases[] = {{"s16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 4000},
                        {"m24.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 1, 48000, 3001},
                        {"s24.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 2, 22050, 8192},
                        {"m16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 96000, 50000},
                        {"long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, SampleLoadObj::MAX_PAIRED / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    write_sound(path, c.format, c.channels, c.rate, make_sines(c.frames, c.channels, 10));
    for (int chn : {-1, 0, 1}) {
      auto obj = make_obj(path, chn, tw);
      EXPECT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_MISSING);
      obj->load();
      ASSERT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE);
      EXPECT_EQ(obj->get_handle(), obj.get());
      EXPECT_EQ(obj->get_sample_freq(), float(c.rate));
      const FbtSampleData& d = obj->use_sample_data();
      ASSERT_EQ(d.get_len(0), c.frames);
      // 10 cycles on the left (or only) channel, 20 on the right.
      const int cycles = (chn == 1 && c.channels == 2) ? 20 : 10;
      EXPECT_NEAR(zero_crossings(d, 0), 2 * cycles, 1);
      std::int64_t len = c.frames;
      for (int k = 1; k < FbtSampleData::NBR_TABLES; ++k) {
        len = (len + 1) / 2;
        EXPECT_EQ(d.get_len(k), len);
      }
      // Level 2 still holds the same cycles at a quarter of the frames.
      EXPECT_NEAR(zero_crossings(d, 2), 2 * cycles, 2);
      EXPECT_EQ(tw.calls, 0);
      for (int k = 0; k < FbtSampleData::NBR_TABLES; ++k) {
        EXPECT_EQ(d.use_pairs(k) != nullptr, 2 * c.frames < SampleLoadObj::MAX_PAIRED) << "level " << k;
      }
    }
  }
}

// A sample that loads says nothing on the console: libsndfile's error text is printed for a
// file in error only.
TEST_F(SampleLoading, ASampleThatLoadsPrintsNoErrorText) {
  const std::string path = dir + "/quiet.wav";
  write_sound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, make_sines(4000, 2, 10));
  for (int i = 0; i < 3; ++i) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    auto obj = make_obj(path, -1, tw);
    obj->load();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE);
    EXPECT_EQ(out + err, "");
  }
}

TEST_F(SampleLoading, ReadsWrapAroundTheFile) {
  std::vector<float> ramp(100);
  for (int i = 0; i < 100; ++i) {
    ramp[std::size_t(i)] = float(i) / 128.0f;
  }
  const std::string path = dir + "/ramp.wav";
  write_sound(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, ramp);
  SampleLoader ld;
  ASSERT_EQ(ld.do_set_info(port(path).c_str(), 0), 0);
  std::vector<float> buf(150);
  ASSERT_EQ(ld.restart(-1), 0);
  ASSERT_EQ(ld.get_block(buf.data(), 1), 0);
  EXPECT_EQ(buf[0], 99 / 128.0f);
  ASSERT_EQ(ld.restart(250), 0);
  ASSERT_EQ(ld.get_block(buf.data(), 1), 0);
  EXPECT_EQ(buf[0], 50 / 128.0f);
  ASSERT_EQ(ld.restart(90), 0);
  ASSERT_EQ(ld.get_block(buf.data(), 150), 0);
  for (int i = 0; i < 150; ++i) {
    const int expected = (i < 10) ? 90 + i : (i - 10) % 100;
    ASSERT_EQ(buf[std::size_t(i)], float(expected) / 128.0f) << i;
  }
  ld.close_file();
  EXPECT_EQ(ld.restart(0), SampleLoader::Err_NO_FILE);
  EXPECT_EQ(ld.get_block(buf.data(), 1), SampleLoader::Err_NOT_READY);
}

// The loader reads the file in long parts and serves the builder's short blocks from them (a
// file no longer than a part is decoded once and served round and round from memory, a mono
// file's frames copied as they are): every
// block, across the parts' edges, the file's end and restarts, holds what a read of the whole
// file gives at those frames, bit for bit.
TEST_F(SampleLoading, BlocksServedFromTheReadAheadMatchTheWholeFile) {
  struct File {
    long len;
    int nbr_chn;
  };
  for (const File file :
       {File{2 * SampleLoader::BUF_FRAMES + 1234, 2}, File{3001, 2}, File{SampleLoader::BUF_FRAMES, 2},
        File{2 * SampleLoader::BUF_FRAMES + 1234, 1}, File{3001, 1}}) {
    const long len = file.len;
    const int nch = file.nbr_chn;
    SCOPED_TRACE(testing::Message() << len << " frames of " << nch << " channels");
    const std::string path = dir + "/long" + std::to_string(len) + "_" + std::to_string(nch) + ".wav";
    write_sound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, nch, 44100, make_sines(len, nch, 7));
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(info.frames, len);
    std::vector<float> whole(std::size_t(len * nch));
    ASSERT_EQ(sf_readf_float(f, whole.data(), len), len);
    sf_close(f);
    struct Case {
      int chn;
      long start;
      long block;
      long total;
    };
    const Case cases[] = {
        {0, 0, 64, 3 * len},  // the builder's blocks, around the file three times
        {1, 0, 64, 2 * len},
        {1, SampleLoader::BUF_FRAMES - 3, 7, 40000},
        {0, len - 10, 1000, 50000},
        {0, -1, 1, 100},
        {1, 5, 3 * SampleLoader::BUF_FRAMES, 4 * SampleLoader::BUF_FRAMES},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "channel " << c.chn << ", from " << c.start << ", blocks of " << c.block);
      SampleLoader ld;
      ASSERT_EQ(ld.do_set_info(port(path).c_str(), c.chn), 0);
      // A restart in the middle of a part, before the one that counts.
      ASSERT_EQ(ld.restart(len / 3), 0);
      std::vector<float> buf(std::size_t(c.block));
      ASSERT_EQ(ld.get_block(buf.data(), c.block), 0);
      ASSERT_EQ(ld.restart(c.start), 0);
      long bad = 0;
      long first_bad = -1;
      for (long done = 0; done < c.total; done += c.block) {
        ASSERT_EQ(ld.get_block(buf.data(), c.block), 0) << done;
        for (long i = 0; i < c.block; ++i) {
          const long frame = ((c.start + done + i) % len + len) % len;
          // A channel beyond a mono file's reads its one channel.
          if (buf[std::size_t(i)] != whole[std::size_t(frame * nch + std::min(c.chn, nch - 1))]) {
            if (first_bad < 0) first_bad = done + i;
            ++bad;
          }
        }
      }
      EXPECT_EQ(bad, 0) << "the first at " << first_bad;
    }
  }
}

TEST_F(SampleLoading, StoredSamplesRoundHalvesUpAndSaturate) {
  SampleLoader ld;
  const float src[] = {1.0f, -1.0f, 0.5f, 2.0f, -3.0f, 1.5f / 32768, -1.5f / 32768, -0.5f / 32768};
  short dst[8] = {};
  ld.store_block(dst, src, 8);
  const short expected[] = {32767, -32768, 16384, 32767, -32768, 2, -1, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(dst[i], expected[i]) << i;
  }
}

TEST_F(SampleLoading, UnplayableFilesFailAfterTheCandidates) {
  const std::string three = dir + "/three.wav";
  write_sound(three, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 44100, make_sines(500, 3, 2));
  const std::string raw = dir + "/raw.raw";
  write_sound(raw, SF_FORMAT_RAW | SF_FORMAT_PCM_16, 1, 44100, make_sines(500, 1, 2));
  const std::string empty = dir + "/empty.wav";
  write_sound(empty, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {});
  const std::string text = dir + "/text.wav";
  std::ofstream(text) << "not a sound file";
  tw.folders = {port(dir), port(dir + "/nowhere")};
  for (const std::string& path : {three, raw, empty, text, dir + "/missing.wav"}) {
    SCOPED_TRACE(path);
    tw.calls = 0;
    auto obj = make_obj(path, 0, tw);
    obj->load();
    EXPECT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_FAILED);
    EXPECT_EQ(obj->get_load_result(), -1);
    EXPECT_EQ(tw.calls, 3);  // two candidates, then none left
  }
}

TEST_F(SampleLoading, AFileFoundInACandidateFolderKeepsThatPath) {
  const std::string found_dir = zolt::test::make_temp_dir("found");
  write_sound(found_dir + "/kick.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 32000, make_sines(1000, 1, 5));
  tw.folders = {port(dir), port(found_dir)};
  auto obj = make_obj(dir + "/gone/kick.wav", 0, tw);
  obj->load();
  ASSERT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE);
  EXPECT_EQ(obj->get_pathname(), port(found_dir) + "^/kick.wav");
  EXPECT_EQ(obj->get_sample_freq(), 32000.0f);
}

TEST_F(SampleLoading, CandidatePathsLongerThanTheBufferAreSkipped) {
  // A file whose path is cut at 1023 characters would be this one.
  std::string deep = dir;
  while (deep.size() < 1000) {
    deep += "/d123456789";
  }
  ASSERT_EQ(system(("mkdir -p '" + deep + "'").c_str()), 0);
  const std::string name = std::string(60, 'n') + ".wav";
  // libsndfile writes no such long names itself: the files are copies of a short-named one.
  const std::string src = dir + "/short.wav";
  write_sound(src, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, make_sines(500, 1, 2));
  std::filesystem::copy_file(src, deep + "/" + name);
  const std::string full = port(deep + "/" + name);
  ASSERT_GT(full.size(), 1023u);
  std::filesystem::copy_file(src, sys::FileOp::conv_path_port_to_sys(full.substr(0, 1023)));

  SampleLoader ld;
  EXPECT_EQ(ld.do_set_info(full.c_str(), 0), -1);
  EXPECT_FALSE(ld.is_opened_correctly());
  tw.folders = {port(deep)};
  auto obj = make_obj(dir + "/" + name, 0, tw);
  obj->load();
  EXPECT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_FAILED);
}

TEST(SampleFactory, MakesObjectsForSampleRequestsOnly) {
  ListTweaker tw;
  SampleFactory factory(tw);
  dsp::SplLoadObjInfo info;
  info.set_info(7, "a^/b.wav", 1);
  std::unique_ptr<basic::BkgLoadObjInterface> obj(factory.create(info));
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->get_key(), 7);
  EXPECT_EQ(static_cast<SampleLoadObj&>(*obj).get_chn_info(), 1);

  struct OtherInfo : basic::BkgLoadObjInfoInterface {
    long do_get_key() const override { return 1; }
  } other;
  EXPECT_EQ(factory.create(other), nullptr);
  EXPECT_THROW(obj->change_loading_info(other), std::bad_cast);
}

TEST_F(SampleLoading, AFileThatOpensButCannotBeReadThroughFailsAtOnce) {
  // A compressed file whose frames past the header are garbage: it opens, then a read comes
  // short or a seek misses.
  const std::string path = dir + "/damaged.flac";
  write_sound(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, make_sines(200000, 1, 900));
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(8192);
    const std::string junk(std::size_t(std::filesystem::file_size(path) - 8192), '\xA5');
    f.write(junk.data(), std::streamsize(junk.size()));
  }
  tw.folders = {port(dir)};
  auto obj = make_obj(path, 0, tw);
  obj->load();
  SCOPED_TRACE(obj->get_load_result());
  if (obj->get_state() == basic::BkgLoadObjInterface::State_AVAILABLE) {
    GTEST_SKIP() << "libsndfile served the damaged frames";
  }
  EXPECT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_FAILED);
  const int ret = obj->get_load_result();
  EXPECT_TRUE(ret == SampleLoader::Err_SHORT_READ || ret == SampleLoader::Err_SEEK) << ret;
  EXPECT_EQ(tw.calls, 0);  // the file was there: no other folder is tried
}

// Only regular files are opened: a FIFO, a directory or a device under a sample's name is a
// missing file (opening a FIFO would wait for a writer), and the candidates are tried.
TEST_F(SampleLoading, APathNamingAFifoOrAFolderIsNotOpened) {
  const std::string fifo = dir + "/pipe.wav";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string folder = dir + "/folder.wav";
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(sys::FileOp::is_existing(fifo));
  EXPECT_FALSE(sys::FileOp::is_existing(folder));
  EXPECT_FALSE(sys::FileOp::is_existing("/dev/null"));
  tw.folders = {port(dir + "/nowhere")};
  for (const std::string& path : {fifo, folder}) {
    SCOPED_TRACE(path);
    tw.calls = 0;
    auto obj = make_obj(path, 0, tw);
    obj->load();  // returns: nothing waits for a writer
    EXPECT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_FAILED);
    EXPECT_EQ(tw.calls, 2);
  }
}

// A relative sample path is looked for in the candidate folders (the program's own folder
// first), never in the process's current folder.
TEST_F(SampleLoading, ARelativePathIsFoundInTheCandidateFoldersOnly) {
  const std::string cwd_dir = zolt::test::make_temp_dir("cwd");
  const std::string prog_dir = zolt::test::make_temp_dir("prog");
  write_sound(cwd_dir + "/snare.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, make_sines(800, 1, 3));
  const std::filesystem::path old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(cwd_dir);
  tw.folders = {port(prog_dir)};
  dsp::SplLoadObjInfo info;
  info.set_info(7, "snare.wav", 0);
  auto obj = std::make_unique<SampleLoadObj>(info, tw);
  obj->load();
  EXPECT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_FAILED);  // only in the current folder
  write_sound(prog_dir + "/snare.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, make_sines(800, 1, 3));
  auto again = std::make_unique<SampleLoadObj>(info, tw);
  again->load();
  std::filesystem::current_path(old_cwd);
  ASSERT_EQ(again->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE);
  EXPECT_EQ(again->get_pathname(), port(prog_dir) + "^/snare.wav");
  EXPECT_EQ(again->get_sample_freq(), 48000.0f);
}

// The idle timer runs the instrument's loader once a pass on the host's main thread, so a pass
// must stay short: a factory single-cycle sample is about 1,200 blocks of the mip-map cascade
// (≈ 30 ms in an optimised build, most of it the cascade's run-in), so one pass may build only a
// part of it. Loaded pass by pass, it is the same table set as a load in one go.
TEST_F(SampleLoading, TheIdleLoaderBuildsASampleOverShortPassesWithTheSameTables) {
  const std::string path = dir + "/cycle.wav";
  write_sound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 535809, make_sines(2048, 1, 1));
  auto whole = make_obj(path, 0, tw);
  whole->load();
  ASSERT_EQ(whole->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE);

  TotalSampleObject total(tw);
  dsp::SplLoadMono& loader = total.use_spl_loader();
  dsp::SplLoadObjInfo info;
  info.set_info(5, port(path).c_str(), 0);
  ASSERT_TRUE(loader.use_port(0).use_cli_to_svr().push(basic::BkgLoadMsg::make_use(info)));
  SampleLoadObj* obj = nullptr;
  int passes = 0;
  while (obj == nullptr && passes < 10000) {
    loader.process();
    ++passes;
    basic::BkgLoadMsg msg;
    while (loader.use_port(0).use_svr_to_cli().pop(msg)) {
      ASSERT_FALSE(msg.get_type() == basic::BkgLoadMsg::Type_STATE &&
                   msg.get_state() == basic::BkgLoadObjInterface::State_FAILED);
      if (msg.get_type() == basic::BkgLoadMsg::Type_AVAILABLE)
        obj = static_cast<SampleLoadObj*>(msg.get_handle());
    }
  }
  ASSERT_NE(obj, nullptr);
  EXPECT_GE(passes, 8);

  const FbtSampleData& a = whole->use_sample_data();
  const FbtSampleData& b = obj->use_sample_data();
  constexpr long before = FbtSampleData::Param::GUARD_BEFORE;
  constexpr long after = FbtSampleData::Param::GUARD_AFTER;
  for (int k = 0; k < FbtSampleData::NBR_TABLES; ++k) {
    ASSERT_EQ(a.get_len(k), b.get_len(k));
    const long n = long(a.get_len(k)) + before + after;
    EXPECT_TRUE(std::equal(a.use_table(k) - before, a.use_table(k) - before + n, b.use_table(k) - before))
        << "level " << k;
  }
}

// Every table level of every factory sample, guards included, as the instrument's loader builds
// it, kept as one checksum a level: a faster build of the mip-map cascade must give the same
// tables bit for bit. After an intended change of the tables, write the file again with
//   SYNQUELL_GOLDEN_WRITE=1 build/test/plugins/synquell_presets/test_synquell_presets --gtest_filter=*EveryFactory*
TEST_F(SampleLoading, EveryFactorySampleBuildsTheTablesItBuiltBefore) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(SYNQUELL_SAMPLE_DIR)) {
    if (e.path().extension() == ".wav") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);
  constexpr long before = FbtSampleData::Param::GUARD_BEFORE;
  constexpr long after = FbtSampleData::Param::GUARD_AFTER;
  std::vector<std::string> lines;
  for (const auto& f : files) {
    auto obj = make_obj(f.string(), 0, tw);
    obj->load();
    ASSERT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE) << f;
    const FbtSampleData& d = obj->use_sample_data();
    for (int k = 0; k < FbtSampleData::NBR_TABLES; ++k) {
      const auto* p = reinterpret_cast<const unsigned char*>(d.use_table(k) - before);
      const std::size_t n = std::size_t(d.get_len(k) + before + after) * sizeof(*d.use_table(k));
      std::uint64_t h = 14695981039346656037ull;  // FNV-1a
      for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
      char line[256];
      std::snprintf(line, sizeof(line), "%s %d %lld %016llx", f.filename().string().c_str(), k,
                    static_cast<long long>(d.get_len(k)), static_cast<unsigned long long>(h));
      lines.push_back(line);
    }
  }
  const std::string golden = std::string(SYNQUELL_PRESETS_GOLDEN_DIR) + "/factory_sample_tables.txt";
  if (std::getenv("SYNQUELL_GOLDEN_WRITE") != nullptr) {
    std::ofstream out(golden);
    out << "# factory sample, level, length, FNV-1a of the level with its guards\n";
    for (const auto& l : lines) out << l << "\n";
    return;
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in) << golden;
  std::vector<std::string> want;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l[0] != '#') want.push_back(l);
  }
  EXPECT_EQ(lines, want);
}
