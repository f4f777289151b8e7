#pragma once

#include "direzi/Coord2D.h"
#include "direzi/MessageCategories.h"
#include "direzi/MessageDown.h"
#include "direzi/MessageUp.h"

namespace direzi {

class MessageHandlerInterface;

// Asks for every mouse message until released.
class MouseCapture : public MessageUp, public MouseMessage {
public:
  static constexpr MsgType TYPE = MsgType::MOUSE_CAPTURE;
  MsgType get_type() const override { return TYPE; }
  // 0 plain capture; 1 cursor hidden; 2 cursor hidden and held in place, positions delivered
  // as the displacement since the previous event (endless drag).
  enum TrackingType : int {
    TrackingType_NORMAL = 0,
    TrackingType_HIDDEN = 1,
    TrackingType_ENDLESS = 2
  };

  MouseCapture(MessageHandlerInterface& target, TrackingType tracking_type)
      : _target_ptr(&target), _tracking_type(tracking_type) {}

  MessageHandlerInterface& get_target() const { return *_target_ptr; }
  TrackingType get_tracking_type() const { return _tracking_type; }

private:
  MessageHandlerInterface* _target_ptr;
  TrackingType _tracking_type;
};

// Ends a capture, optionally putting the cursor at a new position (window coordinates).
class MouseRelease : public MessageUp, public MouseMessage {
public:
  static constexpr MsgType TYPE = MsgType::MOUSE_RELEASE;
  MsgType get_type() const override { return TYPE; }
  explicit MouseRelease(MessageHandlerInterface& target) : _target_ptr(&target) {}
  MouseRelease(MessageHandlerInterface& target, const Coord2D& new_pos)
      : _target_ptr(&target), _new_pos(new_pos), _new_pos_flag(true) {}

  MessageHandlerInterface& get_target() const { return *_target_ptr; }
  const Coord2D& get_new_pos() const { return _new_pos; }
  bool has_new_pos() const { return _new_pos_flag; }

private:
  MessageHandlerInterface* _target_ptr;
  Coord2D _new_pos;
  bool _new_pos_flag = false;
};

// Tells a handler that its capture was dropped.
class MouseCaptureLost : public MessageDown, public MouseMessage {
public:
  static constexpr MsgType TYPE = MsgType::MOUSE_CAPTURE_LOST;
  MsgType get_type() const override { return TYPE; }
  explicit MouseCaptureLost(const Rect& dest_rect) : MessageDown(dest_rect) {}
};

}  // namespace direzi
