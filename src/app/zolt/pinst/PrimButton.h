// The layer-kit primitives of the clickable picture widgets: a push button of three pictures
// (normal, pressed, pointer over) and a flip-flop of four (on or off, each with and without the
// pointer over it). Each draws the picture of its current state at its origin; a state without
// a picture draws nothing. Changes invalidate the whole box of (0, 0, 1000, 1000).
#pragma once

#include "zolt/kivak/Primitive.h"
#include "zolt/kivak/TypeBitmap.h"
#include "zolt/kivak/TypeValues.h"

namespace zolt::kival {
class Bitmap;
}

namespace zolt::pinst {

// Draws a picture at the primitive's origin, stretched to nothing, in its own pixel size; an
// empty picture draws nothing.
void display_picture(kivak::Primitive& prim, kivak::GraphicContext& gc, const kival::Bitmap& picture);

class PrimButton : public virtual kivak::Primitive {
public:
  enum State { State_OFF = 0, State_ON, State_OVER };

  PrimButton();
  ~PrimButton() override = default;
  void display(kivak::GraphicContext& gc) override;

  kivak::TypeBitmap<PrimButton> off;
  kivak::TypeBitmap<PrimButton> on;
  kivak::TypeBitmap<PrimButton> over;
  kivak::TypeEnum<PrimButton, State, State_OFF> state;

private:
  void something_changed() { invalidate_all(); }
};

class PrimFlipFlop : public virtual kivak::Primitive {
public:
  PrimFlipFlop();
  ~PrimFlipFlop() override = default;
  void display(kivak::GraphicContext& gc) override;

  kivak::TypeBitmap<PrimFlipFlop> off;
  kivak::TypeBitmap<PrimFlipFlop> off_over;
  kivak::TypeBitmap<PrimFlipFlop> on;
  kivak::TypeBitmap<PrimFlipFlop> on_over;
  kivak::TypeBool<PrimFlipFlop> on_flag;
  kivak::TypeBool<PrimFlipFlop> rollover;

private:
  void something_changed() { invalidate_all(); }
};

}  // namespace zolt::pinst
