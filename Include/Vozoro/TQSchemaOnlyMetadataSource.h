#ifndef VIREO_VOZORO_TQSCHEMAONLYMETADATASOURCE_H
#define VIREO_VOZORO_TQSCHEMAONLYMETADATASOURCE_H

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "RUR/RURMetadataSource.h"
#include "Support/AutoVector.h"
#include "Vozoro/TQSchemaMetadata.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;
}

namespace Vozoro
{
    class TQClient;

    // The schema list of SQLTables: every schema of every catalog, listed
    // when the source is built; it answers the schema column only and
    // leaves all filtering to the RUR result.
    class TQSchemaOnlyMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // Service errors leave the constructor.
        TQSchemaOnlyMetadataSource(RUR::IStatement* in_statement, RUR::RURRestrictionMap& in_restrictions,
                                   TQClient& in_client);

        ~TQSchemaOnlyMetadataSource() override;

        void CloseCursor() override;

        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        RUR::IStatement* m_statement;
        TQClient& m_client;
        TQSchemaMetadata* m_currentRow;
        Support::AutoVector<TQSchemaMetadata> m_rows;
        std::size_t m_nextRow;
    };
}
}

#endif
