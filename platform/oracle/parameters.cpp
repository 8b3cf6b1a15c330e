#include "platform/oracle/parameters.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/oracle/calendar.h"
#include "platform/oracle/formats.h"
#include "platform/oracle/sql_writer.h"
#include "platform/oracle/text.h"
#include "platform/oracle/translator.h"

namespace ora {

namespace {

// A whole number of 64 bits is bound as the storage engine's integer, exact; an infinity or a NaN
// is no NUMBER: it is refused, never stored.
void bindNumber(sqlite3_stmt* stmt, int index, const Value& n) {
    if (const std::optional<long long> whole = n.wholeNumber())
        sqlite3_bind_int64(stmt, index, *whole);
    else if (!std::isfinite(n.number()))
        throw Error(1426, "numeric overflow");
    else
        sqlite3_bind_double(stmt, index, n.number());
}

// A number stored into a text column: the text TO_CHAR writes of it.
void bindNumberText(sqlite3_stmt* stmt, int index, const Value& n) {
    if (!std::isfinite(n.number()))
        throw Error(1426, "numeric overflow");
    const std::optional<long long> whole = n.wholeNumber();
    const std::string text = whole ? std::to_string(*whole) : numberToText(n.number());
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bindValue(sqlite3_stmt* stmt, int index, const std::string& bind, const Value& v,
               sqlite3_destructor_type texts) {
    switch (v.kind()) {
        case Kind::Null:
            sqlite3_bind_null(stmt, index);
            break;
        case Kind::Number:
            bindNumber(stmt, index, v);
            break;
        case Kind::Text: {
            // A text of plain ASCII is UTF-8 without a NUL of its own.
            const std::string_view text = v.text();
            const bool plain = plainAsciiLength(text) == text.size();
            if (!plain)
                requireUtf8(bind, v);
            // With its terminator, unless it holds a NUL of its own: SQLite then reads it as a C
            // string (length(), the engine's functions) without first copying it to end it.
            const char* terminated = v.terminatedText();
            const int size = terminated && (plain || std::strlen(terminated) == text.size())
                                 ? -1
                                 : static_cast<int>(text.size());
            sqlite3_bind_text(stmt, index, text.data(), size, texts);
            break;
        }
        case Kind::Date:
            sqlite3_bind_double(stmt, index, checkedDate(v.date().days));
            break;
        case Kind::Blob:
            sqlite3_bind_blob(stmt, index, v.blob().data(), static_cast<int>(v.blob().size()),
                              texts);
            break;
    }
}

void bindKind(sqlite3_stmt* stmt, int index, const Value& v) {
    if (v.kind() == Kind::Date)
        sqlite3_bind_text(stmt, index, "D", 1, SQLITE_STATIC);
    else
        sqlite3_bind_null(stmt, index);
}

sqlite3_destructor_type destructorFor(Parameters::Texts texts) {
    return texts == Parameters::Texts::Copied ? SQLITE_TRANSIENT : SQLITE_STATIC;
}

}  // namespace

void requireUtf8(const std::string& bind, const Value& value) {
    if (invalidUtf8At(value.text()) != std::string::npos)
        throw Error(29275, "partial multibyte character in bind :" + bind);
}

Parameters::Parameters(const std::vector<std::string>& names, const std::vector<int>& scales,
                       const std::vector<bool>& asText,
                       const std::vector<unsigned char>& refusedKinds) {
    std::unordered_set<std::string> named;  // in upper case, as binds match names
    for (std::size_t i = 0; i < names.size(); ++i) {
        Parameter& p = parameters_.emplace_back();
        p.kindOnly = names[i][0] == kBindKindPrefix[0];
        p.bind = p.kindOnly ? names[i].substr(1) : names[i];
        p.scale = i < scales.size() ? scales[i] : kUnscaled;
        p.asText = i < asText.size() && asText[i];
        p.refusedKinds = i < refusedKinds.size() ? refusedKinds[i] : 0;
        p.repeated = !named.insert(upperAscii(p.bind)).second;
    }
}

// A client that gives its binds in the order of the statement's parameters has each one's bind
// right after the one before: it is tried first. Where a name may be given twice, only while each
// parameter before took the bind at its own place: the binds before are then theirs, of other
// names, and the one tried is the first of its name.
template <typename Each>
bool Parameters::forEach(const BindsView& binds, Each&& each) const {
    std::size_t next = 0;
    bool inOrder = true;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const Parameter& p = parameters_[i];
        std::size_t at = next;
        if (next >= binds.size() || !(binds.eachNameOnce() || (inOrder && !p.repeated)) ||
            binds.name(next) != p.bind) {
            at = binds.indexOf(p.bind);
            inOrder = false;
        }
        if (at == binds.size())
            throw Error(1008, "not all variables bound");
        if (!each(i, binds.value(at)))
            return false;
        next = at + 1;
    }
    return true;
}

void Parameters::bindParameter(sqlite3_stmt* stmt, std::size_t i, const Value& v,
                               sqlite3_destructor_type destructor) const {
    const Parameter& p = parameters_[i];
    const int index = static_cast<int>(i + 1);
    if ((p.refusedKinds & kindBit(v.kind())) != 0)
        inconsistentTypes(v.kind() == Kind::Date ? Kind::Number : Kind::Date, v.kind());
    if (p.kindOnly) {
        bindKind(stmt, index, v);
    } else if (p.asText && v.kind() == Kind::Number) {
        bindNumberText(stmt, index, v);
    } else {
        bindValue(stmt, index, p.bind, v, destructor);
    }
}

void Parameters::bind(sqlite3_stmt* stmt, const BindsView& binds, Texts texts) const {
    const sqlite3_destructor_type destructor = destructorFor(texts);
    forEach(binds, [&](std::size_t i, const Value& v) {
        bindParameter(stmt, i, v, destructor);
        return true;
    });
}

void Parameters::requireBound(const BindsView& binds) const {
    forEach(binds, [](std::size_t, const Value&) { return true; });
}

bool Parameters::bindRounding(sqlite3_stmt* stmt, const BindsView& binds, Texts texts) const {
    const sqlite3_destructor_type destructor = destructorFor(texts);
    return forEach(binds, [&](std::size_t i, const Value& v) {
        const Parameter& p = parameters_[i];
        const int index = static_cast<int>(i + 1);
        if (p.kindOnly || p.scale == kUnscaled || v.kind() == Kind::Null) {
            bindParameter(stmt, i, v, destructor);
            return true;
        }
        if (v.kind() != Kind::Number || !std::isfinite(v.number()))
            return false;
        // A whole number is itself to any scale but a negative one, which the statement rounds.
        if (const std::optional<long long> whole = v.wholeNumber()) {
            if (p.scale < 0)
                return false;
            sqlite3_bind_int64(stmt, index, *whole);
            return true;
        }
        const double rounded = roundDecimal(v.number(), p.scale);
        if (!std::isfinite(rounded))
            return false;
        sqlite3_bind_double(stmt, index, rounded);
        return true;
    });
}

}  // namespace ora
