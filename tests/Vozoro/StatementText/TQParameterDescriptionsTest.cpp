// The columns an INSERT's markers fill and the columns a query compares its
// markers with, read from the text, and what SQLDescribeParam answers for a
// marker of a known column and of none.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <map>
#include <string>
#include <vector>

#include "Vozoro/TQColumnMetadata.h"
#include "Vozoro/TQComparedColumns.h"
#include "Vozoro/TQInsertTarget.h"
#include "Vozoro/TQParameterDescriptions.h"
#include "Vozoro/VozoroSettings.h"
#include "support/SmallStack.h"

using namespace Vireo::Vozoro;

namespace
{
    const vireo_int32 NONE = TQInsertTarget::NO_COLUMN;

    TEST(TQInsertTargetTest, EachMarkerThatIsAWholeValueFillsTheColumnAtItsPlace)
    {
        const struct
        {
            const char* m_text;
            vireo_int32 m_markers;
            std::vector<std::string> m_name;
            std::vector<std::string> m_columns;
            std::vector<vireo_int32> m_filled;
        } rows[] = {
            { "INSERT INTO t VALUES (?, ?)", 2, { "t" }, {}, { 0, 1 } },
            { "insert into SampleDB.Orders (ID, \"Name\") values (?, ?), (?,?)", 4, { "sampledb", "orders" },
              { "id", "Name" }, { 0, 1, 0, 1 } },
            { "INSERT INTO c.s.t VALUES (?, 'a?''b', ?)", 2, { "c", "s", "t" }, {}, { 0, 2 } },
            { "INSERT INTO `my``t` (\"a\"\"b\") VALUES (?)", 1, { "my`t" }, { "a\"b" }, { 0 } },
            { "INSERT INTO t VALUES (? + 1, (?), ((?)), -?)", 4, { "t" }, {}, { NONE, 1, 2, NONE } },
            { "INSERT INTO t VALUES (coalesce(?, ?), ?)", 3, { "t" }, {}, { NONE, NONE, 1 } },
            { "INSERT INTO t VALUES ((?) + (?), ((?) ), (?)-1)", 4, { "t" }, {}, { NONE, NONE, 1, NONE } },
            // Rows of one value without parentheses.
            { "INSERT INTO t VALUES ?, (?)", 2, { "t" }, {}, { 0, 0 } },
            { "INSERT INTO t /* ? */ VALUES\n(1, ?) -- ?", 1, { "t" }, {}, { 1 } },
            { "INSERT INTO t VALUES (?) ON CONFLICT", 1, { "t" }, {}, { NONE } },
            { "INSERT INTO t VALUES (1)", 0, { "t" }, {}, {} },
            // A query's select lists map onto the columns as a row does; its
            // other markers fill none.
            { "INSERT INTO t SELECT ?", 1, { "t" }, {}, { 0 } },
            { "INSERT INTO upd10 (id, n) SELECT ?, ?", 2, { "upd10" }, { "id", "n" }, { 0, 1 } },
            { "insert into t select all ? as id, coalesce(?, 0) n, (?) c, ? + 1, extract(year from ?)", 5, { "t" },
              {}, { 0, NONE, 2, NONE, NONE } },
            { "INSERT INTO t SELECT ?, name FROM other WHERE id = ? AND x IN (SELECT ? FROM y) ORDER BY ?", 4,
              { "t" }, {}, { 0, NONE, NONE, NONE } },
            { "INSERT INTO t SELECT DISTINCT ? IS DISTINCT FROM 1, ? FROM x UNION ALL SELECT 1, ? WHERE ? < 2", 4,
              { "t" }, {}, { NONE, 1, 1, NONE } },
            { "INSERT INTO t SELECT (SELECT ?), ? UNION (SELECT ?, ?)", 4, { "t" }, {}, { NONE, 1, NONE, NONE } },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            TQInsertTarget target;
            ASSERT_TRUE(TQInsertTarget::Parse(row.m_text, row.m_markers, target));
            EXPECT_EQ(row.m_name, target.GetNameParts());
            EXPECT_EQ(row.m_columns, target.GetColumns());
            EXPECT_EQ(row.m_filled, target.GetMarkerColumns());
            EXPECT_EQ(std::string::npos != std::string(row.m_text).find("SELECT") ||
                          std::string::npos != std::string(row.m_text).find("select"),
                      target.IsQuery());
        }
    }

    TEST(TQInsertTargetTest, AnyOtherTextFillsNoColumn)
    {
        const struct
        {
            const char* m_text;
            vireo_int32 m_markers;
        } rows[] = {
            { "SELECT ?", 1 },
            { "INSERT INTO t VALUES (?, ?", 2 },
            { "INSERT INTO t VALUES (?))", 1 },
            { "INSERT INTO t VALUES ()", 0 },
            { "INSERT INTO t VALUES (?, )", 1 },
            { "INSERT INTO t VALUES (?),", 1 },
            { "INSERT INTO a.b.c.d VALUES (?)", 1 },
            { "INSERT INTO t (a, VALUES (?)", 1 },
            { "INSERT INTO t VALUES ('?)", 0 },
            { "INSERT INTO t VALUES (?) /* ?", 1 },
            { "INSERT INTO t SELECT (?", 1 },
            { "INSERT INTO t SELECT ? FROM x WHERE (a = ?", 2 },
            { "INSERT INTO t SELECT ?) x", 1 },
            { "INSERT INTO t SELECT ? FROM x) y", 1 },
            // A query in parentheses or after WITH is read as a query alone.
            { "INSERT INTO t (SELECT ?)", 1 },
            { "INSERT INTO t WITH c AS (SELECT 1) SELECT ?", 1 },
            // The count the escapes gave must be the one read here.
            { "INSERT INTO t VALUES (?)", 2 },
            { "INSERT INTO t VALUES (?, ?)", 1 },
            { "INSERT INTO t SELECT ?, ?", 1 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            TQInsertTarget target;
            EXPECT_FALSE(TQInsertTarget::Parse(row.m_text, row.m_markers, target));
            EXPECT_TRUE(target.GetNameParts().empty());
            EXPECT_TRUE(target.GetMarkerColumns().empty());
        }
    }

    TQColumnMetadata Column(vireo_int16 in_type, const wchar_t* in_typeName, vireo_int16 in_precision,
                            vireo_int16 in_scale, vireo_int32 in_length, bool in_isUnbounded)
    {
        TQColumnMetadata column;
        column.m_sqlType = in_type;
        column.m_typeName = Vireo::Support::vireo_wstring(in_typeName);
        column.m_precision = in_precision;
        column.m_scale = in_scale;
        column.m_columnLength = in_length;
        column.m_isUnbounded = in_isUnbounded;
        column.m_binaryColumnLength = 4000;
        return column;
    }

    std::string Text(const TQParameterDescriptions::Description& in_description)
    {
        return std::to_string(in_description.m_type) + " " + std::to_string(in_description.m_size) + " " +
               std::to_string(in_description.m_digits) + " " + std::to_string(in_description.m_nullable);
    }

    // A column as SQLColumns reports it, nullable; one that takes values of
    // any length of size 0, unknown.
    TEST(TQParameterDescriptionsTest, AColumnIsDescribedAsTheCatalogReportsIt)
    {
        const struct
        {
            const char* m_name;
            TQColumnMetadata m_column;
            const char* m_description;
        } rows[] = {
            { "integer", Column(SQL_INTEGER, L"integer", 38, 0, -1, false), "4 10 0 1" },
            { "tinyint", Column(SQL_TINYINT, L"tinyint", 38, 0, -1, false), "-6 3 0 1" },
            { "bigint", Column(SQL_BIGINT, L"bigint", 38, 0, -1, false), "-5 19 0 1" },
            { "double", Column(SQL_DOUBLE, L"double", 38, 0, -1, false), "8 53 0 1" },
            { "real", Column(SQL_REAL, L"real", 38, 0, -1, false), "7 24 0 1" },
            { "decimal(38,10)", Column(SQL_DECIMAL, L"decimal", 38, 10, -1, false), "3 38 10 1" },
            { "decimal(10,2)", Column(SQL_DECIMAL, L"decimal", 10, 2, -1, false), "3 10 2 1" },
            { "varchar(20)", Column(SQL_VARCHAR, L"varchar", 38, 0, 20, false), "12 20 0 1" },
            { "varchar(65535)", Column(SQL_VARCHAR, L"varchar", 38, 0, 65535, false), "12 65535 0 1" },
            { "varchar", Column(SQL_VARCHAR, L"string", 38, 0, 300, true), "12 0 0 1" },
            { "string", Column(SQL_WVARCHAR, L"string", 38, 0, 300, true), "-9 0 0 1" },
            { "varchar(70000)", Column(SQL_VARCHAR, L"string", 38, 0, 70000, false), "12 70000 0 1" },
            { "char", Column(SQL_CHAR, L"char", 38, 0, 1, false), "1 1 0 1" },
            { "char(5)", Column(SQL_CHAR, L"char", 38, 0, 5, false), "1 5 0 1" },
            { "boolean", Column(SQL_BIT, L"boolean", 38, 0, -1, false), "-7 1 0 1" },
            { "date", Column(SQL_TYPE_DATE, L"date", 38, 0, -1, false), "91 10 0 1" },
            { "timestamp", Column(SQL_TYPE_TIMESTAMP, L"timestamp", 38, 0, -1, false), "93 23 3 1" },
            { "varbinary", Column(SQL_VARBINARY, L"varbinary", 38, 0, 4000, true), "-3 0 0 1" },
            { "array<int>", Column(SQL_VARCHAR, L"array", 38, 0, 2000, true), "12 0 0 1" },
            { "double precision", Column(SQL_VARCHAR, L"double precision", 38, 0, 300, true), "12 0 0 1" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(row.m_description, Text(TQParameterDescriptions::DescribeColumn(row.m_column)));
        }
        // A marker of no known column: text of any length (not of
        // StringColumnLength), a time stamp's whole fraction, nullability
        // unknown.
        EXPECT_EQ("12 0 9 2", Text(TQParameterDescriptions::DescribeUnknown()));
        // A type a derived table's column is cast to, as a column of it.
        const VozoroSettings settings(nullptr, "/");
        const struct
        {
            const char* m_type;
            const char* m_description;
        } casts[] = {
            { "decimal(10,2)", "3 10 2 1" }, { "double", "8 53 0 1" },  { "varchar(30)", "12 30 0 1" },
            { "varchar", "12 0 0 1" },       { "date", "91 10 0 1" }, { "no_such_type", "12 0 0 1" },
        };
        for (const auto& cast : casts)
        {
            SCOPED_TRACE(cast.m_type);
            EXPECT_EQ(cast.m_description, Text(TQParameterDescriptions::DescribeType(cast.m_type, settings)));
        }
    }

    // The catalog of the compared columns' tests: two tables of the
    // connection's schema and one of another.
    class ComparedCatalog
    {
    public:
        ComparedCatalog()
        {
            Add("typed7", { { "id", Column(SQL_INTEGER, L"integer", 38, 0, -1, false) },
                            { "dec", Column(SQL_DECIMAL, L"decimal", 10, 2, -1, false) },
                            { "flag", Column(SQL_BIT, L"boolean", 38, 0, -1, false) },
                            { "ts", Column(SQL_TYPE_TIMESTAMP, L"timestamp", 38, 0, -1, false) },
                            { "d", Column(SQL_TYPE_DATE, L"date", 38, 0, -1, false) },
                            { "s", Column(SQL_VARCHAR, L"varchar", 38, 0, 20, false) } });
            Add("other", { { "id", Column(SQL_BIGINT, L"bigint", 38, 0, -1, false) },
                           { "name", Column(SQL_VARCHAR, L"string", 38, 0, 255, true) } });
            Add("s2.typed7", { { "id", Column(SQL_SMALLINT, L"smallint", 38, 0, -1, false) } });
        }

        // The columns of a table of one to three parts, the schema "sampledb"
        // when none is named; each lookup is noted.
        const Vireo::Support::AutoVector<TQColumnMetadata>* LookUp(const std::vector<std::string>& in_parts)
        {
            std::string name = (1 == in_parts.size()) ? "sampledb" : in_parts[in_parts.size() - 2];
            name += "." + in_parts.back();
            m_lookups.push_back(name);
            const auto found = m_tables.find(name);
            return (m_tables.end() == found) ? nullptr : &found->second;
        }

        std::vector<std::string> m_lookups;

    private:
        void Add(const std::string& in_name, const std::vector<std::pair<const char*, TQColumnMetadata>>& in_columns)
        {
            Vireo::Support::AutoVector<TQColumnMetadata>& columns =
                m_tables[(std::string::npos == in_name.find('.')) ? "sampledb." + in_name : in_name];
            for (const auto& column : in_columns)
            {
                columns.push_back(new TQColumnMetadata(column.second));
                columns.back()->m_columnName = Vireo::Support::vireo_wstring::CreateFromUTF8(column.first);
            }
        }

        std::map<std::string, Vireo::Support::AutoVector<TQColumnMetadata>> m_tables;
    };

    // A column's description, or "CAST type", or "-" for neither.
    std::string Shown(const TQComparedColumns::Resolved& in_column)
    {
        return !in_column.m_castType.empty() ? "CAST " + in_column.m_castType
               : (nullptr == in_column.m_column) ? "-"
                                                 : Text(TQParameterDescriptions::DescribeColumn(*in_column.m_column));
    }

    // What each marker of a statement is described as ("-" for the answer of
    // no known column, "CAST type" for a derived table's column cast to a
    // type, "SET " before the value an UPDATE gives its column, "CASE" and
    // what each other result is (its type or its column) of a CASE whose
    // result it is, "not read" for a text not read at all), and the lookups
    // its description makes in out_lookups.
    std::string Described(const std::string& in_text, vireo_int32 in_markers, std::string& out_lookups)
    {
        TQComparedColumns compared;
        if (!TQComparedColumns::Parse(in_text, in_markers, compared))
        {
            return "not read";
        }
        ComparedCatalog catalog;
        std::vector<std::vector<TQComparedColumns::Resolved>> cases;
        const std::vector<TQComparedColumns::Resolved> columns = compared.Resolve(
            [&](std::size_t in_table) { return catalog.LookUp(compared.GetTables()[in_table]); }, cases);
        std::string described;
        for (std::size_t i = 0; i < columns.size(); ++i)
        {
            described += described.empty() ? "" : ", ";
            described += compared.IsAssigned(i) ? "SET " : "";
            const TQComparedColumns::Resolved& column = columns[i];
            if ((nullptr != column.m_column) || !column.m_castType.empty() ||
                (TQComparedColumns::NO_PLACE == column.m_case))
            {
                described += Shown(column);
                continue;
            }
            described += "CASE";
            for (std::size_t k = 0; k < cases[column.m_case].size(); ++k)
            {
                const TQComparedColumns::Resolved& result = cases[column.m_case][k];
                described += ((0 == k) ? " " : " / ") + (result.m_castType.empty() ? Shown(result) : result.m_castType);
            }
        }
        for (const std::string& lookup : catalog.m_lookups)
        {
            out_lookups += (out_lookups.empty() ? "" : " ") + lookup;
        }
        return described;
    }

    struct DescribedStatement
    {
        const char* m_text;
        vireo_int32 m_markers;
        std::string m_described;
        std::string m_lookups;
    };

    void ExpectDescriptions(const std::vector<DescribedStatement>& in_rows)
    {
        for (const DescribedStatement& row : in_rows)
        {
            SCOPED_TRACE(row.m_text);
            std::string lookups;
            EXPECT_EQ(row.m_described, Described(row.m_text, row.m_markers, lookups));
            EXPECT_EQ(row.m_lookups, lookups);
        }
    }

    const char* const AS_INT = "4 10 0 1";
    const char* const AS_DEC = "3 10 2 1";
    const char* const AS_BIT = "-7 1 0 1";
    const char* const AS_TS = "93 23 3 1";
    const char* const AS_DATE = "91 10 0 1";
    const char* const AS_TEXT20 = "12 20 0 1";
    const char* const AS_BIG = "-5 19 0 1";
    const char* const AS_STRING = "12 0 0 1";

    // A marker compared with one column of a table the query reads is that
    // column, the table looked up once, and only the tables a marker's
    // column may be in.
    TEST(TQComparedColumnsTest, AMarkerComparedWithOneColumnIsThatColumn)
    {
        const std::string ONE = "sampledb.typed7";
        ExpectDescriptions({
            { "SELECT id, dec FROM typed7 WHERE id = ?", 1, AS_INT, ONE },
            { "SELECT * FROM typed7 WHERE flag = ?", 1, AS_BIT, ONE },
            { "SELECT * FROM typed7 WHERE ts > ? ORDER BY id", 1, AS_TS, ONE },
            { "SELECT * FROM typed7 WHERE id IN (?, ?)", 2, std::string(AS_INT) + ", " + AS_INT, ONE },
            { "SELECT * FROM typed7 WHERE dec BETWEEN ? AND ? AND d <= ?", 3,
              std::string(AS_DEC) + ", " + AS_DEC + ", " + AS_DATE, ONE },
            { "select * from typed7 where ? < id and s like ? escape '!'", 2,
              std::string(AS_INT) + ", " + AS_TEXT20, ONE },
            { "SELECT * FROM typed7 WHERE id NOT IN (1, ?) AND dec NOT BETWEEN 0 AND ? AND s NOT LIKE ?", 3,
              std::string(AS_INT) + ", " + AS_DEC + ", " + AS_TEXT20, ONE },
            { "SELECT * FROM typed7 WHERE id BETWEEN ? AND 10 AND flag <> ? OR (ts >= ? AND d != ?)", 4,
              std::string(AS_INT) + ", " + AS_BIT + ", " + AS_TS + ", " + AS_DATE, ONE },
            { "SELECT * FROM typed7 AS t WHERE t.id = ? AND T.flag = ? AND ? = t.s", 3,
              std::string(AS_INT) + ", " + AS_BIT + ", " + AS_TEXT20, ONE },
            { "SELECT typed7.id FROM sampledb.typed7 WHERE typed7.id = ? AND dec = ?", 2,
              std::string(AS_INT) + ", " + AS_DEC, ONE },
            { "SELECT * FROM s2.typed7 WHERE id = ?", 1, "5 5 0 1", "s2.typed7" },
            { "SELECT * FROM \"typed7\" WHERE \"ID\" = ? AND `s` = ?", 2, std::string(AS_INT) + ", " + AS_TEXT20, ONE },
            // Literals, quoted names and comments hold no marker.
            { "SELECT 'id = ?' AS \"a?\" FROM typed7 /* id = ? */ WHERE s = 'x?' -- ts = ?\n AND id = ?", 1,
              AS_INT, ONE },
            // Joined tables, each looked up once; a bare name is the one table's
            // that holds it.
            { "SELECT * FROM typed7 a JOIN other b ON a.id = b.id WHERE b.id = ? AND a.s = ? AND name = ? AND "
              "flag = ?",
              4, std::string(AS_BIG) + ", " + AS_TEXT20 + ", " + AS_STRING + ", " + AS_BIT, "sampledb.other " + ONE },
            { "SELECT * FROM typed7, other o WHERE o.name LIKE ? AND ts < ?", 2, std::string(AS_STRING) + ", " + AS_TS,
              "sampledb.other " + ONE },
            // A sub-query's tables first, then the query's around it.
            { "SELECT * FROM other WHERE id IN (SELECT id FROM typed7 WHERE flag = ?) AND name = ?", 2,
              std::string(AS_BIT) + ", " + AS_STRING, ONE + " sampledb.other" },
            { "SELECT * FROM other o WHERE EXISTS (SELECT 1 FROM typed7 t WHERE t.id = o.id AND o.name = ? AND "
              "name = ? AND id = ?)",
              3, std::string(AS_STRING) + ", " + AS_STRING + ", " + AS_INT, "sampledb.other " + ONE },
            { "SELECT id FROM typed7 WHERE d = ? UNION ALL SELECT id FROM other WHERE name = ?", 2,
              std::string(AS_DATE) + ", " + AS_STRING, ONE + " sampledb.other" },
            { "(SELECT id FROM typed7 WHERE d = ?) UNION (SELECT id FROM other WHERE id = ?)", 2,
              std::string(AS_DATE) + ", " + AS_BIG, ONE + " sampledb.other" },
            { "WITH c AS (SELECT id FROM typed7 WHERE id > ?) SELECT * FROM c JOIN other ON c.id = other.id "
              "WHERE other.name = ?",
              2, std::string(AS_INT) + ", " + AS_STRING, ONE + " sampledb.other" },
            { "SELECT * FROM (SELECT id FROM typed7 WHERE ts = ?) d JOIN other ON d.id = other.id WHERE name = ?", 2,
              std::string(AS_TS) + ", " + AS_STRING, ONE + " sampledb.other" },
            { "DELETE FROM typed7 WHERE ts < ?", 1, AS_TS, ONE },
            { "INSERT INTO other SELECT id, s FROM typed7 WHERE dec = ?", 1, AS_DEC, ONE },
            { "SELECT CASE WHEN flag = ? THEN 1 END, coalesce(id = ?, false) FROM typed7", 2,
              std::string(AS_BIT) + ", " + AS_INT, ONE },
            // FROM of no FROM clause.
            { "SELECT extract(year FROM ts), id IS DISTINCT FROM 1 FROM typed7 WHERE ts < ? AND id IS DISTINCT FROM "
              "0 AND d = ?",
              2, std::string(AS_TS) + ", " + AS_DATE, ONE },
            { "SELECT * FROM typed7 t LEFT OUTER JOIN other o ON o.id = ? CROSS JOIN other p WHERE t.d = ?", 2,
              std::string(AS_BIG) + ", " + AS_DATE, "sampledb.other " + ONE },
            // A column of a table read twice: which one is the service's
            // question; a qualified one is that table's.
            { "SELECT * FROM typed7 a, typed7 b WHERE id = ? AND b.id = ?", 2, std::string("-, ") + AS_INT, ONE },
            // UPDATE: the value SET gives a column is that column's; its WHERE
            // compares as DELETE's does.
            { "UPDATE typed7 SET flag = ?, s = ? WHERE id = ? AND ts < ?", 4,
              std::string("SET ") + AS_BIT + ", SET " + AS_TEXT20 + ", " + AS_INT + ", " + AS_TS, ONE },
            { "update typed7 AS t set dec = ? + 1, flag = ? where t.id in (select id from other where name = ?)", 3,
              std::string("-, SET ") + AS_BIT + ", " + AS_STRING, ONE + " sampledb.other" },
            // A derived table's or a common table's column taken from a column
            // alone is that column, looked for in its definition; one cast
            // has the cast's type; an expression's has none.
            { "SELECT d.id FROM (SELECT id FROM typed7) d WHERE id = ? AND d.id = ?", 2,
              std::string(AS_INT) + ", " + AS_INT, ONE },
            { "SELECT * FROM (SELECT id AS k, t.s, CAST(dec AS double) AS r, CAST(ts AS timestamp(3) with time zone) "
              "v, dec + 1 AS e FROM typed7 t) d WHERE k = ? AND d.s = ? AND r > ? AND v = ? AND e = ?",
              5, std::string(AS_INT) + ", " + AS_TEXT20 + ", CAST double, CAST timestamp(3) with time zone, -", ONE },
            { "WITH c AS (SELECT id, flag FROM typed7 WHERE d = ?) SELECT id FROM c WHERE id = ? AND c.flag = ?", 3,
              std::string(AS_DATE) + ", " + AS_INT + ", " + AS_BIT, ONE },
            { "SELECT * FROM (SELECT k FROM (SELECT id AS k FROM typed7) a) b WHERE b.k = ?", 1, AS_INT, ONE },
            { "SELECT * FROM other WHERE EXISTS (SELECT 1 FROM (SELECT id IS DISTINCT FROM 1 AS name, d FROM typed7) x "
              "WHERE d = ? AND name = ?)",
              2, std::string(AS_DATE) + ", -", ONE },
            { "SELECT * FROM (SELECT o.name, t.d FROM typed7 t JOIN other o ON t.id = o.id) x WHERE name = ? AND x.d = ?",
              2, std::string(AS_STRING) + ", " + AS_DATE, "sampledb.other " + ONE },
            // Known columns that lack a name let it be the query's around.
            { "SELECT * FROM typed7 WHERE EXISTS (SELECT 1 FROM (SELECT name FROM other) d WHERE id = ?)", 1, AS_INT,
              ONE },
            // A simple CASE's WHEN is its operand's; coalesce's and nullif's
            // arguments the column beside them, or the one the call is
            // compared with; a row's element the other row's at its place.
            { "SELECT * FROM typed7 WHERE CASE id WHEN ? THEN 1 WHEN ? THEN 2 ELSE 0 END = 1 AND "
              "CASE WHEN s = ? THEN true END",
              3, std::string(AS_INT) + ", " + AS_INT + ", " + AS_TEXT20, ONE },
            { "SELECT * FROM typed7 WHERE coalesce(id, ?) = 1 AND nullif(?, dec) IS NULL AND id = coalesce(?, 0) AND "
              "flag = nullif(?, false)",
              4, std::string(AS_INT) + ", " + AS_DEC + ", " + AS_INT + ", " + AS_BIT, ONE },
            { "SELECT * FROM typed7 WHERE (id, s) = (?, ?) AND (?, ?, ts) <> (dec, flag, ?)", 5,
              std::string(AS_INT) + ", " + AS_TEXT20 + ", " + AS_DEC + ", " + AS_BIT + ", " + AS_TS, ONE },
            { "SELECT * FROM typed7 t WHERE id IS DISTINCT FROM ? AND ? is not distinct from t.flag AND NOT s IS "
              "DISTINCT FROM ? OR (d, ts) IS DISTINCT FROM (?, ?)",
              5, std::string(AS_INT) + ", " + AS_BIT + ", " + AS_TEXT20 + ", " + AS_DATE + ", " + AS_TS, ONE },
            // A CASE's result: what its other results are, a literal as the
            // service types it; NULL and other markers are none of them.
            { "SELECT * FROM typed7 WHERE CASE WHEN id = 5 THEN ? ELSE 0 END = 7", 1, "CASE integer", "" },
            { "SELECT CASE WHEN flag THEN ? WHEN id > 1 THEN t.dec ELSE NULL END, CASE d WHEN DATE '2024-01-01' "
              "THEN (?) ELSE ts END FROM typed7 t",
              2, std::string("CASE ") + AS_DEC + ", CASE " + AS_TS, ONE },
            { "SELECT CASE WHEN a THEN ? WHEN b THEN 1.50 WHEN c THEN -2147483648 WHEN c THEN 2147483648 WHEN d THEN "
              "'\xC3\xA9t\xC3\xA9' WHEN e THEN 1e3 WHEN e THEN 2.5E-3 WHEN f THEN TRUE WHEN g THEN DATE '2024-01-01' "
              "WHEN h THEN DECIMAL '0.050' WHEN i THEN CAST(x AS real) WHEN j THEN ? WHEN k THEN 00.5 ELSE NULL END",
              2,
              "CASE decimal(3,2) / integer / bigint / varchar(3) / double / double / boolean / date / decimal(3,3) / "
              "real / decimal(1,1), CASE decimal(3,2) / integer / bigint / varchar(3) / double / double / boolean / "
              "date / decimal(3,3) / real / decimal(1,1)",
              "" },
            { "SELECT * FROM typed7 WHERE id = CASE WHEN flag THEN ? ELSE 9223372036854775808 END", 1,
              "CASE decimal(19,0)", "" },
        });
    }

    // A marker that names no one column is described as one of no known
    // column, and costs no lookup where no column is named.
    TEST(TQComparedColumnsTest, AMarkerOfNoOneColumnIsNone)
    {
        const std::string ONE = "sampledb.typed7";
        ExpectDescriptions({
            { "SELECT ?", 1, "-", "" },
            { "SELECT ?, id FROM typed7 WHERE ? IS NULL", 2, "-, -", "" },
            // Expressions, on either side.
            { "SELECT * FROM typed7 WHERE id = ? + 1 OR id + 1 = ? OR -id = ? OR id = -? OR abs(id) = ?", 5,
              "-, -, -, -, -", "" },
            { "SELECT * FROM typed7 WHERE s || 'a' = ? OR ? * 2 = id OR id = (?) OR id = ANY (?)", 4, "-, -, -, -",
              "" },
            { "SELECT * FROM typed7 WHERE x BETWEEN 1 AND id = ? OR id => ? OR id == ? OR id <=> ?", 4,
              "-, -, -, -", "" },
            { "SELECT * FROM typed7 WHERE id IN (VALUES ?) OR id IN (SELECT ?)", 2, "-, -", "" },
            { "SELECT * FROM typed7 WHERE abs(dec) < ? OR coalesce(?, ?) = id + 1 OR nullif(0, ?) = id OR "
              "f(id, ?) = 1 OR CASE id + 1 WHEN ? THEN 1 END = 1 OR CASE WHEN ? THEN 1 END = 1",
              7, "-, -, -, -, -, -, -", "" },
            { "SELECT * FROM typed7 WHERE (id, s) = (?, ?, ?) OR f(id, s) = (?, ?) OR (id, s) = (?, ?) + 1", 7,
              "-, -, -, -, -, -, -", "" },
            { "UPDATE typed7 SET id = ? * 2, s = lower(?)", 2, "-, -", "" },
            { "SELECT * FROM typed7 WHERE id = ? IS NULL OR ? LIKE s OR s LIKE ? || '%'", 3, "-, -, -", "" },
            { "SELECT * FROM typed7 WHERE id + 1 IS DISTINCT FROM ? OR id IS DISTINCT ? OR id IS NOT FROM ?", 3,
              "-, -, -", "" },
            // A CASE's result whose other results give no type: an
            // expression, none, NULL alone, a CASE its group ends; a marker
            // that is no whole result.
            { "SELECT * FROM typed7 WHERE CASE WHEN id = 5 THEN ? ELSE id + 1 END = 7 OR CASE WHEN flag THEN ? END = 1 "
              "OR CASE WHEN flag THEN ? ELSE NULL END = 1 OR (CASE WHEN flag THEN ?) = 1 OR CASE WHEN flag THEN ? + 1 "
              "ELSE 0 END = 1 OR CASE WHEN flag THEN f(?) ELSE 0 END = 1",
              6, "-, -, -, -, -, -", "" },
            // A column the table does not have.
            { "SELECT * FROM typed7 WHERE CASE WHEN flag THEN ? ELSE nothere END = 1", 1, "CASE -", ONE },
            // A name of three parts, of an alias no table has, of a derived
            // table, a table function or a common table expression.
            { "SELECT * FROM typed7 WHERE sampledb.typed7.id = ? OR x.id = ?", 2, "-, -", "" },
            { "SELECT * FROM (SELECT * FROM typed7) d WHERE id = ? AND d.id = ?", 2, "-, -", "" },
            { "SELECT * FROM (SELECT id FROM typed7 UNION SELECT id FROM other) d WHERE id = ?", 1, "-", "" },
            { "SELECT * FROM (SELECT id, id FROM typed7) d WHERE id = ?", 1, "-", "" },
            { "WITH c (k) AS (SELECT id FROM typed7) SELECT * FROM c WHERE k = ?", 1, "-", "" },
            { "WITH typed7 AS (SELECT 1 AS id) SELECT * FROM typed7 WHERE id = ?", 1, "-", "" },
            // What reads columns not known closes its query's scope: a bare
            // name there is never a query's around it, whatever marker the
            // query around has.
            { "SELECT * FROM typed7 WHERE EXISTS (SELECT 1 FROM (SELECT * FROM other) d WHERE id = ?)", 1, "-", "" },
            { "WITH c AS (SELECT * FROM other) SELECT * FROM typed7 WHERE EXISTS (SELECT 1 FROM c WHERE id = ?)", 1,
              "-", "" },
            { "SELECT * FROM typed7 WHERE flag = ? AND EXISTS (SELECT 1 FROM (SELECT * FROM other) d WHERE id = ?)", 2,
              std::string(AS_BIT) + ", -", ONE },
            { "WITH c AS (SELECT * FROM other) SELECT * FROM typed7 WHERE EXISTS (SELECT 1 FROM c WHERE id = ?) AND "
              "id = ?",
              2, std::string("-, ") + AS_INT, ONE },
            { "SELECT * FROM typed7 WHERE id IN (SELECT x FROM UNNEST(ARRAY[1, 2]) AS u (x) WHERE id = ?)", 1, "-",
              "" },
            { "SELECT * FROM typed7 t (a, b) WHERE a = ? AND t.a = ?", 2, "-, -", "" },
            { "SELECT * FROM typed7 t, UNNEST(t.tags) AS u (x) WHERE x = ? AND id = ? AND u.x = ?", 3,
              std::string("-, ") + AS_INT + ", -", ONE },
            { "SELECT * FROM typed7 TABLESAMPLE BERNOULLI (10) WHERE id = ?", 1, "-", "" },
            { "SELECT * FROM (typed7 t JOIN other o ON t.id = o.id) WHERE t.id = ? AND id = ?", 2, "-, -", "" },
            // A name the table does not have, or a table the catalog does not.
            { "SELECT * FROM typed7 WHERE nothere = ?", 1, "-", ONE },
            { "SELECT * FROM nowhere WHERE id = ?", 1, "-", "sampledb.nowhere" },
            { "SELECT * FROM nowhere, typed7 WHERE flag = ?", 1, "-", "sampledb.nowhere" },
            // Markers outside a query that reads a table.
            { "VALUES (?)", 1, "not read", "" },
            { "SHOW TABLES LIKE ?", 1, "not read", "" },
            { "SELECT * FROM typed7 WHERE id = (?", 1, "not read", "" },
            { "SELECT * FROM typed7 WHERE id = ?)", 1, "not read", "" },
            { "SELECT * FROM typed7 WHERE s = 'a?", 0, "not read", "" },
            // The count the escapes gave must be the one read here.
            { "SELECT * FROM typed7 WHERE id = ?", 2, "not read", "" },
        });
    }

    // A long statement of the same texts over and over: an AND is the
    // BETWEEN's that comes last before it in its parenthesis group, or none.
    TEST(TQComparedColumnsTest, EachBetweenOfALongStatementHasItsOwnAnd)
    {
        const std::string text =
            "dec BETWEEN ? AND ? AND (id BETWEEN (1) AND ? OR d NOT BETWEEN ? AND ?) AND s BETWEEN 'a' AND 'b' AND "
            "id BETWEEN 1 AND 2 AND ? = flag AND ";
        const std::string described = std::string(AS_DEC) + ", " + AS_DEC + ", " + AS_INT + ", " + AS_DATE + ", " +
                                      AS_DATE + ", " + AS_BIT + ", ";
        std::string statement = "SELECT * FROM typed7 WHERE ";
        std::string expected;
        const int repeats = 1000;
        for (int i = 0; i < repeats; ++i)
        {
            statement += text;
            expected += described;
        }
        statement += "flag = ?";
        expected += AS_BIT;
        std::string lookups;
        EXPECT_EQ(expected, Described(statement, 6 * repeats + 1, lookups));
        EXPECT_EQ("sampledb.typed7", lookups);
    }

    // Statements nested as deep as their length allows are read on a small
    // stack, as a thread of an application may have: each marker is still
    // the column it is compared with, and each table looked up once.
    TEST(TQComparedColumnsTest, AStatementNestedAsDeepAsItsLengthAllowsIsRead)
    {
        struct
        {
            const char* m_name;
            std::string m_text;
            vireo_int32 m_markers;
            std::string m_described;
            std::string m_lookups;
        } rows[4];
        const int parentheses = 40000;
        rows[0] = { "parentheses",
                    "SELECT * FROM typed7 WHERE " + std::string(parentheses, '(') + "id = ?" +
                        std::string(parentheses, ')'),
                    1, AS_INT, "sampledb.typed7" };
        const int derived = 12000;
        rows[1] = { "derived tables", "SELECT * FROM ", 1, AS_INT, "sampledb.typed7" };
        for (int i = 0; i < derived; ++i)
        {
            rows[1].m_text += "(SELECT * FROM ";
        }
        rows[1].m_text += "typed7 WHERE id = ?" + std::string(derived, ')');
        // Each derived table's column the one of the table inside it, the
        // innermost's typed7's.
        const int named = 10000;
        rows[3] = { "derived tables of named columns", "SELECT * FROM ", 1, AS_INT, "sampledb.typed7" };
        for (int i = 0; i < named; ++i)
        {
            rows[3].m_text += "(SELECT k FROM ";
        }
        rows[3].m_text += "(SELECT id AS k FROM typed7)" + std::string(named, ')') + " WHERE k = ?";
        // Sub-queries of typed7 and other in turn: a name one does not have is
        // the one around it's, a qualified one the outermost's.
        const int queries = 3000;
        rows[2] = { "sub-queries", "SELECT * FROM other o WHERE name = ?", 1, AS_STRING,
                    "sampledb.other sampledb.typed7" };
        for (int i = 1; i < queries; ++i)
        {
            if (1 == (i % 2))
            {
                rows[2].m_text += " AND id IN (SELECT id FROM typed7 WHERE flag = ? AND name = ? AND o.id = ?";
                rows[2].m_described += std::string(", ") + AS_BIT + ", " + AS_STRING + ", " + AS_BIG;
            }
            else
            {
                rows[2].m_text += " AND id IN (SELECT id FROM other WHERE id = ? AND flag = ?";
                rows[2].m_described += std::string(", ") + AS_BIG + ", " + AS_BIT;
            }
            rows[2].m_markers += (1 == (i % 2)) ? 3 : 2;
        }
        rows[2].m_text += std::string(queries - 1, ')');
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The texts stay within the driver's longest statement.
            EXPECT_GT(262144u, row.m_text.size());
            std::string described;
            std::string lookups;
            VireoTest::RunOnSmallStack([&] { described = Described(row.m_text, row.m_markers, lookups); });
            EXPECT_EQ(row.m_described, described);
            EXPECT_EQ(row.m_lookups, lookups);
        }
    }
}
