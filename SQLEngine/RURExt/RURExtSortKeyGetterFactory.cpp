#include "SQLEngine/RURExt/RURExtSortKeyGetterFactory.h"

#include "RUR/ICollation.h"
#include "RUR/IColumn.h"
#include "RUR/RURBinarySortKeyGetter.h"
#include "SQLEngine/RURExt/FixedLenTypeSortKeyGetter.h"
#include "SQLEngine/RURExt/IntegerTypeSortKeyGetter.h"
#include "Support/SharedPtr.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    // Custom and approximate numeric values have no key the engine can
    // rebuild them from.
    bool HasNoSortKey(const SqlTypeMetadata& in_metadata)
    {
        return (0 != in_metadata.GetUserDataType()) || in_metadata.IsApproximateNumericType();
    }

    template <typename GETTER>
    AutoPtr<ISortKeyGetter> MakeSortKeyGetter()
    {
        return AutoPtr<ISortKeyGetter>(new GETTER());
    }

    AutoPtr<ISortKeyGetter> MakeCharacterSortKeyGetter(const Vireo::RUR::IColumn& in_column,
                                                       const SqlTypeMetadata& in_metadata)
    {
        const SharedPtr<Vireo::RUR::ICollation> collation = in_column.GetCollation();
        if (collation.IsNull())
        {
            return AutoPtr<ISortKeyGetter>();
        }
        return collation->CreateSortKeyGetter(in_metadata.GetEncoding());
    }
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtSortKeyGetterFactory::RURExtSortKeyGetterFactory()
    {
    }

    RURExtSortKeyGetterFactory::~RURExtSortKeyGetterFactory()
    {
    }

    bool RURExtSortKeyGetterFactory::CanConstructOriginalKey(RUR::IConnection& in_connection,
                                                             const RUR::IColumn& in_column)
    {
        const SqlTypeMetadata* metadata = in_column.GetMetadata();
        VIREO_ASSERT(metadata);
        if (HasNoSortKey(*metadata))
        {
            return false;
        }
        if (!metadata->IsAnyCharacterType())
        {
            return true;
        }
        // Released on every path, also when the collation's answer throws.
        const SharedPtr<RUR::ICollation> collation = in_column.GetCollation();
        if (collation.IsNull())
        {
            return false;
        }
        // The collation's question takes the column without const; it only
        // reads it.
        return collation->CanConstructOriginalKey(in_connection, const_cast<RUR::IColumn&>(in_column));
    }

    AutoPtr<ISortKeyGetter> RURExtSortKeyGetterFactory::CreateCustomSortKeyGetter(const RUR::IColumn&)
    {
        VIREO_ASSERT_MSG(false, "Not implemented!");
        return AutoPtr<ISortKeyGetter>();
    }

    AutoPtr<ISortKeyGetter> RURExtSortKeyGetterFactory::CreateSortKeyGetter(const RUR::IColumn& in_column)
    {
        const SqlTypeMetadata* metadata = in_column.GetMetadata();
        VIREO_ASSERT(metadata);
        if (HasNoSortKey(*metadata))
        {
            return AutoPtr<ISortKeyGetter>();
        }
        switch (metadata->GetZUZType())
        {
            case ZUZ_SQL_CHAR:
            case ZUZ_SQL_VARCHAR:
            case ZUZ_SQL_LONGVARCHAR:
            case ZUZ_SQL_WCHAR:
            case ZUZ_SQL_WVARCHAR:
            case ZUZ_SQL_WLONGVARCHAR:
                return MakeCharacterSortKeyGetter(in_column, *metadata);
            case ZUZ_SQL_BIT:
                return MakeSortKeyGetter<BitSortKeyGetter>();
            case ZUZ_SQL_BINARY:
            case ZUZ_SQL_VARBINARY:
            case ZUZ_SQL_LONGVARBINARY:
                return MakeSortKeyGetter<RUR::RURBinarySortKeyGetter>();
            case ZUZ_SQL_NUMERIC:
            case ZUZ_SQL_DECIMAL:
                return MakeSortKeyGetter<ExactNumericSortKeyGetter>();
            case ZUZ_SQL_STINYINT:
                return MakeSortKeyGetter<Int8SortKeyGetter>();
            case ZUZ_SQL_UTINYINT:
                return MakeSortKeyGetter<UInt8SortKeyGetter>();
            case ZUZ_SQL_SSMALLINT:
                return MakeSortKeyGetter<Int16SortKeyGetter>();
            case ZUZ_SQL_USMALLINT:
                return MakeSortKeyGetter<UInt16SortKeyGetter>();
            case ZUZ_SQL_SINTEGER:
                return MakeSortKeyGetter<Int32SortKeyGetter>();
            case ZUZ_SQL_UINTEGER:
                return MakeSortKeyGetter<UInt32SortKeyGetter>();
            case ZUZ_SQL_SBIGINT:
                return MakeSortKeyGetter<Int64SortKeyGetter>();
            case ZUZ_SQL_UBIGINT:
                return MakeSortKeyGetter<UInt64SortKeyGetter>();
            case ZUZ_SQL_TYPE_DATE:
                return MakeSortKeyGetter<DateSortKeyGetter>();
            case ZUZ_SQL_TYPE_TIME:
                return MakeSortKeyGetter<TimeSortKeyGetter>();
            case ZUZ_SQL_TYPE_TIMESTAMP:
                return MakeSortKeyGetter<TimestampSortKeyGetter>();
            case ZUZ_SQL_INTERVAL_DAY:
            case ZUZ_SQL_INTERVAL_HOUR:
            case ZUZ_SQL_INTERVAL_MINUTE:
            case ZUZ_SQL_INTERVAL_MONTH:
            case ZUZ_SQL_INTERVAL_YEAR:
                return MakeSortKeyGetter<SingleFieldIntervalSortKeyGetter>();
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                return MakeSortKeyGetter<DayHourIntervalSortKeyGetter>();
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                return MakeSortKeyGetter<DayMinuteIntervalSortKeyGetter>();
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return MakeSortKeyGetter<DaySecondIntervalSortKeyGetter>();
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                return MakeSortKeyGetter<HourMinuteIntervalSortKeyGetter>();
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return MakeSortKeyGetter<HourSecondIntervalSortKeyGetter>();
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return MakeSortKeyGetter<MinuteSecondIntervalSortKeyGetter>();
            case ZUZ_SQL_INTERVAL_SECOND:
                return MakeSortKeyGetter<SecondIntervalSortKeyGetter>();
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                return MakeSortKeyGetter<YearMonthIntervalSortKeyGetter>();
            case ZUZ_SQL_GUID:
                return MakeSortKeyGetter<GuidSortKeyGetter>();
            default:
                return AutoPtr<ISortKeyGetter>();
        }
    }
}
}
