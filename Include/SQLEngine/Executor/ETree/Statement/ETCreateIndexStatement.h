#ifndef VIREO_SQLENGINE_ETCREATEINDEXSTATEMENT_H
#define VIREO_SQLENGINE_ETCREATEINDEXSTATEMENT_H

#include <vector>

#include "SQLEngine/Executor/ETree/Statement/ETDDLStatement.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtDataEngineContext;
    class RURExtResultSet;

    // CREATE INDEX: the table creates the index, unless it has one of that
    // name ("IndexAlreadyExists").
    class ETCreateIndexStatement final : public ETDDLStatement
    {
    public:
        // Copies the name, columns and type; the context is borrowed.
        ETCreateIndexStatement(const Support::vireo_wstring& in_name, const std::vector<RURExtIndexColumn>& in_columns,
                               const Support::vireo_wstring& in_type, bool in_isUnique,
                               const Support::SharedPtr<RURExtResultSet>& in_table,
                               RURExtDataEngineContext* in_deContext);

        ~ETCreateIndexStatement() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

    protected:
        void DoExecuteCurrentParamSet() override;

    private:
        ETCreateIndexStatement(const ETCreateIndexStatement&) = delete;
        ETCreateIndexStatement& operator=(const ETCreateIndexStatement&) = delete;

        const Support::vireo_wstring m_name;
        std::vector<RURExtIndexColumn> m_columns;
        const Support::vireo_wstring m_type;
        const bool m_isUnique;
        Support::SharedPtr<RURExtResultSet> m_table;
        // Kept for the index work of a store that needs it; unread here.
        [[maybe_unused]] RURExtDataEngineContext* m_deContext;
    };
}
}

#endif
