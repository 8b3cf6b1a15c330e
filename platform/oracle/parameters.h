// The parameters of a prepared statement (?1, ?2 ...) and the binds they take, worked out once when
// the statement is prepared.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/oracle/binds_view.h"
#include "platform/oracle/server.h"
#include "platform/oracle/translator.h"

namespace ora {

// A text bind is UTF-8: ORA-29275 names the bind whose text is not.
void requireUtf8(const std::string& bind, const Value& text);

class Parameters {
  public:
    Parameters() = default;
    // As the translation gives them (Translation::binds, boundScales, boundAsText and
    // refusedKinds).
    Parameters(const std::vector<std::string>& names, const std::vector<int>& scales,
               const std::vector<bool>& asText, const std::vector<unsigned char>& refusedKinds);

    // A statement run to its end within the call may point at the caller's texts and blobs;
    // another keeps copies of them.
    enum class Texts { Copied, Borrowed };

    // Binds each parameter's value; ORA-01008 when a bind is missing, ORA-29275 for a text that
    // is no UTF-8, ORA-00932 for a value of a kind its column cannot store.
    void bind(sqlite3_stmt* stmt, const BindsView& binds, Texts texts) const;
    // ORA-01008 when a bind is missing, as bind() raises it, without binding anything.
    void requireBound(const BindsView& binds) const;
    // Binds to the statement that leaves the rounding of some stored binds to the binding
    // (Translation::boundRoundingSql), their numbers rounded here as the statement itself rounds
    // them. False when one of them holds anything but a finite number or null: the statement that
    // rounds them runs instead.
    bool bindRounding(sqlite3_stmt* stmt, const BindsView& binds, Texts texts) const;

  private:
    struct Parameter {
        std::string bind;
        bool kindOnly = false;           // the bind's kind, not its value (kBindKindPrefix)
        int scale = kUnscaled;           // rounded to by bindRounding
        bool asText = false;             // a number bound as its text
        unsigned char refusedKinds = 0;  // bits of kindBit: ORA-00932
        bool repeated = false;           // its bind's name is an earlier parameter's too
    };

    void bindParameter(sqlite3_stmt* stmt, std::size_t i, const Value& v,
                       sqlite3_destructor_type destructor) const;

    // Calls each(parameter, value) for every parameter, as long as it returns true.
    template <typename Each>
    bool forEach(const BindsView& binds, Each&& each) const;

    std::vector<Parameter> parameters_;
};

}  // namespace ora
