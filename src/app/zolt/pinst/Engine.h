// The installer's engine thread: it boots the install scripts ("bootstrap.js") and carries their
// requests to the GUI thread. A request is a typed event posted to the engine's observer on the
// GUI run loop; the requests that answer block the engine thread on the engine's port until the
// GUI thread sends the answer back.
//
// On the GUI thread the engine owns the widgets the scripts made, by reference (1, 2, ... never
// given twice); it shows and destroys them when the script synchronises. A widget asked for
// while there is no current window (none made yet, or the current one released) is not made:
// the request is logged and answered with reference 0, which names no widget.
//
// Shutdown: after stop() no request reaches the GUI thread any more and every later request is
// answered at once with a neutral answer (reference 0, empty text, folder status 1, the
// authorisation cancelled). Destroying a running engine posts a final answer to its port,
// terminates the running script and joins the thread.
#pragma once

#include "zolt/archi/def.h"
#include "zolt/pinst/InstallSequence.h"
#include "zolt/pinst/PrivilegedOp.h"
#include "zolt/sys/carbon/ThreadBase.h"
#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/task/Observer.h"
#include "zolt/task/Port.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zolt::task {
class Event;
}

namespace zolt::pinst {

class WidgetBase;
class WidgetWindow;

class Engine : public sys::ThreadBase {
public:
  enum EventType : int32_t {
    EventType_GUI_CREATE_WINDOW = 0,
    EventType_GUI_CREATE_IMAGE,
    EventType_GUI_CREATE_CLICK_ZONE,
    EventType_GUI_CREATE_SCROLL_IMAGE,
    EventType_GUI_CREATE_BUTTON,
    EventType_GUI_CREATE_FLIP_FLOP,
    EventType_GUI_CREATE_TEXT_INPUT,
    EventType_GUI_CREATE_TEXT_LABEL,
    EventType_GUI_CREATE_PROGRESS,
    EventType_GUI_SET_NEXT_FOCUS,
    EventType_GUI_SET_IMAGE,
    EventType_GUI_SET_FLIP_FLOP,
    EventType_GUI_SET_TEXT,
    EventType_GUI_GET_TEXT,
    EventType_GUI_PROGRESS_STOP_GLOWING,
    EventType_GUI_SYNCHRONIZE,
    EventType_GUI_WAIT_SIGNAL,
    EventType_GUI_RELEASE,
    EventType_SYS_DIALOG_OK,
    EventType_SYS_DIRECTORY_SELECTOR,
    EventType_REQ_AUTHORIZE,
    EventType_NOTIFY_PROGRESS,

    EventType_NBR_ELT
  };

  // Address forms of scripts and pictures.
  enum RsrcType { RsrcType_NONE = 0, RsrcType_FILE = 1, RsrcType_RESOURCE = 2 };

  // A show or release waiting for the script's next synchronisation.
  enum Command { Command_SHOW = 0, Command_RELEASE = 1 };
  struct GuiCommand {
    int command = Command_SHOW;
    int ref = 0;
  };

  struct ExpandedRsrc {
    std::string path;
    int type = RsrcType_NONE;
  };

  // Files read whole are below this size.
  static constexpr archi::Int64 _max_file_size = archi::Int64(1) << 30;

  Engine();
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Starts the engine thread; 0 when it started.
  int run();
  // Detaches the observer from the GUI run loop: later requests are answered at once and the
  // script sleeps no more.
  void stop();
  // The user quit: the install, running or to come, stops after the file being written (the
  // engine's destruction cancels too). True when an install was running.
  bool cancel_install();
  bool is_stopped() const { return _stopped_flag.load(std::memory_order_acquire); }
  // The boot script ended early (it threw, did not compile or was terminated) while nobody
  // asked the engine to stop; the user was told in an alert.
  bool has_failed() const { return _failed_flag.load(std::memory_order_acquire); }
  // Engine thread: the boot script cannot go on; the user is told why in an alert (answered at
  // once when the engine is stopped).
  void tell_boot_failure(const std::string& failure);

  // GUI thread: one request; its answer, for the kinds that answer, goes to the port. Kinds
  // outside the table are ignored.
  void process(task::Event& evt);

  PrivilegedOp& use_privileged_op() { return _privileged_op; }
  InstallSequence& use_install_sequence() { return _install_sequence; }

  // GUI thread: also told each install progress (0..1), beside the progress widget. Set before
  // the engine runs.
  void set_progress_listener(std::function<void(float)> listener) { _progress_listener = std::move(listener); }

  // GUI thread: the window new widgets go into; null when there is none. A window going, or
  // released by the script, leaves none current.
  WidgetWindow* get_current_window() const { return _current_window_ptr; }
  void set_current_window(WidgetWindow* window_ptr) { _current_window_ptr = window_ptr; }
  // GUI thread: a widget was clicked or toggled. When the script waits for a signal, the wait
  // ends with the widget's reference; otherwise the click is lost. The listener, set before
  // the engine runs, is told every signal.
  void signal(WidgetBase& widget);
  void set_signal_listener(std::function<void(int)> listener) { _signal_listener = std::move(listener); }
  // GUI thread: registers a widget made for a script and queues its showing.
  void enqueue_create(WidgetBase* widget_ptr);
  // GUI thread: the widget of a reference not yet destroyed; null otherwise.
  WidgetBase* find_widget(int ref) const;
  // GUI thread: the script waits for a signal.
  bool is_waiting_signal() const { return _wait_signal_flag; }

  // Requests of the script binding, on the engine thread.
  int api_gui_create_window(const std::string& title, int width, int height);
  int api_gui_create_image(const std::string& path, int x, int y);
  int api_gui_create_click_zone(int x, int y, int width, int height);
  int api_gui_create_scroll_image(const std::string& path, const std::string& scroll, int x, int y, int width, int height,
                                  int scroll_bar_width, int sprung_x, int sprung_y, int sprung_width, int sprung_height);
  int api_gui_create_button(const std::string& path, int x, int y);
  int api_gui_create_flip_flop(const std::string& path, int x, int y);
  int api_gui_create_text_input(const std::string& path, int sprung_x, int sprung_y, int sprung_width, int sprung_height,
                                int x, int y, int width, int height, const std::string& font_name, int font_size);
  int api_gui_create_text_label(int x, int y, int width, int height, const std::string& text, const std::string& font_name,
                                int font_size);
  int api_gui_create_progress(const std::string& path, int sprung_x, int sprung_y, int sprung_width, int sprung_height,
                              int x, int y, int width, int height);
  void api_gui_set_next_focus(int ref, int next_ref);
  void api_gui_set_image(int ref, const std::string& path);
  void api_gui_set_flip_flop(int ref, bool on_flag);
  void api_gui_set_text(int ref, const std::string& text);
  std::string api_gui_get_text(int ref);
  void api_gui_progress_stop_glowing(int ref);
  void api_gui_synchronize();
  int api_gui_wait_signal();
  void api_gui_release(int ref);
  void api_sys_dialog_ok(const std::string& title, const std::string& message, const std::string& button);
  // path is expanded for the platform first and then replaced by the chosen folder.
  int api_sys_directory_selector(const std::string& title, std::string& path);
  int req_authorize();
  void notify_progress(float progress);

  void api_sys_sleep(double seconds);
  int api_sys_get_os_version(long& major, long& minor, long& patch);
  bool api_sys_check_dir_path(const std::string& path);
  // The path with its platform folder token replaced by the folder and a leading "~" (alone or
  // before "/") by the user's home folder; false when a folder cannot be found.
  bool api_sys_expand_path(const std::string& path, std::string& out);
  void api_console_log(const std::string& text);
  void api_console_error(const std::string& text);
  void api_console_warning(const std::string& text);
  void api_inst_describe(const std::string& pack, const std::string& path, const std::string& rsrc, const std::string& rc_id,
                         const std::string& rights, long weight);
  void api_inst_substitute(const std::string& pattern, const std::string& replacement);
  void api_inst_trash(const std::string& pack, const std::string& path);
  bool api_inst_install(const std::vector<std::string>& pack_arr);

  // Loads the script of an address and runs it in the running script context; 0 or -1.
  int api_execute_js(const std::string& address);
  // Reads what an address names whole; 0, or -1 (also for an empty file).
  static int download_to_memory(std::vector<archi::UByte>& data, const std::string& address);
  static void expand(ExpandedRsrc& rsrc, const std::string& address);

protected:
  int do_run() override;
  void do_stop() override;

private:
  void boot();

  // Posts a request. A stopped engine posts nothing.
  void post(task::Event& evt);
  // Posts a request and waits for its answer; when the engine is stopped or going, the
  // answer is the neutral one of the kind instead.
  task::Event request(task::Event& evt, EventType kind);
  static task::Event* make_request(const char* name_0, EventType kind);
  // The widgets made from a picture at a point: the reference.
  int create_at(const char* name_0, EventType kind, const std::string& path, int x, int y);
  // The answer given while nothing on the GUI thread answers the kind; null for the kinds that
  // get no answer.
  static task::Event* make_neutral_answer(EventType kind);

  // GUI-thread handlers, by kind: the answer event, or null for the kinds without one.
  task::Event* process_gui_create_window(task::Event& evt);
  task::Event* process_gui_create_image(task::Event& evt);
  task::Event* process_gui_create_click_zone(task::Event& evt);
  task::Event* process_gui_create_scroll_image(task::Event& evt);
  task::Event* process_gui_create_button(task::Event& evt);
  task::Event* process_gui_create_flip_flop(task::Event& evt);
  task::Event* process_gui_create_text_input(task::Event& evt);
  task::Event* process_gui_create_text_label(task::Event& evt);
  task::Event* process_gui_create_progress(task::Event& evt);
  task::Event* process_gui_set_next_focus(task::Event& evt);
  task::Event* process_gui_set_image(task::Event& evt);
  task::Event* process_gui_set_flip_flop(task::Event& evt);
  task::Event* process_gui_set_text(task::Event& evt);
  task::Event* process_gui_get_text(task::Event& evt);
  task::Event* process_gui_progress_stop_glowing(task::Event& evt);
  task::Event* process_gui_synchronize(task::Event& evt);
  task::Event* process_gui_wait_signal(task::Event& evt);
  task::Event* process_gui_release(task::Event& evt);
  task::Event* process_sys_dialog_ok(task::Event& evt);
  task::Event* process_sys_directory_selector(task::Event& evt);
  task::Event* process_priv_authorize(task::Event& evt);
  task::Event* process_priv_progress(task::Event& evt);

  // The next reference for a widget to be made, or 0 (logged) when there is no window to put
  // it in.
  int take_widget_ref(const char* kind_0);
  static task::Event* make_ref_answer(int ref);
  template <class W>
  task::Event* process_create_at(task::Event& evt, const char* kind_0);
  template <class W>
  W* find(int ref) const {
    return dynamic_cast<W*>(find_widget(ref));
  }
  // Destroys what the scripts did not release, newest first.
  void destroy_widgets();

  task::Observer _observer;
  task::Port _port;
  // Orders the engine thread's posts with stop() on the GUI thread.
  std::mutex _post_mutex;
  std::atomic<bool> _stopped_flag { false };
  std::atomic<bool> _failed_flag { false };
  std::atomic<bool> _going_flag { false };
  std::atomic<bool> _waiting_flag { false };  // while a request waits for its answer
  // Wakes a sleeping script when the engine goes.
  sys::ThreadSync _sleep_sync;
  PrivilegedOp _privileged_op;
  InstallSequence _install_sequence;
  std::function<void(float)> _progress_listener;
  std::function<void(int)> _signal_listener;

  // GUI thread only.
  std::map<int, WidgetBase*> _widget_map;
  int _last_ref = 0;
  WidgetWindow* _current_window_ptr = nullptr;
  bool _wait_signal_flag = false;
  std::vector<GuiCommand> _command_arr;
  int _progress_ref = 0;
};

}  // namespace zolt::pinst
