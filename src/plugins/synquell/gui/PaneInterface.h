#pragma once
// A pane of the window's pane area.

class PaneInterface {
public:
  virtual ~PaneInterface() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
};
