/*
 * Compares two strings in a given encoding by the rules of a collating sequence. Compare cuts the
 * trailing padding off both values and passes them to CompareTrimmed, which picks the cheapest way
 * to feed that encoding to ICU: in place, through iterators, or after conversion. The ICU collator
 * is opened in the constructor, owned as a raw handle and closed in the destructor. Lengths are
 * given in bytes throughout.
 */
#include "RUR/RURUnicodeCollator.h"

#include <unicode/uiter.h>
#include <unicode/unistr.h>

#include "RUR/RURUnicodeCollation.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // An empty range may come with no bytes at all.
        const UChar UNICODE_NO_TEXT[] = { 0 };
    }

    // Gives ICU a valid pointer even for a null one, which must then go with a length of 0.
    const UChar* RURUnicodeCollator::AsUChars(const unsigned char* in_bytes)
    {
        return (nullptr == in_bytes) ? UNICODE_NO_TEXT : reinterpret_cast<const UChar*>(in_bytes);
    }

    vireo_int32 RURUnicodeCollator::ToSign(UCollationResult in_result)
    {
        // Maps the ICU result to -1, 0 or 1.
        return (UCOL_LESS == in_result) ? -1 : ((UCOL_GREATER == in_result) ? 1 : 0);
    }

    // The collator is opened with the text of m_locale, so m_locale has to be declared before
    // m_collator in the class.
    RURUnicodeCollator::RURUnicodeCollator(const RURCollatingSequence& in_collatingSequence,
                                           EncodingType in_encoding) :
        m_encoding(in_encoding),
        m_collatingSequence(in_collatingSequence),
        m_locale(RURUnicodeCollation::CreateUnicodeLocaleString(in_collatingSequence)),
        m_collator(RURUnicodeCollation::CreateCollator(in_collatingSequence, in_encoding,
                                                       m_locale.c_str()))
    {
        // If the constructor throws, the destructor does not run, so the raw handle has to be
        // closed here before the exception goes on.
        try
        {
            m_trimmer1.Reset(RightTrimmer::CreateRightTrimmer(in_encoding));
            m_trimmer2.Reset(RightTrimmer::CreateRightTrimmer(in_encoding));
        }
        catch (...)
        {
            ucol_close(m_collator);
            throw;
        }
    }

    RURUnicodeCollator::~RURUnicodeCollator()
    {
        ucol_close(m_collator);
    }

    vireo_int32 RURUnicodeCollator::Compare(const void* in_string1, vireo_uint32 in_length1,
                                            const void* in_string2, vireo_uint32 in_length2) const
    {
        VIREO_ASSERT(in_string1);
        VIREO_ASSERT(in_string2);
        const RightTrimmer::Result trimmed1 =
            m_trimmer1->RightTrim(static_cast<const unsigned char*>(in_string1), in_length1);
        const RightTrimmer::Result trimmed2 =
            m_trimmer2->RightTrim(static_cast<const unsigned char*>(in_string2), in_length2);
        // Because both ends are trimmed, "ab" and "ab" followed by blanks compare as equal.
        return CompareTrimmed(trimmed1.first, trimmed1.second, trimmed2.first, trimmed2.second);
    }

    vireo_int32 RURUnicodeCollator::CompareTrimmed(const unsigned char* in_string1,
                                                   vireo_uint32 in_length1,
                                                   const unsigned char* in_string2,
                                                   vireo_uint32 in_length2) const
    {
        const vireo_int32 length1 = static_cast<vireo_int32>(in_length1);
        const vireo_int32 length2 = static_cast<vireo_int32>(in_length2);
        switch (m_encoding)
        {
        case ENC_UTF16_LE:
            // The bytes are read in place as UChar, which presumes a little-endian machine. ICU
            // counts code units, so 6 bytes make 3 units.
            return ToSign(ucol_strcoll(m_collator, AsUChars(in_string1), length1 / 2, AsUChars(in_string2),
                                     length2 / 2));
        case ENC_UTF16_BE:
        case ENC_UTF8:
        {
            // Iterators decode the text as the comparison proceeds, so neither value is converted
            // as a whole. Both set-up functions take the length in bytes.
            UCharIterator iterator1;
            UCharIterator iterator2;
            const char* text1 = reinterpret_cast<const char*>(in_string1);
            const char* text2 = reinterpret_cast<const char*>(in_string2);
            if (ENC_UTF8 == m_encoding)
            {
                uiter_setUTF8(&iterator1, text1, length1);
                uiter_setUTF8(&iterator2, text2, length2);
            }
            else
            {
                uiter_setUTF16BE(&iterator1, text1, length1);
                uiter_setUTF16BE(&iterator2, text2, length2);
            }
            // The status is not inspected: the iterators read memory only.
            UErrorCode status = U_ZERO_ERROR;
            return ToSign(ucol_strcollIter(m_collator, &iterator1, &iterator2, &status));
        }
        default:
        {
            // Other encodings are converted to UTF-16 first, which copies both values on each
            // call. The lengths are passed along because getBuffer does not promise a terminating
            // zero.
            const char* converter = EncodingInfo::GetEncodingName(m_encoding);
            const icu::UnicodeString text1(reinterpret_cast<const char*>(in_string1), length1, converter);
            const icu::UnicodeString text2(reinterpret_cast<const char*>(in_string2), length2, converter);
            return ToSign(ucol_strcoll(m_collator, text1.getBuffer(), text1.length(), text2.getBuffer(),
                                     text2.length()));
        }
        }
    }
}
}
