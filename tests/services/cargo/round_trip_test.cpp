// Every registered record class, filled by a generic filler, writes, reads back and writes again
// to the same XML.
#include <gtest/gtest.h>

#include "platform/soap/document.h"
#include "services/cargo/ws_cargas.h"
#include "tests/services/cargo/record_filler.h"

namespace {

TEST(CargoRoundTrip, EveryRecordClassWritesReadsAndWritesAgainAlike) {
    soap::TRemotableTypeRegistry types;
    soap::TInvokableClassRegistry invocations;
    soap::registerContract(cargo::contractInfo(), invocations, types);
    int classes = 0;
    for (const soap::ClassInfo& cls : cargo::classInfos()) {
        std::unique_ptr<soap::TRemotable> record(cls.create());
        RecordFiller().fill(*record, 0);
        const QByteArray first = soap::writeDocument(*record, types);
        std::unique_ptr<soap::TRemotable> read = soap::readDocument(first, types);
        ASSERT_NE(read, nullptr) << cls.name;
        EXPECT_EQ(soap::writeDocument(*read, types), first) << cls.name;
        ++classes;
    }
    EXPECT_EQ(classes, 468);
}

}  // namespace
