// The editor's sample status between the audio thread, which reports names and statuses, and
// the main thread's timer ticks, which show them. Checked under ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "direzi/SetTimer.h"
#include <OscSampleViewInterface.h>
#include <SplProcGui.h>

namespace {

class NameView : public OscSampleViewInterface {
public:
  void set_osc_status(SplStatus) override {}
  void set_osc_sample_filename(const char* path_0) override {
    if (path_0 != nullptr) names.emplace_back(path_0);
  }
  std::vector<std::string> names;
};

// Name k: 100 + k % 800 copies of one letter, so that a name mixed from two reports shows.
std::string name_of(int k) { return std::string(std::size_t(100 + k % 800), char('a' + k % 26)); }

}  // namespace

// A full ring drops reports; those that arrive are whole.
TEST(SplProcGuiThreads, NamesArriveWhole) {
  SplProcGui spg;
  NameView views[2];
  spg.set_osc_view(0, views[0]);
  spg.set_osc_view(1, views[1]);
  constexpr int NBR = 20000;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    for (int k = 0; k < NBR; ++k) {
      const std::string n = name_of(k);
      spg.set_osc_sample(k % 2, k, n.c_str());
      spg.report_osc_sample_status(k % 2, k, k % 3 == 0 ? SplStatus_LOADING : SplStatus_AVAILABLE);
    }
    done.store(true);
  });
  direzi::Notify tick(1, 0.0);
  while (!done.load()) spg.send_message(tick);
  audio.join();
  spg.send_message(tick);  // the ring drained: a report finds room again
  spg.set_osc_sample(1, NBR, name_of(NBR).c_str());
  spg.send_message(tick);
  std::size_t shown = 0;
  for (const NameView& v : views) {
    for (const std::string& n : v.names) {
      ASSERT_GE(n.size(), 100u);
      EXPECT_EQ(n, std::string(n.size(), n[0]));
    }
    shown += v.names.size();
  }
  EXPECT_GT(shown, 0u);
  EXPECT_EQ(spg.use_osc_record(1)._name, name_of(NBR));
}
