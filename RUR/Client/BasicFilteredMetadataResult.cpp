/*
 * Passes its construction on to FilteredMetadataResult and replaces the step by which that class
 * fills derived columns, so that they are refused instead of answered with null.
 */
#include "RUR/BasicFilteredMetadataResult.h"

#include "ResultErrors.h"

namespace Vireo
{
namespace RUR
{
    BasicFilteredMetadataResult::BasicFilteredMetadataResult(
        RURMetadataSource* in_source, std::vector<RUROutputMetadataColumn*>& io_outputColumns,
        std::vector<RURMetadataFilter*>& io_filters, Support::ILogger* in_log, bool in_isFiltering) :
        FilteredMetadataResult(in_source, io_outputColumns, io_filters, in_log, in_isFiltering)
    {
    }

    BasicFilteredMetadataResult::BasicFilteredMetadataResult(
        Support::AutoPtr<RURMetadataSource> in_source,
        std::vector<RUROutputMetadataColumn*>& io_outputColumns,
        std::vector<RURMetadataFilter*>& io_filters, Support::ILogger* in_log, bool in_isFiltering) :
        FilteredMetadataResult(in_source, io_outputColumns, io_filters, in_log, in_isFiltering)
    {
    }

    BasicFilteredMetadataResult::~BasicFilteredMetadataResult()
    {
    }

    bool BasicFilteredMetadataResult::GetDerivedMetadata(
        RURDerivedMetadataColumnID /* in_derivedColumnID */, Support::SqlData* /* io_data */,
        vireo_int32 /* in_offset */, vireo_int32 /* in_maxSize */)
    {
        // RetrieveData comes here for an output column whose derived ID is anything but MDD_NONE.
        // Even MDD_NULL, which the base class answers with a null value, ends in this refusal.
        ResultErrors::ThrowRefusal(L"CannotGetDerivedDataOnBasicResult");
    }
}
}
