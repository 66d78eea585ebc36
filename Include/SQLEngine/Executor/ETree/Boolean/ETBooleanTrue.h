#ifndef VIREO_SQLENGINE_ETBOOLEANTRUE_H
#define VIREO_SQLENGINE_ETBOOLEANTRUE_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The constant TRUE condition: what an UPDATE, DELETE or join without a
    // condition gets. It reads nothing, so it is always open and needs no
    // Open before Evaluate.
    class ETBooleanTrue : public ETBooleanExpr
    {
    public:
        ETBooleanTrue();

        ~ETBooleanTrue() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        // A leaf: SEInvalidOperationException for any index.
        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        // Do nothing.
        void Open() override;
        void Close() override;

        // Always true, even after Close.
        bool IsOpen() const override;

        // Always ET_TRUE.
        ETBoolean Evaluate() override;
    };
}
}

#endif
