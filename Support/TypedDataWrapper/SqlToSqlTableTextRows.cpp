// The character rows of the SQL-to-SQL table, 39 to 44: text read into every
// type, and text written in another encoding.

#include <type_traits>

#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/Conversions/CharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToGuidCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentVarLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"
#include "Support/TypedDataWrapper/SqlToSqlTableBuilders.h"

namespace Vireo
{
namespace Support
{
namespace
{
    using namespace SqlToSqlTable;

    // Every pair of character types: a byte copy when the two encodings are
    // one (CHAR into WVARCHAR too), else a transcoder by the source's width.
    AutoPtr<ISqlToSqlConverter> SqlToSqlIdentCharCvtBuilder(const SqlTypeMetadata& in_source,
                                                            const SqlTypeMetadata& in_target,
                                                            IConversionFlagsSource* /* in_flags */)
    {
        // The encodings are known only from the metadata, so the choice is made when a converter
        // is built, not when the table is filled. This test has to come first: the width test
        // below looks at the source alone and would transcode text that already has the right
        // encoding.
        if (in_source.GetEncoding() == in_target.GetEncoding())
        {
            return AutoPtr<ISqlToSqlConverter>(new IdentVarLenCvt());
        }
        // Only the source's width picks the transcoder. The wide one therefore also serves narrow
        // targets, and the narrow one below also serves wide targets.
        if (in_source.IsWideCharacterType())
        {
            return AutoPtr<ISqlToSqlConverter>(new WCharToWCharCvt<wchar_t*>());
        }
        return AutoPtr<ISqlToSqlConverter>(new CharToCharCvt<unsigned char*>());
    }

    // The parser of an integer target of value type N, narrow or wide.
    template <typename T, typename N>
    using IntegerParser =
        typename std::conditional<std::is_same<T, char*>::value, CharToNumCvt<N>,
                                  WCharToNumCvt<N>>::type;

    // The approximate counterpart of IntegerParser, with F float or double. In both aliases any T
    // other than char* selects the wide parser, so T has to be exactly char* or wchar_t*. The
    // parser that is not selected is only named, not instantiated.
    template <typename T, typename F>
    using ApproximateParser =
        typename std::conditional<std::is_same<T, char*>::value, CharToApproxNumCvt<F>,
                                  WCharToApproxNumCvt<F>>::type;

    // The literal reader of narrow (T char*) or wide (T wchar_t*) text.
    template <typename T>
    struct Literal
    {
        // Binds T and leaves the interval code open, so that PutEach can supply one code per cell.
        template <ZUZType TARGET>
        using Into = CharToIntervalCvt<T, TARGET>;
    };

    // A row of narrow (T char*) or wide (T wchar_t*) text.
    template <typename T>
    void FillCharacterRow(Table io_table, ZUZType in_row)
    {
        // A single range spans the narrow and wide targets, because the builder itself compares
        // the encodings. It is also put directly, without SqlToSqlBuilder, since which converter
        // it creates depends on the metadata it is given.
        PutRange(io_table, in_row, ZUZ_SQL_CHAR, ZUZ_SQL_WLONGVARCHAR,
                 &SqlToSqlIdentCharCvtBuilder);
        Put(io_table, in_row, ZUZ_SQL_BIT, &SqlToSqlBuilder<CharToBitCvt<T>>);
        PutRange(io_table, in_row, ZUZ_SQL_BINARY, ZUZ_SQL_LONGVARBINARY,
                 &SqlToSqlBuilder<VarLenToBinCvt<T>>);
        // The value type is the same for NUMERIC and DECIMAL, so one reader covers both and T is
        // its only parameter.
        PutRange(io_table, in_row, ZUZ_SQL_NUMERIC, ZUZ_SQL_DECIMAL,
                 &SqlToSqlBuilder<CharToExactNumCvt<T>>);
        ForEach<IntegerTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            // T picks the narrow or wide parser and H::Type the integer it produces, so each cell
            // gets its own instantiation.
            Put(io_table, in_row, H::CODE,
                &SqlToSqlBuilder<IntegerParser<T, typename H::Type>>);
        });
        ForEach<ApproximateTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            Put(io_table, in_row, H::CODE,
                &SqlToSqlBuilder<ApproximateParser<T, typename H::Type>>);
        });
        // The date, time and timestamp targets have separate readers, so each is put on its own
        // and not as a range.
        Put(io_table, in_row, ZUZ_SQL_TYPE_DATE, &SqlToSqlBuilder<CharToDateCvt<T>>);
        Put(io_table, in_row, ZUZ_SQL_TYPE_TIME, &SqlToSqlBuilder<CharToTimeCvt<T>>);
        Put(io_table, in_row, ZUZ_SQL_TYPE_TIMESTAMP, &SqlToSqlBuilder<CharToTimestampCvt<T>>);
        // One literal reader per interval type.
        PutEach<Literal<T>::template Into, ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_DAY_TO_HOUR,
                ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, ZUZ_SQL_INTERVAL_DAY_TO_SECOND,
                ZUZ_SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE,
                ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE,
                ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ZUZ_SQL_INTERVAL_MONTH,
                ZUZ_SQL_INTERVAL_SECOND, ZUZ_SQL_INTERVAL_YEAR,
                ZUZ_SQL_INTERVAL_YEAR_TO_MONTH>(io_table, in_row);
        Put(io_table, in_row, ZUZ_SQL_GUID, &SqlToSqlBuilder<CharToGuidCvt<T>>);
    }
}

namespace SqlToSqlTable
{
    // The row code and T have to agree: the three narrow rows read char* and the three wide ones
    // wchar_t*. Nothing checks the pairing, and a code moved to the other list would have its text
    // read at the wrong character width.
    void FillCharacterRows(Table io_table)
    {
        for (const ZUZType row : {ZUZ_SQL_CHAR, ZUZ_SQL_VARCHAR, ZUZ_SQL_LONGVARCHAR})
        {
            FillCharacterRow<char*>(io_table, row);
        }
        // Only the text-to-text cells consult the encoding at build time. All other cells of these
        // rows are fixed to wide input by the template argument chosen here.
        for (const ZUZType row : {ZUZ_SQL_WCHAR, ZUZ_SQL_WVARCHAR, ZUZ_SQL_WLONGVARCHAR})
        {
            FillCharacterRow<wchar_t*>(io_table, row);
        }
    }
}
}
}
