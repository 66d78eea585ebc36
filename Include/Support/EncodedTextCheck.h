#ifndef VIREO_SUPPORT_ENCODEDTEXTCHECK_H
#define VIREO_SUPPORT_ENCODEDTEXTCHECK_H

#include <memory>

#include <unicode/ucnv_err.h>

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
    // stood. In a code page (any other encoding but latin1 and cp1252, which
    // give every byte a character) it is the first byte that ICU's decoder
    // of that code page cannot take as a character or part of one: a byte
    // or sequence the code page leaves undefined, a lead byte without its
    // trail, a shift sequence it does not know.
    //
    // Text may come whole or in pieces: a character cut between two pieces
    // is carried to the next one (in a code page the decoder also carries
    // its shift state), and offsets count bytes from the start of the first
    // piece. Once a fault is found, later pieces are not read. Nothing is
    // allocated per text: a code page is read through one ICU converter that
    // the check opens with its first text of it and keeps until it is
    // destroyed or reset to another encoding, so a check kept for many texts
    // (one per binding, Reset between values) opens it once, while OfWhole
    // opens one each call.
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

        // A check moves with its converter and is not copied.
        EncodedTextCheck(EncodedTextCheck&&) noexcept = default;
        EncodedTextCheck& operator=(EncodedTextCheck&&) noexcept = default;

        // The check of one whole text.
        static EncodedTextCheck OfWhole(const void* in_bytes, vireo_uint64 in_length,
                                        EncodingType in_encoding, bool in_nulIsFault);

        // The check of one whole text in in_encoding on this check, from the
        // start, keeping its converter while the encoding stays: Reset,
        // Feed and Finish.
        Fault CheckWhole(const void* in_bytes, vireo_uint64 in_length, EncodingType in_encoding);

        // Reads the next piece; false once a fault has been found.
        bool Feed(const void* in_bytes, vireo_uint64 in_length);

        // The text ends here: a character left unfinished is a fault. Returns
        // the fault found, FAULT_NONE for well-formed text.
        Fault Finish();

        // Back to the start, for the next text.
        void Reset();

        // The same for a text in in_encoding; the converter of a code page
        // is kept while the encoding stays.
        void Reset(EncodingType in_encoding);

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

        void FeedCodePage(const unsigned char* in_bytes, vireo_uint64 in_length);

        // Runs the code page's decoder over the bytes, which start at
        // in_offset of the text, flushing it at the end when in_isEnd;
        // in_length may exceed what ICU takes in one call.
        void Decode(const unsigned char* in_bytes, vireo_uint64 in_length, vireo_uint64 in_offset,
                    bool in_isEnd);

        // Bytes the decoder holds: of a character not yet complete, or taken
        // but to be read again.
        vireo_uint64 PendingBytes() const;

        // The fault where the decoder stopped, having taken in_taken bytes
        // of the text.
        void FailWhereDecoderStopped(vireo_uint64 in_taken);

        // Opened on first use, ICU's substitution replaced by a stop.
        UConverter* CodePageConverter();

        void Fail(Fault in_fault, vireo_uint64 in_offset);

        EncodingType m_encoding;

        // Read through ICU: a code page whose bytes are not all characters.
        bool m_isCodePage;

        struct ConverterCloser
        {
            void operator()(UConverter* in_converter) const;
        };

        // The decoder of m_encoding once a code page's text came; null before.
        std::unique_ptr<UConverter, ConverterCloser> m_converter;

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
