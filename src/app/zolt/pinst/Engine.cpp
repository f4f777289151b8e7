#include "zolt/pinst/Engine.h"

#include "zolt/pinst/Application.h"
#include "zolt/pinst/PathExpander.h"
#include "zolt/pinst/V8Wrapper.h"
#include "zolt/pinst/WidgetBase.h"
#include "zolt/sys/File.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/carbon/ResourceLoader.h"
#include "zolt/task/Event.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/util/Delegate.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Gestalt.h"
#include "platform/security/Authorization.h"

#include <cmath>

namespace zolt::pinst {

namespace {

const char* const rsrc_prefix_0 = "rsrc://";
const char* const file_prefix_0 = "file://";
const size_t prefix_len = 7;

// Reads a whole file; 0, or -1 when a step fails or the length is refused (an empty file too).
int read_file(std::vector<archi::UByte>& data, const std::string& path) {
  sys::File file;
  if (file.open(path.c_str(), sys::File::make_flags(true, false, false, false)) != 0) {
    return -1;
  }
  archi::Int64 len = 0;
  int ret = file.get_length(len);
  if (ret == 0 && (len < 1 || len >= Engine::_max_file_size)) {
    ret = -1;
  }
  if (ret == 0) {
    data.resize(size_t(len));
    ret = file.read(data.data(), long(len));
  }
  const int close_ret = file.close();
  if (ret != 0 || close_ret != 0) {
    data.clear();
    return -1;
  }
  return 0;
}

}  // namespace

Engine::Engine() : _observer("zolt.pinst.Engine"), _privileged_op(*this), _install_sequence(*this) {
  _observer._event_delegate = util::Delegate::make<Engine, task::Event, &Engine::process>(*this);
  task::RunLoopGui::use_instance().add(_observer);
  V8Wrapper::use_instance().bind(*this);
  V8Wrapper::use_instance().allow();
}

Engine::~Engine() {
  stop();
  // Sequentially consistent with the waiting flag: either a request sees this flag and does not
  // wait, or the final answer below is sent.
  _going_flag.store(true);
  V8Wrapper::use_instance().terminate();
  if (_waiting_flag.load()) {
    // Unblocks a request that was posted before the stop and never answered.
    task::Event* const last_ptr = task::Event::get("zolt::pinst::Engine::~Engine()");
    _port.send(*last_ptr);
  }
  kill();
}

int Engine::run() {
  ZOLT_LOG_INFO("Running Engine");
  return ThreadBase::run();
}

void Engine::stop() {
  std::lock_guard<std::mutex> lock(_post_mutex);
  if (_stopped_flag.exchange(true, std::memory_order_acq_rel)) {
    return;
  }
  task::RunLoopGui::use_instance().remove(_observer);
  _sleep_sync.signal(1);
}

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
    Application::use_instance().quit();
  }
  return 0;
}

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
  V8Wrapper::use_instance().run_boot(std::string(data.begin(), data.end()));
}

// Requests

int Engine::create_at(const char* name_0, EventType kind, const std::string& path, int x, int y) {
  task::Event& evt = *make_request(name_0, kind);
  evt.push(path);
  evt.push(x);
  evt.push(y);
  return request(evt, kind).pop<int>();
}

task::Event* Engine::make_request(const char* name_0, EventType kind) {
  task::Event* const evt_ptr = task::Event::get(name_0);
  evt_ptr->push(kind);
  return evt_ptr;
}

void Engine::post(task::Event& evt) {
  std::lock_guard<std::mutex> lock(_post_mutex);
  if (is_stopped()) {
    evt.return_cell();
    return;
  }
  _observer.send(evt);
}

task::Event Engine::request(task::Event& evt, EventType kind) {
  bool posted_flag = false;
  {
    std::lock_guard<std::mutex> lock(_post_mutex);
    _waiting_flag.store(true);
    if (!is_stopped() && !_going_flag.load()) {
      _observer.send(evt);
      posted_flag = true;
    }
  }
  if (posted_flag) {
    task::Event answer = _port.recv();
    _waiting_flag.store(false);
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
    neutral = *neutral_ptr;
    neutral_ptr->return_cell();
  }
  return neutral;
}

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
      evt_ptr->push(int(0));
      break;
    case EventType_GUI_GET_TEXT:
      evt_ptr = task::Event::get("zolt::pinst::Engine::make_neutral_answer()");
      evt_ptr->push(std::string());
      break;
    case EventType_GUI_SYNCHRONIZE:
    case EventType_SYS_DIALOG_OK:
      evt_ptr = task::Event::get("zolt::pinst::Engine::make_neutral_answer()");
      break;
    case EventType_SYS_DIRECTORY_SELECTOR:
      evt_ptr = task::Event::get("zolt::pinst::Engine::make_neutral_answer()");
      evt_ptr->push(int(1));
      evt_ptr->push(std::string());
      break;
    case EventType_REQ_AUTHORIZE:
      evt_ptr = task::Event::get("zolt::pinst::Engine::make_neutral_answer()");
      evt_ptr->push(int(errAuthorizationCanceled));
      break;
    default:
      break;
  }
  return evt_ptr;
}

void Engine::process(task::Event& evt) {
  const EventType kind = evt.pop<EventType>();
  task::Event* answer_ptr = nullptr;
  if (kind == EventType_REQ_AUTHORIZE) {
    answer_ptr = task::Event::get("void zolt::pinst::Engine::process(zolt::task::Event&)");
    answer_ptr->push(_privileged_op.authorize());
  } else if (kind == EventType_NOTIFY_PROGRESS) {
    const float progress = evt.pop<float>();
    if (_progress_listener) {
      _progress_listener(progress);
    }
  } else {
    answer_ptr = make_neutral_answer(kind);
  }
  if (answer_ptr != nullptr) {
    _port.send(*answer_ptr);
  }
}

int Engine::api_gui_create_window(const std::string& title, int width, int height) {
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
  return request(evt, EventType_GUI_GET_TEXT).pop<std::string>();
}

void Engine::api_gui_progress_stop_glowing(int ref) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_PROGRESS_STOP_GLOWING);
  evt.push(ref);
  post(evt);
}

void Engine::api_gui_synchronize() {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_SYNCHRONIZE);
  request(evt, EventType_GUI_SYNCHRONIZE);
}

int Engine::api_gui_wait_signal() {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_WAIT_SIGNAL);
  return request(evt, EventType_GUI_WAIT_SIGNAL).pop<int>();
}

void Engine::api_gui_release(int ref) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_GUI_RELEASE);
  evt.push(ref);
  post(evt);
}

void Engine::api_sys_dialog_ok(const std::string& title, const std::string& message, const std::string& button) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_SYS_DIALOG_OK);
  evt.push(title);
  evt.push(message);
  evt.push(button);
  request(evt, EventType_SYS_DIALOG_OK);
}

int Engine::api_sys_directory_selector(const std::string& title, std::string& path) {
  std::string expanded;
  bool expanded_flag = false;
  const int exp_ret = PathExpander::expand_platform(expanded, path, expanded_flag);
  if (exp_ret != 0) {
    ZOLT_LOG_ERROR("Error expanding %1%", path.c_str());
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
  path = answer.pop<std::string>();
  return status;
}

int Engine::req_authorize() {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_REQ_AUTHORIZE);
  return request(evt, EventType_REQ_AUTHORIZE).pop<int>();
}

void Engine::notify_progress(float progress) {
  task::Event& evt = *make_request(__PRETTY_FUNCTION__, EventType_NOTIFY_PROGRESS);
  evt.push(progress);
  post(evt);
}

// Services without the GUI thread

void Engine::api_sys_sleep(double seconds) {
  // A stopped engine's script only runs to its end: it is woken, and sleeps no more. A signal
  // left over from a wake-up is harmless.
  if (std::isfinite(seconds) && seconds > 0 && !is_stopped() && !_going_flag.load(std::memory_order_acquire)) {
    _sleep_sync.wait(seconds);
  }
}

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
  return ref.get() != nullptr && ref->is_directory();
}

void Engine::api_console_log(const std::string& text) { ZOLT_LOG_INFO("V8: %1%", text.c_str()); }

void Engine::api_console_error(const std::string& text) { ZOLT_LOG_INFO("V8: %1%", text.c_str()); }

void Engine::api_console_warning(const std::string& text) { ZOLT_LOG_INFO("V8: %1%", text.c_str()); }

void Engine::api_inst_describe(const std::string& pack, const std::string& path, const std::string& rsrc,
                               const std::string& rc_id, const std::string& rights, long weight) {
  _install_sequence.push_install_command(pack, path, rsrc, rc_id, rights, weight);
}

void Engine::api_inst_substitute(const std::string& pattern, const std::string& replacement) {
  _install_sequence.set_replacement(pattern, replacement);
}

void Engine::api_inst_trash(const std::string& pack, const std::string& path) {
  _install_sequence.push_erase_command(pack, path);
}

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
  if (_signal_listener) {
    _signal_listener(widget.get_ref());
  }
}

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

int Engine::api_execute_js(const std::string& address) {
  std::vector<archi::UByte> data;
  const bool read_flag = (download_to_memory(data, address) == 0);
  if (!read_flag) {
    ExpandedRsrc rsrc;
    expand(rsrc, address);
    if (rsrc.type == RsrcType_RESOURCE) {
      ZOLT_LOG_ERROR("api_execute_js : can't find %1%", address.c_str());
    }
  }
  int ret = -1;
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
