#pragma once

#include "ACFAPI.h"
#include "Host.h"

#include <gtest/gtest.h>

#include <string>

// A simulated host with the library started on it; on tear-down the library is
// shut down and every reference it took on host objects must have been given back.
class HostFixture : public ::testing::Test
{
protected:
  void SetUp() override { ACFStartup(host.Unknown()); }
  void TearDown() override
  {
    ACFShutdown(nullptr);
    EXPECT_EQ(host.OutstandingReferences(), 0);
  }

  // "Family opN" of the host's last call, or "none".
  std::string Last() const
  {
    const aaxhost::HostCall call = host.LastCall();
    return call.family.empty() ? "none" : call.family + " op" + std::to_string(call.op);
  }

  aaxhost::Host host;
};
