// Transitions map the linear position within a keyframe (0 to 1) to the interpolation position.
#pragma once

namespace zolt
{
namespace kivak
{

typedef float (*Transition)(float);

// 1 from x = 1 on, else 0 (NaN too): the start value holds until the keyframe ends.
float step(float x);
// 1 as soon as x > 0, else 0 (NaN too): the end value shows once the keyframe has begun.
float inverse_step(float x);
// 3x² − 2x³ in single precision: flat at both ends.
float ease_in_ease_out(float x);

}  // namespace kivak
}  // namespace zolt
