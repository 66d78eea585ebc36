#include "RUR/RURBinaryHasherWithRightTrimmer.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // Checked before the trimmer is made for it.
        Support::EncodingType ValidEncoding(Support::EncodingType in_encoding)
        {
            VIREO_ASSERT_MSG(in_encoding != Support::ENC_INVALID, "%s",
                             "in_encoding != ENC_INVALID");
            return in_encoding;
        }
    }

    RURBinaryHasherWithRightTrimmer::RURBinaryHasherWithRightTrimmer(
        Support::EncodingType in_encoding) :
        m_trimmer(Support::RightTrimmer::CreateRightTrimmer(ValidEncoding(in_encoding)))
    {
    }

    RURBinaryHasherWithRightTrimmer::~RURBinaryHasherWithRightTrimmer()
    {
    }

    vireo_uint64 RURBinaryHasherWithRightTrimmer::Hash(const void* in_buffer,
                                                       vireo_uint32 in_length)
    {
        const Support::RightTrimmer::Result trimmed =
            m_trimmer->RightTrim(static_cast<const unsigned char*>(in_buffer), in_length);
        return RURBinaryHasher::Hash(trimmed.first, trimmed.second);
    }
}
}
