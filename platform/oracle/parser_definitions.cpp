// The definitions of the schemas' objects: CREATE TABLE with its columns and constraints,
// CREATE INDEX, CREATE SEQUENCE and CREATE VIEW, and ALTER TABLE.
#include <cmath>
#include <limits>
#include <set>

#include "platform/oracle/formats.h"
#include "platform/oracle/parser_impl.h"

namespace ora {

void Parser::create(Statement& st) {
    bool orReplace = false;
    if (accept("OR")) {
        expectKeyword("REPLACE");
        orReplace = true;
    }
    const bool temporary = accept("GLOBAL");
    if (temporary) {
        expectKeyword("TEMPORARY");
        if (!at("TABLE"))
            fail(901, "invalid CREATE command");
    }
    if (accept("TABLE")) {
        st.type = StatementType::CreateTable;
        st.createTable = createTable(temporary);
    } else if (at("INDEX") || at("UNIQUE")) {
        st.type = StatementType::CreateIndex;
        auto ix = std::make_unique<CreateIndex>();
        ix->unique = accept("UNIQUE");
        expectKeyword("INDEX");
        ix->index = qualifiedName(953, "invalid index name");
        expectKeyword("ON");
        ix->table = qualifiedName();
        expectOpen();
        do
            ix->columns.push_back(sortKey());
        while (accept(","));
        expectClose();
        skipPhysicalAttributes();
        st.createIndex = std::move(ix);
    } else if (accept("SEQUENCE")) {
        st.type = StatementType::CreateSequence;
        auto sq = std::make_unique<CreateSequence>();
        sq->sequence = qualifiedName(2277, "invalid sequence name");
        while (peek().type == TokenType::Word) {
            if (accept("START")) {
                expectKeyword("WITH");
                sq->start = sequenceParameter("START WITH");
            } else if (accept("INCREMENT")) {
                expectKeyword("BY");
                sq->increment = sequenceParameter("INCREMENT");
            } else if (accept("MINVALUE")) {
                sq->minimum = sequenceParameter("MINVALUE");
            } else if (accept("MAXVALUE")) {
                sq->maximum = sequenceParameter("MAXVALUE");
            } else if (accept("NOMINVALUE")) {
                sq->minimum.reset();
            } else if (accept("NOMAXVALUE")) {
                sq->maximum.reset();
            } else if (accept("CYCLE")) {
                sq->cycle = true;
            } else if (accept("NOCYCLE")) {
                sq->cycle = false;
            } else if (accept("CACHE")) {
                sq->cache = signedNumber();
            } else if (accept("NOCACHE")) {
                sq->cache = 0;
            } else if (accept("NOORDER") || accept("ORDER")) {
            } else {
                fail(933, "SQL command not properly ended");
            }
        }
        st.createSequence = std::move(sq);
    } else if (accept("VIEW") || (accept("FORCE") && (expectKeyword("VIEW"), true))) {
        st.type = StatementType::CreateView;
        auto v = std::make_unique<CreateView>();
        v->orReplace = orReplace;
        v->view = qualifiedName();
        expectKeyword("AS");
        v->query = query();
        st.createView = std::move(v);
    } else {
        fail(901, "invalid CREATE command");
    }
}

double Parser::signedNumber() {
    bool negative = accept("-");
    if (peek().type != TokenType::Number)
        fail(1722, "invalid number");
    const double value = readDecimalLiteral(take().text);
    return negative ? -value : value;
}

// A number of a sequence's definition: 28 digits at most before the point, as Oracle keeps
// them.
SequenceNumber Parser::sequenceParameter(const std::string& parameter) {
    const bool negative = at("-");
    const std::string literal = peek(negative ? 1 : 0).text;
    const double value = signedNumber();
    if (leadingPower(literal).value_or(0) >= 28)
        fail(4003,
             "the sequence parameter " + parameter + " exceeds maximum size allowed (28 digits)");
    SequenceNumber number;
    if (readInteger((negative ? "-" : "") + literal, number.whole))
        return number;
    number.fraction = value != std::trunc(value);
    number.beyond = !number.fraction && std::fabs(value) >= 9223372036854775807.0;
    number.whole = number.beyond ? (negative ? std::numeric_limits<long long>::min()
                                             : std::numeric_limits<long long>::max())
                                 : static_cast<long long>(value);
    return number;
}

void Parser::skipPhysicalAttributes() {
    while (peek().type == TokenType::Word || peek().type == TokenType::Number || at("(") ||
           at(")")) {
        if (at("(")) {
            int depth = 0;
            do {
                if (at("("))
                    ++depth;
                if (at(")"))
                    --depth;
                take();
            } while (depth > 0 && peek().type != TokenType::End);
        } else {
            if (at(")"))
                fail(933, "SQL command not properly ended");
            take();
        }
    }
}

std::unique_ptr<CreateTable> Parser::createTable(bool temporary) {
    auto ct = std::make_unique<CreateTable>();
    ct->table = qualifiedName();
    ct->temporary = temporary;
    expectOpen();
    do
        tableElement(*ct);
    while (accept(","));
    expectClose();
    if (temporary) {
        // Rows that a commit deletes are not kept apart: only session-long rows are offered.
        expectKeyword("ON");
        expectKeyword("COMMIT");
        if (!accept("PRESERVE"))
            fail(14451, "unsupported feature with temporary table");
        expectKeyword("ROWS");
    }
    skipPhysicalAttributes();
    return ct;
}

void Parser::tableElement(CreateTable& ct) {
    if (at("CONSTRAINT") || at("PRIMARY") || at("FOREIGN") || at("UNIQUE") || at("CHECK"))
        ct.constraints.push_back(tableConstraint({}));
    else
        columnDef(ct);
}

// ALTER TABLE name ADD element | ADD (element, ...) | DROP CONSTRAINT name | DROP PRIMARY KEY |
// DROP UNIQUE (columns), a dropped key's options after it.
std::unique_ptr<AlterTable> Parser::alterTable() {
    auto alter = std::make_unique<AlterTable>();
    alter->table = qualifiedName();
    if (accept("ADD")) {
        if (accept("(")) {
            do
                tableElement(alter->added);
            while (accept(","));
            expectClose();
        } else {
            tableElement(alter->added);
        }
        return alter;
    }
    if (accept("DROP")) {
        if (accept("CONSTRAINT")) {
            alter->action = AlterTable::DropConstraint;
            alter->constraint = identifier();
        } else if (accept("PRIMARY")) {
            expectKeyword("KEY");
            alter->action = AlterTable::DropPrimaryKey;
        } else if (accept("UNIQUE")) {
            alter->action = AlterTable::DropUnique;
            expectOpen();
            alter->unique = identifierList();
        } else {
            fail(3001, "unimplemented feature: ALTER TABLE DROP " + peek().text);
        }
        dropKeyOptions(*alter);
        return alter;
    }
    static const char* const unimplemented[] = {"MODIFY", "RENAME",  "SET",  "MOVE",
                                                "ENABLE", "DISABLE", "READ", "TRUNCATE"};
    for (const char* clause : unimplemented)
        if (at(clause))
            fail(3001, std::string("unimplemented feature: ALTER TABLE ") + clause);
    fail(1735, "invalid ALTER TABLE option");
}

// CASCADE, and DROP INDEX, which a dropped key's index does anyway; its index is not kept.
void Parser::dropKeyOptions(AlterTable& alter) {
    alter.cascade = accept("CASCADE");
    if (accept("KEEP"))
        fail(3001, "unimplemented feature: KEEP INDEX");
    if (accept("DROP"))
        expectKeyword("INDEX");
}

int Parser::typeSize(int lowest, int highest, int code, const char* message) {
    const double size = signedNumber();
    if (size != std::trunc(size))
        fail(2017, "integer value required");
    if (size < lowest || size > highest)
        fail(code, message);
    return static_cast<int>(size);
}

void Parser::dataType(ColumnDef& col) {
    if (peek().type != TokenType::Word)
        fail(902, "invalid datatype");
    col.type = take().text;
    if (col.type == "LONG" && accept("RAW"))
        col.type = "LONG RAW";
    if (col.type == "DOUBLE" && accept("PRECISION"))
        col.type = "FLOAT";
    const bool number = col.type == "NUMBER" || col.type == "NUMERIC" || col.type == "DECIMAL";
    if (accept("(")) {
        if (accept("*"))
            col.length = 38;
        else if (number)
            col.length =
                typeSize(1, 38, 1727, "numeric precision specifier is out of range (1 to 38)");
        else if (col.type == "FLOAT")
            col.length =
                typeSize(1, 126, 1724, "floating point precision is out of range (1 to 126)");
        else
            col.length = typeSize(-kMaximumTypeSize, kMaximumTypeSize, 910,
                                  "specified length too long for its datatype");
        col.lengthInBytes = accept("BYTE");
        if (!col.lengthInBytes)
            accept("CHAR");
        if (accept(","))
            col.scale =
                typeSize(-84, 127, 1728, "numeric scale specifier is out of range (-84 to 127)");
        expectClose();
    }
    static const std::set<std::string> types = {
        "NUMBER",   "NUMERIC", "DECIMAL",   "INTEGER", "INT",   "SMALLINT", "FLOAT",
        "VARCHAR2", "VARCHAR", "NVARCHAR2", "CHAR",    "NCHAR", "DATE",     "TIMESTAMP",
        "BLOB",     "CLOB",    "NCLOB",     "RAW",     "LONG",  "LONG RAW"};
    if (!types.count(col.type))
        fail(902, "invalid datatype");
}

void Parser::columnDef(CreateTable& ct) {
    ColumnDef col;
    col.name = identifier();
    dataType(col);
    for (;;) {
        if (accept("DEFAULT")) {
            col.defaultValue = expression();
        } else if (at("NOT") || at("NULL") || at("CONSTRAINT") || at("PRIMARY") || at("UNIQUE") ||
                   at("CHECK") || at("REFERENCES")) {
            // An unnamed NOT NULL is the column's own; a NULL, named or not, keeps nothing.
            TableConstraint c = tableConstraint(col.name);
            if (c.kind == TableConstraint::NotNull && c.name.empty())
                col.notNull = true;
            else if (c.kind != TableConstraint::Nullable)
                ct.constraints.push_back(std::move(c));
        } else {
            break;
        }
    }
    ct.columns.push_back(std::move(col));
}

// A constraint of the table, or of the column `column` when it is given.
TableConstraint Parser::tableConstraint(const std::string& column) {
    TableConstraint c{};
    if (accept("CONSTRAINT"))
        c.name = identifier();
    // NOT NULL and NULL are constraints of a column only.
    if ((at("NOT") || at("NULL")) && column.empty())
        fail(2253, "constraint specification not allowed here");
    auto columnList = [&]() {
        if (!column.empty() && !at("(")) {
            c.columns = {column};
            return;
        }
        expectOpen();
        c.columns = identifierList();
    };
    if (accept("NOT")) {
        expectKeyword("NULL");
        c.kind = TableConstraint::NotNull;
        c.columns = {column};
    } else if (accept("NULL")) {
        c.kind = TableConstraint::Nullable;
    } else if (accept("PRIMARY")) {
        expectKeyword("KEY");
        c.kind = TableConstraint::PrimaryKey;
        columnList();
    } else if (accept("UNIQUE")) {
        c.kind = TableConstraint::Unique;
        columnList();
    } else if (accept("CHECK")) {
        c.kind = TableConstraint::Check;
        c.ofColumn = column;
        expectOpen();
        c.check = expression();
        expectClose();
    } else if (at("FOREIGN") || at("REFERENCES")) {
        c.kind = TableConstraint::ForeignKey;
        if (accept("FOREIGN")) {
            expectKeyword("KEY");
            expectOpen();
            c.columns = identifierList();
        } else {
            c.columns = {column};
        }
        expectKeyword("REFERENCES");
        c.refTable = qualifiedName();
        if (accept("("))
            c.refColumns = identifierList();
        if (accept("ON")) {
            expectKeyword("DELETE");
            if (accept("CASCADE"))
                c.onDelete = "CASCADE";
            else if (accept("SET")) {
                expectKeyword("NULL");
                c.onDelete = "SET NULL";
            } else {
                fail(905, "missing keyword");
            }
        }
    } else {
        fail(902, "invalid datatype");
    }
    while (accept("ENABLE") || accept("DISABLE") || accept("DEFERRABLE") || accept("NOVALIDATE") ||
           accept("VALIDATE")) {
    }
    if (accept("USING")) {
        expectKeyword("INDEX");
        while (peek().type == TokenType::Word && !at("CONSTRAINT") && !at("PRIMARY") &&
               !at("FOREIGN") && !at("UNIQUE") && !at("CHECK") && !at("NOT") && !at("DEFAULT") &&
               !at("REFERENCES")) {
            take();
            if (peek().type == TokenType::Word || peek().type == TokenType::Number)
                take();
        }
    }
    return c;
}

}  // namespace ora
