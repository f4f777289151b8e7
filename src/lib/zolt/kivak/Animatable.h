// An animated value as its primitive sees it: mt_stop records a stop on the GUI thread; the vt_
// operations act at once on the video thread.
#pragma once

namespace zolt
{
namespace kivak
{

class Animatable
{
public:
	virtual ~Animatable() = default;
	virtual void mt_stop() = 0;
	virtual void vt_stop() = 0;
	virtual bool vt_is_animating() = 0;
};

}  // namespace kivak
}  // namespace zolt
