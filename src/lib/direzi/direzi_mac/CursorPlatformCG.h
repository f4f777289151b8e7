#pragma once

#include "direzi/CursorManager.h"

namespace direzi {

// The cursor of the main display through Core Graphics, in global display coordinates.
class CursorPlatformCG : public CursorPlatformInterface {
public:
  void set_local_events_suppression_interval(double seconds) override;
  void warp_cursor(const Coord2D& pos) override;
  void show_cursor() override;
  void hide_cursor() override;
};

}  // namespace direzi
