#ifndef VIREO_SUPPORT_ICUUTILS_H
#define VIREO_SUPPORT_ICUUTILS_H

#include <string>

#include <unicode/ucnv.h>

#include "Support/EncodingInfo.h"

namespace Vireo
{
namespace Support
{
    // Ties encoding numbers to the names ICU opens converters by, and names
    // written by people or the operating system back to numbers.
    class ICUUtils
    {
    public:
        // The converter name; outside 0..ENC_MAX is an assertion failure.
        static const char* GetEncoding(EncodingType in_encType);

        // Converter names, a few common extra names and any ICU alias of
        // them; throws "EncodingNotRecog" otherwise.
        static EncodingType GetEncodingEnum(const std::string& in_name);

        // The encoding of ICU's default converter name.
        static EncodingType GetDefaultAnsiEncoding();

        // Opens an ICU converter by name (the caller closes it);
        // U_AMBIGUOUS_ALIAS_WARNING counts as success. A name ICU cannot open
        // throws "ICUCreateUConverterErr" with the name as its parameter.
        static UConverter* OpenConverter(const char* in_name);

        // The same for a catalogue entry.
        static UConverter* OpenConverter(EncodingType in_encType);

        // Throws "ICUConvError" with the status number and ICU's name for it.
        [[noreturn]] static void ThrowConversionError(UErrorCode in_status);

        // The converter names, index = EncodingType.
        static const char* const s_encodings[ENC_MAX + 1];
    };
}
}

#endif
