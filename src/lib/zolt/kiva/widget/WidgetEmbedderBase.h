// A widget whose layout can be deferred to the end of the GUI run loop's pass.
#pragma once

namespace zolt
{
namespace kiva
{

class WidgetEmbedderBase
{
public:
	virtual ~WidgetEmbedderBase() = default;

	virtual void do_layout() = 0;
};

}  // namespace kiva
}  // namespace zolt
