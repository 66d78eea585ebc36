/*
 * Rewrites a variable-length sort key so that no byte of it is zero, and turns it back.
 * EncodeNulls spreads the key bits over bytes that hold a set top bit and seven key bits, so seven
 * key bytes become eight; DecodeNulls drops the top bits and joins the rest again. The two length
 * functions give the buffer sizes that the coders assert, so callers ask them first. The remaining
 * members are plain defaults that report no property and refuse to retrieve data.
 */
#include "Support/ISortKeyGetter.h"

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The eight bits of a byte as '0' and '1', most significant first,
        // and a NUL: the step traces show every byte so. out_text holds 9.
        char* ByteToBit(unsigned char in_byte, char* out_text)
        {
            for (int i = 0; i < 8; ++i)
            {
                // For 0xA0 the mask moves from 0x80 down to 0x01 and gives 10100000.
                out_text[i] = (in_byte & (0x80 >> i)) ? '1' : '0';
            }
            out_text[8] = '\0';
            return out_text;
        }

        // The bit texts of one trace line.
        struct BitTexts
        {
            // One trace call takes up to four texts at once. Separate arrays are needed because
            // ByteToBit returns the buffer it is given, and a shared one would show the last byte
            // in every place.
            char m_first[9];
            char m_second[9];
            char m_third[9];
            char m_fourth[9];
        };

        // Asked once per call: the steps run per byte.
        bool TraceSteps(int in_level)
        {
            // The relaxed load is enough for a yes or no about tracing; no other data depends on
            // its order.
            return ::Vireo::vireo_trace_mode.load(std::memory_order_relaxed) &&
                   (in_level <= Impl::GetTr4ceLevel());
        }
    }

    ISortKeyGetter::~ISortKeyGetter()
    {
    }

    bool ISortKeyGetter::GetSortKeyProperty(SortKeyProperties /* in_property */)
    {
        // The answer is false whatever property is asked for.
        return false;
    }

    bool ISortKeyGetter::RetrieveData(const void* /* in_key */, vireo_uint32 /* in_keyLength */,
                                      SqlData& /* io_data */, vireo_int32 /* in_offset */,
                                      vireo_int32 /* in_maxLength */)
    {
        // No argument is looked at: the call ends in an exception and io_data stays as it was.
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, L"NotImplYet"));
    }

    vireo_uint32 ISortKeyGetter::GetEncodeNullsBufferLength(const void* in_variableSortKeyBuffer,
                                                            vireo_uint32 in_length)
    {
        VIREO_ASSERT(in_variableSortKeyBuffer);
        // 64-bit so that 8n cannot wrap for the largest keys.
        const vireo_uint64 bits = static_cast<vireo_uint64>(in_length) * 8;
        // This is 8n/7 rounded up. Testing n % 7 is the same as testing 8n % 7, because 8n and n
        // differ by 7n. Seven bytes need 56/7 = 8, and eight bytes need 64/7 = 9 plus 1, which is
        // 10. The key itself is not read.
        return static_cast<vireo_uint32>(bits / 7 + ((0 == in_length % 7) ? 0 : 1));
    }

    // Returns the number of bytes written. The key bits keep their order and the top bit is the
    // same in every byte, so two keys of equal length compare byte by byte as they did before.
    // Example: the single byte 0x41 becomes 0xA0 (top bit plus 0100000) and 0xC0 (top bit, the
    // last key bit 1, six zero fill bits).
    vireo_uint32 ISortKeyGetter::EncodeNulls(const void* in_variableSortKeyBuffer,
                                             vireo_uint32 in_length,
                                             void* out_nonNullSortKeyBuffer,
                                             vireo_uint32 in_nonNullSortKeyBufferLength)
    {
        VIREO_ASSERT(in_variableSortKeyBuffer);
        VIREO_ASSERT(out_nonNullSortKeyBuffer);
        VIREO_ASSERT(in_length != 0 && in_nonNullSortKeyBufferLength != 0);
        VIREO_ASSERT(in_nonNullSortKeyBufferLength >=
                     ISortKeyGetter::GetEncodeNullsBufferLength(in_variableSortKeyBuffer,
                                                                in_length));

        // Read once, so switching tracing on or off during the loop has no effect on this call.
        const bool trace = TraceSteps(4);
        const unsigned char* currBuff = static_cast<const unsigned char*>(in_variableSortKeyBuffer);
        const unsigned char* const endBuff = currBuff + in_length;
        unsigned char* const startNonNullBuff =
            static_cast<unsigned char*>(out_nonNullSortKeyBuffer);
        unsigned char* currNonNullBuff = startNonNullBuff;
        unsigned char* const endNonNullBuff = startNonNullBuff + in_nonNullSortKeyBufferLength;

        // Up to seven pending bits, left-aligned.
        unsigned char residue = 0;
        unsigned int residueLength = 0;
        for (;;)
        {
            const bool inputDone = (currBuff == endBuff);
            // Both conditions are needed: after the last key byte, one more pass is due while bits
            // are still pending.
            if (inputDone && (0 == residueLength))
            {
                return static_cast<vireo_uint32>(currNonNullBuff - startNonNullBuff);
            }
            // Tested before each store, so the output cannot run past the length the caller gave.
            VIREO_ASSERT(currNonNullBuff < endNonNullBuff);

            unsigned char currByte = 0;
            // Two cases write a byte without reading one: seven pending bits already fill an
            // output byte, and at the end of input the pending bits are flushed with zero fill.
            // Reading a key byte here would leave it no room.
            if ((7 == residueLength) || inputDone)
            {
                *currNonNullBuff = static_cast<unsigned char>(0x80 | (residue >> 1));
                residue = 0;
                residueLength = 0;
            }
            else
            {
                currByte = *currBuff++;
                *currNonNullBuff = static_cast<unsigned char>(0x80 | (residue >> 1) |
                                                              (currByte >> (residueLength + 1)));
                // The output took the top 7 - residueLength bits of the key byte. The shift drops
                // those and puts the remaining residueLength + 1 bits at the left, ready for the
                // next byte.
                residue = static_cast<unsigned char>(currByte << (7 - residueLength));
                ++residueLength;
            }
            if (trace)
            {
                BitTexts bits;
                VIREO_TRACE(4, "Curr Byte [%s], Residue [%s], ResidueLength[%d], NonNullByte[%s]",
                            ByteToBit(currByte, bits.m_first), ByteToBit(residue, bits.m_second),
                            static_cast<int>(residueLength),
                            ByteToBit(*currNonNullBuff, bits.m_third));
            }
            ++currNonNullBuff;
        }
    }

    vireo_uint32 ISortKeyGetter::GetDecodeNullsBufferLength(
        const void* in_nonNullSortKeyBuffer, vireo_uint32 in_nonNullSortKeyBufferLength)
    {
        VIREO_ASSERT(in_nonNullSortKeyBuffer);
        // This is 7n/8 rounded down, which leaves out the fill bits: 2 bytes give 14/8 = 1 and 10
        // give 70/8 = 8. The product is taken in 64 bits so that it cannot wrap.
        return static_cast<vireo_uint32>(static_cast<vireo_uint64>(in_nonNullSortKeyBufferLength) *
                                         7 / 8);
    }

    // Works in groups of eight encoded bytes that yield seven key bytes. The first two bytes of a
    // group give one key byte and six spare bits; after that each encoded byte completes one key
    // byte and leaves one spare bit fewer, until none is left and a new group starts. An empty
    // input returns 0. The result is the number of key bytes written.
    vireo_uint32 ISortKeyGetter::DecodeNulls(const void* in_nonNullSortKeyBuffer,
                                             vireo_uint32 in_nonNullSortKeyBufferLength,
                                             void* out_variableSortKeyBuffer,
                                             vireo_uint32 in_length)
    {
        VIREO_ASSERT(in_nonNullSortKeyBuffer);
        VIREO_ASSERT(out_variableSortKeyBuffer);
        VIREO_ASSERT(in_length >= ISortKeyGetter::GetDecodeNullsBufferLength(
                                      in_nonNullSortKeyBuffer, in_nonNullSortKeyBufferLength));

        const bool trace = TraceSteps(3);
        const unsigned char* currNonNullBuff =
            static_cast<const unsigned char*>(in_nonNullSortKeyBuffer);
        const unsigned char* const endNonNullBuff = currNonNullBuff + in_nonNullSortKeyBufferLength;
        unsigned char* const startBuff = static_cast<unsigned char*>(out_variableSortKeyBuffer);
        unsigned char* currBuff = startBuff;
        unsigned char* const endBuff = startBuff + in_length;

        unsigned char residue = 0;
        unsigned int residueLength = 0;
        for (;;)
        {
            const bool inputDone = (currNonNullBuff == endNonNullBuff);
            // No spare bits at the end means the input stopped exactly on a group boundary.
            if (inputDone && (0 == residueLength))
            {
                return static_cast<vireo_uint32>(currBuff - startBuff);
            }
            VIREO_ASSERT(currBuff <= endBuff);

            if (inputDone)
            {
                // What is left are the fill bits of the last byte.
                if (0 != residue)
                {
                    VIREO_THROW(
                        ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, L"InvalidArgument"));
                }
                if (trace)
                {
                    char bits[9];
                    VIREO_TRACE(3, "Ignored Residue [%s], ResidueLength[%d]",
                                ByteToBit(residue, bits), static_cast<int>(residueLength));
                }
                return static_cast<vireo_uint32>(currBuff - startBuff);
            }
            if (0 == residueLength)
            {
                if (trace)
                {
                    VIREO_TRACE(3, "%s", "Zero Residue!");
                }
                // A lone last byte cannot be a group start.
                VIREO_ASSERT_MSG(currNonNullBuff + 1 != endNonNullBuff, "%s",
                                 "currNonNullBuff != endNonNullBuff");
            }
            // Every write below is backed by eight key bits, so a buffer of
            // GetDecodeNullsBufferLength bytes is never overrun; this keeps
            // a short one from being overrun too.
            VIREO_ASSERT_MSG(currBuff < endBuff, "%s", "currBuff <= endBuff");

            if (0 == residueLength)
            {
                // Seven bits come from c1 and one from c2. Reading two bytes at once is covered by
                // the assertion above: an encoded key of 7k + r bytes ends in a group of r + 1
                // bytes, so a group never has just one.
                const unsigned char c1 = currNonNullBuff[0];
                const unsigned char c2 = currNonNullBuff[1];
                *currBuff = static_cast<unsigned char>((c1 << 1) | ((c2 >> 6) & 0x01));
                // The shift by two drops the top bit of c2 and the key bit already used.
                residue = static_cast<unsigned char>(c2 << 2);
                residueLength = 6;
                currNonNullBuff += 2;
                if (trace)
                {
                    BitTexts bits;
                    VIREO_TRACE(3,
                                "Curr NonNullByte1 [%s], currNonNUllByte2[%s], Residue [%s], "
                                "ResidueLength[%d], Byte[%s]",
                                ByteToBit(c1, bits.m_first), ByteToBit(c2, bits.m_second),
                                ByteToBit(residue, bits.m_third), static_cast<int>(residueLength),
                                ByteToBit(*currBuff, bits.m_fourth));
                }
            }
            else
            {
                // The inner cast cuts the top bit off before the right shift; without it the bit
                // would survive in the wider int and land among the key bits.
                const unsigned char c = *currNonNullBuff++;
                *currBuff = static_cast<unsigned char>(
                    (static_cast<unsigned char>(c << 1) >> residueLength) | residue);
                // Used up are the top bit and 8 - residueLength key bits, 9 - residueLength in
                // total. At residueLength 1 the shift is 8 and the cast leaves 0, which ends the
                // group.
                residue = static_cast<unsigned char>(c << (9 - residueLength));
                --residueLength;
                if (trace)
                {
                    BitTexts bits;
                    VIREO_TRACE(3,
                                "Curr NonNullByte [%s], Residue [%s], ResidueLength[%d], Byte[%s]",
                                ByteToBit(c, bits.m_first), ByteToBit(residue, bits.m_second),
                                static_cast<int>(residueLength), ByteToBit(*currBuff, bits.m_third));
                }
            }
            ++currBuff;
        }
    }
}
}
