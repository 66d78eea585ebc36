/*
 * Builds the small fixed tables that the numeric function tests read. NumericColumn adjusts a
 * typed column, and the two makers combine such columns with literal rows into a new TestRowTable.
 */
#include "support/TestSqlDataEngine/TestNumericTables.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "support/TestSqlDataEngine/TestDataSourceTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        TestColumnSpec NumericColumn(const std::string& in_name, vireo_int16 in_sqlType, bool in_unsigned = false,
                                     vireo_int16 in_precision = -1, vireo_int16 in_scale = -1)
        {
            TestColumnSpec spec = TypedColumn(in_name, in_sqlType);
            spec.m_isUnsigned = in_unsigned;
            // A negative precision leaves both precision and scale as TypedColumn set them, and
            // in_scale is then not looked at. For n the call passes 6 and 3, which gives
            // NUMERIC(6,3).
            if (0 <= in_precision)
            {
                spec.m_precision = in_precision;
                spec.m_scale = in_scale;
            }
            return spec;
        }
    }

    RowTablePtr MakeNumericTableNum()
    {
        const std::vector<TestColumnSpec> columns = {
            NumericColumn("st", SQL_TINYINT),         NumericColumn("ut", SQL_TINYINT, true),
            NumericColumn("ss", SQL_SMALLINT),        NumericColumn("us", SQL_SMALLINT, true),
            NumericColumn("si", SQL_INTEGER),         NumericColumn("ui", SQL_INTEGER, true),
            NumericColumn("sb", SQL_BIGINT),          NumericColumn("ub", SQL_BIGINT, true),
            NumericColumn("r", SQL_REAL),             NumericColumn("d", SQL_DOUBLE),
            NumericColumn("n", SQL_NUMERIC, false, 6, 3), NumericColumn("n42", SQL_NUMERIC, false, 4, 2),
            NumericColumn("d42", SQL_DECIMAL, false, 4, 2),
        };
        // Cells match the columns by position, so both lists must keep the same order and length.
        // Values such as 4000000000 do not fit a signed 32-bit integer and are given as text.
        const std::vector<TestCell> values = {
            TextCell("-5"),   TextCell("200"),        TextCell("-300"), TextCell("60000"),
            IntCell(-7),      TextCell("4000000000"), TextCell("-9"),   TextCell("18446744073709551615"),
            TextCell("-1.5"), TextCell("-2.5"),       TextCell("123.456"), TextCell("99.95"),
            TextCell("99.95"),
        };
        // The NULL row takes its length from the column list, so it follows when a column is
        // added.
        return RowTablePtr(
            new TestRowTable("num", columns, { values, std::vector<TestCell>(columns.size(), NullCell()) }, false));
    }

    RowTablePtr MakeOneRowTableOne()
    {
        return RowTablePtr(new TestRowTable("one", { TypedColumn("k", SQL_INTEGER) }, { { IntCell(1) } }, false));
    }
}
}
