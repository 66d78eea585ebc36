#ifndef VIREO_SQLENGINE_ETDROPINDEXSTATEMENT_H
#define VIREO_SQLENGINE_ETDROPINDEXSTATEMENT_H

#include "SQLEngine/Executor/ETree/Statement/ETDDLStatement.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtDataEngineContext;
    class RURExtResultSet;

    // DROP INDEX: the table drops the index of that name, unless it has none
    // ("IndexNotFound").
    class ETDropIndexStatement final : public ETDDLStatement
    {
    public:
        // The context is borrowed.
        ETDropIndexStatement(const Support::vireo_wstring& in_indexName, Support::SharedPtr<RURExtResultSet> in_table,
                             RURExtDataEngineContext* in_deContext);

        ~ETDropIndexStatement() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

    protected:
        void DoExecuteCurrentParamSet() override;

    private:
        ETDropIndexStatement(const ETDropIndexStatement&) = delete;
        ETDropIndexStatement& operator=(const ETDropIndexStatement&) = delete;

        const Support::vireo_wstring m_indexName;
        Support::SharedPtr<RURExtResultSet> m_table;
        // Kept for the index work of a store that needs it; unread here.
        [[maybe_unused]] RURExtDataEngineContext* m_deContext;
    };
}
}

#endif
