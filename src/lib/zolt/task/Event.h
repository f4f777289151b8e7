// The message between the installer's threads: a pooled, typed value stream with a read
// position and a use count shared with its copies.
//
// Stream: entries packed without gaps or alignment, each a type tag (one pointer, the address of
// the type's descriptor) followed by the value. Trivially copyable values (ints, floats, bools,
// enumerations, pointers, sizes) are stored as their bytes; other objects (strings, vectors,
// objects with destructors) live out of line and the stream holds a handle to them, so growing
// or shifting the byte buffer never moves an object byte-wise.
//
// Reads check the tag. A mismatch logs "Expected %1% got %2%", steps past the stored entry and
// returns a default value; a read past the end logs too and returns a default value.
//
// Ownership: the event in a pool cell and each copy of it hold one use each. Handing the event
// back (return_cell) or destroying a copy gives up a use; the last use returns the cell to the
// pool, which destroys the objects nobody popped.
#pragma once

#include "zolt/conc/LockFreeCell.h"
#include "zolt/mem/SharedPtr.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace zolt
{
namespace task
{

class Event
{
public:
	typedef conc::LockFreeCell<Event> CellType;
	typedef std::vector<unsigned char> Data;

	// One per stored type; its address is the tag.
	struct TypeDesc
	{
		const std::type_info* _type_ptr;
		uint32_t _width;                      // bytes of the value part of an entry
		void (*_destroy)(unsigned char* pos); // releases an out-of-line object, null for plain values
	};

	template <class T>
	static constexpr bool is_plain_v = std::is_trivially_copyable_v<T>;

	static Event* get(const char* name_0);

	Event();
	Event(const Event& other);
	Event& operator=(const Event& other);
	virtual ~Event();

	template <class T>
	void push(const T& val);
	template <class T>
	void push_front(const T& val);
	template <class T>
	T pop();
	template <class T>
	void skip();
	// True when the entry at pos has T's tag; a mismatch is logged.
	template <class T>
	bool check_type(const unsigned char* pos) const;

	CellType* get_cell() const { return _cell_ptr; }
	const char* get_name() const { return _name_0; }
	int get_read_pos() const { return _read_pos; }
	const Data& use_data() const { return *_data_sptr; }
	int get_use_count() const;
	// Bytes read and remaining, for receivers that walk the stream themselves.
	bool is_at_end() const { return size_t(_read_pos) >= _data_sptr->size(); }

	template <class T>
	static const TypeDesc* get_tag();

	// Pool side.
	void bind_cell(void* cell_ptr, const char* name_0);
	void clean_cell();
	// Gives up this event's use; the last use sends the cell back to the pool.
	void return_cell();

	static constexpr int _tag_width = int(sizeof(const TypeDesc*));

private:
	template <class T>
	static void destroy_handle(unsigned char* pos)
	{
		T* obj_ptr;
		std::memcpy(&obj_ptr, pos, sizeof(obj_ptr));
		delete obj_ptr;
		obj_ptr = nullptr;
		std::memcpy(pos, &obj_ptr, sizeof(obj_ptr));
	}

	template <class T>
	static constexpr TypeDesc _desc {
		&typeid(T),
		uint32_t(is_plain_v<T> ? sizeof(T) : sizeof(T*)),
		is_plain_v<T> ? nullptr : &destroy_handle<T>
	};

	static const TypeDesc* read_tag(const unsigned char* pos);
	void log_mismatch(const std::type_info& expected, const std::type_info& found) const;
	void log_past_end(const std::type_info& expected) const;
	// Gives up one use of the cell; true when it was the last one.
	bool release_use();
	void add_use();
	// Releases every out-of-line object still in the stream.
	void destroy_stored_objects();

	template <class T>
	void write_value(unsigned char* pos, const T& val);
	// Checks the next entry; on success returns the position of its value and advances past it,
	// on a mismatch steps past the stored entry and returns null, past the end returns null.
	template <class T>
	unsigned char* take_entry();

	const char* _name_0 = nullptr;
	CellType* _cell_ptr = nullptr;
	volatile int32_t* _use_count_ptr = nullptr;
	mem::SharedPtr<Data> _data_sptr;
	int32_t _read_pos = 0;
};

template <class T>
const Event::TypeDesc* Event::get_tag()
{
	return &_desc<std::remove_cv_t<T>>;
}

template <class T>
void Event::write_value(unsigned char* pos, const T& val)
{
	if constexpr (is_plain_v<T>)
	{
		std::memcpy(pos, &val, sizeof(T));
	}
	else
	{
		T* const obj_ptr = new T(val);
		std::memcpy(pos, &obj_ptr, sizeof(obj_ptr));
	}
}

template <class T>
void Event::push(const T& val)
{
	typedef std::remove_cv_t<T> U;
	Data& data = *_data_sptr;
	const size_t old_size = data.size();
	const TypeDesc* const tag = get_tag<U>();
	data.resize(old_size + _tag_width + _desc<U>._width, 0);
	std::memcpy(&data[old_size], &tag, sizeof(tag));
	try
	{
		write_value<U>(&data[old_size + _tag_width], val);
	}
	catch (...)
	{
		data.resize(old_size);
		throw;
	}
}

template <class T>
void Event::push_front(const T& val)
{
	typedef std::remove_cv_t<T> U;
	Data& data = *_data_sptr;
	const TypeDesc* const tag = get_tag<U>();
	const size_t width = _tag_width + _desc<U>._width;
	unsigned char buf[sizeof(tag) + (is_plain_v<U> ? sizeof(U) : sizeof(U*))];
	std::memcpy(buf, &tag, sizeof(tag));
	write_value<U>(buf + _tag_width, val);
	try
	{
		data.insert(data.begin(), buf, buf + width);
	}
	catch (...)
	{
		if (_desc<U>._destroy != nullptr)
		{
			_desc<U>._destroy(buf + _tag_width);
		}
		throw;
	}
}

template <class T>
bool Event::check_type(const unsigned char* pos) const
{
	const TypeDesc* const found = read_tag(pos);
	if (found == get_tag<T>())
	{
		return true;
	}
	log_mismatch(typeid(T), *found->_type_ptr);
	return false;
}

template <class T>
unsigned char* Event::take_entry()
{
	Data& data = *_data_sptr;
	const size_t pos = size_t(_read_pos);
	if (pos + _tag_width > data.size())
	{
		log_past_end(typeid(T));
		return nullptr;
	}
	const TypeDesc* const found = read_tag(&data[pos]);
	if (!check_type<T>(&data[pos]))
	{
		_read_pos = int32_t(pos + _tag_width + found->_width);
		return nullptr;
	}
	_read_pos = int32_t(pos + _tag_width + found->_width);
	return &data[pos + _tag_width];
}

template <class T>
T Event::pop()
{
	typedef std::remove_cv_t<T> U;
	unsigned char* const pos = take_entry<U>();
	if (pos == nullptr)
	{
		return U {};
	}
	if constexpr (is_plain_v<U>)
	{
		U val;
		std::memcpy(&val, pos, sizeof(U));
		return val;
	}
	else
	{
		U* obj_ptr;
		std::memcpy(&obj_ptr, pos, sizeof(obj_ptr));
		if (obj_ptr == nullptr)
		{
			// Already taken by a copy of this event.
			return U {};
		}
		U val(std::move(*obj_ptr));
		destroy_handle<U>(pos);
		return val;
	}
}

template <class T>
void Event::skip()
{
	typedef std::remove_cv_t<T> U;
	unsigned char* const pos = take_entry<U>();
	if (pos != nullptr && _desc<U>._destroy != nullptr)
	{
		_desc<U>._destroy(pos);
	}
}

}  // namespace task
}  // namespace zolt
