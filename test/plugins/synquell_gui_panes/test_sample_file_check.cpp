#include <SampleFileCheck.h>

#include "platform/cocoa/CocoaStandIn.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempHome.h"

namespace {

namespace cocoa = platform::cocoa;

// A sine on every channel, written with libsndfile directly.
void write_sound(const std::string& path, int format, int channels, int frames) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  // No handle exists after a failed open, so the reason is asked for with a null one. The
  // assertion leaves only this helper; the calling test goes on.
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  std::vector<float> data(static_cast<size_t>(frames * channels));
  for (size_t i = 0; i < data.size(); ++i) {
    // The integer division turns a sample index into its frame, so the channels of a frame get the
    // same value: in stereo, samples 6 and 7 both belong to frame 3.
    data[i] = static_cast<float>(0.5 * std::sin(0.05 * static_cast<double>(i / channels)));
  }
  // This call counts frames, not floats: 1000 stereo frames take 2000 values. With 0 frames the
  // file gets a header and no sound.
  ASSERT_EQ(sf_writef_float(f, data.data(), frames), frames);
  sf_close(f);
}

// Takes the alerts raised since the last take, in order. Title and buttons are checked here for
// every alert, so the cases only have to list message texts.
std::vector<std::string> alert_messages() {
  std::vector<std::string> msg_arr;
  for (const cocoa::AlertRun& run : cocoa::take_alert_runs()) {
    EXPECT_EQ(run.title, "Error");
    EXPECT_EQ(run.default_button, "OK");
    EXPECT_EQ(run.alternate_button, "");
    msg_arr.push_back(run.message);
  }
  return msg_arr;
}

const std::string kChannelMsg3 = "Sample has 3 channels.\nOnly mono or stereo files are accepted.";
const std::string kFormatMsg = "Plug-in cannot read the provided sample file's format.";
const std::string kLengthMsg = "File is too large or too short.";

TEST(SampleFileCheckTest, WrittenFiles) {
  const std::string dir = zolt::test::make_temp_dir("spl");
  const std::string mono = dir + "/mono.wav";
  const std::string stereo = dir + "/stereo.aiff";
  const std::string three = dir + "/three.wav";
  const std::string empty = dir + "/empty.wav";
  const std::string text = dir + "/notes.wav";
  write_sound(mono, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 1000);
  write_sound(stereo, SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 2, 1000);
  write_sound(three, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 3, 1000);
  write_sound(empty, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 0);
  std::ofstream(text) << "not a sound at all, only some text to make the file long enough for a header\n";

  struct Case {
    std::string path;
    int channel_in;
    int expected;
    int channel_out;
    std::vector<std::string> messages;
  };
  // Mono turns channel 1 into 0, its only index, while stereo keeps 1; refused files leave the
  // channel as it came in. A missing path and an unreadable file share -1000, and only the second
  // raises an alert.
  const Case case_arr[] = {
      {mono, 0, 0, 0, {}},
      {mono, 1, 0, 0, {}},
      {stereo, 0, 0, 0, {}},
      {stereo, 1, 0, 1, {}},
      {three, 1, -998, 1, {kChannelMsg3}},
      {empty, 1, -997, 1, {kLengthMsg}},
      {dir + "/missing.wav", 1, -1000, 1, {}},
      {dir, 1, -1000, 1, {}},  // a folder is no sample file: missing, like a path with nothing there
      {text, 0, -1000, 0, {"Can't open sample file\n" + text}},
  };
  cocoa::clear_stand_in();
  for (const Case& c : case_arr) {
    int channel = c.channel_in;
    EXPECT_EQ(SampleFileCheck::check_format(c.path.c_str(), channel), c.expected) << c.path;
    EXPECT_EQ(channel, c.channel_out) << c.path;
    EXPECT_EQ(alert_messages(), c.messages) << c.path;
  }
  int channel = 1;
  EXPECT_EQ(SampleFileCheck::check_format(nullptr, channel), -1000);
  zolt::test::remove_tree(dir);
}

// Answers what a test sets for any existing file and counts the closes, so lengths no test
// could write and reader errors can be checked.
struct FakeReader {
  SF_INFO info{};
  int perror_result = 0;
  bool open_flag = true;
  int open_nbr = 0;
  int close_nbr = 0;
  SNDFILE* open(const char*, int mode, SF_INFO* info_ptr) {
    EXPECT_EQ(mode, SFM_READ);
    // libsndfile wants a zero format before it opens a file for reading, so a caller that passes
    // an uncleared struct shows up here.
    EXPECT_EQ(info_ptr->format, 0);
    ++open_nbr;
    if (!open_flag) {
      return nullptr;
    }
    *info_ptr = info;
    // The fake's own address serves as a handle: it is not null, is never read through, and lets
    // close() tell that it got back what open() gave.
    return reinterpret_cast<SNDFILE*>(this);
  }
  int perror(SNDFILE*) { return perror_result; }
  int close(SNDFILE* f) {
    EXPECT_EQ(f, reinterpret_cast<SNDFILE*>(this));
    ++close_nbr;
    return 0;
  }
};

TEST(SampleFileCheckTest, ReaderAnswersAndLengthLimits) {
  const std::string dir = zolt::test::make_temp_dir("spl");
  const std::string path = dir + "/any.wav";
  std::ofstream(path) << "x";

  // The longest length accepted, 1073741824 frames: the cases take exactly this many and refuse
  // one more.
  const int64_t max = int64_t(1) << 30;
  struct Case {
    int perror_result;
    int major;
    int channels;
    int64_t frames;
    int expected;
    int channel_out;  // from 1
    std::vector<std::string> messages;
  };
  const Case case_arr[] = {
      {0, SF_FORMAT_WAV, 1, max, 0, 0, {}},
      {0, SF_FORMAT_AIFF, 2, max, 0, 1, {}},
      {0, SF_FORMAT_WAV, 2, max + 1, -997, 1, {kLengthMsg}},
      {0, SF_FORMAT_WAV, 2, -5, -997, 1, {kLengthMsg}},
      {3, SF_FORMAT_WAV, 2, 100, -999, 1, {kFormatMsg}},
      {0, SF_FORMAT_RAW, 1, 100, -999, 1, {kFormatMsg}},
      // Every failing check is told; the last one's code is returned.
      {1, SF_FORMAT_WAV, 3, 100, -998, 1, {kFormatMsg, kChannelMsg3}},
      {0, SF_FORMAT_RAW, 1, 0, -997, 1, {kFormatMsg, kLengthMsg}},
      // A bad channel count leaves the length unexamined.
      {0, SF_FORMAT_WAV, 0, 0, -998, 1, {"Sample has 0 channels.\nOnly mono or stereo files are accepted."}},
  };
  cocoa::clear_stand_in();
  for (const Case& c : case_arr) {
    // A new reader for each case starts the close count at 0, so the check below means one close
    // per call, also when the file is refused.
    FakeReader reader;
    reader.perror_result = c.perror_result;
    reader.info.format = c.major | SF_FORMAT_PCM_16;
    reader.info.channels = c.channels;
    reader.info.frames = c.frames;
    int channel = 1;
    EXPECT_EQ(SampleFileCheck::check_format(reader, path.c_str(), channel), c.expected) << c.frames;
    EXPECT_EQ(channel, c.channel_out);
    EXPECT_EQ(reader.close_nbr, 1);
    EXPECT_EQ(alert_messages(), c.messages);
  }

  // Nothing to close when the reader cannot open it.
  FakeReader refusing;
  refusing.open_flag = false;
  int channel = 1;
  EXPECT_EQ(SampleFileCheck::check_format(refusing, path.c_str(), channel), -1000);
  EXPECT_EQ(refusing.close_nbr, 0);
  EXPECT_EQ(alert_messages(), std::vector<std::string>{"Can't open sample file\n" + path});
  zolt::test::remove_tree(dir);
}

TEST(SampleFileCheckTest, ChooserFiltersTitleAndCancel) {
  const std::string dir = zolt::test::make_temp_dir("spl");
  const std::string path = dir + "/kick.wav";
  std::ofstream(path) << "x";

  cocoa::clear_stand_in();
  cocoa::PanelAnswer chosen;
  chosen.paths = {path};
  cocoa::push_panel_answer(chosen);
  EXPECT_EQ(SampleFileCheck::select_file(), path);

  // Cancelled with a file selected in the panel.
  cocoa::PanelAnswer cancelled;
  // The path is set as well, so the empty result must come from the cancel button and not from an
  // empty list.
  cancelled.result = NSCancelButton;
  cancelled.paths = {path};
  cocoa::push_panel_answer(cancelled);
  EXPECT_EQ(SampleFileCheck::select_file(), "");
  // Nobody answers.
  EXPECT_EQ(SampleFileCheck::select_file(), "");

  const std::vector<cocoa::PanelRun> runs = cocoa::take_panel_runs();
  ASSERT_EQ(runs.size(), 3u);
  for (const cocoa::PanelRun& run : runs) {
    EXPECT_TRUE(run.open_flag);
    EXPECT_EQ(run.title, "Load Sample File");
    EXPECT_EQ(run.file, "");
    EXPECT_TRUE(run.can_choose_files);
    EXPECT_FALSE(run.allows_multiple_selection);
  }
  zolt::test::remove_tree(dir);
}

}  // namespace
