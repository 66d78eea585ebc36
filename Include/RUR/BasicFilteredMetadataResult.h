/*
 * Serves catalog rowsets whose output columns can all be read straight from the metadata source.
 * FilteredMetadataResult is the base, and this class fills in its derived-column hook with a
 * refusal. A rowset with a computed column needs a different subclass that overrides
 * GetDerivedMetadata.
 */
#ifndef VIREO_RUR_BASICFILTEREDMETADATARESULT_H
#define VIREO_RUR_BASICFILTEREDMETADATARESULT_H

#include "RUR/FilteredMetadataResult.h"

namespace Vireo
{
namespace RUR
{
    // A filtered catalog result that derives no column: every column must
    // come from the source.
    class BasicFilteredMetadataResult : public FilteredMetadataResult
    {
    public:
        // Both vectors are non-const references, so do not rely on their contents being unchanged
        // after the call.
        BasicFilteredMetadataResult(RURMetadataSource* in_source,
                                    std::vector<RUROutputMetadataColumn*>& io_outputColumns,
                                    std::vector<RURMetadataFilter*>& io_filters,
                                    Support::ILogger* in_log, bool in_isFiltering);

        // The AutoPtr parameter marks the source as handed over with the call.
        BasicFilteredMetadataResult(Support::AutoPtr<RURMetadataSource> in_source,
                                    std::vector<RUROutputMetadataColumn*>& io_outputColumns,
                                    std::vector<RURMetadataFilter*>& io_filters,
                                    Support::ILogger* in_log, bool in_isFiltering);

        ~BasicFilteredMetadataResult() override;

        // Always "CannotGetDerivedDataOnBasicResult".
        bool GetDerivedMetadata(RURDerivedMetadataColumnID in_derivedColumnID,
                                Support::SqlData* io_data, vireo_int32 in_offset,
                                vireo_int32 in_maxSize) override;
    };
}
}

#endif
