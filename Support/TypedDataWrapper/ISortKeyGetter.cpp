#include "Support/ISortKeyGetter.h"

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/SupportError.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace
{
    const int ENCODE_TRACE_LEVEL = 4;
    const int DECODE_TRACE_LEVEL = 3;

    // Eight characters 0 and 1, most significant bit first.
    struct SortKeyBits
    {
        char text[9];

        explicit SortKeyBits(unsigned in_byte)
        {
            for (int i = 0; i < 8; ++i)
            {
                text[i] = ((in_byte >> (7 - i)) & 1U) ? '1' : '0';
            }
            text[8] = '\0';
        }
    };

    bool SortKeyTracing(int in_level)
    {
        return ::Vireo::vireo_trace_mode.load(std::memory_order_relaxed) &&
               (Impl::GetTr4ceLevel() >= in_level);
    }
}

    bool ISortKeyGetter::GetSortKeyProperty(SortKeyProperties /* in_property */)
    {
        return false;
    }

    void ISortKeyGetter::RetrieveData(const void* /* in_key */, unsigned /* in_length */,
                                      SqlData& /* out_data */, int /* in_arg1 */,
                                      int /* in_arg2 */)
    {
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, L"NotImplYet"));
    }

    unsigned ISortKeyGetter::GetEncodeNullsBufferLength(const void* in_variableSortKeyBuffer,
                                                        unsigned in_length)
    {
        VIREO_ASSERT(in_variableSortKeyBuffer);
        // 64-bit arithmetic: 8n overflows 32 bits for keys past 512 MiB.
        const unsigned long long bits = 8ULL * in_length;
        return static_cast<unsigned>(bits / 7 + ((0 != in_length % 7) ? 1 : 0));
    }

    unsigned ISortKeyGetter::GetDecodeNullsBufferLength(const void* in_nonNullSortKeyBuffer,
                                                        unsigned in_nonNullSortKeyBufferLength)
    {
        VIREO_ASSERT(in_nonNullSortKeyBuffer);
        return static_cast<unsigned>((7ULL * in_nonNullSortKeyBufferLength) / 8);
    }

    unsigned ISortKeyGetter::EncodeNulls(const void* in_variableSortKeyBuffer, unsigned in_length,
                                         void* out_nonNullSortKeyBuffer,
                                         unsigned in_nonNullSortKeyBufferLength)
    {
        VIREO_ASSERT(in_variableSortKeyBuffer);
        VIREO_ASSERT(out_nonNullSortKeyBuffer);
        VIREO_ASSERT(in_length != 0 && in_nonNullSortKeyBufferLength != 0);
        VIREO_ASSERT(in_nonNullSortKeyBufferLength >=
                     ISortKeyGetter::GetEncodeNullsBufferLength(in_variableSortKeyBuffer, in_length));

        const unsigned char* currBuff = static_cast<const unsigned char*>(in_variableSortKeyBuffer);
        const unsigned char* const endBuff = currBuff + in_length;
        unsigned char* const startNonNullBuff = static_cast<unsigned char*>(out_nonNullSortKeyBuffer);
        unsigned char* currNonNullBuff = startNonNullBuff;
        unsigned char* const endNonNullBuff = startNonNullBuff + in_nonNullSortKeyBufferLength;
        const bool trace = SortKeyTracing(ENCODE_TRACE_LEVEL);

        unsigned residue = 0;
        int residueLength = 0;
        for (;;)
        {
            const bool exhausted = (currBuff == endBuff);
            if (exhausted && (0 == residueLength))
            {
                return static_cast<unsigned>(currNonNullBuff - startNonNullBuff);
            }
            VIREO_ASSERT(currNonNullBuff < endNonNullBuff);

            unsigned currByte = 0;
            unsigned nonNullByte = 0x80U | (residue >> 1);
            if ((7 == residueLength) || exhausted)
            {
                residue = 0;
                residueLength = 0;
            }
            else
            {
                currByte = *currBuff++;
                nonNullByte |= currByte >> (residueLength + 1);
                residue = (currByte << (7 - residueLength)) & 0xFFU;
                ++residueLength;
            }
            *currNonNullBuff++ = static_cast<unsigned char>(nonNullByte);
            if (trace)
            {
                ::Vireo::vireo_trace(ENCODE_TRACE_LEVEL, __func__, __FILE__, __LINE__,
                                     "Curr Byte [%s], Residue [%s], ResidueLength[%d], "
                                     "NonNullByte[%s]",
                                     SortKeyBits(currByte).text, SortKeyBits(residue).text, residueLength,
                                     SortKeyBits(nonNullByte).text);
            }
        }
    }

    unsigned ISortKeyGetter::DecodeNulls(const void* in_nonNullSortKeyBuffer,
                                         unsigned in_nonNullSortKeyBufferLength,
                                         void* out_variableSortKeyBuffer, unsigned in_length)
    {
        VIREO_ASSERT(in_nonNullSortKeyBuffer);
        VIREO_ASSERT(out_variableSortKeyBuffer);
        VIREO_ASSERT(in_length >= ISortKeyGetter::GetDecodeNullsBufferLength(
                                      in_nonNullSortKeyBuffer, in_nonNullSortKeyBufferLength));

        const unsigned char* currNonNullBuff =
            static_cast<const unsigned char*>(in_nonNullSortKeyBuffer);
        const unsigned char* const endNonNullBuff =
            currNonNullBuff + in_nonNullSortKeyBufferLength;
        unsigned char* const startBuff = static_cast<unsigned char*>(out_variableSortKeyBuffer);
        unsigned char* currBuff = startBuff;
        unsigned char* const endBuff = startBuff + in_length;
        const bool trace = SortKeyTracing(DECODE_TRACE_LEVEL);

        unsigned residue = 0;
        int residueLength = 0;
        for (;;)
        {
            if ((currNonNullBuff == endNonNullBuff) && (0 == residueLength))
            {
                if (trace)
                {
                    ::Vireo::vireo_trace(DECODE_TRACE_LEVEL, __func__, __FILE__, __LINE__,
                                         "Zero Residue!");
                }
                return static_cast<unsigned>(currBuff - startBuff);
            }
            VIREO_ASSERT(currBuff <= endBuff);

            if (currNonNullBuff == endNonNullBuff)
            {
                if (trace)
                {
                    ::Vireo::vireo_trace(DECODE_TRACE_LEVEL, __func__, __FILE__, __LINE__,
                                         "Ignored Residue [%s], ResidueLength[%d]",
                                         SortKeyBits(residue).text, residueLength);
                }
                if (0 != residue)
                {
                    VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                               VE_EK_INVALID_ARG));
                }
                return static_cast<unsigned>(currBuff - startBuff);
            }

            if (0 == residueLength)
            {
                // A lone last byte is never produced by EncodeNulls; refused
                // before anything is written.
                const unsigned c1 = *currNonNullBuff++;
                VIREO_ASSERT(currNonNullBuff != endNonNullBuff);
                const unsigned c2 = *currNonNullBuff++;
                const unsigned byte = ((c1 << 1) & 0xFFU) | ((c2 >> 6) & 1U);
                *currBuff++ = static_cast<unsigned char>(byte);
                residue = (c2 << 2) & 0xFFU;
                residueLength = 6;
                if (trace)
                {
                    ::Vireo::vireo_trace(DECODE_TRACE_LEVEL, __func__, __FILE__, __LINE__,
                                         "Curr NonNullByte1 [%s], currNonNUllByte2[%s], Residue "
                                         "[%s], ResidueLength[%d], Byte[%s]",
                                         SortKeyBits(c1).text, SortKeyBits(c2).text, SortKeyBits(residue).text,
                                         residueLength, SortKeyBits(byte).text);
                }
            }
            else
            {
                const unsigned c = *currNonNullBuff++;
                const unsigned byte = (((c << 1) & 0xFFU) >> residueLength) | residue;
                *currBuff++ = static_cast<unsigned char>(byte);
                residue = (c << (9 - residueLength)) & 0xFFU;
                --residueLength;
                if (trace)
                {
                    ::Vireo::vireo_trace(DECODE_TRACE_LEVEL, __func__, __FILE__, __LINE__,
                                         "Curr NonNullByte [%s], Residue [%s], ResidueLength[%d], "
                                         "Byte[%s]",
                                         SortKeyBits(c).text, SortKeyBits(residue).text, residueLength,
                                         SortKeyBits(byte).text);
                }
            }
        }
    }
}
}
