#ifndef VIREO_RUR_RURBINARYHASHERWITHRIGHTTRIMMER_H
#define VIREO_RUR_RURBINARYHASHERWITHRIGHTTRIMMER_H

#include "RUR/RURBinaryHasher.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/PlatformAbstraction/ICU/RightTrimmer.h"

namespace Vireo
{
namespace RUR
{
    // Hashes the value without its trailing blanks and tabs, so that values
    // the binary collator calls equal hash equal.
    class RURBinaryHasherWithRightTrimmer : public RURBinaryHasher
    {
    public:
        // The encoding must not be ENC_INVALID.
        explicit RURBinaryHasherWithRightTrimmer(Support::EncodingType in_encoding);

        ~RURBinaryHasherWithRightTrimmer() override;

        vireo_uint64 Hash(const void* in_buffer, vireo_uint32 in_length) override;

    private:
        Support::AutoPtr<Support::RightTrimmer> m_trimmer;
    };
}
}

#endif
