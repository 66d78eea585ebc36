#ifndef VIREO_SQLENGINE_RUREXTTABLESMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTTABLESMETADATASOURCE_H

#include "SQLEngine/RURExt/Metadata/RURExtPartiallyFilteredMetadataSource.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtMetadataHelper;
    class RURExtSqlDataEngine;

    // The rows of the tables catalog function: one per table the helper
    // names that passes the restrictions and the taken filters, in the
    // helper's order. Every table is of type "TABLE"; a table-type filter
    // stays with the RUR layer.
    class RURExtTablesMetadataSource : public RURExtPartiallyFilteredMetadataSource
    {
    public:
        // A null helper raises SEInvalidArgumentException.
        RURExtTablesMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                   Support::AutoPtr<RURExtMetadataHelper> in_helper,
                                   RURExtSqlDataEngine* in_dataEngine);

        ~RURExtTablesMetadataSource() override;

        void CloseCursor() override;

        // Catalog, schema, name, type; NULL for tags 4, 75, 76, 98 and 100;
        // any other tag: BadColumnException "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                         vireo_int32 in_offset, vireo_int32 in_maxSize) override;

        // RUR_DIR_NEXT only ("ResultSetTraverseDirNotSupported").
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        RURExtSqlDataEngine* GetDataEngine() const
        {
            return m_dataEngine;
        }

        // The type of every table.
        static const Support::vireo_wstring s_defaultTableType;

    private:
        RURExtTablesMetadataSource(const RURExtTablesMetadataSource&) = delete;
        RURExtTablesMetadataSource& operator=(const RURExtTablesMetadataSource&) = delete;

        RURExtSqlDataEngine* m_dataEngine;
    };
}
}

#endif
