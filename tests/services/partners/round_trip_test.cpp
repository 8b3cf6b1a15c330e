// Every record class of the partner and data server contracts, filled by the seeded filler,
// writes, reads back and writes again to the same XML; the documents are well-formed for an
// outside reader.
#include <gtest/gtest.h>

#include "platform/soap/document.h"
#include "services/partners/contract_units.h"
#include "services/partners/data_server_cep_contract.h"
#include "services/partners/data_server_mde_contract.h"
#include "services/partners/freight_payment_card_contract.h"
#include "services/partners/trip_monitoring_contract.h"
#include "services/partners/vehicle_tracking_contract.h"
#include "tests/services/cargo/record_filler.h"
#include "tests/services/cargo/xml_tree.h"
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
        for (const soap::ClassInfo& cls : c.classes) {
            std::unique_ptr<soap::TRemotable> record(cls.create());
            RecordFiller().fill(*record, 0);
            const QByteArray first = soap::writeDocument(*record, r.types);
            EXPECT_FALSE(xmlTree(first).startsWith("not well-formed")) << cls.name;
            std::unique_ptr<soap::TRemotable> read = soap::readDocument(first, r.types);
            ASSERT_NE(read, nullptr) << cls.name;
            EXPECT_EQ(soap::writeDocument(*read, r.types).toStdString(), first.toStdString())
                << cls.name;
        }
    }
}

}  // namespace
