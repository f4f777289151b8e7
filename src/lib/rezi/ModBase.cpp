/*
 * Draws each object's id from one shared counter; relaxed order suffices because only the
 * increment must be atomic.
 */
#include "rezi/ModBase.h"

namespace rezi {

std::atomic<std::int32_t> ModBase::_next_id{0};

ModBase::ModBase() : _id(generate_id()) {}

ModBase::ModBase(const std::string& name) : _name(name), _id(generate_id()) {}

std::int32_t ModBase::generate_id() { return _next_id.fetch_add(1, std::memory_order_relaxed) + 1; }

}  // namespace rezi
