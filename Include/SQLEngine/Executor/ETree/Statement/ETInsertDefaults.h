#ifndef VIREO_SQLENGINE_ETINSERTDEFAULTS_H
#define VIREO_SQLENGINE_ETINSERTDEFAULTS_H

#include "SQLEngine/Executor/ETree/Statement/ETDMLStatementWrapper.h"
#include "SQLEngine/Executor/ETree/Statement/ETDoInsertDefaults.h"

namespace Vireo
{
namespace SQLEngine
{
    // INSERT ... DEFAULT VALUES as a row-count statement: 1 per set.
    class ETInsertDefaults final : public ETDMLStatementWrapper<ETDoInsertDefaults>
    {
    public:
        // A null table raises SEInvalidArgumentException.
        explicit ETInsertDefaults(Support::AutoPtr<ETTable> in_table);

        ~ETInsertDefaults() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;
    };
}
}

#endif
