// The utility queries of the windows and the record-changed test.
#include "session/u_zelna.h"

#include <cctype>
#include <exception>
#include <stdexcept>

#include "platform/db/text.h"
#include "platform/db/values.h"
#include "session/module_format_settings.h"

namespace {

// A temporary query on the module's alias, opened on the statement.
void open(db::TQuery& query, const std::string& sql) {
    query.DatabaseName = "Data_Base";
    query.SQL.SetText(sql);
    query.Open();
}

// Raises only a to z; every other byte (UTF-8 accented letters included) keeps its form.
std::string upperAsciiLetters(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A sequence name as the code writes it: names of letters, digits, '_', '$' and '#' joined by
// dots. Anything else could change the statement.
bool isSequenceName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.back() == '.')
        return false;
    char previous = '.';
    for (char c : name) {
        const bool part =
            std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
        if (!part && !(c == '.' && previous != '.'))
            return false;
        previous = c;
    }
    return true;
}

}  // namespace

int EmpresaAtual() {
    db::TQuery query;
    open(query, "select ZELNA.PKG_ZELNA.Get_Empresa EMPRESA from dual");
    return query.FieldByName("EMPRESA").AsInteger();
}

std::string RazaoSocialEmpresa(double codigo_empresa) {
    if (codigo_empresa <= 0)
        return "<Todas>";
    db::TQuery query;
    query.DatabaseName = "Data_Base";
    query.SQL.SetText(
        "select RAZAO_SOCIAL NOME from ZELNA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    query.ParamByName("empresa").SetAsFloat(codigo_empresa);
    query.Open();
    return upperAsciiLetters(query.FieldByName("NOME").AsString());
}

std::unique_ptr<QImage> LogotipoEmpresa() {
    try {
        db::TQuery query;
        open(query,
             "SELECT LOGOTIPO FROM ZELNA_FIS.EMPRESA\n"
             " WHERE CODIGO_EMPRESA = ZELNA.PKG_ZELNA.GET_EMPRESA");
        if (query.IsEmpty() || query.FieldByName("LOGOTIPO").IsNull())
            return nullptr;
        const ora::Blob bytes = query.FieldByName("LOGOTIPO").AsBlob();
        auto picture = std::make_unique<QImage>();
        if (!picture->loadFromData(bytes.data(), static_cast<int>(bytes.size())))
            return nullptr;
        return picture;
    } catch (const std::exception&) {
        return nullptr;
    }
}

double ProximaSequencia(const std::string& sequencia) {
    const std::string name = db::trim(sequencia);
    try {
        if (!isSequenceName(name))
            throw std::invalid_argument("not a sequence name");
        db::TQuery query;
        open(query, "SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL");
        return query.FieldByName("SEQUENCIAL").AsFloat();
    } catch (const std::exception&) {
        throw std::runtime_error("Sequence " + name + " não existe!");
    }
}

double DataHoraServidor() {
    db::TQuery query;
    open(query, "SELECT SYSDATE \"Data\" FROM DUAL");
    return query.FieldByName("Data").AsDateTime();
}

bool RegistroAlterado(db::TQuery* query) {
    if (!query || !query->Active() || query->IsEmpty())
        return false;
    const db::TDataSetState state = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        const db::TField& field = query->Fields(i);
        if (const auto* blob = dynamic_cast<const db::TBlobField*>(&field)) {
            if (blob->Modified)
                return true;
        } else if (state == db::dsEdit) {
            const db::FormatSettings& settings = moduleFormatSettings();
            if (db::textOf(field.Value(), settings) != db::textOf(field.OldValue(), settings))
                return true;
        } else if (state == db::dsInsert) {
            if (!field.IsNull())
                return true;
        }
    }
    return false;
}

ora::Value IIf(bool condition, const ora::Value& ifTrue, const ora::Value& ifFalse) {
    return condition ? ifTrue : ifFalse;
}
