// ZELNA_PEC.PKG_BOLETIM_ABATE: generation and numbering of the day's slaughter bulletins, the
// balance a bulletin carries to the next, and the printable report and statement rows of a
// bulletin.
//
// Numbering: one series per company and year (the year of the bulletin's date), shared by every
// species group and slaughter type, so that number and year name one bulletin of a company. A
// grouped generation makes one bulletin per species group slaughtered that day that has none yet
// (a group's bulletin deleted is made again beside the others), in the order of the groups'
// identifiers; an ungrouped one makes a single bulletin, filed under the group with the most heads.
// The day's slaughter is that of the company's purchase orders of the slaughter type with that
// slaughter date and a cattle reception (bulletin_figures/day_bulletins.h).
//
// Report rows: a bulletin's REL_BOLETIM_ABATE rows are written once, from the same source rows
// that the bulletin window's section I and III queries read (bulletin_figures/source_queries.h),
// one row per species group and species in the order the source first lists them, with the
// items the text form prints (bulletin_figures/section_items.h). A bulletin that has rows already
// keeps them: corrections made by hand survive every later print.
//
// Statement rows: a bulletin's REL_DEMONSTRATIVO_ICMS rows are written once as well, computed by
// the module's own statement rules (bulletin_figures/statement_lines.h) from the same source
// queries, so that the layout prints the rows and totals the text form prints.
#include <algorithm>
#include <string>
#include <vector>

#include "bulletin_figures/day_bulletins.h"
#include "bulletin_figures/section_items.h"
#include "bulletin_figures/source_queries.h"
#include "bulletin_figures/statement_lines.h"
#include "platform/oracle/formats.h"
#include "server/amounts.h"
#include "server/calendar.h"
#include "server/packages.h"
#include "server/rights.h"
#include "server/routine_support.h"

namespace server {
namespace {

namespace sources = bulletin::source_queries;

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

// The report routines' queries, run on their caller's session.
bulletin::RunQuery runOn(ora::Session& session) {
    return [&session](std::string_view sql, const ora::Binds& binds) {
        return bulletin::readRows(*session.execute(std::string(sql), binds));
    };
}

std::vector<GroupSlaughter> slaughteredGroups(ora::Session& session, const Request& request) {
    std::vector<GroupSlaughter> groups;
    for (const bulletin::SlaughteredGroup& slaughtered :
         bulletin::slaughteredGroups(runOn(session), request.day, request.company))
        if (slaughtered.type == request.type)
            groups.push_back({slaughtered.group, slaughtered.heads});
    return groups;
}

// The groups to be generated that no bulletin of that day, company and type covers yet. The
// generation is refused when a bulletin covers them all: an ungrouped bulletin covers every group,
// and an ungrouped generation is refused beside any bulletin of the day.
std::vector<GroupSlaughter> groupsWithoutBulletin(ora::Session& session, const Request& request,
                                                  std::vector<GroupSlaughter> groups) {
    auto rows = session.execute(
        "SELECT B.ID_GRUPO_ESPECIE, B.AGRUPADO_GRUPO_ESPECIE, TRIM(TO_CHAR(B.NUMERO, '000')),"
        "       B.ANO, GE.DESCRICAO"
        "  FROM ZELNA_PEC.BOLETIM_ABATE B, ZELNA_PEC.GRUPO_ESPECIE GE"
        " WHERE B.CODIGO_EMPRESA = :EMPRESA AND B.DATA = :DATA"
        "   AND NVL(B.TIPO_ABATE, 'P') = :TIPO_ABATE"
        "   AND GE.ID_GRUPO_ESPECIE = B.ID_GRUPO_ESPECIE"
        " ORDER BY B.NUMERO",
        {{"EMPRESA", request.company}, {"DATA", request.day}, {"TIPO_ABATE", request.type}});
    std::string existing;  // the refusal, naming the first bulletin that covers a group
    while (rows->next()) {
        const bool coversAll =
            request.grouped == 0 || rows->value(1).isNull() || rows->value(1).number() == 0;
        const auto covered = std::remove_if(groups.begin(), groups.end(), [&](const auto& group) {
            return coversAll || group.group == rows->value(0).number();
        });
        if (covered != groups.end() && existing.empty())
            existing = "Já existe o boletim de abate " + std::string(rows->value(2).text()) + "/" +
                       numberText(rows->value(3).number()) + " (" +
                       std::string(rows->value(4).text()) + ") " + describe(request) + ".";
        groups.erase(covered, groups.end());
    }
    if (groups.empty())
        throw ora::Error(20001, existing);
    return groups;
}

void generate(ora::Session& session, const Request& request) {
    std::vector<GroupSlaughter> groups = slaughteredGroups(session, request);
    if (groups.empty())
        throw ora::Error(20002, "Não há abate de gado " + describe(request) + ".");
    groups = groupsWithoutBulletin(session, request, groups);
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

// What a report routine is told about a bulletin, as the client passes it.
struct ReportArguments {
    ora::Value bulletin, day, company, group, grouped, type;
};

// The bulletin a report routine writes rows for, read from its own row.
struct ReportedBulletin {
    double id = 0;
    ora::Date day;
    double company = 0;
    double group = 0;
    int grouped = 0;
    std::string type;  // 'P' or 'T'; a null type counts as 'P'
    std::string uf;    // the company's state
    std::string name;  // "NNN/YYYY"
};

void refuseMismatch(const ReportedBulletin& bulletin, const std::string& what,
                    const std::string& given, const std::string& own) {
    if (given != own)
        throw ora::Error(20014, "Boletim de abate " + bulletin.name + ": " + what + " informado (" +
                                    given + ") não é o do boletim (" + own + ").");
}

// The bulletin of the arguments, refused when it does not exist, when the user may not see or
// insert in its company, or when the other arguments are not the bulletin's own: rows written
// with another company's, group's or slaughter type's figures would be printed for good.
ReportedBulletin reportedBulletin(ora::Session& session, const ReportArguments& given,
                                  const std::string& routine, const std::string& rows) {
    ReportedBulletin bulletin;
    if (!numberArgument(given.bulletin, bulletin.id))
        throw ora::Error(20012, "Informe o boletim de abate (" + routine + ").");
    const double company = permittedCompany(session, given.company, routine.c_str());
    auto row = session.execute(
        "SELECT B.CODIGO_EMPRESA, B.DATA, B.ID_GRUPO_ESPECIE, B.AGRUPADO_GRUPO_ESPECIE,"
        "       NVL(B.TIPO_ABATE, 'P'), TRIM(TO_CHAR(B.NUMERO, '000')) || '/' || B.ANO, E.UF"
        "  FROM ZELNA_PEC.BOLETIM_ABATE B, ZELNA_FIS.EMPRESA E"
        " WHERE B.ID_BOLETIM_ABATE = :BOLETIM AND E.CODIGO_EMPRESA = B.CODIGO_EMPRESA",
        {{"BOLETIM", bulletin.id}});
    if (!row->next())
        throw ora::Error(20013, "Boletim de abate " + numberText(bulletin.id) + " não cadastrado.");
    bulletin.company = row->value(0).number();
    bulletin.day = row->value(1).date();
    bulletin.group = row->value(2).number();
    const ora::Value ownGrouping = row->value(3);
    bulletin.type = row->value(4).text();
    bulletin.name = row->value(5).text();
    bulletin.uf = row->value(6).isNull() ? std::string() : std::string(row->value(6).text());

    refuseMismatch(bulletin, "empresa", numberText(company), numberText(bulletin.company));
    ora::Date day;
    if (!dateArgument(given.day, day))
        throw ora::Error(20003, "Informe a data do boletim de abate.");
    refuseMismatch(bulletin, "data", formatDate(dayOf(day)), formatDate(bulletin.day));
    double group = 0;
    if (!numberArgument(given.group, group))
        throw ora::Error(20003, "Informe o grupo de espécie do boletim de abate.");
    refuseMismatch(bulletin, "grupo de espécie", numberText(group), numberText(bulletin.group));
    double grouped = 0;
    if (numberArgument(given.grouped, grouped) && grouped != 0 && grouped != 1)
        throw ora::Error(20003, "Agrupamento por grupo de espécie inválido: " +
                                    numberText(grouped) + " (use 0 ou 1).");
    bulletin.grouped = static_cast<int>(grouped);
    if (!ownGrouping.isNull())
        refuseMismatch(bulletin, "agrupamento por grupo de espécie", numberText(grouped),
                       numberText(ownGrouping.number()));
    std::string type;
    if (!textArgument(given.type, type))
        type = "P";
    if (type != "P" && type != "T")
        throw ora::Error(20003, "Tipo de abate inválido: " + type + " (use P ou T).");
    refuseMismatch(bulletin, "tipo de abate", typeName(type), typeName(bulletin.type));

    if (userMayNotInsert(session).number() == 1)
        throw ora::Error(20006, "Usuário " + sessionUser(session) + " sem permissão para gerar " +
                                    rows + " do boletim de abate " + bulletin.name + ".");
    return bulletin;
}

// One printable line of a report section: a species of a species group.
struct SpeciesLine {
    std::string group;
    std::string species;
    double heads = 0;
    double total = 0;
    double weight = 0;
    double credit = 0;
};

// The source rows of one section summed per species group and species, in the order the
// source first lists them; `items` holds what each row adds.
std::vector<SpeciesLine> speciesLines(const bulletin::QueryRows& rows,
                                      const std::vector<bulletin::SectionItem>& items) {
    std::vector<SpeciesLine> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SpeciesLine read{rows.text(i, "GRUPO"), rows.text(i, "ESPECIE")};
        auto line = std::find_if(lines.begin(), lines.end(), [&](const SpeciesLine& l) {
            return l.group == read.group && l.species == read.species;
        });
        if (line == lines.end())
            line = lines.insert(lines.end(), read);
        const bulletin::SectionItem& added = items[i];
        line->heads += added.heads;
        line->total += added.value;
        line->weight += added.weight;
        line->credit += added.credit;
    }
    return lines;
}

void insertLines(ora::Session& session, double bulletin, const char* place,
                 const std::vector<SpeciesLine>& lines) {
    for (const SpeciesLine& line : lines)
        session.execute(
            "INSERT INTO ZELNA_PEC.REL_BOLETIM_ABATE (ID_REL_BOLETIM_ABATE, ID_BOLETIM_ABATE,"
            " LOCALIDADE_UF, DESCRICAO_ESPECIE_GRUPO, DESCRICAO_ESPECIE_GADO, QUANTIDADE,"
            " VALOR_UNITARIO, VALOR_TOTAL, PESO, VALOR_CREDITO) VALUES"
            " (ZELNA_PEC.SQ_REL_BOLETIM_ABATE.NEXTVAL, :BOLETIM, :LOCALIDADE, :GRUPO, :ESPECIE,"
            " :QUANTIDADE, :UNITARIO, :TOTAL, :PESO, :CREDITO)",
            {{"BOLETIM", bulletin},
             {"LOCALIDADE", place},
             {"GRUPO", line.group},
             {"ESPECIE", line.species},
             {"QUANTIDADE", ora::roundDecimal(line.heads, 3)},
             {"UNITARIO", centsQuotient(line.total, line.heads)},
             {"TOTAL", roundCents(line.total)},
             {"PESO", ora::roundDecimal(line.weight, 3)},
             {"CREDITO", roundCents(line.credit)}});
}

// RELATORIO_BOLETIM_ABATE(bulletin, date, company, species group, grouping, slaughter type):
// section I ('DE', cattle of the company's state) and section III ('FE', of other states) with
// the items the text form prints (bulletin_figures/section_items.h).
void writeBulletinReport(ora::Session& session, const Arguments& arguments) {
    expectArguments(arguments, 6, "RELATORIO_BOLETIM_ABATE");
    const ReportedBulletin bulletin = reportedBulletin(
        session,
        {arguments[0], arguments[1], arguments[2], arguments[3], arguments[4], arguments[5]},
        "RELATORIO_BOLETIM_ABATE", "o relatório");
    if (!firstValue(session,
                    "SELECT 1 FROM ZELNA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :BOLETIM",
                    {{"BOLETIM", bulletin.id}})
             .isNull())
        return;
    const ora::Binds binds{{"TIPO_ABATE", bulletin.type},
                           {"DATA", bulletin.day},
                           {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", bulletin.grouped},
                           {"ESPECIE", bulletin.group},
                           {"CODIGO_EMPRESA", bulletin.company},
                           {"UF", bulletin.uf}};
    const bulletin::RunQuery run = runOn(session);
    const bulletin::QueryRows sectionI = run(sources::Q_MesmaUF, binds);
    const bulletin::QueryRows sectionIII = run(sources::Q_OutrasUF, binds);
    const bulletin::Slaughter slaughter{bulletin.type, bulletin.company};
    std::string UF_NFP;
    insertLines(session, bulletin.id, "DE",
                speciesLines(sectionI, bulletin::mesmaUFItems(run, sectionI, slaughter)));
    insertLines(
        session, bulletin.id, "FE",
        speciesLines(sectionIII, bulletin::outrasUFItems(run, sectionIII, slaughter, UF_NFP)));
}

void insertStatementLine(ora::Session& session, double bulletin,
                         const bulletin::StatementLine& line) {
    session.execute(
        "INSERT INTO ZELNA_PEC.REL_DEMONSTRATIVO_ICMS (ID_REL_DEMONSTRATIVO_ICMS, ID_BOLETIM_ABATE,"
        " DATA_ICMS, ESPECIE_ICMS, SERIE_ICMS, DOCUMENTO_ICMS, CIDADE_ICMS, UF, BASE_CALCULO,"
        " ALIQUOTA_ICMS, ICMS_PAGO, NUMERO_NFE, SERIE, VALOR_OPERACAO, ICMS_INCIDENTE,"
        " CONTA_GRAFICA) VALUES (ZELNA_PEC.SQ_REL_DEMONSTRATIVO_ICMS.NEXTVAL, :BOLETIM, :DATA,"
        " :ESPECIE, :SERIE_ICMS, :DOCUMENTO, :CIDADE, :UF, :BASE, :ALIQUOTA, :PAGO, :NUMERO,"
        " :SERIE, :OPERACAO, :INCIDENTE, :CONTA)",
        {{"BOLETIM", bulletin},
         {"DATA", line.dataIcms},
         {"ESPECIE", line.especieIcms},
         {"SERIE_ICMS", line.serieIcms},
         {"DOCUMENTO", line.documentoIcms},
         {"CIDADE", line.cidadeIcms},
         {"UF", line.uf},
         {"BASE", line.baseCalculo},
         {"ALIQUOTA", line.aliquotaIcms},
         {"PAGO", line.icmsPago},
         {"NUMERO", line.numeroNfe},
         {"SERIE", line.serie},
         {"OPERACAO", line.valorOperacao},
         {"INCIDENTE", line.icmsIncidente},
         {"CONTA", line.contaGrafica}});
}

// RELATORIO_DEMONST_ICMS(bulletin, date, company, species group, the company's state, grouping,
// slaughter type): the bulletin's ICMS credit statement rows.
void writeStatementReport(ora::Session& session, const Arguments& arguments) {
    expectArguments(arguments, 7, "RELATORIO_DEMONST_ICMS");
    const ReportedBulletin reported = reportedBulletin(
        session,
        {arguments[0], arguments[1], arguments[2], arguments[3], arguments[5], arguments[6]},
        "RELATORIO_DEMONST_ICMS", "o demonstrativo");
    std::string uf;
    if (!textArgument(arguments[4], uf))
        throw ora::Error(20003, "Informe a UF da empresa do boletim de abate.");
    refuseMismatch(reported, "UF", uf, reported.uf);
    if (!firstValue(
             session,
             "SELECT 1 FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS WHERE ID_BOLETIM_ABATE = :BOLETIM",
             {{"BOLETIM", reported.id}})
             .isNull())
        return;
    bulletin::StatementBulletin statement;
    statement.day = reported.day;
    statement.company = reported.company;
    statement.group = reported.group;
    statement.bubalinos =
        firstValue(session,
                   "SELECT DESCRICAO FROM ZELNA_PEC.GRUPO_ESPECIE WHERE ID_GRUPO_ESPECIE = :GRUPO",
                   {{"GRUPO", reported.group}}) == ora::Value("BUBALINOS");
    statement.grouped = reported.grouped;
    statement.type = reported.type;
    statement.uf = reported.uf;
    for (const bulletin::StatementLine& line : bulletin::statementLines(runOn(session), statement))
        insertStatementLine(session, reported.id, line);
}

}  // namespace

void registerPkgBoletimAbate(ora::Installation& installation) {
    const std::string package = "ZELNA_PEC.PKG_BOLETIM_ABATE.";
    installation.registerProcedure(package + "GERAR_BOLETIM_ABATE",
                                   [](ora::Session& session, const Arguments& arguments) {
                                       generate(session, readRequest(session, arguments));
                                       return ora::Value();
                                   });
    installation.registerFunction(package + "SALDO_PROXIMO_BOLETIM", carriedBalance);
    installation.registerProcedure(package + "RELATORIO_BOLETIM_ABATE",
                                   [](ora::Session& session, const Arguments& arguments) {
                                       writeBulletinReport(session, arguments);
                                       return ora::Value();
                                   });
    installation.registerProcedure(package + "RELATORIO_DEMONST_ICMS",
                                   [](ora::Session& session, const Arguments& arguments) {
                                       writeStatementReport(session, arguments);
                                       return ora::Value();
                                   });
}

}  // namespace server
