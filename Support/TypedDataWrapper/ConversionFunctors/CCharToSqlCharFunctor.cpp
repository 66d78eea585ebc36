/*
 * Moves character parameters into the target, as a plain byte copy in one functor and through a
 * converter in the other. Both take the target's capacity from m_targetLength, report a length
 * through io_targetLength and post failures to the listener, as they return nothing.
 */
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlCharFunctor.h"

#include <cstring>

#include "Support/EncodedTextCheck.h"
#include "Support/IllFormedTextResult.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"

namespace Vireo
{
namespace Support
{
    template <int W>
    void CToSqlIdentEncodingFunctor<W>::operator()(const void* in_source,
                                                   vireo_int32 in_sourceLength, void* in_target,
                                                   vireo_int32& io_targetLength,
                                                   IConversionListener& in_listener)
    {
        io_targetLength = static_cast<vireo_int32>(m_targetLength);
        // A null target asks for the length only, which a plain copy leaves equal to the source
        // length, so capacity is not checked.
        if (nullptr == in_target)
        {
            io_targetLength = in_sourceLength;
            return;
        }
        // Nothing is cut to fit: 12 bytes for a capacity of 10 post the error, copy nothing and
        // leave io_targetLength at 10.
        if (in_sourceLength > static_cast<vireo_int32>(m_targetLength))
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        // A negative length must not reach memcpy, where the cast would make it huge.
        if (0 < in_sourceLength)
        {
            memcpy(in_target, in_source, static_cast<size_t>(in_sourceLength));
        }
        io_targetLength = in_sourceLength;
    }

    // The template body is in this source file, so a new width needs its own instantiation here to
    // link.
    template class CToSqlIdentEncodingFunctor<1>;
    template class CToSqlIdentEncodingFunctor<2>;
    template class CToSqlIdentEncodingFunctor<4>;

    void CToSqlDiffEncodingFunctor::operator()(const void* in_source, vireo_int32 in_sourceLength,
                                               void* in_target, vireo_int32& io_targetLength,
                                               IConversionListener& in_listener)
    {
        io_targetLength = static_cast<vireo_int32>(m_targetLength);
        // The converter would put replacement characters where the text is
        // not well formed, sending another value than the one bound.
        const vireo_uint64 length = (0 < in_sourceLength) ? static_cast<vireo_uint64>(in_sourceLength) : 0;
        if (EncodedTextCheck::FAULT_NONE != m_textCheck.CheckWhole(in_source, length, m_sourceEncoding))
        {
            // Replaces the capacity stored on entry, so refused text reports no length.
            io_targetLength = 0;
            in_listener.Post(IllFormedTextResult(m_textCheck.GetFaultOffset(), m_sourceEncoding));
            return;
        }
        vireo_int32 written = 0;
        vireo_int32 total = 0;
        StringTypesConversion::ConvertCharHelper(
            in_source, in_sourceLength, m_sourceEncoding, in_target,
            static_cast<vireo_int32>(m_targetLength), m_targetEncoding, &written, &total, false,
            true, m_streamConverter, in_listener);
        io_targetLength = total;
    }
}
}
