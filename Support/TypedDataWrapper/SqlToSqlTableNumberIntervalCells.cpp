// The interval cells of the BIT, exact, integer and approximate rows of the
// SQL-to-SQL table: a number into a single-field or SECOND interval, and the
// refusal of every multi-field one.

#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/SqlToSqlTableBuilders.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
namespace
{
    using namespace SqlToSqlTable;

    // Together with the five single-field types and SECOND, these seven make up the thirteen
    // interval targets of a number row.
    const ZUZType MULTI_FIELD_INTERVALS[] = {
        ZUZ_SQL_INTERVAL_DAY_TO_HOUR,    ZUZ_SQL_INTERVAL_DAY_TO_MINUTE,
        ZUZ_SQL_INTERVAL_DAY_TO_SECOND,  ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE,
        ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND,
        ZUZ_SQL_INTERVAL_YEAR_TO_MONTH};

    // The single-field cells.
    template <template <ZUZType> class C>
    void FillSingleFieldCells(Table io_table, ZUZType in_row)
    {
        // The target code is a template argument of the converter, so every cell needs its own
        // instantiation. That is why the codes are listed one by one here instead of being given
        // as a range with one shared builder.
        PutEach<C, ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_MINUTE,
                ZUZ_SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_YEAR>(io_table, in_row);
    }

    // BIT (T unsigned char), exact (T ZUZExactNumericType) and integers.
    template <typename T>
    struct ExactInto
    {
        // Fixes T and leaves one ZUZType parameter, which is the shape FillSingleFieldCells
        // demands of C. The two-parameter converter template could not be passed there directly.
        template <ZUZType TARGET>
        using SingleField = NumToSingleFieldIntervalCvt<T, TARGET>;
    };

    // The counterpart of ExactInto for a source held as float or double.
    template <typename F>
    struct ApproximateInto
    {
        template <ZUZType TARGET>
        using SingleField = ApproxNumToSingleFieldIntervalCvt<F, TARGET>;
    };

    template <typename T>
    void FillExactIntervalCells(Table io_table, ZUZType in_row)
    {
        // ExactInto<T> depends on T, so the template keyword is needed for the compiler to read
        // SingleField as a template.
        FillSingleFieldCells<ExactInto<T>::template SingleField>(io_table, in_row);
        // SECOND is not among the five codes of FillSingleFieldCells. For exact sources it has a
        // converter of its own, which takes no target code.
        Put(io_table, in_row, ZUZ_SQL_INTERVAL_SECOND, &SqlToSqlBuilder<NumToSecondIntervalCvt<T>>);
    }

    template <typename F>
    void FillApproximateIntervalCells(Table io_table, ZUZType in_row)
    {
        FillSingleFieldCells<ApproximateInto<F>::template SingleField>(io_table, in_row);
        // Unlike the exact sources, approximate ones use the same converter template for SECOND as
        // for the other single fields, with the code as its argument.
        Put(io_table, in_row, ZUZ_SQL_INTERVAL_SECOND,
            &SqlToSqlBuilder<ApproxNumToSingleFieldIntervalCvt<F, ZUZ_SQL_INTERVAL_SECOND>>);
    }
}

namespace SqlToSqlTable
{
    // Every row gets 5 + 1 + 7 = 13 cells: the single fields, SECOND and the multi-field refusals.
    // The passes write different cells, so their order does not matter.
    void FillNumberToIntervalCells(Table io_table)
    {
        // A BIT value is held in an unsigned char, so the converters for exact sources take it as
        // a small integer.
        FillExactIntervalCells<unsigned char>(io_table, ZUZ_SQL_BIT);
        ForEach<ExactTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            FillExactIntervalCells<typename H::Type>(io_table, H::CODE);
        });
        ForEach<IntegerTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            FillExactIntervalCells<typename H::Type>(io_table, H::CODE);
        });
        ForEach<ApproximateTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            FillApproximateIntervalCells<typename H::Type>(io_table, H::CODE);
        });
        // Every value overflows a multi-field interval, so one converter
        // serves every source.
        for (const ZUZType row : {ZUZ_SQL_BIT, ZUZ_SQL_NUMERIC, ZUZ_SQL_DECIMAL, ZUZ_SQL_STINYINT,
                                  ZUZ_SQL_UTINYINT, ZUZ_SQL_SSMALLINT, ZUZ_SQL_USMALLINT,
                                  ZUZ_SQL_SINTEGER, ZUZ_SQL_UINTEGER, ZUZ_SQL_SBIGINT,
                                  ZUZ_SQL_UBIGINT, ZUZ_SQL_REAL, ZUZ_SQL_FLOAT, ZUZ_SQL_DOUBLE})
        {
            // Fourteen rows by seven targets make 98 cells. The row list above is written by hand,
            // so a type added to ExactTypes, IntegerTypes or ApproximateTypes has to be added
            // there as well to get its refusals.
            for (const ZUZType target : MULTI_FIELD_INTERVALS)
            {
                Put(io_table, row, target, &SqlToSqlBuilder<NumToIntervalCvt>);
            }
        }
    }
}
}
}
