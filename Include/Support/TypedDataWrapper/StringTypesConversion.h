#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_STRINGTYPESCONVERSION_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_STRINGTYPESCONVERSION_H

#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IConversionListener;

    // Conversions of character data shared by both directions of value
    // conversion.
    class StringTypesConversion
    {
    public:
        // Re-encodes text through a stream converter, reusing io_converter
        // when it converts this pair (after a reset) and replacing it
        // otherwise. With a target, writes the whole characters that fit
        // (and a terminator of the target's code unit when in_nulTerminate)
        // into out_written and posts "StrRightTrunc" for a cut, or
        // "StrRightTruncErr" with in_truncationIsError, which ends the call.
        // out_total, when given, receives the whole converted length; one
        // above 2^31 - 1 comes back as the no-total code.
        static void ConvertCharHelper(const void* in_source, vireo_int32 in_sourceLength,
                                      EncodingType in_sourceEncoding, void* out_target,
                                      vireo_int32 in_targetCapacity,
                                      EncodingType in_targetEncoding, vireo_int32* out_written,
                                      vireo_int32* out_total, bool in_nulTerminate,
                                      bool in_truncationIsError,
                                      AutoPtr<IWStreamConverter>& io_converter,
                                      IConversionListener& in_listener);
    };
}
}

#endif
