/*
 * Picks a converter for a pair of encodings, trying a plain byte copy first, then a routine from
 * siconv_proc, and ICU for what is left. Each request creates a new object that the factory does
 * not keep, so changing m_useSiconv affects only converters made afterwards.
 */
#include "Support/PlatformAbstraction/ICU/WideStreamConverterFactory.h"

#include "Support/PlatformAbstraction/ICU/SiconvStreamConverter.h"
#include "Support/PlatformAbstraction/ICU/WideStreamBlitter.h"
#include "Support/PlatformAbstraction/ICU/WideStreamConverter.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The library's own type for an encoding, SICONV_TYPE_COUNT for none;
        // "ibm-5348" is ICU's name of Windows code page 1252.
        SICONV_TYPE FirstPartyType(EncodingType in_encoding)
        {
            // The cast requires both enumerations to number the encodings of this range alike.
            if ((in_encoding >= ENC_UTF8) && (in_encoding <= ENC_CP1252))
            {
                return static_cast<SICONV_TYPE>(in_encoding);
            }
            if (ENC_IBM_5348 == in_encoding)
            {
                return SICONV_CP1252;
            }
            return SICONV_TYPE_COUNT;
        }

        bool IsSameBytes(EncodingType in_source, EncodingType in_target)
        {
            return (in_source == in_target) ||
                   ((ENC_CP1252 == in_source) && (ENC_IBM_5348 == in_target)) ||
                   ((ENC_IBM_5348 == in_source) && (ENC_CP1252 == in_target));
        }

        bool KeepsAscii(EncodingType in_encoding)
        {
            // The range test has to come before the lookup, which would otherwise read outside the
            // table.
            return (in_encoding >= 0) && (in_encoding <= ENC_MAX) &&
                   Impl::s_isAsciiCompatible[in_encoding];
        }
    }

    WideStreamConverterFactory::WideStreamConverterFactory(bool in_useSiconv)
        : m_useSiconv(in_useSiconv)
    {
    }

    WideStreamConverterFactory::~WideStreamConverterFactory()
    {
    }

    void WideStreamConverterFactory::SetUseSiconv(bool in_useSiconv)
    {
        m_useSiconv = in_useSiconv;
    }

    IWStreamConverter* WideStreamConverterFactory::MakeNewWStreamConverter(EncodingType in_source,
                                                                           EncodingType in_target,
                                                                           bool in_nulTerminate)
    {
        // US-ASCII is copied in this direction only: its characters have the same bytes in an
        // ASCII-compatible target, while text going the other way may contain characters that
        // US-ASCII lacks.
        if (IsSameBytes(in_source, in_target) || ((ENC_US_ASCII == in_source) && KeepsAscii(in_target)))
        {
            return new WideStreamBlitter(in_source, in_target, in_nulTerminate);
        }
        if (m_useSiconv)
        {
            const SICONV_TYPE source = FirstPartyType(in_source);
            const SICONV_TYPE target = FirstPartyType(in_target);
            if ((SICONV_TYPE_COUNT != source) && (SICONV_TYPE_COUNT != target))
            {
                const SICONV_PROC routine = siconv_proc(source, target);
                // Both encodings can have a type and the pair still lack a routine; ICU then takes
                // it.
                if (NULL != routine)
                {
                    return new SiconvStreamConverter(in_source, in_target, in_nulTerminate, routine);
                }
            }
        }
        return new WideStreamConverter(in_source, in_target, in_nulTerminate);
    }
}
}
