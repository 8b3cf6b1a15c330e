// ZELNA_PEC.PKG_BOLETIM_ABATE: generation and numbering of the day's slaughter bulletins, and the
// balance a bulletin carries to the next.
//
// Numbering: one series per company and year (the year of the bulletin's date), shared by every
// species group and slaughter type, so that number and year name one bulletin of a company. A
// grouped generation makes one bulletin per species group slaughtered that day, in the order of
// the groups' identifiers; an ungrouped one makes a single bulletin, filed under the group with
// the most heads. The day's slaughter is that of the company's purchase orders of the slaughter
// type with that slaughter date and a cattle reception.
#include <string>
#include <vector>

#include "server/calendar.h"
#include "server/packages.h"
#include "server/rights.h"
#include "server/routine_support.h"

namespace server {
namespace {

struct Request {
    ora::Date day;
    double company = 0;
    int grouped = 0;
    std::string type;  // 'P' or 'T'
};

std::string typeName(const std::string& type) {
    return type == "P" ? "Próprio" : "Terceiro";
}

std::string describe(const Request& request) {
    return "no dia " + formatDate(request.day) + " para a empresa " + numberText(request.company) +
           " (abate " + typeName(request.type) + ")";
}

Request readRequest(ora::Session& session, const Arguments& arguments) {
    expectArguments(arguments, 4, "GERAR_BOLETIM_ABATE");
    Request request;
    ora::Date date;
    if (!dateArgument(arguments[0], date))
        throw ora::Error(20003, "Informe a data do boletim de abate.");
    request.day = dayOf(date);
    request.company = permittedCompany(session, arguments[1], "GERAR_BOLETIM_ABATE");
    double grouped = 0;
    if (numberArgument(arguments[2], grouped) && grouped != 0 && grouped != 1)
        throw ora::Error(20003, "Agrupamento por grupo de espécie inválido: " +
                                    numberText(grouped) + " (use 0 ou 1).");
    request.grouped = static_cast<int>(grouped);
    if (!textArgument(arguments[3], request.type))
        request.type = "P";
    if (request.type != "P" && request.type != "T")
        throw ora::Error(20003, "Tipo de abate inválido: " + request.type + " (use P ou T).");
    if (userMayNotInsert(session).number() == 1)
        throw ora::Error(20006, "Usuário " + sessionUser(session) +
                                    " sem permissão para gerar boletim de abate.");
    return request;
}

struct GroupSlaughter {
    double group;
    double heads;
};

std::vector<GroupSlaughter> slaughteredGroups(ora::Session& session, const Request& request) {
    auto rows = session.execute(
        "SELECT EG.ID_GRUPO_ESPECIE, SUM(IOC.QUANTIDADE) QUANTIDADE"
        "  FROM ZELNA_PEC.ORDEM_COMPRA_GADO OC, ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO IOC,"
        "       ZELNA_PEC.ESPECIE_GADO EG"
        " WHERE OC.CODIGO_EMPRESA = :EMPRESA AND OC.DATA_ABATE = :DATA"
        "   AND OC.TIPO_ABATE = :TIPO_ABATE"
        "   AND IOC.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO"
        "   AND EG.ID_ESPECIE_GADO = IOC.ID_ESPECIE_GADO AND IOC.QUANTIDADE > 0"
        "   AND EXISTS (SELECT 1 FROM ZELNA_PEC.RECEBIMENTO_GADO RG"
        "                WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO)"
        " GROUP BY EG.ID_GRUPO_ESPECIE ORDER BY EG.ID_GRUPO_ESPECIE",
        {{"EMPRESA", request.company}, {"DATA", request.day}, {"TIPO_ABATE", request.type}});
    std::vector<GroupSlaughter> groups;
    while (rows->next())
        groups.push_back({rows->value(0).number(), rows->value(1).number()});
    return groups;
}

// Refuses the generation when a bulletin of that day, company and type already covers one of
// the groups to be generated.
void refuseExisting(ora::Session& session, const Request& request,
                    const std::vector<GroupSlaughter>& groups) {
    auto rows = session.execute(
        "SELECT B.ID_GRUPO_ESPECIE, B.AGRUPADO_GRUPO_ESPECIE, TRIM(TO_CHAR(B.NUMERO, '000')),"
        "       B.ANO, GE.DESCRICAO"
        "  FROM ZELNA_PEC.BOLETIM_ABATE B, ZELNA_PEC.GRUPO_ESPECIE GE"
        " WHERE B.CODIGO_EMPRESA = :EMPRESA AND B.DATA = :DATA"
        "   AND NVL(B.TIPO_ABATE, 'P') = :TIPO_ABATE"
        "   AND GE.ID_GRUPO_ESPECIE = B.ID_GRUPO_ESPECIE"
        " ORDER BY B.NUMERO",
        {{"EMPRESA", request.company}, {"DATA", request.day}, {"TIPO_ABATE", request.type}});
    while (rows->next()) {
        bool coversAll =
            request.grouped == 0 || rows->value(1).isNull() || rows->value(1).number() == 0;
        bool sameGroup = false;
        for (const GroupSlaughter& group : groups)
            sameGroup = sameGroup || group.group == rows->value(0).number();
        if (coversAll || sameGroup)
            throw ora::Error(20001, "Já existe o boletim de abate " + rows->value(2).text() + "/" +
                                        numberText(rows->value(3).number()) + " (" +
                                        rows->value(4).text() + ") " + describe(request) + ".");
    }
}

void generate(ora::Session& session, const Request& request) {
    std::vector<GroupSlaughter> groups = slaughteredGroups(session, request);
    if (groups.empty())
        throw ora::Error(20002, "Não há abate de gado " + describe(request) + ".");
    refuseExisting(session, request, groups);
    if (request.grouped == 0) {
        GroupSlaughter largest = groups.front();
        for (const GroupSlaughter& group : groups)
            if (group.heads > largest.heads)
                largest = group;
        groups = {largest};
    }
    int year = civilOf(request.day).year;
    ora::Value last = firstValue(session,
                                 "SELECT MAX(NUMERO) FROM ZELNA_PEC.BOLETIM_ABATE"
                                 " WHERE CODIGO_EMPRESA = :EMPRESA AND ANO = :ANO",
                                 {{"EMPRESA", request.company}, {"ANO", year}});
    double number = last.isNull() ? 0 : last.number();
    for (const GroupSlaughter& group : groups)
        session.execute(
            "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO,"
            " ANO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE) VALUES"
            " (ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL, :EMPRESA, :DATA, :NUMERO, :ANO, :GRUPO,"
            " :AGRUPADO, :TIPO_ABATE)",
            {{"EMPRESA", request.company},
             {"DATA", request.day},
             {"NUMERO", ++number},
             {"ANO", year},
             {"GRUPO", group.group},
             {"AGRUPADO", request.grouped},
             {"TIPO_ABATE", request.type}});
}

ora::Value carriedBalance(ora::Session& session, const Arguments& arguments) {
    expectArguments(arguments, 4, "SALDO_PROXIMO_BOLETIM");
    double company = 0, year = 0, number = 0;
    if (!numberArgument(arguments[0], company) || !numberArgument(arguments[1], year) ||
        !numberArgument(arguments[2], number))
        return {};
    std::string type;
    if (!textArgument(arguments[3], type))
        type = "P";
    return firstValue(
        session,
        "SELECT SALDO_PROXIMO_BOLETIM FROM ZELNA_PEC.BOLETIM_ABATE"
        " WHERE CODIGO_EMPRESA = :EMPRESA AND ANO = :ANO AND NUMERO = :NUMERO"
        "   AND NVL(TIPO_ABATE, 'P') = :TIPO_ABATE",
        {{"EMPRESA", company}, {"ANO", year}, {"NUMERO", number}, {"TIPO_ABATE", type}});
}

}  // namespace

void registerPkgBoletimAbate(ora::Installation& installation) {
    const std::string package = "ZELNA_PEC.PKG_BOLETIM_ABATE.";
    installation.registerRoutine(package + "GERAR_BOLETIM_ABATE",
                                 [](ora::Session& session, const Arguments& arguments) {
                                     generate(session, readRequest(session, arguments));
                                     return ora::Value();
                                 });
    installation.registerRoutine(package + "SALDO_PROXIMO_BOLETIM", carriedBalance);
}

}  // namespace server
