/*
 * Fills the table that maps a pair of SQL type and C type to the function building its converter.
 * InitializeSqlToCConverterTable stores function pointers only; no converter exists until a stored
 * builder is called with the metadata of both sides. Character data going into character buffers
 * uses one builder that looks at the encodings, while the other cells use an instance of
 * QixSqlToCDefaultBuilder for their exact pair. That template takes its state from the shape
 * table, so a pair must have a shape there before it can be given a cell here.
 */
#include "Support/SqlConverterFactory.h"

#include <algorithm>
#include <type_traits>

#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToCharIdentEncCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlApproxNumToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlBinaryToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlBitToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToFromWCharCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCharToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/OptimizedSqlToCEncodingConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCommonToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlDateTimeToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlFixedToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlGuidToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntegerToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntervalToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlNumericToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlVariableToCFunctor.h"
#include "Support/TypedDataWrapper/Conversions/QixSqlToCConverter.h"
#include "Support/TypedDataWrapper/SqlToCBuilderShapes.h"
#include "Support/TypedDataWrapper/SqlToCCharConverterChoice.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The builder of every default cell: a converter over the pair's own
        // functor with the state its shape lists copied in once.
        template <ZUZType S, ZUZType C>
        class QixSqlToCDefaultBuilder
        {
        public:
            // Creates the converter, copies the shape's state, adds the digit limit for exact
            // numerics and hands over ownership, in that order. It is static and has the signature
            // of a table entry, so its address can be stored directly. The type codes are fixed by
            // the template arguments, and the metadata supplies only lengths, encodings,
            // precisions, scale and flags; metadata of another type would not change which functor
            // runs. The flags source may be null, as CopyState checks it before use.
            static AutoPtr<ISqlToCConverter> Builder(const SqlTypeMetadata& in_sqlMetadata,
                                                     const SqlCTypeMetadata& in_cMetadata,
                                                     IConversionFlagsSource* in_flags)
            {
                // Looked up by the compiler, since the result selects a template argument below.
                // For S = 49 and C = 4 the table gives 18, so the functor receives source
                // precision, target precision and target scale.
                constexpr int shape = SqlToCShapes::GetShape(S, C);
                // Turns a cell registered below without a rectangle in SHAPE_CELLS into a compile
                // error. Without it shape 0 would be accepted, SHAPE_FIELDS[0] is 0, and the
                // converter would run with none of its state filled in. It cannot notice a pair
                // given the wrong nonzero shape, so check the rectangle when adding a cell.
                static_assert(0 != shape, "the pair has no default builder");
                // The functor is a separate type for each pair, so two cells of one shape still
                // run their own conversion code; the shape decides only what is copied.
                typedef QixSqlToCConverter<SqlToCFunctor<S, C>> Converter;
                // Held as the concrete type, not as ISqlToCConverter, because the steps below need
                // the functor and the setters of this very converter. The holder also frees the
                // converter if one of those steps throws.
                AutoPtr<Converter> converter(new Converter());
                // The mask is a template argument, so each builder contains only the copying steps
                // of its shape. All later conversions by this converter use the values copied now;
                // nothing here refreshes them.
                SqlToCShapes::CopyState<SqlToCShapes::SHAPE_FIELDS[shape]>(
                    *converter, in_sqlMetadata, in_cMetadata, in_flags);
                // Depends on the SQL type alone, so every cell of an exact numeric row gets the
                // limit, whatever its C type, text and binary included. For other SQL types the
                // block is dropped at compile time.
                if constexpr (Impl::IsExactNumericSqlType(S))
                {
                    // A decimal of no known precision holds any value.
                    const vireo_int32 scale = in_sqlMetadata.GetScale();
                    // The limit is the number of digits before the decimal point: precision 10 and
                    // scale 2 give 8. Precision 5 and scale 5 give 0, a real limit that differs
                    // from -1. The cast keeps the subtraction signed, so precision 3 and scale 5
                    // give -2, which max raises to 0; an unsigned difference would wrap to a huge
                    // limit, and a negative one could be mistaken for -1. The scale is passed on
                    // in both cases.
                    converter->SetWholeDigitLimit(
                        in_sqlMetadata.IsWidestDecimal()
                            ? -1
                            : std::max(0, static_cast<vireo_int32>(in_sqlMetadata.GetPrecision()) - scale),
                        scale);
                }
                // Gives up the concrete holder's ownership at the moment the interface holder
                // takes it, so exactly one holder frees the converter.
                return AutoPtr<ISqlToCConverter>(converter.Relinquish());
            }
        };

        // Character data into C CHAR or WCHAR: the converter follows the two
        // encodings alone, never the type codes or the flags.
        AutoPtr<ISqlToCConverter> SqlToCIdentCharCvtBuilder(const SqlTypeMetadata& in_sqlMetadata,
                                                            const SqlCTypeMetadata& in_cMetadata,
                                                            IConversionFlagsSource* /* in_flags */)
        {
            // The default builder cannot serve these cells, because their shape is 0 and because
            // the functor type is known only at run time, once both encodings have been read. The
            // choice goes from an identity copy through the optimized pairs to
            // CharToFromWCharCvtFunctor, which takes any two encodings. The result is a plain
            // pointer that this function must own, so it goes straight into the holder. Since
            // there is always a general converter to fall back on, the holder is never empty.
            return AutoPtr<ISqlToCConverter>(
                CreateSqlToCCharConverter<QixSqlToCConverter, CharToCharIdentEncCvtFunctor,
                                          CharToFromWCharCvtFunctor, ISqlToCConverter>(
                    in_sqlMetadata, in_cMetadata, [](auto& io_converter, SQLLEN in_capacity) {
                        // Called for the identity copy only, which is why the capacity is stored
                        // here and not for the other two choices. The parameter is auto because
                        // the copies for code units of 1, 2 and 4 bytes are different converter
                        // types.
                        io_converter.GetFunctor().m_targetLength = in_capacity;
                    }));
        }
    }

    // Writes only the cells named below and never clears the others, so the caller must have set
    // the table to whatever it uses for an unsupported pair. The table needs a row for each SQL
    // type code used here, as a row is found by the code itself. The flags source is ignored at
    // this stage; each builder gets one when it is called. Running this twice stores the same
    // pointers again. A new family needs its rectangles in SHAPE_CELLS as well as its cells here.
    void InitializeSqlToCConverterTable(IConversionFlagsSource* /* in_flags */,
                                        SqlToCConverterBuilder (*io_table)[ZUZ_TYPE_COUNT])
    {
        // Character data into character buffers.
        for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_WLONGVARCHAR; ++sqlType)
        {
            // The loop relies on the six character types having adjacent codes, 39 to 44 in the
            // shape table. A type inserted between them would get this builder as well. One
            // function can fill all twelve cells because it takes nothing from the type codes.
            io_table[sqlType][ZUZ_C_CHAR] = &SqlToCIdentCharCvtBuilder;
            // Narrow sources may go into wide buffers and wide sources into narrow ones; the
            // encodings in the metadata, not the column, decide whether units are copied or
            // converted.
            io_table[sqlType][ZUZ_C_WCHAR] = &SqlToCIdentCharCvtBuilder;
        }
        // Each family of functors adds its pairs below, one block per family:
        //     io_table[S][C] = &QixSqlToCDefaultBuilder<S, C>::Builder;

        // Integers into C text, BIT, NUMERIC, the C integers, FLOAT and DOUBLE,
        // and their refusal by the C intervals of several fields. SQL INTEGER
        // into C INTERVAL MINUTE TO SECOND has no cell.
#define VIREO_INTEGER_CELL(S, C) io_table[S][C] = &QixSqlToCDefaultBuilder<S, C>::Builder;
// Fills one integer row, but not all of it: the single-field intervals and C BINARY are added by
// later blocks. The second argument is itself the name of a macro, applied to S near the end, so a
// row can include or leave out the minute-to-second cell without a copy of the whole list.
// VIREO_C_INTEGER_TYPES likewise receives the cell macro and applies it to the C integers.
#define VIREO_INTEGER_ROW(S, MINUTE_TO_SECOND)                                                    \
    VIREO_INTEGER_CELL(S, ZUZ_C_CHAR)                                                            \
    VIREO_INTEGER_CELL(S, ZUZ_C_BIT)                                                             \
    VIREO_INTEGER_CELL(S, ZUZ_C_WCHAR)                                                           \
    VIREO_INTEGER_CELL(S, ZUZ_C_NUMERIC)                                                         \
    VIREO_C_INTEGER_TYPES(VIREO_INTEGER_CELL, S)                                                 \
    VIREO_INTEGER_CELL(S, ZUZ_C_FLOAT)                                                           \
    VIREO_INTEGER_CELL(S, ZUZ_C_DOUBLE)                                                          \
    VIREO_INTEGER_CELL(S, ZUZ_C_INTERVAL_DAY_TO_HOUR)                                            \
    VIREO_INTEGER_CELL(S, ZUZ_C_INTERVAL_DAY_TO_MINUTE)                                          \
    VIREO_INTEGER_CELL(S, ZUZ_C_INTERVAL_DAY_TO_SECOND)                                          \
    VIREO_INTEGER_CELL(S, ZUZ_C_INTERVAL_HOUR_TO_MINUTE)                                         \
    VIREO_INTEGER_CELL(S, ZUZ_C_INTERVAL_HOUR_TO_SECOND)                                         \
    MINUTE_TO_SECOND(S)                                                                          \
    VIREO_INTEGER_CELL(S, ZUZ_C_INTERVAL_YEAR_TO_MONTH)
// Passed by name and expanded only inside the row macro, where S is known. It takes one argument
// because the C type is fixed.
#define VIREO_INTEGER_MINUTE_TO_SECOND_CELL(S) VIREO_INTEGER_CELL(S, ZUZ_C_INTERVAL_MINUTE_TO_SECOND)
// Expands to nothing, so the cell keeps whatever the caller's table held. The shape table has the
// same gap: its rectangles for column 29 cover rows 51 to 54 and 56 to 58. Using the other macro
// for SINTEGER would therefore stop at the static_assert, and filling the cell means changing both
// places.
#define VIREO_INTEGER_NO_CELL(S)
        // The rows expand to plain assignments to io_table, so they work only inside this
        // function. All eight integer types share most shapes: text cells get the target length,
        // wide text also the buffer's encoding, and C NUMERIC the target precision and scale.
        VIREO_INTEGER_ROW(ZUZ_SQL_STINYINT, VIREO_INTEGER_MINUTE_TO_SECOND_CELL)
        VIREO_INTEGER_ROW(ZUZ_SQL_UTINYINT, VIREO_INTEGER_MINUTE_TO_SECOND_CELL)
        VIREO_INTEGER_ROW(ZUZ_SQL_SSMALLINT, VIREO_INTEGER_MINUTE_TO_SECOND_CELL)
        VIREO_INTEGER_ROW(ZUZ_SQL_USMALLINT, VIREO_INTEGER_MINUTE_TO_SECOND_CELL)
        VIREO_INTEGER_ROW(ZUZ_SQL_SINTEGER, VIREO_INTEGER_NO_CELL)
        VIREO_INTEGER_ROW(ZUZ_SQL_UINTEGER, VIREO_INTEGER_MINUTE_TO_SECOND_CELL)
        VIREO_INTEGER_ROW(ZUZ_SQL_SBIGINT, VIREO_INTEGER_MINUTE_TO_SECOND_CELL)
        VIREO_INTEGER_ROW(ZUZ_SQL_UBIGINT, VIREO_INTEGER_MINUTE_TO_SECOND_CELL)
#undef VIREO_INTEGER_NO_CELL
#undef VIREO_INTEGER_MINUTE_TO_SECOND_CELL
#undef VIREO_INTEGER_ROW
#undef VIREO_INTEGER_CELL

        // NUMERIC and DECIMAL into text, numbers, numeric structures and the
        // single-field intervals; the multi-field intervals refuse every value.
        const auto addExactNumericCells = [io_table](auto in_sqlType) {
            // The SQL type arrives as the type of the argument, not as its value, because S must
            // be a compile-time constant to serve as a template argument. A plain ZUZType
            // parameter could not be used that way. The lambda copies the table pointer, so its
            // writes still land in the caller's table.
            constexpr ZUZType S = decltype(in_sqlType)::value;
            // Shape 9: the functor receives the two numeric flags, for the leading zero and for
            // truncating zeros, but neither a target length nor an encoding from CopyState.
            io_table[S][ZUZ_C_CHAR] = &QixSqlToCDefaultBuilder<S, ZUZ_C_CHAR>::Builder;
            // Shape 8 adds the buffer's own encoding to the same flags, so the two text cells
            // follow the same zero rules when given the same flags sources.
            io_table[S][ZUZ_C_WCHAR] = &QixSqlToCDefaultBuilder<S, ZUZ_C_WCHAR>::Builder;
            // Shape 1, so nothing is copied into the functor; what the converter learns from the
            // metadata is the digit limit and the scale.
            io_table[S][ZUZ_C_BIT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_BIT>::Builder;
            // Shape 18 copies the source precision and the precision and scale of the target. The
            // source scale is not part of any shape; it reaches the converter through
            // SetWholeDigitLimit.
            io_table[S][ZUZ_C_NUMERIC] = &QixSqlToCDefaultBuilder<S, ZUZ_C_NUMERIC>::Builder;
            // The eleven integer cells and the two floating ones that follow are columns 5 to 17
            // of one rectangle, {1, 49, 50, 5, 17}. They copy no state, so a new C type among them
            // needs nothing beyond its functor, its cell and a place in that rectangle.
            io_table[S][ZUZ_C_STINYINT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_STINYINT>::Builder;
            io_table[S][ZUZ_C_UTINYINT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_UTINYINT>::Builder;
            // The codes without a sign in their name have cells of their own. A cell belongs to
            // one exact code, so filling the signed and unsigned ones would leave this one unset;
            // the same goes for SHORT and LONG below.
            io_table[S][ZUZ_C_TINYINT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_TINYINT>::Builder;
            io_table[S][ZUZ_C_SBIGINT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_SBIGINT>::Builder;
            io_table[S][ZUZ_C_UBIGINT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_UBIGINT>::Builder;
            io_table[S][ZUZ_C_SSHORT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_SSHORT>::Builder;
            io_table[S][ZUZ_C_USHORT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_USHORT>::Builder;
            io_table[S][ZUZ_C_SHORT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_SHORT>::Builder;
            io_table[S][ZUZ_C_SLONG] = &QixSqlToCDefaultBuilder<S, ZUZ_C_SLONG>::Builder;
            io_table[S][ZUZ_C_ULONG] = &QixSqlToCDefaultBuilder<S, ZUZ_C_ULONG>::Builder;
            io_table[S][ZUZ_C_LONG] = &QixSqlToCDefaultBuilder<S, ZUZ_C_LONG>::Builder;
            // Approximate targets take no precision or scale from the C description, unlike C
            // NUMERIC, so they share the stateless shape of the integers.
            io_table[S][ZUZ_C_FLOAT] = &QixSqlToCDefaultBuilder<S, ZUZ_C_FLOAT>::Builder;
            io_table[S][ZUZ_C_DOUBLE] = &QixSqlToCDefaultBuilder<S, ZUZ_C_DOUBLE>::Builder;
            // The six single-field intervals have shape 11, 16 | 256 = 272: the leading precision
            // and the precision of the C description. Both describe the target, so the same number
            // may suit one bound buffer and not another, and the converter must be built with that
            // buffer's metadata.
            io_table[S][ZUZ_C_INTERVAL_YEAR] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_YEAR>::Builder;
            io_table[S][ZUZ_C_INTERVAL_MONTH] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_MONTH>::Builder;
            io_table[S][ZUZ_C_INTERVAL_DAY] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_DAY>::Builder;
            io_table[S][ZUZ_C_INTERVAL_HOUR] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_HOUR>::Builder;
            io_table[S][ZUZ_C_INTERVAL_MINUTE] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_MINUTE>::Builder;
            // Takes the same two values as the other five single-field intervals; the builder
            // makes no special case for seconds.
            io_table[S][ZUZ_C_INTERVAL_SECOND] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_SECOND>::Builder;
            // The seven intervals of several fields are filled although they refuse every value. A
            // builder in the cell means a converter can be created and the refusal comes from its
            // functor, whereas an unset cell would leave no converter at all. They copy no
            // precision, having no value to fit.
            io_table[S][ZUZ_C_INTERVAL_DAY_TO_HOUR] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_DAY_TO_HOUR>::Builder;
            io_table[S][ZUZ_C_INTERVAL_DAY_TO_MINUTE] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_DAY_TO_MINUTE>::Builder;
            io_table[S][ZUZ_C_INTERVAL_DAY_TO_SECOND] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_DAY_TO_SECOND>::Builder;
            io_table[S][ZUZ_C_INTERVAL_HOUR_TO_MINUTE] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_HOUR_TO_MINUTE>::Builder;
            io_table[S][ZUZ_C_INTERVAL_HOUR_TO_SECOND] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_HOUR_TO_SECOND>::Builder;
            io_table[S][ZUZ_C_INTERVAL_MINUTE_TO_SECOND] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_MINUTE_TO_SECOND>::Builder;
            // Ends the thirteen intervals and brings the row to 30 cells: two for text, BIT,
            // NUMERIC, eleven integers, two floating types and the intervals. C BINARY is added
            // further down; the date, time, timestamp and GUID columns get nothing.
            io_table[S][ZUZ_C_INTERVAL_YEAR_TO_MONTH] =
                &QixSqlToCDefaultBuilder<S, ZUZ_C_INTERVAL_YEAR_TO_MONTH>::Builder;
        };
        // The argument is an empty object that only carries the type code, so the call
        // instantiates the lambda body and the 30 builders for NUMERIC.
        addExactNumericCells(std::integral_constant<ZUZType, ZUZ_SQL_NUMERIC>());
        // DECIMAL repeats the NUMERIC cells with builders of its own, because its functors are
        // separate types. Both rows lie in the same rectangles of the shape table, 49 to 50, so a
        // change of shape for one should split the rectangle if the other is to stay as it is.
        addExactNumericCells(std::integral_constant<ZUZType, ZUZ_SQL_DECIMAL>());

        // Dates, times, timestamps and GUIDs into C text and structures, and
        // every value but BIT into C BINARY. DATE has no C TIME cell and TIME
        // no C DATE cell.
#define VIREO_DATETIME_CELL(S, C) io_table[S][C] = &QixSqlToCDefaultBuilder<S, C>::Builder;
        // Text cells here differ in the state they need. DATE into CHAR copies nothing, while TIME
        // and TIMESTAMP take the source precision and their own flag for a zero fraction, and GUID
        // takes the target length. The BINARY cells that follow all copy the target length, by
        // shape 3, as BIT does by shape 4 in its own block. From here to the end each block
        // defines its cell macro, uses it and undefines it, so the names stay local; each cell
        // still passes through the static_assert, so gaps in SHAPE_CELLS and in these lists must
        // match.
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_DATE, ZUZ_C_CHAR)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_DATE, ZUZ_C_WCHAR)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_DATE)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_TIMESTAMP)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_TIME, ZUZ_C_CHAR)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_TIME, ZUZ_C_WCHAR)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIME)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIMESTAMP)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_CHAR)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_WCHAR)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_DATE)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIME)
        VIREO_DATETIME_CELL(ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIMESTAMP)
        VIREO_DATETIME_CELL(ZUZ_SQL_GUID, ZUZ_C_CHAR)
        VIREO_DATETIME_CELL(ZUZ_SQL_GUID, ZUZ_C_WCHAR)
        VIREO_DATETIME_CELL(ZUZ_SQL_GUID, ZUZ_C_GUID)
#define VIREO_BINARY_CELL(S) VIREO_DATETIME_CELL(S, ZUZ_C_BINARY)
        VIREO_BINARY_CELL(ZUZ_SQL_CHAR)
        VIREO_BINARY_CELL(ZUZ_SQL_VARCHAR)
        VIREO_BINARY_CELL(ZUZ_SQL_LONGVARCHAR)
        VIREO_BINARY_CELL(ZUZ_SQL_WCHAR)
        VIREO_BINARY_CELL(ZUZ_SQL_WVARCHAR)
        VIREO_BINARY_CELL(ZUZ_SQL_WLONGVARCHAR)
        VIREO_BINARY_CELL(ZUZ_SQL_BINARY)
        VIREO_BINARY_CELL(ZUZ_SQL_VARBINARY)
        VIREO_BINARY_CELL(ZUZ_SQL_LONGVARBINARY)
        VIREO_BINARY_CELL(ZUZ_SQL_NUMERIC)
        VIREO_BINARY_CELL(ZUZ_SQL_DECIMAL)
        VIREO_BINARY_CELL(ZUZ_SQL_STINYINT)
        VIREO_BINARY_CELL(ZUZ_SQL_UTINYINT)
        VIREO_BINARY_CELL(ZUZ_SQL_SSMALLINT)
        VIREO_BINARY_CELL(ZUZ_SQL_USMALLINT)
        VIREO_BINARY_CELL(ZUZ_SQL_SINTEGER)
        VIREO_BINARY_CELL(ZUZ_SQL_UINTEGER)
        VIREO_BINARY_CELL(ZUZ_SQL_SBIGINT)
        VIREO_BINARY_CELL(ZUZ_SQL_UBIGINT)
        VIREO_BINARY_CELL(ZUZ_SQL_REAL)
        VIREO_BINARY_CELL(ZUZ_SQL_FLOAT)
        VIREO_BINARY_CELL(ZUZ_SQL_DOUBLE)
        VIREO_BINARY_CELL(ZUZ_SQL_TYPE_DATE)
        VIREO_BINARY_CELL(ZUZ_SQL_TYPE_TIME)
        VIREO_BINARY_CELL(ZUZ_SQL_TYPE_TIMESTAMP)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_DAY)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_DAY_TO_HOUR)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_DAY_TO_SECOND)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_HOUR)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_MINUTE)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_MONTH)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_SECOND)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_YEAR)
        VIREO_BINARY_CELL(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH)
        VIREO_BINARY_CELL(ZUZ_SQL_GUID)
#undef VIREO_BINARY_CELL
#undef VIREO_DATETIME_CELL

        // Character data read as values: into C BIT, NUMERIC, the C integers,
        // FLOAT, DOUBLE, the date-time structures, the C intervals and GUID.
        // Only CHAR and LONGVARCHAR fill C LONG.
#define VIREO_CHAR_VALUE_CELL(S, C) io_table[S][C] = &QixSqlToCDefaultBuilder<S, C>::Builder;
#define VIREO_CHAR_VALUE_ROW(S)                                                                   \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_BIT)                                                          \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_NUMERIC)                                                      \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_STINYINT)                                                     \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_UTINYINT)                                                     \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_TINYINT)                                                      \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_SBIGINT)                                                      \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_UBIGINT)                                                      \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_SSHORT)                                                       \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_USHORT)                                                       \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_SHORT)                                                        \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_SLONG)                                                        \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_ULONG)                                                        \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_FLOAT)                                                        \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_DOUBLE)                                                       \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_TYPE_DATE)                                                    \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_TYPE_TIME)                                                    \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_TYPE_TIMESTAMP)                                               \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_DAY)                                                 \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_DAY_TO_HOUR)                                         \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_DAY_TO_MINUTE)                                       \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_DAY_TO_SECOND)                                       \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_HOUR)                                                \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_HOUR_TO_MINUTE)                                      \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_HOUR_TO_SECOND)                                      \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_MINUTE)                                              \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_MINUTE_TO_SECOND)                                    \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_MONTH)                                               \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_SECOND)                                              \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_YEAR)                                                \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_INTERVAL_YEAR_TO_MONTH)                                       \
    VIREO_CHAR_VALUE_CELL(S, ZUZ_C_GUID)
        VIREO_CHAR_VALUE_ROW(ZUZ_SQL_CHAR)
        VIREO_CHAR_VALUE_ROW(ZUZ_SQL_VARCHAR)
        VIREO_CHAR_VALUE_ROW(ZUZ_SQL_LONGVARCHAR)
        VIREO_CHAR_VALUE_ROW(ZUZ_SQL_WCHAR)
        VIREO_CHAR_VALUE_ROW(ZUZ_SQL_WVARCHAR)
        VIREO_CHAR_VALUE_ROW(ZUZ_SQL_WLONGVARCHAR)
        VIREO_CHAR_VALUE_CELL(ZUZ_SQL_CHAR, ZUZ_C_LONG)
        VIREO_CHAR_VALUE_CELL(ZUZ_SQL_LONGVARCHAR, ZUZ_C_LONG)
#undef VIREO_CHAR_VALUE_ROW
#undef VIREO_CHAR_VALUE_CELL

        // Approximate numerics (REAL, FLOAT, DOUBLE) into C text, BIT,
        // NUMERIC, the C integers, the floating types and the single-field
        // intervals; the intervals of several fields refuse every value.
#define VIREO_APPROX_CELL(S, C) io_table[S][C] = &QixSqlToCDefaultBuilder<S, C>::Builder;
#define VIREO_APPROX_ROW(S)                                                                       \
    VIREO_APPROX_CELL(S, ZUZ_C_CHAR)                                                             \
    VIREO_APPROX_CELL(S, ZUZ_C_BIT)                                                              \
    VIREO_APPROX_CELL(S, ZUZ_C_WCHAR)                                                            \
    VIREO_APPROX_CELL(S, ZUZ_C_NUMERIC)                                                          \
    VIREO_C_INTEGER_TYPES(VIREO_APPROX_CELL, S)                                                  \
    VIREO_APPROX_CELL(S, ZUZ_C_FLOAT)                                                            \
    VIREO_APPROX_CELL(S, ZUZ_C_DOUBLE)                                                           \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_DAY)                                                     \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_DAY_TO_HOUR)                                             \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_DAY_TO_MINUTE)                                           \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_DAY_TO_SECOND)                                           \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_HOUR)                                                    \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_HOUR_TO_MINUTE)                                          \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_HOUR_TO_SECOND)                                          \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_MINUTE)                                                  \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_MINUTE_TO_SECOND)                                        \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_MONTH)                                                   \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_SECOND)                                                  \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_YEAR)                                                    \
    VIREO_APPROX_CELL(S, ZUZ_C_INTERVAL_YEAR_TO_MONTH)
        VIREO_APPROX_ROW(ZUZ_SQL_REAL)
        VIREO_APPROX_ROW(ZUZ_SQL_FLOAT)
        VIREO_APPROX_ROW(ZUZ_SQL_DOUBLE)
#undef VIREO_APPROX_ROW
#undef VIREO_APPROX_CELL

        // Binary values into C text as hexadecimal digits.
#define VIREO_BINARY_TEXT_CELLS(S)                                                                \
    io_table[S][ZUZ_C_CHAR] = &QixSqlToCDefaultBuilder<S, ZUZ_C_CHAR>::Builder;                  \
    io_table[S][ZUZ_C_WCHAR] = &QixSqlToCDefaultBuilder<S, ZUZ_C_WCHAR>::Builder;
        VIREO_BINARY_TEXT_CELLS(ZUZ_SQL_BINARY)
        VIREO_BINARY_TEXT_CELLS(ZUZ_SQL_VARBINARY)
        VIREO_BINARY_TEXT_CELLS(ZUZ_SQL_LONGVARBINARY)
#undef VIREO_BINARY_TEXT_CELLS

        // BIT into every C type but the dates, times, timestamps and GUIDs:
        // text, BIT, binary, NUMERIC, the integers, the floating types and
        // the thirteen intervals (those of several fields refuse the value).
#define VIREO_BIT_CELL(UNUSED, C) io_table[ZUZ_SQL_BIT][C] = &QixSqlToCDefaultBuilder<ZUZ_SQL_BIT, C>::Builder;
        VIREO_BIT_CELL(, ZUZ_C_CHAR)
        VIREO_BIT_CELL(, ZUZ_C_BIT)
        VIREO_BIT_CELL(, ZUZ_C_WCHAR)
        VIREO_BIT_CELL(, ZUZ_C_BINARY)
        VIREO_BIT_CELL(, ZUZ_C_NUMERIC)
        VIREO_C_INTEGER_TYPES(VIREO_BIT_CELL, )
        VIREO_BIT_CELL(, ZUZ_C_FLOAT)
        VIREO_BIT_CELL(, ZUZ_C_DOUBLE)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_DAY)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_DAY_TO_HOUR)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_DAY_TO_MINUTE)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_DAY_TO_SECOND)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_HOUR)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_HOUR_TO_MINUTE)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_HOUR_TO_SECOND)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_MINUTE)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_MINUTE_TO_SECOND)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_MONTH)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_SECOND)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_YEAR)
        VIREO_BIT_CELL(, ZUZ_C_INTERVAL_YEAR_TO_MONTH)
#undef VIREO_BIT_CELL
        // Integers into the C intervals of a single field, at the C
        // description's leading precision.
#define VIREO_INTEGER_INTERVAL_CELL(S, C) io_table[S][C] = &QixSqlToCDefaultBuilder<S, C>::Builder;
#define VIREO_INTEGER_INTERVAL_ROW(S, UNUSED)                                                     \
    VIREO_C_SINGLE_FIELD_INTERVAL_TYPES(VIREO_INTEGER_INTERVAL_CELL, S)
        VIREO_SQL_INTEGER_TYPES(VIREO_INTEGER_INTERVAL_ROW, )
#undef VIREO_INTEGER_INTERVAL_ROW
#undef VIREO_INTEGER_INTERVAL_CELL

        // Single-field intervals into the C integers and C NUMERIC. INTERVAL
        // MINUTE into C TINYINT has no cell.
#define VIREO_INTERVAL_NUMBER_CELL(S, C) io_table[S][C] = &QixSqlToCDefaultBuilder<S, C>::Builder;
#define VIREO_INTERVAL_NUMBER_ROW(S, UNUSED)                                                      \
    VIREO_INTERVAL_NUMBER_CELL(S, ZUZ_C_NUMERIC)                                                 \
    VIREO_C_INTERVAL_INTEGER_TYPES(VIREO_INTERVAL_NUMBER_CELL, S)
        VIREO_SQL_SINGLE_FIELD_INTERVAL_TYPES(VIREO_INTERVAL_NUMBER_ROW, )
#undef VIREO_INTERVAL_NUMBER_ROW
#undef VIREO_INTERVAL_NUMBER_CELL

        // Intervals into C text, with the converter's pad flag, and into the
        // C intervals of their own family: year-month into year-month and
        // day-time into day-time only.
#define VIREO_INTERVAL_CELL(S, C) io_table[S][C] = &QixSqlToCDefaultBuilder<S, C>::Builder;
#define VIREO_INTERVAL_TEXT_CELLS(S, UNUSED)                                                      \
    VIREO_INTERVAL_CELL(S, ZUZ_C_CHAR)                                                           \
    VIREO_INTERVAL_CELL(S, ZUZ_C_WCHAR)
#define VIREO_YEAR_MONTH_INTERVAL_CELLS(S, UNUSED)                                                \
    VIREO_C_YEAR_MONTH_INTERVAL_TYPES(VIREO_INTERVAL_CELL, S)
#define VIREO_DAY_TIME_INTERVAL_CELLS(S, UNUSED)                                                  \
    VIREO_C_DAY_TIME_INTERVAL_TYPES(VIREO_INTERVAL_CELL, S)
        VIREO_SQL_YEAR_MONTH_INTERVAL_TYPES(VIREO_INTERVAL_TEXT_CELLS, )
        VIREO_SQL_DAY_TIME_INTERVAL_TYPES(VIREO_INTERVAL_TEXT_CELLS, )
        VIREO_SQL_YEAR_MONTH_INTERVAL_TYPES(VIREO_YEAR_MONTH_INTERVAL_CELLS, )
        VIREO_SQL_DAY_TIME_INTERVAL_TYPES(VIREO_DAY_TIME_INTERVAL_CELLS, )
#undef VIREO_DAY_TIME_INTERVAL_CELLS
#undef VIREO_YEAR_MONTH_INTERVAL_CELLS
#undef VIREO_INTERVAL_TEXT_CELLS
#undef VIREO_INTERVAL_CELL
    }
}
}
