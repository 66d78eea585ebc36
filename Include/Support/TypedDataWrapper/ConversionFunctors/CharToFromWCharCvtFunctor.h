#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CHARTOFROMWCHARCVTFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CHARTOFROMWCHARCVTFUNCTOR_H

#include <sqltypes.h>

#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionListener.h"
#include "Support/IWStreamConverter.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Character data between any two encodings, through a stream converter
    // of the platform. The stream converter is made by the first conversion
    // and reset by every later one, so one functor must not convert two
    // values at once.
    class CharToFromWCharCvtFunctor
    {
    public:
        EncodingType m_sourceEncoding = ENC_UTF8;
        EncodingType m_targetEncoding = ENC_UTF8;
        AutoPtr<IWStreamConverter> m_streamConverter;

        // The capacity is the entry value of the length; the whole converted
        // length comes back, truncated or not.
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* out_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener);

        // Source bytes that fill a target of in_targetLength bytes; -1 when
        // that does not fit 31 bits.
        vireo_int32 GetRetrievalLength(vireo_int32 in_targetLength) const;
    };
}
}

#endif
