#pragma once

#include "direzi/MessageDown.h"
#include "direzi/MessageCategories.h"

namespace direzi {

class RenderingBufferInterface;

// Draws one tile: the buffer's pixel (0, 0) stands for the destination's top-left corner.
class Redraw : public GraphicMessage, public MessageDown {
public:
  static constexpr MsgType TYPE = MsgType::REDRAW;
  MsgType get_type() const override { return TYPE; }
  Redraw(RenderingBufferInterface& rend_buf, const Rect& dest_rect) : MessageDown(dest_rect), _rend_buf_ptr(&rend_buf) {}

  RenderingBufferInterface& get_rend_buf_ref() const { return *_rend_buf_ptr; }

private:
  RenderingBufferInterface* _rend_buf_ptr;
};

// Sent once before the tiles of one redraw, destination the whole dirty rectangle.
class RedrawBegin : public GraphicMessage, public MessageDown {
public:
  static constexpr MsgType TYPE = MsgType::REDRAW_BEGIN;
  MsgType get_type() const override { return TYPE; }
  explicit RedrawBegin(const Rect& dest_rect) : MessageDown(dest_rect) {}
};

// Sent once after the last tile of one redraw.
class RedrawEnd : public GraphicMessage, public MessageDown {
public:
  static constexpr MsgType TYPE = MsgType::REDRAW_END;
  MsgType get_type() const override { return TYPE; }
  explicit RedrawEnd(const Rect& dest_rect) : MessageDown(dest_rect) {}
};

}  // namespace direzi
