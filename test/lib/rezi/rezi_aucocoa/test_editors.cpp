// The test product's parameter editors built from real controls on the offscreen window of an
// in-process Audio Unit: edits reach the adapter with their priorities and gestures, hidden
// edits reach the DSP over the bus, typed values take the parameter's own scanner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AUTestFixture.h"
#include "direzi/ApicFile.h"
#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/FontFactory.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/carbon/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MidiAutoBindMgr.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"
#include "skingen/apic/ApicWriter.h"
#include "support/AllocCounter.h"
#include "test_product/TesttoneKeyboard.h"
#include "test_product/TesttoneParamEditors.h"

using autest::Heard;
using autest::Unit;
namespace cocoa = platform::cocoa;

namespace {

constexpr AudioUnitEventType BEGIN = kAudioUnitEvent_BeginParameterChangeGesture;
constexpr AudioUnitEventType CHANGE = kAudioUnitEvent_ParameterValueChange;
constexpr AudioUnitEventType END = kAudioUnitEvent_EndParameterChangeGesture;

std::vector<AudioUnitEventType> types(const std::vector<Heard>& h) {
  std::vector<AudioUnitEventType> t;
  for (const Heard& e : h) t.push_back(e.type);
  return t;
}

// A font of blocks, 6 pixels apart, made in code.
class BlockFont {
public:
  BlockFont() {
    std::vector<skingen::FontGlyph> glyphs = skingen::make_glyph_table();
    for (int c = 33; c < 127; ++c) {
      glyphs[std::size_t(c)]._width = 6;
      glyphs[std::size_t(c)]._pixels.assign(60, 255);
    }
    _bytes = skingen::make_unicolor_font(10, glyphs);
    const direzi::ApicFile file(_bytes.data(), std::int64_t(_bytes.size()), "font");
    _font.reset(direzi::FontFactory::create_from(file, "font"));
  }
  const direzi::FontInterface& use() const { return *_font; }

private:
  skingen::Bytes _bytes;
  std::unique_ptr<direzi::FontInterface> _font;
};

class EditorsTest : public ::testing::Test {
protected:
  void SetUp() override {
    zolt_test_clock_set(uint64_t(1000) * 1000000000ull);
    ASSERT_EQ(u.init(), 0);
    pool = NSAutoreleasePool::alloc()->init();
    cocoa::reset_mouse_buttons();
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 500, 320, 200), 0, 2, NO);
    host_view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 320, 200));
    ns_win->contentView()->addSubview(host_view);
    host_view->release();
    font = std::make_unique<BlockFont>();
    eds = std::make_unique<TesttoneParamEditors>(u.dsp(), *u.gui().get_host(), ctrls, font->use(), 0xFFFFFF);
    u.gui().set_param_editors(eds.get());
    kbd = std::make_unique<TesttoneKeyboard>(u.dsp().use_kbd_mgr(), *u.gui().get_host(), ctrls);
    win = new direzi::WindowCocoa(direzi::Coord2D(100, 100));
    win->set_background_root(bkg);
    win->set_ctrl_group_root(ctrls);
    bkg.refresh_coord(direzi::Coord2D(0, 0));
    ctrls.refresh_coord(direzi::Coord2D(0, 0));
    win->set_size(direzi::Coord2D(320, 200));
    ASSERT_EQ(win->open(host_view), 0);
    ns_win->display();
    u.heard().clear();
  }
  void TearDown() override {
    u.gui().set_param_editors(nullptr);
    eds->detach_bus();
    eds.reset();
    kbd->detach();
    kbd.reset();
    win->close();
    delete win;
    ns_win->release();
    pool->drain();
    zolt_test_clock_release();
  }
  void advance(double s) {
    zolt_test_clock_advance(uint64_t(s * 1e9));
    autest::pump(s);
    ns_win->display();
  }
  void type_into(int x, int y, const std::string& text) {
    cocoa::click_at(*ns_win, x, y);
    cocoa::type_text(*ns_win, text);
    cocoa::press_key(*ns_win, 36, "\r");
    ns_win->display();
  }
  float gain() { return u.dsp().get_param_ref(0).get_val_norm(); }
  float hidden(int i) { return u.dsp().use_hp_dsp_mgr().use_param_ref(i).get_val_norm(); }

  Unit u;
  NSAutoreleasePool* pool = nullptr;
  NSWindow* ns_win = nullptr;
  NSView* host_view = nullptr;
  direzi::WindowCocoa* win = nullptr;
  direzi::BackgroundItem bkg;
  direzi::CtrlGroupItem ctrls;
  std::unique_ptr<BlockFont> font;
  std::unique_ptr<TesttoneParamEditors> eds;
  std::unique_ptr<TesttoneKeyboard> kbd;
  // Its listeners stay on the editors' controls until those go.
  rezi::MidiAutoBindMgr ab;
};

const int KX = TesttoneParamEditors::KNOB_X + 15;
const int KY = TesttoneParamEditors::KNOB_Y + 15;

TEST_F(EditorsTest, KnobDragSendsUserChangesWithGesturesAndHoldsOffAutomation) {
  direzi::Knob& knob = eds->use_gain_knob();
  const double start = knob.get_val();
  cocoa::move_mouse_to(*ns_win, KX, KY);
  cocoa::press_mouse(*ns_win, cocoa::MouseButton::LEFT);
  cocoa::move_mouse_by(*ns_win, 0, -20);
  for (int i = 0; i < 20; ++i) advance(0.03);
  ASSERT_GT(knob.get_val(), start + 0.01);
  EXPECT_FLOAT_EQ(gain(), float(knob.get_val()));
  // The value box follows in the gain's format.
  char txt[128];
  u.dsp().get_param_ref(0).print_val(txt, sizeof(txt));
  EXPECT_STREQ(eds->use_gain_val_box().get_text(), txt);
  // Automation at 99 while the user holds the knob is refused; the knob keeps its value.
  const double held = knob.get_val();
  EXPECT_EQ(AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Global, 0, 0.1f, 0), 0);
  EXPECT_DOUBLE_EQ(knob.get_val(), held);
  cocoa::release_mouse(*ns_win, cocoa::MouseButton::LEFT);
  advance(0.6);
  advance(0.6);
  const std::vector<AudioUnitEventType> t = types(u.heard());
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t.front(), BEGIN);
  EXPECT_EQ(t[1], CHANGE);
  EXPECT_EQ(t.back(), END);
  for (const Heard& h : u.heard()) EXPECT_EQ(h.id, 0u);
  // 0.5 s after the last change the automation passes and moves the knob without echo.
  const std::size_t heard = u.heard().size();
  EXPECT_EQ(AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Global, 0, 0.1f, 0), 0);
  EXPECT_NEAR(knob.get_val(), 0.1, 1e-6);
  advance(0.6);
  for (std::size_t i = heard; i < u.heard().size(); ++i) EXPECT_NE(u.heard()[i].type, BEGIN);
}

TEST_F(EditorsTest, TypedGainMovesTheKnobAtUserPriorityAndBadTextsRestore) {
  const int bx = TesttoneParamEditors::BOX_X + 5;
  const int by = TesttoneParamEditors::VAL_Y + 5;
  struct Case {
    const char* typed;
    bool moved;
    float norm;
  };
  const Case cases[] = {{"-12.5", true, (60.0f - 12.5f) / 60.0f},
                        {"abc", false, 0},
                        {"nan", false, 0},
                        {"-99", true, 0.0f}};  // the scanner clamps to its range
  for (const Case& c : cases) {
    const float before = gain();
    u.heard().clear();
    type_into(bx, by, c.typed);
    char txt[128];
    u.dsp().get_param_ref(0).print_val(txt, sizeof(txt));
    EXPECT_STREQ(eds->use_gain_val_box().get_text(), txt) << c.typed;
    if (c.moved) {
      EXPECT_NEAR(gain(), c.norm, 1e-6) << c.typed;
      EXPECT_NEAR(eds->use_gain_knob().get_val(), c.norm, 1e-6);
      ASSERT_FALSE(u.heard().empty());
      EXPECT_EQ(u.heard().front().type, BEGIN);
    } else {
      EXPECT_EQ(gain(), before) << c.typed;
      EXPECT_TRUE(u.heard().empty()) << c.typed;
    }
    advance(0.6);
  }
}

TEST_F(EditorsTest, SelectedEditorShowsNameAndTheGroupItsHiddenSlots) {
  EXPECT_STREQ(eds->use_gain_name_box().get_text(), "Gain");
  EXPECT_NE(eds->use_master().use_current_mgr_ptr(), nullptr);
  EXPECT_GE(ctrls.find_ctrl(eds->use_gain_val_box()), 0);
  EXPECT_GE(ctrls.find_ctrl(eds->use_hidden_knob(0)), 0);
  EXPECT_GE(ctrls.find_ctrl(eds->use_hidden_box(1)), 0);
  EXPECT_TRUE(eds->use_hidden_knob(0).is_activated());
  // Selecting the current group again changes nothing.
  const int nbr = ctrls.get_nbr_controls();
  eds->use_group().select();
  EXPECT_EQ(ctrls.get_nbr_controls(), nbr);
}

TEST_F(EditorsTest, HiddenEditsReachTheDspWithoutHostEventsEvenWhileAParameterIsHeld) {
  rezi::HostGuiInterface& host = *u.gui().get_host();
  ASSERT_TRUE(host.reserve_param(0, 200));  // the gain held by a user
  host.set_param(0, 0.5f, 200);
  u.heard().clear();
  const int bx = TesttoneParamEditors::HIDDEN_X + TesttoneParamEditors::HIDDEN_STEP + 5;
  const int by = TesttoneParamEditors::HIDDEN_BOX_Y + 5;
  type_into(bx, by, "0.25");
  EXPECT_FLOAT_EQ(hidden(1), 0.25f);
  EXPECT_NEAR(eds->use_hidden_knob(1).get_val(), 0.25, 1e-6);  // shown again by the bus
  EXPECT_TRUE(u.heard().empty());
  // An unreadable text keeps the value and shows it again.
  type_into(bx, by, "x");
  EXPECT_FLOAT_EQ(hidden(1), 0.25f);
  char txt[128];
  u.dsp().use_hp_dsp_mgr().use_param_ref(1).print_val(txt, sizeof(txt));
  EXPECT_STREQ(eds->use_hidden_box(1).get_text(), txt);
  // A change from the DSP side moves the knob; outside indices change nothing.
  u.dsp().use_hp_main_mgr().set_param(0, 0.75f);
  EXPECT_NEAR(eds->use_hidden_knob(0).get_val(), 0.75, 1e-6);
  u.dsp().use_hp_main_mgr().set_param(7, 0.1f);
  u.dsp().use_hp_main_mgr().set_param(-1, 0.1f);
  EXPECT_NEAR(eds->use_hidden_knob(0).get_val(), 0.75, 1e-6);
  host.release_param(0, 200);
}

TEST_F(EditorsTest, OutsideIndicesOfTheGuiChangeNothing) {
  const double k = eds->use_gain_knob().get_val();
  eds->set_param(-1, 0.3f, 99);
  eds->set_param(1000, 0.3f, 99);
  eds->set_param(1, 0.3f, 99);  // a parameter without a control
  EXPECT_DOUBLE_EQ(eds->use_gain_knob().get_val(), k);
  eds->set_param(0, 0.3f, 99);
  EXPECT_NEAR(eds->use_gain_knob().get_val(), 0.3, 1e-6);
  EXPECT_TRUE(u.heard().empty());  // shown without echo
}

// The keyboard through the Audio Unit's MIDI input: what the DSP receives shows on the piano
// and the wheel at the keyboard's next timer tick; a clicked key reaches the DSP at the first
// frame of the next block.
TEST_F(EditorsTest, HostMidiShowsOnThePianoAfterTheTimerAndClickedKeysReachTheDspNextBlock) {
  TesttoneDsp& dsp = u.dsp();
  dsp.set_gated(true);
  direzi::PianoKeyboard& piano = kbd->use_piano();
  std::vector<std::vector<float>> out;
  const auto timer_ticks = [&] {
    for (int i = 0; i < 3; ++i) advance(0.02);
  };
  struct Case {
    Unit::Midi ev;
    int held;       // notes the DSP holds after the block
    bool e_shown;   // E above middle C down on the piano
    double wheel;   // the bend wheel's position
  };
  const Case cases[] = {{{10, 0x90, 64, 100}, 1, true, 0.5},
                        {{0, 0xE0, 127, 127}, 1, true, 1.0},  // +2 semitones, the whole range
                        {{0, 0xE0, 0, 64}, 1, true, 0.5},
                        {{5, 0x80, 64, 0}, 0, false, 0.5},
                        {{0, 0x90, 72, 100}, 1, false, 0.5}};  // a note beyond the piano
  for (const Case& c : cases) {
    const bool before = piano.is_pressed(4);
    ASSERT_EQ(u.render(256, 256, out, {c.ev}, false), 0);
    EXPECT_EQ(dsp.get_nbr_held_notes(), c.held);
    EXPECT_EQ(piano.is_pressed(4), before) << "shown before the timer";
    timer_ticks();
    EXPECT_EQ(piano.is_pressed(4), c.e_shown) << int(c.ev.status);
    EXPECT_NEAR(kbd->use_bend_wheel().get_val(), c.wheel, 1e-3) << int(c.ev.status);
  }
  ASSERT_EQ(u.render(256, 256, out, {{0, 0x80, 72, 0}}, false), 0);
  ASSERT_EQ(dsp.get_nbr_held_notes(), 0);
  // A key pressed with the mouse: silent until the next block, which sounds from its first frame.
  ASSERT_EQ(u.render(256, 256, out, {}, false), 0);
  EXPECT_EQ(autest::first_above(out[0], 1e-4f), -1);
  cocoa::move_mouse_to(*ns_win, TesttoneKeyboard::X + 2 * TesttoneKeyboard::KEY_W + 5, TesttoneKeyboard::Y + 10);
  cocoa::press_mouse(*ns_win, cocoa::MouseButton::LEFT);
  EXPECT_EQ(dsp.get_nbr_held_notes(), 0);
  ASSERT_EQ(u.render(256, 256, out, {}, false), 0);
  EXPECT_EQ(dsp.get_nbr_held_notes(), 1);
  EXPECT_EQ(autest::first_above(out[0], 1e-4f), 0);
  cocoa::release_mouse(*ns_win, cocoa::MouseButton::LEFT);
  ASSERT_EQ(u.render(256, 256, out, {}, false), 0);
  EXPECT_EQ(dsp.get_nbr_held_notes(), 0);
  EXPECT_TRUE(u.heard().empty());  // notes are no parameter changes

  // The audio thread allocates nothing for either side.
  std::vector<float> l(256), r(256);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  rezi::MidiGuiKeyboardMgr& mgr = dsp.use_kbd_mgr();
  zolt::test::AllocCounter count;
  for (int i = 0; i < 400; ++i) {
    if (i % 10 == 0) MusicDeviceMIDIEvent(u.au(), 0x90, UInt32(60 + i % 12), 100, UInt32(i % 256));
    if (i % 10 == 3) MusicDeviceMIDIEvent(u.au(), 0x80, UInt32(60 + (i - 3) % 12), 0, 7);
    if (i % 10 == 5) mgr.note_on_user(62, 0.5f);
    if (i % 10 == 8) mgr.note_off_user(62);
    if (i % 10 == 9) MusicDeviceMIDIEvent(u.au(), 0xE0, UInt32(i % 128), 64, 0);
    list->mNumberBuffers = 2;
    list->mBuffers[0] = {1, 256 * 4, l.data()};
    list->mBuffers[1] = {1, 256 * 4, r.data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    ASSERT_EQ(AudioUnitRender(u.au(), &flags, &ts, 0, 256, list), 0);
  }
  EXPECT_EQ(count.count(), 0);
  EXPECT_EQ(dsp.get_nbr_held_notes(), 0);
}

// Auto-binding through the Audio Unit's MIDI input: the touched parameter is armed, the first
// controller that comes binds to it and moves it at priority 125, which holds off automation.
TEST_F(EditorsTest, TheArmedParameterLearnsTheControllerOfTheMidiInput) {
  rezi::MidiMgr& midi = *u.impl().use_midi_mgr();
  ASSERT_EQ(ab.init(eds->use_meta_list(), *u.gui().get_host(), false), 0);
  ab.activate_autobind(true);
  eds->use_gain_knob().deactivate();
  eds->use_gain_knob().activate();
  EXPECT_EQ(midi.get_autobind_param(), 0);
  std::vector<std::vector<float>> out;
  struct Case {
    UInt8 ctrl;
    UInt8 val;
    float gain;  // after the block
  };
  const Case cases[] = {{20, 100, 100.0f / 127}, {20, 0, 0.0f}, {21, 127, 0.0f}, {20, 127, 1.0f}};
  for (const Case& c : cases) {
    ASSERT_EQ(u.render(256, 256, out, {{3, 0xB0, c.ctrl, c.val}}, false), 0);
    if (c.ctrl == 20 && c.val == 100) ab.activate_autobind(false);  // learnt: no more arming
    EXPECT_NEAR(gain(), c.gain, 1.0f / 127) << int(c.ctrl) << " " << int(c.val);
    advance(0.02);  // the GUI takes the change on the idle timer
    EXPECT_NEAR(eds->use_gain_knob().get_val(), c.gain, 1.0 / 127) << int(c.ctrl) << " " << int(c.val);
  }
  int ctrl = -1;
  int nbr = -1;
  ASSERT_TRUE(midi.get_binded_cc(0, ctrl, nbr));
  EXPECT_EQ(ctrl, 20);
  EXPECT_EQ(AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Global, 0, 0.5f, 0), 0);
  EXPECT_NEAR(gain(), 1.0f, 1.0f / 127);  // the controller holds the gain
  advance(0.6);
  EXPECT_EQ(AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Global, 0, 0.5f, 0), 0);
  EXPECT_FLOAT_EQ(gain(), 0.5f);
}

}  // namespace
