#ifndef VIREO_SQLENGINE_ETDROPTABLESTATEMENT_H
#define VIREO_SQLENGINE_ETDROPTABLESTATEMENT_H

#include "SQLEngine/Executor/ETree/Statement/ETDDLStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtDataEngineContext;

    // DROP TABLE: the store drops the table (option 2), unless there is none
    // of that name ("TableOrViewNotFound").
    class ETDropTableStatement final : public ETDDLStatement
    {
    public:
        // The context is borrowed: null fails the assertion "NULL !=
        // m_deContext".
        ETDropTableStatement(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                             const Support::vireo_wstring& in_table, RURExtDataEngineContext* in_deContext);

        ~ETDropTableStatement() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

    protected:
        void DoExecuteCurrentParamSet() override;

    private:
        ETDropTableStatement(const ETDropTableStatement&) = delete;
        ETDropTableStatement& operator=(const ETDropTableStatement&) = delete;

        const Support::vireo_wstring m_catalog;
        const Support::vireo_wstring m_schema;
        const Support::vireo_wstring m_table;
        RURExtDataEngineContext* m_deContext;
    };
}
}

#endif
