#ifndef VIREO_SQLENGINE_AEDROPINDEX_H
#define VIREO_SQLENGINE_AEDROPINDEX_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtResultSet;

    // DROP INDEX of a table the builder has opened.
    class AEDropIndex : public AETerminalExprT<AERowCountStatement>
    {
    public:
        // A null table raises SEInvalidArgumentException.
        AEDropIndex(const Support::vireo_wstring& in_name, const Support::SharedPtr<RURExtResultSet>& in_table);

        ~AEDropIndex() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // The same name over the very same table.
        AEDropIndex* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEDropIndex* GetAsDropIndex() override;
        const AEDropIndex* GetAsDropIndex() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        const Support::vireo_wstring& GetName() const
        {
            return m_name;
        }

        Support::SharedPtr<RURExtResultSet> GetTable() const;

    private:
        Support::vireo_wstring m_name;
        Support::SharedPtr<RURExtResultSet> m_table;
    };
}
}

#endif
