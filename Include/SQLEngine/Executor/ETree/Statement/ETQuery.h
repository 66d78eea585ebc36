#ifndef VIREO_SQLENGINE_ETQUERY_H
#define VIREO_SQLENGINE_ETQUERY_H

#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The executable form of a SELECT: owns the relational tree and the
    // memory manager of its operators. The result set that reads it opens
    // and moves the root and reserves the memory (ETResultSet).
    class ETQuery : public ETStatement
    {
    public:
        // Takes both over, also when it raises: a null root or a null memory
        // manager raises SEInvalidArgumentException.
        ETQuery(Support::AutoPtr<ETRelationalExpr> in_relationalExpr,
                Support::AutoPtr<ETMemoryManager> in_memManager);

        // Destroys the memory manager before the relational tree.
        ~ETQuery() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // Child 0 is the root; any other index raises
        // SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        ETQuery* GetAsQuery() override;

        // Stays owned by the query.
        virtual ETMemoryManager* GetMemoryManager();

        ETRelationalExpr* GetRelationalExpr();

    private:
        ETQuery(const ETQuery&) = delete;
        ETQuery& operator=(const ETQuery&) = delete;

        Support::AutoPtr<ETRelationalExpr> m_relationalExpr;
        Support::AutoPtr<ETMemoryManager> m_memManager;
    };
}
}

#endif
