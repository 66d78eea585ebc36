#ifndef VIREO_SQLENGINE_AECREATETABLEASSELECT_H
#define VIREO_SQLENGINE_AECREATETABLEASSELECT_H

#include <vector>

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // CREATE TABLE ... AS a query (the one child), the new table's columns
    // named by the column list, or by the query's columns when it is empty.
    class AECreateTableAsSelect :
        public AEUnaryExprT<AERowCountStatement, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // The schema comes before the catalog. An empty query raises
        // SEInvalidArgumentException.
        AECreateTableAsSelect(const Support::vireo_wstring& in_schema, const Support::vireo_wstring& in_catalog,
                              const Support::vireo_wstring& in_table,
                              const std::vector<Support::vireo_wstring>& in_columns,
                              Support::AutoPtr<AERelationalExpr> in_query);

        ~AECreateTableAsSelect() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // A copy re-bound to its own query; one that does not re-bind is
        // deleted and the error goes on.
        AECreateTableAsSelect* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AECreateTableAsSelect* GetAsCreateTableAsSelect() override;
        const AECreateTableAsSelect* GetAsCreateTableAsSelect() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        const Support::vireo_wstring& GetCatalogName() const
        {
            return m_catalog;
        }

        const Support::vireo_wstring& GetSchemaName() const
        {
            return m_schema;
        }

        const Support::vireo_wstring& GetTableName() const
        {
            return m_table;
        }

        // Empty when the statement has no column list.
        const std::vector<Support::vireo_wstring>& GetColumns() const
        {
            return m_columns;
        }

    private:
        AECreateTableAsSelect(const AECreateTableAsSelect& in_other);

        Support::vireo_wstring m_catalog;
        Support::vireo_wstring m_schema;
        Support::vireo_wstring m_table;
        std::vector<Support::vireo_wstring> m_columns;
    };
}
}

#endif
