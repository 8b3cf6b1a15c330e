// Concatena_NFP: the compact list of producer invoice numbers, and the lookup on the demo plant
// with what it reads of the last invoice and of all of them.
#include <gtest/gtest.h>

#include "bulletin_figures/concatena_nfp.h"
#include "server/demo.h"
#include "server/routine_support.h"

namespace {

TEST(CompactNumberList, RunsOfConsecutiveNumbers) {
    struct Case {
        std::vector<long long> numbers;
        const char* list;
    };
    const Case cases[] = {
        {{101, 102, 103, 107, 110, 111}, "101 a 103 e 107 e 110 a 111"},
        {{101, 102, 105}, "101 a 102 e 105"},
        {{105, 101, 102}, "101 a 102 e 105"},
        {{42}, "42"},
        {{7, 9}, "7 e 9"},
        {{1, 2, 3, 4, 5}, "1 a 5"},
        {{}, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bulletin::compactNumberList(c.numbers), c.list);
}

class ConcatenaNFP : public testing::Test {
  protected:
    bulletin::ProducerInvoices lookUp(double order, double farmer, double farm, const char* type) {
        const bulletin::RunQuery run = [this](std::string_view sql, const ora::Binds& binds) {
            return bulletin::readRows(*session.execute(std::string(sql), binds));
        };
        return bulletin::Concatena_NFP(run, order, farmer, farm, type);
    }

    std::shared_ptr<ora::Installation> installation =
        server::inMemoryDemoInstallation(server::DemoSize::Month);
    ora::Session session{installation};
};

TEST_F(ConcatenaNFP, ListsTheOrdersInvoicesAndReadsTheLastOne) {
    // Order 64 of the demo: farmer 12's invoices 1125, 1129 and 1130 from farm 14 in Jataí (GO).
    session.execute(
        "UPDATE ZELNA_PEC.NOTA_FISCAL_PRODUTOR SET ALIQUOTA_ICMS = 7, SERIE = 'X'"
        " WHERE ID_ORDEM_COMPRA_GADO = 64 AND NUMERO_NOTA_FISCAL_PRODUTOR = 1130");
    const bulletin::ProducerInvoices found = lookUp(64, 12, 14, "P");
    EXPECT_EQ(found.numbers, "1125 e 1129 a 1130");
    EXPECT_EQ(found.SerieNFP, "X");
    EXPECT_EQ(found.CidadeNFP, "JATAÍ");
    EXPECT_EQ(found.UF_NFP, "GO");
    EXPECT_EQ(found.AliquotaIcmsNFP, 7);
    EXPECT_EQ(found.TotalBaseNFP_OC, 57400 + 54300 + 51000);
    EXPECT_EQ(found.TotalIcmsNFP_OC, 6888 + 6516 + 6120);
    EXPECT_EQ(found.DataEmissaoNFP, ora::Value(server::dateOf(2025, 1, 6)));
}

TEST_F(ConcatenaNFP, NoInvoiceGivesZeroAndEmptyFields) {
    for (const auto& [order, farmer, farm, type] :
         {std::tuple{64.0, 12.0, 14.0, "T"}, std::tuple{64.0, 13.0, 14.0, "P"},
          std::tuple{0.0, 12.0, 14.0, "P"}}) {
        const bulletin::ProducerInvoices found = lookUp(order, farmer, farm, type);
        EXPECT_EQ(found.numbers, "0");
        EXPECT_EQ(found.SerieNFP + found.CidadeNFP + found.UF_NFP, "");
        EXPECT_EQ(found.TotalBaseNFP_OC + found.TotalIcmsNFP_OC + found.AliquotaIcmsNFP, 0);
        EXPECT_TRUE(found.DataEmissaoNFP.isNull());
    }
}

}  // namespace
