// libFuzzer target: arbitrary text parsed as a statement or block and translated into the storage
// engine's SQL against the tables, sequences and functions of the test installation. Every input
// must end in a translation or an ora::Error, never in a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/oracle/lexer.h"
#include "platform/oracle/parser.h"
#include "platform/oracle/script_reader.h"
#include "platform/oracle/server.h"
#include "platform/oracle/translator.h"

namespace {

struct Column {
    const char* name;
    ora::Kind kind;
    int scale = ora::kUnscaled;
};

const std::map<std::string, std::vector<Column>> kTables = {
    {"ZELNA_FIS.EMPRESA",
     {{"CODIGO_EMPRESA", ora::Kind::Number, 0},
      {"RAZAO_SOCIAL", ora::Kind::Text},
      {"UF", ora::Kind::Text},
      {"LOGOTIPO", ora::Kind::Blob}}},
    {"ZELNA_PEC.GRUPO_ESPECIE",
     {{"ID_GRUPO_ESPECIE", ora::Kind::Number, 0}, {"DESCRICAO", ora::Kind::Text}}},
    {"ZELNA_PEC.BOLETIM_ABATE",
     {{"ID_BOLETIM_ABATE", ora::Kind::Number, 0},
      {"CODIGO_EMPRESA", ora::Kind::Number, 0},
      {"DATA", ora::Kind::Date},
      {"NUMERO", ora::Kind::Number, 0},
      {"ANO", ora::Kind::Number, 0},
      {"ID_GRUPO_ESPECIE", ora::Kind::Number, 0},
      {"TIPO_ABATE", ora::Kind::Text},
      {"QUANTIDADE", ora::Kind::Number, 2},
      {"OBSERVACAO", ora::Kind::Text}}},
    {"ZELNA.ZELNA_SESSION",
     {{"NAME", ora::Kind::Text}, {"C_VALUE", ora::Kind::Text}, {"N_VALUE", ora::Kind::Number}}},
};
const std::vector<std::string> kFunctions = {
    "ZELNA.PKG_ZELNA.GET_EMPRESA", "ZELNA.PKG_ZELNA.GET_NO_INSERT", "ZELNA.PERMISSAO_EMPRESA",
    "ZELNA.PKG_ERRO.MENSAGEM_ERRO", "ZELNA.PKG_ZELNA.BLOQUEIA"};
const std::vector<std::string> kSequences = {"ZELNA_PEC.SQ_BOLETIM_ABATE", "ZELNA.SQ_FIM"};
const std::vector<std::string> kSchemas = {"ZELNA",     "ZELNA_FIS", "ZELNA_PEC",
                                           "ZELNA_MAT", "ZELNA_VEN", "ZELNA_FIN"};

class TestCatalog : public ora::Catalog {
  public:
    std::vector<std::pair<std::string, ora::Kind>> tableColumns(const std::string& table) override {
        std::vector<std::pair<std::string, ora::Kind>> columns;
        const auto it = kTables.find(table);
        if (it != kTables.end())
            for (const Column& c : it->second)
                columns.emplace_back(c.name, c.kind);
        return columns;
    }
    int columnScale(const std::string& table, const std::string& column) override {
        const auto it = kTables.find(table);
        if (it != kTables.end())
            for (const Column& c : it->second)
                if (column == c.name)
                    return c.scale;
        return ora::kUnscaled;
    }
    int routineSlot(const std::string& qualifiedName) override {
        for (std::size_t slot = 0; slot < kFunctions.size(); ++slot)
            if (kFunctions[slot] == qualifiedName)
                return static_cast<int>(slot);
        return -1;
    }
    bool sequenceExists(const std::string& qualifiedName) override {
        return contains(kSequences, qualifiedName);
    }
    bool schemaExists(const std::string& schema) override { return contains(kSchemas, schema); }
    const std::string& currentSchema() override { return kSchemas.front(); }
    bool isView(const std::string&) override { return false; }
    bool indexExists(const std::string&) override { return false; }
    bool isTemporary(const std::string&) override { return false; }
    // Each table's first column is its primary key.
    std::vector<ora::CatalogConstraint> tableConstraints(const std::string& table) override {
        const auto it = kTables.find(table);
        if (it == kTables.end())
            return {};
        return {{table.substr(0, table.find('.')) + ".PK", 'P', {it->second.front().name}}};
    }

  private:
    static bool contains(const std::vector<std::string>& names, const std::string& name) {
        for (const std::string& n : names)
            if (n == name)
                return true;
        return false;
    }
};

// Translates what the session would translate to run the statement: DML, DDL and the computed
// arguments of a procedure call in a block.
void translate(const ora::Statement& st, ora::Catalog& catalog) {
    switch (st.type) {
        case ora::StatementType::Select:
        case ora::StatementType::Insert:
        case ora::StatementType::Update:
        case ora::StatementType::Delete:
            ora::translateDml(st, catalog);
            break;
        case ora::StatementType::CreateTable:
        case ora::StatementType::CreateIndex:
        case ora::StatementType::CreateSequence:
        case ora::StatementType::CreateView:
        case ora::StatementType::AlterTable:
        case ora::StatementType::Drop:
            ora::translateDdl(st, catalog);
            break;
        case ora::StatementType::Call: {
            std::vector<const ora::Expr*> computed;
            for (const ora::ExprPtr& argument : st.call->args)
                if (argument->type != ora::ExprType::Bind)
                    computed.push_back(argument.get());
            if (!computed.empty())
                ora::translateExpressions(computed, catalog);
            break;
        }
        default:
            break;
    }
}

// A block's statements, read and parsed one by one as the session reads them.
void translateBlock(const std::string& text, ora::Catalog& catalog) {
    std::istringstream in(text);
    ora::ScriptReader reader(in, ora::ScriptReader::Split::BlockStatements);
    while (auto unit = reader.next())
        if (!unit->block)
            translate(ora::parseBlockStatement(unit->text), catalog);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TestCatalog catalog;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::string first = ora::firstWord(text);
        if (first == "BEGIN" || first == "DECLARE")
            translateBlock(text, catalog);
        else
            translate(ora::parseStatement(text), catalog);
    } catch (const ora::Error&) {
    }
    return 0;
}
