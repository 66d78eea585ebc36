#ifndef VIREO_SQLENGINE_ETSHAREDVALUEEXPR_H
#define VIREO_SQLENGINE_ETSHAREDVALUEEXPR_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Stands for a value node that another parent drives: Open, Close and
    // Reset do nothing, every other operation is the node's. A node read by
    // several parents is opened once by its owner; without the stand-in a
    // second parent would open a subquery a second time. Walks reach the
    // node's children through the stand-in, unless the owner has them as its
    // own (NOT_WALKED), and a visitor sees the stand-in itself
    // (DefaultVisit), so that a tree's log names each node it walks.
    class ETSharedValueExpr : public ETValueExpr
    {
    public:
        enum Walk
        {
            WALKED,
            NOT_WALKED
        };

        // The node must not be null.
        explicit ETSharedValueExpr(Support::SharedPtr<ETValueExpr> in_node, Walk in_walk = WALKED);

        ~ETSharedValueExpr() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        ETNode* GetChild(vireo_uint32 in_index) override;
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        void Reset() override;
        // The node's; true for a stand-in walks do not pass, whose owner
        // answers for the node once however many places read it (each
        // asking it would ask nested CASE abbreviations 2^n times).
        bool IsOpen() const override;

        bool MarkCell() override;
        bool RetrieveData(Support::DataRequest& io_request) override;
        void Update() override;

        ETConvertBase* GetAsETConvertBase() override;
        ETParameter* GetAsParameter() override;
        const ETParameter* GetAsParameter() const override;
        ETColumnRef* GetAsColumnRef() override;
        const ETColumnRef* GetAsColumnRef() const override;
        ETNativeValueExpr* GetAsNativeValueExpr() override;
        const ETNativeValueExpr* GetAsNativeValueExpr() const override;
        ETHashAggrFnWrapper* GetAsHashAggrFnWrapper() override;
        const ETHashAggrFnWrapper* GetAsHashAggrFnWrapper() const override;

    private:
        Support::SharedPtr<ETValueExpr> m_node;
        const Walk m_walk;
    };
}
}

#endif
