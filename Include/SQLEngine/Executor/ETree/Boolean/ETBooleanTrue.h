#ifndef VIREO_SQLENGINE_ETBOOLEANTRUE_H
#define VIREO_SQLENGINE_ETBOOLEANTRUE_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The constant TRUE condition: what an UPDATE or DELETE without WHERE
    // gets, so that the statement can tell it has no condition to evaluate.
    class ETBooleanTrue : public ETBooleanExpr
    {
    public:
        ETBooleanTrue();

        ~ETBooleanTrue() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        // A leaf: SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;

        // Always ET_TRUE.
        ETBoolean Evaluate() override;

    private:
        bool m_isOpen;
    };
}
}

#endif
