// The plain container: no box of its own, always drawn, its children translated by its origin.
// Any change of its own visibility or origin redraws everything above it.
#pragma once

#include "zolt/kivak/PrimitiveContainer.h"

namespace zolt
{
namespace kivak
{

class Layer : public PrimitiveContainer
{
public:
	Layer();
	~Layer() override = default;

	void display(GraphicContext& gc) override;
	void invalidate_all() override;

private:
	bool _invalidate_all_flag = true;
};

}  // namespace kivak
}  // namespace zolt
