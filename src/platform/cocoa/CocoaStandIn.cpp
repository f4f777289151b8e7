/*
 * Keeps the process-wide answer queues and run logs through which a host or a test scripts modal
 * panels, alerts and menus. The push functions append answers and the pop functions hand them out
 * oldest first; the record functions append runs and the take functions empty a log into the
 * caller's vector. The public functions, clear_stand_in aside, pass a member of the one shared
 * State to a template helper, which holds the State's mutex while it works.
 */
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
  std::deque<MenuAnswer> menu_answers;
  std::vector<MenuRun> menu_runs;
};

State& use_state() {
  static State* state = new State;  // lives as long as the process, like the window server
  return *state;
}

// The vector must be a member of the shared State, since that object's mutex guards the swap.
// Swapping leaves the log empty, so a recorded run is handed out once.
template <class T>
std::vector<T> take_all(std::vector<T>& v) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<T> res;
  res.swap(v);
  return res;
}

template <class T>
void push(std::deque<T>& q, const T& val) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  q.push_back(val);
}

template <class T>
void record(std::vector<T>& v, const T& val) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  v.push_back(val);
}

// With an empty queue val stays as it was and the result is false, which tells the caller that no
// answer was waiting.
template <class T>
bool pop_front(std::deque<T>& q, T& val) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (q.empty()) {
    return false;
  }
  val = q.front();
  q.pop_front();
  return true;
}

}  // namespace

void push_panel_answer(const PanelAnswer& answer) { push(use_state().panel_answers, answer); }

void push_alert_answer(const AlertAnswer& answer) { push(use_state().alert_answers, answer); }

void push_menu_answer(const MenuAnswer& answer) { push(use_state().menu_answers, answer); }

void clear_stand_in() {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.panel_answers.clear();
  s.alert_answers.clear();
  s.menu_answers.clear();
  s.panel_runs.clear();
  s.alert_runs.clear();
  s.menu_runs.clear();
}

std::vector<PanelRun> take_panel_runs() { return take_all(use_state().panel_runs); }

std::vector<AlertRun> take_alert_runs() { return take_all(use_state().alert_runs); }

std::vector<MenuRun> take_menu_runs() { return take_all(use_state().menu_runs); }

bool pop_panel_answer(PanelAnswer& answer) { return pop_front(use_state().panel_answers, answer); }

bool pop_alert_answer(AlertAnswer& answer) { return pop_front(use_state().alert_answers, answer); }

bool pop_menu_answer(MenuAnswer& answer) { return pop_front(use_state().menu_answers, answer); }

void record_panel_run(const PanelRun& run) { record(use_state().panel_runs, run); }

void record_alert_run(const AlertRun& run) { record(use_state().alert_runs, run); }

void record_menu_run(const MenuRun& run) { record(use_state().menu_runs, run); }

}  // namespace platform::cocoa
