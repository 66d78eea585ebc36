// The BIT, exact, integer and approximate rows of the SQL-to-SQL table, but
// for their interval cells: numbers into text, binary data and each other.

#include <type_traits>

#include "Support/TypedDataWrapper/Conversions/ApproxNumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitCvt.h"
#include "Support/TypedDataWrapper/Conversions/DoubleToSingleCvt.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMaxCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMinCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToQIXExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToQIXExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToWCharCvt.h"
#include "Support/TypedDataWrapper/SqlToSqlTableBuilders.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
namespace
{
    using namespace SqlToSqlTable;

    // The text and binary cells every number row has, 39 to 48.
    template <typename TextCvt, typename WideTextCvt, typename BitTarget, typename V,
              typename Flags = WithoutFlags>
    void FillTextAndBinaryCells(Table io_table, ZUZType in_row)
    {
        // Flags reaches only the two text builders; the BIT and binary ones below are built
        // without it. The cells add up to 3 narrow, 3 wide, 1 BIT and 3 binary, the ten from 39 to
        // 48.
        PutRange(io_table, in_row, ZUZ_SQL_CHAR, ZUZ_SQL_LONGVARCHAR,
                 &SqlToSqlBuilder<TextCvt, Flags>);
        PutRange(io_table, in_row, ZUZ_SQL_WCHAR, ZUZ_SQL_WLONGVARCHAR,
                 &SqlToSqlBuilder<WideTextCvt, Flags>);
        Put(io_table, in_row, ZUZ_SQL_BIT, &SqlToSqlBuilder<BitTarget>);
        // V has to be the type in which the row's values are held, because the binary form is
        // taken from that fixed-size value.
        PutRange(io_table, in_row, ZUZ_SQL_BINARY, ZUZ_SQL_LONGVARBINARY,
                 &SqlToSqlBuilder<FixedToBinaryCvt<V>>);
    }

    // One integer into another: only the bounds that a value of S can cross
    // are checked.
    template <typename S, typename D>
    SqlToSqlConverterBuilder IntegerToIntegerBuilder()
    {
        // The tests run in order and the first match wins. The choice is made at compile time, and
        // what comes back is a builder's address, so no converter is created while the table is
        // filled.
        if constexpr (std::is_same<S, D>::value)
        {
            return &SqlToSqlBuilder<IdentFixedLenCvt<S>>;
        }
        else if constexpr (std::is_signed<S>::value && (sizeof(D) < sizeof(S)))
        {
            // A signed source into a narrower target can miss at both ends: from a 16-bit source
            // into an unsigned 8-bit target, 300 is too large and -5 too small. This test has to
            // precede the next one, which also matches that pair but looks at the lower bound
            // alone and would let 300 through.
            return &SqlToSqlBuilder<NumToNumRangeCvt<S, D>>;
        }
        else if constexpr (std::is_signed<S>::value && std::is_unsigned<D>::value)
        {
            // The target is at least as wide here, so only negative values fail: 32767 fits an
            // unsigned 16-bit target, -1 does not.
            return &SqlToSqlBuilder<NumToNumMinCvt<S, D>>;
        }
        else if constexpr (std::is_unsigned<S>::value &&
                           ((sizeof(D) < sizeof(S)) ||
                            (std::is_signed<D>::value && (sizeof(D) == sizeof(S)))))
        {
            // An unsigned source is never below the target's range, so the upper bound is enough.
            // At equal width a signed target has half the positive range: 65535 does not fit a
            // signed 16-bit integer, whose largest value is 32767.
            return &SqlToSqlBuilder<NumToNumMaxCvt<S, D>>;
        }
        else
        {
            // What is left cannot fail: a signed source into a signed target at least as wide, or
            // an unsigned source into a wider target or an unsigned one of equal width.
            return &SqlToSqlBuilder<NumToNumCvt<S, D>>;
        }
    }

    // S is the value type of in_row. It selects every converter in the row, so the two arguments
    // have to belong together.
    template <typename S>
    void FillIntegerRow(Table io_table, ZUZType in_row)
    {
        // Signedness changes only the two text converters; the BIT and binary cells are the same
        // in both branches.
        if constexpr (std::is_signed<S>::value)
        {
            FillTextAndBinaryCells<NumToCharCvt<S>, NumToWCharCvt<S>, NumToBitCvt<S>, S>(io_table,
                                                                                         in_row);
        }
        else
        {
            FillTextAndBinaryCells<UNumToCharCvt<S>, UNumToWCharCvt<S>, NumToBitCvt<S>, S>(
                io_table, in_row);
        }
        PutRange(io_table, in_row, ZUZ_SQL_NUMERIC, ZUZ_SQL_DECIMAL,
                 &SqlToSqlBuilder<NumToQIXExactNumCvt<S>>);
        ForEach<IntegerTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            // The parentheses call the chooser now, and the builder address it returns is what
            // goes into the table.
            Put(io_table, in_row, H::CODE, IntegerToIntegerBuilder<S, typename H::Type>());
        });
        ForEach<ApproximateTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            // No range check is needed, as even the largest unsigned 64-bit value, about 1.8e19,
            // is far below the float limit of about 3.4e38. Digits can still be lost: a float
            // cannot hold 16777217.
            Put(io_table, in_row, H::CODE, &SqlToSqlBuilder<NumToNumCvt<S, typename H::Type>>);
        });
    }

    // REAL (F float) or FLOAT and DOUBLE (F double).
    template <typename F>
    void FillApproximateRow(Table io_table, ZUZType in_row)
    {
        FillTextAndBinaryCells<ApproxNumToCharCvt<F>, ApproxNumToWCharCvt<F>,
                               ApproxNumToBitCvt<F>, F>(io_table, in_row);
        PutRange(io_table, in_row, ZUZ_SQL_NUMERIC, ZUZ_SQL_DECIMAL,
                 &SqlToSqlBuilder<NumToQIXExactNumCvt<F>>);
        // The chooser for integer pairs does not apply here, because it compares sizes. A 4-byte
        // float reaches about 3.4e38, far beyond any 8-byte integer, so every integer target takes
        // the approximate converter.
        ForEach<IntegerTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            Put(io_table, in_row, H::CODE,
                &SqlToSqlBuilder<ApproxNumToNumCvt<F, typename H::Type>>);
        });
        if constexpr (std::is_same<F, float>::value)
        {
            Put(io_table, in_row, ZUZ_SQL_REAL, &SqlToSqlBuilder<IdentFixedLenCvt<float>>);
            // Every float is exactly representable as a double, so the plain converter is enough.
            PutRange(io_table, in_row, ZUZ_SQL_FLOAT, ZUZ_SQL_DOUBLE,
                     &SqlToSqlBuilder<NumToNumCvt<float, double>>);
        }
        else
        {
            // Narrowing can fail where widening cannot: 1e300 is a valid double but lies beyond
            // the float range. Hence a converter of its own.
            Put(io_table, in_row, ZUZ_SQL_REAL, &SqlToSqlBuilder<DoubleToSingleCvt>);
            // FLOAT and DOUBLE share their representation.
            PutRange(io_table, in_row, ZUZ_SQL_FLOAT, ZUZ_SQL_DOUBLE,
                     &SqlToSqlBuilder<IdentFixedLenCvt<double>>);
        }
    }

    // Apart from BIT into BIT, every cell is BitCvt instantiated on the target's value type. The
    // binary cells use it too, in place of FixedToBinaryCvt, which is why this row does not go
    // through FillTextAndBinaryCells.
    void FillBitRow(Table io_table)
    {
        PutRange(io_table, ZUZ_SQL_BIT, ZUZ_SQL_CHAR, ZUZ_SQL_LONGVARCHAR,
                 &SqlToSqlBuilder<BitCvt<char*>>);
        PutRange(io_table, ZUZ_SQL_BIT, ZUZ_SQL_WCHAR, ZUZ_SQL_WLONGVARCHAR,
                 &SqlToSqlBuilder<BitCvt<wchar_t*>>);
        Put(io_table, ZUZ_SQL_BIT, ZUZ_SQL_BIT, &SqlToSqlBuilder<IdentFixedLenCvt<unsigned char>>);
        PutRange(io_table, ZUZ_SQL_BIT, ZUZ_SQL_BINARY, ZUZ_SQL_LONGVARBINARY,
                 &SqlToSqlBuilder<BitCvt<unsigned char*>>);
        PutRange(io_table, ZUZ_SQL_BIT, ZUZ_SQL_NUMERIC, ZUZ_SQL_DECIMAL,
                 &SqlToSqlBuilder<BitCvt<ZUZExactNumericType>>);
        ForEach<NumberTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            Put(io_table, ZUZ_SQL_BIT, H::CODE, &SqlToSqlBuilder<BitCvt<typename H::Type>>);
        });
    }

    // Not a template, unlike the integer and approximate rows: NUMERIC and DECIMAL have the same
    // value type, so only the row code varies.
    void FillExactRow(Table io_table, ZUZType in_row)
    {
        FillTextAndBinaryCells<QIXExactNumToCharCvt, QIXExactNumToWCharCvt,
                               NumToBitCvt<ZUZExactNumericType>, ZUZExactNumericType,
                               WithNumericTextFlags>(io_table, in_row);
        // Equal type codes do not allow a plain copy here as they do in the other rows, since
        // source and target can still differ in precision and scale. A value with scale 2, such as
        // 123.45, has to be adjusted for a target with scale 1.
        PutRange(io_table, in_row, ZUZ_SQL_NUMERIC, ZUZ_SQL_DECIMAL,
                 &SqlToSqlBuilder<QIXExactNumToQIXExactNumCvt>);
        ForEach<NumberTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            Put(io_table, in_row, H::CODE,
                &SqlToSqlBuilder<QIXExactNumToNumCvt<typename H::Type>>);
        });
    }
}

namespace SqlToSqlTable
{
    // Each helper writes only to the row it is given, so the order of the passes is free. The
    // exact pass needs just the type code, while the integer and approximate passes also hand over
    // the value type.
    void FillNumberRows(Table io_table)
    {
        FillBitRow(io_table);
        ForEach<ExactTypes>([&](auto in_held) { FillExactRow(io_table, decltype(in_held)::CODE); });
        ForEach<IntegerTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            FillIntegerRow<typename H::Type>(io_table, H::CODE);
        });
        ForEach<ApproximateTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            FillApproximateRow<typename H::Type>(io_table, H::CODE);
        });
    }
}
}
}
