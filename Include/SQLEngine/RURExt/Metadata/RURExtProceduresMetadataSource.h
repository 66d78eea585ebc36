#ifndef VIREO_SQLENGINE_RUREXTPROCEDURESMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTPROCEDURESMETADATASOURCE_H

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "SQLEngine/RURExt/Metadata/RURExtPartiallyFilteredMetadataSource.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtMetadataHelper;
    class RURExtProcedure;
    class RURExtSqlDataEngine;

    // The engine's default source of the procedures catalog: one row per
    // procedure the helper names that passes the restrictions and filters,
    // in the helper's order, each opened to tell whether it has a return
    // value. Holds at most one open procedure.
    class RURExtProceduresMetadataSource : public RURExtPartiallyFilteredMetadataSource
    {
    public:
        // A null helper raises SEInvalidArgumentException.
        RURExtProceduresMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                       Support::AutoPtr<RURExtMetadataHelper> in_helper,
                                       RURExtSqlDataEngine* in_dataEngine);

        ~RURExtProceduresMetadataSource() override;

        // Releases the current procedure.
        void CloseCursor() override;

        // An unanswered tag raises BadColumnException "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

        // Only RUR_DIR_NEXT. A procedure the helper names but OpenProcedure
        // does not find is an assertion failure.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        RURExtProceduresMetadataSource(const RURExtProceduresMetadataSource&) = delete;
        RURExtProceduresMetadataSource& operator=(const RURExtProceduresMetadataSource&) = delete;

        Support::SharedPtr<RURExtProcedure> m_currentProcedure;
        RURExtSqlDataEngine* m_dataEngine;
    };
}
}

#endif
