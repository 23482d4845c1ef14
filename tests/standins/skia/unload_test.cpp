#include <gtest/gtest.h>

#include <dlfcn.h>

// A module with drawing code can be loaded and unloaded again and again; in the sanitizer
// build the leak check at exit sees whatever the libraries under it kept.
TEST(Unload, ModulesWithDrawingCodeUnloadCleanly)
{
  for (int i = 0; i < 3; i++)
  {
    void* module = dlopen(VARNOOK_SKIA_UNLOAD_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto draw = reinterpret_cast<int (*)()>(dlsym(module, "DrawAndReadRed"));
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw(), 255);
    EXPECT_EQ(dlclose(module), 0);
  }
}
