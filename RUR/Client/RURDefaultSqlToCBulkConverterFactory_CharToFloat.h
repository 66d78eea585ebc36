#ifndef VIREO_RUR_CLIENT_RURDEFAULTSQLTOCBULKCONVERTERFACTORY_CHARTOFLOAT_H
#define VIREO_RUR_CLIENT_RURDEFAULTSQLTOCBULKCONVERTERFACTORY_CHARTOFLOAT_H

#include <sqltypes.h>

#include <type_traits>

#include "RUR/IConnection.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AutoPtr.h"
#include "Support/ISqlToCBulkConverter.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToCharIdentEncCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToFromWCharCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlApproxNumToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlBinaryToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlBitToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCharToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCommonToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlFixedToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntegerToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlNumericToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlVariableToCFunctor.h"
#include "Support/TypedDataWrapper/SqlToCBulkConverter.h"
#include "Support/TypedDataWrapper/SqlToCCharConverterChoice.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"
#include "Support/vireo_wstring.h"

// The bulk builders of the SQL types CHAR to FLOAT: one constexpr list of the
// supported (SQL type, C type) pairs with what each pair's functor carries,
// and one builder body that reads it.
namespace Vireo
{
namespace RUR
{
namespace Impl
{
    // What a builder copies into the functor of its pair, read from the two
    // metadata (and, for the number-text flags, from the connection) once.
    enum BulkState : vireo_uint8
    {
        BULK_NO_PAIR = 0,
        BULK_NO_STATE,
        BULK_CAPACITY,                   // the C capacity
        BULK_SOURCE_ENCODING,            // the SQL encoding
        BULK_TARGET_ENCODING,            // the C encoding
        BULK_PRECISION_AND_SCALE,        // of the C numeric structure
        BULK_FRACTION_PRECISION,         // the C precision
        BULK_SOURCE_ENCODING_AND_FRACTION_PRECISION,
        BULK_LEADING_PRECISION,          // the C interval leading precision
        BULK_LEADING_AND_SECONDS_PRECISION,
        // The builders with conversion settings.
        BULK_NUMERIC_TO_TEXT,            // the connection's two number-text flags
        BULK_NUMERIC_TO_WIDE_TEXT,       // the C encoding, then the two flags
        BULK_WIDE_TEXT_TO_NUMERIC,       // the SQL encoding, the C scale and precision
        BULK_BIT_BINARY_TO_WIDE_TEXT,    // the driver manager's encoding, the capacity
        BULK_INTEGER_TO_WIDE_TEXT,       // the capacity, the C encoding
        BULK_TEXT_TO_INTERVAL,           // the leading and the seconds precision
        BULK_WIDE_TEXT_TO_INTERVAL,      // the same and the SQL encoding
        // Character data into C CHAR and WCHAR: chosen by the two encodings.
        BULK_CHARACTER
    };

    // Whether a pair's functor converts in its call operator or derives from
    // SqlToCFunctorHelper.
    enum BulkForm : vireo_uint8
    {
        BULK_PLAIN = 0,
        BULK_HELPER
    };

    // A rectangle of pairs (SQL rows by C columns, both inclusive) that share
    // a state and a form.
    struct BulkPairs
    {
        BulkState m_state;
        BulkForm m_form;
        vireo_uint8 m_sqlFirst;
        vireo_uint8 m_sqlLast;
        vireo_uint8 m_cFirst;
        vireo_uint8 m_cLast;
    };

    // The big integers are copied into SQLBIGINT buffers, on both widths.
    static_assert(8 == sizeof(SQLBIGINT), "C SBIGINT and UBIGINT hold 8 bytes");

    // Every supported pair of the SQL types 39 to 60, once.
    constexpr BulkPairs CHAR_TO_FLOAT_BULK_PAIRS[] = {
        // CHAR, VARCHAR and LONGVARCHAR; only LONGVARCHAR reaches C LONG (15).
        {BULK_NO_STATE, BULK_HELPER, 39, 41, 1, 1},
        {BULK_NO_STATE, BULK_HELPER, 39, 41, 5, 14},
        {BULK_NO_STATE, BULK_HELPER, 41, 41, 15, 15},
        {BULK_NO_STATE, BULK_HELPER, 39, 41, 16, 19},
        {BULK_NO_STATE, BULK_HELPER, 39, 41, 34, 34},
        {BULK_CAPACITY, BULK_PLAIN, 39, 41, 3, 3},
        {BULK_PRECISION_AND_SCALE, BULK_PLAIN, 39, 41, 4, 4},
        {BULK_FRACTION_PRECISION, BULK_PLAIN, 39, 41, 20, 20},
        {BULK_TEXT_TO_INTERVAL, BULK_PLAIN, 39, 41, 21, 33},
        // WCHAR, WVARCHAR and WLONGVARCHAR.
        {BULK_SOURCE_ENCODING, BULK_HELPER, 42, 44, 1, 1},
        {BULK_SOURCE_ENCODING, BULK_HELPER, 42, 44, 5, 14},
        {BULK_SOURCE_ENCODING, BULK_HELPER, 42, 44, 16, 19},
        {BULK_SOURCE_ENCODING, BULK_HELPER, 42, 44, 34, 34},
        {BULK_CAPACITY, BULK_PLAIN, 42, 44, 3, 3},
        {BULK_WIDE_TEXT_TO_NUMERIC, BULK_HELPER, 42, 44, 4, 4},
        {BULK_SOURCE_ENCODING_AND_FRACTION_PRECISION, BULK_PLAIN, 42, 44, 20, 20},
        {BULK_WIDE_TEXT_TO_INTERVAL, BULK_PLAIN, 42, 44, 21, 33},
        // Character data into character buffers.
        {BULK_CHARACTER, BULK_PLAIN, 39, 44, 0, 0},
        {BULK_CHARACTER, BULK_PLAIN, 39, 44, 2, 2},
        // BIT.
        {BULK_CAPACITY, BULK_HELPER, 45, 45, 0, 0},
        {BULK_CAPACITY, BULK_HELPER, 45, 45, 3, 17},
        {BULK_NO_STATE, BULK_PLAIN, 45, 45, 1, 1},
        {BULK_BIT_BINARY_TO_WIDE_TEXT, BULK_PLAIN, 45, 45, 2, 2},
        // BINARY, VARBINARY and LONGVARBINARY: C CHAR, WCHAR and BINARY only.
        {BULK_CAPACITY, BULK_PLAIN, 46, 48, 0, 0},
        {BULK_CAPACITY, BULK_PLAIN, 46, 48, 3, 3},
        {BULK_BIT_BINARY_TO_WIDE_TEXT, BULK_PLAIN, 46, 48, 2, 2},
        // NUMERIC and DECIMAL; no C LONG (15).
        {BULK_NUMERIC_TO_TEXT, BULK_PLAIN, 49, 50, 0, 0},
        {BULK_NO_STATE, BULK_PLAIN, 49, 50, 1, 1},
        {BULK_NUMERIC_TO_WIDE_TEXT, BULK_PLAIN, 49, 50, 2, 2},
        {BULK_CAPACITY, BULK_PLAIN, 49, 50, 3, 3},
        {BULK_NO_STATE, BULK_PLAIN, 49, 50, 5, 14},
        {BULK_NO_STATE, BULK_PLAIN, 49, 50, 16, 17},
        // The integers into C CHAR, WCHAR, BINARY and NUMERIC.
        {BULK_CAPACITY, BULK_PLAIN, 51, 58, 0, 0},
        {BULK_INTEGER_TO_WIDE_TEXT, BULK_PLAIN, 51, 58, 2, 2},
        {BULK_CAPACITY, BULK_PLAIN, 51, 58, 3, 3},
        // The integers into C BIT, the C integers, FLOAT and DOUBLE: a copy or
        // a widening is plain, a cast that may overflow goes through the
        // helper.
        {BULK_NO_STATE, BULK_PLAIN, 51, 58, 1, 1},
        {BULK_NO_STATE, BULK_PLAIN, 51, 58, 16, 17},
        // C TINYINT (7) takes a tiny integer as signed: a copy from STINYINT,
        // a checked cast from UTINYINT.
        {BULK_NO_STATE, BULK_PLAIN, 51, 51, 5, 5},
        {BULK_NO_STATE, BULK_PLAIN, 51, 51, 7, 8},
        {BULK_NO_STATE, BULK_PLAIN, 51, 51, 10, 10},
        {BULK_NO_STATE, BULK_PLAIN, 51, 51, 12, 13},
        {BULK_NO_STATE, BULK_PLAIN, 51, 51, 15, 15},
        {BULK_NO_STATE, BULK_HELPER, 51, 51, 6, 6},
        {BULK_NO_STATE, BULK_HELPER, 51, 51, 9, 9},
        {BULK_NO_STATE, BULK_HELPER, 51, 51, 11, 11},
        {BULK_NO_STATE, BULK_HELPER, 51, 51, 14, 14},
        {BULK_NO_STATE, BULK_HELPER, 52, 52, 5, 5},
        {BULK_NO_STATE, BULK_HELPER, 52, 52, 7, 7},
        {BULK_NO_STATE, BULK_PLAIN, 52, 52, 6, 6},
        {BULK_NO_STATE, BULK_PLAIN, 52, 52, 8, 15},
        {BULK_NO_STATE, BULK_HELPER, 53, 53, 5, 7},
        {BULK_NO_STATE, BULK_PLAIN, 53, 53, 8, 8},
        {BULK_NO_STATE, BULK_HELPER, 53, 53, 9, 9},
        {BULK_NO_STATE, BULK_PLAIN, 53, 53, 10, 10},
        {BULK_NO_STATE, BULK_HELPER, 53, 53, 11, 11},
        {BULK_NO_STATE, BULK_PLAIN, 53, 53, 12, 13},
        {BULK_NO_STATE, BULK_HELPER, 53, 53, 14, 14},
        {BULK_NO_STATE, BULK_PLAIN, 53, 53, 15, 15},
        {BULK_NO_STATE, BULK_HELPER, 54, 54, 5, 7},
        {BULK_NO_STATE, BULK_PLAIN, 54, 54, 8, 9},
        {BULK_NO_STATE, BULK_HELPER, 54, 54, 10, 10},
        {BULK_NO_STATE, BULK_PLAIN, 54, 54, 11, 11},
        {BULK_NO_STATE, BULK_HELPER, 54, 54, 12, 12},
        {BULK_NO_STATE, BULK_PLAIN, 54, 54, 13, 15},
        {BULK_NO_STATE, BULK_HELPER, 55, 55, 5, 7},
        {BULK_NO_STATE, BULK_PLAIN, 55, 55, 8, 8},
        {BULK_NO_STATE, BULK_HELPER, 55, 55, 9, 12},
        {BULK_NO_STATE, BULK_PLAIN, 55, 55, 13, 13},
        {BULK_NO_STATE, BULK_HELPER, 55, 55, 14, 14},
        {BULK_NO_STATE, BULK_PLAIN, 55, 55, 15, 15},
        {BULK_NO_STATE, BULK_HELPER, 56, 56, 5, 7},
        {BULK_NO_STATE, BULK_PLAIN, 56, 56, 8, 9},
        {BULK_NO_STATE, BULK_HELPER, 56, 56, 10, 13},
        {BULK_NO_STATE, BULK_PLAIN, 56, 56, 14, 14},
        {BULK_NO_STATE, BULK_HELPER, 56, 56, 15, 15},
        {BULK_NO_STATE, BULK_HELPER, 57, 57, 5, 7},
        {BULK_NO_STATE, BULK_PLAIN, 57, 57, 8, 8},
        {BULK_NO_STATE, BULK_HELPER, 57, 57, 9, 15},
        {BULK_NO_STATE, BULK_HELPER, 58, 58, 5, 8},
        {BULK_NO_STATE, BULK_PLAIN, 58, 58, 9, 9},
        {BULK_NO_STATE, BULK_HELPER, 58, 58, 10, 15},
        // REAL and FLOAT.
        {BULK_NO_STATE, BULK_PLAIN, 59, 60, 0, 1},
        {BULK_TARGET_ENCODING, BULK_PLAIN, 59, 60, 2, 2},
        {BULK_CAPACITY, BULK_PLAIN, 59, 60, 3, 3},
        {BULK_NO_STATE, BULK_PLAIN, 59, 60, 5, 17},
        // Every number into C NUMERIC.
        {BULK_PRECISION_AND_SCALE, BULK_PLAIN, 49, 60, 4, 4},
        // The single-field C intervals carry the leading precision; only
        // INTERVAL SECOND from an exact or approximate numeric also the
        // seconds precision.
        {BULK_LEADING_PRECISION, BULK_PLAIN, 45, 45, 21, 21},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 45, 45, 25, 25},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 45, 45, 28, 28},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 45, 45, 30, 32},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 51, 58, 21, 21},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 51, 58, 25, 25},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 51, 58, 28, 28},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 51, 58, 30, 32},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 49, 50, 21, 21},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 49, 50, 25, 25},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 49, 50, 28, 28},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 49, 50, 30, 30},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 49, 50, 32, 32},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 59, 60, 21, 21},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 59, 60, 25, 25},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 59, 60, 28, 28},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 59, 60, 30, 30},
        {BULK_LEADING_PRECISION, BULK_PLAIN, 59, 60, 32, 32},
        {BULK_LEADING_AND_SECONDS_PRECISION, BULK_PLAIN, 49, 50, 31, 31},
        {BULK_LEADING_AND_SECONDS_PRECISION, BULK_PLAIN, 59, 60, 31, 31},
        // The C intervals of several fields refuse every value of BIT and of
        // the numbers; SINTEGER has no C INTERVAL MINUTE TO SECOND (29).
        {BULK_NO_STATE, BULK_PLAIN, 45, 45, 22, 24},
        {BULK_NO_STATE, BULK_PLAIN, 45, 45, 26, 27},
        {BULK_NO_STATE, BULK_PLAIN, 45, 45, 29, 29},
        {BULK_NO_STATE, BULK_PLAIN, 45, 45, 33, 33},
        {BULK_NO_STATE, BULK_PLAIN, 49, 60, 22, 24},
        {BULK_NO_STATE, BULK_PLAIN, 49, 60, 26, 27},
        {BULK_NO_STATE, BULK_PLAIN, 49, 54, 29, 29},
        {BULK_NO_STATE, BULK_PLAIN, 56, 60, 29, 29},
        {BULK_NO_STATE, BULK_PLAIN, 49, 60, 33, 33},
    };

    const int CHAR_TO_FLOAT_FIRST_SQL_TYPE = Support::ZUZ_SQL_CHAR;
    const int CHAR_TO_FLOAT_LAST_SQL_TYPE = Support::ZUZ_SQL_FLOAT;
    const int CHAR_TO_FLOAT_SQL_ROWS = CHAR_TO_FLOAT_LAST_SQL_TYPE - CHAR_TO_FLOAT_FIRST_SQL_TYPE + 1;
    // Builders stand only in the columns of the C types.
    const int BULK_C_COLUMNS = Support::ZUZ_C_CUSTOM + 1;

    struct BulkPairTable
    {
        BulkState m_states[CHAR_TO_FLOAT_SQL_ROWS][BULK_C_COLUMNS];
        BulkForm m_forms[CHAR_TO_FLOAT_SQL_ROWS][BULK_C_COLUMNS];
    };

    // A pair listed twice, or outside the range, stops the build.
    constexpr BulkPairTable MakeCharToFloatBulkPairTable()
    {
        BulkPairTable table{};
        for (const BulkPairs& pairs : CHAR_TO_FLOAT_BULK_PAIRS)
        {
            for (int sqlType = pairs.m_sqlFirst; sqlType <= pairs.m_sqlLast; ++sqlType)
            {
                for (int cType = pairs.m_cFirst; cType <= pairs.m_cLast; ++cType)
                {
                    if ((sqlType < CHAR_TO_FLOAT_FIRST_SQL_TYPE) ||
                        (CHAR_TO_FLOAT_LAST_SQL_TYPE < sqlType) || (Support::ZUZ_C_GUID < cType))
                    {
                        throw "a bulk pair outside the range";
                    }
                    const int row = sqlType - CHAR_TO_FLOAT_FIRST_SQL_TYPE;
                    if (BULK_NO_PAIR != table.m_states[row][cType])
                    {
                        throw "a bulk pair listed twice";
                    }
                    table.m_states[row][cType] = pairs.m_state;
                    table.m_forms[row][cType] = pairs.m_form;
                }
            }
        }
        return table;
    }

    constexpr BulkPairTable CHAR_TO_FLOAT_BULK_PAIR_TABLE = MakeCharToFloatBulkPairTable();

    // BULK_NO_PAIR for every pair without a converter, codes out of range
    // included.
    constexpr BulkState GetCharToFloatBulkState(int in_sqlType, int in_cType)
    {
        return ((in_sqlType < CHAR_TO_FLOAT_FIRST_SQL_TYPE) ||
                (CHAR_TO_FLOAT_LAST_SQL_TYPE < in_sqlType) || (in_cType < 0) ||
                (BULK_C_COLUMNS <= in_cType))
                   ? BULK_NO_PAIR
                   : CHAR_TO_FLOAT_BULK_PAIR_TABLE
                         .m_states[in_sqlType - CHAR_TO_FLOAT_FIRST_SQL_TYPE][in_cType];
    }

    constexpr BulkForm GetCharToFloatBulkForm(int in_sqlType, int in_cType)
    {
        return (BULK_NO_PAIR == GetCharToFloatBulkState(in_sqlType, in_cType))
                   ? BULK_PLAIN
                   : CHAR_TO_FLOAT_BULK_PAIR_TABLE
                         .m_forms[in_sqlType - CHAR_TO_FLOAT_FIRST_SQL_TYPE][in_cType];
    }

    // The pairs of one state (and one form, unless any form counts).
    constexpr int CountCharToFloatBulkPairs(BulkState in_state, int in_form = -1)
    {
        int count = 0;
        for (int row = 0; row < CHAR_TO_FLOAT_SQL_ROWS; ++row)
        {
            for (int cType = 0; cType < BULK_C_COLUMNS; ++cType)
            {
                if ((in_state == CHAR_TO_FLOAT_BULK_PAIR_TABLE.m_states[row][cType]) &&
                    ((in_form < 0) || (in_form == CHAR_TO_FLOAT_BULK_PAIR_TABLE.m_forms[row][cType])))
                {
                    ++count;
                }
            }
        }
        return count;
    }

    constexpr int CountCharToFloatBulkPairs()
    {
        return CHAR_TO_FLOAT_SQL_ROWS * BULK_C_COLUMNS - CountCharToFloatBulkPairs(BULK_NO_PAIR);
    }

    static_assert(614 == CountCharToFloatBulkPairs(), "the supported pairs");
    static_assert(206 == CountCharToFloatBulkPairs(BULK_NO_STATE, BULK_PLAIN), "stateless plain");
    static_assert(102 == CountCharToFloatBulkPairs(BULK_NO_STATE, BULK_HELPER), "stateless helper");
    static_assert(32 == CountCharToFloatBulkPairs(BULK_CAPACITY, BULK_PLAIN), "capacity plain");
    static_assert(16 == CountCharToFloatBulkPairs(BULK_CAPACITY, BULK_HELPER), "capacity helper");
    static_assert(48 == CountCharToFloatBulkPairs(BULK_SOURCE_ENCODING, BULK_HELPER), "source encoding");
    static_assert(2 == CountCharToFloatBulkPairs(BULK_TARGET_ENCODING), "target encoding");
    static_assert(15 == CountCharToFloatBulkPairs(BULK_PRECISION_AND_SCALE), "precision and scale");
    static_assert(3 == CountCharToFloatBulkPairs(BULK_FRACTION_PRECISION), "fraction precision");
    static_assert(3 == CountCharToFloatBulkPairs(BULK_SOURCE_ENCODING_AND_FRACTION_PRECISION),
                  "source encoding and fraction precision");
    static_assert(74 == CountCharToFloatBulkPairs(BULK_LEADING_PRECISION), "leading precision");
    static_assert(4 == CountCharToFloatBulkPairs(BULK_LEADING_AND_SECONDS_PRECISION),
                  "leading and seconds precision");
    static_assert(2 == CountCharToFloatBulkPairs(BULK_NUMERIC_TO_TEXT), "settings group 1");
    static_assert(2 == CountCharToFloatBulkPairs(BULK_NUMERIC_TO_WIDE_TEXT), "settings group 2");
    static_assert(3 == CountCharToFloatBulkPairs(BULK_WIDE_TEXT_TO_NUMERIC), "settings group 3");
    static_assert(4 == CountCharToFloatBulkPairs(BULK_BIT_BINARY_TO_WIDE_TEXT), "settings group 4");
    static_assert(8 == CountCharToFloatBulkPairs(BULK_INTEGER_TO_WIDE_TEXT), "settings group 5");
    static_assert(39 == CountCharToFloatBulkPairs(BULK_TEXT_TO_INTERVAL), "settings group 6");
    static_assert(39 == CountCharToFloatBulkPairs(BULK_WIDE_TEXT_TO_INTERVAL), "settings group 7");
    static_assert(12 == CountCharToFloatBulkPairs(BULK_CHARACTER), "the character cells");

    // The functor type of a pair.
    struct RURSqlToCBulkConverterFunctorMap
    {
        template <Support::ZUZType S, Support::ZUZType C>
        using Functor = Support::SqlToCFunctor<S, C>;
    };

    // The converter class over a functor type.
    struct RURSqlToCBulkConverterWrapperMap
    {
        template <typename F>
        using Converter = Support::SqlToCBulkConverter<F, false>;
    };

    // Stores what the state names into a new converter's functor, in the
    // order listed; a capacity goes through the converter, which keeps it to
    // check every call against.
    template <BulkState State, typename Converter>
    void FillBulkState(Converter& io_converter, IConnection& in_connection,
                       const Support::SqlTypeMetadata& in_sqlMetadata,
                       const Support::SqlCTypeMetadata& in_cMetadata)
    {
        auto& functor = io_converter.GetFunctor();
        (void)functor;
        (void)in_connection;
        (void)in_sqlMetadata;
        (void)in_cMetadata;
        if constexpr (BULK_CAPACITY == State)
        {
            io_converter.SetBuiltCapacity(Support::GetSqlToCCapacity(in_cMetadata));
            if constexpr (std::is_base_of<Support::SqlVariableToBinaryFunctor,
                                          std::decay_t<decltype(functor)>>::value)
            {
                functor.m_isNegativeLengthTruncation = false;
            }
        }
        else if constexpr (BULK_SOURCE_ENCODING == State)
        {
            functor.m_sourceEncoding = in_sqlMetadata.GetEncoding();
        }
        else if constexpr (BULK_TARGET_ENCODING == State)
        {
            functor.m_targetEncoding = in_cMetadata.GetEncoding();
        }
        else if constexpr (BULK_PRECISION_AND_SCALE == State)
        {
            functor.m_targetPrecision = in_cMetadata.GetPrecision();
            functor.m_targetScale = in_cMetadata.GetScale();
        }
        else if constexpr (BULK_FRACTION_PRECISION == State)
        {
            functor.m_targetPrecision = in_cMetadata.GetPrecision();
        }
        else if constexpr (BULK_SOURCE_ENCODING_AND_FRACTION_PRECISION == State)
        {
            functor.m_sourceEncoding = in_sqlMetadata.GetEncoding();
            functor.m_targetPrecision = in_cMetadata.GetPrecision();
        }
        else if constexpr (BULK_LEADING_PRECISION == State)
        {
            functor.m_leadingPrecision = in_cMetadata.GetIntervalPrecision();
        }
        else if constexpr (BULK_LEADING_AND_SECONDS_PRECISION == State)
        {
            functor.m_leadingPrecision = in_cMetadata.GetIntervalPrecision();
            functor.m_targetPrecision = in_cMetadata.GetPrecision();
        }
        else if constexpr ((BULK_NUMERIC_TO_TEXT == State) || (BULK_NUMERIC_TO_WIDE_TEXT == State))
        {
            if constexpr (BULK_NUMERIC_TO_WIDE_TEXT == State)
            {
                functor.m_targetEncoding = in_cMetadata.GetEncoding();
            }
            // The connection the factory belongs to decides, whatever flags
            // source the column's metadata names.
            functor.m_keepLeadingZero = in_connection.ShouldNumericToStringKeepLeadingZero();
            functor.m_truncateZero = in_connection.ShouldNumericToStringTruncateZero();
        }
        else if constexpr (BULK_WIDE_TEXT_TO_NUMERIC == State)
        {
            functor.m_sourceEncoding = in_sqlMetadata.GetEncoding();
            functor.m_targetScale = in_cMetadata.GetScale();
            functor.m_targetPrecision = in_cMetadata.GetPrecision();
        }
        else if constexpr (BULK_BIT_BINARY_TO_WIDE_TEXT == State)
        {
            // SQLWCHAR data as the driver manager passes it now, whatever the
            // binding says.
            functor.m_targetEncoding = Support::vireo_wstring::GetDriverManagerEncoding();
            io_converter.SetBuiltCapacity(Support::GetSqlToCCapacity(in_cMetadata));
        }
        else if constexpr (BULK_INTEGER_TO_WIDE_TEXT == State)
        {
            io_converter.SetBuiltCapacity(Support::GetSqlToCCapacity(in_cMetadata));
            functor.m_targetEncoding = in_cMetadata.GetEncoding();
        }
        else if constexpr (BULK_TEXT_TO_INTERVAL == State)
        {
            // The literal parser stays unmade until a value needs it.
            functor.m_leadingPrecision = in_cMetadata.GetIntervalPrecision();
            functor.m_targetPrecision = in_cMetadata.GetPrecision();
        }
        else if constexpr (BULK_WIDE_TEXT_TO_INTERVAL == State)
        {
            functor.m_leadingPrecision = in_cMetadata.GetIntervalPrecision();
            functor.m_sourceEncoding = in_sqlMetadata.GetEncoding();
            functor.m_targetPrecision = in_cMetadata.GetPrecision();
        }
        else
        {
            static_assert(BULK_NO_STATE == State, "every state is filled above");
        }
    }

    // The bulk builder of the pair (S, C): a new converter over the pair's
    // functor with the state of its pair copied in, owned by the caller and
    // never null. If a setting throws, the converter goes with it. The
    // boolean argument is true for every builder of the system. Character
    // data into character buffers is chosen by its two encodings, as single
    // values choose it: an identity copy, an optimized pair or the general
    // converter.
    template <bool B, Support::ZUZType S, Support::ZUZType C, typename FunctorMap,
              typename WrapperMap, template <int> class IdentityFunctor, typename GeneralFunctor>
    class SqlToCBulkBuilderFuncGenerator
    {
    public:
        static Support::AutoPtr<Support::ISqlToCBulkConverter> Builder(
            IConnection& in_connection, const Support::SqlTypeMetadata& in_sqlMetadata,
            const Support::SqlCTypeMetadata& in_cMetadata)
        {
            constexpr BulkState state = GetCharToFloatBulkState(S, C);
            static_assert(BULK_NO_PAIR != state, "the pair has no bulk converter");
            if constexpr (BULK_CHARACTER == state)
            {
                (void)in_connection;
                return Support::AutoPtr<Support::ISqlToCBulkConverter>(
                    Support::CreateSqlToCCharConverter<WrapperMap::template Converter,
                                                       IdentityFunctor, GeneralFunctor,
                                                       Support::ISqlToCBulkConverter>(
                        in_sqlMetadata, in_cMetadata, [](auto& io_converter, SQLLEN in_capacity) {
                            io_converter.SetBuiltCapacity(in_capacity);
                        }));
            }
            else
            {
                typedef typename FunctorMap::template Functor<S, C> F;
                typedef typename WrapperMap::template Converter<F> Converter;
                static_assert(std::is_base_of<Support::SqlToCFunctorHelper<F, S, C>, F>::value ==
                                  (BULK_HELPER == GetCharToFloatBulkForm(S, C)),
                              "the functor has the form its pair lists");
                static_assert(Support::Impl::HasBuildTimeCapacity<F>::value ==
                                  ((BULK_CAPACITY == state) ||
                                   (BULK_BIT_BINARY_TO_WIDE_TEXT == state) ||
                                   (BULK_INTEGER_TO_WIDE_TEXT == state)),
                              "exactly the capacity states bound the functor by a capacity");

                Support::AutoPtr<Converter> converter(new Converter());
                FillBulkState<state>(*converter, in_connection, in_sqlMetadata, in_cMetadata);
                return Support::AutoPtr<Support::ISqlToCBulkConverter>(converter.Relinquish());
            }
        }
    };

    // The builder of every pair of this range.
    template <Support::ZUZType S, Support::ZUZType C>
    using CharToFloatBulkBuilder =
        SqlToCBulkBuilderFuncGenerator<true, S, C, RURSqlToCBulkConverterFunctorMap,
                                       RURSqlToCBulkConverterWrapperMap,
                                       Support::CharToCharIdentEncCvtFunctor,
                                       Support::CharToFromWCharCvtFunctor>;

    // The builder of a pair of the range, fixed when the system is built;
    // null for a pair without one.
    SqlToCBulkBuilderFunc GetCharToFloatBulkBuilder(int in_sqlType, int in_cType);
}
}
}

#endif
