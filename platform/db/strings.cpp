// Line list with change notification (see strings.h).
#include "platform/db/strings.h"

#include "platform/db/errors.h"
#include "platform/db/text.h"

namespace db {

TStrings& TStrings::operator=(const TStrings& other) {
    if (this == &other)
        return *this;
    changing();
    lines_ = other.lines_;
    changed();
    return *this;
}

const std::string& TStrings::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    return lines_[static_cast<std::size_t>(index)];
}

void TStrings::Add(const std::string& line) {
    Insert(Count(), line);
}

void TStrings::Insert(int index, const std::string& line) {
    if (index < 0 || index > Count())
        throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    changing();
    lines_.insert(lines_.begin() + index, line);
    changed();
}

void TStrings::Delete(int index) {
    (void)(*this)[index];
    changing();
    lines_.erase(lines_.begin() + index);
    changed();
}

void TStrings::Put(int index, const std::string& line) {
    (void)(*this)[index];
    changing();
    lines_[static_cast<std::size_t>(index)] = line;
    changed();
}

std::string TStrings::Text() const {
    std::string text;
    for (const auto& line : lines_)
        text += line + "\r\n";
    return text;
}

void TStrings::SetText(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    changing();
    lines_ = std::move(lines);
    changed();
}

int TStrings::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        const auto& line = lines_[static_cast<std::size_t>(i)];
        auto eq = line.find('=');
        if (eq != std::string::npos && sameText(line.substr(0, eq), name))
            return i;
    }
    return -1;
}

std::string TStrings::Values(const std::string& name) const {
    int index = IndexOfName(name);
    if (index < 0)
        return {};
    const auto& line = lines_[static_cast<std::size_t>(index)];
    return line.substr(line.find('=') + 1);
}

void TStrings::changing() {
    if (OnChanging)
        OnChanging();
}

void TStrings::changed() {
    if (OnChange)
        OnChange();
}

}  // namespace db
