/*
 * Turns a spin position or typed text into a MIDI channel and passes it to the on-screen keyboard
 * and the DSP. The DSP holds the reference value: the text box reads it back on timer messages, so
 * a change made through the spin reaches the box too.
 */
#include <MidiChListeners.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <FBTessalyGui.h>
#include "basic/RoundInt.h"
#include "direzi/TextBox.h"
#include "rezi/MidiGuiKeyboardMgr.h"
#include "synquell/FBTessalyDsp.h"

namespace {

constexpr long NAME_LEN = 64;  // 63 characters and the terminator

// Whether needle occurs in hay, ignoring case.
bool contains_ci(const char* hay, const char* needle) {
  const std::size_t n = std::strlen(needle);
  for (; *hay != '\0'; ++hay) {
    if (strncasecmp(hay, needle, n) == 0) return true;
  }
  return false;
}

}  // namespace

const char* const MidiChListenerBase::CH_NAME_0[NBR_NAMES] = {
    "Omni", "CH 1", "CH 2", "CH 3", "CH 4", "CH 5", "CH 6", "CH 7", "CH 8",
    "CH 9", "CH 10", "CH 11", "CH 12", "CH 13", "CH 14", "CH 15", "CH 16"};

void MidiChListenerBase::print_val(char* txt, long len, int chn) const {
  if (txt == nullptr || len <= 0) return;
  // The table starts with Omni, hence the shift by one: channel 9 reads entry 10, "CH 10".
  const char* name = CH_NAME_0[(chn >= 0 && chn < 16) ? chn + 1 : 0];
  std::strncpy(txt, name, std::size_t(len - 1));
  // strncpy leaves no terminator when the name fills the space, so the last byte is always set
  // here.
  txt[len - 1] = '\0';
}

// The caller must clear ok beforehand, as it is only ever set to true; a result of -1 alone can
// mean either Omni or unreadable text.
int MidiChListenerBase::scan_ch_val(const char* txt, bool& ok) {
  if (txt == nullptr) return -1;
  // "CH 1" lies inside "CH 10" to "CH 16": the longest name found wins, so every printed name
  // reads back as its own channel.
  int best = -1;
  std::size_t best_len = 0;
  for (int i = 0; i < NBR_NAMES; ++i) {
    const std::size_t n = std::strlen(CH_NAME_0[i]);
    // For "ch 12", "CH 1" matches first with length 4, then "CH 12" with length 5 replaces it and
    // the result is 11. Between names of equal length the earlier table entry stays.
    if (n > best_len && contains_ci(txt, CH_NAME_0[i])) {
      best = i;
      best_len = n;
    }
  }
  if (best >= 0) {
    ok = true;
    return best - 1;
  }
  errno = 0;
  char* end = nullptr;
  const long k = std::strtol(txt, &end, 10);
  if (end == txt) return -1;  // no integer
  ok = true;
  // Out-of-range numbers saturate in strtol and land on the same ends.
  if (k <= 0) return -1;
  return k > 16 ? 15 : int(k) - 1;
}

void MidiChListenerBase::init(FBTessalyGui& gui) {
  set_gui(gui);
  link(gui.use_dsp(), &gui.use_kbd_mgr());
}

int MidiChListenerBase::get_synth_channel() const { return _dsp_ptr != nullptr ? _dsp_ptr->get_synth_channel() : -1; }

void MidiChListenerBase::set_synth_channel(int chn) {
  if (_kbd_mgr_ptr != nullptr) _kbd_mgr_ptr->set_channel(chn < 0 ? 0 : chn);
  if (_dsp_ptr != nullptr) _dsp_ptr->set_synth_channel(chn);
}

void MidiChCtrlListener::update_display(int chn) {
  if (_tb_ptr == nullptr) return;
  char txt[NAME_LEN];
  print_val(txt, NAME_LEN, chn);
  _tb_ptr->set_text(txt);
}

double MidiChCtrlListener::change_num_val_user(double val, int) {
  // 0.5 gives n = 8, thus channel 7, shown as "CH 8"; 0 gives Omni and 1 gives channel 15.
  int n = basic::round_int(val * 16);
  n = n < 0 ? 0 : (n > 16 ? 16 : n);
  set_synth_channel(n - 1);
  update_display(n - 1);
  return val;
}

void MidiChTbListener::send_custom_event(long type, void*) {
  if (type != 2) return;
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  if (box == nullptr) return;
  bool ok = false;
  set_synth_channel(scan_ch_val(box->get_text(), ok));
}

int MidiChTbListener::send_message(direzi::MessageInterface&) {
  const int chn = get_synth_channel();
  // _last_chn starts at -2, which no channel uses, so the first tick always fills the box. Later
  // ticks leave the text alone until the channel changes, so typing is not overwritten on each
  // one.
  if (chn == _last_chn) return 1;
  _last_chn = chn;
  if (auto* box = dynamic_cast<direzi::TextBox*>(use_ci())) {
    char txt[NAME_LEN];
    print_val(txt, NAME_LEN, chn);
    box->set_text(txt);
  }
  return 1;
}
