#ifndef VIREO_SQLENGINE_RUREXTTABLESMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTTABLESMETADATASOURCE_H

#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtMetadataHelper;
    class RURExtSqlDataEngine;

    // The engine's default source of the tables of the data store. It serves no
    // rows until the engine reads the store's catalog through the helper; the
    // restrictions are kept for that.
    class RURExtTablesMetadataSource : public RUR::RUREmptyMetadataSource
    {
    public:
        RURExtTablesMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                   Support::AutoPtr<RURExtMetadataHelper> in_helper,
                                   RURExtSqlDataEngine* in_dataEngine);

        ~RURExtTablesMetadataSource() override;

        RURExtMetadataHelper* GetMetadataHelper() const
        {
            return m_helper.Get();
        }

        RURExtSqlDataEngine* GetDataEngine() const
        {
            return m_dataEngine;
        }

        // The table type of a table the store does not type otherwise.
        static const Support::vireo_wstring s_defaultTableType;

    private:
        RURExtTablesMetadataSource(const RURExtTablesMetadataSource&) = delete;
        RURExtTablesMetadataSource& operator=(const RURExtTablesMetadataSource&) = delete;

        Support::AutoPtr<RURExtMetadataHelper> m_helper;
        RURExtSqlDataEngine* m_dataEngine;
    };
}
}

#endif
