/*
 * Fills the two-dimensional table that maps a C type and a SQL type to the builder of the
 * converter between them. Text-to-text cells get a hand-written builder; the other filled cells
 * get the address of a builder template instantiated for that exact pair. Sets of SQL codes are
 * compile-time integer sequences, and fold expressions expand them into one store per cell. The
 * text builder runs later, when called through its cell, and picks its functor from the encodings
 * in the metadata.
 */
#include "Support/SqlConverterFactory.h"

#include <utility>

#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CBinaryToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlCharFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntervalToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberFunctors.h"
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"
#include "Support/TypedDataWrapper/QixCToSqlDefaultBuilder.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CApproxNumToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CBitToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToDateTimeSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CDateTimeToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CGuidToSqlFunctor.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The first index is the C type and the second the SQL type. Code here only stores into
        // cells and clears none, so the table must arrive filled with nulls for an unsupported
        // pair to read as null.
        typedef CToSqlConverterBuilder (*CToSqlTable)[ZUZ_TYPE_COUNT];

        // A set of SQL target codes, written as ranges and single codes.
        template <int... S>
        using CToSqlTargets = std::integer_sequence<int, S...>;

        // Only the return type matters, taken by decltype below. With First 5 and offsets 0, 1, 2
        // the type is the set 5, 6, 7.
        template <int First, int... Offsets>
        constexpr auto MakeCToSqlRange(std::integer_sequence<int, Offsets...>)
        {
            // A range covers numeric codes, so it holds whatever types the enumeration places
            // between its two ends. Reordering the codes, or inserting one inside a range, changes
            // which cells are filled without a compile error.
            return CToSqlTargets<(First + Offsets)...>();
        }

        // Every code from First to Last, both included.
        template <int First, int Last>
        using CToSqlRange =
            decltype(MakeCToSqlRange<First>(std::make_integer_sequence<int, Last - First + 1>()));

        // Stores the default builder of (C, S) in the cell of every listed S.
        template <ZUZType C, int... S>
        void SetDefaultBuilders(CToSqlTable io_table, CToSqlTargets<S...>)
        {
            ((io_table[C][S] = &QixCToSqlDefaultBuilder<C, static_cast<ZUZType>(S)>::Builder), ...);
        }

        // Passes each set, in the order given, to the overload above. That one is more specialized
        // for a single set, so the call inside the fold picks it and does not come back here.
        // Storing the same pair twice is harmless, because the builder depends on the pair alone,
        // but a set that reached the character targets of ZUZ_C_CHAR or ZUZ_C_WCHAR would replace
        // their encoding-driven builder.
        template <ZUZType C, typename... Sets>
        void SetDefaultBuilders(CToSqlTable io_table, Sets... in_sets)
        {
            (SetDefaultBuilders<C>(io_table, in_sets), ...);
        }

        // Shared by the same-encoding cases, which differ only in the functor's code unit width. A
        // functor used here must offer m_maxTargetSize and SetFirstTargetLength.
        template <typename F>
        AutoPtr<ICToSqlConverter> BuildIdentCharConverter(const SqlCTypeMetadata& in_cMetadata,
                                                          vireo_uint64 in_maxTargetSize)
        {
            // The concrete converter type is held until the functor is set up, since the functor
            // is reached through it; the interface pointer is made only at the end.
            AutoPtr<QixCToSqlConverter<F>> converter(new QixCToSqlConverter<F>());
            converter->GetFunctor().m_maxTargetSize = in_maxTargetSize;
            converter->GetFunctor().SetFirstTargetLength(GetCToSqlUsableLength(in_cMetadata));
            // Relinquish gives up the first pointer's hold as the second takes over, so the
            // converter has one owner.
            return AutoPtr<ICToSqlConverter>(converter.Relinquish());
        }

        // Application text into SQL text: the converter follows the two
        // encodings alone, never the type codes, so text already in the
        // column's encoding is copied byte for byte.
        AutoPtr<ICToSqlConverter> CToSqlIdentCharCvtBuilder(const SqlCTypeMetadata& in_cMetadata,
                                                            const SqlTypeMetadata& in_sqlMetadata,
                                                            IConversionFlagsSource* /* in_flags */)
        {
            const EncodingType source = in_cMetadata.GetEncoding();
            const EncodingType target = in_sqlMetadata.GetEncoding();
            // The limit is in bytes and comes from the SQL side alone: the column length together
            // with the widest code point of the target encoding. Both branches below use the same
            // limit.
            const vireo_uint64 maxTargetSize = CToSqlColumnByteSize(
                in_sqlMetadata.GetLength(), EncodingInfo::GetMaxBytesInCodePoint(target));
            // Differing encodings need a functor that is told both of them. The same-encoding
            // functors get no encoding at all, only the code unit width as a template argument.
            if (source != target)
            {
                AutoPtr<QixCToSqlConverter<CToSqlDiffEncodingFunctor>> converter(
                    new QixCToSqlConverter<CToSqlDiffEncodingFunctor>());
                CToSqlDiffEncodingFunctor& functor = converter->GetFunctor();
                functor.m_maxTargetSize = maxTargetSize;
                functor.m_sourceEncoding = source;
                functor.m_targetEncoding = target;
                functor.SetFirstTargetLength(GetCToSqlUsableLength(in_cMetadata));
                return AutoPtr<ICToSqlConverter>(converter.Relinquish());
            }
            switch (CToSqlCodeUnitWidth(target))
            {
                case 2:
                    return BuildIdentCharConverter<CToSqlIdentEncodingFunctor<2>>(in_cMetadata,
                                                                                  maxTargetSize);
                case 4:
                    return BuildIdentCharConverter<CToSqlIdentEncodingFunctor<4>>(in_cMetadata,
                                                                                  maxTargetSize);
                // Width 1 lands here, and so would any width other than 2 or 4.
                default:
                    return BuildIdentCharConverter<CToSqlIdentEncodingFunctor<1>>(in_cMetadata,
                                                                                  maxTargetSize);
            }
        }

        // The SQL target families of the table.
        typedef CToSqlRange<ZUZ_SQL_CHAR, ZUZ_SQL_WLONGVARCHAR> CharacterTargets;
        // Reaches as far as ZUZ_SQL_GUID. A SQL type whose code came after it would get no
        // converter from raw bytes until this range is extended.
        typedef CToSqlRange<ZUZ_SQL_CHAR, ZUZ_SQL_GUID> AllTargets;
    }

    // The one place that says which (C type, SQL type) pairs convert: every
    // cell left null is refused by the factory with both type names. Each
    // family of functors adds its rows below, one block per family:
    //     SetDefaultBuilders<C>(io_table, CToSqlRange<first, last>(), ...);
    void InitializeCToSqlConverterTable(IConversionFlagsSource* /* in_flags */,
                                        CToSqlConverterBuilder (*io_table)[ZUZ_TYPE_COUNT])
    {
        // Application text into SQL text.
        for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_WLONGVARCHAR; ++sqlType)
        {
            // Both C text types share one builder, because it reads the source encoding from the
            // metadata and has no need of the type code.
            io_table[ZUZ_C_CHAR][sqlType] = &CToSqlIdentCharCvtBuilder;
            io_table[ZUZ_C_WCHAR][sqlType] = &CToSqlIdentCharCvtBuilder;
        }

        // Raw bytes into every SQL type.
        SetDefaultBuilders<ZUZ_C_BINARY>(io_table, AllTargets());

        // Numbers: C NUMERIC and the C integers into text, BIT, the numbers
        // and the single-field intervals; application text into BIT, the
        // numbers and GUID.
        {
            // Named one by one, so the multi-field intervals stay out: a number has a single value
            // and gets no cell for a target such as DAY TO HOUR.
            typedef CToSqlTargets<ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_HOUR,
                                  ZUZ_SQL_INTERVAL_MINUTE, ZUZ_SQL_INTERVAL_MONTH,
                                  ZUZ_SQL_INTERVAL_SECOND, ZUZ_SQL_INTERVAL_YEAR>
                SingleFieldIntervals;
            typedef CToSqlRange<ZUZ_SQL_CHAR, ZUZ_SQL_BIT> TextAndBit;
            typedef CToSqlRange<ZUZ_SQL_NUMERIC, ZUZ_SQL_DOUBLE> Numbers;
            SetDefaultBuilders<ZUZ_C_NUMERIC>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_STINYINT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_UTINYINT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_TINYINT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_SBIGINT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_UBIGINT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_SSHORT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_USHORT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_SHORT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_SLONG>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_ULONG>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_LONG>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            // BIT is named alone here and not through TextAndBit, because that range would
            // overwrite the encoding-driven builder already stored for the character targets.
            typedef CToSqlTargets<ZUZ_SQL_BIT, ZUZ_SQL_GUID> BitAndGuid;
            SetDefaultBuilders<ZUZ_C_CHAR>(io_table, BitAndGuid(), Numbers());
            SetDefaultBuilders<ZUZ_C_WCHAR>(io_table, BitAndGuid(), Numbers());
        }

        // C FLOAT, C DOUBLE and C BIT into text, BIT, the numbers and the
        // single-field intervals; the date-time structures into text and the
        // date-time types; C GUID into text and GUID; application text into
        // the date-time types.
        {
            typedef CToSqlTargets<ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_HOUR,
                                  ZUZ_SQL_INTERVAL_MINUTE, ZUZ_SQL_INTERVAL_MONTH,
                                  ZUZ_SQL_INTERVAL_SECOND, ZUZ_SQL_INTERVAL_YEAR>
                SingleFieldIntervals;
            typedef CToSqlRange<ZUZ_SQL_CHAR, ZUZ_SQL_BIT> TextAndBit;
            typedef CToSqlRange<ZUZ_SQL_NUMERIC, ZUZ_SQL_DOUBLE> Numbers;
            typedef CToSqlRange<ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_TIMESTAMP> DateTimes;
            SetDefaultBuilders<ZUZ_C_FLOAT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_DOUBLE>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            SetDefaultBuilders<ZUZ_C_BIT>(io_table, TextAndBit(), Numbers(), SingleFieldIntervals());
            // A date converts to DATE and TIMESTAMP but not to TIME, and the C time structure
            // below to TIME and TIMESTAMP but not to DATE. Those two crossed cells stay null,
            // while the timestamp structure takes the full range.
            SetDefaultBuilders<ZUZ_C_TYPE_DATE>(
                io_table, CharacterTargets(),
                CToSqlTargets<ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_TIMESTAMP>());
            SetDefaultBuilders<ZUZ_C_TYPE_TIME>(
                io_table, CharacterTargets(),
                CToSqlTargets<ZUZ_SQL_TYPE_TIME, ZUZ_SQL_TYPE_TIMESTAMP>());
            SetDefaultBuilders<ZUZ_C_TYPE_TIMESTAMP>(io_table, CharacterTargets(), DateTimes());
            SetDefaultBuilders<ZUZ_C_GUID>(io_table, CharacterTargets(), CToSqlTargets<ZUZ_SQL_GUID>());
            // Adds to the ZUZ_C_CHAR and ZUZ_C_WCHAR rows begun above; the row of one C type is
            // built up over several blocks, each with its own targets.
            SetDefaultBuilders<ZUZ_C_CHAR>(io_table, DateTimes());
            SetDefaultBuilders<ZUZ_C_WCHAR>(io_table, DateTimes());
        }

        // Application text into the binary types (as hexadecimal digits) and
        // the intervals; interval structures into the intervals of their
        // group, the single-field ones also into the exact and integer
        // numbers, and all of them into text.
        {
            typedef CToSqlRange<ZUZ_SQL_BINARY, ZUZ_SQL_LONGVARBINARY> BinaryTargets;
            typedef CToSqlRange<ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH> AllIntervals;
            // The run ends at MINUTE TO SECOND and leaves SECOND outside, so SecondTarget is
            // passed beside it wherever a full day-time group is wanted.
            typedef CToSqlRange<ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND>
                DayTimeRun;
            typedef CToSqlTargets<ZUZ_SQL_INTERVAL_SECOND> SecondTarget;
            typedef CToSqlTargets<ZUZ_SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_YEAR,
                                  ZUZ_SQL_INTERVAL_YEAR_TO_MONTH>
                YearMonthIntervals;
            // Ends at UBIGINT where Numbers ends at DOUBLE, so an interval structure gets no cell
            // for the types from there on.
            typedef CToSqlRange<ZUZ_SQL_NUMERIC, ZUZ_SQL_UBIGINT> ExactNumbers;
            SetDefaultBuilders<ZUZ_C_CHAR>(io_table, BinaryTargets(), AllIntervals());
            SetDefaultBuilders<ZUZ_C_WCHAR>(io_table, BinaryTargets(), AllIntervals());

            // Each day-time structure converts to the whole day-time group, whatever its own
            // fields. No row crosses between the day-time and year-month groups, so a pair such as
            // DAY to MONTH stays null.
            SetDefaultBuilders<ZUZ_C_INTERVAL_DAY>(io_table, CharacterTargets(), ExactNumbers(), DayTimeRun(), SecondTarget());
            SetDefaultBuilders<ZUZ_C_INTERVAL_HOUR>(io_table, CharacterTargets(), ExactNumbers(), DayTimeRun(), SecondTarget());
            SetDefaultBuilders<ZUZ_C_INTERVAL_MINUTE>(io_table, CharacterTargets(), ExactNumbers(), DayTimeRun(), SecondTarget());
            SetDefaultBuilders<ZUZ_C_INTERVAL_SECOND>(io_table, CharacterTargets(), ExactNumbers(), DayTimeRun(), SecondTarget());
            // Multi-field structures leave out ExactNumbers, since two or more fields have no
            // single number to give.
            SetDefaultBuilders<ZUZ_C_INTERVAL_DAY_TO_HOUR>(io_table, CharacterTargets(), DayTimeRun(), SecondTarget());
            SetDefaultBuilders<ZUZ_C_INTERVAL_DAY_TO_MINUTE>(io_table, CharacterTargets(), DayTimeRun(), SecondTarget());
            SetDefaultBuilders<ZUZ_C_INTERVAL_DAY_TO_SECOND>(io_table, CharacterTargets(), DayTimeRun(), SecondTarget());
            SetDefaultBuilders<ZUZ_C_INTERVAL_HOUR_TO_MINUTE>(io_table, CharacterTargets(), DayTimeRun(), SecondTarget());
            SetDefaultBuilders<ZUZ_C_INTERVAL_HOUR_TO_SECOND>(io_table, CharacterTargets(), DayTimeRun(), SecondTarget());
            SetDefaultBuilders<ZUZ_C_INTERVAL_MINUTE_TO_SECOND>(io_table, CharacterTargets(), DayTimeRun(), SecondTarget());
            // The year-month rows follow the same pattern: MONTH and YEAR also go to the exact
            // numbers, YEAR TO MONTH does not.
            SetDefaultBuilders<ZUZ_C_INTERVAL_MONTH>(io_table, CharacterTargets(), ExactNumbers(), YearMonthIntervals());
            SetDefaultBuilders<ZUZ_C_INTERVAL_YEAR>(io_table, CharacterTargets(), ExactNumbers(), YearMonthIntervals());
            SetDefaultBuilders<ZUZ_C_INTERVAL_YEAR_TO_MONTH>(io_table, CharacterTargets(), YearMonthIntervals());
        }
    }
}
}
