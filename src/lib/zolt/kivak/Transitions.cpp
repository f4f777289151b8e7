/*
 * Computes the curves as stateless functions that do not clamp their input.
 */
#include "zolt/kivak/Transitions.h"

namespace zolt
{
namespace kivak
{

float step(float x)
{
	return x >= 1.0f ? 1.0f : 0.0f;
}

float inverse_step(float x)
{
	return x > 0.0f ? 1.0f : 0.0f;
}

float ease_in_ease_out(float x)
{
	// For x = 0.5: a = 0.25, b = -0.25 and c = 0.75, which gives 0.5.
	const float a = x * x;
	const float b = (x * -2.0f) * a;
	const float c = a * 3.0f;
	return b + c;
}

}  // namespace kivak
}  // namespace zolt
