#ifndef VIREO_SQLENGINE_AEDROPTABLE_H
#define VIREO_SQLENGINE_AEDROPTABLE_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // DROP TABLE of a table the builder found; the names as given.
    class AEDropTable : public AETerminalExprT<AERowCountStatement>
    {
    public:
        AEDropTable(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                    const Support::vireo_wstring& in_table);

        ~AEDropTable() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEDropTable* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEDropTable* GetAsDropTable() override;
        const AEDropTable* GetAsDropTable() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        const Support::vireo_wstring& GetCatalog() const
        {
            return m_catalog;
        }

        const Support::vireo_wstring& GetSchema() const
        {
            return m_schema;
        }

        const Support::vireo_wstring& GetTable() const
        {
            return m_table;
        }

    private:
        Support::vireo_wstring m_catalog;
        Support::vireo_wstring m_schema;
        Support::vireo_wstring m_table;
    };
}
}

#endif
