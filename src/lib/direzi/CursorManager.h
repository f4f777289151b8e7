#pragma once

#include "direzi/Coord2D.h"
#include "direzi/MouseCapture.h"

namespace direzi {

// What the cursor manager needs of the platform, on the main display in top-left screen
// coordinates. The Cocoa back end gives the Core Graphics calls; tests give a recorder.
class CursorPlatformInterface {
public:
  virtual ~CursorPlatformInterface() = default;
  // Mouse events keep arriving right after the program moved the cursor (interval 0).
  virtual void set_local_events_suppression_interval(double seconds) = 0;
  virtual void warp_cursor(const Coord2D& pos) = 0;
  virtual void show_cursor() = 0;
  virtual void hide_cursor() = 0;
};

// Keeps the mouse position and carries out what a capture asks of the cursor: nothing, hide
// it, or hide it and pin it where an endless drag began, so that the drag measures only
// movements. Positions are top-left screen coordinates of the main display.
class CursorManager {
public:
  explicit CursorManager(CursorPlatformInterface& platform);
  CursorManager(const CursorManager&) = delete;
  CursorManager& operator=(const CursorManager&) = delete;
  // Ends a capture still in force.
  virtual ~CursorManager();

  void set_mouse_location(const Coord2D& pos);
  const Coord2D& get_mouse_location() const { return _mouse_loc; }
  // Puts the cursor back at the saved location and returns the last movement.
  Coord2D get_delta_mouse_move();
  void capture(MouseCapture::TrackingType type);
  void release();
  void release(const Coord2D& new_pos);
  bool is_mouse_captured() const { return _captured_flag; }
  void restore_mouse_location();
  void show_mouse();
  void hide_mouse();

private:
  void release_common(const Coord2D* new_pos_ptr);

  CursorPlatformInterface& _platform;
  Coord2D _mouse_loc = Coord2D(-1000, -1000);
  Coord2D _movement = Coord2D(-1000, -1000);
  Coord2D _saved_loc = Coord2D(-1000, -1000);
  bool _captured_flag = false;
  MouseCapture::TrackingType _tracking_type = MouseCapture::TrackingType_NORMAL;
  bool _hidden_flag = false;
};

}  // namespace direzi
