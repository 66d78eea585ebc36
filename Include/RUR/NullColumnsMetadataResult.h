#ifndef VIREO_RUR_NULLCOLUMNSMETADATARESULT_H
#define VIREO_RUR_NULLCOLUMNSMETADATARESULT_H

#include "RUR/FilteredMetadataResult.h"

namespace Vireo
{
namespace RUR
{
    // A filtered catalog result, always filtering, that derives only the
    // always-NULL columns.
    class NullColumnsMetadataResult : public FilteredMetadataResult
    {
    public:
        NullColumnsMetadataResult(RURMetadataSource* in_source,
                                  std::vector<RUROutputMetadataColumn*>& io_outputColumns,
                                  std::vector<RURMetadataFilter*>& io_filters,
                                  Support::ILogger* in_log);

        ~NullColumnsMetadataResult() override;

        // MDD_NULL is NULL; any other ID is "InvalidDerivedColumnID".
        bool GetDerivedMetadata(RURDerivedMetadataColumnID in_derivedColumnID,
                                Support::SqlData* io_data, vireo_int32 in_offset,
                                vireo_int32 in_maxSize) override;
    };
}
}

#endif
