/*
 * Serves metadata results in which the one derived column known here, MDD_NULL, is always NULL.
 * The constructor leaves source, columns and filters to FilteredMetadataResult.
 */
#include "RUR/NullColumnsMetadataResult.h"

#include "ResultErrors.h"

namespace Vireo
{
namespace RUR
{
    NullColumnsMetadataResult::NullColumnsMetadataResult(
        RURMetadataSource* in_source, std::vector<RUROutputMetadataColumn*>& io_outputColumns,
        std::vector<RURMetadataFilter*>& io_filters, Support::ILogger* in_log) :
        FilteredMetadataResult(in_source, io_outputColumns, io_filters, in_log, true)
    {
    }

    NullColumnsMetadataResult::~NullColumnsMetadataResult()
    {
    }

    bool NullColumnsMetadataResult::GetDerivedMetadata(RURDerivedMetadataColumnID in_derivedColumnID,
                                                       Support::SqlData* io_data,
                                                       vireo_int32 /* in_offset */,
                                                       vireo_int32 /* in_maxSize */)
    {
        if (MDD_NULL != in_derivedColumnID)
        {
            // Another ID means that an output column was set up which this class cannot fill, so
            // it is refused rather than answered with NULL.
            ResultErrors::ThrowRefusal(L"InvalidDerivedColumnID");
        }
        return WriteNull(io_data);
    }
}
}
