#ifndef VIREO_SQLENGINE_RUREXTSCHEMASONLYMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTSCHEMASONLYMETADATASOURCE_H

#include <set>

#include "RUR/RURMetadataSource.h"
#include "SQLEngine/RURExt/RURExtMetadataIdentifier.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtMetadataHelper;

    // The distinct schemas of the store's tables whose catalog passes the
    // catalog restriction (case-insensitively), in the order of each
    // schema's first table; a schema under several catalogs comes once.
    class RURExtSchemasOnlyMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // A null helper raises SEInvalidArgumentException.
        RURExtSchemasOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                        Support::AutoPtr<RURExtMetadataHelper> in_helper);

        ~RURExtSchemasOnlyMetadataSource() override;

        void CloseCursor() override;

        // The schema; NULL for tags 82, 83, 90 and 92; any other tag, the
        // catalog's included: BadColumnException "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                         vireo_int32 in_offset, vireo_int32 in_maxSize) override;

        // RUR_DIR_NEXT only ("ResultSetTraverseDirNotSupported").
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        RURExtSchemasOnlyMetadataSource(const RURExtSchemasOnlyMetadataSource&) = delete;
        RURExtSchemasOnlyMetadataSource& operator=(const RURExtSchemasOnlyMetadataSource&) = delete;

        Support::AutoPtr<RURExtMetadataHelper> m_helper;
        RURExtMetadataIdentifier m_currentIdentifier;
        // Compared code unit for code unit.
        std::set<Support::vireo_wstring> m_producedSchemas;
        Support::vireo_wstring m_catalogRestriction;
    };
}
}

#endif
