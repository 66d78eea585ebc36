#include "Support/PlatformAbstraction/ICU/SiconvStreamConverter.h"

#include <algorithm>
#include <cstring>

#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Routine flags: bit 0 says the input ends here, bit 1 asks for the
        // ill-formed UTF-8 treatment of ICU, so both routes substitute alike.
        const int MODE_MORE_INPUT = SICONV_ICU69;
        const int MODE_FLUSH = SICONV_ICU69 | SICONV_FINAL;

        BUF MakeView(void* in_data, vireo_uint32 in_size, vireo_uint32 in_filled)
        {
            BUF view = {static_cast<char*>(in_data), in_size, _BUF_MAPPED, 0, in_filled};
            return view;
        }

        // Whether the routine stopped inside a character that needs more input
        // (a UTF-16BE routine reports an odd trailing byte as done, unread).
        bool StoppedShort(int in_result, const BUF& in_source)
        {
            return (SICONV_INCOMPLETE == in_result) ||
                   ((SICONV_OK == in_result) && (0 != buf_len(&in_source)));
        }
    }

    SiconvStreamConverter::SiconvStreamConverter(EncodingType in_sourceEnc,
                                                 EncodingType in_targetEnc, bool in_nulTerminate,
                                                 SICONV_PROC in_routine)
        : AbstractWideStreamConverter(in_sourceEnc, in_targetEnc, in_nulTerminate),
          m_siconvConv(in_routine)
    {
        VIREO_ASSERT(m_siconvConv);
        m_unconvertedBuff = MakeView(m_unconvertedStorage, sizeof(m_unconvertedStorage), 0);
        m_convertedBuff = MakeView(m_convertedStorage, sizeof(m_convertedStorage), 0);
    }

    SiconvStreamConverter::~SiconvStreamConverter()
    {
    }

    bool SiconvStreamConverter::HasUnflushedData() const
    {
        return 0 != buf_len(&m_unconvertedBuff);
    }

    void SiconvStreamConverter::ReInitialize()
    {
        AbstractWideStreamConverter::ReInitialize();
        m_unconvertedBuff.get = m_unconvertedBuff.put = 0;
        m_convertedBuff.get = m_convertedBuff.put = 0;
    }

    int SiconvStreamConverter::Run(BUF* io_source, BUF* io_target, bool in_endsSource)
    {
        const int result = m_siconvConv(io_source, io_target,
                                         (m_flush && in_endsSource) ? MODE_FLUSH : MODE_MORE_INPUT);
        if (SICONV_BAD_INPUT == result)
        {
            RaiseBadInput(*io_source);
        }
        return result;
    }

    void SiconvStreamConverter::RaiseBadInput(const BUF& in_source)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(std::string(ICUUtils::GetEncoding(m_sourceEnc))));
        params.push_back(LeadingBytesAsHex(
            reinterpret_cast<const unsigned char*>(in_source.data + in_source.get), buf_len(&in_source)));
        RaiseError(L"ICUBadInputErr", params);
    }

    bool SiconvStreamConverter::ConvertSource(BUF* io_target)
    {
        const unsigned char* const pieceStart = m_sourcePtr;
        BUF source = MakeView(const_cast<unsigned char*>(pieceStart),
                              static_cast<vireo_uint32>(GetSourceRemaining()),
                              static_cast<vireo_uint32>(GetSourceRemaining()));
        bool targetFilled = false;
        bool waiting = false;

        // Complete the character the previous piece ended in, topping the
        // carry buffer up from the new piece.
        if (0 != buf_len(&m_unconvertedBuff))
        {
            const vireo_uint32 carried = buf_len(&m_unconvertedBuff);
            const vireo_uint32 appended = std::min(buf_left(&m_unconvertedBuff), buf_len(&source));
            if (appended)
            {
                memcpy(m_unconvertedBuff.data + m_unconvertedBuff.put, source.data + source.get,
                       appended);
                m_unconvertedBuff.put += appended;
            }
            // The input ends in the carry buffer only when it took the whole
            // rest of the piece; otherwise its last character may go on.
            const int result =
                Run(&m_unconvertedBuff, io_target, appended == buf_len(&source));
            const vireo_uint32 taken = m_unconvertedBuff.get;
            if (StoppedShort(result, m_unconvertedBuff) && (appended == buf_len(&source)))
            {
                if (m_flush)
                {
                    // The input ended inside a character that no later piece
                    // can complete (a UTF-16 source's odd last byte, which the
                    // routine never replaces): kept pending, it would leave
                    // data to flush for ever.
                    RaiseBadInput(m_unconvertedBuff);
                }
                // Still cut short, and the whole piece is in the carry buffer.
                buf_lose(&source, appended);
                buf_pack(&m_unconvertedBuff);
                waiting = true;
            }
            else
            {
                // New bytes the routine did not use are still in the piece.
                buf_lose(&source, (taken > carried) ? (taken - carried) : 0);
                if (taken >= carried)
                {
                    m_unconvertedBuff.get = m_unconvertedBuff.put = 0;
                }
                else
                {
                    // Only a full target stops inside the carried character.
                    VIREO_ASSERT(SICONV_OUTPUT_FULL == result);
                    m_unconvertedBuff.put = carried;
                    buf_pack(&m_unconvertedBuff);
                }
                targetFilled = (SICONV_OUTPUT_FULL == result);
            }
        }

        if (!targetFilled && !waiting && buf_len(&source))
        {
            const int result = Run(&source, io_target, true);
            if (StoppedShort(result, source))
            {
                // Keep the start of the cut character for the next piece.
                const vireo_uint32 srcLeft = buf_len(&source);
                VIREO_ASSERT(srcLeft < buf_left(&m_unconvertedBuff));
                memcpy(m_unconvertedBuff.data + m_unconvertedBuff.put, source.data + source.get,
                       srcLeft);
                m_unconvertedBuff.put += srcLeft;
                buf_lose(&source, srcLeft);
            }
            targetFilled = (0 != buf_len(&source));
        }
        if (!buf_len(&source))
        {
            m_finishedSource = true;
        }
        m_sourcePtr = pieceStart + source.get;
        return targetFilled;
    }

    bool SiconvStreamConverter::ConvertInto(unsigned char* in_end)
    {
        BUF target = MakeView(m_targetPtr, static_cast<vireo_uint32>(in_end - m_targetPtr), 0);
        const bool more = ConvertSource(&target);
        m_targetPtr += target.put;
        m_bytesWritten += static_cast<vireo_int32>(target.put);
        m_targetFull = more || (m_targetPtr == in_end);
        m_outputPending = more;
        return more;
    }

    void SiconvStreamConverter::DoConvert()
    {
        unsigned char* const end = m_targetStart + m_targetLength;

        // The rest of the character the previous target ended in comes first.
        if (buf_len(&m_convertedBuff))
        {
            const vireo_uint32 count =
                std::min(buf_len(&m_convertedBuff), static_cast<vireo_uint32>(end - m_targetPtr));
            if (count)
            {
                memcpy(m_targetPtr, m_convertedBuff.data + m_convertedBuff.get, count);
            }
            buf_lose(&m_convertedBuff, count);
            m_targetPtr += count;
            m_bytesWritten += static_cast<vireo_int32>(count);
            m_outputPending = (0 != buf_len(&m_convertedBuff));
            if (m_targetPtr == end)
            {
                m_targetFull = true;
                return;
            }
        }

        if (!ConvertInto(end) || (m_targetPtr == end))
        {
            return;
        }

        // The next character does not fit: convert it aside, fill the target
        // with its first bytes and keep the rest for the next target.
        const vireo_uint32 targetRemaining = static_cast<vireo_uint32>(end - m_targetPtr);
        VIREO_ASSERT(targetRemaining < m_maxBytesInTargetCodePoint);
        BUF aside = MakeView(m_convertedStorage, m_maxBytesInTargetCodePoint, 0);
        ConvertSource(&aside);
        m_convertedBuff.get = 0;
        m_convertedBuff.put = aside.put;
        VIREO_ASSERT(buf_len(&m_convertedBuff) > targetRemaining);
        memcpy(m_targetPtr, m_convertedBuff.data, targetRemaining);
        buf_lose(&m_convertedBuff, targetRemaining);
        m_targetPtr = end;
        m_bytesWritten += static_cast<vireo_int32>(targetRemaining);
        m_targetFull = true;
        m_outputPending = true;
    }

    void SiconvStreamConverter::DoConvertWithNul()
    {
        unsigned char* const end = m_targetStart + m_targetLength;
        if ((end - m_targetPtr) < m_targetCodeUnitSize)
        {
            m_targetFull = true;
            m_outputPending = true;
            return;
        }
        // The routine stops before a character that does not fit, so the
        // target ends on a character boundary.
        ConvertInto(end - m_targetCodeUnitSize);
        WriteTerminator();
    }
}
}
