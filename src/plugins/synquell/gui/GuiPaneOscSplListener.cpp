/*
 * Answers clicks on an oscillator's sample box by queuing a load or a release with the sample DSP.
 * A plain click goes through the file dialog to load_sample(), which checks path length and format
 * before it makes a key and posts the request. Exceptions on the way end in send_custom_event() as
 * an error box.
 */
#include <GuiPaneOscSplListener.h>

#include <FBTessalyGui.h>
#include <SampleFileCheck.h>
#include "direzi/MouseClick.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"

#include <exception>
#include <string>
#include <typeinfo>

namespace {

void show_error(const char* msg_0) {
  sys::SimpleMessageBox box;
  box.ask("Error", msg_0, sys::SimpleMessageBox::Type_OK, 0);
}

}  // namespace

int GuiPaneOscSplListener::init(FBTessalyGui& gui, long event_id, int osc_index) {
  _gui_ptr = &gui;
  _event_id = event_id;
  _osc_index = osc_index;
  return 0;
}

// A missing window or DSP throws the same exception as a failed reference cast, so callers have
// one failure to handle. load_sample() lets it pass, so a direct caller must catch it.
FBTessalyDsp& GuiPaneOscSplListener::use_dsp() {
  if (_gui_ptr == nullptr || _gui_ptr->get_dsp() == nullptr) {
    throw std::bad_cast();
  }
  return dynamic_cast<FBTessalyDsp&>(*_gui_ptr->get_dsp());
}

void GuiPaneOscSplListener::send_custom_event(long id, void* data_ptr) {
  if (id != _event_id) {
    return;
  }
  try {
    // The cast is unchecked: whoever sends this event id must pass a MouseClick or null. Null
    // counts as a plain click and opens the file dialog.
    const direzi::MouseClick* click_ptr = static_cast<const direzi::MouseClick*>(data_ptr);
    if (click_ptr != nullptr && (click_ptr->get_state() & direzi::MouseMessage::MouseState_SECONDARY) != 0) {
      // Key 0 with a null path is the request that releases the oscillator's sample.
      use_dsp().use_spl_dsp().set_sample(_osc_index, 0, nullptr);
    } else {
      select_and_load_sample();
    }
  } catch (const std::exception&) {
    show_error("Something went wrong with sample loading...");
  }
}

void GuiPaneOscSplListener::select_and_load_sample() {
  const std::string path = FBTessalyGui::select_sample_file();
  // An empty path means no file was chosen, and the present sample stays.
  if (!path.empty()) {
    load_sample(path.c_str());
  }
}

int GuiPaneOscSplListener::load_sample(const char* path_0) {
  if (path_0 == nullptr) {
    return SampleFileCheck::Err_CANNOT_OPEN;
  }
  // The request keeps the portable path in a fixed record: a longer one would be cut.
  const std::string portable = sys::FileOp::conv_path_sys_to_port(path_0);
  // A path of exactly PATH_LEN characters is refused too, which leaves room for the closing zero.
  if (long(portable.size()) >= SplDsp::PATH_LEN) {
    show_error("The sample file's path is too long.");
    return Err_PATH_TOO_LONG;
  }
  int channel = _osc_index;
  // The file check gets the system path, while the key and the request below use the portable
  // form.
  const int status = FBTessalyGui::check_sample_format(path_0, channel);
  if (status != 0) {
    return status;
  }
  FBTessalyDsp& dsp = use_dsp();
  FBTessalyBkg& bkg = dynamic_cast<FBTessalyBkg&>(*dsp.get_bkg());
  const long key = static_cast<SplGuiBkgInterface&>(bkg).make_key(portable.c_str(), channel);
  if (!dsp.use_spl_dsp().set_sample(_osc_index, key, portable.c_str())) {
    show_error("Too many sample requests are waiting. Please try again.");
    return Err_QUEUE_FULL;
  }
  return 0;
}
