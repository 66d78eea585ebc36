#ifndef VIREO_SQLENGINE_ETLITERAL_H
#define VIREO_SQLENGINE_ETLITERAL_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A constant of the execution tree, parsed from its text once when the
    // tree is built. Immutable and always open, so one node may be read any
    // number of times, for any row.
    class ETLiteral : public ETValueExpr
    {
    public:
        ~ETLiteral() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        // A literal has no child: SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        void Close() override;
        bool IsOpen() const override;
        void Open() override;

    protected:
        ETLiteral();
    };
}
}

#endif
