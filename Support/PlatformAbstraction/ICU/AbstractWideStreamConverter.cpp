/*
 * Tracks how far a conversion has got in a source and a target buffer, and leaves the conversion
 * itself to subclasses. A caller sets both windows and calls Convert, which runs DoConvert or
 * DoConvertWithNul; these report back through the shared flags, pointers and byte count. A result
 * of -1 asks for the next SetSource, any other is the byte count of the current target. The
 * buffers are not copied, so they must outlive their use here.
 */
#include "Support/PlatformAbstraction/ICU/AbstractWideStreamConverter.h"

#include <cstring>

#include "Support/ErrorException.h"
#include "Support/TypeConverter.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Checks a buffer argument and resolves VIREO_NTS in the encoding.
        vireo_int32 CheckedLength(const unsigned char* in_buffer, vireo_int32 in_length,
                                  EncodingType in_encoding)
        {
            if ((VIREO_NTS == in_length) && (NULL != in_buffer))
            {
                in_length = EncodingInfo::GetNullTerminatedStringLength(in_buffer, in_encoding);
            }
            // A null buffer is accepted only with length 0.
            VIREO_ASSERT(in_buffer || !in_length);
            VIREO_ASSERT(0 <= in_length);
            // Keeps the end pointer, start plus length, from wrapping round; GetSourceRemaining
            // computes exactly that sum.
            VIREO_ASSERT_MSG(static_cast<vireo_unsigned_native>(in_length) <=
                                 VIREO_SIZE_MAX - reinterpret_cast<vireo_unsigned_native>(in_buffer),
                             "%s", "in_buffer + in_length does not wrap");
            return in_length;
        }
    }

    AbstractWideStreamConverter::AbstractWideStreamConverter(EncodingType in_sourceEnc,
                                                             EncodingType in_targetEnc,
                                                             bool in_nulTerminate)
        : m_sourceEnc(in_sourceEnc),
          m_targetEnc(in_targetEnc),
          m_nulTerminate(in_nulTerminate),
          m_finishedSource(true),
          m_targetFull(false),
          m_outputPending(false),
          m_sourceStart(NULL),
          m_sourcePtr(NULL),
          m_sourceLength(0),
          m_targetStart(NULL),
          m_targetPtr(NULL),
          m_targetLength(0),
          m_bytesWritten(0),
          m_targetCodeUnitSize(EncodingInfo::GetNumBytesInCodeUnit(in_targetEnc)),
          m_maxBytesInTargetCodePoint(EncodingInfo::GetMaxBytesInCodePoint(in_targetEnc)),
          m_flush(false)
    {
    }

    AbstractWideStreamConverter::~AbstractWideStreamConverter()
    {
    }

    vireo_int32 AbstractWideStreamConverter::SetSource(const unsigned char* in_buffer,
                                                       vireo_int32 in_length)
    {
        const vireo_int32 length = CheckedLength(in_buffer, in_length, m_sourceEnc);
        m_sourceStart = in_buffer;
        m_sourcePtr = in_buffer;
        m_sourceLength = length;
        // Set even for an empty source, so the next Convert still runs the subclass. The target
        // window is left alone, so output continues where the last source stopped.
        m_finishedSource = false;
        return length;
    }

    vireo_int32 AbstractWideStreamConverter::SetTarget(unsigned char* in_buffer,
                                                       vireo_int32 in_length)
    {
        const vireo_int32 length = CheckedLength(in_buffer, in_length, m_targetEnc);
        m_targetStart = in_buffer;
        m_targetPtr = in_buffer;
        m_targetLength = length;
        // The count starts afresh, so Convert reports bytes per target buffer and not for the
        // whole stream.
        m_bytesWritten = 0;
        m_targetFull = false;
        return length;
    }

    bool AbstractWideStreamConverter::CanConvert(EncodingType in_source, EncodingType in_target)
    {
        return (in_source == m_sourceEnc) && (in_target == m_targetEnc);
    }

    vireo_int32 AbstractWideStreamConverter::Convert(bool in_flush)
    {
        // Stored because HasTargetDataLeft consults HasUnflushedData only if the latest Convert
        // was a flushing one.
        m_flush = in_flush;
        if (m_targetFull)
        {
            // A full target takes nothing more until SetTarget supplies a new one; repeated calls
            // return the same count.
            return m_bytesWritten;
        }
        if (in_flush || HasTargetDataLeft())
        {
            if (m_nulTerminate)
            {
                DoConvertWithNul();
            }
            else
            {
                DoConvert();
            }
            if (m_targetFull || in_flush)
            {
                return m_bytesWritten;
            }
        }
        // The source is used up and the target could take more.
        VIREO_ASSERT(m_finishedSource);
        // Bytes already written stay counted: if a first source filled 40 of 100 target bytes,
        // this returns -1, and the 40 are part of the count returned later.
        return -1;
    }

    bool AbstractWideStreamConverter::HasTargetDataLeft()
    {
        if (!m_finishedSource || m_outputPending)
        {
            return true;
        }
        return m_flush && HasUnflushedData();
    }

    void AbstractWideStreamConverter::ReInitialize()
    {
        // Drops pending output and the rest of the source; the target window and its count stay.
        m_outputPending = false;
        m_finishedSource = true;
    }

    vireo_size_t AbstractWideStreamConverter::GetSourceRemaining() const
    {
        // m_sourcePtr must not pass the end, or the difference would turn into a huge unsigned
        // value.
        return static_cast<vireo_size_t>((m_sourceStart + m_sourceLength) - m_sourcePtr);
    }

    void AbstractWideStreamConverter::WriteTerminator()
    {
        // m_targetPtr does not move, so room for one code unit must have been kept, 2 bytes for a
        // UTF-16 target.
        memset(m_targetPtr, 0, m_targetCodeUnitSize);
    }

    void AbstractWideStreamConverter::RaiseError(const wchar_t* in_msgKey,
                                                 const std::vector<vireo_wstring>& in_params)
    {
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, vireo_wstring(in_msgKey),
                                   in_params, -1, -1));
    }

    vireo_wstring AbstractWideStreamConverter::LeadingBytesAsHex(const unsigned char* in_bytes,
                                                                 vireo_size_t in_available)
    {
        const vireo_uint32 count = (in_available >= 2) ? 2 : static_cast<vireo_uint32>(in_available);
        // Two digits for each of at most two bytes, with no room for a terminator, hence the
        // explicit length below. Bytes D8 3D 00 give "D83D"; with none available the result is
        // empty.
        char hex[4];
        if (count)
        {
            TypeConverter::ConvertToHexString(in_bytes, count, hex, false);
        }
        return vireo_wstring(std::string(hex, 2 * count));
    }
}
}
