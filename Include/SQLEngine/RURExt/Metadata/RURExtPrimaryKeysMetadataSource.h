#ifndef VIREO_SQLENGINE_RUREXTPRIMARYKEYSMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTPRIMARYKEYSMETADATASOURCE_H

#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtSqlDataEngine;

    // The engine's default source of the primary-key columns of a table. It
    // serves no rows until the engine reads the store's catalog through the
    // helper; the restrictions are kept for that.
    class RURExtPrimaryKeysMetadataSource : public RUR::RUREmptyMetadataSource
    {
    public:
        RURExtPrimaryKeysMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                        RURExtSqlDataEngine* in_dataEngine);

        ~RURExtPrimaryKeysMetadataSource() override;

        RURExtSqlDataEngine* GetDataEngine() const
        {
            return m_dataEngine;
        }

    private:
        RURExtPrimaryKeysMetadataSource(const RURExtPrimaryKeysMetadataSource&) = delete;
        RURExtPrimaryKeysMetadataSource& operator=(const RURExtPrimaryKeysMetadataSource&) = delete;

        RURExtSqlDataEngine* m_dataEngine;
    };
}
}

#endif
