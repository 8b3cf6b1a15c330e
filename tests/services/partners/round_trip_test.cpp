// Every record class of the partner and data server contracts, filled by the seeded filler,
// writes, reads back and writes again to the same XML; the documents are well-formed for an
// outside reader.
#include <gtest/gtest.h>

#include "services/partners/contract_units.h"
#include "services/partners/data_server_cep_contract.h"
#include "services/partners/data_server_mde_contract.h"
#include "services/partners/freight_payment_card_contract.h"
#include "services/partners/trip_monitoring_contract.h"
#include "services/partners/vehicle_tracking_contract.h"
#include "tests/services/cargo/contract_checks.h"
#include "tests/services/partners/contract_registries.h"

namespace {

using namespace partners;

TEST(PartnerRoundTrip, EveryRecordClassWritesReadsAndWritesAgainAlike) {
    struct Case {
        const ContractUnit& unit;
        std::span<const soap::ClassInfo> classes;
        std::size_t count;
    } cases[] = {
        {ApisulLog, apisul::classInfos(), 88},  {WSIntegracaoRavex, ravex::classInfos(), 35},
        {WS_MDE, mde::classInfos(), 1},         {WS_CEP, cep::classInfos(), 1},
        {WS_PamCard, pamcard::classInfos(), 2},
    };
    for (const Case& c : cases) {
        ContractRegistries r(c.unit.contract());
        EXPECT_EQ(c.classes.size(), c.count) << c.unit.name();
        expectRoundTrips(c.classes, r.types);
    }
}

}  // namespace
