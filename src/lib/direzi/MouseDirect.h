/*
 * Lets a control subscribe to mouse movements and carries those movements back to it. The capture
 * and release messages go up with the control as target, and the move comes down with a position.
 * The target is held by pointer only, so the control must stay alive while the message is in use.
 */
#pragma once

#include "direzi/Coord2D.h"
#include "direzi/MessageCategories.h"
#include "direzi/MessageDown.h"
#include "direzi/MessageUp.h"

namespace direzi {

class ControlInterface;

// A control asking for every mouse movement, captured or not.
class MouseDirectCapture : public MessageUp, public MouseMessage {
public:
  static constexpr MsgType TYPE = MsgType::MOUSE_DIRECT_CAPTURE;
  MsgType get_type() const override { return TYPE; }
  explicit MouseDirectCapture(ControlInterface& target) : _target_ptr(&target) {}
  ControlInterface& get_target() const { return *_target_ptr; }

private:
  ControlInterface* _target_ptr;
};

// Names the control again, as nothing else in the message tells whose subscription ends.
class MouseDirectRelease : public MessageUp, public MouseMessage {
public:
  static constexpr MsgType TYPE = MsgType::MOUSE_DIRECT_RELEASE;
  MsgType get_type() const override { return TYPE; }
  explicit MouseDirectRelease(ControlInterface& target) : _target_ptr(&target) {}
  ControlInterface& get_target() const { return *_target_ptr; }

private:
  ControlInterface* _target_ptr;
};

// A movement, relative to the receiving control's absolute position.
class MouseDirectMove : public MessageDown, public MouseMessage {
public:
  // Distinct from MOUSE_MOVE, so msg_cast to MouseMove gives null for it.
  static constexpr MsgType TYPE = MsgType::MOUSE_DIRECT_MOVE;
  MsgType get_type() const override { return TYPE; }
  MouseDirectMove(const Rect& dest_rect, const Coord2D& pos) : MessageDown(dest_rect), _pos(pos) {}
  const Coord2D& get_pos() const { return _pos; }

private:
  Coord2D _pos;
};

}  // namespace direzi
