#include "platform/cocoa/CocoaStandIn.h"

#include <deque>
#include <mutex>

namespace platform::cocoa {

namespace {

struct State {
  std::mutex mutex;
  std::deque<PanelAnswer> panel_answers;
  std::deque<AlertAnswer> alert_answers;
  std::vector<PanelRun> panel_runs;
  std::vector<AlertRun> alert_runs;
};

State& use_state() {
  static State state;
  return state;
}

template <class T>
bool pop_front(std::deque<T>& q, T& val) {
  if (q.empty()) {
    return false;
  }
  val = q.front();
  q.pop_front();
  return true;
}

}  // namespace

void push_panel_answer(const PanelAnswer& answer) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.panel_answers.push_back(answer);
}

void push_alert_answer(const AlertAnswer& answer) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.alert_answers.push_back(answer);
}

void clear_stand_in() {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.panel_answers.clear();
  s.alert_answers.clear();
  s.panel_runs.clear();
  s.alert_runs.clear();
}

std::vector<PanelRun> take_panel_runs() {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<PanelRun> res;
  res.swap(s.panel_runs);
  return res;
}

std::vector<AlertRun> take_alert_runs() {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<AlertRun> res;
  res.swap(s.alert_runs);
  return res;
}

bool pop_panel_answer(PanelAnswer& answer) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return pop_front(s.panel_answers, answer);
}

bool pop_alert_answer(AlertAnswer& answer) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return pop_front(s.alert_answers, answer);
}

void record_panel_run(const PanelRun& run) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.panel_runs.push_back(run);
}

void record_alert_run(const AlertRun& run) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.alert_runs.push_back(run);
}

}  // namespace platform::cocoa
