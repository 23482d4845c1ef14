// A library loaded by a host: its own resources, and timers that run
// although nobody pumps its messages.
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <dlfcn.h>

#include "MessageRecorder.h"

namespace {

class LoadedModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mLibrary = dlopen(WIN32_LOADED_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(mLibrary, nullptr) << dlerror();
  }

  void TearDown() override {
    // The clock is the process's: the library's manual mode stays after it unloads.
    win32standin::SetClockMode(win32standin::ClockMode::Real);
    if (mLibrary) {
      EXPECT_EQ(dlclose(mLibrary), 0);
    }
  }

  template <typename Function>
  Function* Get(const char* name) {
    return reinterpret_cast<Function*>(dlsym(mLibrary, name));
  }

  void* mLibrary = nullptr;
};

TEST_F(LoadedModuleTest, TimersAreServicedWithoutAPumpAndStopBeforeUnload) {
  ASSERT_TRUE(Get<bool()>("LoadedModuleUsesHostMode")());
  Get<void()>("LoadedModuleStartTimer")();
  auto advance = Get<int(int)>("LoadedModuleAdvance");
  EXPECT_EQ(advance(19), 0);
  EXPECT_EQ(advance(1), 1);
  EXPECT_EQ(advance(20), 2);
  EXPECT_TRUE(Get<bool()>("LoadedModuleStopTimer")());
  EXPECT_EQ(advance(100), 2);

  // Unloading stops the library's service thread; its code is then gone.
  ASSERT_EQ(dlclose(std::exchange(mLibrary, nullptr)), 0);
  EXPECT_EQ(dlopen(WIN32_LOADED_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(LoadedModuleTest, EachModuleHasItsOwnResources) {
  const HMODULE library = Get<HMODULE()>("LoadedModuleHandle")();
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library, GetModuleHandleW(nullptr));
  EXPECT_EQ(library, GetModuleHandleW(u"libwin32_standin_loaded_module.so"));

  char text[64] = {};
  const int size = Get<int(char*, int)>("LoadedModuleText")(text, sizeof text);
  EXPECT_EQ(std::string(text, size > 0 ? size : 0), "resource of the loaded library\n");
  EXPECT_EQ(FindResourceW(nullptr, u"\"MODULE-ONLY.TXT\"", u"TXT"), nullptr);
}

TEST_F(LoadedModuleTest, AWindowMadeByOneModuleIsAWindowToTheOther) {
  const HWND host = win32test::MakeHostWindow();
  ASSERT_TRUE(Get<bool(HWND)>("LoadedModuleIsWindow")(host));
  const HWND child = Get<HWND(HWND)>("LoadedModuleCreateChild")(host);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(IsWindow(child));
  EXPECT_EQ(GetParent(child), host);
  EXPECT_EQ(GetAncestor(child, GA_ROOT), host);
  EXPECT_EQ(SendMessageW(child, WM_USER + 7, 0, 0), 77);
  EXPECT_EQ(reinterpret_cast<HMODULE>(GetWindowLongPtrW(child, GWLP_HINSTANCE)),
            Get<HMODULE()>("LoadedModuleHandle")());
  // The library's class is its own: the executable cannot make a window of it.
  EXPECT_EQ(CreateWindowExW(0, u"LoadedModuleWindow", u"", WS_CHILD, 0, 0, 1, 1, host, nullptr,
                            GetModuleHandleW(nullptr), nullptr),
            nullptr);
  EXPECT_TRUE(Get<bool(HWND)>("LoadedModuleDestroyChild")(child));
  EXPECT_FALSE(IsWindow(child));
  DestroyWindow(host);
}

}  // namespace
