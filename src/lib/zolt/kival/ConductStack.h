// Conducts in force at each propagation level of a GUI event.
#pragma once

#include <typeinfo>
#include <vector>

namespace zolt
{
namespace kival
{

// What a conduct object offers the stack: a test, and an update run when the test passes.
class Conduct
{
public:
	virtual ~Conduct() = default;
	virtual bool is_invalidation_required() = 0;
	virtual void invalidate() = 0;
};

class ConductStack
{
public:
	struct TypeInfoPtr
	{
		const std::type_info* type_ptr = nullptr;
		Conduct* conduct_ptr = nullptr;
	};
	struct PosFlag
	{
		unsigned long pos = 0;
		bool flag = false;
	};

	ConductStack();
	virtual ~ConductStack() = default;

	void reset();
	void save();
	void restore();
	void invalidate();

	std::vector<TypeInfoPtr> entries;
	std::vector<PosFlag> levels;
};

}  // namespace kival
}  // namespace zolt
