/*
 * Defines the three messages of a text edit: the request and the stop travel up to the window, and
 * the answer travels down to the box. The request and the answer carry their own copies of the
 * strings, so the sender's text may change while they are handled.
 */
#pragma once

#include "direzi/MessageCategories.h"
#include "direzi/MessageDown.h"
#include "direzi/MessageUp.h"
#include "direzi/Rect.h"

#include <string>

namespace direzi {

class MessageHandlerInterface;

// A text box asking its window for the line editor over a zone (window coordinates).
class TextInputRequest : public MessageUp, public KeyboardMessage {
public:
  static constexpr MsgType TYPE = MsgType::TEXT_INPUT_REQUEST;
  MsgType get_type() const override { return TYPE; }
  TextInputRequest(MessageHandlerInterface& target, const std::string& text, const Rect& zone, const std::string& legend)
      : _target_ptr(&target), _text(text), _legend(legend), _zone(zone) {}

  MessageHandlerInterface& get_target() const { return *_target_ptr; }
  const std::string& get_text() const { return _text; }
  const std::string& get_legend() const { return _legend; }
  const Rect& get_zone() const { return _zone; }

private:
  // Only a pointer to the target is held, so the target must still exist when the answer is sent
  // to it.
  MessageHandlerInterface* _target_ptr;
  std::string _text;
  std::string _legend;
  Rect _zone;
};

// Ends a running edit, validated or not.
class TextInputStop : public MessageUp, public KeyboardMessage {
public:
  static constexpr MsgType TYPE = MsgType::TEXT_INPUT_STOP;
  MsgType get_type() const override { return TYPE; }
  // Names no target: it applies to whichever edit is running.
  explicit TextInputStop(bool validated) : _validated_flag(validated) {}
  bool is_validated() const { return _validated_flag; }

private:
  bool _validated_flag;
};

// The editor's answer, sent directly to the requesting handler.
class TextInputFinished : public MessageDown, public KeyboardMessage {
public:
  static constexpr MsgType TYPE = MsgType::TEXT_INPUT_FINISHED;
  MsgType get_type() const override { return TYPE; }
  // The rectangle is empty because the message goes straight to its handler and is not routed by
  // position.
  TextInputFinished(const std::string& text, bool validated)
      : MessageDown(Rect(0, 0, 0, 0)), _text(text), _validated_flag(validated) {}

  const std::string& get_text() const { return _text; }
  // When false, TextBox keeps its old text and ignores the one carried here.
  bool is_validated() const { return _validated_flag; }

private:
  std::string _text;
  bool _validated_flag;
};

}  // namespace direzi
