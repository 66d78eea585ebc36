#ifndef VIREO_SQLENGINE_AECUSTOMSCALARFN_H
#define VIREO_SQLENGINE_AECUSTOMSCALARFN_H

#include <vector>

#include "SQLEngine/AETree/AEOperandSlot.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/Span.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtScalarFunction;

    // A call of a scalar function the data store supplies: named and typed
    // as the function reports. The function, not the engine, judges the
    // arguments. The argument list (optional) is the only child.
    class AECustomScalarFn : public AEValueExpr
    {
    public:
        // Shares the function (null fails the assertion) and takes the
        // arguments (may be null).
        AECustomScalarFn(const Support::SharedPtr<RURExtScalarFunction>& in_scalarFn,
                         Support::AutoPtr<AEValueList> in_arguments);

        ~AECustomScalarFn() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Shares the function; the result type is read from it again.
        AECustomScalarFn* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // As for AEScalarFn: the argument list is child 0 when there is one.
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // The argument list; a null entry for a call without arguments.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;

        using AEValueExpr::UpdateMetadata;

        // Tells the function the arguments' types; reads the result type
        // again when the function asks for it.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

        // The same name, exactly, and functions that expect as many
        // arguments (their types are not compared).
        bool IsEqual(const AENode* in_another) const override;

        AECustomScalarFn* GetAsCustomScalarFn() override;
        const AECustomScalarFn* GetAsCustomScalarFn() const override;

        const Support::vireo_wstring& GetScalarFnName() const
        {
            return m_scalarFnName;
        }

        const Support::SharedPtr<RURExtScalarFunction>& GetScalarFunction() const
        {
            return m_scalarFn;
        }

        // May be null.
        AEValueList* GetArguments() const
        {
            return m_arguments.Get();
        }

        bool HasArguments() const
        {
            return nullptr != m_arguments.Get();
        }

        // None held: SEInvalidOperationException.
        Support::AutoPtr<AEValueList> TakeArguments();

        // Null: SEInvalidArgumentException; a list held already:
        // SEInvalidOperationException naming "SetArguments".
        void SetArguments(Support::AutoPtr<AEValueList> in_arguments);

        // The types the function expects, owned by the function.
        Support::Span<const Support::SqlTypeMetadata* const> GetExpectedArgMetadata() const;

    private:
        AECustomScalarFn(const AECustomScalarFn& in_other);

        Support::vireo_wstring m_scalarFnName;
        Support::SharedPtr<RURExtScalarFunction> m_scalarFn;
        AEOperandSlot<AEValueList, Support::AutoPtr<AEValueList>> m_arguments;
    };
}
}

#endif
