// ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL: the accounting inconsistencies of the session's user.
// Accounting routines record what they find with REGISTRA_INCONSISTENCIA (pending rows of
// ZELNA_FIS.INCONSISTENCIA_PENDENTE); GRAVA_INCONSISTENCIA records the user's pending ones as rows
// of ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO, anew on every call; ZERA_INCONSISTENCIA clears both.
// Both tables are temporary ones: their rows belong to the session that recorded them.
#include <string>

#include "server/calendar.h"
#include "server/packages.h"
#include "server/routine_support.h"

namespace server {
namespace {

// Replaces rather than adds: the user's earlier recorded rows are deleted first, so two calls in a
// row leave one copy of the pending rows, not two. Pending rows stay where they are; only
// ZERA_INCONSISTENCIA removes them.
void record(ora::Session& session) {
    ora::Binds user{{"USUARIO", sessionUser(session)}};
    session.execute("DELETE FROM ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE USUARIO = :USUARIO",
                    user);
    auto pending = session.execute(
        "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"
        " FROM ZELNA_FIS.INCONSISTENCIA_PENDENTE WHERE USUARIO = :USUARIO"
        " ORDER BY ID_INCONSISTENCIA_PENDENTE",
        user);
    // All pending rows are read into this list before the first insert runs, so no insert is
    // issued while the pending cursor is still being read.
    std::vector<ora::Binds> rows;
    while (pending->next()) {
        rows.push_back({{"USUARIO", sessionUser(session)},
                        {"CODIGO_EMPRESA", pending->value(0)},
                        {"DATA", pending->value(1)},
                        {"CHAVE", pending->value(2)},
                        {"ESPECIE", pending->value(3)},
                        {"DOCUMENTO", pending->value(4)},
                        {"DESCRICAO_ERRO", pending->value(5)}});
    }
    // Rows are inserted in ID_INCONSISTENCIA_PENDENTE order, each taking a fresh ID from the
    // sequence.
    for (const ora::Binds& row : rows)
        session.execute(
            "INSERT INTO ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_INCONSISTENCIA, USUARIO,"
            " CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES"
            " (ZELNA_FIS.SQ_INCONSISTENCIA_CONTABILIZACAO.NEXTVAL, :USUARIO, :CODIGO_EMPRESA,"
            " :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO_ERRO)",
            row);
}

// Removes only the session user's rows from both tables, recorded ones first, then pending ones.
void clear(ora::Session& session) {
    ora::Binds user{{"USUARIO", sessionUser(session)}};
    session.execute("DELETE FROM ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE USUARIO = :USUARIO",
                    user);
    session.execute("DELETE FROM ZELNA_FIS.INCONSISTENCIA_PENDENTE WHERE USUARIO = :USUARIO", user);
}

// Only company, date and description are required. CHAVE, ESPECIE and DOCUMENTO are stored exactly
// as passed, null included.
void registerPending(ora::Session& session, const Arguments& arguments) {
    // Six arguments in the order CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO.
    expectArguments(arguments, 6, "REGISTRA_INCONSISTENCIA");
    double company = 0;
    ora::Date date;
    std::string description;
    if (!numberArgument(arguments[0], company) || !dateArgument(arguments[1], date) ||
        !textArgument(arguments[5], description))
        throw ora::Error(20020, "Inconsistência contábil sem empresa, data ou descrição.");
    // A temporary table holds no foreign key: the company is looked up here.
    if (firstValue(session, "SELECT 1 FROM ZELNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA",
                   {{"EMPRESA", company}})
            .isNull())
        throw ora::Error(2291,
                         "integrity constraint (ZELNA_FIS.FK_INCONS_PENDENTE_EMPRESA) violated - "
                         "parent key not found");
    // DATA is stored as dayOf(date), not as the date passed, and the row belongs to the session
    // user.
    session.execute(
        "INSERT INTO ZELNA_FIS.INCONSISTENCIA_PENDENTE (ID_INCONSISTENCIA_PENDENTE, USUARIO,"
        " CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES"
        " (ZELNA_FIS.SQ_INCONSISTENCIA_CONTABILIZACAO.NEXTVAL, :USUARIO, :CODIGO_EMPRESA, :DATA,"
        " :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO_ERRO)",
        {{"USUARIO", sessionUser(session)},
         {"CODIGO_EMPRESA", company},
         {"DATA", dayOf(date)},
         {"CHAVE", arguments[2]},
         {"ESPECIE", arguments[3]},
         {"DOCUMENTO", arguments[4]},
         {"DESCRICAO_ERRO", description}});
}

}  // namespace

// REGISTRA_INCONSISTENCIA records a pending row, GRAVA_INCONSISTENCIA copies the pending rows into
// ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO, and ZERA_INCONSISTENCIA clears both tables.
void registerPkgInconsistenciaContabil(ora::Installation& installation) {
    const std::string package = "ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.";
    installation.registerProcedure(package + "GRAVA_INCONSISTENCIA",
                                   [](ora::Session& session, const Arguments& arguments) {
                                       expectArguments(arguments, 0, "GRAVA_INCONSISTENCIA");
                                       record(session);
                                       return ora::Value();
                                   });
    installation.registerProcedure(package + "ZERA_INCONSISTENCIA",
                                   [](ora::Session& session, const Arguments& arguments) {
                                       expectArguments(arguments, 0, "ZERA_INCONSISTENCIA");
                                       clear(session);
                                       return ora::Value();
                                   });
    // The argument count is checked inside registerPending, not here.
    installation.registerProcedure(package + "REGISTRA_INCONSISTENCIA",
                                   [](ora::Session& session, const Arguments& arguments) {
                                       registerPending(session, arguments);
                                       return ora::Value();
                                   });
}

}  // namespace server
