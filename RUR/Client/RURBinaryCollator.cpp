#include "RUR/RURBinaryCollator.h"

#include <cstring>

#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    RURBinaryCollator::RURBinaryCollator(Support::EncodingType in_encoding) :
        m_encoding(in_encoding),
        m_trimmer1(Support::RightTrimmer::CreateRightTrimmer(in_encoding)),
        m_trimmer2(Support::RightTrimmer::CreateRightTrimmer(in_encoding)),
        m_form(RURCodePointOrder::FormOf(in_encoding))
    {
    }

    RURBinaryCollator::~RURBinaryCollator()
    {
    }

    vireo_int32 RURBinaryCollator::Compare(const void* in_string1, vireo_uint32 in_length1,
                                           const void* in_string2, vireo_uint32 in_length2) const
    {
        VIREO_ASSERT(in_string1);
        VIREO_ASSERT(in_string2);
        const Support::RightTrimmer::Result trimmed1 =
            m_trimmer1->RightTrim(static_cast<const unsigned char*>(in_string1), in_length1);
        const Support::RightTrimmer::Result trimmed2 =
            m_trimmer2->RightTrim(static_cast<const unsigned char*>(in_string2), in_length2);
        if (RURCodePointOrder::BYTES == m_form)
        {
            return DoCompare(trimmed1.first, trimmed1.second, trimmed2.first, trimmed2.second);
        }
        return RURCodePointOrder::Compare(m_form, trimmed1.first, trimmed1.second, trimmed2.first,
                                          trimmed2.second);
    }

    vireo_int32 RURBinaryCollator::DoCompare(const unsigned char* in_string1,
                                             vireo_uint32 in_length1,
                                             const unsigned char* in_string2,
                                             vireo_uint32 in_length2)
    {
        const vireo_uint32 common = (in_length1 < in_length2) ? in_length1 : in_length2;
        // memcmp wants valid pointers even for no bytes.
        const int result = (0 == common) ? 0 : std::memcmp(in_string1, in_string2, common);
        if (0 != result)
        {
            return (result < 0) ? -1 : 1;
        }
        if (in_length1 == in_length2)
        {
            return 0;
        }
        return (in_length1 < in_length2) ? -1 : 1;
    }
}
}
