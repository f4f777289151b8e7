// A band's type widgets over a real engine's type parameter and a GUI-side host that keeps the
// change priorities: snapping, the family buttons, the picture, the menu and its marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/MouseClick.h"
#include "direzi/PicLayer.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "grindace/DistType.h"
#include "grindace/ParamBand.h"
#include "grindace/gui/DistoTypeListener.h"
#include "sys/sys_mac/fnc.h"

namespace {

using grindace_test::set_clock;

constexpr double T0 = 1300 * 4.294967296 + 0.0625;
constexpr int BAND = 2;
// With BAND at 2 this is 35 + 17 * 2 = 69. Engine, listener and echo() must all use this one
// index, or a press would change one parameter and be read back from another.
constexpr int PARAM = 35 + 17 * BAND;

float n_of(int type) { return ParamBandDistoType::conv_type_to_n(type); }
int type_of(double n) { return ParamBandDistoType::conv_n_to_type(float(n)); }

// Keeps every notified type in order, so a test can check the latest one and, by the count, that
// nothing was notified at all.
struct Notified : DistoNotifiedInterface {
  std::vector<int> types;
  void notify_band_dist_type(int type) override { types.push_back(type); }
};

// The engine comes first because the host keeps a raw pointer to its dsp: members are destroyed in
// reverse order, so the engine outlives the host.
struct TypeRig {
  grtest::Rig engine;
  grindace_test::PriorityHost host;
  Notified band;
  direzi::Spin spin;
  direzi::PicLayer layer;
  direzi::PushButton family[3];
  direzi::PushButton menu_button;
  DistoTypeListener type_listener;
  DistoTypeMListener menu_listener;

  TypeRig() {
    set_clock(T0);
    host.dsp = engine.dsp.get();
    const GuiSetup& skin = grindace_test::loaded_skin();
    skin.setup_spin_disto(spin);
    skin.setup_pl_disto(layer);
    for (auto& b : family) skin.setup_pb_disto_family(b);
    skin.setup_pb_menu_disto(menu_button);
    spin.set_listener(&type_listener);
    type_listener.set_host(host);
    type_listener.associate_param(PARAM, engine.dsp->get_param_ref(PARAM));
    type_listener.init(band, layer, family[0], family[1], family[2]);
    menu_button.push_back_listener(&menu_listener);
    menu_listener.init(type_listener);
  }
  // The host gives the editor back what it accepted, as an automatic change on the spin.
  void echo() { spin.set_val_auto(engine.dsp->get_param_ref(PARAM).get_val_norm(), 0); }
  void press_family(int f) {
    // A single main-button release is enough to trigger the button; no separate press message goes
    // before it.
    direzi::MouseClick down(direzi::Rect(0, 0, 1, 1), direzi::Coord2D(3, 3), direzi::MouseMessage::MouseState_MAIN,
                            direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
    family[f].send_message(down);
  }
  // This is the spin's view, which can differ from the engine's parameter until echo() has run.
  int shown() const { return type_of(spin.get_val()); }
};

}  // namespace

TEST(DistoType, FamilyButtonsWalkThroughTheFamilies) {
  TypeRig r;
  r.engine.set(PARAM, 0);  // a fresh band on "None"
  r.spin.set_val_auto(n_of(42), 0);
  // The engine gets the same type as the spin, so both start from 42 before the first press.
  r.engine.dsp->get_param_ref(PARAM).set_val_norm(n_of(42));
  EXPECT_STREQ(DistType::_type_name_0_arr[42], "3x Crest");
  struct Step {
    int family, type;
    const char* name;
  };
  // Types 1 to 37, 38 to 74 and 75 to 111 form the three families. 42 is family 1 at offset 4, so
  // pressing family 1 again falls back to 0; the offset survives, giving 75 + 4 = 79 for family 2
  // and 1 + 4 = 5 for family 0.
  for (const Step& s : {Step{1, 0, "None"}, Step{2, 79, "Odd Crest"}, Step{0, 5, "Crest"}}) {
    set_clock(T0 + 1 + s.family);
    r.press_family(s.family);
    ASSERT_FALSE(r.host.sent.empty());
    EXPECT_EQ(r.host.sent.back().priority, 2);
    r.echo();
    EXPECT_EQ(r.shown(), s.type) << s.family;
    EXPECT_STREQ(DistType::_type_name_0_arr[r.shown()], s.name);
    EXPECT_EQ(r.band.types.back(), s.type);
    EXPECT_FLOAT_EQ(r.layer.get_alpha(s.type), 1.0f);
    // Checks that a picture of another type is hidden; type 0 needs picture 1 for this, as its own
    // picture is 0.
    EXPECT_FLOAT_EQ(r.layer.get_alpha(s.type == 0 ? 1 : 0), 0.0f);
  }
  // A program bringing "Odd Valve" remembers its place: from "None" family 0 gives "Valve".
  set_clock(T0 + 6);
  // (111 - 1) % 37 = 36 is the offset to remember. The echo of type 0 that follows must not reset
  // it, so family 0 then lands on 1 + 36 = 37.
  r.engine.dsp->get_param_ref(PARAM).set_val_norm(n_of(111));
  r.echo();
  r.engine.dsp->get_param_ref(PARAM).set_val_norm(n_of(0));
  r.echo();
  EXPECT_EQ(r.type_listener.get_remembered_offset(), 36);
  set_clock(T0 + 10);
  r.press_family(0);
  r.echo();
  EXPECT_EQ(r.shown(), 37);
}

TEST(DistoType, FreshBandStartsEachFamilyAtItsFirstType) {
  for (int f = 0; f < 3; ++f) {
    // A new rig for each family, so that no offset remembered from the previous pass moves the
    // expected 1, 38 and 75.
    TypeRig r;
    r.engine.dsp->get_param_ref(PARAM).set_val_norm(n_of(0));
    r.echo();
    set_clock(T0 + 1);
    r.press_family(f);
    r.echo();
    EXPECT_EQ(r.shown(), f * 37 + 1) << f;
  }
}

// Values between types become the exact type value, user and automatic changes alike.
TEST(DistoType, TheSpinHoldsAndSendsOnlyExactTypes) {
  TypeRig r;
  for (int t : {0, 1, 37, 38, 75, 111}) {
    // Lands 0.3 of a type step off the exact value, upwards except for 111, where going up would
    // leave the range. The expected type comes from type_of(), so the test does not assume how the
    // conversion rounds.
    const float between = n_of(t) + (t < 111 ? 0.3f : -0.3f) * (n_of(1) - n_of(0));
    set_clock(T0 + 1 + t);
    r.spin.set_val_auto(between, 0);
    EXPECT_FLOAT_EQ(float(r.spin.get_val()), n_of(type_of(between))) << t;
    r.spin.set_val_user(between, 200);
    ASSERT_FALSE(r.host.sent.empty());
    EXPECT_FLOAT_EQ(r.host.sent.back().value, n_of(type_of(between))) << t;
  }
  set_clock(T0 + 200);
  // The top of the range must give the last valid index, 111, and not 112, which would run past
  // the type names.
  r.spin.set_val_auto(1.0, 0);
  EXPECT_EQ(r.shown(), 111);
}

// Within 0.5 s of a drag of the spin (priority 200) a family button changes nothing.
TEST(DistoType, AFamilyButtonRightAfterASpinDragDoesNothing) {
  TypeRig r;
  set_clock(T0 + 1);
  r.spin.set_val_user(n_of(10), 200);
  r.echo();
  // Counted after the drag and its echo, so that only what the refused press adds could change the
  // numbers.
  const std::size_t nbr_sent = r.host.sent.size();
  const std::size_t nbr_notes = r.band.types.size();
  set_clock(T0 + 1.3);
  r.press_family(1);
  EXPECT_EQ(r.host.sent.size(), nbr_sent);
  EXPECT_EQ(r.shown(), 10);
  EXPECT_EQ(r.band.types.size(), nbr_notes);
  // 0.6 s after the drag its hold is over and the same press works: type 10 has offset 9, so
  // family 1 gives 38 + 9 = 47.
  set_clock(T0 + 1.6);
  r.press_family(1);
  r.echo();
  EXPECT_EQ(r.shown(), 38 + 9);
}

TEST(DistoType, TheMenuListsEveryTypeAndMarksTheCurrentOne) {
  TypeRig r;
  direzi::MenuList& root = r.menu_listener.use_root_list();
  // "None" plus three families of 37 types make 112 elements; the root holds "None" and one list
  // for each family, hence 4 nodes.
  ASSERT_EQ(r.menu_listener.get_nbr_elements(), 112);
  ASSERT_EQ(root.get_size(), 4);
  EXPECT_EQ(root.use_node(0).get_label(), "None");
  const char* labels[3] = {"Standard", "Xxx", "Odd"};
  for (int f = 0; f < 3; ++f) {
    // The cast to a reference throws if the node is not a list, so a wrong menu structure fails
    // the test here.
    auto& list = dynamic_cast<direzi::MenuList&>(root.use_node(f + 1));
    EXPECT_EQ(list.get_label(), labels[f]);
    ASSERT_EQ(list.get_size(), 37);
    for (int k = 0; k < 37; ++k) EXPECT_EQ(list.use_node(k).get_label(), DistType::_type_name_0_arr[f * 37 + k + 1]);
  }
  for (int t : {32, 0, 111}) {
    // Only the engine's parameter changes and the spin is not told, so the marks have to be
    // refreshed from the parameter when the menu button is clicked.
    r.engine.dsp->get_param_ref(PARAM).set_val_norm(n_of(t));
    direzi::MouseClick down(direzi::Rect(0, 0, 1, 1), direzi::Coord2D(3, 3), direzi::MouseMessage::MouseState_MAIN,
                            direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
    r.menu_button.send_message(down);
    int marked = 0;
    for (int i = 0; i < 112; ++i) {
      const bool on = r.menu_listener.use_element(i).use_menu_item().is_checked();
      marked += on;
      EXPECT_EQ(on, i == t) << i;
    }
    EXPECT_EQ(marked, 1);
    for (int f = 0; f < 3; ++f) {
      // The t > 0 test is needed because (0 - 1) / 37 truncates to 0 and would expect family 0 to
      // be marked for "None". Type 32 gives family 0 and type 111 gives 110 / 37 = 2.
      EXPECT_EQ(dynamic_cast<direzi::MenuList&>(root.use_node(f + 1)).is_checked(), t > 0 && (t - 1) / 37 == f) << t;
    }
  }
  EXPECT_STREQ(DistType::_type_name_0_arr[32], "Hole");
  // A choice goes to the host with priority 1 and changes nothing in the band until it returns.
  const std::size_t notes = r.band.types.size();
  set_clock(T0 + 5);
  // Runs the item's action directly, without opening a menu.
  r.menu_listener.use_element(79).use_menu_item().use_listener()->act();
  ASSERT_FALSE(r.host.sent.empty());
  EXPECT_EQ(r.host.sent.back().priority, 1);
  EXPECT_FLOAT_EQ(r.host.sent.back().value, n_of(79));
  EXPECT_EQ(r.band.types.size(), notes);
  set_clock(T0 + 5.6);
  r.echo();
  ASSERT_GT(r.band.types.size(), notes);
  EXPECT_EQ(r.band.types.back(), 79);
}

// A picture layer without pictures shows nothing (no picture -1); one with fewer pictures shows
// its last for the higher types.
TEST(DistoType, PictureLayersWithFewOrNoPictures) {
  TypeRig r;
  direzi::PicLayer empty, two;
  two.add_pic(grindace_test::loaded_skin().get_pic("pldist_000"), 1.0f);
  two.add_pic(grindace_test::loaded_skin().get_pic("pldist_001"), 1.0f);
  for (direzi::PicLayer* layer : {&empty, &two}) {
    // Each layer gets its own listener, buttons and spin, as init() ties a listener to one layer.
    DistoTypeListener l;
    direzi::PushButton buttons[3];
    direzi::Spin spin;
    spin.set_listener(&l);
    l.set_host(r.host);
    l.associate_param(PARAM, r.engine.dsp->get_param_ref(PARAM));
    l.init(r.band, *layer, buttons[0], buttons[1], buttons[2]);
    spin.set_val_auto(n_of(50), 0);
    // Running out of pictures must not alter the type itself: the spin still holds 50 with either
    // layer.
    EXPECT_EQ(type_of(spin.get_val()), 50);
  }
  EXPECT_FLOAT_EQ(two.get_alpha(1), 1.0f);
  EXPECT_FLOAT_EQ(two.get_alpha(0), 0.0f);
}
