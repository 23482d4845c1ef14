// The records shared without locks, and the floating-point guard around all processing.

#include "DenormalGuard.h"
#include "DoubleBufferedRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>
#include <xmmintrin.h>

using namespace varnook;

namespace
{

// A record whose fields all follow from its first one, so a torn copy shows.
struct Linked
{
  // Every field follows from a, so a copy that mixes two writes fails Consistent.
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
  int32_t d = 0;

  static Linked From(double x) { return Linked{x, -x, 2.0 * x, static_cast<int32_t>(x)}; }
  bool Consistent() const { return b == -a && c == 2.0 * a && d == static_cast<int32_t>(a); }
};

TEST(DoubleBufferedRecord, WritesFlipTheCurrentSlot)
{
  // The record has two slots. Each Write fills the slot not being read and then flips to it, so
  // the index goes 0, 1, 0.
  DoubleBufferedRecord<Linked> record(Linked::From(1.0));
  EXPECT_EQ(record.CurrentIndex(), 0);
  record.Write(Linked::From(2.0));
  EXPECT_EQ(record.CurrentIndex(), 1);
  EXPECT_EQ(record.Read().a, 2.0);
  // Update changes a copy of the current value and publishes it to the other slot, which flips the
  // index back to 0.
  record.Update([](Linked& value) { value = Linked::From(value.a + 1.0); });
  EXPECT_EQ(record.CurrentIndex(), 0);
  EXPECT_EQ(record.Read().a, 3.0);
}

TEST(DoubleBufferedRecord, ConcurrentPublishersNeverTearARecordAndTheNewestInputWins)
{
  DoubleBufferedRecord<Linked> record(Linked::From(0.0));
  std::atomic<double> input{0.0};
  std::atomic<bool> writing{true};
  constexpr int kWriters = 4;
  constexpr int kWrites = 20000;

  std::thread reader([&] {
    while (writing.load())
    {
      const Linked value = record.Read();
      ASSERT_TRUE(value.Consistent()) << value.a << " " << value.b << " " << value.c << " " << value.d;
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
  {
    writers.emplace_back([&, w] {
      for (int i = 1; i <= kWrites; ++i)
      {
        input.store(static_cast<double>(w * kWrites + i));
        // Publish calls the lambda, which reads the shared input at the moment of the call rather
        // than when it was queued.
        record.Publish([&] { return Linked::From(input.load()); });
      }
    });
  }
  for (auto& writer : writers)
    writer.join();
  writing.store(false);
  reader.join();

  // The record must end on the last input stored, so a Publish built from an older input never
  // overwrites a newer one.
  EXPECT_EQ(record.Read().a, input.load());
  EXPECT_TRUE(record.Read().Consistent());
}

TEST(DenormalGuard, FlushesDenormalsWhileItLivesAndRestoresTheControlWord)
{
  const unsigned before = _mm_getcsr();
  ASSERT_EQ(before & DenormalGuard::kFlushBits, 0u) << "the test starts from the default control word";
  // volatile keeps the product from being folded at compile time; 1e-300 x 1e-10 = 1e-310 is a
  // denormal that gets flushed to zero.
  volatile double tiny = 1e-300;
  {
    DenormalGuard guard;
    EXPECT_EQ(_mm_getcsr() & DenormalGuard::kFlushBits, DenormalGuard::kFlushBits);
    EXPECT_EQ(tiny * 1e-10, 0.0);
    {
      DenormalGuard inner;
      // Restore puts back the word inner saw when it was built, which already had the flush bits
      // set.
      inner.Restore();
      EXPECT_EQ(_mm_getcsr() & DenormalGuard::kFlushBits, DenormalGuard::kFlushBits);
    }
  }
  EXPECT_EQ(_mm_getcsr(), before);
  EXPECT_NE(tiny * 1e-10, 0.0);
}

} // namespace
