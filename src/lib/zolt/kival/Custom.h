// A typed, type-erased payload of a custom-sent GUI event. Copies share the payload object; it
// is destroyed once, when the last Custom holding it is reset or destroyed.
#pragma once

#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

namespace zolt
{
namespace kival
{

class Custom
{
public:
	typedef void (*DestroyProc)(unsigned char* first_ptr);

	Custom() = default;
	Custom(const Custom& other) { copy(other); }
	Custom& operator=(const Custom& other)
	{
		if (this != &other)
		{
			copy(other);
		}
		return *this;
	}
	virtual ~Custom() = default;

	void reset();
	void copy(const Custom& other);

	template <class T>
	void set(const T& val);
	// The payload when it has type T, else null.
	template <class T>
	T* get() const;

	const std::type_info* payload_type = nullptr;

private:
	class Payload
	{
	public:
		Payload(size_t len, DestroyProc destroy_) : bytes(len), destroy(destroy_) {}
		~Payload()
		{
			if (destroy != nullptr && !bytes.empty())
			{
				destroy(bytes.data());
			}
		}
		std::vector<unsigned char> bytes;
		DestroyProc destroy;
	};

	std::shared_ptr<Payload> _payload_sptr;
};

template <class T>
void Custom::set(const T& val)
{
	reset();
	auto p = std::make_shared<Payload>(sizeof(T) > 0 ? sizeof(T) : 1, nullptr);
	new (p->bytes.data()) T(val);
	p->destroy = [](unsigned char* first_ptr) { reinterpret_cast<T*>(first_ptr)->~T(); };
	_payload_sptr = std::move(p);
	payload_type = &typeid(T);
}

template <class T>
T* Custom::get() const
{
	if (_payload_sptr == nullptr || payload_type == nullptr || *payload_type != typeid(T))
	{
		return nullptr;
	}
	return reinterpret_cast<T*>(_payload_sptr->bytes.data());
}

}  // namespace kival
}  // namespace zolt
