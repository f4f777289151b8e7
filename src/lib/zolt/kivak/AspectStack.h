// Typed pointers that follow the layer-kit context's saves and restores.
#pragma once

#include "zolt/kival/LevelStack.h"

#include <typeinfo>

namespace zolt
{
namespace kivak
{

struct AspectStackEntry
{
	const std::type_info* type_ptr;
	void* ptr;
};

class AspectStack : public kival::LevelStack<AspectStackEntry>
{
public:
	typedef AspectStackEntry TypeInfoPtr;
};

}  // namespace kivak
}  // namespace zolt
