// The script reader: lines are read until the lexer finds the end of a unit outside literals and
// comments. The tokens of the text read are kept from one line to the next, so that only the new
// text is tokenized; a literal, quoted name or comment left open is tokenized again only once the
// new text may close it. A block's text is handed out as soon as it is scanned, all but a token
// still open.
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

bool ScriptReader::readPiece() {
    std::streambuf& in = *in_.rdbuf();
    for (std::size_t taken = 0; taken < kLinePiece; ++taken) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // The last line is ended as the others are.
            if (taken == 0 && lineEnded_)
                return false;
            pending_ += '\n';
            lineEnded_ = true;
            return true;
        }
        pending_ += static_cast<char>(c);
        if (c == '\n') {
            lineEnded_ = true;
            return true;
        }
    }
    lineEnded_ = false;
    return true;
}

bool ScriptReader::readLine() {
    // Only a line with a ";" or "/" can end a unit: the lines before it are taken without a scan.
    bool appended = false;
    for (std::size_t from = pending_.size(); readPiece(); from = pending_.size()) {
        appended = true;
        if (!lineEnded_ || pending_.find_first_of(";/", from) != std::string::npos)
            break;
    }
    return appended;
}

// Text is dropped once the half of it was handed out: each byte is moved a bounded number of
// times, however many units a piece of text holds.
void ScriptReader::compact() {
    if (start_ == 0 || start_ < pending_.size() / 2)
        return;
    pending_.erase(0, start_);
    tokens_.erase(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(firstToken_));
    for (Token& t : tokens_)
        t.offset -= start_;
    checked_ -= firstToken_;
    firstToken_ = 0;
    scanned_ -= start_;
    read_ -= start_;
    counted_ -= start_;
    dropped_ += start_;
    start_ = 0;
}

// What closes the open token shows in the new text, or begins just before it: a long line is read
// in pieces, which may split a "*/".
bool ScriptReader::mayClose() const {
    const char opening = pending_[scanned_];
    const char* closing = opening == '/' ? "*/" : opening == '\'' ? "'" : "\"";
    return pending_.find(closing, read_ - 1) != std::string::npos;
}

void ScriptReader::scan() {
    if (scanned_ == pending_.size() || (open_ && !mayClose())) {
        read_ = pending_.size();
        return;
    }
    const std::size_t base = scanned_;
    std::vector<Token> tokens = tokenize(pending_.substr(base), true);
    tokens.pop_back();  // the end
    open_ = !tokens.empty() && tokens.back().type == TokenType::Unfinished;
    // A line read in part may go on with its last token, or with a comment that runs to the
    // line's end: the text from its last token on is scanned again with the next piece.
    const bool partial = !open_ && !lineEnded_;
    scanned_ =
        open_ || partial ? (tokens.empty() ? 0 : tokens.back().offset) + base : pending_.size();
    if (open_ || (partial && !tokens.empty()))
        tokens.pop_back();
    for (Token& t : tokens) {
        t.offset += base;
        tokens_.push_back(std::move(t));
    }
    read_ = pending_.size();
}

// Columns count characters: the bytes that continue one do not count.
void ScriptReader::advanceTo(std::size_t offset) {
    for (; counted_ < offset; ++counted_) {
        const auto c = static_cast<unsigned char>(pending_[counted_]);
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column_;
        }
    }
}

std::optional<std::pair<std::size_t, std::size_t>> ScriptReader::unitEnd(bool block) {
    const bool statements = split_ == Split::BlockStatements;
    for (; checked_ < tokens_.size(); ++checked_) {
        const Token& t = tokens_[checked_];
        if ((!block || statements) && t.is(";"))
            return std::make_pair(t.offset, t.offset + 1);
        if (statements || !t.is("/"))
            continue;
        const std::size_t lineBegin = pending_.rfind('\n', t.offset);
        // The block's text handed out before it on its line: no "/" line.
        if (blockTextOnLine_ && (lineBegin == std::string::npos || lineBegin < start_))
            continue;
        const std::size_t from =
            std::max(lineBegin == std::string::npos ? 0 : lineBegin + 1, start_);
        const std::size_t lineEnd = pending_.find('\n', t.offset);
        if (isSlashLine(pending_, from, lineEnd))
            return std::make_pair(from, lineEnd + 1);
    }
    return std::nullopt;
}

ScriptUnit ScriptReader::unitAt(std::size_t begin, std::size_t end) {
    advanceTo(begin);
    ScriptUnit unit;
    unit.text = pending_.substr(begin, end > begin ? end - begin : 0);
    if (firstToken_ < tokens_.size() && tokens_[firstToken_].offset == begin &&
        tokens_[firstToken_].type == TokenType::Word)
        unit.keyword = tokens_[firstToken_].text;
    unit.block = unit.keyword == "BEGIN" || unit.keyword == "DECLARE";
    unit.line = line_;
    unit.column = column_;
    unit.offset = dropped_ + begin;
    return unit;
}

void ScriptReader::handOut(std::size_t resume) {
    advanceTo(resume);
    start_ = resume;
    while (firstToken_ < tokens_.size() && tokens_[firstToken_].offset < resume)
        ++firstToken_;
    checked_ = firstToken_;
    if (scanned_ < resume) {
        scanned_ = resume;
        open_ = false;
    }
}

std::optional<ScriptUnit> ScriptReader::next() {
    for (std::string rest; inBlock_; rest.clear())
        readBlock(rest);
    for (;;) {
        compact();
        scan();
        if (firstToken_ == tokens_.size() && scanned_ == pending_.size()) {
            // Blanks and comments only: nothing to hand out.
            handOut(pending_.size());
            if (!readLine())
                return std::nullopt;
            continue;
        }
        const std::size_t begin =
            firstToken_ < tokens_.size() ? tokens_[firstToken_].offset : scanned_;
        if (firstToken_ < tokens_.size()) {
            const Token& first = tokens_[firstToken_];
            const bool block = first.is("BEGIN") || first.is("DECLARE");
            if (block && split_ == Split::Units) {
                // Its text, BEGIN on, is handed out by readBlock().
                ScriptUnit unit = unitAt(begin, begin);
                handOut(begin);
                inBlock_ = true;
                blockTextOnLine_ = false;
                return unit;
            }
            if (first.is("BEGIN")) {
                const std::size_t end = begin + first.text.size();
                ScriptUnit unit = unitAt(begin, end);
                handOut(end);
                return unit;
            }
            if (const auto end = unitEnd(block)) {
                ScriptUnit unit = unitAt(begin, end->first);
                handOut(end->second);
                if (end->first > begin)
                    return unit;
                continue;  // a "/" line with nothing before it runs nothing
            }
        }
        if (!readLine()) {
            ScriptUnit unit = unitAt(begin, pending_.size());
            handOut(pending_.size());
            return unit;
        }
    }
}

bool ScriptReader::readBlock(std::string& text) {
    while (inBlock_) {
        compact();
        scan();
        if (const auto end = unitEnd(true)) {
            text.append(pending_, start_, end->first > start_ ? end->first - start_ : 0);
            handOut(end->second);
            inBlock_ = false;
            return true;
        }
        // The tokens read end nothing: their text goes, but for a token still open or that a
        // piece of a line may leave unfinished.
        if (scanned_ > start_) {
            const std::size_t lineBegin = pending_.rfind('\n', scanned_ - 1);
            const bool lineEnded = lineBegin != std::string::npos && lineBegin >= start_;
            const std::size_t from = lineEnded ? lineBegin + 1 : start_;
            blockTextOnLine_ = (!lineEnded && blockTextOnLine_) ||
                               pending_.find_first_not_of(" \t\r", from) < scanned_;
            text.append(pending_, start_, scanned_ - start_);
            handOut(scanned_);
            return true;
        }
        if (!readLine()) {
            text.append(pending_, start_, std::string::npos);
            handOut(pending_.size());
            inBlock_ = false;
            return true;
        }
    }
    return false;
}

}  // namespace ora
