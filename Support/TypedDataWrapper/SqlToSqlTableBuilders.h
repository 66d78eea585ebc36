#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_SQLTOSQLTABLEBUILDERS_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_SQLTOSQLTABLEBUILDERS_H

// The builders of the SQL-to-SQL table and the fillers of its parts. The
// table instantiates several hundred converter templates, so its rows are
// filled by a few units that compile in parallel; this header keeps to what
// they all need and leaves each unit to include its own converters.

#include <tuple>

#include "Support/AutoPtr.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlConverterFactory.h"
#include "Support/Vireo.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace Support
{
    class ZUZExactNumericType;

namespace SqlToSqlTable
{
    typedef SqlToSqlConverterBuilder (*Table)[ZUZ_TYPE_COUNT];

    // A flag as the flags source answers it; off without a source, which
    // is never asked in its stead for the metadata's own.
    inline bool AskFlag(IConversionFlagsSource* in_flags,
                        bool (IConversionFlagsSource::*in_question)())
    {
        return (nullptr != in_flags) && (in_flags->*in_question)();
    }

    // How a builder sets a converter up. The flags are read before the
    // converter is allocated, so nothing leaks when a source throws.
    struct WithoutFlags
    {
        template <typename Cvt>
        static Cvt* Make(IConversionFlagsSource* /* in_flags */)
        {
            return new Cvt();
        }
    };

    // Interval text: zero-filled leading field.
    struct WithIntervalPadding
    {
        template <typename Cvt>
        static Cvt* Make(IConversionFlagsSource* in_flags)
        {
            const bool isPadding =
                AskFlag(in_flags, &IConversionFlagsSource::IsPaddingIntervalLeadingField);
            Cvt* converter = new Cvt();
            converter->SetPadding(isPadding);
            return converter;
        }
    };

    template <bool (IConversionFlagsSource::*QUESTION)()>
    struct WithZeroFraction
    {
        template <typename Cvt>
        static Cvt* Make(IConversionFlagsSource* in_flags)
        {
            const bool isKept = AskFlag(in_flags, QUESTION);
            Cvt* converter = new Cvt();
            converter->SetKeepZeroFraction(isKept);
            return converter;
        }
    };

    typedef WithZeroFraction<&IConversionFlagsSource::IsKeepTimeZeroFraction> WithTimeZeroFraction;
    typedef WithZeroFraction<&IConversionFlagsSource::IsKeepTimestampZeroFraction>
        WithTimestampZeroFraction;

    // Exact numeric text: keep leading zero is asked first, then truncate
    // zero.
    struct WithNumericTextFlags
    {
        template <typename Cvt>
        static Cvt* Make(IConversionFlagsSource* in_flags)
        {
            const bool keepLeadingZero =
                AskFlag(in_flags, &IConversionFlagsSource::ShouldNumericToStringKeepLeadingZero);
            const bool truncateZero =
                AskFlag(in_flags, &IConversionFlagsSource::ShouldNumericToStringTruncateZero);
            return new Cvt(keepLeadingZero, truncateZero);
        }
    };

    // The builder of every cell but the character pairs: one new Cvt, which
    // the caller owns. The metadata is not looked at. One instance per
    // class for the whole table, whichever units store it.
    template <typename Cvt, typename Flags = WithoutFlags>
    AutoPtr<ISqlToSqlConverter> SqlToSqlBuilder(const SqlTypeMetadata& /* in_source */,
                                                const SqlTypeMetadata& /* in_target */,
                                                IConversionFlagsSource* in_flags)
    {
        return AutoPtr<ISqlToSqlConverter>(Flags::template Make<Cvt>(in_flags));
    }

    // Stores a builder in a cell that is still empty.
    inline void Put(Table io_table, ZUZType in_source, ZUZType in_target,
                    SqlToSqlConverterBuilder in_builder)
    {
        VIREO_ASSERT(nullptr == io_table[in_source][in_target]);
        io_table[in_source][in_target] = in_builder;
    }

    // The same builder in the cells of in_source from in_first to in_last.
    inline void PutRange(Table io_table, ZUZType in_source, ZUZType in_first, ZUZType in_last,
                         SqlToSqlConverterBuilder in_builder)
    {
        for (int target = in_first; target <= in_last; ++target)
        {
            Put(io_table, in_source, static_cast<ZUZType>(target), in_builder);
        }
    }

    // One instance of the class template C per target type, each in its
    // cell of in_source.
    template <template <ZUZType> class C, int... TARGETS>
    void PutEach(Table io_table, ZUZType in_source)
    {
        (Put(io_table, in_source, static_cast<ZUZType>(TARGETS),
             &SqlToSqlBuilder<C<static_cast<ZUZType>(TARGETS)>>),
         ...);
    }

    // A value type and the SQL type that holds it.
    template <typename T, ZUZType TYPE>
    struct Held
    {
        typedef T Type;
        static constexpr ZUZType CODE = TYPE;
    };

    typedef std::tuple<Held<signed char, ZUZ_SQL_STINYINT>, Held<unsigned char, ZUZ_SQL_UTINYINT>,
                       Held<short, ZUZ_SQL_SSMALLINT>, Held<unsigned short, ZUZ_SQL_USMALLINT>,
                       Held<int, ZUZ_SQL_SINTEGER>, Held<unsigned int, ZUZ_SQL_UINTEGER>,
                       Held<long long, ZUZ_SQL_SBIGINT>, Held<unsigned long long, ZUZ_SQL_UBIGINT>>
        IntegerTypes;

    typedef std::tuple<Held<float, ZUZ_SQL_REAL>, Held<double, ZUZ_SQL_FLOAT>,
                       Held<double, ZUZ_SQL_DOUBLE>>
        ApproximateTypes;

    // The integer and approximate types, 51 to 61: the numeric targets that
    // take one converter instance each.
    typedef decltype(std::tuple_cat(IntegerTypes(), ApproximateTypes())) NumberTypes;

    typedef std::tuple<Held<ZUZExactNumericType, ZUZ_SQL_NUMERIC>,
                       Held<ZUZExactNumericType, ZUZ_SQL_DECIMAL>>
        ExactTypes;

    // Calls in_action(Held<...>()) for every entry of a list, in order.
    template <typename... H, typename Action>
    void ForEach(const std::tuple<H...>* /* in_list */, Action in_action)
    {
        (in_action(H()), ...);
    }

    template <typename List, typename Action>
    void ForEach(Action in_action)
    {
        ForEach(static_cast<const List*>(nullptr), in_action);
    }

    // Character rows 39 to 44.
    void FillCharacterRows(Table io_table);

    // BIT, exact, integer and approximate rows, 45 and 49 to 61, but for
    // their interval cells.
    void FillNumberRows(Table io_table);

    // The interval cells of the BIT, exact, integer and approximate rows.
    void FillNumberToIntervalCells(Table io_table);

    // Interval rows 65 to 77 into text, numbers and binary data.
    void FillIntervalRows(Table io_table);

    // Interval rows 65 to 77 into the intervals of their own family.
    void FillIntervalToIntervalCells(Table io_table);
}
}
}

#endif
