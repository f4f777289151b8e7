// Every deliverable the installer ships, each loaded in a child process: an idle instance (opened, initialised, its
// default state set, no editor), the first one and another one beside it, adds at most 8 MB to
// the heap (8 MiB). The skin's pictures are read when an editor first draws them, so neither
// holds them. Synquell, the largest (its VST 2 form keeps the host's copy of the bank beside the
// DSP's), holds its current program's samples, loaded before the instance reports itself ready, and its
// banks (the bank files are parsed and not kept); its four bands' tap rings for long delays are
// made only when a delay asks for them, and its editor's controls are built when the editor
// first opens.
#include <gtest/gtest.h>
#include <link.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Deliverables.h"
#include "support/EditorShots.h"
#include "support/InChild.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/IdleCost.h"

namespace {

using zolt::fxh::Deliverable;

template <class Pred>
std::vector<Deliverable> deliverables_where(Pred pred) {
  std::vector<Deliverable> v;
  for (const Deliverable& d : all_deliverables()) {
    if (pred(d)) v.push_back(d);
  }
  return v;
}

std::vector<Deliverable> shipped_deliverables() {
  return deliverables_where([](const Deliverable& d) { return d.shipped; });
}

constexpr std::int64_t LIMIT = 8 << 20;


class DeliverableIdle : public ::testing::TestWithParam<Deliverable> {};

TEST_P(DeliverableIdle, AnIdleInstanceAddsAtMost8MB) {
  const Deliverable& d = GetParam();
  const zolt::fxh::Form form = d.form == "au" ? zolt::fxh::Form::AU : zolt::fxh::Form::VST2;
  zolt::fxh::Setup setup;
  setup.bundle = d.bundle;
  const zolt::fxh::IdleCost cost = zolt::fxh::measure_idle_cost(form, setup);
  ASSERT_TRUE(cost.measured) << d.bundle;
  RecordProperty("load_ms", std::to_string(cost.load_ms));
  RecordProperty("load_allocs", std::to_string(cost.load_allocs));
  RecordProperty("first_bytes", std::to_string(cost.first_bytes));
  RecordProperty("second_bytes", std::to_string(cost.second_bytes));
  EXPECT_LE(cost.second_bytes, LIMIT) << d.product << " " << d.form;
  EXPECT_LE(cost.first_bytes, LIMIT) << d.product << " " << d.form;
}

// The skin's pixels are read when an editor first draws them and serve every instance of the
// process: the first instance's editor opened, closed and opened again, and a second
// instance's editor opened beside it, each show the whole skin as the first opening did.
TEST_P(DeliverableIdle, EditorsOpenedAgainAndBesideTheFirstShowTheSameSkin) {
  const Deliverable& d = GetParam();
  const zolt::fxh::Form form = d.form == "au" ? zolt::fxh::Form::AU : zolt::fxh::Form::VST2;
  zolt::fxh::Setup setup;
  setup.bundle = d.bundle;
  const std::string dir = zolt::test::make_temp_dir("idleshots");
  const std::string out = zolt::test::in_child([&]() -> std::string {
    std::string err;
    zolt::fxh::IdleInstance first;
    zolt::fxh::IdleInstance second;
    if (!first.open(form, setup, err) || !second.open(form, setup, err)) return "open: " + err;
    {
      zolt::host::Editor editor;
      if (!first.open_editor(editor, form, err) || !editor.write_png(dir + "/first.png", err)) return "first: " + err;
    }
    zolt::host::Editor again;
    if (!first.open_editor(again, form, err) || !again.write_png(dir + "/again.png", err)) return "again: " + err;
    zolt::host::Editor beside;
    if (!second.open_editor(beside, form, err) || !beside.write_png(dir + "/beside.png", err)) return "beside: " + err;
    return "ok";
  });
  ASSERT_EQ(out, "ok") << d.bundle;
  const zolt::test::Shot first = zolt::test::read_shot(dir + "/first.png");
  ASSERT_GT(first.w * first.h, 0);
  std::set<std::uint32_t> colours(first.px.begin(), first.px.end());
  EXPECT_GT(colours.size(), 200u) << "a real face, not a flat fill";
  // Exactly the same pixels; Grindace's display fades in by the time since it was first shown,
  // in its red alone, so its later shots differ there by a few levels and it is compared in
  // green and blue.
  const std::uint32_t compared = d.product == "Grindace" ? 0x00FFFFu : 0xFFFFFFu;
  for (const char* name : {"again.png", "beside.png"}) {
    const zolt::test::Shot other = zolt::test::read_shot(dir + "/" + name);
    ASSERT_EQ(other.w * 100000 + other.h, first.w * 100000 + first.h) << name;
    long changed = 0;
    for (std::size_t i = 0; i < first.px.size(); ++i) changed += ((first.px[i] ^ other.px[i]) & compared) != 0;
    EXPECT_EQ(changed, 0) << name;
  }
}

std::string name_of(const ::testing::TestParamInfo<Deliverable>& info) {
  return info.param.product + "_" + info.param.form;
}

INSTANTIATE_TEST_SUITE_P(Every, DeliverableIdle, ::testing::ValuesIn(shipped_deliverables()), name_of);

// Picture files of the bundle opened since the watch was set (or the last call); -1 when the
// watch could not be read.
long picture_opens(int watch_fd) {
  alignas(inotify_event) char buf[16384];
  long n = 0;
  for (;;) {
    const ssize_t len = ::read(watch_fd, buf, sizeof(buf));
    if (len < 0) return errno == EAGAIN ? n : -1;
    for (ssize_t pos = 0; pos < len;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + pos);
      n += (e->mask & IN_OPEN) != 0;
      pos += ssize_t(sizeof(inotify_event) + e->len);
    }
  }
}

// A host that never opens an editor: its instances, opened, initialised, played, saved and
// restored, open none of the skin's picture files; the first editor's opening reads them.
class DeliverableSkinAtOpen : public ::testing::TestWithParam<Deliverable> {};

TEST_P(DeliverableSkinAtOpen, AnInstanceWithoutAnEditorOpensNoPictureFile) {
  const Deliverable& d = GetParam();
  const zolt::fxh::Form form = d.form == "au" ? zolt::fxh::Form::AU : zolt::fxh::Form::VST2;
  // The watch counts every open through its folder, whoever makes it: the instances run from a
  // copy of the bundle of their own (hard links where the file system allows), so that other test
  // programs opening the built bundle's editor at the same time are not counted.
  const std::string copy = zolt::test::make_temp_dir("skinatopen") + "/" +
                           std::filesystem::path(d.bundle).filename().string();
  std::error_code ec;
  std::filesystem::copy(d.bundle, copy,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links, ec);
  if (ec) {
    std::filesystem::remove_all(copy, ec);
    std::filesystem::copy(d.bundle, copy, std::filesystem::copy_options::recursive, ec);
  }
  ASSERT_FALSE(ec) << "copy of " << d.bundle << ": " << ec.message();
  zolt::fxh::Setup setup;
  setup.bundle = copy;
  const std::string pictures = copy + "/Contents/Resources/apic2";
  const std::string out = zolt::test::in_child([&]() -> std::string {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0 || ::inotify_add_watch(fd, pictures.c_str(), IN_OPEN) < 0) return "no watch on " + pictures;
    std::string err;
    zolt::fxh::IdleInstance first;
    zolt::fxh::IdleInstance second;
    if (!first.open(form, setup, err) || !second.open(form, setup, err)) return "open: " + err;
    std::string state;
    if (!first.render(form, 4096, {}) || !first.save_state(form, state) || !second.restore_state(form, state, err)) {
      return "play: " + err;
    }
    first.pump(form);
    const long idle_opens = picture_opens(fd);
    zolt::host::Editor editor;
    if (!second.open_editor(editor, form, err)) return "editor: " + err;
    const long editor_opens = picture_opens(fd);
    ::close(fd);
    return "idle " + std::to_string(idle_opens) + ", editor " + std::to_string(editor_opens > 0 ? 1 : editor_opens);
  });
  EXPECT_EQ(out, "idle 0, editor 1") << d.bundle;
  std::filesystem::remove_all(std::filesystem::path(copy).parent_path(), ec);
}

INSTANTIATE_TEST_SUITE_P(Every, DeliverableSkinAtOpen, ::testing::ValuesIn(deliverables_where([](const Deliverable& d) {
                           return d.shipped && (d.product == "Grindace" || d.product == "Fourbrine" || d.product == "Synquell");
                         })),
                         name_of);

// The system libraries only an editor draws with (pictures, text), mapped in this process: a
// line per one.
std::string editor_libs_mapped() {
  std::string found;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        for (const char* lib : {"libpng", "libfreetype"}) {
          if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, lib) != nullptr) {
            *static_cast<std::string*>(data) += std::string(lib) + " ";
          }
        }
        return 0;
      },
      &found);
  return found;
}

// A host that loads a bundle and plays it maps neither libpng nor FreeType; its first editor's
// shot maps libpng (FreeType waits for a text view). The work runs in a fresh process of this
// test program (a child of fork() would inherit what earlier tests here mapped: their editors'
// shots map libpng into this process).
TEST_P(DeliverableIdle, ALoadedBundleMapsNoEditorLibraryUntilAnEditorIsShot) {
  const Deliverable& d = GetParam();
  if (const char* out_path = std::getenv("ZOLT_EDITOR_LIBS_OUT")) {
    const zolt::fxh::Form form = d.form == "au" ? zolt::fxh::Form::AU : zolt::fxh::Form::VST2;
    zolt::fxh::Setup setup;
    setup.bundle = d.bundle;
    const std::string dir = zolt::test::make_temp_dir("editorlibs");
    const std::string before = editor_libs_mapped();
    const std::string out = [&]() -> std::string {
      std::string err;
      zolt::fxh::IdleInstance instance;
      if (!instance.open(form, setup, err) || !instance.render(form, 4096, {})) return "open: " + err;
      instance.pump(form);
      const std::string idle = editor_libs_mapped();
      zolt::host::Editor editor;
      if (!instance.open_editor(editor, form, err) || !editor.write_png(dir + "/shot.png", err)) return "editor: " + err;
      return "before [" + before + "], idle [" + idle + "], editor [" + editor_libs_mapped() + "]";
    }();
    std::ofstream(out_path, std::ios::binary) << out;
    return;
  }
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string out_path = zolt::test::make_temp_dir("editorlibs") + "/out";
  const ProgramRun run = run_argv({"/proc/self/exe", std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()},
                                  {"ZOLT_EDITOR_LIBS_OUT=" + out_path});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(zolt::test::read_all(out_path), "before [], idle [], editor [libpng ]") << d.bundle;
}

// The editors built at their first opening, as a host shows them around a state restore: an
// editor first opened only after the restore shows what an editor opened before it, closed and
// opened again after it shows, and both differ from the default state's (the state is one the
// editor shows: another program, other values); the late one changes nothing of the restored
// state (Fourbrine's bank, another program's values, stays as restored).
std::vector<Deliverable> late_editor_deliverables() {
  return deliverables_where([](const Deliverable& d) { return d.product == "Synquell" || d.product == "Fourbrine"; });
}

class EditorAfterRestore : public ::testing::TestWithParam<Deliverable> {};

TEST_P(EditorAfterRestore, AnEditorFirstOpenedAfterARestoreShowsTheRestoredStateAndChangesNothing) {
  const Deliverable& d = GetParam();
  const zolt::fxh::Form form = d.form == "au" ? zolt::fxh::Form::AU : zolt::fxh::Form::VST2;
  zolt::fxh::Setup setup;
  setup.bundle = d.bundle;
  const std::string dir = zolt::test::make_temp_dir("latestate");
  const std::string out = zolt::test::in_child([&]() -> std::string {
    std::string err;
    std::string state;
    {
      // The state a user leaves: program 6, picked by MIDI, one value in seven moved, then
      // program 3, so that the bank holds a program that is not the factory's.
      zolt::fxh::IdleInstance source;
      if (!source.open(form, setup, err)) return "source: " + err;
      if (!source.render(form, 44100, {{0, 0xC0, 5, 0}})) return "source: render";
      if (!source.set_every_param(form, 7, 0.3f) || !source.render(form, 4096, {})) return "source: params";
      if (!source.render(form, 44100, {{0, 0xC0, 2, 0}})) return "source: program";
      if (!source.save_state(form, state)) return "source: save";
    }
    zolt::fxh::IdleInstance plain;
    zolt::fxh::IdleInstance late;
    zolt::fxh::IdleInstance early;
    if (!plain.open(form, setup, err) || !late.open(form, setup, err) || !early.open(form, setup, err))
      return "open: " + err;
    zolt::host::Editor plain_editor;
    if (!plain.open_editor(plain_editor, form, err) || !plain_editor.write_png(dir + "/plain.png", err))
      return "plain: " + err;
    {
      zolt::host::Editor first;
      if (!early.open_editor(first, form, err)) return "early: " + err;
      early.pump(form);
    }
    if (!early.restore_state(form, state, err) || !late.restore_state(form, state, err)) return "restore: " + err;
    for (int i = 0; i < 3; ++i) {
      if (!early.render(form, 512, {}) || !late.render(form, 512, {})) return "render";
      early.pump(form);
      late.pump(form);
    }
    std::string before_editor;
    if (!late.save_state(form, before_editor)) return "late: save";
    zolt::host::Editor late_editor;
    zolt::host::Editor again;
    if (!late.open_editor(late_editor, form, err) || !early.open_editor(again, form, err)) return "reopen: " + err;
    late.pump(form);
    early.pump(form);
    std::string after_editor;
    if (!late.save_state(form, after_editor)) return "late: save";
    if (after_editor != before_editor) {
      return "the late editor's first opening changed the restored state";
    }
    if (!late_editor.write_png(dir + "/late.png", err) || !again.write_png(dir + "/again.png", err))
      return "shots: " + err;
    return "ok";
  });
  ASSERT_EQ(out, "ok") << d.bundle;
  const zolt::test::Shot plain = zolt::test::read_shot(dir + "/plain.png");
  const zolt::test::Shot again = zolt::test::read_shot(dir + "/again.png");
  const zolt::test::Shot late = zolt::test::read_shot(dir + "/late.png");
  ASSERT_GT(plain.w * plain.h, 0);
  ASSERT_EQ(again.w * 100000 + again.h, plain.w * 100000 + plain.h);
  ASSERT_EQ(late.w * 100000 + late.h, plain.w * 100000 + plain.h);
  long restored = 0;
  long apart = 0;
  // Fourbrine's first edition writes a code made anew at each build on its title tile: that text
  // is left out.
  const bool code_tile = d.label == "Fourbrine au edition 1" || d.label == "Fourbrine vst2 edition 1";
  const zolt::test::ShotBox code{160, 30, 80, 22};
  for (std::size_t i = 0; i < plain.px.size(); ++i) {
    if (code_tile && code.holds(int(i % std::size_t(plain.w)), int(i / std::size_t(plain.w)))) continue;
    restored += plain.px[i] != again.px[i];
    apart += again.px[i] != late.px[i];
  }
  EXPECT_GT(restored, 100) << "the restored state shows in the editor";
  EXPECT_EQ(apart, 0) << "pixels that differ between the editor first opened after the restore and the one reopened";
}

// Every edition: "Synquell au edition 1" gives "Synquell_au_edition_1".
std::string edition_name_of(const ::testing::TestParamInfo<Deliverable>& info) {
  std::string name = info.param.label;
  for (char& c : name) c = (c == ' ') ? '_' : c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Every, EditorAfterRestore, ::testing::ValuesIn(late_editor_deliverables()), edition_name_of);

}  // namespace
