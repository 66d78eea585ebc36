/*
 * Converts a stream piece by piece: FillPivot decodes source bytes into m_pivot, RunTarget encodes
 * pivot text into the target, and RegularConvert alternates the two until the target overflows or
 * the source is used up. The pivot positions, the state of both converters and the held-back bytes
 * survive between calls, so that a conversion goes on where the last target ended. With a
 * terminator, DoConvertWithNul converts in bulk up to a margin, then CarefulFinish takes over and
 * HoldBack takes back a character that does not fit. ReInitialize clears this state for the next
 * value.
 */
#include "Support/PlatformAbstraction/ICU/WideStreamConverter.h"

#include <cstring>
#include <string>

#include "Support/ErrorException.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    WideStreamConverter::WideStreamConverter(EncodingType in_sourceEnc, EncodingType in_targetEnc,
                                             bool in_nulTerminate)
        : AbstractWideStreamConverter(in_sourceEnc, in_targetEnc, in_nulTerminate),
          m_sourceConverter(NULL),
          m_targetConverter(NULL),
          m_pivotPos(0),
          m_pivotEnd(0),
          m_targetPartialCount(0),
          m_sourceFlushed(false),
          m_targetDirty(false)
    {
        // HoldBack stores up to m_maxBytesInTargetCodePoint bytes in this buffer.
        VIREO_ASSERT(sizeof(m_targetPartialBuffer) >= m_maxBytesInTargetCodePoint);
        try
        {
            m_sourceConverter = ICUUtils::OpenConverter(in_sourceEnc);
            m_targetConverter = ICUUtils::OpenConverter(in_targetEnc);
        }
        catch (...)
        {
            // The destructor does not run when the constructor throws, so a source converter that
            // was already opened is closed here.
            if (NULL != m_sourceConverter)
            {
                ucnv_close(m_sourceConverter);
            }
            throw;
        }
    }

    WideStreamConverter::~WideStreamConverter()
    {
        ucnv_close(m_sourceConverter);
        ucnv_close(m_targetConverter);
    }

    bool WideStreamConverter::HasUnflushedData() const
    {
        UErrorCode status = U_ZERO_ERROR;
        // ICU counts the source bytes it holds of an unfinished character: a UTF-8 piece that ends
        // in E2 82 leaves 2 pending.
        return ucnv_toUCountPending(m_sourceConverter, &status) > 0;
    }

    void WideStreamConverter::ReInitialize()
    {
        // A target converter that was not flushed may still hold a shift
        // state or half a surrogate pair, which must not reach the next value.
        const bool resetTarget = m_outputPending || m_targetDirty;
        // m_outputPending belongs to the base class, so resetTarget is worked out before the base
        // resets its own state.
        AbstractWideStreamConverter::ReInitialize();
        // A flushing call that used up the source has already returned the converter to its
        // initial state.
        if (!m_sourceFlushed)
        {
            ucnv_reset(m_sourceConverter);
        }
        if (resetTarget)
        {
            ucnv_reset(m_targetConverter);
        }
        m_targetDirty = false;
        m_pivotPos = 0;
        m_pivotEnd = 0;
        m_targetPartialCount = 0;
        m_sourceFlushed = false;
    }

    void WideStreamConverter::FillPivot()
    {
        const char* source = reinterpret_cast<const char*>(m_sourcePtr);
        const char* sourceEnd = reinterpret_cast<const char*>(m_sourceStart + m_sourceLength);
        UChar* pivot = m_pivot;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(m_sourceConverter, &pivot, m_pivot + PIVOT_UNITS, &source, sourceEnd, NULL,
                       m_flush, &status);
        m_sourcePtr = reinterpret_cast<const unsigned char*>(source);
        m_pivotPos = 0;
        m_pivotEnd = static_cast<vireo_int32>(pivot - m_pivot);
        m_outputPending = true;
        // Without m_flush the source is finished but m_sourceFlushed stays false. A later pass
        // with m_flush set then comes back here, even with no bytes left, to flush the converter.
        if (U_ZERO_ERROR == status)
        {
            m_finishedSource = true;
            m_sourceFlushed = m_flush;
        }
        else if (U_BUFFER_OVERFLOW_ERROR == status)
        {
            // ICU may still hold decoded units that did not fit into the pivot, so the source is
            // not finished even if m_sourcePtr has reached its end.
            m_finishedSource = false;
            m_sourceFlushed = false;
        }
        else
        {
            CheckStatus(status);
        }
    }

    bool WideStreamConverter::IsFinalPass() const
    {
        return m_flush && m_finishedSource && m_sourceFlushed;
    }

    bool WideStreamConverter::RunTarget(const UChar*& io_source, const UChar* in_sourceEnd,
                                        unsigned char* in_end, bool in_flush)
    {
        char* target = reinterpret_cast<char*>(m_targetPtr);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_targetConverter, &target, reinterpret_cast<const char*>(in_end),
                         &io_source, in_sourceEnd, NULL, in_flush, &status);
        const vireo_int32 produced =
            static_cast<vireo_int32>(reinterpret_cast<unsigned char*>(target) - m_targetPtr);
        // Progress is recorded before the status is looked at, because an overflowing call has
        // written bytes too.
        m_targetPtr += produced;
        m_bytesWritten += produced;
        m_targetDirty = !(in_flush && (U_ZERO_ERROR == status));
        if (U_BUFFER_OVERFLOW_ERROR == status)
        {
            return true;
        }
        if (U_ZERO_ERROR != status)
        {
            CheckStatus(status);
        }
        return false;
    }

    bool WideStreamConverter::RegularConvert(unsigned char* in_end)
    {
        for (;;)
        {
            // The target converter is flushed only with the last text of a
            // flushed source: a flush in mid-text would end a shift state or
            // cut a surrogate pair that spans two pivot fillings.
            const UChar* source = m_pivot + m_pivotPos;
            // The first call also matters when the pivot is empty: it writes out bytes the
            // converter kept when the previous target overflowed.
            const bool overflow = RunTarget(source, m_pivot + m_pivotEnd, in_end, IsFinalPass());
            // Saved before returning on overflow, so that the next target goes on with the first
            // unit not yet taken.
            m_pivotPos = static_cast<vireo_int32>(source - m_pivot);
            if (overflow)
            {
                return true;
            }
            if (m_finishedSource && (m_sourceFlushed || !m_flush))
            {
                return false;
            }
            FillPivot();
        }
    }

    void WideStreamConverter::DoConvert()
    {
        unsigned char* const end = m_targetStart + m_targetLength;
        if (RegularConvert(end))
        {
            // The rest of a cut character waits inside the target converter.
            m_targetFull = true;
            m_outputPending = true;
        }
        else
        {
            m_outputPending = false;
            m_targetFull = (m_targetPtr == end);
        }
    }

    // On overflow ICU has written the bytes that fit and keeps the others. With 2 bytes of room
    // for a 3-byte UTF-8 character, 2 bytes move to m_targetPartialBuffer, m_bytesWritten drops by
    // 2 and the third byte stays in the converter until the next target.
    void WideStreamConverter::HoldBack(unsigned char* in_from)
    {
        const vireo_int64 count = m_targetPtr - in_from;
        if (count > m_maxBytesInTargetCodePoint)
        {
            RaiseError(L"InvalidNumCodePtInBuffer", std::vector<vireo_wstring>());
        }
        if (count > 0)
        {
            memcpy(m_targetPartialBuffer, in_from, static_cast<vireo_size_t>(count));
            memset(in_from, 0, static_cast<vireo_size_t>(count));
        }
        m_targetPartialCount = static_cast<vireo_uint8>(count);
        m_bytesWritten -= static_cast<vireo_int32>(count);
        m_targetPtr = in_from;
        m_targetFull = true;
        m_outputPending = true;
    }

    void WideStreamConverter::CarefulFinish(unsigned char* in_limit)
    {
        // First what the converter still holds of a character cut by the
        // bulk step; room for one largest character was kept for it.
        unsigned char* callStart = m_targetPtr;
        const UChar* source = m_pivot + m_pivotPos;
        // The empty range passes in no new text, so the call can write only what the converter
        // already holds.
        if (RunTarget(source, source, in_limit, false))
        {
            HoldBack(callStart);
            return;
        }
        for (;;)
        {
            if (m_pivotPos == m_pivotEnd)
            {
                if (m_finishedSource && (m_sourceFlushed || !m_flush))
                {
                    if (IsFinalPass())
                    {
                        callStart = m_targetPtr;
                        const UChar* end = m_pivot + m_pivotEnd;
                        // A flush can write bytes of its own, such as the escape sequence that
                        // takes ISO-2022-JP back to ASCII. They can overflow as a character can,
                        // and are then held back in the same way.
                        if (RunTarget(end, end, in_limit, true))
                        {
                            HoldBack(callStart);
                            return;
                        }
                    }
                    m_targetFull = (m_targetPtr == in_limit);
                    m_outputPending = false;
                    return;
                }
                FillPivot();
                continue;
            }
            // One code unit per call, so an overflow concerns one character.
            callStart = m_targetPtr;
            source = m_pivot + m_pivotPos;
            // A lead surrogate on its own writes nothing, as ICU keeps it until the trail arrives.
            // U+1F600 thus takes two calls, and its 4 UTF-8 bytes all come from the second, behind
            // the callStart of that call.
            const bool overflow = RunTarget(source, source + 1, in_limit, false);
            m_pivotPos = static_cast<vireo_int32>(source - m_pivot);
            if (overflow)
            {
                HoldBack(callStart);
                return;
            }
        }
    }

    void WideStreamConverter::DoConvertWithNul()
    {
        unsigned char* const end = m_targetStart + m_targetLength;
        if ((end - m_targetPtr) < m_targetCodeUnitSize)
        {
            m_targetFull = true;
            m_outputPending = true;
            return;
        }
        unsigned char* const limit = end - m_targetCodeUnitSize;

        // The character that did not fit into the previous target opens this one.
        if (m_targetPartialCount)
        {
            // The held bytes stay where they are for a later target; this one gets just a
            // terminator.
            if (m_targetPartialCount > (limit - m_targetPtr))
            {
                m_targetFull = true;
                m_outputPending = true;
                WriteTerminator();
                return;
            }
            unsigned char* const stepStart = m_targetPtr;
            memcpy(m_targetPtr, m_targetPartialBuffer, m_targetPartialCount);
            m_targetPtr += m_targetPartialCount;
            m_bytesWritten += m_targetPartialCount;
            m_targetPartialCount = 0;
            const UChar* source = m_pivot + m_pivotPos;
            // The converter may still hold the end of the same character. stepStart lies before
            // the bytes just copied, so another overflow takes back the whole character and not
            // only its end.
            if (RunTarget(source, source, limit, false))
            {
                HoldBack(stepStart);
                WriteTerminator();
                return;
            }
        }

        // Bulk up to one largest character before the limit, then carefully.
        if ((limit - m_targetPtr) > m_maxBytesInTargetCodePoint)
        {
            // With 100 bytes before the limit and a largest character of 4 bytes, the bulk step
            // ends at 96. A character cut there finds room for its remaining bytes in the last 4.
            if (!RegularConvert(limit - m_maxBytesInTargetCodePoint))
            {
                // The bulk step stayed below its reduced end, so at least the margin is still
                // free.
                m_targetFull = false;
                m_outputPending = false;
                WriteTerminator();
                return;
            }
        }
        CarefulFinish(limit);
        WriteTerminator();
    }

    void WideStreamConverter::CheckStatus(UErrorCode in_status)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(std::to_string(static_cast<int>(in_status))));
        params.push_back(vireo_wstring(std::string(u_errorName(in_status))));
        // Errors in the text itself also report both encodings and the first bytes of the current
        // source, which need not be where the error occurred.
        if ((U_INVALID_CHAR_FOUND == in_status) || (U_TRUNCATED_CHAR_FOUND == in_status) ||
            (U_ILLEGAL_CHAR_FOUND == in_status))
        {
            params.push_back(vireo_wstring(std::string(ICUUtils::GetEncoding(m_sourceEnc))));
            params.push_back(vireo_wstring(std::string(ICUUtils::GetEncoding(m_targetEnc))));
            params.push_back(LeadingBytesAsHex(m_sourceStart, static_cast<vireo_size_t>(m_sourceLength)));
            RaiseError(L"ICUEncodingError", params);
        }
        RaiseError(L"ICUConvError", params);
    }
}
}
