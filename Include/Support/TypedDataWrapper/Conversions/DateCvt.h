#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_DATECVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_DATECVT_H

#include <type_traits>

#include "Support/ISqlToSqlConverter.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The text of a date, time or timestamp into a character target (T
    // char*), or a wide-character one (T wchar_t*, one code unit of its
    // encoding per character): its length, in bytes, is stored as the
    // converted length and the target is sized to it; no terminator, no
    // filling to the column size. A target left shorter is a broken
    // invariant.
    void WriteDateTimeText(const char* in_text, vireo_uint32 in_length, SqlData& io_target);
    void ConvertToWChar(const char* in_text, vireo_uint32 in_length, SqlData& io_target);

    template <typename T>
    void WriteDateTimeTextAs(const char* in_text, vireo_uint32 in_length, SqlData& io_target)
    {
        static_assert(std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value,
                      "narrow or wide text");
        if constexpr (std::is_same<T, char*>::value)
        {
            WriteDateTimeText(in_text, in_length, io_target);
        }
        else
        {
            ConvertToWChar(in_text, in_length, io_target);
        }
    }

    // A caller-owned "DatetimeFieldOverflow": a stored value outside its
    // calendar or clock.
    ConversionResult* NewDatetimeFieldOverflow();
}

    // A DATE into text (T char* or wchar_t*): "YYYY-MM-DD", with a "-"
    // before a negative year (-0044-03-15); or into TIMESTAMP (T
    // ZUZTimestamp) at midnight. A stored date outside the calendar is a
    // datetime field overflow, the target's value and converted length
    // left as they were. Instanced for char*, wchar_t* and ZUZTimestamp.
    template <typename T>
    class DateCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    template <>
    ConversionResult* DateCvt<ZUZTimestamp>::Convert(SqlData& in_source, SqlData& in_target);

    extern template class DateCvt<char*>;
    extern template class DateCvt<wchar_t*>;
}
}

#endif
