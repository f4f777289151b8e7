// One cell of the layer kit's shared pool: room for one list element (a keyframe) and the two
// links of a circular list. The child link also chains the pool's free cells.
#pragma once

#include <cstddef>

namespace zolt
{
namespace kivak
{

class CellGeneric
{
public:
	static constexpr size_t _storage_size = 1024;

	CellGeneric() = default;
	CellGeneric(const CellGeneric&) = delete;
	CellGeneric& operator=(const CellGeneric&) = delete;
	virtual ~CellGeneric() = default;

	void connect(CellGeneric* child_ptr) { _child_ptr = child_ptr; }
	CellGeneric* get_child() const { return _child_ptr; }
	void set_prev(CellGeneric* prev_ptr) { _prev_ptr = prev_ptr; }
	CellGeneric* get_prev() const { return _prev_ptr; }

	void* use_storage() { return _storage; }
	const void* use_storage() const { return _storage; }

private:
	alignas(std::max_align_t) unsigned char _storage [_storage_size];
	CellGeneric* _child_ptr = nullptr;
	CellGeneric* _prev_ptr = nullptr;
};

}  // namespace kivak
}  // namespace zolt
