// Aspect: an animated opacity. At or below 1/255 the primitive counts as invisible: it is not
// drawn and its own changes invalidate nothing, except on the frame it turns visible or not.
#pragma once

#include "zolt/kivak/Primitive.h"

namespace zolt
{
namespace kivak
{

class Opacifiable : public virtual Primitive
{
public:
	static constexpr float _min_visibility_step = 0.003921569f;

	// Sets the kival context's alpha to the opacity for its scope, then back to 1.
	class Auto
	{
	public:
		Auto(Opacifiable& aspect, GraphicContext& gc);
		Auto(const Auto&) = delete;
		Auto& operator=(const Auto&) = delete;
		~Auto();

	private:
		Opacifiable& _aspect;
		GraphicContext& _gc;
	};

	Opacifiable();
	~Opacifiable() override = default;

	bool is_visible() override;
	bool was_visible() override;

	TypeFloat<Opacifiable> opacity;

protected:
	virtual void do_opacity_changed() { invalidate_all(); }

private:
	void opacity_changed() { do_opacity_changed(); }
};

}  // namespace kivak
}  // namespace zolt
