// Every registered record class, filled by a generic filler, writes, reads back and writes again
// to the same XML.
#include <gtest/gtest.h>

#include "services/cargo/ws_cargas.h"
#include "tests/services/cargo/contract_checks.h"

namespace {

TEST(CargoRoundTrip, EveryRecordClassWritesReadsAndWritesAgainAlike) {
    soap::TRemotableTypeRegistry types;
    soap::TInvokableClassRegistry invocations;
    soap::registerContract(cargo::contractInfo(), invocations, types);
    EXPECT_EQ(cargo::classInfos().size(), 468u);
    expectRoundTrips(cargo::classInfos(), types);
}

}  // namespace
