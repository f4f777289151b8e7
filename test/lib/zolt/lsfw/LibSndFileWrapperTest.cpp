/*
 * Checks the run-time loaded libsndfile from two sides: sound files go through the shared
 * LibSndFileWrapper, and the choice of library goes through separate LibSndFileWrapperImpl
 * objects. The sound tests write a generated sine with a support helper, read it back through the
 * wrapper and compare format, samples and seeking. The loading test builds a bundle folder in a
 * temporary directory and copies the real library into it, so that the search order is tried with
 * a file that can be loaded. Files that are no sound, or no library, must give an error value.
 */
#include "zolt/lsfw/LibSndFileWrapper.h"
#include "zolt/lsfw/LibSndFileWrapperImpl.h"
#include "zolt/sys/FileRefFactory.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/SoundFiles.h"
#include "support/TempHome.h"

namespace {

using zolt::lsfw::LibSndFileWrapper;
using zolt::lsfw::LibSndFileWrapperImpl;
using zolt::test::write_sound;

constexpr double kPi = 3.14159265358979323846;

// A sine of the given frequency on every channel, channel c scaled by 1 / (c + 1).
std::vector<float> sine(int frames, int channels, double freq, int rate) {
  // Samples are interleaved: frame i of channel c is at i * channels + c.
  std::vector<float> out(static_cast<size_t>(frames * channels));
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      out[static_cast<size_t>(i * channels + c)] = static_cast<float>(0.8 * std::sin(2 * kPi * freq * i / rate) / (c + 1));
    }
  }
  return out;
}

// Counts the sign changes of one channel, with zero taken as positive. The walk starts at the
// second frame so that each sample has a predecessor: for channel 1 of a stereo signal it starts
// at index 3 and compares with index 1.
int zero_crossings(const std::vector<float>& data, int channels, int channel) {
  int n = 0;
  for (size_t i = static_cast<size_t>(channels + channel); i < data.size(); i += static_cast<size_t>(channels)) {
    n += (data[i - static_cast<size_t>(channels)] < 0) != (data[i] < 0);
  }
  return n;
}

// Largest absolute sample of one channel, 0 when there are no samples.
float peak(const std::vector<float>& data, int channels, int channel) {
  float p = 0;
  for (size_t i = static_cast<size_t>(channel); i < data.size(); i += static_cast<size_t>(channels)) {
    p = std::max(p, std::fabs(data[i]));
  }
  return p;
}

TEST(LibSndFileWrapperTest, ReadsWavAndAiffFilesWrittenByTheLibrary) {
  const std::string dir = zolt::test::make_temp_dir("lsfw");
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    float tolerance;
  };
  // The tolerance follows the sample format. A 16-bit step is 1/32768, so 1/16384 allows two
  // steps; a 24-bit step is about 1.2e-7, well inside 1e-6; float samples must come back exactly.
  const Case cases[] = {{"stereo16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 1.0f / 16384},
                        {"mono24.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 1, 48000, 1e-6f},
                        {"stereofloat.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 96000, 0.0f}};
  LibSndFileWrapper& lsf = zolt::util::SingletonBase<LibSndFileWrapper>::use_instance();
  for (const Case& c : cases) {
    const int frames = c.rate / 10;  // 100 ms of 441 Hz: 44.1 periods
    const std::vector<float> written = sine(frames, c.channels, 441.0, c.rate);
    const std::string path = dir + "/" + c.name;
    write_sound(path, c.format, c.channels, c.rate, written);

    SF_INFO info{};
    SNDFILE* f = lsf.open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.samplerate, c.rate);
    EXPECT_EQ(info.frames, frames);
    EXPECT_EQ(info.format, c.format);

    // Room for the 32 extra frames asked for below, at up to two channels. The fill value 9 lies
    // far outside the signal, so a sample that was not read fails the comparisons.
    std::vector<float> read(written.size() + 64, 9.0f);
    EXPECT_EQ(lsf.readf_float(f, read.data(), frames + 32), frames) << "a read past the end stops at the end";
    read.resize(written.size());
    for (int ch = 0; ch < c.channels; ++ch) {
      // The margin is for samples that miss the crest of the sine: at 48000 Hz a period has about
      // 109 samples, which loses at most some 0.0004 of the peak.
      EXPECT_NEAR(peak(read, c.channels, ch), 0.8f / (ch + 1), 1e-3f) << c.name;
      EXPECT_EQ(zero_crossings(read, c.channels, ch), zero_crossings(written, c.channels, ch)) << c.name;
    }
    for (size_t i = 0; i < written.size(); ++i) {
      ASSERT_NEAR(read[i], written[i], c.tolerance) << c.name << " sample " << i;
    }

    // Seek to a frame and read from there.
    EXPECT_EQ(lsf.seek(f, frames / 2, SEEK_SET), frames / 2);
    std::vector<float> one(static_cast<size_t>(c.channels));
    EXPECT_EQ(lsf.readf_float(f, one.data(), 1), 1);
    // Only channel 0 of the frame is compared; its index is the frame number times the channel
    // count.
    EXPECT_NEAR(one[0], written[static_cast<size_t>(frames / 2 * c.channels)], c.tolerance);
    // Asked before the seek past the end, which is meant to fail.
    EXPECT_EQ(lsf.perror(f), 0);
    EXPECT_EQ(lsf.seek(f, frames + 1, SEEK_SET), -1);
    EXPECT_EQ(lsf.close(f), 0);
  }
}

TEST(LibSndFileWrapperTest, RefusesFilesThatAreNoSound) {
  const std::string dir = zolt::test::make_temp_dir("lsfw");
  std::ofstream(dir + "/junk.wav") << "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk";
  // The temporary stream creates the file and closes it again with nothing in it.
  std::ofstream(dir + "/empty.aif");
  LibSndFileWrapper& lsf = zolt::util::SingletonBase<LibSndFileWrapper>::use_instance();
  for (const char* name : {"junk.wav", "empty.aif", "missing.wav"}) {
    SF_INFO info{};
    EXPECT_EQ(lsf.open((dir + "/" + name).c_str(), SFM_READ, &info), nullptr) << name;
  }
  // This file exists, so the -1 is for content that is no shared library and not for a missing
  // path.
  zolt::sys::FileRefSPtr ref = zolt::sys::FileRefFactory::from_utf8_path(dir + "/junk.wav");
  ASSERT_TRUE(ref);
  EXPECT_EQ(lsf.load_dll(*ref), -1);
}

TEST(LibSndFileWrapperTest, BundleCopyComesBeforeTheSystemLibrary) {
  // The file name is cut from the binary's path and the Frameworks path is appended as text; the
  // ".." stays in the result. The bare system name comes last.
  EXPECT_EQ(LibSndFileWrapperImpl::get_search_paths("/L/Synquell.component/Contents/MacOS/Synquell"),
            (std::vector<std::string>{"/L/Synquell.component/Contents/MacOS/../Frameworks/libsndfile.so",
                                      "libsndfile.so.1"}));
  // Without a binary path there is no bundle to look in, and only the system name is left.
  EXPECT_EQ(LibSndFileWrapperImpl::get_search_paths(""), (std::vector<std::string>{"libsndfile.so.1"}));

  // The binary of this test has no Frameworks folder: the system library is used.
  EXPECT_EQ(LibSndFileWrapperImpl().get_loaded_path(), "libsndfile.so.1");

  // A bundle that carries its own copy loads that copy.
  Dl_info info;
  // dladdr tells which file sf_open came from, which gives a loadable library to copy whatever the
  // system's library folder is.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&sf_open), &info), 0);
  const std::string bundle = zolt::test::make_temp_dir("bundle") + "/Synquell.component/Contents";
  std::filesystem::create_directories(bundle + "/MacOS");
  std::filesystem::create_directories(bundle + "/Frameworks");
  std::filesystem::copy_file(info.dli_fname, bundle + "/Frameworks/libsndfile.so");
  const auto paths = LibSndFileWrapperImpl::get_search_paths(bundle + "/MacOS/Synquell");
  LibSndFileWrapperImpl impl(paths);
  // The reported path is the entry of the list that was loaded, spelled as in the list, ".."
  // included.
  EXPECT_EQ(impl.get_loaded_path(), paths[0]);
  EXPECT_NE(impl.find_symbol("sf_readf_float"), nullptr);
  EXPECT_EQ(impl.find_symbol("sf_no_such_call"), nullptr);

  // Nothing found.
  LibSndFileWrapperImpl none(std::vector<std::string>{bundle + "/none.so"});
  // A failed load still leaves a usable object: its path is empty and each lookup gives null.
  EXPECT_EQ(none.get_loaded_path(), "");
  EXPECT_EQ(none.find_symbol("sf_open"), nullptr);
}

}  // namespace
