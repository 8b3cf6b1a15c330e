// The script reader: lines are read until the lexer finds the end of a unit outside literals and
// comments.
#include "platform/oracle/script_reader.h"

#include <algorithm>
#include <vector>

#include "platform/oracle/lexer.h"

namespace ora {

namespace {

bool isSlashLine(const std::string& text, std::size_t begin, std::size_t end) {
    const std::size_t first = text.find_first_not_of(" \t\r", begin);
    if (first >= end || text[first] != '/')
        return false;
    const std::size_t after = text.find_first_not_of(" \t\r", first + 1);
    return after >= end;
}

}  // namespace

bool ScriptReader::readLine() {
    // Only a line with a ";" or "/" can end a unit: the lines before it are taken without a scan.
    bool appended = false;
    std::string line;
    while (std::getline(in_, line)) {
        pending_ += line;
        pending_ += '\n';
        appended = true;
        if (line.find_first_of(";/") != std::string::npos)
            break;
    }
    return appended;
}

int ScriptReader::lineAt(std::size_t offset) const {
    return pendingLine_ +
           static_cast<int>(std::count(pending_.begin(), pending_.begin() + offset, '\n'));
}

std::optional<std::pair<std::size_t, std::size_t>> ScriptReader::unitEnd(
    const std::vector<Token>& tokens) const {
    const bool block = tokens.front().is("BEGIN") || tokens.front().is("DECLARE");
    for (const Token& t : tokens) {
        if (t.type == TokenType::Unfinished)
            break;
        if (!block && t.is(";"))
            return std::make_pair(t.offset, t.offset + 1);
        if (!t.is("/"))
            continue;
        const std::size_t lineBegin = pending_.rfind('\n', t.offset);
        const std::size_t from = lineBegin == std::string::npos ? 0 : lineBegin + 1;
        const std::size_t lineEnd = pending_.find('\n', t.offset);
        if (lineEnd != std::string::npos && isSlashLine(pending_, from, lineEnd))
            return std::make_pair(from, lineEnd + 1);
    }
    return std::nullopt;
}

ScriptUnit ScriptReader::take(std::size_t begin, std::size_t end, std::size_t resume) {
    ScriptUnit unit{pending_.substr(begin, end > begin ? end - begin : 0), lineAt(begin)};
    pendingLine_ = lineAt(resume);
    pending_.erase(0, resume);
    return unit;
}

std::optional<ScriptUnit> ScriptReader::next() {
    for (;;) {
        const std::vector<Token> tokens = tokenize(pending_, true);
        const std::size_t begin = tokens.front().offset;
        if (tokens.front().type == TokenType::End) {
            // Blanks and comments only: nothing to hand out.
            take(0, 0, pending_.size());
            if (!readLine())
                return std::nullopt;
            continue;
        }
        if (const auto end = unitEnd(tokens)) {
            ScriptUnit unit = take(begin, end->first, end->second);
            if (end->first > begin)
                return unit;
            continue;  // a "/" line with nothing before it runs nothing
        }
        if (!readLine())
            return take(begin, pending_.size(), pending_.size());
    }
}

}  // namespace ora
