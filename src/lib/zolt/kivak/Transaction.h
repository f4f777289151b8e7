// A batch of scene changes recorded on the GUI thread and replayed on the video thread. Each
// atom is a head of three machine words [procedure, target, payload length] followed by the
// payload bytes, packed back to back without alignment. A procedure never sees a pointer into
// the batch itself: its payload is copied to an aligned buffer first (null when the length is 0).
//
// A value that owns resources travels as one heap object (a Carried) whose address is the
// payload: the atom's procedure takes it over, so it is moved once and destroyed once on the
// video thread; a batch dropped or cleared without being replayed deletes what it still carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zolt
{
namespace kivak
{

class Transaction
{
public:
	typedef void (*Proc)(void* target_ptr, unsigned long len, const uint8_t* data_ptr);

	class Carried
	{
	public:
		virtual ~Carried() = default;
	};

	static constexpr size_t _head_size = 3 * sizeof(void*);

	Transaction() = default;
	Transaction(const Transaction&) = delete;
	Transaction& operator=(const Transaction&) = delete;
	virtual ~Transaction();

	// Copies len bytes from data_ptr (nothing is read when len is 0).
	void push(Proc proc, void* target_ptr, unsigned long len, const void* data_ptr);

	// Records an atom whose payload is the object's address; the procedure must take the object
	// over with take_carried<T>.
	void push_carried(Proc proc, void* target_ptr, std::unique_ptr<Carried> obj_ptr);

	// Replays every atom in order; the carried objects then belong to their procedures.
	void run();

	// Replays the atom at the cursor and moves the cursor past it.
	static void run_atom(const uint8_t*& cursor_ptr);

	// Removes the atoms, keeping the capacity; carried objects are deleted.
	void clear();
	bool empty() const { return _byte_arr.empty(); }

	// Takes the atoms and carried objects of other, which is left empty. Both keep capacity.
	void take(Transaction& other);

	const std::vector<uint8_t>& use_bytes() const { return _byte_arr; }
	size_t get_nbr_carried() const { return _carried_arr.size(); }

	// In a procedure of a carried atom: the object, now owned by the caller.
	template <class T>
	static std::unique_ptr<T> take_carried(unsigned long len, const uint8_t* data_ptr);

private:
	void release_carried();

	std::vector<uint8_t> _byte_arr;
	std::vector<Carried*> _carried_arr;
};

template <class T>
std::unique_ptr<T> Transaction::take_carried(unsigned long len, const uint8_t* data_ptr)
{
	if (len != sizeof(Carried*) || data_ptr == nullptr)
	{
		return nullptr;
	}
	Carried* obj_ptr = nullptr;
	__builtin_memcpy(&obj_ptr, data_ptr, sizeof(obj_ptr));
	return std::unique_ptr<T>(static_cast<T*>(obj_ptr));
}

}  // namespace kivak
}  // namespace zolt
