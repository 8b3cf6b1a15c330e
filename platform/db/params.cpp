// Statement parameters and the scanning of SQL texts for them (see params.h).
#include "platform/db/params.h"

#include "platform/db/errors.h"
#include "platform/db/text.h"

namespace db {

namespace {

bool nameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

// Calls `code` for every character outside literals, quoted names and comments, with its index;
// the callback returns how many characters it consumed (0 for just this one).
template <class Code>
void scanCode(const std::string& sql, Code code) {
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            auto end = sql.find(c, i + 1);
            i = end == std::string::npos ? sql.size() : end + 1;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            auto end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 2;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            auto end = sql.find('\n', i);
            i = end == std::string::npos ? sql.size() : end + 1;
        } else {
            i += code(i) + 1;
        }
    }
}

}  // namespace

std::vector<std::string> parameterNames(const std::string& sql) {
    std::vector<std::string> names;
    scanCode(sql, [&](std::size_t i) -> std::size_t {
        if (sql[i] != ':' || i + 1 >= sql.size())
            return 0;
        if (sql[i + 1] == ':' || sql[i + 1] == '=')
            return 1;
        if (i > 0 && sql[i - 1] == ':')
            return 0;
        std::size_t end = i + 1;
        while (end < sql.size() && nameChar(sql[end]))
            ++end;
        if (end == i + 1)
            return 0;
        std::string name = sql.substr(i + 1, end - i - 1);
        bool known = false;
        for (const auto& existing : names)
            known = known || sameText(existing, name);
        if (!known)
            names.push_back(name);
        return end - i - 1;
    });
    return names;
}

bool onlyComments(const std::string& sql) {
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            auto end = sql.find("*/", i + 2);
            if (end == std::string::npos)
                return true;
            i = end + 1;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            auto end = sql.find('\n', i);
            if (end == std::string::npos)
                return true;
            i = end;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ';') {
            return false;
        }
    }
    return true;
}

void TParam::SetValue(const ora::Value& value) {
    switch (value.kind()) {
        case ora::Kind::Number:
            set(ftFloat) = value;
            break;
        case ora::Kind::Text:
            set(ftString) = value;
            break;
        case ora::Kind::Date:
            set(ftDateTime) = value;
            break;
        case ora::Kind::Blob:
            set(ftBlob) = value;
            break;
        case ora::Kind::Null:
            set(DataType) = value;
            break;
    }
}

TParam& TParams::operator[](int index) {
    if (index < 0 || index >= Count())
        throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

TParam* TParams::FindParam(std::string_view name) {
    if (next_ < items_.size() && sameText(items_[next_].Name, name))
        return &items_[next_++];
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (sameText(items_[i].Name, name)) {
            next_ = i + 1;
            return &items_[i];
        }
    return nullptr;
}

TParam& TParams::paramNamed(std::string_view name) {
    if (auto* param = FindParam(name))
        return *param;
    throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
}

void TParams::parse(const std::string& sql) {
    std::vector<TParam> items;
    for (const auto& name : parameterNames(sql)) {
        if (auto* old = FindParam(name)) {
            items.push_back(*old);
            items.back().Name = name;
        } else {
            items.emplace_back(name);
        }
    }
    items_ = std::move(items);
}

std::span<const ora::HeldBind> TParams::binds() {
    binds_.clear();
    for (const auto& param : items_) {
        if (!param.Bound())
            throw EDatabaseError("No value for parameter '" + param.Name + "'");
        binds_.push_back({param.Name, &param.Value()});
    }
    return binds_;
}

}  // namespace db
