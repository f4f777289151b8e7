#include "zolt/util/SingletonBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zolt
{
namespace util
{
namespace
{

class Counted
: public SingletonBase<Counted>
{
public:
	static inline std::atomic<int> _nbr_constructions { 0 };
	Counted()
	{
		++_nbr_constructions;
		// Widen the window in which racing callers find the object not yet created.
		std::this_thread::yield();
	}
	int _value = 42;
};

TEST(SingletonBaseTest, RacingFirstCallsGetOneObject)
{
	std::atomic<bool> go { false };
	std::vector<Counted*> seen(8, nullptr);
	std::vector<std::thread> threads;
	for (size_t t = 0; t < seen.size(); ++t)
	{
		threads.emplace_back([&, t] {
			while (!go.load())
			{
			}
			seen[t] = &Counted::use_instance();
		});
	}
	go = true;
	for (auto& th : threads)
	{
		th.join();
	}
	EXPECT_EQ(Counted::_nbr_constructions.load(), 1);
	for (Counted* p : seen)
	{
		EXPECT_EQ(p, &Counted::use_instance());
		EXPECT_EQ(p->_value, 42);
	}
}

class FailsOnce
: public SingletonBase<FailsOnce>
{
public:
	static inline int _nbr_attempts = 0;
	FailsOnce()
	{
		if (++_nbr_attempts == 1)
		{
			throw std::runtime_error("FailsOnce::FailsOnce(): first attempt");
		}
	}
};

TEST(SingletonBaseTest, ThrowingConstructorIsRetriedOnNextCall)
{
	EXPECT_THROW(FailsOnce::use_instance(), std::runtime_error);
	FailsOnce& obj = FailsOnce::use_instance();
	EXPECT_EQ(FailsOnce::_nbr_attempts, 2);
	EXPECT_EQ(&obj, &FailsOnce::use_instance());
	EXPECT_EQ(FailsOnce::_nbr_attempts, 2);
}

}  // namespace
}  // namespace util
}  // namespace zolt
