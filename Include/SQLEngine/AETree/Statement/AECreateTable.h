#ifndef VIREO_SQLENGINE_AECREATETABLE_H
#define VIREO_SQLENGINE_AECREATETABLE_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class TableSpecification;

    // CREATE TABLE of a table as the builder described it.
    class AECreateTable : public AETerminalExprT<AERowCountStatement>
    {
    public:
        // A null specification fails the assertion.
        explicit AECreateTable(const Support::SharedPtr<TableSpecification>& in_tableSpecification);

        ~AECreateTable() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Over the very same specification.
        AECreateTable* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AECreateTable* GetAsCreateTable() override;
        const AECreateTable* GetAsCreateTable() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        Support::SharedPtr<TableSpecification> GetTableSpecification() const;

    private:
        Support::SharedPtr<TableSpecification> m_tableSpecification;
    };
}
}

#endif
