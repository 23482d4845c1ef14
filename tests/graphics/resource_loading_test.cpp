/*
 * Tests how the editor loads images by name or from bytes, keeps each result in a cache keyed by
 * name and scale, and frees it again. Each test builds an ImageBench, or a RecordingGraphics
 * directly, then calls the loading methods. It checks the backend calls logged in g.calls through
 * Matching or Take, and the live count RecordingBitmap::sLive, which rises with each backend
 * bitmap made and falls with each one deleted. sLive is shared by every editor and thread, so each
 * test expects it back at zero once its editors are gone; a leak or a double delete in any path
 * shows up there.
 */
#include "GraphicsBench.h"
#include "GraphicsCaches.h"
#include "IControls.h"
#include "ResourceCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// An editor whose images come from this test program's resources.
struct ImageBench : GraphicsBench
{
  // GetModuleHandleW(nullptr) is the handle of the running executable, so resource lookups search
  // the test binary itself.
  ImageBench() { g.SetInstanceHandle(GetModuleHandleW(nullptr)); }
};

// Joins the fixture directory macro and the name with a slash; Fixture("vn_bg.png") gives
// "<dir>/vn_bg.png".
std::string Fixture(const char* name)
{
  return std::string(VARNOOK_GRAPHICS_FIXTURES) + "/" + name;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
  // A file that cannot be opened yields an empty vector, because both stream iterators then
  // compare equal at once.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// A key is the name, a dash and the scale with one decimal, so scales 1.5 and 2.0 are separate
// entries. Adding a second item under a key that is already used leaves Find returning the first
// until that one is removed.
TEST(ResourceCacheTest, KeysAreNameAndScale)
{
  iplug::HeapString key;
  MakeKeyText("vn_bg.png", 2.0, key);
  EXPECT_STREQ(key.Get(), "vn_bg.png-2.0x");
  MakeKeyText("vn_bg.png", 1.5, key);
  EXPECT_STREQ(key.Get(), "vn_bg.png-1.5x");
  // Pins the hash of the empty string and of one letter, so a change to the hash function shows up
  // here.
  EXPECT_EQ(HashKeyText(""), 14695981039346656037ull);
  EXPECT_EQ(HashKeyText("a"), 0xaf63dc4c8601ec8cull);

  ResourceCache<int> cache;
  // Add, Find and Remove below all run while this Guard is held.
  ResourceCache<int>::Guard lock(cache);
  int* one = new int(1);
  int* two = new int(2);
  cache.Add(one, "vn_bg.png", 1.0);
  cache.Add(two, "vn_bg.png", 2.0);
  cache.Add(new int(3), "vn_bg.png", 2.0);
  EXPECT_EQ(cache.Find("vn_bg.png", 1.0), one);
  EXPECT_EQ(cache.Find("vn_bg.png", 2.0), two);
  EXPECT_EQ(cache.Find("vn_bg.png", 1.5), nullptr);
  EXPECT_EQ(cache.Find("vn_knob.png", 1.0), nullptr);
  cache.Remove(two);
  EXPECT_EQ(*cache.Find("vn_bg.png", 2.0), 3);
  // After the last user is removed, the cache reports no entries, including the one still held
  // under "vn_bg.png-2.0x".
  cache.AddUser();
  cache.RemoveUser();
  EXPECT_EQ(cache.Size(), 0);
}

TEST(ResourceCacheTest, ImageSearchOrder)
{
  // Row n is the list of scales tried for target n, target first. Target 1 tries 1, 3, 2; target 2
  // tries 2, 3, 1; any target above 3 falls back through 3, 2, 1.
  const std::vector<std::vector<int>> orders = {{1, 3, 2}, {2, 3, 1}, {3, 2, 1}, {4, 3, 2, 1}, {5, 3, 2, 1}};
  for (int target = 1; target <= 5; target++)
    EXPECT_EQ(IGraphics::ImageSearchOrder(target), orders[static_cast<size_t>(target - 1)]) << target;
}

TEST(ResourceLoadingTest, ImagesAreFoundAtAnotherScaleAndScaledOnce)
{
  // In each case the image exists only at a scale other than the target, so it is decoded at that
  // scale and redrawn once into a layer of its 1x size times the target. For vn_switch, the @3X
  // file is 30x60, which is 10x20 at 1x, so the target-2 layer is 20x40.
  const struct
  {
    const char* name;
    int target;
    std::string created;
    std::string layer;
    int width, height;
  } cases[] = {
    {"vn_bg.png", 2, "CreateBitmapFromLocation \"VN_BG.PNG\" 1 2", "CreateLayerBitmap 120x70 2 1", 60, 35},
    {"vn_knob.png", 1, "CreateBitmapFromLocation \"VN_KNOB@2X.PNG\" 2 2", "CreateLayerBitmap 10x20 1 1", 10, 20},
    {"vn_switch.png", 2, "CreateBitmapFromLocation \"VN_SWITCH@3X.PNG\" 3 2", "CreateLayerBitmap 20x40 2 1", 10, 20},
  };
  for (const auto& c : cases)
  {
    {
      ImageBench bench;
      const BitmapRef bitmap = bench.g.LoadBitmapByName(c.name, 1, false, c.target);
      ASSERT_TRUE(bitmap.IsValid()) << c.name;
      // Only one creation is logged, so the scales the search skips cost no backend call.
      EXPECT_EQ(bench.g.Matching("CreateBitmapFromLocation"), std::vector<std::string>{c.created});
      EXPECT_EQ(bench.g.Matching("CreateLayerBitmap"), std::vector<std::string>{c.layer});
      EXPECT_EQ(bitmap.width, c.width);
      EXPECT_EQ(bitmap.height, c.height);
      // The returned bitmap is the layer, so it carries the target scale and not the scale of the
      // file it came from.
      EXPECT_EQ(bitmap.bitmap->GetScale(), static_cast<float>(c.target));
      // Only the scaled bitmap is kept; the decode it was drawn from is gone.
      EXPECT_EQ(RecordingBitmap::sLive, 1);
      // Take empties the log, so an empty log after the second load shows that it came from the
      // cache, with no decode and no layer.
      bench.g.Take();
      EXPECT_EQ(bench.g.LoadBitmapByName(c.name, 1, false, c.target).bitmap, bitmap.bitmap);
      EXPECT_TRUE(bench.g.calls.empty());
    }
    // Leaving the block destroys the only editor, and its cached bitmap goes with it.
    EXPECT_EQ(RecordingBitmap::sLive, 0);
  }
}

// Covers a name that is not present, an unsupported extension, a name without a dot, and a file
// whose bytes are not a PNG; each one gives an invalid handle with zero width and zero frames.
TEST(ResourceLoadingTest, MissingOrUndecodableImagesAreNotLoaded)
{
  ImageBench bench;
  const std::string bad = testing::TempDir() + "varnook_bad.png";
  // Writes plain text, so the file exists but its header check fails.
  std::ofstream(bad) << "not an image";
  for (const std::string& name : {std::string("missing.png"), std::string("vn_bg.gif"), std::string("apng"), bad})
  {
    const BitmapRef bitmap = bench.g.LoadBitmapByName(name.c_str(), 0, false, 1);
    EXPECT_FALSE(bitmap.IsValid()) << name;
    EXPECT_EQ(bitmap.width, 0);
    EXPECT_EQ(bitmap.nFrames, 0);
  }
  std::remove(bad.c_str());
  EXPECT_EQ(RecordingBitmap::sLive, 0);

  // A not-loaded image draws nothing, whatever its frame count.
  IBitmapControl control(0, 0, BitmapRef{}, -1);
  bench.g.Take();
  control.Draw(bench.g);
  EXPECT_TRUE(bench.g.calls.empty());
}

TEST(ResourceLoadingTest, BytesDecodeAsOneTimesImages)
{
  ImageBench bench;
  const std::vector<uint8_t> png = ReadFile(Fixture("vn_bg.png"));
  // The backend is asked for scale 1 even though a scale of 2 is passed, and the 2 frames split
  // the 60-pixel width into 30-pixel frames.
  const BitmapRef bitmap = bench.g.LoadBitmapFromMemory("mem.png", png.data(), static_cast<int>(png.size()), 2, true, 2);
  ASSERT_TRUE(bitmap.IsValid());
  EXPECT_EQ(bench.g.Matching("CreateBitmapFromMemory"), std::vector<std::string>{"CreateBitmapFromMemory mem.png 1"});
  EXPECT_EQ(bitmap.width, 60);
  EXPECT_EQ(bitmap.FrameWidth(), 30);
  // A zero byte count is refused even with a valid pointer.
  EXPECT_FALSE(bench.g.LoadBitmapFromMemory("empty.png", png.data(), 0).IsValid());
}

TEST(ResourceLoadingTest, EditorsShareTheCacheUntilTheLastCloses)
{
  // Held on the heap so the first editor can be destroyed partway through the test.
  auto first = std::make_unique<ImageBench>();
  const BitmapRef bitmap = first->g.LoadBitmapByName("vn_bg.png", 1, false, 1);
  {
    ImageBench second;
    // The second editor gets the first one's bitmap from the shared cache without decoding it.
    EXPECT_EQ(second.g.LoadBitmapByName("vn_bg.png", 1, false, 1).bitmap, bitmap.bitmap);
    EXPECT_TRUE(second.g.Matching("CreateBitmapFromLocation").empty());
    // The other editor still draws it: releasing it here keeps it.
    second.g.ReleaseBitmap(bitmap);
    EXPECT_EQ(RecordingBitmap::sLive, 1);
  }
  // Destroying the second editor does not free the bitmap that the first one still holds.
  EXPECT_EQ(RecordingBitmap::sLive, 1);
  first->g.ReleaseBitmap(bitmap);
  EXPECT_EQ(RecordingBitmap::sLive, 0);
  // Loaded again and never released: destroying the last editor must free it.
  first->g.LoadBitmapByName("vn_bg.png", 1, false, 1);
  first.reset();
  EXPECT_EQ(RecordingBitmap::sLive, 0);
  ImageBench again;
  again.g.LoadBitmapByName("vn_bg.png", 1, false, 1);
  // A single new decode shows that the cache was emptied when the last editor closed.
  EXPECT_EQ(again.g.Matching("CreateBitmapFromLocation").size(), 1u);
}

TEST(ResourceLoadingTest, RetainingACachedBitmapAddsAHolder)
{
  auto bench = std::make_unique<ImageBench>();
  const BitmapRef bitmap = bench->g.LoadBitmapByName("vn_bg.png", 1, false, 1);
  ASSERT_TRUE(bitmap.IsValid());
  // Adds a second holder under the same name.
  bench->g.RetainBitmap(bitmap, "vn_bg.png");
  // The first release leaves the bitmap to its other holder; the second deletes it.
  bench->g.ReleaseBitmap(bitmap);
  ASSERT_EQ(RecordingBitmap::sLive, 1);
  EXPECT_EQ(bench->g.LoadBitmapByName("vn_bg.png", 1, false, 1).bitmap, bitmap.bitmap);
  bench->g.ReleaseBitmap(bitmap);
  EXPECT_EQ(RecordingBitmap::sLive, 0);

  // Retained again and never released: the last editor's teardown deletes it exactly once.
  const BitmapRef reloaded = bench->g.LoadBitmapByName("vn_bg.png", 1, false, 1);
  bench->g.RetainBitmap(reloaded, "vn_bg.png");
  bench.reset();
  EXPECT_EQ(RecordingBitmap::sLive, 0);
}

TEST(ResourceLoadingTest, AFailedReloadKeepsThePreviousImage)
{
  ImageBench bench;
  auto* control = new IBitmapControl(0, 0, bench.g.LoadBitmapByName("vn_bg.png", 1, false, 0), -1);
  bench.g.AttachControl(control);
  const APIBitmap* before = control->GetBitmap().bitmap;
  ASSERT_NE(before, nullptr);
  // With failCreate set, every backend creation returns null, so the rescale to 2x cannot build a
  // new bitmap and the control keeps the old one.
  bench.g.failCreate = true;
  bench.g.SetScreenScale(2.0f);
  EXPECT_EQ(control->GetBitmap().bitmap, before);
  bench.g.failCreate = false;
  // Once creation works again, the next scale change replaces the bitmap with one at scale 3.
  bench.g.SetScreenScale(3.0f);
  EXPECT_EQ(control->GetBitmap().bitmap->GetScale(), 3.0f);
}

TEST(ResourceLoadingTest, EditorsOnSeveralThreadsShareTheCaches)
{
  // Each thread creates and destroys 50 editors and loads at three targets, so the shared caches
  // see concurrent adds, finds and teardowns.
  auto work = [] {
    for (int i = 0; i < 50; i++)
    {
      RecordingDelegate delegate;
      RecordingGraphics g(delegate, 600, 350);
      g.SetInstanceHandle(GetModuleHandleW(nullptr));
      for (int target = 1; target <= 3; target++)
        EXPECT_TRUE(g.LoadBitmapByName("vn_bg.png", 1, false, target).IsValid());
    }
  };
  std::thread a(work), b(work), c(work);
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(RecordingBitmap::sLive, 0);
}
