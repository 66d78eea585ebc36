// The columns an INSERT's markers fill, read from the text, and what
// SQLDescribeParam answers for a marker of a known column and of none.

#include <gtest/gtest.h>

#include <sql.h>

#include <string>
#include <vector>

#include "Vozoro/TQColumnMetadata.h"
#include "Vozoro/TQInsertTarget.h"
#include "Vozoro/TQParameterDescriptions.h"
#include "Vozoro/VozoroSettings.h"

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
            // Rows of one value without parentheses.
            { "INSERT INTO t VALUES ?, (?)", 2, { "t" }, {}, { 0, 0 } },
            { "INSERT INTO t /* ? */ VALUES\n(1, ?) -- ?", 1, { "t" }, {}, { 1 } },
            { "INSERT INTO t VALUES (?) ON CONFLICT", 1, { "t" }, {}, { NONE } },
            { "INSERT INTO t VALUES (1)", 0, { "t" }, {}, {} },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            TQInsertTarget target;
            ASSERT_TRUE(TQInsertTarget::Parse(row.m_text, row.m_markers, target));
            EXPECT_EQ(row.m_name, target.GetNameParts());
            EXPECT_EQ(row.m_columns, target.GetColumns());
            EXPECT_EQ(row.m_filled, target.GetMarkerColumns());
        }
    }

    TEST(TQInsertTargetTest, AnyOtherTextFillsNoColumn)
    {
        const struct
        {
            const char* m_text;
            vireo_int32 m_markers;
        } rows[] = {
            { "INSERT INTO t SELECT ?", 1 },
            { "SELECT ?", 1 },
            { "INSERT INTO t (a, b) SELECT ?, ?", 2 },
            { "INSERT INTO t VALUES (?, ?", 2 },
            { "INSERT INTO t VALUES (?))", 1 },
            { "INSERT INTO t VALUES ()", 0 },
            { "INSERT INTO t VALUES (?, )", 1 },
            { "INSERT INTO t VALUES (?),", 1 },
            { "INSERT INTO a.b.c.d VALUES (?)", 1 },
            { "INSERT INTO t (a, VALUES (?)", 1 },
            { "INSERT INTO t VALUES ('?)", 0 },
            { "INSERT INTO t VALUES (?) /* ?", 1 },
            // The count the escapes gave must be the one read here.
            { "INSERT INTO t VALUES (?)", 2 },
            { "INSERT INTO t VALUES (?, ?)", 1 },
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
    }
}
