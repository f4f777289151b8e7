#pragma once

namespace rezi {

// The selection mode of the MIDI modulation editor: with mode 1, selecting a modulation
// parameter's MIDI command also selects its MIDI modulation editor group.
class MPCSelMode {
public:
  virtual ~MPCSelMode() = default;
  void set_mode(int mode) { _mode = mode; }
  int get_mode() const { return _mode; }

private:
  int _mode = 1;
};

}  // namespace rezi
