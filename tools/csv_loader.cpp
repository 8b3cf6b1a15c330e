// CSV reading (quoted fields, doubled quotes, CRLF) and the load of its rows into a table. Values
// follow the column's kind: numbers with "." decimals (whole numbers of up to 19 digits exact),
// dates as yyyy-mm-dd or dd/mm/yyyy with an optional time, texts as they stand (UTF-8: a field
// that is not is refused); an empty field is null. A byte-order mark before the header is passed
// over.
#include "tools/csv_loader.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/base/scope_exit.h"
#include "platform/oracle/formats.h"
#include "platform/oracle/text.h"

namespace shell {

namespace {

// Reads one record; false at the end of the input. `line` counts physical lines.
bool readRecord(std::istream& in, std::vector<std::string>& fields, int& line) {
    fields.clear();
    std::string field;
    bool quoted = false, any = false;
    char c;
    while (in.get(c)) {
        any = true;
        if (quoted) {
            if (c == '"') {
                if (in.peek() == '"') {
                    in.get(c);
                    field += '"';
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else if (c == '\n') {
            ++line;
            fields.push_back(field);
            return true;
        } else if (c != '\r') {
            field += c;
        }
    }
    if (quoted)
        throw ora::Error(1756, "quoted string not properly terminated");
    if (!any)
        return false;
    fields.push_back(field);
    return true;
}

ora::Value convert(const std::string& text, ora::Kind kind) {
    static const ora::NlsSettings nls;
    if (text.empty())
        return ora::Value();
    switch (kind) {
        case ora::Kind::Number: {
            // A whole number of up to 19 digits as it is written, exact.
            long long whole = 0;
            if (ora::readInteger(text, whole))
                return ora::Value(whole);
            return ora::Value(ora::parseNumber(text));
        }
        case ora::Kind::Date: {
            const bool iso = text.find('-') != std::string::npos;
            const std::string format = iso ? "YYYY-MM-DD HH24:MI:SS" : "DD/MM/YYYY HH24:MI:SS";
            return ora::Value(ora::Date{ora::parseDate(text, format, nls)});
        }
        case ora::Kind::Blob:
            return ora::Value(ora::Blob(text.begin(), text.end()));
        default:
            return ora::Value(text);
    }
}

// Passes over the byte-order mark that spreadsheets write at the start of a UTF-8 file; the same
// bytes anywhere else are the data's.
void skipByteOrderMark(std::istream& in) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    std::string start(kMark.size(), '\0');
    if (in.read(start.data(), static_cast<std::streamsize>(start.size())) && start == kMark)
        return;
    in.clear();
    in.seekg(0);
}

std::string trimmed(const std::string& s) {
    const std::size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

long long loadCsv(ora::Session& session, const std::string& table, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ora::Error(29283, "invalid file operation: cannot open " + path);
    skipByteOrderMark(in);
    int line = 1;
    std::vector<std::string> header;
    if (!readRecord(in, header, line))
        throw ora::Error(29283, "invalid file operation: " + path + " is empty");
    std::string columns, values;
    for (std::size_t i = 0; i < header.size(); ++i) {
        header[i] = trimmed(header[i]);
        if (ora::invalidUtf8At(header[i]) != std::string::npos)
            throw ora::Error(29275, path + " line 1: column " + std::to_string(i + 1) +
                                        ": partial multibyte character");
        columns += (i ? ", " : "") + header[i];
        values += (i ? ", :" : ":") + std::to_string(i + 1);
    }
    // The column kinds, from the table itself.
    std::vector<ora::Kind> kinds;
    {
        auto probe = session.execute("SELECT " + columns + " FROM " + table + " WHERE 1 = 0");
        for (const ora::Column& c : probe->columns())
            kinds.push_back(c.kind);
    }
    const std::string insert =
        "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")";
    session.beginTransaction();
    const ScopeFailure rollback([&session] { session.rollback(); });
    long long rows = 0;
    std::vector<std::string> fields;
    ora::Binds binds;
    for (int start = line; readRecord(in, fields, line); start = line) {
        if (fields.size() == 1 && fields[0].empty())
            continue;
        try {
            if (fields.size() != header.size())
                throw ora::Error(
                    fields.size() < header.size() ? 947 : 913,
                    fields.size() < header.size() ? "not enough values" : "too many values");
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (kinds[i] != ora::Kind::Blob &&
                    ora::invalidUtf8At(fields[i]) != std::string::npos)
                    throw ora::Error(29275,
                                     "column " + header[i] + ": partial multibyte character");
                binds[std::to_string(i + 1)] = convert(fields[i], kinds[i]);
            }
            session.execute(insert, binds);
            ++rows;
        } catch (const ora::Error& e) {
            throw ora::Error(e.code(),
                             path + " line " + std::to_string(start) + ": " + e.message());
        }
    }
    session.gatherStatistics();
    session.commit();
    return rows;
}

}  // namespace shell
