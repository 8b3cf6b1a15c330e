// A session's plan cache: each statement text is parsed, translated and prepared once, and the
// statements inside a block once each (a block's text itself is not parsed: its statements are,
// as the block compiles); the cache is bounded by texts and by the storage engine's memory for the
// prepared statements.
#include "platform/oracle/lexer.h"
#include "platform/oracle/parser.h"
#include "platform/oracle/session_impl.h"

namespace ora {

namespace {

// What a session's statement cache holds at most: plans of this many texts, and prepared
// statements of this many bytes of the storage engine's memory (a statement takes some 5 KB, a
// long query more). Past either, a new text empties the cache; past the bytes, a block lets go of
// each of its statements once it ran.
constexpr std::size_t kCachedPlans = 2000;
constexpr sqlite3_int64 kCachedBytes = 16 << 20;

bool isDml(StatementType type) {
    return type == StatementType::Select || type == StatementType::Insert ||
           type == StatementType::Update || type == StatementType::Delete;
}

}  // namespace

bool opensBlock(std::string_view sql) {
    const std::string first = firstWord(sql);
    return first == "BEGIN" || first == "DECLARE";
}

std::unique_ptr<Prepared> Session::Impl::prepare(const Translation& t, StatementType type) {
    auto p = std::make_unique<Prepared>();
    p->sql = t.sql;
    p->parameters = Parameters(t.binds, t.boundScales, t.boundAsText, t.refusedKinds);
    p->staticKinds = t.kinds;
    p->targetTable = t.targetTable;
    p->updatedRowsSql = t.updatedRowsSql;
    p->updatedColumns = t.updatedColumns;
    p->readsTarget = t.readsTarget;
    p->type = type;
    if (sqlite3_prepare_v3(db.get(), t.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                           p->stmt.receive(), nullptr) != SQLITE_OK)
        throw failure(lastFailure(db.get()), p.get());
    if (!t.boundRoundingSql.empty() &&
        sqlite3_prepare_v3(db.get(), t.boundRoundingSql.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                           p->boundRounding.receive(), nullptr) != SQLITE_OK)
        throw failure(lastFailure(db.get()), p.get());
    for (sqlite3_stmt* stmt : {p->stmt.get(), p->boundRounding.get()})
        if (stmt)
            p->bytes += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_MEMUSED, 0);
    return p;
}

// A prepared statement that a plan's parts take, counted in the cache's size.
std::unique_ptr<Prepared> Session::Impl::cached(std::unique_ptr<Prepared> p) {
    plans.bytes += p->bytes;
    return p;
}

// A block that runs once, or past the cache's size any, lets go of the prepared form of a
// statement that ran.
void Session::Impl::letGoPastCacheSize(Plan& plan, std::size_t part) {
    const auto it = plan.parts.find(part);
    if ((plan.cached && plans.bytes <= kCachedBytes) || it == plan.parts.end() || !it->second ||
        it->second->busy)
        return;
    plans.bytes -= it->second->bytes;
    plan.parts.erase(it);
}

// A busy statement's text has a statement of its own: a server routine runs the text that its
// caller is running.
Prepared& Session::Impl::idle(Prepared& shared, std::unique_ptr<Prepared>& copy) {
    if (!shared.busy)
        return shared;
    copy = std::make_unique<Prepared>();
    copy->sql = shared.sql;
    copy->parameters = shared.parameters;
    copy->staticKinds = shared.staticKinds;
    copy->targetTable = shared.targetTable;
    copy->updatedRowsSql = shared.updatedRowsSql;
    copy->updatedColumns = shared.updatedColumns;
    copy->readsTarget = shared.readsTarget;
    copy->type = shared.type;
    if (sqlite3_prepare_v2(db.get(), copy->sql.c_str(), -1, copy->stmt.receive(), nullptr) !=
        SQLITE_OK)
        throw failure(lastFailure(db.get()), copy.get());
    return *copy;
}

Plan& Session::Impl::planFor(std::string_view sql) {
    if (plans.last && plans.last->sql == sql)
        return *plans.last;
    const auto it = plans.byText.find(sql);
    if (it != plans.byText.end())
        return *(plans.last = it->second.get());
    auto plan = std::make_unique<Plan>();
    plan->sql = sql;
    if (opensBlock(sql))
        plan->statement.type = StatementType::Block;
    else
        plan->statement = parseStatement(plan->sql);
    if (isDml(plan->statement.type))
        plan->prepared = prepare(translateDml(plan->statement, *this), plan->statement.type);
    if ((plans.byText.size() >= kCachedPlans || plans.bytes >= kCachedBytes) && depth == 1)
        plans.clear();
    if (plan->prepared)
        plans.bytes += plan->prepared->bytes;
    return *(plans.last = plans.byText.emplace(sql, std::move(plan)).first->second.get());
}

Prepared& Session::Impl::partFor(Plan& plan, const Statement& st, std::size_t part) {
    auto& slot = plan.parts[part];
    if (!slot)
        slot = cached(prepare(translateDml(st, *this), st.type));
    return *slot;
}

}  // namespace ora
