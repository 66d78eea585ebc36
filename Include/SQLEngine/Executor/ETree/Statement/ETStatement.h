#ifndef VIREO_SQLENGINE_ETSTATEMENT_H
#define VIREO_SQLENGINE_ETSTATEMENT_H

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "Support/UnsafeSharedObjectT.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETModifiedRowsStatement;
    class ETProcedureCall;
    class ETQuery;
    class ETRowCountStatement;

    // The root of an execution tree. Shared through SharedPtr: the result
    // factory that materialized it keeps one reference and every result that
    // reads from it keeps its own. The count is not atomic.
    class ETStatement : public Support::UnsafeSharedObjectT<ETNode>
    {
    public:
        ~ETStatement() override;

        // A statement that keeps this answer has exactly one child.
        vireo_uint32 GetChildCount() const override;

        // Each answers for its own kind only and raises
        // SEInvalidOperationException naming itself otherwise.
        virtual ETModifiedRowsStatement* GetAsModifiedRowsStatement();
        virtual ETProcedureCall* GetAsProcedureCall();
        virtual ETQuery* GetAsQuery();
        virtual ETRowCountStatement* GetAsRowCountStatement();

    protected:
        ETStatement();

    private:
        ETStatement(const ETStatement&) = delete;
        ETStatement& operator=(const ETStatement&) = delete;
    };
}
}

#endif
