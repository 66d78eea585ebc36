#include "Support/TypedDataWrapper/Conversions/DateCvt.h"

#include <cstring>

#include "Support/DateTimeTypesConversion.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    void WriteDateTimeText(const char* in_text, vireo_uint32 in_length, SqlData& io_target)
    {
        const vireo_uint32 length = in_length;
        io_target.SetConvertedLength(length);
        io_target.SetLength(length);
        VIREO_ASSERT(io_target.GetLength() == length);
        vireo_memcpy(io_target.GetBuffer(), io_target.GetLength(), in_text, length);
    }

    void ConvertToWChar(const char* in_text, vireo_uint32 in_length, SqlData& io_target)
    {
        const bool isWritten = ToUnicodeString(in_text, in_length, io_target, false);
        VIREO_ASSERT(isWritten);
    }

    ConversionResult* NewDatetimeFieldOverflow()
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT().Relinquish();
    }
}

namespace
{
    // "-YYYY-MM-DD" at the most.
    const vireo_uint32 DATE_TEXT_ROOM = DateTimeTypesConversion::DATE_TEXT_LENGTH + 1;

    // The stored date of a DATE source, which must be there.
    const ZUZDate& SourceDate(SqlData& in_source)
    {
        const ZUZDate* sourceDate = static_cast<const ZUZDate*>(in_source.GetBuffer());
        VIREO_ASSERT(sourceDate);
        return *sourceDate;
    }
}

    template <typename T>
    ConversionResult* DateCvt<T>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_DATE);
        VIREO_ASSERT_TEXT_SIDE(T, in_target);
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const ZUZDate& date = SourceDate(in_source);
        if (!ZUZDate::Validate(date.Year, date.Month, date.Day))
        {
            return Impl::NewDatetimeFieldOverflow();
        }
        char text[DATE_TEXT_ROOM];
        const vireo_int32 length = DateTimeTypesConversion::WriteDate(date.Year, date.Month,
                                                                      date.Day, text);
        Impl::WriteDateTimeTextAs<T>(text, static_cast<vireo_uint32>(length), in_target);
        return nullptr;
    }

    template <>
    ConversionResult* DateCvt<ZUZTimestamp>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_DATE);
        VIREO_ASSERT(in_target.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIMESTAMP);
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const ZUZDate& date = SourceDate(in_source);
        if (!ZUZDate::Validate(date.Year, date.Month, date.Day))
        {
            return Impl::NewDatetimeFieldOverflow();
        }
        StoreFixedConvertedLength<ZUZTimestamp>(in_target);
        ZUZTimestamp* targetTimestamp = static_cast<ZUZTimestamp*>(in_target.GetBuffer());
        VIREO_ASSERT(targetTimestamp);
        // Midnight, and no stale byte between the fields.
        std::memset(static_cast<void*>(targetTimestamp), 0, sizeof(ZUZTimestamp));
        targetTimestamp->Year = date.Year;
        targetTimestamp->Month = date.Month;
        targetTimestamp->Day = date.Day;
        return nullptr;
    }

    template class DateCvt<char*>;
    template class DateCvt<wchar_t*>;
}
}
