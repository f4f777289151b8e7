#pragma once
// A text-line editor back end for toolkit tests: it records each edit it shows and lets the test
// end the edit as a user would, validated with a typed text or cancelled.

#include "direzi/TextInput.h"
#include "direzi/TextLineEditorInterface.h"

#include <string>
#include <vector>

namespace zolt_test {

class TestLineEditor : public direzi::TextLineEditorInterface {
public:
  int do_begin(const direzi::TextInputRequest& request) override {
    _zone_arr.push_back(request.get_zone());
    _legend = request.get_legend();
    run(true);
    return _begin_status;
  }
  int do_stop() override {
    run(false);
    ++_nbr_stop;
    return 0;
  }
  // The user validates the typed text (Return) or cancels (Escape).
  void finish(bool validated, const std::string& typed = std::string()) {
    if (validated) {
      set_text(typed);
    }
    validate(validated);
    stop();
  }

  std::vector<direzi::Rect> _zone_arr;
  std::string _legend;
  int _begin_status = 0;
  int _nbr_stop = 0;
};

}  // namespace zolt_test
