#ifndef VIREO_SUPPORT_ENCODEDTEXTCHECK_H
#define VIREO_SUPPORT_ENCODEDTEXTCHECK_H

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Finds where bytes stop being text that a conversion can carry whole:
    // the first sequence that is not well formed in the UTF encoding (UTF-8
    // as Unicode defines it, UTF-16 with every surrogate paired, UTF-32 of
    // scalar values), or, when asked, the first NUL code unit. Any converter
    // would put a replacement character, another value, where such bytes
    // stood. In encodings outside the UTF family every byte sequence counts
    // as text and only a zero byte is found, as a NUL.
    //
    // Text may come whole or in pieces: a character cut between two pieces
    // is carried to the next one, and offsets count bytes from the start of
    // the first piece. Nothing is allocated; once a fault is found, later
    // pieces are not read.
    class EncodedTextCheck
    {
    public:
        enum Fault
        {
            FAULT_NONE,
            FAULT_NUL,
            FAULT_ILL_FORMED
        };

        EncodedTextCheck(EncodingType in_encoding, bool in_nulIsFault);

        // The check of one whole text.
        static EncodedTextCheck OfWhole(const void* in_bytes, vireo_uint64 in_length,
                                        EncodingType in_encoding, bool in_nulIsFault);

        // Reads the next piece; false once a fault has been found.
        bool Feed(const void* in_bytes, vireo_uint64 in_length);

        // The text ends here: a character left unfinished is a fault. Returns
        // the fault found, FAULT_NONE for well-formed text.
        Fault Finish();

        // Back to the start, for the next text.
        void Reset();

        Fault GetFault() const { return m_fault; }

        // The offset of the first byte at fault, from 0: where the sequence
        // or the unit at fault begins. 0 while there is no fault.
        vireo_uint64 GetFaultOffset() const { return m_faultOffset; }

        EncodingType GetEncoding() const { return m_encoding; }

    private:
        // UTF-16 and UTF-32: whole code units, a unit cut at the end carried.
        void FeedUnits(const unsigned char* in_bytes, vireo_uint64 in_length);

        void CheckUnit(vireo_uint32 in_unit, vireo_uint64 in_offset);

        void FeedUtf8(const unsigned char* in_bytes, vireo_uint64 in_length);

        void FeedOther(const unsigned char* in_bytes, vireo_uint64 in_length);

        void Fail(Fault in_fault, vireo_uint64 in_offset);

        EncodingType m_encoding;

        bool m_nulIsFault;

        // Bytes in a code unit: 2 or 4 for UTF-16 and UTF-32, else 1.
        vireo_uint32 m_unitWidth;

        bool m_isBigEndian;

        Fault m_fault;

        vireo_uint64 m_faultOffset;

        // Bytes read before the current piece.
        vireo_uint64 m_position;

        // Bytes of a code unit cut at the end of the last piece.
        unsigned char m_partialUnit[4];
        vireo_uint32 m_partialLength;

        // The start of the sequence still open: a high surrogate waiting for
        // its low one, or a UTF-8 lead byte waiting for its continuations.
        vireo_uint64 m_openSequence;
        bool m_isHighSurrogateOpen;

        // Continuation bytes the open UTF-8 sequence still needs, and the
        // range the next one must lie in.
        vireo_uint32 m_continuations;
        unsigned char m_low;
        unsigned char m_high;
    };
}
}

#endif
