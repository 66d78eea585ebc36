#ifndef VIREO_RUR_RURUNICODECOLLATOR_H
#define VIREO_RUR_RURUNICODECOLLATOR_H

#include <string>

#include <unicode/ucol.h>

#include "RUR/ICollator.h"
#include "RUR/RURCollatingSequence.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/PlatformAbstraction/ICU/RightTrimmer.h"

namespace Vireo
{
namespace RUR
{
    // Compares two values of one encoding by the collation's ICU rules,
    // after trailing blanks and tabs are cut off both. UTF-16LE is compared
    // in place, UTF-8 and UTF-16BE through character iterators, every other
    // encoding converted.
    class RURUnicodeCollator : public ICollator
    {
    public:
        // Opens the ICU collator; a sequence without a language fails here.
        RURUnicodeCollator(const RURCollatingSequence& in_collatingSequence,
                           Support::EncodingType in_encoding);

        ~RURUnicodeCollator() override;

        // Both pointers must be non-null; -1, 0 or 1.
        vireo_int32 Compare(const void* in_string1, vireo_uint32 in_length1,
                            const void* in_string2, vireo_uint32 in_length2) const override;

        // UTF-16 bytes as ICU's code units; an empty text for null.
        static const UChar* AsUChars(const unsigned char* in_bytes);

        // ICU's comparison answer as -1, 0 or 1.
        static vireo_int32 ToSign(UCollationResult in_result);

    protected:
        const Support::EncodingType m_encoding;

        const RURCollatingSequence m_collatingSequence;

        const std::string m_locale;

        UCollator* m_collator;

    private:
        RURUnicodeCollator(const RURUnicodeCollator&) = delete;
        RURUnicodeCollator& operator=(const RURUnicodeCollator&) = delete;

        vireo_int32 CompareTrimmed(const unsigned char* in_string1, vireo_uint32 in_length1,
                                   const unsigned char* in_string2, vireo_uint32 in_length2) const;

        // One per operand: a copying trimmer hands back its own buffer, and
        // both trimmed views must live through one comparison.
        Support::AutoPtr<Support::RightTrimmer> m_trimmer1;
        Support::AutoPtr<Support::RightTrimmer> m_trimmer2;
    };
}
}

#endif
