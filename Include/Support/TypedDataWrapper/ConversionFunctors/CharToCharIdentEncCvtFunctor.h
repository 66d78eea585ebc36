#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CHARTOCHARIDENTENCCVTFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CHARTOCHARIDENTENCCVTFUNCTOR_H

#include <sqltypes.h>

#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionListener.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Whether text of the source encoding keeps its bytes in the target
    // encoding: the same encoding, the two names of the cp1252 table, or
    // US-ASCII into an encoding that contains it. Codes beyond the catalogue
    // never do.
    inline bool IsSqlToCIdentityCopy(EncodingType in_source, EncodingType in_target)
    {
        if (in_source == in_target)
        {
            return true;
        }
        if (((ENC_CP1252 == in_source) && (ENC_IBM_5348 == in_target)) ||
            ((ENC_IBM_5348 == in_source) && (ENC_CP1252 == in_target)))
        {
            return true;
        }
        return (ENC_US_ASCII == in_source) && (0 <= in_target) && (in_target <= ENC_MAX) &&
               Impl::s_isAsciiCompatible[in_target];
    }

    // Character data whose bytes the target reads unchanged, copied code
    // unit by code unit (W bytes each). The cut falls on a code unit, not on
    // a character, so the next piece of a value continues byte-exactly.
    template <int W>
    class CharToCharIdentEncCvtFunctor
    {
    public:
        static_assert((1 == W) || (2 == W) || (4 == W), "a code unit has 1, 2 or 4 bytes");

        // The buffer's capacity as built; the entry value of the length is
        // not read.
        SQLLEN m_targetLength = 0;

        // A negative source length is no byte count: the value is empty.
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* out_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener)
        {
            const SQLLEN sourceLength = (in_sourceLength < 0) ? 0 : in_sourceLength;
            io_targetLength = sourceLength;
            if (nullptr == out_target)
            {
                return;
            }
            SQLLEN count = sourceLength;
            if (sourceLength > m_targetLength - W)
            {
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
                // No room for a terminator: nothing may be written.
                if (m_targetLength < W)
                {
                    return;
                }
                count = ((m_targetLength - W) / W) * W;
            }
            unsigned char* target = static_cast<unsigned char*>(out_target);
            if (0 < count)
            {
                std::memcpy(target, in_source, static_cast<size_t>(count));
            }
            std::memset(target + count, 0, W);
        }

        // Source bytes that fill a target of in_targetLength bytes.
        static vireo_int32 GetRetrievalLength(vireo_int32 in_targetLength)
        {
            return (in_targetLength < W) ? 0 : in_targetLength - W;
        }
    };
}
}

#endif
