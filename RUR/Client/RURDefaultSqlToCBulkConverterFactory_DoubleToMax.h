#ifndef VIREO_RUR_CLIENT_RURDEFAULTSQLTOCBULKCONVERTERFACTORY_DOUBLETOMAX_H
#define VIREO_RUR_CLIENT_RURDEFAULTSQLTOCBULKCONVERTERFACTORY_DOUBLETOMAX_H

#include <type_traits>

#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_CharToFloat.h"
#include "RUR/IConnection.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AutoPtr.h"
#include "Support/ISqlToCBulkConverter.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlApproxNumToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCommonToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlDateTimeToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlFixedToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlGuidToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntervalToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/SqlToCBuilderShapes.h"
#include "Support/TypedDataWrapper/SqlToCBulkConverter.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"
#include "Support/vireo_wstring.h"

// The bulk builders of the SQL types DOUBLE to the last code: one constexpr
// list of the supported (SQL type, C type) pairs with the fields each pair's
// functor receives, and one builder body that reads it.
namespace Vireo
{
namespace RUR
{
namespace Impl
{
    // What a builder of this range copies into the functor of its pair, one
    // bit per field, each read once from the metadata when the converter is
    // built.
    enum DoubleToMaxBulkField : vireo_uint32
    {
        DTM_NO_FIELD = 0,
        DTM_CAPACITY = 1u << 0,              // the C capacity, kept by the converter too
        DTM_TARGET_ENCODING = 1u << 1,       // the buffer's own encoding
        DTM_DRIVER_MANAGER_ENCODING = 1u << 2, // the driver manager's, as it stands then
        DTM_TARGET_PRECISION = 1u << 3,      // the C precision: digits or fraction digits
        DTM_TARGET_SCALE = 1u << 4,          // the C scale
        DTM_LEADING_PRECISION_C = 1u << 5,   // the C interval leading precision
        DTM_LEADING_PRECISION_SQL = 1u << 6, // the SQL interval leading precision
        DTM_SOURCE_LEADING_PRECISION = 1u << 7, // the same, beside a C leading precision
        DTM_SOURCE_PRECISION = 1u << 8,      // the SQL precision: fraction digits
        // The connection's flags, asked last: only they may fail, and then
        // the converter goes with the exception.
        DTM_KEEP_TIME_ZERO_FRACTION = 1u << 9,
        DTM_KEEP_TIMESTAMP_ZERO_FRACTION = 1u << 10,
        DTM_PAD_LEADING_FIELD = 1u << 11
    };

    const vireo_uint32 DTM_CONNECTION_FLAGS =
        DTM_KEEP_TIME_ZERO_FRACTION | DTM_KEEP_TIMESTAMP_ZERO_FRACTION | DTM_PAD_LEADING_FIELD;

    // Every interval into text: the column's leading precision, the room and
    // the pad flag.
    const vireo_uint32 DTM_INTERVAL_TEXT = DTM_LEADING_PRECISION_SQL | DTM_CAPACITY | DTM_PAD_LEADING_FIELD;

    // Every interval into a C interval: the C leading precision and both
    // fraction precisions.
    const vireo_uint32 DTM_INTERVAL_TO_INTERVAL =
        DTM_LEADING_PRECISION_C | DTM_SOURCE_PRECISION | DTM_TARGET_PRECISION;

    // A rectangle of pairs (SQL rows by C columns, both inclusive) whose
    // functors share their fields and their form.
    struct DoubleToMaxBulkPairs
    {
        vireo_uint32 m_fields;
        BulkForm m_form;
        vireo_uint8 m_sqlFirst;
        vireo_uint8 m_sqlLast;
        vireo_uint8 m_cFirst;
        vireo_uint8 m_cLast;
    };

    // Every supported pair of the SQL types 61 to 80, once. NOTYPE (79) and
    // CUSTOM (80) have none, and no pair reaches C DEFAULT or a code above
    // C GUID.
    constexpr DoubleToMaxBulkPairs DOUBLE_TO_MAX_BULK_PAIRS[] = {
        // Numeric, binary and date-time targets.
        // DOUBLE: copies and casts need nothing; a number never fits a C
        // interval of several fields, and those pairs refuse every value.
        {DTM_NO_FIELD, BULK_PLAIN, 61, 61, 0, 1},
        {DTM_NO_FIELD, BULK_PLAIN, 61, 61, 5, 17},
        {DTM_NO_FIELD, BULK_PLAIN, 61, 61, 22, 24},
        {DTM_NO_FIELD, BULK_PLAIN, 61, 61, 26, 27},
        {DTM_NO_FIELD, BULK_PLAIN, 61, 61, 29, 29},
        {DTM_NO_FIELD, BULK_PLAIN, 61, 61, 33, 33},
        {DTM_TARGET_ENCODING, BULK_PLAIN, 61, 61, 2, 2},
        {DTM_TARGET_PRECISION | DTM_TARGET_SCALE, BULK_PLAIN, 61, 61, 4, 4},
        {DTM_LEADING_PRECISION_C, BULK_PLAIN, 61, 61, 21, 21},
        {DTM_LEADING_PRECISION_C, BULK_PLAIN, 61, 61, 25, 25},
        {DTM_LEADING_PRECISION_C, BULK_PLAIN, 61, 61, 28, 28},
        {DTM_LEADING_PRECISION_C, BULK_PLAIN, 61, 61, 30, 30},
        {DTM_LEADING_PRECISION_C, BULK_PLAIN, 61, 61, 32, 32},
        {DTM_LEADING_PRECISION_C | DTM_TARGET_PRECISION, BULK_PLAIN, 61, 61, 31, 31},
        // DATE, TIME and TIMESTAMP into dates, times and timestamps.
        {DTM_NO_FIELD, BULK_PLAIN, 62, 62, 18, 18},
        {DTM_NO_FIELD, BULK_HELPER, 62, 62, 0, 0},
        {DTM_NO_FIELD, BULK_HELPER, 62, 62, 20, 20},
        {DTM_TARGET_ENCODING, BULK_PLAIN, 62, 62, 2, 2},
        {DTM_NO_FIELD, BULK_HELPER, 63, 63, 19, 19},
        {DTM_TARGET_PRECISION, BULK_HELPER, 63, 63, 20, 20},
        {DTM_NO_FIELD, BULK_HELPER, 64, 64, 18, 19},
        {DTM_SOURCE_PRECISION, BULK_PLAIN, 64, 64, 20, 20},
        // The binary image of every fixed type, bounded by the capacity.
        {DTM_CAPACITY, BULK_PLAIN, 61, 78, 3, 3},
        // The single-field intervals into C NUMERIC and the C integers;
        // INTERVAL MINUTE has no C TINYINT (7).
        {DTM_CAPACITY, BULK_HELPER, 65, 65, 5, 15},
        {DTM_CAPACITY, BULK_HELPER, 69, 69, 5, 15},
        {DTM_CAPACITY, BULK_HELPER, 74, 76, 5, 15},
        {DTM_CAPACITY, BULK_HELPER, 72, 72, 5, 6},
        {DTM_CAPACITY, BULK_HELPER, 72, 72, 8, 15},
        {DTM_TARGET_SCALE | DTM_TARGET_PRECISION | DTM_LEADING_PRECISION_SQL, BULK_HELPER, 65, 65, 4, 4},
        {DTM_TARGET_SCALE | DTM_TARGET_PRECISION | DTM_LEADING_PRECISION_SQL, BULK_HELPER, 69, 69, 4, 4},
        {DTM_TARGET_SCALE | DTM_TARGET_PRECISION | DTM_LEADING_PRECISION_SQL, BULK_HELPER, 72, 72, 4, 4},
        {DTM_TARGET_SCALE | DTM_TARGET_PRECISION | DTM_LEADING_PRECISION_SQL, BULK_HELPER, 74, 74, 4, 4},
        {DTM_TARGET_SCALE | DTM_TARGET_PRECISION | DTM_LEADING_PRECISION_SQL, BULK_HELPER, 76, 76, 4, 4},
        {DTM_SOURCE_PRECISION | DTM_TARGET_SCALE | DTM_TARGET_PRECISION, BULK_HELPER, 75, 75, 4, 4},
        // GUID: the text needs room for all of it, the structure nothing.
        {DTM_CAPACITY, BULK_PLAIN, 78, 78, 0, 0},
        {DTM_NO_FIELD, BULK_PLAIN, 78, 78, 34, 34},
        // Character and interval targets.
        // Times and timestamps into text: the column's fraction digits and
        // its zero-fraction flag; WCHAR in the buffer's own encoding.
        {DTM_SOURCE_PRECISION | DTM_KEEP_TIME_ZERO_FRACTION, BULK_PLAIN, 63, 63, 0, 0},
        {DTM_SOURCE_PRECISION | DTM_TARGET_ENCODING | DTM_KEEP_TIME_ZERO_FRACTION, BULK_PLAIN, 63, 63, 2, 2},
        {DTM_SOURCE_PRECISION | DTM_KEEP_TIMESTAMP_ZERO_FRACTION, BULK_PLAIN, 64, 64, 0, 0},
        {DTM_SOURCE_PRECISION | DTM_TARGET_ENCODING | DTM_KEEP_TIMESTAMP_ZERO_FRACTION, BULK_PLAIN, 64, 64,
         2, 2},
        // Intervals into text: the leading field padded to the column's
        // leading precision on the connection's word, the fraction digits
        // where there are seconds; WCHAR in the driver manager's encoding.
        {DTM_INTERVAL_TEXT, BULK_HELPER, 65, 67, 0, 0},
        {DTM_INTERVAL_TEXT, BULK_HELPER, 69, 70, 0, 0},
        {DTM_INTERVAL_TEXT, BULK_HELPER, 72, 72, 0, 0},
        {DTM_INTERVAL_TEXT, BULK_HELPER, 74, 74, 0, 0},
        {DTM_INTERVAL_TEXT, BULK_HELPER, 76, 77, 0, 0},
        {DTM_INTERVAL_TEXT | DTM_DRIVER_MANAGER_ENCODING, BULK_HELPER, 65, 67, 2, 2},
        {DTM_INTERVAL_TEXT | DTM_DRIVER_MANAGER_ENCODING, BULK_HELPER, 69, 70, 2, 2},
        {DTM_INTERVAL_TEXT | DTM_DRIVER_MANAGER_ENCODING, BULK_HELPER, 72, 72, 2, 2},
        {DTM_INTERVAL_TEXT | DTM_DRIVER_MANAGER_ENCODING, BULK_HELPER, 74, 74, 2, 2},
        {DTM_INTERVAL_TEXT | DTM_DRIVER_MANAGER_ENCODING, BULK_HELPER, 76, 77, 2, 2},
        {DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION, BULK_HELPER, 68, 68, 0, 0},
        {DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION, BULK_HELPER, 71, 71, 0, 0},
        {DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION, BULK_HELPER, 73, 73, 0, 0},
        {DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION, BULK_HELPER, 75, 75, 0, 0},
        {DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION | DTM_DRIVER_MANAGER_ENCODING, BULK_HELPER, 68, 68, 2, 2},
        {DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION | DTM_DRIVER_MANAGER_ENCODING, BULK_HELPER, 71, 71, 2, 2},
        {DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION | DTM_DRIVER_MANAGER_ENCODING, BULK_HELPER, 73, 73, 2, 2},
        {DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION | DTM_DRIVER_MANAGER_ENCODING, BULK_HELPER, 75, 75, 2, 2},
        // GUID into WCHAR: the driver manager's encoding, and room for all
        // of the text.
        {DTM_DRIVER_MANAGER_ENCODING | DTM_CAPACITY, BULK_PLAIN, 78, 78, 2, 2},
        // Intervals into the C intervals of their family (day-time or
        // year-month).
        {DTM_INTERVAL_TO_INTERVAL, BULK_HELPER, 65, 73, 21, 29},
        {DTM_INTERVAL_TO_INTERVAL, BULK_HELPER, 65, 73, 31, 31},
        {DTM_INTERVAL_TO_INTERVAL, BULK_HELPER, 75, 75, 21, 29},
        {DTM_INTERVAL_TO_INTERVAL, BULK_HELPER, 75, 75, 31, 31},
        {DTM_INTERVAL_TO_INTERVAL, BULK_HELPER, 74, 74, 30, 30},
        {DTM_INTERVAL_TO_INTERVAL, BULK_HELPER, 74, 74, 32, 33},
        {DTM_INTERVAL_TO_INTERVAL, BULK_HELPER, 76, 77, 30, 30},
        {DTM_INTERVAL_TO_INTERVAL, BULK_HELPER, 76, 77, 32, 33},
    };

    const int DOUBLE_TO_MAX_FIRST_SQL_TYPE = Support::ZUZ_SQL_DOUBLE;
    const int DOUBLE_TO_MAX_LAST_SQL_TYPE = Support::ZUZ_SQL_CUSTOM;
    const int DOUBLE_TO_MAX_SQL_ROWS = DOUBLE_TO_MAX_LAST_SQL_TYPE - DOUBLE_TO_MAX_FIRST_SQL_TYPE + 1;

    struct DoubleToMaxBulkCell
    {
        bool m_isPair;
        BulkForm m_form;
        vireo_uint32 m_fields;
    };

    struct DoubleToMaxBulkPairTable
    {
        DoubleToMaxBulkCell m_cells[DOUBLE_TO_MAX_SQL_ROWS][BULK_C_COLUMNS];
    };

    // A pair listed twice, or outside the range, stops the build.
    constexpr DoubleToMaxBulkPairTable MakeDoubleToMaxBulkPairTable()
    {
        DoubleToMaxBulkPairTable table{};
        for (const DoubleToMaxBulkPairs& pairs : DOUBLE_TO_MAX_BULK_PAIRS)
        {
            for (int sqlType = pairs.m_sqlFirst; sqlType <= pairs.m_sqlLast; ++sqlType)
            {
                for (int cType = pairs.m_cFirst; cType <= pairs.m_cLast; ++cType)
                {
                    if ((sqlType < DOUBLE_TO_MAX_FIRST_SQL_TYPE) || (Support::ZUZ_SQL_GUID < sqlType) ||
                        (Support::ZUZ_C_GUID < cType))
                    {
                        throw "a bulk pair outside the range";
                    }
                    DoubleToMaxBulkCell& cell = table.m_cells[sqlType - DOUBLE_TO_MAX_FIRST_SQL_TYPE][cType];
                    if (cell.m_isPair)
                    {
                        throw "a bulk pair listed twice";
                    }
                    cell.m_isPair = true;
                    cell.m_form = pairs.m_form;
                    cell.m_fields = pairs.m_fields;
                }
            }
        }
        return table;
    }

    constexpr DoubleToMaxBulkPairTable DOUBLE_TO_MAX_BULK_PAIR_TABLE = MakeDoubleToMaxBulkPairTable();

    // False for every pair without a converter, codes out of range included.
    constexpr bool IsDoubleToMaxBulkPair(int in_sqlType, int in_cType)
    {
        return (DOUBLE_TO_MAX_FIRST_SQL_TYPE <= in_sqlType) &&
               (in_sqlType <= DOUBLE_TO_MAX_LAST_SQL_TYPE) && (0 <= in_cType) &&
               (in_cType < BULK_C_COLUMNS) &&
               DOUBLE_TO_MAX_BULK_PAIR_TABLE.m_cells[in_sqlType - DOUBLE_TO_MAX_FIRST_SQL_TYPE][in_cType]
                   .m_isPair;
    }

    constexpr DoubleToMaxBulkCell GetDoubleToMaxBulkCell(int in_sqlType, int in_cType)
    {
        return IsDoubleToMaxBulkPair(in_sqlType, in_cType)
                   ? DOUBLE_TO_MAX_BULK_PAIR_TABLE
                         .m_cells[in_sqlType - DOUBLE_TO_MAX_FIRST_SQL_TYPE][in_cType]
                   : DoubleToMaxBulkCell{false, BULK_PLAIN, DTM_NO_FIELD};
    }

    // The pairs with exactly these fields (and this form, unless any form
    // counts); with no arguments, every pair.
    constexpr int CountDoubleToMaxBulkPairs(int in_fields = -1, int in_form = -1)
    {
        int count = 0;
        for (int row = 0; row < DOUBLE_TO_MAX_SQL_ROWS; ++row)
        {
            for (int cType = 0; cType < BULK_C_COLUMNS; ++cType)
            {
                const DoubleToMaxBulkCell& cell = DOUBLE_TO_MAX_BULK_PAIR_TABLE.m_cells[row][cType];
                if (cell.m_isPair &&
                    ((in_fields < 0) || (static_cast<vireo_uint32>(in_fields) == cell.m_fields)) &&
                    ((in_form < 0) || (in_form == cell.m_form)))
                {
                    ++count;
                }
            }
        }
        return count;
    }

    static_assert(24 == CountDoubleToMaxBulkPairs(DTM_NO_FIELD, BULK_PLAIN), "stateless plain");
    static_assert(5 == CountDoubleToMaxBulkPairs(DTM_NO_FIELD, BULK_HELPER), "stateless helper");
    static_assert(19 == CountDoubleToMaxBulkPairs(DTM_CAPACITY, BULK_PLAIN), "capacity plain");
    static_assert(65 == CountDoubleToMaxBulkPairs(DTM_CAPACITY, BULK_HELPER), "capacity helper");
    static_assert(2 == CountDoubleToMaxBulkPairs(DTM_TARGET_ENCODING), "target encoding");
    static_assert(1 == CountDoubleToMaxBulkPairs(DTM_TARGET_PRECISION | DTM_TARGET_SCALE), "numeric");
    static_assert(5 == CountDoubleToMaxBulkPairs(DTM_LEADING_PRECISION_C), "leading precision");
    static_assert(1 == CountDoubleToMaxBulkPairs(DTM_LEADING_PRECISION_C | DTM_TARGET_PRECISION),
                  "leading and seconds precision");
    static_assert(5 == CountDoubleToMaxBulkPairs(DTM_TARGET_SCALE | DTM_TARGET_PRECISION |
                                                 DTM_LEADING_PRECISION_SQL),
                  "single-field interval to numeric");
    static_assert(1 == CountDoubleToMaxBulkPairs(DTM_SOURCE_PRECISION | DTM_TARGET_SCALE |
                                                 DTM_TARGET_PRECISION),
                  "interval second to numeric");
    static_assert(1 == CountDoubleToMaxBulkPairs(DTM_TARGET_PRECISION, BULK_HELPER), "time to timestamp");
    static_assert(1 == CountDoubleToMaxBulkPairs(DTM_SOURCE_PRECISION, BULK_PLAIN),
                  "timestamp to timestamp");
    static_assert(2 == CountDoubleToMaxBulkPairs(DTM_SOURCE_PRECISION | DTM_KEEP_TIME_ZERO_FRACTION) +
                           CountDoubleToMaxBulkPairs(DTM_SOURCE_PRECISION | DTM_KEEP_TIMESTAMP_ZERO_FRACTION),
                  "time and timestamp to char");
    static_assert(2 == CountDoubleToMaxBulkPairs(DTM_SOURCE_PRECISION | DTM_TARGET_ENCODING |
                                                 DTM_KEEP_TIME_ZERO_FRACTION) +
                           CountDoubleToMaxBulkPairs(DTM_SOURCE_PRECISION | DTM_TARGET_ENCODING |
                                                     DTM_KEEP_TIMESTAMP_ZERO_FRACTION),
                  "time and timestamp to wchar");
    static_assert(18 == CountDoubleToMaxBulkPairs(DTM_INTERVAL_TEXT) +
                            CountDoubleToMaxBulkPairs(DTM_INTERVAL_TEXT | DTM_DRIVER_MANAGER_ENCODING),
                  "intervals without seconds to text");
    static_assert(8 == CountDoubleToMaxBulkPairs(DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION) +
                           CountDoubleToMaxBulkPairs(DTM_INTERVAL_TEXT | DTM_SOURCE_PRECISION |
                                                     DTM_DRIVER_MANAGER_ENCODING),
                  "intervals with seconds to text");
    static_assert(1 == CountDoubleToMaxBulkPairs(DTM_DRIVER_MANAGER_ENCODING | DTM_CAPACITY), "guid to wchar");
    static_assert(109 == CountDoubleToMaxBulkPairs(DTM_INTERVAL_TO_INTERVAL, BULK_HELPER),
                  "intervals to intervals");
    static_assert(270 == CountDoubleToMaxBulkPairs(), "the supported pairs");

    // The connection's flags that the fields name, in the form of the
    // single-value builders, which read them the same way.
    constexpr vireo_uint32 DoubleToMaxBulkFlagShape(vireo_uint32 in_fields)
    {
        return ((0 != (in_fields & DTM_KEEP_TIME_ZERO_FRACTION)) ? Support::SqlToCShapes::TIME_FRACTION : 0u) |
               ((0 != (in_fields & DTM_KEEP_TIMESTAMP_ZERO_FRACTION)) ? Support::SqlToCShapes::TIMESTAMP_FRACTION
                                                                       : 0u) |
               ((0 != (in_fields & DTM_PAD_LEADING_FIELD)) ? Support::SqlToCShapes::PAD_LEADING_FIELD : 0u);
    }

    // Stores what the fields name into a new converter's functor; a capacity
    // goes through the converter, which keeps it to check every call against.
    // The connection is there for settings read when the converter is built.
    template <vireo_uint32 Fields, typename Converter>
    void FillDoubleToMaxBulkFields(Converter& io_converter, IConnection& in_connection,
                                   const Support::SqlTypeMetadata& in_sqlMetadata,
                                   const Support::SqlCTypeMetadata& in_cMetadata)
    {
        auto& functor = io_converter.GetFunctor();
        (void)functor;
        (void)in_connection;
        (void)in_sqlMetadata;
        (void)in_cMetadata;
        if constexpr (0 != (Fields & DTM_CAPACITY))
        {
            io_converter.SetBuiltCapacity(Support::GetSqlToCCapacity(in_cMetadata));
        }
        if constexpr (0 != (Fields & DTM_TARGET_ENCODING))
        {
            functor.m_targetEncoding = in_cMetadata.GetEncoding();
        }
        if constexpr (0 != (Fields & DTM_DRIVER_MANAGER_ENCODING))
        {
            functor.m_targetEncoding = Support::vireo_wstring::GetDriverManagerEncoding();
        }
        if constexpr (0 != (Fields & DTM_TARGET_PRECISION))
        {
            functor.m_targetPrecision = in_cMetadata.GetPrecision();
        }
        if constexpr (0 != (Fields & DTM_TARGET_SCALE))
        {
            functor.m_targetScale = in_cMetadata.GetScale();
        }
        if constexpr (0 != (Fields & DTM_LEADING_PRECISION_C))
        {
            functor.m_leadingPrecision = in_cMetadata.GetIntervalPrecision();
        }
        if constexpr (0 != (Fields & DTM_LEADING_PRECISION_SQL))
        {
            functor.m_leadingPrecision = in_sqlMetadata.GetIntervalPrecision();
        }
        if constexpr (0 != (Fields & DTM_SOURCE_LEADING_PRECISION))
        {
            functor.m_sourceLeadingPrecision = in_sqlMetadata.GetIntervalPrecision();
        }
        if constexpr (0 != (Fields & DTM_SOURCE_PRECISION))
        {
            functor.m_sourcePrecision = in_sqlMetadata.GetPrecision();
        }
        // Last, as the one step that may fail: the converter then goes with
        // the exception.
        if constexpr (0 != (Fields & DTM_CONNECTION_FLAGS))
        {
            Support::SqlToCShapes::ReadFlags<DoubleToMaxBulkFlagShape(Fields)>(io_converter, in_connection);
        }
    }

    // The one builder body of the range: a new converter over the pair's
    // functor with its fields copied in, owned by the caller and never null.
    template <Support::ZUZType S, Support::ZUZType C, typename FunctorMap, typename WrapperMap>
    Support::AutoPtr<Support::ISqlToCBulkConverter> BuildDoubleToMaxBulkConverter(
        IConnection& in_connection, const Support::SqlTypeMetadata& in_sqlMetadata,
        const Support::SqlCTypeMetadata& in_cMetadata)
    {
        constexpr DoubleToMaxBulkCell cell = GetDoubleToMaxBulkCell(S, C);
        static_assert(cell.m_isPair, "the pair has no bulk converter");
        typedef typename FunctorMap::template Functor<S, C> F;
        typedef typename WrapperMap::template Converter<F> Converter;
        static_assert(std::is_base_of<Support::SqlToCFunctorHelper<F, S, C>, F>::value ==
                          (BULK_HELPER == cell.m_form),
                      "the functor has the form its pair lists");
        static_assert(Support::Impl::HasBuildTimeCapacity<F>::value == (0 != (cell.m_fields & DTM_CAPACITY)),
                      "exactly the pairs with a capacity bound the functor by one");

        Support::AutoPtr<Converter> converter(new Converter());
        FillDoubleToMaxBulkFields<cell.m_fields>(*converter, in_connection, in_sqlMetadata, in_cMetadata);
        return Support::AutoPtr<Support::ISqlToCBulkConverter>(converter.Relinquish());
    }

    // The generator of the builders of one SQL type of this range; the
    // character choice of the lower range does not apply here.
#define VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(S)                                                       \
    template <bool B, Support::ZUZType C, typename FunctorMap, typename WrapperMap,                \
              template <int> class IdentityFunctor, typename GeneralFunctor>                       \
    class SqlToCBulkBuilderFuncGenerator<B, S, C, FunctorMap, WrapperMap, IdentityFunctor,          \
                                         GeneralFunctor>                                           \
    {                                                                                              \
    public:                                                                                        \
        static Support::AutoPtr<Support::ISqlToCBulkConverter> Builder(                           \
            IConnection& in_connection, const Support::SqlTypeMetadata& in_sqlMetadata,           \
            const Support::SqlCTypeMetadata& in_cMetadata)                                         \
        {                                                                                          \
            return BuildDoubleToMaxBulkConverter<S, C, FunctorMap, WrapperMap>(                    \
                in_connection, in_sqlMetadata, in_cMetadata);                                      \
        }                                                                                          \
    };

    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_DOUBLE)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_TYPE_DATE)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_TYPE_TIME)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_TYPE_TIMESTAMP)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_DAY)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_DAY_TO_HOUR)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_DAY_TO_MINUTE)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_DAY_TO_SECOND)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_HOUR)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_HOUR_TO_SECOND)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_MINUTE)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_MONTH)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_SECOND)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_YEAR)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_INTERVAL_YEAR_TO_MONTH)
    VIREO_DOUBLE_TO_MAX_BULK_GENERATOR(Support::ZUZ_SQL_GUID)

#undef VIREO_DOUBLE_TO_MAX_BULK_GENERATOR

    // The builder of every pair of this range.
    template <Support::ZUZType S, Support::ZUZType C>
    using DoubleToMaxBulkBuilder =
        SqlToCBulkBuilderFuncGenerator<true, S, C, RURSqlToCBulkConverterFunctorMap,
                                       RURSqlToCBulkConverterWrapperMap,
                                       Support::CharToCharIdentEncCvtFunctor,
                                       Support::CharToFromWCharCvtFunctor>;

    // The builder of a pair of the range, fixed when the system is built;
    // null for a pair without one.
    SqlToCBulkBuilderFunc GetDoubleToMaxBulkBuilder(int in_sqlType, int in_cType);
}
}
}

#endif
