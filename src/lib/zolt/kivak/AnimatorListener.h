// Something with an animation in progress, ticked by the Animator once per frame.
#pragma once

namespace zolt
{
namespace kivak
{

class AnimatorListener
{
public:
	virtual ~AnimatorListener() = default;
	virtual void tick(double time) = 0;
};

}  // namespace kivak
}  // namespace zolt
