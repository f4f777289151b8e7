// Payload of a conduct-changed GUI event: the type of the conduct whose value changed.
#pragma once

#include <typeinfo>

namespace zolt
{
namespace kival
{

class ConductChange
{
public:
	virtual ~ConductChange() = default;
	void reset() { conduct_type = nullptr; }

	const std::type_info* conduct_type = nullptr;
};

}  // namespace kival
}  // namespace zolt
