// The plug-in's editor in the headless host, in an offscreen window of its size, with mouse,
// wheel and key events from a script, and the window's pixels as a PNG file. An Audio Unit's
// editor is the view that the bundle's view factory makes; a VST 2 plug-in's editor opens in a
// view of the window that the host makes at the size the plug-in answers.
#pragma once

#include <cstdint>
#include <string>

#include <vector>

#include "platform/coreaudio/AudioUnit.h"
#include "platform/vst2/Vst2Types.h"
#include "tools/zolt_host/AUHost.h"

class NSWindow;
class NSView;

namespace zolt::host {

// What a script needs of the host beyond the editor's window.
class ScriptHost {
public:
  virtual ~ScriptHost() = default;
  // The main event loop that much later (the plug-in's timers); the host's time, which the
  // plug-in's up-time clock follows.
  virtual void pump(double seconds) = 0;
  // Renders that many frames; false with a message.
  virtual bool render(long frames, std::string& err) = 0;
  // One MIDI event, in the next render's first block.
  virtual bool midi(uint8_t status, uint8_t data_1, uint8_t data_2, std::string& err) = 0;
};

class AUHost;

// The host library's script services on a unit: render in blocks with the MIDI the script sent
// since the last render, the test clock, the event loop.
class AUScriptHost : public ScriptHost {
public:
  // With a WAV writer, every render goes to it too.
  AUScriptHost(AUHost& host, UInt32 block_len, WavWriter* out = nullptr)
      : _host(host), _block_len(block_len), _out(out) {}
  void pump(double seconds) override;
  bool render(long frames, std::string& err) override;
  bool midi(uint8_t status, uint8_t data_1, uint8_t data_2, std::string& err) override;

private:
  AUHost& _host;
  UInt32 _block_len;
  WavWriter* _out;
  std::vector<MidiEvent> _pending;
};

class Vst2Host;

// The same services on a VST 2 plug-in: the host's pump gives the editor its idle call.
class Vst2ScriptHost : public ScriptHost {
public:
  Vst2ScriptHost(Vst2Host& host, int block_len, WavWriter* out = nullptr)
      : _host(host), _block_len(block_len), _out(out) {}
  void pump(double seconds) override;
  bool render(long frames, std::string& err) override;
  bool midi(uint8_t status, uint8_t data_1, uint8_t data_2, std::string& err) override;

private:
  Vst2Host& _host;
  int _block_len;
  WavWriter* _out;
  std::vector<MidiEvent> _pending;
};

// The parameter events heard, one a line: "begin ID VALUE", "value ID VALUE", "end ID VALUE".
std::string format_heard_events(const std::vector<HeardEvent>& events);

class Editor {
public:
  Editor() = default;
  ~Editor() { close(); }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Asks the unit for its view factory (kAudioUnitProperty_CocoaUI), finds the class by name,
  // makes the view with uiViewForAudioUnit:withSize: and shows it in a window whose top-left
  // corner is at (100, 100) on the display; then runs the first display pass. False with a
  // message.
  bool open(AudioUnit unit, std::string& err);
  // Asks the effect for its editor's rectangle (opcode 13), makes a window of that size with a
  // view of the same size and opens the editor in it (opcode 14), then runs the first display
  // pass. False with a message; the effect must have the editor flag.
  bool open(AEffect* effect, std::string& err);
  // Audio Unit: takes the view out of the window, which lets it go (the plug-in closes its GUI).
  // VST 2: closes the editor (opcode 15), then lets the view go. Then releases the window.
  void close();
  bool is_open() const { return _window != nullptr; }
  NSWindow* use_window() const { return _window; }
  // Draws what the window's views need drawn, as a pass of a host's run loop does.
  void display();

  // One command a line, '#' starts a comment; window coordinates from the top left:
  //   move X Y                    the cursor to the point
  //   drag DX DY                  the cursor by (DX, DY), a drag while a button is held
  //   down [right] [MODS]         press a button (MODS: ctrl shift alt cmd, count=N)
  //   up [right]                  release it
  //   click X Y [right] [MODS]    move, press and release
  //   wheel DX DY [MODS]
  //   type TEXT                   the rest of the line, one key per character
  //   key NAME|CODE [MODS]        return, enter, tab, escape, delete, left, right or a key code
  //   menu TITLE[/TITLE...]       the answer to the next popup menu ("-": dismiss it)
  //   pump SECONDS                the main event loop that much later (the plug-in's timers)
  // pump_proc runs the host's event loop. False with the line's number in err at the first line
  // that cannot be read; the lines before it have run.
  bool run_script(const std::string& text, void (*pump_proc)(void* user, double seconds), void* user,
                  std::string& err);
  // The GUI script, the same reader with coordinates on the buttons and the host's services;
  // window coordinates from the top left:
  //   down X Y [right|ctrl|shift...]  press a button there (the cursor moves there first)
  //   drag X Y                        the cursor to (X, Y) while a button is held
  //   up X Y [right]                  release it there
  //   type TEXT, key, menu, wheel, move, click   as above
  //   file PATH                       the answer to the next file panel (OK with that path)
  //   alert BUTTON                    the answer to the next alert: the button of that title
  //                                   (OK, Cancel...)
  //   midi B B B                      a MIDI event (three bytes, decimal or 0x hex) for the next render
  //   render N                        N frames rendered (into the host's WAV file, if any)
  //   wait MS                         the test clock MS milliseconds later, the event loop pumped
  //   shot F.png                      the window's pixels as a PNG
  //   reopen                          the editor closed and opened again
  bool run_gui_script(const std::string& text, AudioUnit unit, ScriptHost& host, std::string& err);
  // The same on a VST 2 plug-in's editor ("reopen" closes it and opens it again on the effect).
  bool run_gui_script(const std::string& text, AEffect* effect, ScriptHost& host, std::string& err);
  bool write_png(const std::string& path, std::string& err) const;

private:
  enum class Dialect { EDITOR, GUI };
  // reopen opens the editor again after "reopen" has closed it.
  template <class Reopen>
  bool run_lines(const std::string& text, Dialect dialect, Reopen reopen, ScriptHost& host, std::string& err);

  NSWindow* _window = nullptr;
  bool make_window(double width, double height);

  NSView* _view = nullptr;  // the factory's view, or the host's view for a VST 2 editor; retained
  AEffect* _effect = nullptr;  // the VST 2 plug-in whose editor is open
};

}  // namespace zolt::host
