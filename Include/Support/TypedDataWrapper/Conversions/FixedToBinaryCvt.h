#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_FIXEDTOBINARYCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_FIXEDTOBINARYCVT_H

#include <sqlext.h>

#include <type_traits>

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/FixedValueImage.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The SQL type whose image a value type T has: the integers by their
    // width and sign (long and long long alike), one type for each value
    // structure shared by several SQL types.
    template <typename T, typename = void>
    struct ImageTypeOf;

    template <typename T>
    struct ImageTypeOf<T, typename std::enable_if<std::is_integral<T>::value>::type>
    {
        static constexpr ZUZType TYPE =
            (1 == sizeof(T))   ? (std::is_signed<T>::value ? ZUZ_SQL_STINYINT : ZUZ_SQL_UTINYINT)
            : (2 == sizeof(T)) ? (std::is_signed<T>::value ? ZUZ_SQL_SSMALLINT : ZUZ_SQL_USMALLINT)
            : (4 == sizeof(T)) ? (std::is_signed<T>::value ? ZUZ_SQL_SINTEGER : ZUZ_SQL_UINTEGER)
                               : (std::is_signed<T>::value ? ZUZ_SQL_SBIGINT : ZUZ_SQL_UBIGINT);
    };

#define VIREO_IMAGE_TYPE(type, zuzType)                                                           \
    template <>                                                                                  \
    struct ImageTypeOf<type>                                                                     \
    {                                                                                            \
        static constexpr ZUZType TYPE = zuzType;                                                 \
    }

    VIREO_IMAGE_TYPE(float, ZUZ_SQL_REAL);
    VIREO_IMAGE_TYPE(double, ZUZ_SQL_DOUBLE);
    VIREO_IMAGE_TYPE(ZUZExactNumericType, ZUZ_SQL_NUMERIC);
    VIREO_IMAGE_TYPE(ZUZDate, ZUZ_SQL_TYPE_DATE);
    VIREO_IMAGE_TYPE(ZUZTime, ZUZ_SQL_TYPE_TIME);
    VIREO_IMAGE_TYPE(ZUZTimestamp, ZUZ_SQL_TYPE_TIMESTAMP);
    VIREO_IMAGE_TYPE(ZUZSingleFieldInterval, ZUZ_SQL_INTERVAL_DAY);
    VIREO_IMAGE_TYPE(ZUZYearMonthInterval, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH);
    VIREO_IMAGE_TYPE(ZUZDayHourInterval, ZUZ_SQL_INTERVAL_DAY_TO_HOUR);
    VIREO_IMAGE_TYPE(ZUZDayMinuteInterval, ZUZ_SQL_INTERVAL_DAY_TO_MINUTE);
    VIREO_IMAGE_TYPE(ZUZDaySecondInterval, ZUZ_SQL_INTERVAL_DAY_TO_SECOND);
    VIREO_IMAGE_TYPE(ZUZHourMinuteInterval, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE);
    VIREO_IMAGE_TYPE(ZUZHourSecondInterval, ZUZ_SQL_INTERVAL_HOUR_TO_SECOND);
    VIREO_IMAGE_TYPE(ZUZMinuteSecondInterval, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND);
    VIREO_IMAGE_TYPE(ZUZSecondInterval, ZUZ_SQL_INTERVAL_SECOND);
    VIREO_IMAGE_TYPE(ZUZGuid, ZUZ_SQL_GUID);
#undef VIREO_IMAGE_TYPE
}

    // A fixed-size value of type T (an integer, float, double, exact
    // numeric, date, time, timestamp, interval or GUID) into BINARY,
    // VARBINARY or LONGVARBINARY as its byte image (FixedValueImage): the
    // target's length and converted length are the image's size, whatever
    // the target's declared length. The value is not validated.
    template <typename T>
    class FixedToBinaryCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            if constexpr (std::is_same<T, ZUZTime>::value)
            {
                VIREO_ASSERT((SQL_TIME == in_source.GetMetadata()->GetSqlType()) ||
                             (SQL_TYPE_TIME == in_source.GetMetadata()->GetSqlType()));
            }
            VIREO_ASSERT(in_target.GetMetadata()->IsBinaryType());
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            typedef FixedValueImage<Impl::ImageTypeOf<T>::TYPE> Image;
            unsigned char image[Image::SIZE];
            Image::Write(in_source.GetBuffer(), image);
            in_target.SetConvertedLength(static_cast<vireo_uint32>(Image::SIZE));
            in_target.SetLength(static_cast<vireo_uint32>(Image::SIZE));
            vireo_memcpy(in_target.GetBuffer(), in_target.GetLength(), image, Image::SIZE);
            return nullptr;
        }
    };
}
}

#endif
