#include "RUR/RURBinaryCollationSortKeyGetter.h"

namespace Vireo
{
namespace RUR
{
    RURBinaryCollationSortKeyGetter::RURBinaryCollationSortKeyGetter(
        Support::EncodingType in_encoding) :
        RURBinarySortKeyGetter(in_encoding),
        m_trimmer(Support::RightTrimmer::CreateRightTrimmer(in_encoding))
    {
    }

    RURBinaryCollationSortKeyGetter::~RURBinaryCollationSortKeyGetter()
    {
    }

    vireo_uint32 RURBinaryCollationSortKeyGetter::GetSortKey(const void* in_value,
                                                             vireo_uint32 in_length, void* out_key,
                                                             vireo_uint32 in_keyLength)
    {
        const void* value = nullptr;
        vireo_uint32 length = 0;
        RightTrimSortKey(in_value, in_length, value, length);
        return RURBinarySortKeyGetter::GetSortKey(value, length, out_key, in_keyLength);
    }

    vireo_uint32 RURBinaryCollationSortKeyGetter::GetSortKeyLength(const void* in_value,
                                                                   vireo_uint32 in_length)
    {
        const void* value = nullptr;
        vireo_uint32 length = 0;
        RightTrimSortKey(in_value, in_length, value, length);
        return RURBinarySortKeyGetter::GetSortKeyLength(value, length);
    }

    void RURBinaryCollationSortKeyGetter::RightTrimSortKey(const void* in_value,
                                                           vireo_uint32 in_length,
                                                           const void*& out_value,
                                                           vireo_uint32& out_length)
    {
        const Support::RightTrimmer::Result trimmed =
            m_trimmer->RightTrim(static_cast<const unsigned char*>(in_value), in_length);
        out_value = trimmed.first;
        out_length = trimmed.second;
    }
}
}
