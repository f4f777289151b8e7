#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace basic;

namespace {

std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

const char INVALID_PATH[] = "basic::ConfKeyMulti::split_key_path_first() : Invalid key path.";

}  // namespace

TEST(ConfKeyMulti, NamesAndComments) {
  EXPECT_EQ(error_of([] { ConfKeyData k("a/b"); }), "basic::ConfKeyInterface::check_name_throw() : Invalid name.");
  EXPECT_THROW(ConfKeyMulti("a\\b"), std::runtime_error);
  ConfKeyData k("x");
  EXPECT_THROW(k.set_name("p/q"), std::runtime_error);
  EXPECT_EQ(k.get_name(), "p/q");  // the new name stays stored
  k.set_comment("one\ntwo\r");
  EXPECT_EQ(k.get_comment(), "one two\r");
  EXPECT_EQ(ConfKeyInterface::mangle_name("My Plug-in 2"), "My_Plug_in_2");
  EXPECT_EQ(ConfKeyInterface::mangle_name("\xe9t\xc3" "9"), "_t_9");
}

TEST(ConfKeyMulti, SetKeyStrBuildsAndReplaces) {
  ConfKeyMulti root("Default");
  root.set_key_str("midi/channel", "1");
  ASSERT_EQ(root.get_nbr_keys(), 1);
  const auto& midi = dynamic_cast<const ConfKeyMulti&>(root.use_key(0));
  EXPECT_EQ(midi.get_name(), "midi");
  EXPECT_EQ(root.get_key_str("midi\\channel"), "1");
  EXPECT_EQ(root.get_key_str("midi/channel/"), "1");

  root.set_key_str("a", "data");
  root.set_key_str("a/b", "2");  // the data key 'a' becomes a section
  EXPECT_NE(dynamic_cast<const ConfKeyMulti*>(root.walk_key_tree("a")), nullptr);
  EXPECT_EQ(root.get_key_str("a/b"), "2");
  root.set_key_str("a", "back");  // and the whole section becomes a data key again
  EXPECT_EQ(root.get_key_str("a"), "back");
  EXPECT_FALSE(root.is_key_existing("a/b"));
  EXPECT_EQ(root.get_nbr_keys(), 2);
}

TEST(ConfKeyMulti, PathErrors) {
  ConfKeyMulti root("r");
  EXPECT_EQ(error_of([&] { root.walk_key_tree(""); }), INVALID_PATH);
  EXPECT_EQ(error_of([&] { root.walk_key_tree("/a"); }), INVALID_PATH);
  EXPECT_EQ(root.walk_key_tree("a//b"), nullptr);  // no 'a': the empty component is never reached
  EXPECT_EQ(error_of([&] { root.set_key_str("a//b", "x"); }), INVALID_PATH);
  EXPECT_NE(dynamic_cast<const ConfKeyMulti*>(root.walk_key_tree("a")), nullptr);  // made before the throw
  EXPECT_EQ(error_of([&] { root.walk_key_tree("a//b"); }), INVALID_PATH);
  EXPECT_EQ(error_of([&] { root.use_key("zz"); }), "basic::ConfKeyMulti::use_key() : Key doesn't exist.");
  EXPECT_EQ(error_of([&] { root.find_index_throw("zz"); }), "basic::ConfKeyMulti::find_index_throw() : Key not found.");

  std::string head, last;
  ConfKeyMulti::split_key_path_last(head, last, "a/b\\c");
  EXPECT_EQ(head, "a/b");
  EXPECT_EQ(last, "c");
  ConfKeyMulti::split_key_path_last(head, last, "c");
  EXPECT_EQ(head, "");
  EXPECT_EQ(last, "c");
  EXPECT_THROW(ConfKeyMulti::split_key_path_last(head, last, "a/"), std::runtime_error);
}

TEST(ConfKeyMulti, DuplicateNamesFollowTheFirst) {
  ConfKeyMulti root("r");
  root.push_back(ConfKeyData("a", "first"));
  ConfKeyMulti sec("a");
  sec.push_back(ConfKeyData("b", "inner"));
  root.push_back(sec);
  EXPECT_EQ(root.find_index("a"), 0);
  EXPECT_EQ(root.find_index("a", 1), 1);
  EXPECT_EQ(root.find_index("a", 2), -1);
  EXPECT_EQ(root.find_index_multi("a"), 1);
  EXPECT_EQ(root.find_index_data("a", 1), -1);
  EXPECT_EQ(root.walk_key_tree("a/b"), nullptr);  // only the first 'a' is followed
  EXPECT_FALSE(root.is_key_unique("a"));
  EXPECT_FALSE(root.is_key_unique("a/b"));
  EXPECT_TRUE(root.is_key_unique("zz"));
  root.add_unique(ConfKeyData("a", "second"));
  EXPECT_EQ(root.get_nbr_keys(), 2);
  EXPECT_EQ(root.get_key_str("a"), "second");
  EXPECT_NE(dynamic_cast<const ConfKeyMulti*>(&root.use_key(1)), nullptr);
}

TEST(ConfKeyMulti, GetKeyStrOnlyForTexts) {
  ConfKeyMulti root("r");
  ConfKeyContentMulti list;
  list.push_back(ConfKeyContentString("x"));
  root.push_back(ConfKeyData("l", list));
  root.push_back(ConfKeyMulti("s"));
  EXPECT_EQ(root.get_key_str("l"), "");
  EXPECT_EQ(root.get_key_str("s"), "");
  EXPECT_EQ(root.get_key_str("missing"), "");
}

TEST(ConfKeyMulti, CopiesAreDeepAndAssignmentKeepsIdentity) {
  ConfKeyMulti a("a");
  a.set_comment("ca");
  a.set_key_str("x/y", "1");
  ConfKeyMulti b("b");
  b.set_comment("cb");
  b.set_key_str("z", "2");
  b = a;
  EXPECT_EQ(b.get_name(), "b");
  EXPECT_EQ(b.get_comment(), "cb");
  EXPECT_EQ(b.get_key_str("x/y"), "1");
  EXPECT_FALSE(b.is_key_existing("z"));
  a.set_key_str("x/y", "changed");
  EXPECT_EQ(b.get_key_str("x/y"), "1");
  b = b;  // self-assignment keeps the keys
  EXPECT_EQ(b.get_key_str("x/y"), "1");

  ConfKeyMulti c(a);
  EXPECT_EQ(c.get_name(), "a");
  EXPECT_EQ(c.get_comment(), "ca");
  std::unique_ptr<ConfKeyInterface> clone(c.clone());
  c.clear();
  EXPECT_EQ(dynamic_cast<ConfKeyMulti&>(*clone).get_key_str("x/y"), "changed");

  ConfKeyData d("d");
  EXPECT_EQ(dynamic_cast<const ConfKeyContentString&>(d.use_content()).get_text(), "");
}
