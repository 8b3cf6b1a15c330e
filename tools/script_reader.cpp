// The shell's script splitter.
#include "tools/script_reader.h"

#include <cctype>

namespace shell {

namespace {

std::string trimmed(const std::string& s) {
    const std::size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const std::size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

bool startsWithWord(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; word[i]; ++i) {
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    }
    return i == text.size() ||
           !(std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_');
}

}  // namespace

std::optional<ScriptUnit> ScriptReader::next() {
    std::string buffer;
    int start = 0;
    bool block = false;
    std::string line;
    while (std::getline(in_, line)) {
        ++line_;
        const std::string t = trimmed(line);
        if (buffer.empty()) {
            if (t.empty() || t.rfind("--", 0) == 0 || t == "/")
                continue;
            start = line_;
            block = startsWithWord(t, "BEGIN") || startsWithWord(t, "DECLARE");
        }
        if (block) {
            if (t == "/")
                return ScriptUnit{buffer, start};
            buffer += line + "\n";
            continue;
        }
        if (!t.empty() && t.back() == ';') {
            buffer += line.substr(0, line.find_last_of(';'));
            return ScriptUnit{buffer, start};
        }
        buffer += line + "\n";
    }
    if (trimmed(buffer).empty())
        return std::nullopt;
    return ScriptUnit{buffer, start};
}

}  // namespace shell
