// The demo installation: the plant's master data, then day by day each company's purchase
// orders (and, on fixed days of company 1, the cases the bulletin singles out), and the day's
// bulletins generated through the server package, up to the first day left for generation.
#include "server/demo.h"

#include <set>
#include <string>

#include "platform/oracle/server.h"
#include "server/demo_plant.h"
#include "server/installation.h"
#include "server/routine_support.h"

namespace server {
namespace {

constexpr std::uint64_t kSeed = 0x5A454C4E41ULL;

bool operator==(const CivilDate& a, const CivilDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

ora::Date firstDayOf(DemoSize size) {
    const ora::Date last = dateOf(demo::kLastDay.year, demo::kLastDay.month, demo::kLastDay.day);
    switch (size) {
        case DemoSize::Month:
            return dateOf(demo::kFirstDayOfEverySize.year, demo::kFirstDayOfEverySize.month,
                          demo::kFirstDayOfEverySize.day);
        case DemoSize::TwoMonths:
            return dateOf(2024, 12, 1);
        case DemoSize::Year:
            return ora::Date{last.days - 365};
        case DemoSize::TenYears:
            break;
    }
    return dateOf(2015, 2, 1);
}

bool isSunday(ora::Date day) {
    return static_cast<long long>(day.days + 6) % 7 == 0;
}

std::string longDocumentText() {
    std::string text = "COMPROVANTES DE RECOLHIMENTO GNRE";
    for (int n = 1; n <= 18; ++n)
        text += " 35000012" + std::to_string(3400 + n);
    text +=
        " PAGOS NO BANCO DO BRASIL REFERENTES AS NOTAS FISCAIS DE PRODUTOR DA PROPRIEDADE,"
        " CONFORME COMPROVANTEDEARRECADACAOESTADUAL ANEXO";
    return text;
}

class DemoRun {
  public:
    DemoRun(ora::Session& session, DemoSize size)
        : session_(session), plant_(session), size_(size) {}

    void write() {
        plant_.writeMasterData();
        const ora::Date last =
            dateOf(demo::kLastDay.year, demo::kLastDay.month, demo::kLastDay.day);
        const ora::Date open =
            dateOf(demo::kFirstDayWithoutBulletins.year, demo::kFirstDayWithoutBulletins.month,
                   demo::kFirstDayWithoutBulletins.day);
        for (ora::Date day = firstDayOf(size_); day.days <= last.days; day.days += 1) {
            if (isSunday(day))
                continue;
            for (const DemoCompany& company : plant_.companies()) {
                std::set<char> types = writeDay(company, day);
                if (day.days < open.days)
                    generateBulletins(company, day, types, last.days - day.days);
            }
        }
    }

  private:
    std::set<char> writeDay(const DemoCompany& company, ora::Date day) {
        DemoRandom random(kSeed ^ (static_cast<std::uint64_t>(day.days) * 1000003ULL +
                                   static_cast<std::uint64_t>(company.code) * 7919ULL));
        std::set<char> types;
        auto write = [&](const DemoOrder& order) {
            plant_.writeOrder(company, day, order, random);
            types.insert(order.type);
        };
        int orders = random.between(company.fewestOrders, company.mostOrders);
        if (company.code == demo::kCompanySaoPaulo && civilOf(day) == demo::kTwoGroupsDay)
            orders = 0;
        for (int n = 0; n < orders; ++n) {
            DemoOrder order;
            order.farm = random.chance(45) ? plant_.farmIn(random, company.uf)
                                           : plant_.farmOutside(random, company.uf);
            order.type = random.chance(15) ? 'T' : 'P';
            int draw = random.between(1, 100);
            int group = draw <= 85   ? demo::kGroupBovinos
                        : draw <= 95 ? demo::kGroupBubalinos
                                     : demo::kGroupOvinos;
            order.items = plant_.itemsOf(random, group);
            order.producerInvoices = random.between(1, 3);
            write(order);
        }
        if (company.code == demo::kCompanySaoPaulo)
            writeSpecialCases(company, day, random, write);
        return types;
    }

    template <typename Write>
    void writeSpecialCases(const DemoCompany& company, ora::Date day, DemoRandom& random,
                           Write& write) {
        const CivilDate civil = civilOf(day);
        auto order = [&](std::size_t farm, int group, char type = 'P') {
            DemoOrder made;
            made.farm = farm;
            made.type = type;
            made.items = plant_.itemsOf(random, group);
            made.producerInvoices = 2;
            return made;
        };
        auto outside = [&] { return plant_.farmOutside(random, company.uf); };
        auto inside = [&] { return plant_.farmIn(random, company.uf); };
        if (civil == demo::kComplementaryInvoiceDay) {
            plant_.writeComplementaryInvoice(company, day, outside(), 18500.00, 12);
            for (std::size_t i = 0; i < plant_.farms().size(); ++i)
                if (plant_.farms()[i].entity % 9 == 0 && plant_.farms()[i].uf != company.uf) {
                    write(order(i, demo::kGroupBovinos));
                    break;
                }
        } else if (civil == demo::kCancelledSettlementDay) {
            DemoOrder made = order(outside(), demo::kGroupBovinos);
            made.cancelledSettlement = true;
            write(made);
        } else if (civil == demo::kZeroQuantityItemDay) {
            DemoOrder made = order(outside(), demo::kGroupBovinos);
            made.zeroQuantityItem = true;
            write(made);
        } else if (civil == demo::kManySpeciesRowsDay) {
            for (int n = 0; n < 10; ++n) {
                DemoOrder made = order(inside(), demo::kGroupBovinos);
                made.items = {{1 + n % 3, random.between(8, 30)},
                              {4 + n % 3, random.between(8, 30)}};
                write(made);
            }
        } else if (civil == demo::kLongDocumentDay) {
            DemoOrder made = order(outside(), demo::kGroupBovinos);
            made.producerInvoices = 3;
            made.document = longDocumentText();
            write(made);
        } else if (civil == demo::kBubalinosDay) {
            write(order(outside(), demo::kGroupBubalinos));
        } else if (civil == demo::kTwoGroupsDay) {
            write(order(inside(), demo::kGroupBovinos));
            write(order(inside(), demo::kGroupBubalinos));
            write(order(outside(), demo::kGroupBovinos, 'T'));
        }
    }

    void generateBulletins(const DemoCompany& company, ora::Date day, const std::set<char>& types,
                           double daysBeforeEnd) {
        for (char type : types)
            session_.execute(
                "BEGIN ZELNA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, :EMPRESA, "
                ":AGRUPADO, :TIPO_ABATE); END;",
                {{"DATA", day},
                 {"EMPRESA", company.code},
                 {"AGRUPADO", company.grouped ? 1 : 0},
                 {"TIPO_ABATE", std::string(1, type)}});
        bool exits = civilOf(day) == demo::kZeroQuantityItemDay && company.code == 1;
        session_.execute(
            "UPDATE ZELNA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = :SALDO,"
            " QTDE_SAIDA_EMPE = :EMPE, DESCRICAO_SAIDA1 = :DESCRICAO, QUANTIDADE_SAIDA1 = :SAIDA"
            " WHERE CODIGO_EMPRESA = :EMPRESA AND DATA = :DATA",
            {{"SALDO", exits ? 3 : 0},
             {"EMPE", exits ? ora::Value(2) : ora::Value()},
             {"DESCRICAO", exits ? "MORTE NO CURRAL" : ""},
             {"SAIDA", exits ? ora::Value(1) : ora::Value()},
             {"EMPRESA", company.code},
             {"DATA", day}});
        if (company.code == demo::kCompanySaoPaulo && daysBeforeEnd <= 61)
            writeCertificates(day);
    }

    // Credit certificates of company 1's recent bulletins: one used (II, SP) and one for the
    // tax ledger (IV, MS).
    void writeCertificates(ora::Date day) {
        auto bulletins = session_.execute(
            "SELECT ID_BOLETIM_ABATE, NUMERO FROM ZELNA_PEC.BOLETIM_ABATE"
            " WHERE CODIGO_EMPRESA = 1 AND DATA = :DATA ORDER BY ID_BOLETIM_ABATE",
            {{"DATA", day}});
        std::vector<std::pair<ora::Value, ora::Value>> found;
        while (bulletins->next())
            found.emplace_back(bulletins->value(0), bulletins->value(1));
        for (const auto& [id, number] : found)
            for (int type : {1, 0})
                session_.execute(
                    "INSERT INTO ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO (ID_BOLETIM_ABATE_CERTIFICADO,"
                    " ID_BOLETIM_ABATE, NUMERO_CERTIFICADO, UF, VALOR_CREDITO, TIPO) VALUES"
                    " (ZELNA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO.NEXTVAL, :BOLETIM, :NUMERO, :UF,"
                    " :VALOR, :TIPO)",
                    {{"BOLETIM", id},
                     {"NUMERO", (type == 1 ? "CR" : "CG") + numberText(number.number()) + "/" +
                                    std::to_string(civilOf(day).year)},
                     {"UF", type == 1 ? "SP" : "MS"},
                     {"VALOR", type == 1 ? 1250.40 : 3380.15},
                     {"TIPO", type}});
    }

    ora::Session& session_;
    DemoPlant plant_;
    DemoSize size_;
};

}  // namespace

void createDemo(ora::Session& session, DemoSize size) {
    allOrNothing(session, [&] {
        DemoRun(session, size).write();
        session.gatherStatistics();
    });
}

std::shared_ptr<ora::Installation> createDemoInstallation(const std::string& directory,
                                                          DemoSize size) {
    auto installation = createInstallation(directory);
    ora::Session session(installation);
    createDemo(session, size);
    return installation;
}

std::shared_ptr<ora::Installation> inMemoryDemoInstallation(DemoSize size) {
    auto installation = inMemoryInstallation();
    ora::Session session(installation);
    createDemo(session, size);
    return installation;
}

}  // namespace server
