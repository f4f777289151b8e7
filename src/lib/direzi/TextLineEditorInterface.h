#pragma once

#include <string>

namespace direzi {

class MessageHandlerInterface;
class TextInputRequest;
class WindowInterface;

// The portable side of a window's one-line text editor. begin starts an edit from a request;
// the back end shows its field (do_begin) and, when the user ends the edit, sets the text if
// validated, calls validate and then stop, which sends the answer through the window.
class TextLineEditorInterface {
public:
  virtual ~TextLineEditorInterface() = default;

  int begin(const TextInputRequest& request);
  int stop();

  void set_window(WindowInterface& window) { _window_ptr = &window; }
  WindowInterface* use_window() const { return _window_ptr; }
  void set_target(MessageHandlerInterface* target_ptr) { _target_ptr = target_ptr; }
  MessageHandlerInterface* get_target() const { return _target_ptr; }
  void set_text(const std::string& text) { _text = text; }
  const std::string& get_text() const { return _text; }
  void validate(bool flag) { _validated_flag = flag; }
  bool is_validated() const { return _validated_flag; }
  void run(bool flag) { _running_flag = flag; }
  bool is_running() const { return _running_flag; }

  virtual int do_begin(const TextInputRequest& request) = 0;
  virtual int do_stop() = 0;

private:
  WindowInterface* _window_ptr = nullptr;
  MessageHandlerInterface* _target_ptr = nullptr;
  std::string _text;
  bool _validated_flag = false;
  bool _running_flag = false;
};

}  // namespace direzi
