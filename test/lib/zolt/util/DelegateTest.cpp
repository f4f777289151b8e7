/*
 * Tests a delegate that stores a receiver object and a function calling one of its members, with
 * or without a parameter. Signals are sent through bound, copied, reset and empty delegates, and
 * their effect is read from counters in the receiver. The last test checks the ordering that lets
 * delegates serve as map keys.
 */
#include "zolt/util/Delegate.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zolt
{
namespace util
{
namespace
{

// Its members record what arrives, so a signal that is lost or sent twice changes a total.
class Receiver
{
public:
	void take_int(int& v) { _sum += v; }
	void take_string(std::string& s) { _text += s; }
	void poke() { ++_nbr_pokes; }
	int _sum = 0;
	std::string _text;
	int _nbr_pokes = 0;
};

TEST(DelegateTest, SignalsReachTheBoundMember)
{
	Receiver r;
	const Delegate d_int = Delegate::make<Receiver, int, &Receiver::take_int>(r);
	const Delegate d_void = Delegate::make<Receiver, &Receiver::poke>(r);
	int v = 5;
	d_int.signal(v);
	d_int.signal(v);
	d_void.signal();
	EXPECT_EQ(r._sum, 10);
	EXPECT_EQ(r._nbr_pokes, 1);
	// The type pointer tells the two kinds apart: it is null for a delegate without a parameter.
	EXPECT_EQ(d_int.get_param_type_ptr(), &typeid(int));
	EXPECT_EQ(d_void.get_param_type_ptr(), nullptr);

	Delegate copy;
	// Assigning binds the copy to the same receiver, so its signal takes the sum from 10 to 15.
	copy = d_int;
	copy.signal(v);
	EXPECT_EQ(r._sum, 15);
}

TEST(DelegateTest, UnboundAndResetDoNothing)
{
	Receiver r;
	Delegate d = Delegate::make<Receiver, &Receiver::poke>(r);
	EXPECT_TRUE(d.is_set());
	d.reset();
	EXPECT_FALSE(d.is_set());
	EXPECT_EQ(d.get_receiver_ptr(), nullptr);
	d.signal();
	// An empty delegate can be signalled without a prior is_set() test.
	Delegate().signal();
	EXPECT_EQ(r._nbr_pokes, 0);
}

TEST(DelegateTest, OrderIsReceiverThenTrampoline)
{
	Receiver rr[2];
	const Delegate a(&rr[0], &typeid(int), &Delegate::method_receiver_void<Receiver, &Receiver::poke>);
	const Delegate b(&rr[0], nullptr, &Delegate::method_receiver_void<Receiver, &Receiver::poke>);
	// Same receiver and trampoline: equivalent whatever the parameter type.
	EXPECT_FALSE(a < b);
	EXPECT_FALSE(b < a);

	// A lower receiver is less whatever its trampoline.
	const Delegate lo_x = Delegate::make<Receiver, int, &Receiver::take_int>(rr[0]);
	const Delegate lo_y = Delegate::make<Receiver, std::string, &Receiver::take_string>(rr[0]);
	const Delegate hi_x = Delegate::make<Receiver, int, &Receiver::take_int>(rr[1]);
	const Delegate hi_y = Delegate::make<Receiver, std::string, &Receiver::take_string>(rr[1]);
	EXPECT_TRUE(lo_x < hi_x);
	EXPECT_TRUE(lo_x < hi_y);
	EXPECT_TRUE(lo_y < hi_x);
	EXPECT_TRUE(lo_y < hi_y);
	// Exactly one of the two must be less. Which one is left open, as it depends on where the
	// functions lie.
	EXPECT_TRUE((lo_x < lo_y) != (lo_y < lo_x));

	// Usable as a map key; all entries of one receiver are found through get_receiver_ptr.
	std::map<Delegate, int> m { { lo_x, 1 }, { lo_y, 2 }, { hi_x, 3 } };
	int n = 0;
	for (const auto& [key, val] : m)
	{
		n += (key.get_receiver_ptr() == &rr[0]) ? 1 : 0;
	}
	EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace util
}  // namespace zolt
