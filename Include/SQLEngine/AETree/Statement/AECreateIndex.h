#ifndef VIREO_SQLENGINE_AECREATEINDEX_H
#define VIREO_SQLENGINE_AECREATEINDEX_H

#include <vector>

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtResultSet;

    // CREATE [UNIQUE] INDEX on a table the builder has opened. It carries
    // what the statement names; the builder has checked it.
    class AECreateIndex : public AETerminalExprT<AERowCountStatement>
    {
    public:
        // A null table raises SEInvalidArgumentException.
        AECreateIndex(const Support::vireo_wstring& in_name, const std::vector<RURExtIndexColumn>& in_columns,
                      const Support::vireo_wstring& in_type, bool in_isUnique,
                      const Support::SharedPtr<RURExtResultSet>& in_table);

        ~AECreateIndex() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // The same names and flag over the very same table.
        AECreateIndex* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AECreateIndex* GetAsCreateIndex() override;
        const AECreateIndex* GetAsCreateIndex() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        const Support::vireo_wstring& GetName() const
        {
            return m_name;
        }

        const std::vector<RURExtIndexColumn>& GetColumns() const
        {
            return m_columns;
        }

        // Empty when the statement names none.
        const Support::vireo_wstring& GetType() const
        {
            return m_type;
        }

        bool IsUnique() const
        {
            return m_isUnique;
        }

        Support::SharedPtr<RURExtResultSet> GetTable() const;

    private:
        Support::vireo_wstring m_name;
        std::vector<RURExtIndexColumn> m_columns;
        Support::vireo_wstring m_type;
        bool m_isUnique;
        Support::SharedPtr<RURExtResultSet> m_table;
    };
}
}

#endif
