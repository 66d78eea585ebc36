#ifndef VIREO_SQLENGINE_AEBOOLEANVALUEEXPR_H
#define VIREO_SQLENGINE_AEBOOLEANVALUEEXPR_H

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A search condition standing where a value is expected, as a BIT value.
    // It owns the condition, its one child.
    class AEBooleanValueExpr : public AEValueExpr
    {
    public:
        // Takes the condition over (in_booleanExpr is left empty); an empty
        // one raises SEInvalidArgumentException.
        explicit AEBooleanValueExpr(Support::AutoPtr<AEBooleanExpr> in_booleanExpr);

        ~AEBooleanValueExpr() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEBooleanValueExpr* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;

        // Index 0 is the condition (none installed: SEInvalidOperationException
        // naming "GetChild"); another index raises SEInvalidArgumentException.
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // Without a condition or a type: AEInvalidAetException.
        void Validate() override;

        AEBooleanValueExpr* GetAsBooleanValueExpr() override;
        const AEBooleanValueExpr* GetAsBooleanValueExpr() const override;

        // Installs another condition, deleting the one replaced unless it is
        // the same; in_booleanExpr is left empty. An empty one leaves the node
        // without a condition, which Validate refuses.
        void ReplaceBooleanExpr(Support::AutoPtr<AEBooleanExpr> in_booleanExpr);

    private:
        AEBooleanValueExpr(const AEBooleanValueExpr& in_other);

        AENode* Child(vireo_uint32 in_index) const;

        Support::AutoPtr<AEBooleanExpr> m_booleanExpr;
    };
}
}

#endif
