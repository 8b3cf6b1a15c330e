// The dialect cases, grouped by what they show.
#include "tests/platform/oracle/dialect_cases.h"

#include <limits>

namespace ora::testing {
namespace {

const DialectCase kCases[] = {
    // NVL, DECODE (a null matches a null), the empty text is null
    {"SELECT NVL(NULL, 5) A, NVL('', 'vazio') B FROM DUAL", {}, "A:N|B:T\n5|'vazio'"},
    {"SELECT DECODE(NULL, NULL, 'nulo', 'outro') A, DECODE(2, 1, 'um', 2, 'dois') B, DECODE(3, 1, "
     "'um') C FROM DUAL",
     {},
     "A:T|B:T|C:T\n'nulo'|'dois'|<null>"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE WHERE NVL(TIPO_ABATE,'P') = "
     "DECODE (:TIPO_ABATE, '0', NVL(TIPO_ABATE,'P'), :TIPO_ABATE)",
     {{"tipo_abate", "0"}},
     "N:N\n4"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE WHERE NVL(TIPO_ABATE,'P') = "
     "DECODE (:TIPO_ABATE, '0', NVL(TIPO_ABATE,'P'), :TIPO_ABATE)",
     {{"TIPO_ABATE", "P"}},
     "N:N\n3"},
    {"SELECT 1 A FROM DUAL WHERE '' IS NULL AND :V IS NULL", {{"V", ""}}, "A:N\n1"},
    // numbers: decimal division, division by zero, rounding half away from zero
    {"SELECT 7/2 A, 1/3*3 B, ROUND(2.5) C, ROUND(-2.5) D, ROUND(2.675, 2) E, TRUNC(-3.456, 2) F "
     "FROM DUAL",
     {},
     "A:N|B:N|C:N|D:N|E:N|F:N\n3.5|1|3|-3|2.68|-3.45"},
    {"SELECT 1/0 A FROM DUAL", {}, "ORA-01476: divisor is equal to zero"},
    {"SELECT QUANTIDADE / (NUMERO - 7) A FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 1",
     {},
     "ORA-01476: divisor is equal to zero"},
    {"SELECT TO_NUMBER('12,5') A FROM DUAL", {}, "ORA-01722: invalid number"},
    // a text met by a number is read as a number; NUMBER arithmetic keeps decimal digits
    {"SELECT CASE WHEN 10 > '9' THEN 1 ELSE 0 END A, CASE WHEN 0.1 + 0.2 = 0.3 THEN 1 ELSE 0 END "
     "B, "
     "0.1 + 0.2 C, 1.1 * 3 - 3.3 D, '2' + 1 E, CASE WHEN 15 BETWEEN '9' AND '20' THEN 1 END F, "
     "CASE WHEN :N = 7 THEN 1 END G FROM DUAL",
     {{"N", Value("7")}},
     "A:N|B:N|C:N|D:N|E:N|F:N|G:N\n1|1|0.3|0|3|1|1"},
    {"SELECT SUM(X) - 0.6 A, AVG(X) * 3 - 0.6 B FROM (SELECT 0.1 X FROM DUAL UNION ALL SELECT 0.2 "
     "FROM DUAL UNION ALL SELECT 0.3 FROM DUAL)",
     {},
     "A:N|B:N\n0|0"},
    {"SELECT 1 + 'abc' A FROM DUAL", {}, "ORA-01722: invalid number"},
    {"SELECT 1 A FROM DUAL WHERE 5 = 'abc'", {}, "ORA-01722: invalid number"},
    {"SELECT 1 A FROM ZELNA_PEC.BOLETIM_ABATE WHERE QUANTIDADE * 'x' > 0",
     {},
     "ORA-01722: invalid number"},
    // an IN list compares each value as a comparison does; DECODE as its first search value,
    // GREATEST and LEAST as their first argument
    {"SELECT CASE WHEN 1 IN ('1', '2') THEN 1 ELSE 0 END A, CASE WHEN '2' NOT IN (1, 3) THEN 1 "
     "ELSE 0 END B, CASE WHEN :N IN (6, 7) THEN 1 ELSE 0 END C FROM DUAL",
     {{"N", Value("7")}},
     "A:N|B:N|C:N\n1|1|1"},
    {"SELECT COUNT(*) N FROM ZELNA_FIS.EMPRESA WHERE UF IN (1, 2)",
     {},
     "ORA-01722: invalid number"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA IN ('05/01/2024', '06/01/2024')",
     {},
     "N:N\n3"},
    {"SELECT DECODE('1', 1, 'match', 'nomatch') A, DECODE(ID_BOLETIM_ABATE, '1', 'um', 'outro') "
     "B, DECODE(1, '01', 'texto', 'numero') C, DECODE(DATA, '05/01/2024', 'dia') D FROM "
     "ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 1",
     {},
     "A:T|B:T|C:T|D:T\n'match'|'um'|'numero'|'dia'"},
    {"SELECT DECODE('abc', 1, 'um', 'outro') A FROM DUAL", {}, "ORA-01722: invalid number"},
    {"SELECT GREATEST(10, '9') A, LEAST(10, '9') B, GREATEST('10', 9) C, LEAST(DATA, "
     "'01/01/2024') D FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 1",
     {},
     "A:N|B:N|C:T|D:D\n10|9|'9'|2024-01-01 00:00:00"},
    // TO_NUMBER reads a text by the elements of TO_CHAR's number formats, or refuses it
    {"SELECT TO_NUMBER('1,234.5', '9,999.9') A, TO_NUMBER(' 007', '000') B, TO_NUMBER('-$12.50', "
     "'$99.99') C, TO_NUMBER('12.5-', '99.9MI') D, TO_NUMBER('+3', 'S9') E, TO_NUMBER('1234', "
     "'FM9G999D00') F, TO_NUMBER(TO_CHAR(-1234.5, '9,999.99'), '9,999.99') G FROM DUAL",
     {},
     "A:N|B:N|C:N|D:N|E:N|F:N|G:N\n1234.5|7|-12.5|-12.5|3|1234|-1234.5"},
    {"SELECT TO_NUMBER('1,234.56', '9,999.9') A FROM DUAL", {}, "ORA-01722: invalid number"},
    {"SELECT TO_NUMBER('12,34', '9,999') A FROM DUAL", {}, "ORA-01722: invalid number"},
    {"SELECT TO_NUMBER('12345', '9,999') A FROM DUAL", {}, "ORA-01722: invalid number"},
    {"SELECT TO_NUMBER('12.5', '99.9MI') A FROM DUAL", {}, "ORA-01722: invalid number"},
    {"SELECT TO_NUMBER('1', '9X') A FROM DUAL", {}, "ORA-01481: invalid number format model"},
    // a value beyond NUMBER's range is an overflow, never a value; one below it is zero
    {"SELECT 1e999 A FROM DUAL", {}, "ORA-01426: numeric overflow"},
    {"SELECT -1E+400 A FROM DUAL", {}, "ORA-01426: numeric overflow"},
    {"SELECT :N A FROM DUAL",
     {{"N", -std::numeric_limits<double>::infinity()}},
     "ORA-01426: numeric overflow"},
    {"SELECT 1e-400 A, 0.5e-999 B FROM DUAL", {}, "A:N|B:N\n0|0"},
    // SUM and the other aggregates take an argument: "*" is COUNT's only
    {"SELECT SUM(*) S FROM ZELNA_PEC.BOLETIM_ABATE", {}, "ORA-00936: missing expression"},
    {"SELECT MAX(*) S FROM ZELNA_PEC.BOLETIM_ABATE", {}, "ORA-00936: missing expression"},
    // each function: its value and kind, its omitted arguments, the arguments it takes; a window
    // only on an aggregate or a ranking; an unknown function is an invalid identifier
    {"SELECT INITCAP('boi GORDO da-serra') A, LTRIM('xxaxx', 'x') B, RTRIM('  a  ') C, LTRIM('  "
     "a ') D, RTRIM('xaxx', 'x') E, LPAD('7', 3, '0') F, RPAD('a', 3) G, REPLACE('abcb', 'b') H, "
     "REPLACE('abc', 'b', 'x') I, CONCAT('a', NULL) J, INSTR('banana', 'an', 1, 2) K, "
     "SUBSTRB('abcdef', 2, 3) L, LENGTHB('abc') M FROM DUAL",
     {},
     "A:T|B:T|C:T|D:T|E:T|F:T|G:T|H:T|I:T|J:T|K:N|L:T|M:N\n'Boi Gordo Da-Serra'|'axx'|'  a'|'a "
     "'|'xa'|'007'|'a  '|'ac'|'axc'|'a'|4|'bcd'|3"},
    {"SELECT ABS(-2.5) A, CEIL(2.1) B, FLOOR(-2.1) C, SIGN(-3) D, MOD(7, 3) E, POWER(2, 10) F, "
     "SQRT(16) G, MONTHS_BETWEEN(TO_DATE('31/03/2024'), TO_DATE('29/02/2024')) H FROM DUAL",
     {},
     "A:N|B:N|C:N|D:N|E:N|F:N|G:N|H:N\n2.5|3|-3|-1|1|1024|4|1"},
    {"SELECT ADD_MONTHS(DATA, 1) A, LAST_DAY(DATA) B, NULLIF(DATA, SYSDATE) C, NULLIF(1, 1) D, "
     "NULLIF('a', 'b') E, TO_CHAR(1234.5, '9999.9', 'NLS_NUMERIC_CHARACTERS=''.,''') F, "
     "TO_DATE('05/01/2024', 'DD/MM/YYYY', 'NLS_DATE_LANGUAGE=AMERICAN') G, TO_NUMBER('12.5', "
     "'99.9', 'NLS_NUMERIC_CHARACTERS=''.,''') H FROM ZELNA_PEC.BOLETIM_ABATE WHERE "
     "ID_BOLETIM_ABATE = 3",
     {},
     "A:D|B:D|C:D|D:N|E:T|F:T|G:D|H:N\n2024-02-06 00:00:00|2024-01-31 00:00:00|2024-01-06 "
     "00:00:00|<null>|'a'|' 1234.5'|2024-01-05 00:00:00|12.5"},
    {"SELECT NULLIF() A FROM DUAL", {}, "ORA-00938: not enough arguments for function"},
    {"SELECT SUBSTR('a') A FROM DUAL", {}, "ORA-00938: not enough arguments for function"},
    {"SELECT DECODE(1, 2) A FROM DUAL", {}, "ORA-00938: not enough arguments for function"},
    {"SELECT INSTR('a', 'a', 1, 1, 1) A FROM DUAL",
     {},
     "ORA-00939: too many arguments for function"},
    {"SELECT TRUNC(1, 2, 3) A FROM DUAL", {}, "ORA-00939: too many arguments for function"},
    {"SELECT UPPER('a') OVER (ORDER BY 1) A FROM DUAL",
     {},
     "ORA-30484: missing window specification for this function"},
    {"SELECT NADA(1) A FROM DUAL", {}, "ORA-00904: \"NADA\": invalid identifier"},
    // TO_CHAR of numbers and dates
    {"SELECT TO_CHAR(7, '000') A, TO_CHAR(3, '09') B, TO_CHAR(1234, '000') C, TO_CHAR(-7, '000') "
     "D, "
     "TO_CHAR(0.5) E, TO_CHAR(1234.5, 'FM999G990D00') F FROM DUAL",
     {},
     "A:T|B:T|C:T|D:T|E:T|F:T\n' 007'|' 03'|'####'|'-007'|'.5'|'1,234.50'"},
    {"SELECT TO_CHAR(BOLETIM_ABATE.NUMERO, '000')||'/'||TO_CHAR(BOLETIM_ABATE.DATA, 'YYYY') "
     "NUMERO_ANO "
     "FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 1",
     {},
     "NUMERO_ANO:T\n' 007/2024'"},
    {"SELECT TO_CHAR(DATA, 'DD/MM') A, TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') B FROM "
     "ZELNA_PEC.BOLETIM_ABATE "
     "WHERE ID_BOLETIM_ABATE = 4",
     {},
     "A:T|B:T\n'05/01'|'05/01/2024 18:00'"},
    {"SELECT TO_CHAR(SYSDATE, 'DD/XX') A FROM DUAL", {}, "ORA-01821: date format not recognized"},
    {"SELECT '(' || to_char(codigo_empresa,'09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL FROM "
     "ZELNA_FIS.EMPRESA "
     "WHERE zelna.permissao_empresa(codigo_empresa) = 1 ORDER BY 1",
     {},
     "RAZAO_SOCIAL:T\n'( 01) Frigorífico Ipê'"},
    // TO_DATE with lenient separators, TRUNC of a date, date arithmetic; kinds of date results
    {"SELECT TO_DATE('05.01.2024', 'DD/MM/YYYY') A, TO_DATE('01/01/2024', 'DD-MM-YYYY') + 1 B, "
     "TRUNC(DATA) C, DATA - TO_DATE('2024-01-01', 'YYYY-MM-DD') D FROM ZELNA_PEC.BOLETIM_ABATE "
     "WHERE ID_BOLETIM_ABATE = 4",
     {},
     "A:D|B:D|C:D|D:N\n2024-01-05 00:00:00|2024-01-02 00:00:00|2024-01-05 00:00:00|4.75"},
    {"SELECT TO_DATE('31/02/2024', 'DD/MM/YYYY') A FROM DUAL",
     {},
     "ORA-01839: date not valid for month specified"},
    // dates are only added to numbers and subtracted from
    {"SELECT SYSDATE + SYSDATE A FROM DUAL", {}, "ORA-00975: date + date not allowed"},
    {"SELECT 1 + DATA + DATA A FROM ZELNA_PEC.BOLETIM_ABATE",
     {},
     "ORA-00975: date + date not allowed"},
    {"SELECT SYSDATE * 2 A FROM DUAL",
     {},
     "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
    {"SELECT 2 / DATA A FROM ZELNA_PEC.BOLETIM_ABATE",
     {},
     "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE TRUNC(NE.DATA) = :DATA",
     {{"DATA", Date{45296}}},
     "N:N\n3"},
    // the day of a truncated date column: either side, a day with a time, null, negated
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE :DATA = TRUNC(NE.DATA)",
     {{"DATA", Date{45296}}},
     "N:N\n3"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE TRUNC(NE.DATA) = :DATA",
     {{"DATA", Date{45296.5}}},
     "N:N\n0"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE TRUNC(NE.DATA) = :DATA",
     {{"DATA", Value()}},
     "N:N\n0"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE NOT TRUNC(NE.DATA) = :DATA",
     {{"DATA", Date{45296}}},
     "N:N\n1"},
    // ... or a day that is one expression for every row: of literals, binds and SYSDATE
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE TRUNC(NE.DATA) = "
     "TO_DATE('05/01/2024', 'DD/MM/YYYY')",
     {},
     "N:N\n3"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE TO_DATE('04/01/2024', "
     "'DD/MM/YYYY') + 1 = TRUNC(NE.DATA)",
     {},
     "N:N\n3"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE TRUNC(NE.DATA) = "
     "TO_DATE('05/01/2024 18:00', 'DD/MM/YYYY HH24:MI')",
     {},
     "N:N\n0"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE TRUNC(NE.DATA) = "
     "NVL(:DATA, TO_DATE('06/01/2024', 'DD/MM/YYYY'))",
     {{"DATA", Value()}},
     "N:N\n1"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE TRUNC(NE.DATA) = TRUNC(SYSDATE)",
     {},
     "N:N\n0"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE NE WHERE TRUNC(NE.DATA) = TRUNC(NE.DATA) "
     "AND TRUNC(NE.DATA) = NE.DATA",
     {},
     "N:N\n3"},
    {"SELECT COUNT(1) contador FROM ZELNA_PEC.BOLETIM_ABATE B, ZELNA_PEC.GRUPO_ESPECIE GE "
     "WHERE B.ID_GRUPO_ESPECIE = GE.ID_GRUPO_ESPECIE AND B.DATA BETWEEN :DATA_INICIAL AND "
     ":DATA_FINAL "
     "AND B.CODIGO_EMPRESA = :EMPRESA",
     {{"DATA_INICIAL", Date{45296}}, {"DATA_FINAL", Date{45296.99}}, {"EMPRESA", 1}},
     "CONTADOR:N\n2"},
    {"SELECT DATA FROM (SELECT DATA FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 3)",
     {},
     "DATA:D\n2024-01-06 00:00:00"},
    // texts: SUBSTR, TRIM, UPPER and LOWER with accents, || skipping nulls, LIKE case-sensitive
    {"SELECT SUBSTR('ABCDEF', 0, 2) A, SUBSTR('ABCDEF', -3) B, SUBSTR('ABC', 5) C, TRIM('  x y  ') "
     "D, TRIM('   ') E "
     "FROM DUAL",
     {},
     "A:T|B:T|C:T|D:T|E:T\n'AB'|'DEF'|<null>|'x y'|<null>"},
    {"SELECT UPPER('ação é') A, LOWER('ÉRICO ÇÃ') B, 'a' || NULL || 'b' C, NULL || '' D FROM DUAL",
     {},
     "A:T|B:T|C:T|D:T\n'AÇÃO É'|'érico çã'|'ab'|<null>"},
    // texts are built up to 4000 bytes: padding is cut there at once, longer texts are refused
    {"SELECT LENGTH(RPAD('x', 5000, 'y')) A, LENGTH(LPAD('x', 1e9)) B, LENGTH(RPAD('é', 4001, "
     "'é')) C, LENGTH(RPAD('x', 3999, 'x') || 'y') D, LENGTH(LPAD('ab', 1e300, '*')) E FROM "
     "DUAL",
     {},
     "A:N|B:N|C:N|D:N|E:N\n4000|4000|2000|4000|4000"},
    {"SELECT RPAD('x', 4000, 'x') || 'y' A FROM DUAL",
     {},
     "ORA-01489: result of string concatenation is too long"},
    {"SELECT CONCAT(RPAD('x', 2001, 'x'), RPAD('y', 2000, 'y')) A FROM DUAL",
     {},
     "ORA-01489: result of string concatenation is too long"},
    {"SELECT REPLACE(RPAD('x', 4000, 'x'), 'x', 'xx') A FROM DUAL",
     {},
     "ORA-01489: result of string concatenation is too long"},
    {"SELECT RAZAO_SOCIAL FROM ZELNA_FIS.EMPRESA WHERE RAZAO_SOCIAL LIKE 'frig%'",
     {},
     "RAZAO_SOCIAL:T"},
    {"SELECT RAZAO_SOCIAL FROM ZELNA_FIS.EMPRESA WHERE RAZAO_SOCIAL LIKE 'Frig%'",
     {},
     "RAZAO_SOCIAL:T\n'Frigorífico Ipê'"},
    // ordering: nulls last ascending, first descending
    {"SELECT ID_BOLETIM_ABATE FROM ZELNA_PEC.BOLETIM_ABATE ORDER BY TIPO_ABATE, ID_BOLETIM_ABATE",
     {},
     "ID_BOLETIM_ABATE:N\n1\n4\n2\n3"},
    {"SELECT ID_BOLETIM_ABATE FROM ZELNA_PEC.BOLETIM_ABATE ORDER BY TIPO_ABATE DESC, "
     "ID_BOLETIM_ABATE",
     {},
     "ID_BOLETIM_ABATE:N\n3\n2\n1\n4"},
    // analytic sums
    {"SELECT ID_BOLETIM_ABATE, SUM(QUANTIDADE) OVER () TOTAL, SUM(QUANTIDADE) OVER (PARTITION BY "
     "CODIGO_EMPRESA) "
     "EMPRESA FROM ZELNA_PEC.BOLETIM_ABATE ORDER BY ID_BOLETIM_ABATE",
     {},
     "ID_BOLETIM_ABATE:N|TOTAL:N|EMPRESA:N\n1|16.5|14.5\n2|16.5|14.5\n3|16.5|14.5\n4|16.5|2"},
    // window frames are parsed like every other clause: nothing in them reaches the storage engine
    {"SELECT SUM(QUANTIDADE) OVER (ORDER BY ID_BOLETIM_ABATE ROWS BETWEEN 1 PRECEDING AND CURRENT "
     "ROW) A, COUNT(*) OVER (ORDER BY ID_BOLETIM_ABATE ROWS UNBOUNDED PRECEDING) B, "
     "SUM(QUANTIDADE) OVER (ORDER BY ID_BOLETIM_ABATE ROWS BETWEEN CURRENT ROW AND UNBOUNDED "
     "FOLLOWING) C, SUM(QUANTIDADE) OVER (ORDER BY ID_BOLETIM_ABATE RANGE BETWEEN 1 PRECEDING AND "
     "1 FOLLOWING) D FROM ZELNA_PEC.BOLETIM_ABATE ORDER BY ID_BOLETIM_ABATE",
     {},
     "A:N|B:N|C:N|D:N\n10.5|1|16.5|14.5\n14.5|2|6|14.5\n4|3|2|6\n2|4|2|2"},
    {"SELECT COUNT(*) OVER (ORDER BY 1 ROWS 'UNBOUNDED PRECEDING) N, sqlite_version() V FROM DUAL "
     "--') N FROM DUAL",
     {},
     "ORA-00905: missing keyword"},
    {"SELECT COUNT(*) OVER (ORDER BY 1 ROWS (SELECT COUNT(*) FROM sqlite_master) PRECEDING) N "
     "FROM DUAL",
     {},
     "ORA-00905: missing keyword"},
    {"SELECT COUNT(*) OVER (ORDER BY 1 ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED) N FROM DUAL",
     {},
     "ORA-00905: missing keyword"},
    {"SELECT SUM(DECODE(G.DESCRICAO, :G, B.QUANTIDADE, 0)) DENTRO, SUM(DECODE(G.DESCRICAO, :G, 0, "
     "B.QUANTIDADE)) FORA "
     "FROM ZELNA_PEC.BOLETIM_ABATE B JOIN ZELNA_PEC.GRUPO_ESPECIE G ON G.ID_GRUPO_ESPECIE = "
     "B.ID_GRUPO_ESPECIE",
     {{"G", "BOVINOS"}},
     "DENTRO:N|FORA:N\n12.5|4"},
    // compound queries, markers of the filter, the criteria rows that always open empty
    {"SELECT * FROM\n(\nSELECT 'DE' localidade FROM dual\nUNION ALL\nSELECT 'FE' localidade FROM "
     "dual\n)",
     {},
     "LOCALIDADE:T\n'DE'\n'FE'"},
    {"SELECT * FROM (\nSELECT ID_BOLETIM_ABATE, OBSERVACAO FROM ZELNA_PEC.BOLETIM_ABATE\n)\n/* "
     "Clausula WHERE */\n"
     "WHERE \"ID_BOLETIM_ABATE\" > 2\n/* Clausula ORDER BY */\nORDER BY \"ID_BOLETIM_ABATE\" DESC",
     {},
     "ID_BOLETIM_ABATE:N|OBSERVACAO:T\n4|<null>\n3|<null>"},
    {"select '  ' CONECTOR, '    ' CAMPO, 0 VALOR from dual where 1 = 0",
     {},
     "CONECTOR:T|CAMPO:T|VALOR:N"},
    // the columns a set operator combines, and the branches of CASE, are of one type; a null or
    // a bind is of any
    {"SELECT 1 A FROM DUAL UNION SELECT 'a' FROM DUAL",
     {},
     "ORA-01790: expression must have same datatype as corresponding expression"},
    {"SELECT NUMERO, OBSERVACAO FROM ZELNA_PEC.BOLETIM_ABATE UNION ALL SELECT NUMERO, DATA FROM "
     "ZELNA_PEC.BOLETIM_ABATE",
     {},
     "ORA-01790: expression must have same datatype as corresponding expression"},
    {"SELECT NULL A, :V B FROM DUAL UNION ALL SELECT 1, 'x' FROM DUAL MINUS SELECT 2, SYSDATE FROM "
     "DUAL",
     {{"V", 5}},
     "ORA-01790: expression must have same datatype as corresponding expression"},
    {"SELECT NULL A, :V B FROM DUAL UNION ALL SELECT 1, 'x' FROM DUAL ORDER BY 1",
     {{"V", 5}},
     "A:N|B:T\n1|'x'\n<null>|5"},
    {"SELECT CASE WHEN NUMERO > 5 THEN NUMERO ELSE 'pequeno' END A FROM ZELNA_PEC.BOLETIM_ABATE",
     {},
     "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR"},
    {"SELECT CASE NUMERO WHEN 1 THEN NULL WHEN 7 THEN DATA ELSE 0 END A FROM "
     "ZELNA_PEC.BOLETIM_ABATE",
     {},
     "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
    {"SELECT CASE WHEN 1 = 2 THEN NULL WHEN 1 = 3 THEN :V ELSE 'x' END A FROM DUAL",
     {{"V", 5}},
     "A:T\n'x'"},
    // DUAL, sequences, routines with and without parentheses, binds by any case, :1
    {"SELECT ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL SEQUENCIAL FROM DUAL", {}, "SEQUENCIAL:N\n10"},
    {"SELECT ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL A, ZELNA_PEC.SQ_BOLETIM_ABATE.CURRVAL B FROM DUAL",
     {},
     "A:N|B:N\n15|15"},
    {"INSERT INTO DUAL VALUES ('Y')", {}, "ORA-01031: insufficient privileges"},
    {"DELETE FROM DUAL", {}, "ORA-01031: insufficient privileges"},
    {"UPDATE SYS.DUAL SET DUMMY = 'Y'", {}, "ORA-01031: insufficient privileges"},
    {"DROP TABLE DUAL", {}, "ORA-01031: insufficient privileges"},
    {"CREATE TABLE DUAL (X NUMBER)", {}, "ORA-01031: insufficient privileges"},
    {"CREATE VIEW SYS.DUAL AS SELECT 1 X FROM DUAL", {}, "ORA-01031: insufficient privileges"},
    {"CREATE INDEX ZELNA.IX_DUAL ON DUAL (DUMMY)", {}, "ORA-01031: insufficient privileges"},
    {"SELECT D.DUMMY, COUNT(*) N FROM SYS.DUAL D GROUP BY D.DUMMY", {}, "DUMMY:T|N:N\n'X'|1"},
    {"SELECT ZELNA_PEC.SQ_NADA.NEXTVAL SEQUENCIAL FROM DUAL",
     {},
     "ORA-02289: sequence does not exist"},
    // sequences give whole numbers of 64 bits, or refuse
    {"CREATE SEQUENCE ZELNA.SQ_FIM START WITH 9223372036854775806", {}, "rows:0"},
    {"SELECT ZELNA.SQ_FIM.NEXTVAL A FROM DUAL", {}, "A:N\n9.223372037e+18"},
    {"SELECT ZELNA.SQ_FIM.NEXTVAL - 9223372036854775806 A FROM DUAL", {}, "A:N\n1"},
    {"SELECT ZELNA.SQ_FIM.NEXTVAL A FROM DUAL",
     {},
     "ORA-08004: sequence SQ_FIM.NEXTVAL exceeds MAXVALUE and cannot be instantiated"},
    {"CREATE SEQUENCE ZELNA.SQ_X START WITH 1e19",
     {},
     "ORA-04008: START WITH cannot be more than MAXVALUE"},
    {"CREATE SEQUENCE ZELNA.SQ_X START WITH -1e19",
     {},
     "ORA-04006: START WITH cannot be less than MINVALUE"},
    {"CREATE SEQUENCE ZELNA.SQ_X INCREMENT BY 0.5",
     {},
     "ORA-04001: sequence parameter INCREMENT must be an integer"},
    {"CREATE SEQUENCE ZELNA.SQ_X INCREMENT BY 0",
     {},
     "ORA-04002: INCREMENT must be a non-zero integer"},
    {"CREATE SEQUENCE ZELNA.SQ_X START WITH 1.5",
     {},
     "ORA-04001: sequence parameter START WITH must be an integer"},
    {"select ZELNA.PKG_ZELNA.Get_Empresa EMPRESA from dual", {}, "EMPRESA:N\n1"},
    {"BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(:empresa); END;", {{"EMPRESA", 2}}, "rows:0"},
    // procedures are called from blocks only; named in SQL they are unknown and never run
    {"SELECT ZELNA.PKG_ZELNA.SET_EMPRESA(5) A FROM DUAL",
     {},
     "ORA-00904: \"ZELNA\".\"PKG_ZELNA\".\"SET_EMPRESA\": invalid identifier"},
    {"SELECT 1 A FROM DUAL WHERE zelna.pkg_zelna.set_empresa IS NULL",
     {},
     "ORA-00904: \"ZELNA\".\"PKG_ZELNA\".\"SET_EMPRESA\": invalid identifier"},
    {"select ZELNA.PKG_ZELNA.Get_Empresa() EMPRESA from dual", {}, "EMPRESA:N\n2"},
    {"SELECT NVL(zelna.pkg_zelna.get_NO_INSERT,0) NO_INSERT from DUAL", {}, "NO_INSERT:N\n0"},
    {"select zelna.pkg_erro.mensagem_erro(:1) mensagem from dual",
     {{"1", "falhou"}},
     "MENSAGEM:T\n'Mensagem: falhou'"},
    {"SELECT ZELNA.PKG_ZELNA.BLOQUEIA FROM DUAL", {}, "ORA-20001: Empresa bloqueada"},
    {"BEGIN\n  ZELNA.PKG_ZELNA.BLOQUEIA;\nEND;", {}, "ORA-20001: Empresa bloqueada"},
    {"BEGIN\n  ZELNA.PKG_ZELNA.NAO_EXISTE(1);\nEND;",
     {},
     "ORA-06550: line 2, column 3:\nPLS-00201: identifier 'ZELNA.PKG_ZELNA.NAO_EXISTE' must be "
     "declared"},
    {"SELECT SYSDATE \"Data\", 1 um FROM DUAL WHERE 1 = 0", {}, "Data:D|UM:N"},
    {"SELECT :Empresa + :EMPRESA A FROM DUAL", {{"empresa", 2}}, "A:N\n4"},
    {"SELECT :D D, zelna.pkg_erro.mensagem_erro(:D) M FROM DUAL",
     {{"D", Date{45296.5}}},
     "D:D|M:T\n2024-01-05 12:00:00|'Mensagem: uma data'"},
    {"SELECT :NADA A FROM DUAL", {}, "ORA-01008: not all variables bound"},
    // blocks with DML, COMMIT and a server procedure
    {"BEGIN \n  ZELNA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, :EMPRESA, "
     ":GERAR_AGRUPADO_GRUPO_ESPECIE, "
     ":TIPO_ABATE);\n  COMMIT;\nEND; ",
     {{"DATA", Date{45300}},
      {"EMPRESA", 2},
      {"GERAR_AGRUPADO_GRUPO_ESPECIE", 0},
      {"TIPO_ABATE", "T"}},
     "rows:0"},
    {"SELECT ID_BOLETIM_ABATE, DATA, TIPO_ABATE FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA "
     "= 2 AND NUMERO = 1 "
     "ORDER BY 1",
     {},
     "ID_BOLETIM_ABATE:N|DATA:D|TIPO_ABATE:T\n4|2024-01-05 18:00:00|'P'\n20|2024-01-09 "
     "00:00:00|'T'"},
    {"delete zelna_pec.boletim_abate rb  where rb.id_boletim_abate = :id_boletim_abate",
     {{"ID_BOLETIM_ABATE", 20}},
     "rows:1"},
    {"BEGIN  ZELNA.PKG_ZELNA.SET_EMPRESA(1);  DELETE ZELNA_PEC.BOLETIM_ABATE WHERE "
     "ID_BOLETIM_ABATE = 3;END;",
     {},
     "rows:0"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE", {}, "N:N\n3"},
    {"/* inserido para permitir alterar */", {}, "rows:0"},
    // stored empty texts are null
    {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET OBSERVACAO = :OBS WHERE ID_BOLETIM_ABATE = 1",
     {{"OBS", ""}},
     "rows:1"},
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE WHERE OBSERVACAO IS NULL", {}, "N:N\n3"},
    // literals and comments are never rewritten; the session table's marker rows
    {"SELECT /*PRG# 3287*/ '--não é comentário /* nem isto */ :X' A FROM DUAL -- fim",
     {},
     "A:T\n'--não é comentário /* nem isto */ :X'"},
    {"INSERT INTO zelna.zelna_session VALUES ('*BDE*LANGUAGE*BDE*', '2', 2)", {}, "rows:1"},
    {"INSERT INTO zelna.zelna_session VALUES ('*BDE*USER NAME', '', 1)", {}, "rows:1"},
    {"INSERT INTO zelna.zelna_session VALUES ('LANGUAGE', '3', 0)", {}, "rows:1"},
    {"select * from zelna.zelna_session where name like '*BDE*%' order by n_value",
     {},
     "NAME:T|C_VALUE:T|N_VALUE:N\n'*BDE*USER NAME'|<null>|1\n'*BDE*LANGUAGE*BDE*'|'2'|2"},
    {"delete zelna.zelna_session where name like '*BDE*%'", {}, "rows:2"},
    // an overflowing number is stored neither from a literal nor from a bind
    {"INSERT INTO zelna.zelna_session VALUES ('X', 'Y', 1e999)", {}, "ORA-01426: numeric overflow"},
    {"INSERT INTO zelna.zelna_session VALUES ('X', 'Y', :N)",
     {{"N", std::numeric_limits<double>::infinity()}},
     "ORA-01426: numeric overflow"},
    {"INSERT INTO zelna.zelna_session VALUES ('X', 'Y', :N)",
     {{"N", std::numeric_limits<double>::quiet_NaN()}},
     "ORA-01426: numeric overflow"},
    {"SELECT COUNT(*) N FROM zelna.zelna_session WHERE NAME = 'X'", {}, "N:N\n0"},
    // kinds through subqueries, aggregates and conditions
    {"SELECT * FROM (SELECT TRUNC(DATA) DIA, MAX(DATA) ULTIMA, TO_CHAR(COUNT(*)) N FROM "
     "ZELNA_PEC.BOLETIM_ABATE "
     "WHERE ID_BOLETIM_ABATE IN (1, 2, 4) GROUP BY TRUNC(DATA) HAVING COUNT(*) > 1)",
     {},
     "DIA:D|ULTIMA:D|N:T\n2024-01-05 00:00:00|2024-01-05 18:00:00|'3'"},
    {"SELECT CASE WHEN QUANTIDADE > 5 THEN 'muito' WHEN QUANTIDADE IS NULL THEN 'nada' ELSE "
     "'pouco' END Q "
     "FROM ZELNA_PEC.BOLETIM_ABATE B WHERE NOT EXISTS (SELECT 1 FROM ZELNA_PEC.GRUPO_ESPECIE G "
     "WHERE G.ID_GRUPO_ESPECIE = B.ID_GRUPO_ESPECIE AND G.DESCRICAO = 'BUBALINOS') ORDER BY "
     "B.ID_BOLETIM_ABATE",
     {},
     "Q:T\n'muito'\n'pouco'"},
    {"SELECT RAZAO_SOCIAL FROM ZELNA_FIS.EMPRESA WHERE Upper(\"RAZAO_SOCIAL\") LIKE '%IPÊ%' "
     "AND CODIGO_EMPRESA NOT IN (2, 3)",
     {},
     "RAZAO_SOCIAL:T\n'Frigorífico Ipê'"},
    // constraints and errors in Oracle's form
    {"SELECT * FROM ZELNA_PEC.NADA", {}, "ORA-00942: table or view does not exist"},
    {"SELECT NADA FROM DUAL", {}, "ORA-00904: \"NADA\": invalid identifier"},
    {"SELECT \"Nada\" FROM DUAL", {}, "ORA-00904: \"Nada\": invalid identifier"},
    {"SELECT B.NADA FROM ZELNA_PEC.BOLETIM_ABATE B",
     {},
     "ORA-00904: \"B\".\"NADA\": invalid identifier"},
    {"INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Outra')",
     {},
     "ORA-00001: unique constraint (ZELNA_FIS.PK_EMPRESA) violated"},
    {"INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, '')",
     {},
     "ORA-01400: cannot insert NULL into (\"ZELNA_FIS\".\"EMPRESA\".\"RAZAO_SOCIAL\")"},
    {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET TIPO_ABATE = 'X' WHERE ID_BOLETIM_ABATE = 1",
     {},
     "ORA-02290: check constraint (ZELNA_PEC.CK_TIPO_ABATE) violated"},
    {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET ID_GRUPO_ESPECIE = 9 WHERE ID_BOLETIM_ABATE = 1",
     {},
     "ORA-02291: integrity constraint (ZELNA_PEC.FK_BOLETIM_GRUPO) violated - parent key not "
     "found"},
    {"DELETE FROM ZELNA_PEC.GRUPO_ESPECIE WHERE ID_GRUPO_ESPECIE = 1",
     {},
     "ORA-02292: integrity constraint (ZELNA_PEC.FK_BOLETIM_GRUPO) violated - child record found"},
    {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET OBSERVACAO = 'texto longo demais para a coluna' WHERE "
     "ID_BOLETIM_ABATE = 1",
     {},
     "ORA-12899: value too large for column \"ZELNA_PEC\".\"BOLETIM_ABATE\".\"OBSERVACAO\""},
    {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET NUMERO = 'sete' WHERE ID_BOLETIM_ABATE = 1",
     {},
     "ORA-01722: invalid number"},
    // texts compared with dates are read in the session's date format; ROWID
    {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA = '05/01/2024' OR DATA BETWEEN :DE "
     "AND '06/01/2024'",
     {{"DE", "06/01/2024"}},
     "N:N\n2"},
    {"ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'", {}, "rows:0"},
    {"SELECT TO_CHAR(DATA) D FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA < '2024-01-05 12' || ':00'",
     {},
     "ORA-01830: date format picture ends before converting entire input string"},
    {"SELECT TO_CHAR(DATA) D, DATA || '' T FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA = '2024-01-05' "
     "ORDER BY 1",
     {},
     "D:T|T:T\n'2024-01-05'|'2024-01-05'\n'2024-01-05'|'2024-01-05'"},
    {"SELECT ROWID, B.ROWID R FROM ZELNA_PEC.BOLETIM_ABATE B WHERE ROWID = :RID",
     {{"RID", "2"}},
     "ROWID:T|R:T\n'2'|'2'"},
    // numbers are stored rounded to their column's scale, and must fit its precision
    {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET QUANTIDADE = :Q * 1, NUMERO = 7.5 WHERE ID_BOLETIM_ABATE "
     "= 1",
     {{"Q", 1.005}},
     "rows:1"},
    {"SELECT QUANTIDADE, NUMERO FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 1",
     {},
     "QUANTIDADE:N|NUMERO:N\n1.01|8"},
    {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET NUMERO = 123456 WHERE ID_BOLETIM_ABATE = 1",
     {},
     "ORA-01438: value larger than specified precision allowed for this column"},
    {"SELECT 1 FROM DUAL ORDER", {}, "ORA-00924: missing BY keyword"},
    {"SELECT 1 FROM DUAL WHERE", {}, "ORA-00936: missing expression"},
    {"SELEC 1 FROM DUAL", {}, "ORA-00900: invalid SQL statement"},
};

}  // namespace

std::span<const DialectCase> dialectCases() {
    return kCases;
}

}  // namespace ora::testing
