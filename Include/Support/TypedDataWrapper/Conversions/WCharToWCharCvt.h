#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_WCHARTOWCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_WCHARTOWCHARCVT_H

#include "Support/AutoPtr.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/IWStreamConverter.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // WCHAR, WVARCHAR or WLONGVARCHAR text into a character or
    // wide-character type of another encoding (instanced for wchar_t*), as
    // CharToCharCvt converts; one object serves one thread at a time.
    template <typename T>
    class WCharToWCharCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsAnyCharacterType());
            VIREO_ASSERT(in_target.GetMetadata()->IsAnyCharacterType());
            return Impl::TranscodeInto(in_source, in_target, m_converter);
        }

    private:
        AutoPtr<IWStreamConverter> m_converter;
    };
}
}

#endif
