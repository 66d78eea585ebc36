#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOGUIDCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOGUIDCVT_H

#include "Support/ICToSqlConverter.h"
#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // Character text (S char*) or wide text (S wchar_t*, brought to one byte
    // per character first) read as a GUID: the 8-4-4-4-12 hexadecimal form
    // of either case, bare or in braces, blanks around it dropped, or the
    // escape "{guid '" ... "'}" (exactly so, in lower case) from 45
    // characters on. The converted length is the GUID value's size. Text
    // that is no GUID is out of range (2) from a SQL value and an invalid
    // character value from an application's buffer, whose wide text is in
    // the driver manager's encoding; wide text holding a character above
    // U+00FF is an invalid character value from either.
    template <typename S>
    class CharToGuidCvt : public ISqlToSqlConverter, public ICToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;

        ConversionResult* Convert(SqlCData& in_source, SqlData& in_target) override;
    };

    extern template class CharToGuidCvt<char*>;
    extern template class CharToGuidCvt<wchar_t*>;
}
}

#endif
