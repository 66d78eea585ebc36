#ifndef VIREO_SQLENGINE_RUREXTSTATISTICSMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTSTATISTICSMETADATASOURCE_H

#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtSqlDataEngine;

    // The engine's default source of the statistics and indexes of a table. It
    // serves no rows until the engine reads the store's catalog through the
    // helper; the restrictions are kept for that.
    class RURExtStatisticsMetadataSource : public RUR::RUREmptyMetadataSource
    {
    public:
        RURExtStatisticsMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                       RURExtSqlDataEngine* in_dataEngine);

        ~RURExtStatisticsMetadataSource() override;

        RURExtSqlDataEngine* GetDataEngine() const
        {
            return m_dataEngine;
        }

    private:
        RURExtStatisticsMetadataSource(const RURExtStatisticsMetadataSource&) = delete;
        RURExtStatisticsMetadataSource& operator=(const RURExtStatisticsMetadataSource&) = delete;

        RURExtSqlDataEngine* m_dataEngine;
    };
}
}

#endif
