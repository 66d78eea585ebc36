/*
 * Decides the SQL type that results when two typed operands meet in arithmetic, a comparison or a
 * set operation, and raises an error when the pair is not allowed. One constexpr rule function per
 * kind of operation works on small type indexes, and BuildTable runs it over each pair to fill a
 * table of ODBC type codes. At run time GetEntry adjusts for mixed signedness, turns both type
 * codes into indexes, checks the operation code and reads one cell. The index order is shared by
 * the type codes, the interval fields and the range tests, so these must change together. The
 * rules are not symmetric, so callers must keep left and right in order.
 */
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"

#include <initializer_list>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEStrings.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

// The six tables are generated at compile time from the rules that define
// them, so they are constants in read-only storage and each cell is what its
// rule gives. Rows are the left operand's type, columns the right one's.
namespace
{
    using namespace Vireo::SQLEngine;

    const char* const LOOKUP_TABLE_FILE = "AETree/AESqlTypesLookupTable";

    // The types the tables know, in their order.
    enum TypeIndex
    {
        // The order carries meaning: the range tests below need each group to stay contiguous, and
        // the character types must run fixed, varying, long in both the narrow and the wide group.
        // The integers run from narrowest to widest, which IntegerWidth depends on.
        T_CHAR, T_VARCHAR, T_LONGVARCHAR, T_BIT, T_TINYINT, T_SMALLINT, T_INTEGER, T_BIGINT,
        T_FLOAT, T_REAL, T_DECIMAL, T_NUMERIC, T_TIMESTAMP, T_WCHAR, T_WVARCHAR, T_WLONGVARCHAR,
        T_BINARY, T_VARBINARY, T_LONGVARBINARY, T_DOUBLE, T_DATE, T_TIME,
        // The thirteen interval types must stay together and in this order, because
        // INTERVAL_FIELDS is indexed by the distance from T_I_DAY.
        T_I_DAY, T_I_DAY_HOUR, T_I_DAY_MINUTE, T_I_DAY_SECOND, T_I_HOUR, T_I_HOUR_MINUTE,
        T_I_HOUR_SECOND, T_I_MINUTE, T_I_MINUTE_SECOND, T_I_MONTH, T_I_SECOND, T_I_YEAR,
        T_I_YEAR_MONTH, T_GUID,
        TYPE_COUNT
    };

    // Entry i is the ODBC code of TypeIndex i. It is read in both directions: IndexOfType searches
    // it for a caller's code, and BuildTable uses it to turn a rule's answer back into a code.
    constexpr vireo_int16 TYPE_CODES[TYPE_COUNT] = {
        SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_BIT, SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER,
        SQL_BIGINT, SQL_FLOAT, SQL_REAL, SQL_DECIMAL, SQL_NUMERIC, SQL_TYPE_TIMESTAMP, SQL_WCHAR,
        SQL_WVARCHAR, SQL_WLONGVARCHAR, SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY, SQL_DOUBLE,
        SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY_TO_HOUR,
        SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_HOUR,
        SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_MINUTE,
        SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MONTH, SQL_INTERVAL_SECOND, SQL_INTERVAL_YEAR,
        SQL_INTERVAL_YEAR_TO_MONTH, SQL_GUID,
    };

    // "No result": the operation is not defined for the pair.
    constexpr vireo_int16 NO_RESULT = -999;
    // Marks a missing type among indexes, whereas NO_RESULT marks it among ODBC codes. The two
    // cannot share the value -1, because that is the code of SQL_LONGVARCHAR and would be a
    // legitimate cell.
    constexpr int NO_TYPE = -1;

    constexpr bool IsChar(int in_type)
    {
        return (T_CHAR <= in_type && in_type <= T_LONGVARCHAR) ||
               (T_WCHAR <= in_type && in_type <= T_WLONGVARCHAR);
    }

    constexpr bool IsWide(int in_type)
    {
        return T_WCHAR <= in_type && in_type <= T_WLONGVARCHAR;
    }

    // 0 fixed, 1 varying, 2 long.
    constexpr int CharKind(int in_type)
    {
        // Valid just for character types, so callers test IsChar first. T_WVARCHAR gives 1, the
        // same as T_VARCHAR, which lets the rules treat length kind and width separately.
        return IsWide(in_type) ? (in_type - T_WCHAR) : (in_type - T_CHAR);
    }

    // The inverse of CharKind: kind 1 with in_wide set gives T_WVARCHAR.
    constexpr int CharType(int in_kind, bool in_wide)
    {
        return (in_wide ? T_WCHAR : T_CHAR) + in_kind;
    }

    constexpr bool IsBinary(int in_type)
    {
        return T_BINARY <= in_type && in_type <= T_LONGVARBINARY;
    }

    // BIT is left out on purpose of the range, since several rules accept integers but not BIT;
    // IsBitOrInteger is the test that takes both.
    constexpr bool IsInteger(int in_type)
    {
        return T_TINYINT <= in_type && in_type <= T_BIGINT;
    }

    constexpr bool IsBitOrInteger(int in_type)
    {
        return (T_BIT == in_type) || IsInteger(in_type);
    }

    constexpr bool IsExact(int in_type)
    {
        return (T_DECIMAL == in_type) || (T_NUMERIC == in_type);
    }

    constexpr bool IsApproximate(int in_type)
    {
        // These are listed one by one because T_DOUBLE does not sit next to T_FLOAT and T_REAL in
        // the index order.
        return (T_FLOAT == in_type) || (T_REAL == in_type) || (T_DOUBLE == in_type);
    }

    constexpr bool IsNumeric(int in_type)
    {
        return IsBitOrInteger(in_type) || IsExact(in_type) || IsApproximate(in_type);
    }

    constexpr bool IsInterval(int in_type)
    {
        return T_I_DAY <= in_type && in_type <= T_I_YEAR_MONTH;
    }

    // An interval as its family (0 day-time, 1 year-month) and its leading
    // and trailing fields (DAY, HOUR, MINUTE, SECOND or YEAR, MONTH from 0).
    struct IntervalFields
    {
        int m_family;
        int m_leading;
        int m_trailing;
    };

    // One row per interval type, in TypeIndex order from T_I_DAY. For example, the seventh row, {
    // 0, 1, 3 }, is HOUR TO SECOND: day-time family, from field 1 to field 3. MONTH is { 1, 1, 1 }
    // because the year-month family numbers its fields separately.
    constexpr IntervalFields INTERVAL_FIELDS[] = {
        { 0, 0, 0 }, { 0, 0, 1 }, { 0, 0, 2 }, { 0, 0, 3 }, { 0, 1, 1 }, { 0, 1, 2 }, { 0, 1, 3 },
        { 0, 2, 2 }, { 0, 2, 3 }, { 1, 1, 1 }, { 0, 3, 3 }, { 1, 0, 0 }, { 1, 0, 1 },
    };

    // Finds the interval type with exactly these fields by searching INTERVAL_FIELDS. Each span
    // with leading no later than trailing exists in both families, so the spans that IntervalUnion
    // asks for are found.
    constexpr int IntervalType(int in_family, int in_leading, int in_trailing)
    {
        for (int type = T_I_DAY; type <= T_I_YEAR_MONTH; ++type)
        {
            const IntervalFields& fields = INTERVAL_FIELDS[type - T_I_DAY];
            if ((fields.m_family == in_family) && (fields.m_leading == in_leading) &&
                (fields.m_trailing == in_trailing))
            {
                return type;
            }
        }
        return NO_TYPE;
    }

    // Rule A: two numeric operands of an arithmetic operation.
    constexpr int ArithmeticNumeric(int in_left, int in_right)
    {
        // REAL and DOUBLE are tested first, so they override every other numeric type: REAL with
        // DECIMAL gives DOUBLE, and so does REAL with FLOAT.
        if ((T_REAL == in_left) || (T_DOUBLE == in_left) || (T_REAL == in_right) ||
            (T_DOUBLE == in_right))
        {
            return T_DOUBLE;
        }
        if ((T_FLOAT == in_left) || (T_FLOAT == in_right))
        {
            const int other = (T_FLOAT == in_left) ? in_right : in_left;
            // FLOAT survives just beside DECIMAL or NUMERIC. With two FLOAT operands, other is
            // FLOAT too, so the result is DOUBLE.
            return IsExact(other) ? T_FLOAT : T_DOUBLE;
        }
        // Integer arithmetic leaves the integer types: INTEGER with INTEGER gives DOUBLE, as does
        // BIT with BIGINT.
        if (IsBitOrInteger(in_left) && IsBitOrInteger(in_right))
        {
            return T_DOUBLE;
        }
        if ((T_NUMERIC == in_left) && (T_NUMERIC == in_right))
        {
            return T_NUMERIC;
        }
        // An integer (left) with NUMERIC keeps NUMERIC; NUMERIC (left) with
        // an integer, and every pair with DECIMAL, give DECIMAL.
        if (IsBitOrInteger(in_left) && (T_NUMERIC == in_right))
        {
            return T_NUMERIC;
        }
        return T_DECIMAL;
    }

    // Rule B: two intervals of one family give the interval from the
    // earlier leading to the later trailing field. SECOND (left) with MINUTE
    // or MINUTE TO SECOND gives HOUR TO SECOND.
    constexpr int IntervalUnion(int in_left, int in_right)
    {
        // This exception must precede the general rule, which would give MINUTE TO SECOND. It
        // depends on the order: MINUTE on the left with SECOND on the right skips it and does give
        // MINUTE TO SECOND.
        if ((T_I_SECOND == in_left) && ((T_I_MINUTE == in_right) || (T_I_MINUTE_SECOND == in_right)))
        {
            return T_I_HOUR_SECOND;
        }
        const IntervalFields& left = INTERVAL_FIELDS[in_left - T_I_DAY];
        const IntervalFields& right = INTERVAL_FIELDS[in_right - T_I_DAY];
        if (left.m_family != right.m_family)
        {
            return NO_TYPE;
        }
        // The result spans both operands. DAY { 0, 0, 0 } with SECOND { 0, 3, 3 } takes leading 0
        // and trailing 3, which is DAY TO SECOND; YEAR with MONTH gives YEAR TO MONTH.
        return IntervalType(left.m_family,
                            (left.m_leading < right.m_leading) ? left.m_leading : right.m_leading,
                            (left.m_trailing > right.m_trailing) ? left.m_trailing : right.m_trailing);
    }

    // The intervals that a DATE can take: no field finer than a day. DAY TO HOUR is excluded
    // because of its hour part.
    constexpr bool IsDateInterval(int in_type)
    {
        return (T_I_DAY == in_type) || (T_I_MONTH == in_type) || (T_I_YEAR == in_type) ||
               (T_I_YEAR_MONTH == in_type);
    }

    // The intervals that a TIME can take: no field coarser than an hour, so DAY TO SECOND is
    // excluded.
    constexpr bool IsTimeInterval(int in_type)
    {
        return (T_I_HOUR == in_type) || (T_I_HOUR_MINUTE == in_type) ||
               (T_I_HOUR_SECOND == in_type) || (T_I_MINUTE == in_type) ||
               (T_I_MINUTE_SECOND == in_type) || (T_I_SECOND == in_type);
    }

    constexpr int Plus(int in_left, int in_right)
    {
        if (IsChar(in_left) && IsChar(in_right))
        {
            // A long operand makes the result long; otherwise the left operand decides. CHAR with
            // VARCHAR therefore gives CHAR, but VARCHAR with CHAR gives VARCHAR. Width is settled
            // separately, so CHAR with WVARCHAR gives WCHAR.
            const int kind = ((2 == CharKind(in_left)) || (2 == CharKind(in_right)))
                                 ? 2
                                 : CharKind(in_left);
            return CharType(kind, IsWide(in_left) || IsWide(in_right));
        }
        if (IsNumeric(in_left) && IsNumeric(in_right))
        {
            return ArithmeticNumeric(in_left, in_right);
        }
        // Applies in this order alone: DECIMAL plus VARCHAR is defined, while VARCHAR plus DECIMAL
        // falls through to NO_TYPE.
        if (IsExact(in_left) && (T_VARCHAR == in_right))
        {
            return T_DECIMAL;
        }
        // An integer may stand on either side of a TIMESTAMP or DATE. IsInteger keeps BIT out, and
        // TIME is not in the list, so TIME plus INTEGER has no result.
        for (int datetime : { T_TIMESTAMP, T_DATE })
        {
            if (((datetime == in_left) && IsInteger(in_right)) ||
                ((datetime == in_right) && IsInteger(in_left)))
            {
                return datetime;
            }
        }
        if (((T_TIMESTAMP == in_left) && IsInterval(in_right)) ||
            ((T_TIMESTAMP == in_right) && IsInterval(in_left)))
        {
            return T_TIMESTAMP;
        }
        // Unlike TIMESTAMP, DATE and TIME must be the left operand here: DATE plus DAY gives DATE,
        // but DAY plus DATE has no result.
        if ((T_DATE == in_left) && IsDateInterval(in_right))
        {
            return T_DATE;
        }
        if ((T_TIME == in_left) && IsTimeInterval(in_right))
        {
            return T_TIME;
        }
        if (IsInterval(in_left) && IsInterval(in_right))
        {
            return IntervalUnion(in_left, in_right);
        }
        return NO_TYPE;
    }

    constexpr int Minus(int in_left, int in_right)
    {
        if (IsNumeric(in_left) && IsNumeric(in_right))
        {
            return ArithmeticNumeric(in_left, in_right);
        }
        // Subtraction needs the date or time on the left, so INTEGER minus TIMESTAMP is undefined
        // although their sum is not.
        if ((T_TIMESTAMP == in_left) && (IsInteger(in_right) || IsInterval(in_right)))
        {
            return T_TIMESTAMP;
        }
        if ((T_DATE == in_left) && (IsInteger(in_right) || IsDateInterval(in_right)))
        {
            return T_DATE;
        }
        if ((T_TIME == in_left) && IsTimeInterval(in_right))
        {
            return T_TIME;
        }
        // The difference of two points in time is a number, not an interval. DATE and TIMESTAMP
        // may be mixed, but TIME minus TIME has no result.
        if (((T_TIMESTAMP == in_left) || (T_DATE == in_left)) &&
            ((T_TIMESTAMP == in_right) || (T_DATE == in_right)))
        {
            return T_DOUBLE;
        }
        if (IsInterval(in_left) && IsInterval(in_right))
        {
            return IntervalUnion(in_left, in_right);
        }
        // Two single pairs that no wider rule covers. They are tied to the exact type and side:
        // CHAR minus TIMESTAMP, for instance, is undefined.
        if ((T_VARCHAR == in_left) && (T_TIMESTAMP == in_right))
        {
            return T_INTEGER;
        }
        if ((T_TIMESTAMP == in_left) && (T_CHAR == in_right))
        {
            return T_DOUBLE;
        }
        return NO_TYPE;
    }

    constexpr int Multiply(int in_left, int in_right)
    {
        if (IsNumeric(in_left) && IsNumeric(in_right))
        {
            return ArithmeticNumeric(in_left, in_right);
        }
        // Scaling keeps the interval's own type, whichever side the number is on. Two intervals
        // cannot be multiplied.
        if (IsNumeric(in_left) && IsInterval(in_right))
        {
            return in_right;
        }
        if (IsInterval(in_left) && IsNumeric(in_right))
        {
            return in_left;
        }
        return NO_TYPE;
    }

    constexpr int Divide(int in_left, int in_right)
    {
        // This one pair is removed before the general numeric rule, which would otherwise give
        // DOUBLE. BIT remains a valid divisor for the other numeric types.
        if ((T_DOUBLE == in_left) && (T_BIT == in_right))
        {
            return NO_TYPE;
        }
        if (IsNumeric(in_left) && IsNumeric(in_right))
        {
            return ArithmeticNumeric(in_left, in_right);
        }
        // An interval can be divided by a number but not the reverse, so this has no mirrored case
        // as in Multiply.
        if (IsInterval(in_left) && IsNumeric(in_right))
        {
            return in_left;
        }
        return NO_TYPE;
    }

    // The comparison types from lowest to highest: a pair that no earlier
    // rule decides compares in the higher of its two.
    constexpr int COMPARISON_ORDER[] = {
        T_CHAR,    T_VARCHAR, T_WCHAR, T_WVARCHAR, T_BIT,         T_TINYINT,      T_SMALLINT,
        T_INTEGER, T_BIGINT,  T_NUMERIC, T_DECIMAL, T_DOUBLE,     T_FLOAT,        T_REAL,
        T_LONGVARCHAR, T_WLONGVARCHAR, T_TIME, T_DATE, T_TIMESTAMP,
    };

    // Returns the position in COMPARISON_ORDER. Binary, interval and GUID types are absent from
    // that list, so Compare must deal with them before it asks for a rank.
    constexpr int ComparisonRank(int in_type)
    {
        for (int rank = 0; rank < static_cast<int>(sizeof(COMPARISON_ORDER) / sizeof(int)); ++rank)
        {
            if (COMPARISON_ORDER[rank] == in_type)
            {
                return rank;
            }
        }
        return NO_TYPE;
    }

    constexpr int Compare(int in_left, int in_right)
    {
        if (IsBinary(in_left) || IsBinary(in_right))
        {
            return NO_TYPE;
        }
        if (IsInterval(in_left) || IsInterval(in_right))
        {
            if (IsInterval(in_left) && IsInterval(in_right))
            {
                return IntervalUnion(in_left, in_right);
            }
            // A character operand is compared as the interval, but just when it is on the left. An
            // interval on the left with a character operand on the right is refused.
            return (IsChar(in_left) && IsInterval(in_right)) ? in_right : NO_TYPE;
        }
        if ((T_GUID == in_left) || (T_GUID == in_right))
        {
            const int other = (T_GUID == in_left) ? in_right : in_left;
            // A GUID compares with another GUID or with any character type, narrow or wide, and
            // the comparison is made as GUID.
            return ((T_GUID == other) || IsChar(other)) ? T_GUID : NO_TYPE;
        }
        // The restrictions on numbers depend on the side. TIMESTAMP on the left accepts DOUBLE
        // alone, whereas a number on the left reaches the ranking below and compares as TIMESTAMP,
        // except for FLOAT.
        if ((T_TIMESTAMP == in_left) && IsNumeric(in_right))
        {
            return (T_DOUBLE == in_right) ? T_TIMESTAMP : NO_TYPE;
        }
        if ((T_FLOAT == in_left) && (T_TIMESTAMP == in_right))
        {
            return NO_TYPE;
        }
        // INTEGER has rank 7 and DECIMAL rank 10, so they compare as DECIMAL in either order.
        // Equal ranks mean the same type, so it does not matter which side is returned.
        return (ComparisonRank(in_left) > ComparisonRank(in_right)) ? in_left : in_right;
    }

    // A relative width for ordering, from 0 for TINYINT to 3 for BIGINT, not a size in bytes.
    constexpr int IntegerWidth(int in_type)
    {
        return in_type - T_TINYINT;
    }

    constexpr int SetOperation(int in_left, int in_right)
    {
        if (IsChar(in_left) && IsChar(in_right))
        {
            // Set operations never yield a fixed-length character type: even CHAR with CHAR gives
            // VARCHAR. Here the order of the operands makes no difference, unlike in Plus.
            const int kind = ((2 == CharKind(in_left)) || (2 == CharKind(in_right))) ? 2 : 1;
            return CharType(kind, IsWide(in_left) || IsWide(in_right));
        }
        if (IsBinary(in_left) && IsBinary(in_right))
        {
            // The index order runs BINARY, VARBINARY, LONGVARBINARY, so the larger index is the
            // more general type.
            return (in_left > in_right) ? in_left : in_right;
        }
        // BIT is settled before the other numeric types and depends on the side: BIT with INTEGER
        // is refused, while INTEGER with BIT gives INTEGER.
        if (T_BIT == in_left)
        {
            return (T_BIT == in_right) ? T_BIT : NO_TYPE;
        }
        if (T_BIT == in_right)
        {
            if (IsInteger(in_left) || IsExact(in_left))
            {
                return in_left;
            }
            return IsApproximate(in_left) ? T_DOUBLE : NO_TYPE;
        }
        if (IsNumeric(in_left) && IsNumeric(in_right))
        {
            // Identical types keep their type, which has to be tested first: REAL with REAL stays
            // REAL, where the rules further down would give DOUBLE.
            if (in_left == in_right)
            {
                return in_left;
            }
            if (IsInteger(in_left) && IsInteger(in_right))
            {
                return (IntegerWidth(in_left) > IntegerWidth(in_right)) ? in_left : in_right;
            }
            if (IsInteger(in_left) || IsInteger(in_right))
            {
                const int other = IsInteger(in_left) ? in_right : in_left;
                // An integer yields to DECIMAL or NUMERIC as it is, so INTEGER with NUMERIC gives
                // NUMERIC. With an approximate type, even REAL, the result is DOUBLE.
                return IsExact(other) ? other : T_DOUBLE;
            }
            if ((T_DOUBLE == in_left) || (T_DOUBLE == in_right))
            {
                return T_DOUBLE;
            }
            // Two equal exact types have already returned, so this is DECIMAL mixed with NUMERIC.
            if (IsExact(in_left) && IsExact(in_right))
            {
                return T_DECIMAL;
            }
            if ((T_FLOAT == in_left) || (T_FLOAT == in_right))
            {
                // FLOAT with REAL; FLOAT with DECIMAL or NUMERIC.
                const int other = (T_FLOAT == in_left) ? in_right : in_left;
                return IsExact(other) ? T_FLOAT : T_DOUBLE;
            }
            // REAL with DECIMAL or NUMERIC.
            return T_DOUBLE;
        }
        const bool leftDatetime = (T_DATE == in_left) || (T_TIME == in_left) || (T_TIMESTAMP == in_left);
        const bool rightDatetime =
            (T_DATE == in_right) || (T_TIME == in_right) || (T_TIMESTAMP == in_right);
        if (leftDatetime && rightDatetime)
        {
            if (in_left == in_right)
            {
                return in_left;
            }
            // DATE with TIMESTAMP or TIME with TIMESTAMP widens to TIMESTAMP. DATE with TIME has
            // no common type.
            return ((T_TIMESTAMP == in_left) || (T_TIMESTAMP == in_right)) ? T_TIMESTAMP : NO_TYPE;
        }
        if (IsInterval(in_left) && IsInterval(in_right))
        {
            return IntervalUnion(in_left, in_right);
        }
        return ((T_GUID == in_left) && (T_GUID == in_right)) ? T_GUID : NO_TYPE;
    }

    struct ResultTable
    {
        vireo_int16 m_cells[TYPE_COUNT][TYPE_COUNT];
    };

    // The rule is a template argument, so each operation gets its own instance, which the
    // constexpr tables below evaluate during compilation. A rule must therefore stay a constant
    // expression for all 36 by 36 pairs.
    template <int (*Rule)(int, int)>
    constexpr ResultTable BuildTable()
    {
        // The braces zero the cells first, since a constexpr function may not leave a local
        // uninitialised before C++20. The loops then overwrite every one of them.
        ResultTable table{};
        for (int left = 0; left < TYPE_COUNT; ++left)
        {
            for (int right = 0; right < TYPE_COUNT; ++right)
            {
                const int result = Rule(left, right);
                table.m_cells[left][right] = (NO_TYPE == result) ? NO_RESULT : TYPE_CODES[result];
            }
        }
        return table;
    }

    constexpr ResultTable s_binaryPlusTableHybrid = BuildTable<Plus>();
    constexpr ResultTable s_binaryMinusTableHybrid = BuildTable<Minus>();
    constexpr ResultTable s_divisionTable = BuildTable<Divide>();
    constexpr ResultTable s_multiplicationTableHybrid = BuildTable<Multiply>();
    constexpr ResultTable s_booleanExprCoercionTableQIX = BuildTable<Compare>();
    constexpr ResultTable s_setOprTable = BuildTable<SetOperation>();

    // Indexed by AELookupTableCode; the set operations share one table.
    constexpr const ResultTable* TABLES[] = {
        &s_binaryPlusTableHybrid, &s_binaryMinusTableHybrid, &s_divisionTable,
        &s_multiplicationTableHybrid, &s_booleanExprCoercionTableQIX, &s_setOprTable,
        &s_setOprTable, &s_setOprTable,
    };

    // Counts the cells that hold a type, for the checks below. It notices pairs gained or lost,
    // but not a pair whose result changes from one type to another.
    constexpr int DefinedCells(const ResultTable& in_table)
    {
        int count = 0;
        for (int left = 0; left < TYPE_COUNT; ++left)
        {
            for (int right = 0; right < TYPE_COUNT; ++right)
            {
                count += (NO_RESULT != in_table.m_cells[left][right]) ? 1 : 0;
            }
        }
        return count;
    }

    // The number of pairs each operation defines.
    static_assert(299 == DefinedCells(s_binaryPlusTableHybrid), "binary plus");
    static_assert(246 == DefinedCells(s_binaryMinusTableHybrid), "binary minus");
    static_assert(229 == DefinedCells(s_divisionTable), "division");
    // With 10 numeric and 13 interval types, multiplication defines 10 x 10 + 10 x 13 + 13 x 10 =
    // 360 pairs. Division drops one of the three terms and the DOUBLE by BIT pair: 99 + 130 = 229.
    // A change to a rule that adds or removes pairs must update its count.
    static_assert(360 == DefinedCells(s_multiplicationTableHybrid), "multiplication");
    static_assert(551 == DefinedCells(s_booleanExprCoercionTableQIX), "comparison");
    static_assert(253 == DefinedCells(s_setOprTable), "set operations");

    // Maps an ODBC type code to its table index, or to NO_TYPE if the tables do not know it. The
    // older date-time codes share an index with the newer ones, so a lookup made with SQL_DATE can
    // answer SQL_TYPE_DATE.
    int IndexOfType(vireo_int16 in_type)
    {
        switch (in_type)
        {
            // The ODBC 2 date-time codes.
            case SQL_DATE:
                return T_DATE;
            case SQL_TIME:
                return T_TIME;
            case SQL_TIMESTAMP:
                return T_TIMESTAMP;
            default:
                for (int index = 0; index < TYPE_COUNT; ++index)
                {
                    if (TYPE_CODES[index] == in_type)
                    {
                        return index;
                    }
                }
                return NO_TYPE;
        }
    }

    vireo_wstring TypeName(vireo_int16 in_type)
    {
        return SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_type);
    }

    // Gives GetEntry an index that can be used as a subscript without a further check; an unknown
    // code ends in an exception that carries the type's name.
    int IndexOrRaise(vireo_int16 in_type)
    {
        const int index = IndexOfType(in_type);
        if (NO_TYPE == index)
        {
            LocalizableStringVecBuilder params(3);
            params.AddParameter(TypeName(in_type))
                .AddParameter(LOOKUP_TABLE_FILE, VIREO_NTS, ENC_UTF8)
                .AddParameter(__LINE__);
            SETHROW(SESqlErrorException(SE_ERR_INVALID_SQL_TYPE, std::move(params.GetParameters())));
        }
        return index;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // Gives the next larger type, whose signed range holds every unsigned value of the given one:
    // an unsigned SMALLINT reaches 65535, which needs INTEGER. BIGINT has no larger integer type
    // and moves to DECIMAL. Other types come back unchanged.
    vireo_int16 AESqlTypesLookupTable::WidenUnsigned(vireo_int16 in_type)
    {
        switch (in_type)
        {
            case SQL_TINYINT:
                return SQL_SMALLINT;
            case SQL_SMALLINT:
                return SQL_INTEGER;
            case SQL_INTEGER:
                return SQL_BIGINT;
            case SQL_BIGINT:
                return SQL_DECIMAL;
            default:
                return in_type;
        }
    }

    vireo_int16 AESqlTypesLookupTable::GetEntry(AELookupTableCode in_code, vireo_int16 in_leftType,
                                                bool in_isLeftUnsigned, vireo_int16 in_rightType,
                                                bool in_isRightUnsigned)
    {
        // Widening is needed just when the signs differ. For a union, unsigned INTEGER with signed
        // INTEGER becomes BIGINT with INTEGER and gives BIGINT; if both are unsigned, the result
        // is INTEGER.
        if (in_isLeftUnsigned != in_isRightUnsigned)
        {
            if (in_isLeftUnsigned)
            {
                in_leftType = WidenUnsigned(in_leftType);
            }
            else
            {
                in_rightType = WidenUnsigned(in_rightType);
            }
        }
        const int left = IndexOrRaise(in_leftType);
        const int right = IndexOrRaise(in_rightType);
        const int code = static_cast<int>(in_code);
        // The code is a subscript into TABLES, so it is checked before use. A new operation needs
        // both an entry there and a place within these bounds.
        if ((code < AE_LTC_PLUS) || (code > AE_LTC_INTERSECT))
        {
            SE_THROW_INVALID_ARG(LOOKUP_TABLE_FILE);
        }
        const vireo_int16 result = TABLES[code]->m_cells[left][right];
        if (NO_RESULT == result)
        {
            // The message names the types as they were looked up, so an unsigned INTEGER that was
            // widened appears as BIGINT.
            LocalizableStringVecBuilder params(3);
            params.AddParameter(TypeName(in_leftType))
                .AddParameter(TypeName(in_rightType))
                .AddParameter(GetStringForLUTCode(in_code));
            SETHROW(SESqlErrorException(SE_ERR_INCOMP_BINARY_OPERAND_TYPES,
                                        std::move(params.GetParameters())));
        }
        return result;
    }

    vireo_int16 AESqlTypesLookupTable::GetEntry(AELookupTableCode in_code,
                                                const SqlTypeMetadata& in_left,
                                                const SqlTypeMetadata& in_right)
    {
        return GetEntry(in_code, in_left.GetSqlType(), in_left.IsUnsigned(), in_right.GetSqlType(),
                        in_right.IsUnsigned());
    }

    // Translates arithmetic and set operation codes to operator identifiers, and throws for a code
    // without one.
    SEOperatorID AESqlTypesLookupTable::LUTCodeToOperatorID(AELookupTableCode in_code)
    {
        switch (in_code)
        {
            case AE_LTC_PLUS:
                return SE_OP_ADD;
            case AE_LTC_MINUS:
                return SE_OP_SUBTRACT;
            case AE_LTC_DIVIDE:
                return SE_OP_DIVIDE;
            case AE_LTC_MULTIPLY:
                return SE_OP_MULTIPLY;
            case AE_LTC_UNION:
                return SE_OP_UNION;
            case AE_LTC_EXCEPT:
                return SE_OP_EXCEPT;
            case AE_LTC_INTERSECT:
                return SE_OP_INTERSECT;
            default:
                // AE_LTC_BOOLEAN has no operator.
                SE_THROW_INVALID_ARG(LOOKUP_TABLE_FILE);
        }
    }

    // Supplies the operation's name for the incompatible-operands error in GetEntry. Unlike
    // LUTCodeToOperatorID, it covers comparison too, since a comparison can fail in that way.
    vireo_wstring AESqlTypesLookupTable::GetStringForLUTCode(AELookupTableCode in_code)
    {
        switch (in_code)
        {
            case AE_LTC_PLUS:
                return SE_ADD_STR;
            case AE_LTC_MINUS:
                return SE_SUBTRACT_STR;
            case AE_LTC_DIVIDE:
                return SE_DIVIDE_STR;
            case AE_LTC_MULTIPLY:
                return SE_MULTIPLY_STR;
            case AE_LTC_BOOLEAN:
                return SE_BOOLEAN_STR;
            case AE_LTC_UNION:
                return SE_UNION_STR;
            case AE_LTC_EXCEPT:
                return SE_EXCEPT_STR;
            case AE_LTC_INTERSECT:
                return SE_INTERSECT_STR;
            default:
                SE_THROW_INVALID_ARG(LOOKUP_TABLE_FILE);
        }
    }
}
}
