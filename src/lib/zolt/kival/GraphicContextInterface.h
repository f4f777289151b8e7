// The drawing context of one view on the video thread; the view hands it to its primitive.
#pragma once

namespace zolt
{
namespace kival
{

class GraphicContextInterface
{
public:
	virtual ~GraphicContextInterface() = default;
};

}  // namespace kival
}  // namespace zolt
