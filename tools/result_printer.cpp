// Aligned-text and CSV output of query results.
#include "tools/result_printer.h"

#include <optional>
#include <vector>

#include "platform/oracle/calendar.h"
#include "platform/oracle/formats.h"
#include "platform/oracle/text.h"

namespace shell {

namespace {

// A whole number of 64 bits with all its digits, as TO_CHAR writes it; another as the engine
// writes a number to text.
std::string machineNumber(const ora::Value& n) {
    if (const std::optional<long long> whole = n.wholeNumber())
        return std::to_string(*whole);
    std::string text = ora::numberToText(n.number());
    if (text.rfind('.', 0) == 0)
        text.insert(0, 1, '0');
    if (text.rfind("-.", 0) == 0)
        text.insert(1, 1, '0');
    return text;
}

bool hasTime(double days) {
    const ora::DateFields f = ora::splitDate(days);
    return f.hour || f.minute || f.second;
}

std::string forPeople(const ora::Value& v) {
    static const ora::NlsSettings nls;
    switch (v.kind()) {
        case ora::Kind::Null:
            return {};
        case ora::Kind::Number: {
            std::string text = machineNumber(v);
            for (char& c : text)
                if (c == '.')
                    c = ',';
            return text;
        }
        case ora::Kind::Text:
            return std::string(v.text());
        case ora::Kind::Date:
            return ora::formatDate(v.date().days,
                                   hasTime(v.date().days) ? "DD/MM/YYYY HH24:MI:SS" : "DD/MM/YYYY",
                                   nls);
        case ora::Kind::Blob:
            return "<blob " + std::to_string(v.blob().size()) + " bytes>";
    }
    return {};
}

std::string forMachines(const ora::Value& v) {
    static const ora::NlsSettings nls;
    switch (v.kind()) {
        case ora::Kind::Null:
            return {};
        case ora::Kind::Number:
            return machineNumber(v);
        case ora::Kind::Text:
            return std::string(v.text());
        case ora::Kind::Date:
            return ora::formatDate(v.date().days,
                                   hasTime(v.date().days) ? "YYYY-MM-DD HH24:MI:SS" : "YYYY-MM-DD",
                                   nls);
        case ora::Kind::Blob:
            return "<blob " + std::to_string(v.blob().size()) + " bytes>";
    }
    return {};
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

}  // namespace

void printAligned(ora::Cursor& cursor, std::ostream& out) {
    const std::vector<ora::Column>& columns = cursor.columns();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> widths;
    widths.reserve(columns.size());
    for (const ora::Column& c : columns)
        widths.push_back(ora::characterCount(c.name));
    while (cursor.next()) {
        std::vector<std::string> row;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            row.push_back(forPeople(cursor.value(i)));
            widths[i] = std::max(widths[i], ora::characterCount(row.back()));
        }
        rows.push_back(std::move(row));
    }
    auto cell = [&](const std::string& text, std::size_t i, bool right) {
        const std::string fill(widths[i] - ora::characterCount(text), ' ');
        return right ? fill + text : text + fill;
    };
    // The cells appended one by one after their blank: GCC 12 at -O3 takes a blank put before a
    // temporary text for an overlapping copy (-Wrestrict).
    const auto append = [](std::string& line, std::size_t i, const std::string& text) {
        if (i)
            line += ' ';
        line += text;
    };
    std::string header, rule;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        append(header, i, cell(columns[i].name, i, columns[i].kind == ora::Kind::Number));
        append(rule, i, std::string(widths[i], '-'));
    }
    auto trimmedRight = [](std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    };
    out << trimmedRight(header) << "\n" << rule << "\n";
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            append(line, i, cell(row[i], i, columns[i].kind == ora::Kind::Number));
        out << trimmedRight(line) << "\n";
    }
    out << "(" << rows.size() << (rows.size() == 1 ? " row)\n" : " rows)\n");
}

void printCsv(ora::Cursor& cursor, std::ostream& out) {
    const std::vector<ora::Column>& columns = cursor.columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        out << (i ? "," : "") << csvField(columns[i].name);
    out << "\n";
    while (cursor.next()) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            out << (i ? "," : "") << csvField(forMachines(cursor.value(i)));
        out << "\n";
    }
}

}  // namespace shell
