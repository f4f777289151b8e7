// A 2-D affine map x' = xx x + xy y + tx, y' = yx x + yy y + ty. The form flags pick the cheapest
// computation; an inverted transform runs apply and apply_inverse the other way. The installer
// uses translations only. No operation checks for a singular linear part: one gives infinities
// or NaNs.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kiva/Size.h"

namespace zolt
{
namespace kiva
{

class AffineTransform
{
public:
	explicit AffineTransform(bool inverted_flag);
	AffineTransform(const AffineTransform& other) = default;
	AffineTransform& operator=(const AffineTransform& other) = default;
	virtual ~AffineTransform() = default;

	void translate(float dx, float dy);
	// Saves the current translation first, for override_translate to restore.
	void translate(float& old_tx, float& old_ty, float dx, float dy);
	void override_translate(float new_tx, float new_ty);

	bool is_translation_hint() const { return _translation_hint; }

	void apply(Point& p, bool round_flag) const;
	void apply_inverse(Point& p, bool round_flag) const;
	void apply_backward(Point& p, bool round_flag) const;
	void apply(Size& s, bool round_flag) const;
	void apply_inverse(Size& s, bool round_flag) const;
	// The bounding box of the transformed corners; the rounding flag is ignored.
	void apply(Rect& r, bool round_flag) const;

protected:
	// The linear part and its inverse on a vector, by the form flags.
	void map_linear(float& u, float& v) const;
	void map_linear_inverse(float& u, float& v) const;
	void map_vector(float& u, float& v, bool inverse_flag) const;
	void map_forward(Point& p) const;
	// A point forward (L p + t) or backward, nothing at all while the transform is the identity.
	void map_point(Point& p, bool backward_flag, bool round_flag) const;
	// An extent as a vector, nothing at all while only a translation applies.
	void map_size(Size& s, bool inverse_flag, bool round_flag) const;

	bool _inverted;
	bool _identity = true;
	bool _translation_hint = true;
	bool _diagonal = true;
	bool _antidiagonal = false;
	float _xx = 1;
	float _xy = 0;
	float _yx = 0;
	float _yy = 1;
	float _tx = 0;
	float _ty = 0;
};

}  // namespace kiva
}  // namespace zolt
