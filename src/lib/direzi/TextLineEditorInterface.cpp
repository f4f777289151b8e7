/*
 * Starts and stops an edit around the back end's do_begin and do_stop.
 */
#include "direzi/TextLineEditorInterface.h"

#include "direzi/TextInput.h"
#include "direzi/WindowInterface.h"

namespace direzi {

int TextLineEditorInterface::begin(const TextInputRequest& request) {
  _text = request.get_text();
  _target_ptr = &request.get_target();
  return do_begin(request);
}

int TextLineEditorInterface::stop() {
  // The field closes before the window is told, if one is set.
  const int ret = do_stop();
  if (_window_ptr != nullptr) {
    _window_ptr->text_line_editor_finished();
  }
  return ret;
}

}  // namespace direzi
