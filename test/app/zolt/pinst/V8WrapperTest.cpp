// The zolt object as the scripts see it: argument rules of the natives, their results, scripts
// loaded into the same context, and scripts that throw, recurse without end, exhaust the heap
// or nest execute_js without end: each is logged and leaves the engine working.
#include "EngineFixture.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

#include <sys/utsname.h>

#include <string>
#include <vector>

namespace zolt::pinst::test {
namespace {

class V8WrapperTest : public EngineFixture {};

// Each expression's result, as JSON text ("undefined" for undefined).
std::vector<std::string> results_of(const std::vector<std::string>& exprs) {
  std::string text = "function show(v) { zolt.console.log(v === undefined ? 'undefined' : JSON.stringify(v)); }\n";
  for (const std::string& e : exprs) {
    text += "show(" + e + ");\n";
  }
  return EngineFixture::run_script(text);
}

TEST_F(V8WrapperTest, ArgumentRulesAndResults) {
  const std::string dir = zolt::test::make_temp_dir("v8");
  zolt::test::write_all(dir + "/file", "x");
  struct Case {
    std::string expr;
    std::string result;
  };
  const std::vector<Case> cases = {
    { "zolt.sys.get_platform()", "\"macos\"" },
    { "zolt.sys.get_platform(1)", "undefined" },
    { "zolt.sys.get_os_version(1)", "{\"error\":-1}" },
    { "Object.keys(zolt.sys.get_os_version())", "[\"error\",\"major\",\"minor\",\"subminor\"]" },
    { "zolt.sys.get_os_version().error", "0" },
    { "zolt.execute_js(5)", "null" },
    { "zolt.execute_js()", "undefined" },
    { "zolt.execute_js('a', 'b')", "undefined" },
    { "zolt.sys.check_dir_path({ path: '" + dir + "' })", "true" },
    { "zolt.sys.check_dir_path({ path: '" + dir + "/file' })", "false" },
    { "zolt.sys.check_dir_path({ path: 5 })", "undefined" },
    { "zolt.sys.check_dir_path('" + dir + "')", "undefined" },
    { "zolt.sys.check_dir_path({ get path() { throw new Error('getter'); } })", "undefined" },
    // The folder chooser is cancelled while no panel answers.
    { "zolt.sys.directory_selector({ title: 't', path: '/tmp' })", "{\"error\":1}" },
    { "zolt.sys.directory_selector({ title: 't' })", "{\"error\":-1}" },
    { "zolt.sys.directory_selector()", "{\"error\":-1}" },
    { "zolt.sys.dialog_ok({ title: 't', message: 'm', ok: 'o' })", "undefined" },
    { "zolt.sys.sleep(NaN)", "undefined" },
    { "zolt.sys.sleep(Infinity)", "undefined" },
    { "zolt.sys.sleep(0.01)", "undefined" },
    { "zolt.sys.win.is_system_64_bit()", "undefined" },
    { "zolt.inst.install('pack')", "undefined" },
    { "zolt.inst.install(['a', 3, 'b'])", "null" },
    { "zolt.inst.install([{ toString() { return 'a'; } }])", "null" },
    { "zolt.inst.describe({ pack: 'p', path: 'x', rsrc: 'r', rc_id: 'i', rights: 'resource', weight: NaN })", "undefined" },
    { "zolt.inst.describe({ pack: 'p', path: 'x', rsrc: 'r', rc_id: 'i', rights: 'resource', weight: 1e12 })", "undefined" },
    { "['describe', 'substitute', 'trash', 'install', 'wait_completion']"
      ".every(function (n) { return zolt.variables[n] === zolt.inst[n]; })", "true" },
    { "typeof require + typeof process + typeof zolt.gui", "\"undefinedundefinedobject\"" },
  };
  std::vector<std::string> exprs;
  for (const Case& c : cases) {
    exprs.push_back(c.expr);
  }
  const std::vector<std::string> results = results_of(exprs);
  ASSERT_EQ(results.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(results[i], cases[i].result) << cases[i].expr;
  }
}

TEST_F(V8WrapperTest, ConsoleLogsOnlyOneString) {
  EXPECT_EQ(run_script("zolt.console.log(5); zolt.console.log('a', 'b'); zolt.console.log();"
                       "zolt.console.error('e'); zolt.console.warning('w'); zolt.console.log('l');"),
            std::vector<std::string>({ "e", "w", "l" }));
}

TEST_F(V8WrapperTest, OsVersionIsTheKernelRelease) {
  struct utsname u;
  ASSERT_EQ(uname(&u), 0);
  const std::vector<std::string> r = results_of({ "zolt.sys.get_os_version().major" });
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], std::to_string(std::stol(u.release)));
}

TEST_F(V8WrapperTest, LoadedScriptsShareTheContext) {
  EXPECT_EQ(run_script("zolt.console.log(String(zolt.execute_js('rsrc://lib.js')));"
                       "zolt.console.log(String(lib_answer()) + ' ' + lib_loaded);"),
            std::vector<std::string>({ "null", "42 true" }));
}

TEST_F(V8WrapperTest, AFailingScriptIsLoggedAndTheCallerGoesOn) {
  struct Case {
    const char* address_0;
    const char* error_0;
  };
  const Case cases[] = {
    { "rsrc://throws.js", "Error: thrown by script" },
    { "rsrc://syntax.js", "SyntaxError: Unexpected token ';'" },
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines =
      boot_lines(std::string("zolt.console.log(zolt.execute_js('") + c.address_0 + "')); zolt.console.log('after');");
    EXPECT_TRUE(has_line(lines, c.error_0)) << c.address_0;
    EXPECT_TRUE(has_line(lines, std::string("api_execute_js : error executing ") + c.address_0));
    EXPECT_TRUE(has_line(console_lines(lines), std::string("failed executing ") + c.address_0));
    EXPECT_TRUE(has_line(console_lines(lines), "after"));
  }
}

// Each runaway script is stopped with a log line; the next script runs normally.
TEST_F(V8WrapperTest, RunawayScriptsAreStopped) {
  struct Case {
    std::string script;
    const char* line_0;
    bool after_flag;  // whether the boot script goes on after the runaway part
  };
  const std::string after = "zolt.console.log('after');";
  const Case cases[] = {
    { "try { (function f() { return f() + 1; })(); } catch (e) { zolt.console.log(String(e)); }" + after,
      "V8: RangeError: Maximum call stack size exceeded", true },
    { "function f() { return f() + 1; } f();" + after, "RangeError: Maximum call stack size exceeded", false },
    { "var a = []; for (;;) { a.push(new Array(1 << 16).fill(1.5)); }", "script terminated", false },
    // A termination in a loaded script ends the boot script too.
    { "zolt.execute_js('rsrc://heap.js');" + after, "script terminated", false },
    { "zolt.execute_js('rsrc://again.js');" + after, "execute_js nested deeper than 16", true },
    { "throw 'plain';", "plain", false },
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = boot_lines(c.script);
    EXPECT_TRUE(has_line(lines, c.line_0)) << c.script;
    EXPECT_EQ(has_line(lines, "V8: after"), c.after_flag) << c.script;
    EXPECT_EQ(run_script("zolt.console.log('still working');"), std::vector<std::string>({ "still working" }))
        << c.script;
  }
}

}  // namespace
}  // namespace zolt::pinst::test
