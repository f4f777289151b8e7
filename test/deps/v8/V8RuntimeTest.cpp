// The V8 runtime unpacked from libnode into the project's prefix: it starts once per process,
// runs a script in a fresh isolate with a bounded heap, and a script that never ends is stopped
// from another thread by termination (what the installer's engine does when it shuts down).
#include <libplatform/libplatform.h>
#include <v8.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{

class V8Runtime : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		_platform = v8::platform::NewDefaultPlatform();
		v8::V8::InitializePlatform(_platform.get());
		v8::V8::Initialize();
	}
	static void TearDownTestSuite()
	{
		v8::V8::Dispose();
		v8::V8::DisposePlatform();
		_platform.reset();
	}

	void SetUp() override
	{
		_allocator.reset(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
		v8::Isolate::CreateParams params;
		params.array_buffer_allocator = _allocator.get();
		params.constraints.ConfigureDefaultsFromHeapSize(0, size_t(64) << 20);
		_isolate = v8::Isolate::New(params);
	}
	void TearDown() override { _isolate->Dispose(); }

	// Runs a script in a new context; the text of its result, or "<none>" when it threw or was
	// terminated.
	std::string run(const char* source_0)
	{
		v8::Isolate::Scope isolate_scope(_isolate);
		v8::HandleScope handle_scope(_isolate);
		v8::Local<v8::Context> context = v8::Context::New(_isolate);
		v8::Context::Scope context_scope(context);
		v8::TryCatch try_catch(_isolate);
		v8::Local<v8::String> source;
		v8::Local<v8::Script> script;
		v8::Local<v8::Value> result;
		if (!v8::String::NewFromUtf8(_isolate, source_0).ToLocal(&source)
		    || !v8::Script::Compile(context, source).ToLocal(&script)
		    || !script->Run(context).ToLocal(&result))
		{
			return "<none>";
		}
		v8::String::Utf8Value text(_isolate, result);
		return *text != nullptr ? *text : "<none>";
	}

	static std::unique_ptr<v8::Platform> _platform;
	std::unique_ptr<v8::ArrayBuffer::Allocator> _allocator;
	v8::Isolate* _isolate = nullptr;
};

std::unique_ptr<v8::Platform> V8Runtime::_platform;

TEST_F(V8Runtime, RunsAScriptWithOnlyTheBuiltIns)
{
	EXPECT_EQ(run("['Hello', 6 * 7].join(', ')"), "Hello, 42");
	// Nothing of Node's environment is there.
	EXPECT_EQ(run("typeof require + ' ' + typeof process"), "undefined undefined");
	EXPECT_EQ(run("throw new Error('x')"), "<none>");
}

TEST_F(V8Runtime, AnotherThreadTerminatesAnEndlessScript)
{
	std::thread stopper([this] {
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
		_isolate->TerminateExecution();
	});
	EXPECT_EQ(run("for (;;) {}"), "<none>");
	stopper.join();
	_isolate->CancelTerminateExecution();
	EXPECT_EQ(run("1 + 2"), "3");
}

}  // namespace
