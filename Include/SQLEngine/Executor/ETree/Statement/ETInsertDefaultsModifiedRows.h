#ifndef VIREO_SQLENGINE_ETINSERTDEFAULTSMODIFIEDROWS_H
#define VIREO_SQLENGINE_ETINSERTDEFAULTSMODIFIEDROWS_H

#include "SQLEngine/Executor/ETree/Statement/ETModifiedRowsStatementWrapper.h"
#include "SQLEngine/Executor/ETree/Statement/ETDoInsertDefaults.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;
    class ETTable;

    // INSERT ... DEFAULT VALUES that returns the row it inserted. The returned columns are
    // the target columns the references of in_returnedColumns name; see
    // ETDoInsertDefaults for what the operation refuses.
    class ETInsertDefaultsModifiedRows final : public ETModifiedRowsStatementWrapper<ETDoInsertDefaults>
    {
    public:
        ETInsertDefaultsModifiedRows(Support::AutoPtr<ETTable> in_table,
                                     AEValueList& in_returnedColumns,
                                     bool in_coalesceParameterSets);

        ~ETInsertDefaultsModifiedRows() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;
    };
}
}

#endif
