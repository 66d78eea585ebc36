#ifndef VIREO_SQLENGINE_ETCREATETABLESTATEMENT_H
#define VIREO_SQLENGINE_ETCREATETABLESTATEMENT_H

#include "SQLEngine/Executor/ETree/Statement/ETDDLStatement.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtDataEngineContext;
    class TableSpecification;

    // CREATE TABLE: the store creates the table its TableSpecification describes,
    // unless a table of that name exists ("TableOrViewAlreadyExists").
    class ETCreateTableStatement final : public ETDDLStatement
    {
    public:
        // The context is borrowed: null fails the assertion "NULL !=
        // m_deContext"; a null TableSpecification raises
        // SEInvalidArgumentException.
        ETCreateTableStatement(RURExtDataEngineContext* in_deContext,
                               Support::SharedPtr<TableSpecification> in_tableSpecification);

        ~ETCreateTableStatement() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

    protected:
        void DoExecuteCurrentParamSet() override;

    private:
        ETCreateTableStatement(const ETCreateTableStatement&) = delete;
        ETCreateTableStatement& operator=(const ETCreateTableStatement&) = delete;

        RURExtDataEngineContext* m_deContext;
        Support::SharedPtr<TableSpecification> m_tableSpecification;
    };
}
}

#endif
