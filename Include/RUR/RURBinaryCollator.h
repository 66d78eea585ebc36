#ifndef VIREO_RUR_RURBINARYCOLLATOR_H
#define VIREO_RUR_RURBINARYCOLLATOR_H

#include "RUR/ICollator.h"
#include "RUR/RURCodePointOrder.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/PlatformAbstraction/ICU/RightTrimmer.h"

namespace Vireo
{
namespace RUR
{
    // Code-point order in the Unicode forms and byte order in the other
    // encodings (RURCodePointOrder), after trailing blanks and tabs are cut
    // off both operands.
    class RURBinaryCollator : public ICollator
    {
    public:
        explicit RURBinaryCollator(Support::EncodingType in_encoding);

        ~RURBinaryCollator() override;

        // Both pointers must be non-null.
        vireo_int32 Compare(const void* in_string1, vireo_uint32 in_length1,
                            const void* in_string2, vireo_uint32 in_length2) const override;

        // memcmp of the common length; a proper prefix sorts first. The
        // order of UTF-8 and of the single-byte encodings.
        static vireo_int32 DoCompare(const unsigned char* in_string1, vireo_uint32 in_length1,
                                     const unsigned char* in_string2, vireo_uint32 in_length2);

    protected:
        Support::EncodingType m_encoding;

    private:
        RURBinaryCollator(const RURBinaryCollator&) = delete;
        RURBinaryCollator& operator=(const RURBinaryCollator&) = delete;

        // One per operand: a copying trimmer hands back its own buffer, and
        // both trimmed views must live through one comparison.
        Support::AutoPtr<Support::RightTrimmer> m_trimmer1;
        Support::AutoPtr<Support::RightTrimmer> m_trimmer2;

        const RURCodePointOrder::Form m_form;
    };
}
}

#endif
