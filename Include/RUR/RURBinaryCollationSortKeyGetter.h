#ifndef VIREO_RUR_RURBINARYCOLLATIONSORTKEYGETTER_H
#define VIREO_RUR_RURBINARYCOLLATIONSORTKEYGETTER_H

#include "RUR/RURBinarySortKeyGetter.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/PlatformAbstraction/ICU/RightTrimmer.h"

namespace Vireo
{
namespace RUR
{
    // Keys the value without its trailing blanks and tabs, in the binary
    // collator's order of the encoding, so keys agree with that collator;
    // the rebuilt value is the trimmed one.
    class RURBinaryCollationSortKeyGetter : public RURBinarySortKeyGetter
    {
    public:
        explicit RURBinaryCollationSortKeyGetter(Support::EncodingType in_encoding);

        ~RURBinaryCollationSortKeyGetter() override;

        vireo_uint32 GetSortKey(const void* in_value, vireo_uint32 in_length, void* out_key,
                                vireo_uint32 in_keyLength) override;

        vireo_uint32 GetSortKeyLength(const void* in_value, vireo_uint32 in_length) override;

    private:
        void RightTrimSortKey(const void* in_value, vireo_uint32 in_length,
                              const void*& out_value, vireo_uint32& out_length);

        Support::AutoPtr<Support::RightTrimmer> m_trimmer;
    };
}
}

#endif
