/*
 * Runs the boot script on the engine's own thread and carries out its GUI work on the GUI thread,
 * where the widgets are made, changed and deleted. A call from the script becomes an event that
 * starts with its kind; process() picks the handler by that kind, and an answer, if there is one,
 * comes back through _port. Calls that need a result block in request(), the others go through
 * post() and return at once. New widgets and releases are only queued until the script
 * synchronises. Once the engine stops, requests are no longer sent and blocked callers get a
 * neutral answer, so the script thread can run to its end.
 */
#include "zolt/pinst/Engine.h"

#include "zolt/kiva/widget/WidgetKeyboardFocusBase.h"
#include "zolt/pinst/Application.h"
#include "zolt/pinst/DirectorySelector.h"
#include "zolt/pinst/PathExpander.h"
#include "zolt/pinst/V8Wrapper.h"
#include "zolt/pinst/WidgetBase.h"
#include "zolt/pinst/WidgetButton.h"
#include "zolt/pinst/WidgetClickZone.h"
#include "zolt/pinst/WidgetImage.h"
#include "zolt/pinst/WidgetLabel.h"
#include "zolt/pinst/WidgetProgress.h"
#include "zolt/pinst/WidgetScrollImage.h"
#include "zolt/pinst/WidgetTextField.h"
#include "zolt/pinst/WidgetWindow.h"
#include "zolt/sys/File.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/carbon/ResourceLoader.h"
#include "zolt/task/Event.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/util/Delegate.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Folders.h"
#include "platform/carbon/Gestalt.h"
#include "platform/cocoa/AppKit.h"
#include "platform/cocoa/Foundation.h"
#include "platform/security/Authorization.h"

#include <cmath>
#include <iterator>

namespace zolt::pinst {

namespace {

const char* const rsrc_prefix_0 = "rsrc://";
const char* const file_prefix_0 = "file://";
// Both prefixes are seven characters long, so one length serves to compare and to cut them.
const size_t prefix_len = 7;

// Reads a whole file; 0, or -1 when a step fails or the length is refused (an empty file too).
int read_file(std::vector<archi::UByte>& data, const std::string& path) {
  sys::File file;
  if (file.open(path.c_str(), sys::File::make_flags(true, false, false, false)) != 0) {
    return -1;
  }
  archi::Int64 len = 0;
  int ret = file.get_length(len);
  // Checked before the resize, so that a huge length neither allocates memory nor reaches the
  // narrowing casts below.
  if (ret == 0 && (len < 1 || len >= Engine::_max_file_size)) {
    ret = -1;
  }
  if (ret == 0) {
    data.resize(size_t(len));
    ret = file.read(data.data(), long(len));
  }
  // The file is closed even after a failed read, and a failed close counts as a failure as well.
  // The data is then cleared, so a caller does not see a partial file.
  const int close_ret = file.close();
  if (ret != 0 || close_ret != 0) {
    data.clear();
    return -1;
  }
  return 0;
}

}  // namespace

// The delegate is set before the observer joins the run loop, so that an event cannot arrive there
// without a handler.
Engine::Engine() : _observer("zolt.pinst.Engine"), _privileged_op(*this), _install_sequence(*this) {
  _observer._event_delegate = util::Delegate::make<Engine, task::Event, &Engine::process>(*this);
  task::RunLoopGui::use_instance().add(_observer);
  V8Wrapper::use_instance().bind(*this);
  V8Wrapper::use_instance().allow();
}

// The order matters. First no further request is accepted, then whatever the engine thread may be
// waiting in is ended, then the thread itself, and the widgets go last because a handler or the
// script could still refer to them before that.
Engine::~Engine() {
  stop();
  // Sequentially consistent with the waiting flag: either a request sees this flag and does not
  // wait, or the final answer below is sent.
  _going_flag.store(true);
  _install_sequence.cancel();
  V8Wrapper::use_instance().terminate();
  if (_waiting_flag.load()) {
    // Unblocks a request that was posted before the stop and never answered.
    task::Event* const last_ptr = task::Event::get("zolt::pinst::Engine::~Engine()");
    // The event carries no values. The request sees _going_flag after its recv() and puts a
    // neutral answer in its place, so the lack of values does no harm.
    _port.send(*last_ptr);
  }
  kill();
  destroy_widgets();
}

// True only when the install sequence accepted the cancel; the log line is written in that case
// alone.
bool Engine::cancel_install() {
  if (!_install_sequence.cancel()) {
    return false;
  }
  ZOLT_LOG_INFO("Quit during the install: it stops after the file being written");
  return true;
}

void Engine::destroy_widgets() {
  // A widget's window is older than the widget, so the widgets go before their windows.
  while (!_widget_map.empty()) {
    // References come from ++_last_ref, so the highest key is the newest widget and the loop
    // deletes from newest to oldest. The entry leaves the map before the delete, so a lookup
    // meanwhile cannot return a widget that is being destroyed.
    const auto it = std::prev(_widget_map.end());
    WidgetBase* const widget_ptr = it->second;
    _widget_map.erase(it);
    delete widget_ptr;
  }
  _current_window_ptr = nullptr;
  _command_arr.clear();
}

int Engine::run() {
  ZOLT_LOG_INFO("Running Engine");
  return ThreadBase::run();
}

// Holds the mutex that post() and request() hold while sending: an event is either sent before the
// observer is removed or its sender sees the stopped flag. The exchange makes a second call return
// early, which the destructor relies on when the engine was stopped before.
void Engine::stop() {
  std::lock_guard<std::mutex> lock(_post_mutex);
  if (_stopped_flag.exchange(true, std::memory_order_acq_rel)) {
    return;
  }
  task::RunLoopGui::use_instance().remove(_observer);
  // Wakes a script that is in api_sys_sleep().
  _sleep_sync.signal(1);
}

// Exceptions end here, logged, and do not leave the thread. The result is 0 in each case; a failed
// boot shows in the log and in _failed_flag instead.
int Engine::do_run() {
  try {
    boot();
  } catch (const std::exception& e) {
    ZOLT_LOG_PANIC("Engine::do_run : unhandled exception %1%", e.what());
  } catch (...) {
    ZOLT_LOG_PANIC("Engine::do_run : unhandled exception");
  }
  // A stopped engine's GUI loop has already ended.
  if (!is_stopped() && !is_stop_requested()) {
    // The script ended by itself, so the application has nothing left to wait for.
    Application::use_instance().quit();
  }
  return 0;
}

// Ends the script and its sleep. A request already blocked in recv() is not woken from here; it
// returns with its handler's answer or with the one the destructor sends, and gives a neutral
// result either way.
void Engine::do_stop() {
  _going_flag.store(true, std::memory_order_release);
  V8Wrapper::use_instance().terminate();
  _sleep_sync.signal(1);
}

void Engine::boot() {
  ZOLT_LOG_INFO("Booting");
  std::vector<archi::UByte> data;
  if (!sys::ResourceLoader::use_instance().load(data, "bootstrap.js")) {
    ZOLT_LOG_ERROR("Bootstrap not found");
    return;
  }
  // The text of the failure, or an empty string when the script ran through.
  const std::string failure = V8Wrapper::use_instance().run_boot(std::string(data.begin(), data.end()));
  // Quit by the user: nothing failed.
  if (failure.empty() || is_stopped() || is_stop_requested()) {
    return;
  }
  tell_boot_failure(failure);
}

// The flag is set before the dialog, so other threads can see the failure while the dialog is
// still up. api_sys_dialog_ok() blocks until the user closes it, so the quit in do_run() comes
// only afterwards.
void Engine::tell_boot_failure(const std::string& failure) {
  _failed_flag.store(true, std::memory_order_release);
  ZOLT_LOG_ERROR("The installer cannot go on: %1%", failure.c_str());
  api_sys_dialog_ok("ZoltWerks Plugin Installer",
                    "The installer cannot go on: " + failure + "\n\nNothing more was installed. The installer's log has the details.",
                    "Quit");
}

// Requests

int Engine::create_at(const char* name_0, EventType kind, const std::string& path, int x, int y) {
  // Shared by the kinds whose handler is process_create_at(), which pops path, x and y in this
  // same order.
  task::Event& evt = *make_request(name_0, kind);
  evt.push(path);
  evt.push(x);
  evt.push(y);
  return request(evt, kind).pop<int>();
}

task::Event* Engine::make_request(const char* name_0, EventType kind) {
  task::Event* const evt_ptr = task::Event::get(name_0);
  // The kind goes in first because process() pops it before it knows which handler gets the rest.
  evt_ptr->push(kind);
  return evt_ptr;
}

// For requests without an answer. The stop test and the send share one lock with stop(), so an
// event is not sent to an observer that has been removed. After a stop the event is dropped
// without a word, and its cell is given back here because no receiver will do it.
void Engine::post(task::Event& evt) {
  std::lock_guard<std::mutex> lock(_post_mutex);
  if (is_stopped()) {
    evt.return_cell();
    return;
  }
  _observer.send(evt);
}

// Sends the event and blocks until an answer arrives on _port. Answers carry no mark of the
// request they belong to, so only one request may be outstanding at a time. Once the engine is
// stopping, the caller gets the neutral answer for the kind, which has the values it is about to
// pop.
task::Event Engine::request(task::Event& evt, EventType kind) {
  bool posted_flag = false;
  {
    std::lock_guard<std::mutex> lock(_post_mutex);
    // Raised before _going_flag is read, the mirror image of the destructor's order. Read the
    // other way round, each side could miss the other and recv() would block for good.
    _waiting_flag.store(true);
    if (!is_stopped() && !_going_flag.load()) {
      _observer.send(evt);
      posted_flag = true;
    }
  }
  if (posted_flag) {
    // Waits outside the lock, since stop() and post() need _post_mutex in the meantime.
    task::Event answer = _port.recv();
    _waiting_flag.store(false);
    // During a stop the received event may be the destructor's empty one, so it is not handed on,
    // even if it was a real answer.
    if (!_going_flag.load(std::memory_order_acquire)) {
      return answer;
    }
  } else {
    _waiting_flag.store(false);
    evt.return_cell();
  }
  task::Event* const neutral_ptr = make_neutral_answer(kind);
  task::Event neutral;
  if (neutral_ptr != nullptr) {
    // Copied before the cell goes back. For a kind without an answer the event stays empty.
    neutral = *neutral_ptr;
    neutral_ptr->return_cell();
  }
  return neutral;
}

// Each case has to hold the same values, in the same order, as the answer of the kind's handler,
// because the waiting method pops them without looking. A new kind that answers needs a case here
// too.
task::Event* Engine::make_neutral_answer(EventType kind) {
  task::Event* evt_ptr = nullptr;
  switch (kind) {
    case EventType_GUI_CREATE_WINDOW:
    case EventType_GUI_CREATE_IMAGE:
    case EventType_GUI_CREATE_CLICK_ZONE:
    case EventType_GUI_CREATE_SCROLL_IMAGE:
    case EventType_GUI_CREATE_BUTTON:
    case EventType_GUI_CREATE_FLIP_FLOP:
    case EventType_GUI_CREATE_TEXT_INPUT:
    case EventType_GUI_CREATE_TEXT_LABEL:
    case EventType_GUI_CREATE_PROGRESS:
    case EventType_GUI_WAIT_SIGNAL:
      evt_ptr = task::Event::get("zolt::pinst::Engine::make_neutral_answer()");
      // Reference 0, which stands for no widget.
      evt_ptr->push(int(0));
      break;
    case EventType_GUI_GET_TEXT:
      evt_ptr = task::Event::get("zolt::pinst::Engine::make_neutral_answer()");
      evt_ptr->push(std::string());
      break;
    case EventType_GUI_SYNCHRONIZE:
    case EventType_SYS_DIALOG_OK:
      evt_ptr = task::Event::get("zolt::pinst::Engine::make_neutral_answer()");
      // Their callers pop nothing; the answer only ends the wait.
      break;
    case EventType_SYS_DIRECTORY_SELECTOR:
      evt_ptr = task::Event::get("zolt::pinst::Engine::make_neutral_answer()");
      // Status 1 with an empty path, the same as a chooser that the user cancelled.
      evt_ptr->push(int(1));
      evt_ptr->push(std::string());
      break;
    case EventType_REQ_AUTHORIZE:
      evt_ptr = task::Event::get("zolt::pinst::Engine::make_neutral_answer()");
      evt_ptr->push(int(errAuthorizationCanceled));
      break;
    default:
      // Kinds that are only posted have no answer to imitate.
      break;
  }
  return evt_ptr;
}

void Engine::process(task::Event& evt) {
  typedef task::Event* (Engine::*Handler)(task::Event&);
  // Indexed by the kind, so the order must be that of EventType. With too few entries the rest of
  // the array would be null member pointers, and calling one is undefined.
  static const Handler handler_arr[EventType_NBR_ELT] = {
    &Engine::process_gui_create_window,
    &Engine::process_gui_create_image,
    &Engine::process_gui_create_click_zone,
    &Engine::process_gui_create_scroll_image,
    &Engine::process_gui_create_button,
    &Engine::process_gui_create_flip_flop,
    &Engine::process_gui_create_text_input,
    &Engine::process_gui_create_text_label,
    &Engine::process_gui_create_progress,
    &Engine::process_gui_set_next_focus,
    &Engine::process_gui_set_image,
    &Engine::process_gui_set_flip_flop,
    &Engine::process_gui_set_text,
    &Engine::process_gui_get_text,
    &Engine::process_gui_progress_stop_glowing,
    &Engine::process_gui_synchronize,
    &Engine::process_gui_wait_signal,
    &Engine::process_gui_release,
    &Engine::process_sys_dialog_ok,
    &Engine::process_sys_directory_selector,
    &Engine::process_priv_authorize,
    &Engine::process_priv_progress,
  };
  const EventType kind = evt.pop<EventType>();
  // Tested before the kind is used as an index.
  if (int(kind) < 0 || int(kind) >= EventType_NBR_ELT) {
    ZOLT_LOG_WARNING("pinst Engine::process(): request of unknown kind %1% ignored", int(kind));
    return;
  }
  task::Event* const answer_ptr = (this->*handler_arr[kind])(evt);
  // A null answer means that nobody waits, or, for a wait for a signal, that signal() will answer
  // later.
  if (answer_ptr != nullptr) {
    _port.send(*answer_ptr);
  }
}

// GUI-thread handlers

int Engine::take_widget_ref(const char* kind_0) {
  // Without a current window no number is used up, and the caller makes no widget. Numbers only go
  // up, so a released reference is not given to another widget.
  if (_current_window_ptr == nullptr) {
    ZOLT_LOG_ERROR("pinst Engine: no current window for the %1%; nothing made, reference 0", kind_0);
    return 0;
  }
  return ++_last_ref;
}

task::Event* Engine::make_ref_answer(int ref) {
  task::Event* const answer_ptr = task::Event::get("zolt::pinst::Engine::make_ref_answer()");
  answer_ptr->push(ref);
  return answer_ptr;
}

// The widget is in the map at once, so calls that set its text or picture find it before it is
// shown. The command holds the reference, not the pointer, because the widget may be gone by the
// time the command is carried out.
void Engine::enqueue_create(WidgetBase* widget_ptr) {
  _widget_map[widget_ptr->get_ref()] = widget_ptr;
  _command_arr.push_back(GuiCommand { Command_SHOW, widget_ptr->get_ref() });
}

// Null for 0, for an unknown reference and for a widget already deleted, so a late call from the
// script is harmless.
WidgetBase* Engine::find_widget(int ref) const {
  const auto it = _widget_map.find(ref);
  return it == _widget_map.end() ? nullptr : it->second;
}

task::Event* Engine::process_gui_create_window(task::Event& evt) {
  const std::string title = evt.pop<std::string>();
  const int width = evt.pop<int>();
  const int height = evt.pop<int>();
  // Takes a number directly, since a window needs no current window. An earlier window stays in
  // the map and on screen; it just receives no further widgets.
  const int ref = ++_last_ref;
  WidgetWindow* const window_ptr = new WidgetWindow(title);
  window_ptr->bind(*this, ref);
  window_ptr->layout(width, height);
  _current_window_ptr = window_ptr;
  enqueue_create(window_ptr);
  return make_ref_answer(ref);
}

// Image, button, flip-flop: a picture at a point.
template <class W>
task::Event* Engine::process_create_at(task::Event& evt, const char* kind_0) {
  const std::string path = evt.pop<std::string>();
  const int x = evt.pop<int>();
  const int y = evt.pop<int>();
  const int ref = take_widget_ref(kind_0);
  if (ref != 0) {
    W* const widget_ptr = new W;
    // Has to come before enqueue_create(), which files the widget under its own reference.
    widget_ptr->bind(*this, ref);
    widget_ptr->dress(path);
    widget_ptr->layout(x, y);
    enqueue_create(widget_ptr);
  }
  return make_ref_answer(ref);
}

task::Event* Engine::process_gui_create_image(task::Event& evt) { return process_create_at<WidgetImage>(evt, "image"); }

task::Event* Engine::process_gui_create_click_zone(task::Event& evt) {
  int v[4];
  for (int& i : v) {
    i = evt.pop<int>();
  }
  const int ref = take_widget_ref("click zone");
  if (ref != 0) {
    WidgetClickZone* const widget_ptr = new WidgetClickZone;
    widget_ptr->bind(*this, ref);
    // In the order sent: x, y, width, height.
    widget_ptr->layout(v[0], v[1], v[2], v[3]);
    enqueue_create(widget_ptr);
  }
  return make_ref_answer(ref);
}

task::Event* Engine::process_gui_create_scroll_image(task::Event& evt) {
  const std::string path = evt.pop<std::string>();
  const std::string scroll = evt.pop<std::string>();
  // x, y, width, height, scroll-bar width, then the thumb's centre x, y, width, height.
  int v[9];
  for (int& i : v) {
    i = evt.pop<int>();
  }
  const int ref = take_widget_ref("scroll image");
  if (ref != 0) {
    WidgetScrollImage* const widget_ptr = new WidgetScrollImage;
    widget_ptr->bind(*this, ref);
    widget_ptr->dress(path, scroll, v[5], v[6], v[7], v[8]);
    widget_ptr->layout(v[0], v[1], v[2], v[3], v[4]);
    enqueue_create(widget_ptr);
  }
  return make_ref_answer(ref);
}

task::Event* Engine::process_gui_create_button(task::Event& evt) { return process_create_at<WidgetButton>(evt, "button"); }

task::Event* Engine::process_gui_create_flip_flop(task::Event& evt) {
  return process_create_at<WidgetFlipFlop>(evt, "flip-flop");
}

task::Event* Engine::process_gui_create_text_input(task::Event& evt) {
  const std::string path = evt.pop<std::string>();
  // First the centre of the nine-piece picture as x, y, width and height, for dress(); then the
  // field's own place in the same order, for layout().
  int v[8];
  for (int& i : v) {
    i = evt.pop<int>();
  }
  const std::string font_name = evt.pop<std::string>();
  const int font_size = evt.pop<int>();
  const int ref = take_widget_ref("text field");
  if (ref != 0) {
    WidgetTextField* const widget_ptr = new WidgetTextField;
    widget_ptr->bind(*this, ref);
    widget_ptr->dress(path, v[0], v[1], v[2], v[3], font_name, font_size);
    widget_ptr->layout(v[4], v[5], v[6], v[7]);
    enqueue_create(widget_ptr);
  }
  return make_ref_answer(ref);
}

task::Event* Engine::process_gui_create_text_label(task::Event& evt) {
  // The four numbers come before the texts, as api_gui_create_text_label() pushes them.
  int v[4];
  for (int& i : v) {
    i = evt.pop<int>();
  }
  const std::string text = evt.pop<std::string>();
  const std::string font_name = evt.pop<std::string>();
  const int font_size = evt.pop<int>();
  const int ref = take_widget_ref("label");
  if (ref != 0) {
    WidgetLabel* const widget_ptr = new WidgetLabel;
    widget_ptr->bind(*this, ref);
    widget_ptr->dress(font_name, font_size);
    widget_ptr->layout(v[0], v[1], v[2], v[3]);
    widget_ptr->set_text(text);
    enqueue_create(widget_ptr);
  }
  return make_ref_answer(ref);
}

task::Event* Engine::process_gui_create_progress(task::Event& evt) {
  const std::string path = evt.pop<std::string>();
  int v[8];
  for (int& i : v) {
    i = evt.pop<int>();
  }
  const int ref = take_widget_ref("progress bar");
  if (ref != 0) {
    WidgetProgress* const widget_ptr = new WidgetProgress;
    widget_ptr->bind(*this, ref);
    widget_ptr->dress(path, v[0], v[1], v[2], v[3]);
    widget_ptr->layout(v[4], v[5], v[6], v[7]);
    // A reference rather than a pointer: once the bar is deleted, the lookup in
    // process_priv_progress() simply finds nothing. A later bar takes over from an earlier one.
    _progress_ref = ref;
    enqueue_create(widget_ptr);
  }
  return make_ref_answer(ref);
}

task::Event* Engine::process_gui_set_next_focus(task::Event& evt) {
  const int ref = evt.pop<int>();
  const int next_ref = evt.pop<int>();
  kiva::WidgetKeyboardFocusBase* const focus_ptr = find<kiva::WidgetKeyboardFocusBase>(ref);
  kiva::WidgetKeyboardFocusBase* const next_ptr = find<kiva::WidgetKeyboardFocusBase>(next_ref);
  // Both widgets must exist and be able to take the keyboard focus; otherwise the focus chain
  // stays as it was.
  if (focus_ptr != nullptr && next_ptr != nullptr) {
    focus_ptr->bind_next_keyboard_focus(*next_ptr);
  }
  return nullptr;
}

task::Event* Engine::process_gui_set_image(task::Event& evt) {
  const int ref = evt.pop<int>();
  const std::string path = evt.pop<std::string>();
  // A reference to another type of widget is ignored. Only the picture is replaced; layout() is
  // not called again.
  if (WidgetImage* const image_ptr = find<WidgetImage>(ref)) {
    image_ptr->dress(path);
  }
  return nullptr;
}

task::Event* Engine::process_gui_set_flip_flop(task::Event& evt) {
  const int ref = evt.pop<int>();
  const bool on_flag = evt.pop<bool>();
  if (WidgetFlipFlop* const flip_ptr = find<WidgetFlipFlop>(ref)) {
    flip_ptr->set(on_flag);
  }
  return nullptr;
}

task::Event* Engine::process_gui_set_text(task::Event& evt) {
  const int ref = evt.pop<int>();
  const std::string text = evt.pop<std::string>();
  // Only a text field takes a new text; a label keeps the one it was made with.
  if (WidgetTextField* const field_ptr = find<WidgetTextField>(ref)) {
    field_ptr->set_text(text);
  }
  return nullptr;
}

task::Event* Engine::process_gui_get_text(task::Event& evt) {
  const WidgetTextField* const field_ptr = find<WidgetTextField>(evt.pop<int>());
  task::Event* const answer_ptr = task::Event::get("zolt::pinst::Engine::process_gui_get_text()");
  // An unknown reference still gets an answer, an empty text, because the script thread is blocked
  // until one arrives.
  answer_ptr->push(field_ptr == nullptr ? std::string() : field_ptr->get_text());
  return answer_ptr;
}

task::Event* Engine::process_gui_progress_stop_glowing(task::Event& evt) {
  if (WidgetProgress* const progress_ptr = find<WidgetProgress>(evt.pop<int>())) {
    progress_ptr->stop_glowing();
  }
  return nullptr;
}

task::Event* Engine::process_gui_synchronize(task::Event& /*evt*/) {
  // Commands queued by what this does (none today) wait for the next synchronisation.
  std::vector<GuiCommand> command_arr;
  // The loop walks a local list, so a command pushed to _command_arr meanwhile cannot invalidate
  // its iterator. Commands keep their order: with 5 and 6 created and 5 released, 5 is shown, 6 is
  // shown and then 5 is deleted.
  command_arr.swap(_command_arr);
  for (const GuiCommand& cmd : command_arr) {
    const auto it = _widget_map.find(cmd.ref);
    // The reference was unknown, or an earlier command has already deleted the widget, as when one
    // is released twice.
    if (it == _widget_map.end()) {
      continue;
    }
    if (cmd.command == Command_SHOW) {
      it->second->show();
    } else {
      WidgetBase* const widget_ptr = it->second;
      // Taken out of the map first, as in destroy_widgets(), so that no lookup meets a
      // half-destroyed widget.
      _widget_map.erase(it);
      delete widget_ptr;
    }
  }
  return task::Event::get("zolt::pinst::Engine::process_gui_synchronize()");
}

task::Event* Engine::process_gui_wait_signal(task::Event& /*evt*/) {
  // Answered by the first signal from now on.
  _wait_signal_flag = true;
  // No answer yet, so the script stays blocked while the GUI loop goes on. A signal from before
  // this point was not kept and does not count.
  return nullptr;
}

task::Event* Engine::process_gui_release(task::Event& evt) {
  const int ref = evt.pop<int>();
  // Released, the current window takes no more widgets, though it stays up until the
  // synchronisation.
  WidgetBase* const widget_ptr = find_widget(ref);
  if (widget_ptr != nullptr && widget_ptr == static_cast<WidgetBase*>(_current_window_ptr)) {
    // Until the script creates another window, take_widget_ref() refuses new widgets with
    // reference 0.
    _current_window_ptr = nullptr;
  }
  // Queued even when the reference is unknown; the synchronisation skips it then.
  _command_arr.push_back(GuiCommand { Command_RELEASE, ref });
  return nullptr;
}

task::Event* Engine::process_sys_dialog_ok(task::Event& evt) {
  const std::string title = evt.pop<std::string>();
  const std::string message = evt.pop<std::string>();
  const std::string button = evt.pop<std::string>();
  // The strings made below are used only until the drain, so the pool has to outlive the panel.
  NSAutoreleasePool* const pool_ptr = NSAutoreleasePool::alloc()->init();
  NSString* const title_ptr = NSString::zw_make(title);
  NSString* const message_ptr = NSString::zw_make(message);
  NSString* const button_ptr = NSString::zw_make(button);
  // The message goes in as the argument of "%@": a "%" of the script's text is shown as it is.
  NSString* const format_ptr = NSString::zw_make("%@");
  if (title_ptr != nullptr && message_ptr != nullptr && button_ptr != nullptr && format_ptr != nullptr) {
    NSRunAlertPanel(title_ptr, format_ptr, button_ptr, nullptr, nullptr, message_ptr);
  } else {
    ZOLT_LOG_ERROR("pinst Engine: the dialog \"%1%\" could not be made", title.c_str());
  }
  pool_ptr->drain();
  // Answered even when the panel could not be made, or the script thread would wait for ever.
  return task::Event::get("zolt::pinst::Engine::process_sys_dialog_ok()");
}

task::Event* Engine::process_sys_directory_selector(task::Event& evt) {
  const std::string title = evt.pop<std::string>();
  const std::string path = evt.pop<std::string>();
  DirectorySelector selector;
  selector.set_dir_path(path);
  selector.set_title(title);
  const int status = selector.select_directory();
  if (status < 0) {
    ZOLT_LOG_ERROR("DirectorySelector failed with error %1%", status);
  }
  task::Event* const answer_ptr = task::Event::get("zolt::pinst::Engine::process_sys_directory_selector()");
  answer_ptr->push(status);
  // The path is pushed in each case, empty unless a folder was chosen, because
  // api_sys_directory_selector() pops both values whatever the status.
  answer_ptr->push(status == 0 ? selector.get_dir_path() : std::string());
  return answer_ptr;
}

task::Event* Engine::process_priv_authorize(task::Event& /*evt*/) {
  task::Event* const answer_ptr = task::Event::get("zolt::pinst::Engine::process_priv_authorize()");
  // Done on the GUI thread while the thread that called req_authorize() waits for the status.
  answer_ptr->push(_privileged_op.authorize());
  return answer_ptr;
}

task::Event* Engine::process_priv_progress(task::Event& evt) {
  const float progress = evt.pop<float>();
  // The bar made last, as long as it lives.
  if (WidgetProgress* const progress_ptr = find<WidgetProgress>(_progress_ref)) {
    progress_ptr->set(progress);
  }
  if (_progress_listener) {
    // Told even when there is no bar to move.
    _progress_listener(progress);
  }
  return nullptr;
}

// Requests of the script binding

int Engine::api_gui_create_window(const std::string& title, int width, int height) {
  // Values are popped in the order they are pushed, so this order and these types must match
  // process_gui_create_window(). The same holds between each method below and its handler.
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_CREATE_WINDOW);
  evt.push(title);
  evt.push(width);
  evt.push(height);
  return request(evt, EventType_GUI_CREATE_WINDOW).pop<int>();
}

int Engine::api_gui_create_image(const std::string& path, int x, int y) {
  return create_at(__PRETTY_FUNCTION__, EventType_GUI_CREATE_IMAGE, path, x, y);
}

int Engine::api_gui_create_click_zone(int x, int y, int width, int height) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_CREATE_CLICK_ZONE);
  for (int v : { x, y, width, height }) {
    evt.push(v);
  }
  return request(evt, EventType_GUI_CREATE_CLICK_ZONE).pop<int>();
}

int Engine::api_gui_create_scroll_image(const std::string& path, const std::string& scroll, int x, int y, int width,
                                        int height, int scroll_bar_width, int sprung_x, int sprung_y, int sprung_width,
                                        int sprung_height) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_CREATE_SCROLL_IMAGE);
  evt.push(path);
  evt.push(scroll);
  // The handler reads these into one array by position: the first five go to layout(), the last
  // four to dress().
  for (int v : { x, y, width, height, scroll_bar_width, sprung_x, sprung_y, sprung_width, sprung_height }) {
    evt.push(v);
  }
  return request(evt, EventType_GUI_CREATE_SCROLL_IMAGE).pop<int>();
}

int Engine::api_gui_create_button(const std::string& path, int x, int y) {
  return create_at(__PRETTY_FUNCTION__, EventType_GUI_CREATE_BUTTON, path, x, y);
}

int Engine::api_gui_create_flip_flop(const std::string& path, int x, int y) {
  return create_at(__PRETTY_FUNCTION__, EventType_GUI_CREATE_FLIP_FLOP, path, x, y);
}

int Engine::api_gui_create_text_input(const std::string& path, int sprung_x, int sprung_y, int sprung_width,
                                      int sprung_height, int x, int y, int width, int height,
                                      const std::string& font_name, int font_size) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_CREATE_TEXT_INPUT);
  evt.push(path);
  // The picture's centre goes before the field's place; swapped, the handler would take one for
  // the other, as both are four plain numbers.
  for (int v : { sprung_x, sprung_y, sprung_width, sprung_height, x, y, width, height }) {
    evt.push(v);
  }
  evt.push(font_name);
  evt.push(font_size);
  return request(evt, EventType_GUI_CREATE_TEXT_INPUT).pop<int>();
}

int Engine::api_gui_create_text_label(int x, int y, int width, int height, const std::string& text,
                                      const std::string& font_name, int font_size) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_CREATE_TEXT_LABEL);
  for (int v : { x, y, width, height }) {
    evt.push(v);
  }
  evt.push(text);
  evt.push(font_name);
  evt.push(font_size);
  return request(evt, EventType_GUI_CREATE_TEXT_LABEL).pop<int>();
}

int Engine::api_gui_create_progress(const std::string& path, int sprung_x, int sprung_y, int sprung_width,
                                    int sprung_height, int x, int y, int width, int height) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_CREATE_PROGRESS);
  evt.push(path);
  for (int v : { sprung_x, sprung_y, sprung_width, sprung_height, x, y, width, height }) {
    evt.push(v);
  }
  return request(evt, EventType_GUI_CREATE_PROGRESS).pop<int>();
}

void Engine::api_gui_set_next_focus(int ref, int next_ref) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_SET_NEXT_FOCUS);
  evt.push(ref);
  evt.push(next_ref);
  // Returns before the GUI thread has done anything, so the script is not told of a reference that
  // does not fit.
  post(evt);
}

void Engine::api_gui_set_image(int ref, const std::string& path) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_SET_IMAGE);
  evt.push(ref);
  evt.push(path);
  post(evt);
}

void Engine::api_gui_set_flip_flop(int ref, bool on_flag) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_SET_FLIP_FLOP);
  evt.push(ref);
  evt.push(on_flag);
  post(evt);
}

void Engine::api_gui_set_text(int ref, const std::string& text) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_SET_TEXT);
  evt.push(ref);
  evt.push(text);
  post(evt);
}

std::string Engine::api_gui_get_text(int ref) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_GET_TEXT);
  evt.push(ref);
  // Blocks until the GUI thread has read the field. An empty result can also mean an unknown
  // reference or a stopping engine.
  return request(evt, EventType_GUI_GET_TEXT).pop<std::string>();
}

void Engine::api_gui_progress_stop_glowing(int ref) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_PROGRESS_STOP_GLOWING);
  evt.push(ref);
  post(evt);
}

void Engine::api_gui_synchronize() {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_SYNCHRONIZE);
  // The answer holds nothing to pop; the request is there to hold the script until the queued
  // shows and releases have been carried out.
  request(evt, EventType_GUI_SYNCHRONIZE);
}

int Engine::api_gui_wait_signal() {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_WAIT_SIGNAL);
  // The reference of the widget that signalled, or 0 when the engine stops first. Script loops
  // around this call need to expect the 0.
  return request(evt, EventType_GUI_WAIT_SIGNAL).pop<int>();
}

void Engine::api_gui_release(int ref) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_RELEASE);
  evt.push(ref);
  // The widget stays alive and visible until the next api_gui_synchronize().
  post(evt);
}

void Engine::api_sys_dialog_ok(const std::string& title, const std::string& message, const std::string& button) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_SYS_DIALOG_OK);
  evt.push(title);
  evt.push(message);
  evt.push(button);
  // Blocks the script until the user has closed the dialog.
  request(evt, EventType_SYS_DIALOG_OK);
}

int Engine::api_sys_directory_selector(const std::string& title, std::string& path) {
  std::string expanded;
  bool expanded_flag = false;
  const int exp_ret = PathExpander::expand_platform(expanded, path, expanded_flag);
  if (exp_ret != 0) {
    ZOLT_LOG_ERROR("Error expanding %1%", path.c_str());
    // The chooser is not opened, and the caller's path stays as it was.
    return exp_ret;
  }
  if (expanded_flag) {
    path = expanded;
  }
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_SYS_DIRECTORY_SELECTOR);
  evt.push(title);
  evt.push(path);
  task::Event answer = request(evt, EventType_SYS_DIRECTORY_SELECTOR);
  const int status = answer.pop<int>();
  // Overwrites the caller's path in each case: with the folder for status 0, and with an empty
  // string after a cancel or an error.
  path = answer.pop<std::string>();
  return status;
}

int Engine::req_authorize() {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_REQ_AUTHORIZE);
  // Gives errAuthorizationCanceled when the engine is stopping, so the caller sees a refusal and
  // not a success.
  return request(evt, EventType_REQ_AUTHORIZE).pop<int>();
}

void Engine::notify_progress(float progress) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_NOTIFY_PROGRESS);
  evt.push(progress);
  // Posted without waiting, so the work that reports its progress is not held up by the drawing.
  post(evt);
}

// Services without the GUI thread

void Engine::api_sys_sleep(double seconds) {
  // A stopped engine's script only runs to its end: it is woken, and sleeps no more. A signal
  // left over from a wake-up is harmless.
  if (std::isfinite(seconds) && seconds > 0 && !is_stopped() && !_going_flag.load(std::memory_order_acquire)) {
    // A signal from stop() or do_stop() ends the wait early, which a plain sleep could not do.
    _sleep_sync.wait(seconds);
  }
}

// Asks for the three parts separately; 10.13.6 gives 10, 13 and 6. On an error the parts read so
// far are already set and the others keep their values.
int Engine::api_sys_get_os_version(long& major, long& minor, long& patch) {
  const OSType sel_arr[3] = { gestaltSystemVersionMajor, gestaltSystemVersionMinor, gestaltSystemVersionBugFix };
  long* const out_arr[3] = { &major, &minor, &patch };
  for (int i = 0; i < 3; ++i) {
    SInt32 val = 0;
    const OSErr err = Gestalt(sel_arr[i], &val);
    if (err != noErr) {
      return err;
    }
    *out_arr[i] = val;
  }
  return 0;
}

bool Engine::api_sys_check_dir_path(const std::string& path) {
  if (path.empty()) {
    return false;
  }
  const sys::FileRefSPtr ref = sys::FileRefFactory::from_utf8_path(path);
  // False as well for a path that gives no reference and for one that leads to a file.
  return ref.get() != nullptr && ref->is_directory();
}

bool Engine::api_sys_expand_path(const std::string& path, std::string& out) {
  bool expanded_flag = false;
  if (PathExpander::expand_platform(out, path, expanded_flag) != 0) {
    return false;
  }
  // Tested after the platform expansion, so a "~" that it leaves or brings in is resolved too.
  // Only the user's own home is handled: "~/Music" matches, "~other/Music" does not and stays
  // unchanged.
  if (out == "~" || out.compare(0, 2, "~/") == 0) {
    const sys::FileRefSPtr home = sys::FileRefFactory::from_folder_type(kUserDomain, kCurrentUserFolderType);
    std::string home_path;
    try {
      home_path = home.get() != nullptr ? home->to_utf8_path() : std::string();
    } catch (...) {
      // A home folder that cannot be turned into a path counts as none, and the call fails below.
      home_path.clear();
    }
    // Keeps the join from doubling the slash: "/Users/me/" becomes "/Users/me", and "~/Music" then
    // gives "/Users/me/Music". The size test leaves a lone "/" in place.
    while (home_path.size() > 1 && home_path.back() == '/') {
      home_path.pop_back();
    }
    if (home_path.empty()) {
      return false;
    }
    out = home_path + out.substr(1);
  }
  return true;
}

// The script's text is an argument and not the format, so a "%" in it is not read as a
// placeholder.
void Engine::api_console_log(const std::string& text) { ZOLT_LOG_INFO("V8: %1%", text.c_str()); }

void Engine::api_console_error(const std::string& text) { ZOLT_LOG_INFO("V8: %1%", text.c_str()); }

void Engine::api_console_warning(const std::string& text) { ZOLT_LOG_INFO("V8: %1%", text.c_str()); }

void Engine::api_inst_describe(const std::string& pack, const std::string& path, const std::string& rsrc,
                               const std::string& rc_id, const std::string& rights, long weight) {
  // Goes straight to the install sequence on the calling thread, with no event and no answer, as
  // do the substitution and the erase below.
  _install_sequence.push_install_command(pack, path, rsrc, rc_id, rights, weight);
}

void Engine::api_inst_substitute(const std::string& pattern, const std::string& replacement) {
  _install_sequence.set_replacement(pattern, replacement);
}

void Engine::api_inst_trash(const std::string& pack, const std::string& path) {
  _install_sequence.push_erase_command(pack, path);
}

// Runs on the calling thread and not through request(), which leaves the GUI thread free to handle
// the events that notify_progress() posts.
bool Engine::api_inst_install(const std::vector<std::string>& pack_arr) { return _install_sequence.install(pack_arr); }

// Addresses

void Engine::expand(ExpandedRsrc& rsrc, const std::string& address) {
  if (address.compare(0, prefix_len, rsrc_prefix_0) == 0) {
    rsrc.type = RsrcType_RESOURCE;
    rsrc.path = address.substr(prefix_len);
  } else if (address.compare(0, prefix_len, file_prefix_0) == 0) {
    rsrc.type = RsrcType_FILE;
    rsrc.path = address.substr(prefix_len);
  } else {
    rsrc.type = RsrcType_NONE;
    rsrc.path = address;
  }
}

void Engine::signal(WidgetBase& widget) {
  // Called for each signal, whether or not the script is waiting for one.
  if (_signal_listener) {
    _signal_listener(widget.get_ref());
  }
  if (!_wait_signal_flag) {
    return;
  }
  // Cleared before the answer goes out, so one wait gets one answer. A second answer would stay in
  // _port and be taken by the next request for its own.
  _wait_signal_flag = false;
  _port.send(*make_ref_answer(widget.get_ref()));
}

// Reads from the application's resources or from a local file; no network is involved. An address
// with neither prefix is refused with -1.
int Engine::download_to_memory(std::vector<archi::UByte>& data, const std::string& address) {
  ExpandedRsrc rsrc;
  expand(rsrc, address);
  switch (rsrc.type) {
    case RsrcType_RESOURCE:
      return sys::ResourceLoader::use_instance().load(data, rsrc.path) ? 0 : -1;
    case RsrcType_FILE:
      return read_file(data, rsrc.path);
    default:
      return -1;
  }
}

// Runs on the calling thread and waits for the loaded script to finish. Gives -1 when nothing
// could be read, otherwise the result of V8Wrapper::run(), where 0 is success.
int Engine::api_execute_js(const std::string& address) {
  std::vector<archi::UByte> data;
  const bool read_flag = (download_to_memory(data, address) == 0);
  if (!read_flag) {
    ExpandedRsrc rsrc;
    // Expanded again only to choose the log text; the result of the read is already settled.
    expand(rsrc, address);
    if (rsrc.type == RsrcType_RESOURCE) {
      ZOLT_LOG_ERROR("api_execute_js : can't find %1%", address.c_str());
    }
  }
  int ret = -1;
  // An empty resource loads without an error but counts as not found here. An empty file has
  // already been refused by read_file().
  if (!read_flag || data.empty()) {
    ZOLT_LOG_ERROR("resource '%1%' not found", address.c_str());
  } else {
    ret = V8Wrapper::use_instance().run(std::string(data.begin(), data.end()));
  }
  if (ret != 0) {
    ZOLT_LOG_ERROR("api_execute_js : error executing %1%", address.c_str());
  }
  return ret;
}

}  // namespace zolt::pinst
