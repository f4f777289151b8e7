/*
 * Packs procedure calls into one byte vector and later walks it with a cursor, calling each
 * procedure in the order recorded. Addresses of carried objects are also kept in a second list,
 * which owns them until run or take passes them on; clear and the destructor delete what is left
 * there.
 */
#include "zolt/kivak/Transaction.h"

#include <cstring>

namespace zolt
{
namespace kivak
{

namespace
{

// Payloads up to this size are replayed from the stack; larger ones from a heap buffer.
constexpr size_t _stack_payload_size = 256;

}  // namespace

Transaction::~Transaction()
{
	release_carried();
}

void Transaction::push(Proc proc, void* target_ptr, unsigned long len, const void* data_ptr)
{
	const size_t pos = _byte_arr.size();
	// The resize may move the storage, so the write pointer is taken afterwards. With 8-byte
	// words, a 5-byte payload makes an atom of 29 bytes and the next head starts unaligned, hence
	// the memcpy.
	_byte_arr.resize(pos + _head_size + len, 0);
	uint8_t* const dst_ptr = _byte_arr.data() + pos;
	const uintptr_t head [3] = { reinterpret_cast<uintptr_t>(proc), reinterpret_cast<uintptr_t>(target_ptr), uintptr_t(len) };
	static_assert(sizeof(head) == _head_size);
	std::memcpy(dst_ptr, head, _head_size);
	if (len > 0)
	{
		std::memcpy(dst_ptr + _head_size, data_ptr, len);
	}
}

void Transaction::push_carried(Proc proc, void* target_ptr, std::unique_ptr<Carried> obj_ptr)
{
	// Room first, so a failure leaves the object with the caller's pointer and nothing recorded.
	_carried_arr.reserve(_carried_arr.size() + 1);
	Carried* const raw_ptr = obj_ptr.get();
	push(proc, target_ptr, sizeof(raw_ptr), &raw_ptr);
	// The room reserved above means this cannot throw between the release and the storing of the
	// pointer.
	_carried_arr.push_back(obj_ptr.release());
}

void Transaction::run()
{
	if (_byte_arr.empty())
	{
		return;
	}
	// From here on the procedures own the carried objects.
	_carried_arr.clear();
	const uint8_t* cursor_ptr = _byte_arr.data();
	while (cursor_ptr < _byte_arr.data() + _byte_arr.size())
	{
		run_atom(cursor_ptr);
	}
}

void Transaction::run_atom(const uint8_t*& cursor_ptr)
{
	uintptr_t head [3];
	std::memcpy(head, cursor_ptr, _head_size);
	// The cursor passes the head here and the payload before the call, so it already points at the
	// next atom when the procedure runs.
	cursor_ptr += _head_size;
	const Proc proc = reinterpret_cast<Proc>(head [0]);
	void* const target_ptr = reinterpret_cast<void*>(head [1]);
	const unsigned long len = (unsigned long)(head [2]);
	if (len == 0)
	{
		proc(target_ptr, 0, nullptr);
		return;
	}
	if (len <= _stack_payload_size)
	{
		alignas(std::max_align_t) uint8_t buf [_stack_payload_size];
		std::memcpy(buf, cursor_ptr, len);
		cursor_ptr += len;
		proc(target_ptr, len, buf);
		return;
	}
	std::unique_ptr<uint8_t[]> buf_ptr(new uint8_t [len]);
	std::memcpy(buf_ptr.get(), cursor_ptr, len);
	cursor_ptr += len;
	proc(target_ptr, len, buf_ptr.get());
}

void Transaction::clear()
{
	release_carried();
	_byte_arr.clear();
}

void Transaction::take(Transaction& other)
{
	release_carried();
	_byte_arr.assign(other._byte_arr.begin(), other._byte_arr.end());
	// The bytes hold only addresses, so ownership moves separately; clearing the other list leaves
	// each object with one owner.
	_carried_arr.insert(_carried_arr.end(), other._carried_arr.begin(), other._carried_arr.end());
	other._carried_arr.clear();
	other._byte_arr.clear();
}

void Transaction::release_carried()
{
	for (Carried* obj_ptr : _carried_arr)
	{
		delete obj_ptr;
	}
	_carried_arr.clear();
}

}  // namespace kivak
}  // namespace zolt
