/*
 * Cuts a text at given separator positions and reads each slice as an unsigned number into the
 * caller's fields, setting fields without a slice to 0.
 */
#include "Support/ConvertSlices.h"

#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    template <std::size_t N>
    void ConvertSlices(const char* in_source, vireo_uint32 in_length,
                       const vireo_uint32* in_indices, vireo_uint32 in_count,
                       vireo_uint32* (&io_fields)[N])
    {
        VIREO_ASSERT_MSG(nullptr != in_source, "%s", "in_source");
        VIREO_ASSERT_MSG(nullptr != in_indices, "%s", "in_indices");
        // in_count separators make in_count + 1 slices, each needing a field.
        VIREO_ASSERT_MSG(N > in_count, "%s", "N > in_count");

        vireo_uint32 start = 0;
        for (vireo_uint32 field = 0; field <= in_count; ++field)
        {
            // The last slice has no separator and runs to the end. "12:34:56" with indices 2 and 5
            // gives 12, 34 and 56; a fourth field becomes 0. The indices must ascend, or end -
            // start would wrap around.
            const vireo_uint32 end = (field < in_count) ? in_indices[field] : in_length;
            *io_fields[field] =
                NumberConverter::ConvertStringToUInt32(in_source + start, end - start, true);
            // Steps over the separator itself.
            start = end + 1;
        }
        for (std::size_t field = in_count + 1; field < N; ++field)
        {
            *io_fields[field] = 0;
        }
    }

    template void ConvertSlices<2>(const char*, vireo_uint32, const vireo_uint32*, vireo_uint32,
                                   vireo_uint32* (&)[2]);
    template void ConvertSlices<3>(const char*, vireo_uint32, const vireo_uint32*, vireo_uint32,
                                   vireo_uint32* (&)[3]);
    template void ConvertSlices<4>(const char*, vireo_uint32, const vireo_uint32*, vireo_uint32,
                                   vireo_uint32* (&)[4]);
    template void ConvertSlices<5>(const char*, vireo_uint32, const vireo_uint32*, vireo_uint32,
                                   vireo_uint32* (&)[5]);
}
}
