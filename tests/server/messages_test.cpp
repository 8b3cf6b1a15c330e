// The services of the error window on the server: the translation of raw messages through the
// message table, and the recording and clearing of accounting inconsistencies per user and session.
#include <gtest/gtest.h>

#include "platform/oracle/server.h"
#include "server/calendar.h"
#include "server/installation.h"
#include "server/routine_support.h"

namespace {

std::string translate(ora::Session& session, const ora::Value& message) {
    ora::Value text = server::firstValue(
        session, "select zelna.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", message}});
    return text.isNull() ? "<null>" : std::string(text.text());
}

TEST(ErrorMessages, RawMessagesBecomeTheTextsOfTheMessageTable) {
    auto installation = server::inMemoryInstallation();
    ora::Session session(installation);
    struct Case {
        const char* raw;
        const char* shown;
    };
    const Case cases[] = {
        {"ORA-00001: unique constraint (ZELNA_PEC.UK_BOLETIM_ABATE_NUMERO) violated",
         "Registro já cadastrado."},
        {"ORA-02292: integrity constraint (ZELNA_PEC.FK_X) violated - child record found",
         "Registro não pode ser excluído: existem registros dependentes."},
        // A row for the constraint named in the message wins over the code's general row.
        {"ORA-02290: check constraint (ZELNA_PEC.CK_BOLETIM_ABATE_DATA) violated",
         "A data do boletim não pode ter hora."},
        {"ORA-02290: check constraint (ZELNA_PEC.CK_CERTIFICADO_TIPO) violated",
         "Valor não permitido para o campo."},
        // The server's own refusals are shown without code and call stack.
        {"ORA-20001: Já existe o boletim de abate 003/2025.\nORA-06512: at line 2",
         "Já existe o boletim de abate 003/2025."},
        // The code is found inside a longer text.
        {"General SQL error.\nORA-01400: cannot insert NULL into (\"ZELNA_PEC\".\"X\".\"Y\")",
         "Preencha todos os campos obrigatórios."},
        // Without a matching row, or without a code, the raw text comes back.
        {"ORA-00904: \"XYZ\": invalid identifier", "ORA-00904: \"XYZ\": invalid identifier"},
        {"Access violation at address 0040", "Access violation at address 0040"},
        {"ORA-123: short code", "ORA-123: short code"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translate(session, c.raw), c.shown) << c.raw;
    EXPECT_EQ(translate(session, ora::Value()), "<null>");
}

// The table holds one message a code and passage; a code's general row has no passage.
TEST(ErrorMessages, TheMessageTableTakesOneGeneralRowACode) {
    auto installation = server::inMemoryInstallation();
    ora::Session session(installation);
    const std::string insert =
        "INSERT INTO ZELNA.MENSAGEM_ERRO (ID_MENSAGEM_ERRO, CODIGO_ERRO, TRECHO, MENSAGEM) VALUES "
        "(:ID, 777, :TRECHO, 'Mensagem')";
    const struct {
        int id;
        ora::Value passage;
        const char* refusal;  // null where the row is taken
    } rows[] = {
        {90001, ora::Value(), nullptr},
        {90002, ora::Value(), "ORA-00001: unique constraint (ZELNA.UK_MENSAGEM_ERRO) violated"},
        {90003, "CK_X", nullptr},
        {90004, "CK_X", "ORA-00001: unique constraint (ZELNA.UK_MENSAGEM_ERRO) violated"},
    };
    for (const auto& row : rows) {
        try {
            session.execute(insert, {{"ID", row.id}, {"TRECHO", row.passage}});
            EXPECT_EQ(row.refusal, nullptr) << row.id;
        } catch (const ora::Error& error) {
            EXPECT_STREQ(error.what(), row.refusal) << row.id;
        }
    }
    const ora::Value rowsOfTheCode = server::firstValue(
        session, "SELECT COUNT(*) FROM ZELNA.MENSAGEM_ERRO WHERE CODIGO_ERRO = 777");
    EXPECT_EQ(rowsOfTheCode.number(), 2);
}

TEST(AccountingInconsistencies, RecordedForTheSessionUserAndClearedByTheModulesBlock) {
    auto installation = server::inMemoryInstallation();
    ora::Session owner(installation);
    owner.execute(
        "INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'EMPRESA', "
        "'SP')");
    owner.execute("INSERT INTO ZELNA.USUARIO (USUARIO, NOME) VALUES ('CONTADOR', 'CONTADOR')");
    ora::Session accountant(installation, "CONTADOR");
    const std::string registerBlock =
        "BEGIN ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, :DATA, :CHAVE,"
        " 'NF ENTRADA', :DOCUMENTO, :DESCRICAO); END;";
    const ora::Date day = server::dateOf(2025, 1, 8);
    for (int key = 1; key <= 3; ++key)
        accountant.execute(registerBlock, {{"DATA", ora::Date{day.days + 0.5}},
                                           {"CHAVE", key},
                                           {"DOCUMENTO", std::to_string(100 + key)},
                                           {"DESCRICAO", "Conta contábil não informada"}});
    owner.execute(registerBlock,
                  {{"DATA", day}, {"CHAVE", 9}, {"DOCUMENTO", "900"}, {"DESCRICAO", "Outra"}});

    const std::string count = "SELECT COUNT(*) FROM zelna_fis.inconsistencia_contabilizacao";
    const std::string record =
        "BEGIN  ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
    accountant.execute(record);
    accountant.execute(record);  // records anew, never twice
    owner.execute(record);
    EXPECT_EQ(server::firstValue(accountant, count), ora::Value(3));
    EXPECT_EQ(server::firstValue(owner, count), ora::Value(1));
    EXPECT_EQ(server::firstValue(accountant,
                                 "SELECT MIN(DATA) FROM zelna_fis.inconsistencia_contabilizacao"),
              ora::Value(day));

    // The module's clearing block empties the list of its own session only.
    accountant.execute(
        "BEGIN  ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(server::firstValue(accountant, count), ora::Value(0));
    EXPECT_EQ(server::firstValue(owner, count), ora::Value(1));
    accountant.execute(record);
    EXPECT_EQ(server::firstValue(accountant, count), ora::Value(0));
    ora::Session ownersOtherSession(installation);
    EXPECT_EQ(server::firstValue(ownersOtherSession, count), ora::Value(0));
}

// Two sessions of the same user: what one finds and records, the other neither lists nor clears.
TEST(AccountingInconsistencies, StayInTheSessionThatFoundThem) {
    auto installation = server::inMemoryInstallation();
    ora::Session first(installation);
    ora::Session second(installation);
    first.execute(
        "INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'EMPRESA', "
        "'SP')");
    const std::string registerBlock =
        "BEGIN ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(:EMPRESA, :DATA, 1,"
        " 'NF ENTRADA', '101', 'Conta contábil não informada'); END;";
    const ora::Binds company1{{"EMPRESA", 1}, {"DATA", server::dateOf(2025, 1, 8)}};
    first.execute(registerBlock, company1);
    first.execute(registerBlock, company1);
    const std::string count = "SELECT COUNT(*) FROM ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO";
    const std::string record =
        "BEGIN  ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
    const std::string clear =
        "BEGIN  ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";

    second.execute(record);
    EXPECT_EQ(server::firstValue(second, count), ora::Value(0));
    second.execute(clear);
    first.execute(record);
    EXPECT_EQ(server::firstValue(first, count), ora::Value(2));

    // Without a foreign key on the temporary table the company is still checked.
    try {
        first.execute(registerBlock, {{"EMPRESA", 7}, {"DATA", server::dateOf(2025, 1, 8)}});
        ADD_FAILURE() << "a company that does not exist was recorded";
    } catch (const ora::Error& error) {
        EXPECT_EQ(error.code(), 2291) << error.what();
    }
}

}  // namespace
