// The script reader: lines are read until the lexer finds the end of a unit outside literals and
// comments. The tokens of the text read are kept from one line to the next, so that only the new
// text is tokenized; a literal, quoted name or comment left open is tokenized again only once the
// new text may close it.
#include "platform/oracle/script_reader.h"

#include <algorithm>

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
    compact();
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

void ScriptReader::compact() {
    if (start_ == 0)
        return;
    pending_.erase(0, start_);
    tokens_.erase(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(firstToken_));
    for (Token& t : tokens_)
        t.offset -= start_;
    checked_ -= firstToken_;
    firstToken_ = 0;
    scanned_ -= start_;
    read_ -= start_;
    lineOffset_ -= start_;
    start_ = 0;
}

// What closes the open token shows in the new text: every text read ends with a line end, so no
// closing "*/" is split between two reads.
bool ScriptReader::mayClose() const {
    const char opening = pending_[scanned_];
    const char* closing = opening == '/' ? "*/" : opening == '\'' ? "'" : "\"";
    return pending_.find(closing, read_) != std::string::npos;
}

void ScriptReader::scan() {
    if (scanned_ == pending_.size() || (open_ && !mayClose())) {
        read_ = pending_.size();
        return;
    }
    const std::size_t base = scanned_;
    std::vector<Token> tokens = tokenize(pending_.substr(base), true);
    open_ = false;
    scanned_ = pending_.size();
    for (Token& t : tokens) {
        t.offset += base;
        if (t.type == TokenType::Unfinished) {
            open_ = true;
            scanned_ = t.offset;
            break;
        }
        if (t.type == TokenType::End)
            break;
        tokens_.push_back(std::move(t));
    }
    read_ = pending_.size();
}

int ScriptReader::lineAt(std::size_t offset) {
    line_ +=
        static_cast<int>(std::count(pending_.begin() + static_cast<std::ptrdiff_t>(lineOffset_),
                                    pending_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    lineOffset_ = offset;
    return line_;
}

std::optional<std::pair<std::size_t, std::size_t>> ScriptReader::unitEnd() {
    const Token& first = tokens_[firstToken_];
    const bool block = first.is("BEGIN") || first.is("DECLARE");
    for (; checked_ < tokens_.size(); ++checked_) {
        const Token& t = tokens_[checked_];
        if (!block && t.is(";"))
            return std::make_pair(t.offset, t.offset + 1);
        if (!t.is("/"))
            continue;
        const std::size_t lineBegin = pending_.rfind('\n', t.offset);
        const std::size_t from =
            std::max(lineBegin == std::string::npos ? 0 : lineBegin + 1, start_);
        const std::size_t lineEnd = pending_.find('\n', t.offset);
        if (isSlashLine(pending_, from, lineEnd))
            return std::make_pair(from, lineEnd + 1);
    }
    return std::nullopt;
}

ScriptUnit ScriptReader::take(std::size_t begin, std::size_t end, std::size_t resume) {
    ScriptUnit unit{pending_.substr(begin, end > begin ? end - begin : 0), lineAt(begin)};
    lineAt(resume);
    start_ = resume;
    while (firstToken_ < tokens_.size() && tokens_[firstToken_].offset < resume)
        ++firstToken_;
    checked_ = firstToken_;
    if (scanned_ < resume) {
        scanned_ = resume;
        open_ = false;
    }
    return unit;
}

std::optional<ScriptUnit> ScriptReader::next() {
    for (;;) {
        scan();
        if (firstToken_ == tokens_.size() && !open_) {
            // Blanks and comments only: nothing to hand out.
            take(pending_.size(), pending_.size(), pending_.size());
            if (!readLine())
                return std::nullopt;
            continue;
        }
        const std::size_t begin =
            firstToken_ < tokens_.size() ? tokens_[firstToken_].offset : scanned_;
        if (firstToken_ < tokens_.size()) {
            if (const auto end = unitEnd()) {
                ScriptUnit unit = take(begin, end->first, end->second);
                if (end->first > begin)
                    return unit;
                continue;  // a "/" line with nothing before it runs nothing
            }
        }
        if (!readLine())
            return take(begin, pending_.size(), pending_.size());
    }
}

}  // namespace ora
