// One saved level of the layer-kit context: the local-to-device transform and the cached size
// of one device pixel in local units.
#pragma once

#include "zolt/kiva/AffineTransform.h"

namespace zolt
{
namespace kivak
{

class GraphicState
{
public:
	GraphicState() = default;
	GraphicState(const GraphicState&) = default;
	GraphicState& operator=(const GraphicState&) = default;
	virtual ~GraphicState() = default;

	kiva::AffineTransform& use_transform() { return _transform; }
	const kiva::AffineTransform& use_transform() const { return _transform; }
	// Call after changing the linear part of the transform.
	void invalidate_inv_px() { _inv_px_stale_flag = true; }
	void get_inv_px(float& x, float& y);

	// 1 / sqrt(s) by the bit-pattern estimate and one Newton step.
	static float fast_inv_sqrt(float s);

private:
	kiva::AffineTransform _transform { false };
	bool _inv_px_stale_flag = false;
	float _inv_px_x = 1.0f;
	float _inv_px_y = 1.0f;
};

}  // namespace kivak
}  // namespace zolt
