/*
 * Tracks the mouse and applies the cursor side of a capture through the platform interface. In an
 * endless drag the caller stores each new position with set_mouse_location, then calls
 * get_delta_mouse_move, which returns the step and warps the cursor back to the saved point.
 */
#include "direzi/CursorManager.h"

namespace direzi {

CursorManager::CursorManager(CursorPlatformInterface& platform) : _platform(platform) {
  _platform.set_local_events_suppression_interval(0.0);
}

CursorManager::~CursorManager() {
  if (_captured_flag) {
    release();
  }
}

void CursorManager::set_mouse_location(const Coord2D& pos) {
  _movement = pos - _mouse_loc;
  _mouse_loc = pos;
}

// With the saved point at (500, 300) and the mouse now at (505, 298), this returns (5, -2).
// Resetting _mouse_loc as well makes the next step count from the saved point again.
Coord2D CursorManager::get_delta_mouse_move() {
  _platform.warp_cursor(_saved_loc);
  _mouse_loc = _saved_loc;
  return _movement;
}

void CursorManager::capture(MouseCapture::TrackingType type) {
  _tracking_type = type;
  if (type == MouseCapture::TrackingType_ENDLESS) {
    _saved_loc = _mouse_loc;
  }
  if (type == MouseCapture::TrackingType_HIDDEN || type == MouseCapture::TrackingType_ENDLESS) {
    hide_mouse();
  }
  _captured_flag = true;
}

void CursorManager::release() { release_common(nullptr); }

void CursorManager::release(const Coord2D& new_pos) { release_common(&new_pos); }

void CursorManager::release_common(const Coord2D* new_pos_ptr) {
  if (_tracking_type == MouseCapture::TrackingType_ENDLESS) {
    if (new_pos_ptr != nullptr) {
      // Replacing the saved point makes the hidden cursor reappear at the new position.
      _saved_loc = *new_pos_ptr;
    }
    restore_mouse_location();
  }
  if (_tracking_type == MouseCapture::TrackingType_HIDDEN || _tracking_type == MouseCapture::TrackingType_ENDLESS) {
    show_mouse();
  }
  _captured_flag = false;
}

void CursorManager::restore_mouse_location() {
  _platform.warp_cursor(_saved_loc);
  _mouse_loc = _saved_loc;
}

void CursorManager::show_mouse() {
  _platform.show_cursor();
  _hidden_flag = false;
}

void CursorManager::hide_mouse() {
  _platform.hide_cursor();
  _hidden_flag = true;
}

}  // namespace direzi
