// The deliverable's AAX parameters as the host sees them, and host updates reaching
// the plug-in's own parameters.
#include "HostController.h"
#include "HostString.h"
#include "VarnookAAXFixture.h"

#include <cmath>
#include <limits>

namespace varnook_aax_test
{
namespace
{

TEST_F(VarnookAAX, OffersSixParameters)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  AAX_IACFEffectParameters_V4& effect = *instance.Effect();
  int32_t count = 0;
  // The count of six includes the master bypass, which is index 0.
  ASSERT_EQ(effect.GetParameterCount(&count), 0);
  EXPECT_EQ(count, 6);
  aaxhost::HostString bypassId;
  EXPECT_EQ(effect.GetParameterIdFromIndex(0, &bypassId), 0);
  EXPECT_STREQ(bypassId.Get(), "MasterBypassID");

  // In these rows the 128-step parameters report kind 1 and the two- and three-step ones report
  // kind 0; the default text is the value text at the default.
  const struct
  {
    const char* id;
    const char* name;
    int32_t steps;
    int32_t kind;
    bool automatable;
    double defaultNormalized;
    const char* defaultText;
  } rows[] = {
    {"MasterBypassID", "Master Bypass", 2, 0, true, 0.0, "bypass"},
    {"1", "Threshold", 128, 1, true, 1.0, "0.00dB"},
    {"2", "Ceiling", 128, 1, true, 0.99, "-0.20dB"},
    {"3", "Soft Clip", 128, 1, true, 0.0, "0.00dB"},
    {"4", "Mode", 3, 0, false, 1.0, "Limit"},
    {"5", "Oversample", 2, 0, false, 0.0, "Off"},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.id);
    aaxhost::HostString name;
    EXPECT_EQ(effect.GetParameterName(row.id, &name), 0);
    EXPECT_STREQ(name.Get(), row.name);
    int32_t steps = 0, kind = -1;
    EXPECT_EQ(effect.GetParameterStepCount(row.id, &steps), 0);
    EXPECT_EQ(steps, row.steps);
    EXPECT_EQ(effect.GetParameterType(row.id, &kind), 0);
    EXPECT_EQ(kind, row.kind);
    // The output starts as the opposite of the expected value, so an out-parameter that is never
    // written fails the check.
    bool automatable = !row.automatable;
    EXPECT_EQ(effect.GetParameterIsAutomatable(row.id, &automatable), 0);
    EXPECT_EQ(automatable, row.automatable);
    // -1 lies outside 0..1, so an unwritten default shows up.
    double normalized = -1.0;
    EXPECT_EQ(effect.GetParameterDefault(row.id, &normalized), 0);
    EXPECT_NEAR(normalized, row.defaultNormalized, 1e-12);
    aaxhost::HostString text;
    // 32 is the size limit passed to the plug-in, and every default text here is shorter.
    EXPECT_EQ(effect.GetParameterValueString(row.id, &text, 32), 0);
    EXPECT_STREQ(text.Get(), row.defaultText);
  }

  // The enum texts and the bypass texts of the other values.
  const struct
  {
    const char* id;
    double normalized;
    const char* text;
  } texts[] = {{"4", 0.0, "Clip"}, {"4", 0.5, "Off"}, {"5", 1.0, "On"}, {"MasterBypassID", 1.0, "on"},
               {"1", 0.5, "-10.00dB"}};
  // Mode maps 0, 0.5 and 1 to Clip, Off and Limit; Threshold at 0.5 gives -10 dB, halfway between
  // -20 dB at 0 and 0 dB at its default of 1.
  for (const auto& t : texts)
  {
    aaxhost::HostString text;
    EXPECT_EQ(effect.GetParameterStringFromValue(t.id, t.normalized, &text, 32), 0);
    EXPECT_STREQ(text.Get(), t.text) << t.id << " " << t.normalized;
  }
  // Every parameter is registered with the host's automation delegate.
  const auto registered = host.Controller().Registered();
  // A count of 1 means each id was registered exactly once.
  for (const char* id : {"MasterBypassID", "1", "2", "3", "4", "5"})
    EXPECT_EQ(registered.count(id), 1u) << id;
}

TEST_F(VarnookAAX, HostUpdatesReachThePluginParameters)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  AAX_IACFEffectParameters_V4& effect = *instance.Effect();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Rows apply in order and each state carries forward; state index i holds the plain value of
  // parameter id i + 1, e.g. "3" at 0.25 over 0..6 gives 1.5, and "2" at -3.0 is held at 0, which
  // gives -20.
  const struct
  {
    const char* id;
    double normalized;
    AAX_Result result;
    ParamValues state; // the plug-in's plain values afterwards
  } rows[] = {
    {"1", 0.5, 0, {-10.0, -0.2, 0.0, 2.0, 0.0}},
    {"3", 0.25, 0, {-10.0, -0.2, 1.5, 2.0, 0.0}},
    {"4", 0.0, 0, {-10.0, -0.2, 1.5, 0.0, 0.0}},
    {"2", 1.7, 0, {-10.0, 0.0, 1.5, 0.0, 0.0}},      // held in 0 .. 1
    {"2", -3.0, 0, {-10.0, -20.0, 1.5, 0.0, 0.0}},
    {"3", nan, 0, {-10.0, -20.0, 1.5, 0.0, 0.0}},     // NaN changes nothing
    {"MasterBypassID", 1.0, 0, {-10.0, -20.0, 1.5, 0.0, 0.0}},
    {"0", 0.5, -20001, {-10.0, -20.0, 1.5, 0.0, 0.0}},
    {"6", 0.5, -20001, {-10.0, -20.0, 1.5, 0.0, 0.0}},
  };
  // Baseline for the change counter, which is compared after every row.
  int32_t changes = 0;
  ASSERT_EQ(effect.GetChangeCount(&changes), 0);
  for (const auto& row : rows)
  {
    SCOPED_TRACE(std::string(row.id) + " " + std::to_string(row.normalized));
    // The bypass is accepted but does not show among the five plain values; ids "0" and "6" are
    // outside the list and are refused with -20001.
    EXPECT_EQ(effect.UpdateParameterFromHost(row.id, row.normalized, 0), row.result);
    const ParamValues state = SavedValues(instance);
    for (size_t i = 0; i < state.size(); ++i)
      EXPECT_NEAR(state[i], row.state[i], 1e-9) << i;
    int32_t now = 0;
    effect.GetChangeCount(&now);
    // Only accepted updates raise the count by one, even when nothing changed, as with the NaN
    // row.
    EXPECT_EQ(now, changes + (row.result == 0 ? 1 : 0)) << "every accepted update counts, even an unchanged one";
    changes = now;
    double normalized = -1.0;
    // After every accepted update, including the NaN one, reading the value back gives a number.
    if (row.result == 0)
    {
      effect.GetParameterNormalizedValue(row.id, &normalized);
      EXPECT_FALSE(std::isnan(normalized));
    }
  }
}

// Out-of-range and NaN normalised values on the list parameters land on an end of the
// range: above 1 the maximum, below 0 and NaN the minimum, for requests, defaults and
// texts alike (the host does not clamp them first).
TEST_F(VarnookAAX, IntegerParametersTakeOutOfRangeValuesAtTheirEnds)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  AAX_IACFEffectParameters_V4& effect = *instance.Effect();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct
  {
    const char* id;
    double normalized;
    double expected;
    const char* text;
  } rows[] = {
    {"4", 1e10, 1.0, "Limit"}, {"4", 3.0, 1.0, "Limit"}, {"4", -1e10, 0.0, "Clip"},
    {"4", nan, 0.0, "Clip"},   {"5", 1e300, 1.0, "On"},  {"5", -1e300, 0.0, "Off"},
    {"5", nan, 0.0, "Off"},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(std::string(row.id) + " " + std::to_string(row.normalized));
    // Setting a value goes through the host's automation, so the check reads the controller's last
    // request, not the plug-in's state.
    ASSERT_EQ(effect.SetParameterNormalizedValue(row.id, row.normalized), 0);
    ASSERT_FALSE(host.Controller().Requests().empty());
    EXPECT_EQ(host.Controller().Requests().back(), std::make_pair(std::string(row.id), row.expected));
    ASSERT_EQ(effect.SetParameterDefault(row.id, row.normalized), 0);
    double normalized = -1.0;
    EXPECT_EQ(effect.GetParameterDefault(row.id, &normalized), 0);
    // Exact equality holds because the clamped ends are exactly 0.0 and 1.0.
    EXPECT_EQ(normalized, row.expected);
    aaxhost::HostString text;
    EXPECT_EQ(effect.GetParameterStringFromValue(row.id, row.normalized, &text, 32), 0);
    EXPECT_STREQ(text.Get(), row.text);
  }
}

} // namespace
} // namespace varnook_aax_test
