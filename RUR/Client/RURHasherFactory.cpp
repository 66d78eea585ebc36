#include "RUR/RURHasherFactory.h"

#include "RUR/ExactNumericHasher.h"
#include "RUR/FixedLenTypeHasher.h"
#include "RUR/FloatingTypeHasher.h"
#include "RUR/IColumn.h"
#include "RUR/IntegerTypeHasher.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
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
namespace RUR
{
    namespace
    {
        IHasher* NewHasherForType(const IColumn& in_column, const SqlTypeMetadata& in_metadata)
        {
            switch (in_metadata.GetZUZType())
            {
            case ZUZ_SQL_CHAR: case ZUZ_SQL_VARCHAR: case ZUZ_SQL_LONGVARCHAR:
            case ZUZ_SQL_WCHAR: case ZUZ_SQL_WVARCHAR: case ZUZ_SQL_WLONGVARCHAR:
                return in_column.GetCollation()->CreateHasher(in_metadata.GetEncoding()).Relinquish();
            case ZUZ_SQL_BIT: case ZUZ_SQL_STINYINT: case ZUZ_SQL_UTINYINT:
                return new IntegerTypeHasher<1>();
            case ZUZ_SQL_BINARY: case ZUZ_SQL_VARBINARY: case ZUZ_SQL_LONGVARBINARY:
                return new RURBinaryHasher();
            case ZUZ_SQL_NUMERIC: case ZUZ_SQL_DECIMAL:
                return new ExactNumericHasher();
            case ZUZ_SQL_SSMALLINT: case ZUZ_SQL_USMALLINT:
                return new IntegerTypeHasher<2>();
            case ZUZ_SQL_SINTEGER: case ZUZ_SQL_UINTEGER:
                return new IntegerTypeHasher<4>();
            case ZUZ_SQL_SBIGINT: case ZUZ_SQL_UBIGINT:
                return new IntegerTypeHasher<8>();
            case ZUZ_SQL_REAL:
                return new FloatingTypeHasher<float>();
            case ZUZ_SQL_FLOAT: case ZUZ_SQL_DOUBLE:
                return new FloatingTypeHasher<double>();
            case ZUZ_SQL_TYPE_DATE:
                return new FixedLenTypeHasher<ZUZDate>();
            case ZUZ_SQL_TYPE_TIME:
                return new FixedLenTypeHasher<ZUZTime>();
            case ZUZ_SQL_TYPE_TIMESTAMP:
                return new FixedLenTypeHasher<ZUZTimestamp>();
            case ZUZ_SQL_INTERVAL_DAY: case ZUZ_SQL_INTERVAL_HOUR: case ZUZ_SQL_INTERVAL_MINUTE:
            case ZUZ_SQL_INTERVAL_MONTH: case ZUZ_SQL_INTERVAL_YEAR:
                return new FixedLenTypeHasher<ZUZSingleFieldInterval>();
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                return new FixedLenTypeHasher<ZUZDayHourInterval>();
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                return new FixedLenTypeHasher<ZUZDayMinuteInterval>();
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return new FixedLenTypeHasher<ZUZDaySecondInterval>();
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                return new FixedLenTypeHasher<ZUZHourMinuteInterval>();
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return new FixedLenTypeHasher<ZUZHourSecondInterval>();
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return new FixedLenTypeHasher<ZUZMinuteSecondInterval>();
            case ZUZ_SQL_INTERVAL_SECOND:
                return new FixedLenTypeHasher<ZUZSecondInterval>();
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                return new FixedLenTypeHasher<ZUZYearMonthInterval>();
            case ZUZ_SQL_GUID:
                return new FixedLenTypeHasher<ZUZGuid>();
            default:
                // The C types, NOTYPE and CUSTOM.
                return nullptr;
            }
        }
    }

    AutoPtr<IHasher> RURHasherFactory::CreateHasher(const IColumn& in_column, vireo_uint32 in_seed)
    {
        const SqlTypeMetadata* metadata = in_column.GetMetadata();
        VIREO_ASSERT(metadata);
        if (0 != metadata->GetUserDataType())
        {
            return AutoPtr<IHasher>();
        }
        AutoPtr<IHasher> hasher(NewHasherForType(in_column, *metadata));
        if (!hasher.IsNull())
        {
            hasher->Seed(in_seed);
        }
        return hasher;
    }
}
}
