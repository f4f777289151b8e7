/*
 * Changes type and shared payload together, so that get() checks against the type actually held.
 */
#include "zolt/kival/Custom.h"

namespace zolt
{
namespace kival
{

void Custom::reset()
{
	payload_type = nullptr;
	_payload_sptr.reset();
}

void Custom::copy(const Custom& other)
{
	payload_type = other.payload_type;
	_payload_sptr = other._payload_sptr;
}

}  // namespace kival
}  // namespace zolt
