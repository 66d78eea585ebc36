#ifndef VIREO_SQLENGINE_RUREXTPROCEDURECOLUMNSMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTPROCEDURECOLUMNSMETADATASOURCE_H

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

    // The engine's default source of the parameters and result columns of
    // procedures. It serves no rows until the engine reads the store's catalog
    // through the helper; the restrictions are kept for that.
    class RURExtProcedureColumnsMetadataSource : public RUR::RUREmptyMetadataSource
    {
    public:
        RURExtProcedureColumnsMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                             Support::AutoPtr<RURExtMetadataHelper> in_helper,
                                             RURExtSqlDataEngine* in_dataEngine);

        ~RURExtProcedureColumnsMetadataSource() override;

        RURExtMetadataHelper* GetMetadataHelper() const
        {
            return m_helper.Get();
        }

        RURExtSqlDataEngine* GetDataEngine() const
        {
            return m_dataEngine;
        }

        // The search-pattern escape, two of them, the identifier quote, and
        // an escaped quote.
        static const Support::vireo_wstring s_escape;
        static const Support::vireo_wstring s_doubleEscape;
        static const Support::vireo_wstring s_identifierQuote;
        static const Support::vireo_wstring s_escapedQuote;

        // The IS_NULLABLE texts.
        static const Support::vireo_wstring s_yes;
        static const Support::vireo_wstring s_no;

    private:
        RURExtProcedureColumnsMetadataSource(const RURExtProcedureColumnsMetadataSource&) = delete;
        RURExtProcedureColumnsMetadataSource& operator=(const RURExtProcedureColumnsMetadataSource&) = delete;

        Support::AutoPtr<RURExtMetadataHelper> m_helper;
        RURExtSqlDataEngine* m_dataEngine;
    };
}
}

#endif
