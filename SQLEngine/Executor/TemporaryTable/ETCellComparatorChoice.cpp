#include "SQLEngine/Executor/TemporaryTable/ETCellComparatorChoice.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/Executor/TemporaryTable/ETBinaryCellComparator.h"
#include "SQLEngine/Executor/TemporaryTable/ETCellComparatorT.h"
#include "SQLEngine/Executor/TemporaryTable/ETCharCellComparator.h"
#include "SQLEngine/Executor/TemporaryTable/ETFloatCellComparatorT.h"
#include "SQLEngine/Executor/TemporaryTable/ETTrimCharCellComparator.h"
#include "SQLEngine/RURExt/ICellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const CELL_COMPARATOR_CHOICE_FILE = "Executor/TemporaryTable/ETCellComparatorChoice";

        template <typename T>
        AutoPtr<ICellComparator> MakeValueComparator()
        {
            return AutoPtr<ICellComparator>(new ETCellComparatorT<T>());
        }

        template <typename T>
        AutoPtr<ICellComparator> MakeFloatComparator()
        {
            return AutoPtr<ICellComparator>(new ETFloatCellComparatorT<T>());
        }

        AutoPtr<ICellComparator> MakeCharacterComparator(const SqlTypeMetadata& in_type,
                                                         const SharedPtr<RUR::ICollation>& in_collation,
                                                         ETCellComparatorUse in_use)
        {
            // The reference is held for this one preparation only; the
            // collator it makes belongs to the comparator.
            SharedPtr<RUR::ICollation> collation =
                in_collation.IsNull() ? RUR::RURColumnMetadata::GetDefaultCollation() : in_collation;
            VIREO_ASSERT_MSG(!collation.IsNull(), "%s", "!collation.IsNull()");
            const EncodingType encoding = in_type.GetEncoding();
            if (ET_CELL_COMPARATOR_FOR_INDEX == in_use)
            {
                return AutoPtr<ICellComparator>(
                    new ETTrimCharCellComparator(collation->CreateCollator(encoding), encoding));
            }
            return AutoPtr<ICellComparator>(new ETCharCellComparator(collation->CreateCollator(encoding)));
        }

        [[noreturn]] void ThrowNoCellComparator(vireo_int16 in_sqlType, int in_line)
        {
            LocalizableStringVecBuilder params(3);
            params.AddParameter(SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType));
            for (LocalizableString& site : SESourceSite(CELL_COMPARATOR_CHOICE_FILE, in_line))
            {
                params.AddParameter(std::move(site));
            }
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_SQL_TYPE), std::move(params.GetParameters())));
        }
    }

    AutoPtr<ICellComparator> ETCreateCellComparator(const SqlTypeMetadata& in_type,
                                                    const SharedPtr<RUR::ICollation>& in_collation,
                                                    RURExtCustomBehaviorProvider* in_provider,
                                                    ETCellComparatorUse in_use)
    {
        if (nullptr != in_provider)
        {
            ICellComparatorFactory* factory = in_provider->GetCellComparatorFactory();
            if (nullptr != factory)
            {
                AutoPtr<ICellComparator> custom(factory->MakeNewCellComparator(in_type));
                if (!custom.IsNull())
                {
                    return custom;
                }
            }
        }
        const bool isUnsigned = in_type.IsUnsigned();
        const vireo_int16 sqlType = in_type.GetSqlType();
        switch (sqlType)
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
            case SQL_WCHAR:
            case SQL_WVARCHAR:
            case SQL_WLONGVARCHAR:
                return MakeCharacterComparator(in_type, in_collation, in_use);
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                return MakeValueComparator<ZUZExactNumericType>();
            case SQL_INTEGER:
                return isUnsigned ? MakeValueComparator<unsigned int>() : MakeValueComparator<int>();
            case SQL_SMALLINT:
                return isUnsigned ? MakeValueComparator<unsigned short>() : MakeValueComparator<short>();
            // Index columns too take the one floating order: under IEEE
            // less-than a NaN equals every value, and the IN-list seek drops
            // "equal" neighbours after sorting its values.
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return MakeFloatComparator<double>();
            case SQL_REAL:
                return MakeFloatComparator<float>();
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return MakeValueComparator<ZUZDate>();
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return MakeValueComparator<ZUZTime>();
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return MakeValueComparator<ZUZTimestamp>();
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                return MakeValueComparator<ZUZSingleFieldInterval>();
            case SQL_INTERVAL_SECOND:
                return MakeValueComparator<ZUZSecondInterval>();
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return MakeValueComparator<ZUZYearMonthInterval>();
            case SQL_INTERVAL_DAY_TO_HOUR:
                return MakeValueComparator<ZUZDayHourInterval>();
            case SQL_INTERVAL_DAY_TO_MINUTE:
                return MakeValueComparator<ZUZDayMinuteInterval>();
            case SQL_INTERVAL_DAY_TO_SECOND:
                return MakeValueComparator<ZUZDaySecondInterval>();
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                return MakeValueComparator<ZUZHourMinuteInterval>();
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return MakeValueComparator<ZUZHourSecondInterval>();
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return MakeValueComparator<ZUZMinuteSecondInterval>();
            case SQL_GUID:
                return MakeValueComparator<ZUZGuid>();
            case SQL_BIT:
                return MakeValueComparator<unsigned char>();
            case SQL_TINYINT:
                return isUnsigned ? MakeValueComparator<unsigned char>() : MakeValueComparator<signed char>();
            case SQL_BIGINT:
                return isUnsigned ? MakeValueComparator<unsigned long long>() : MakeValueComparator<long long>();
            case SQL_BINARY:
            case SQL_VARBINARY:
            case SQL_LONGVARBINARY:
                return AutoPtr<ICellComparator>(new ETBinaryCellComparator());
            default:
                break;
        }
        ThrowNoCellComparator(sqlType, __LINE__);
    }
}
}
