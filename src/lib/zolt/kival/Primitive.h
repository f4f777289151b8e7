// What a view draws.
#pragma once

namespace zolt
{
namespace kival
{

class GraphicContextInterface;

class Primitive
{
public:
	virtual ~Primitive() = default;
	virtual void draw(GraphicContextInterface& context) = 0;
	virtual void request_invalidate_all() = 0;
};

}  // namespace kival
}  // namespace zolt
