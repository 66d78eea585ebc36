#ifndef VIREO_SQLENGINE_AESCALARFN_H
#define VIREO_SQLENGINE_AESCALARFN_H

#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AEOperandSlot.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    class AECastFn;

    // A call of one of the engine's built-in scalar functions. The builder
    // has validated the call and worked out its result type and the types
    // the function expects its arguments in; the node keeps them and works
    // them out again only in UpdateMetadata. The argument list (optional) is
    // the only child.
    class AEScalarFn : public AEValueExpr
    {
    public:
        // Takes the result type, the column metadata (null: the default one;
        // either way unnamed), the arguments (may be null) and the pointers
        // of in_argMetadata, one per argument, which it owns from then on:
        // in_argMetadata comes back empty. Nothing is validated here.
        AEScalarFn(const Support::vireo_wstring& in_name, SEScalarFnID in_id,
                   Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                   Support::AutoPtr<RUR::RURColumnMetadata> in_columnMetadata,
                   Support::AutoPtr<AEValueList> in_arguments, std::vector<Support::SqlTypeMetadata*>& in_argMetadata);

        ~AEScalarFn() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEScalarFn* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // 1 with an argument list, else 0.
        vireo_uint32 GetChildCount() const override;

        // Index 0 is the argument list; without one SEInvalidOperationException
        // naming "GetChild". Other indexes: SEInvalidArgumentException.
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // The argument list; a null entry for a call without arguments.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;

        using AEValueExpr::UpdateMetadata;

        // Works the call's types out again and checks the arguments (the
        // checks' SQL errors go on, the node unchanged). The new types are
        // taken only when the SQL type, the sign or the length changed: a
        // change of precision or scale alone keeps the node as it is.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

        // The same function: for a function the engine does not know by
        // name, the same name regardless of case. Arguments are not compared.
        bool IsEqual(const AENode* in_another) const override;

        AEScalarFn* GetAsScalarFn() override;
        const AEScalarFn* GetAsScalarFn() const override;

        // Only a CAST or CONVERT; here SEInvalidOperationException.
        virtual AECastFn* GetAsCastFn();
        virtual const AECastFn* GetAsCastFn() const;

        const Support::vireo_wstring& GetScalarFnName() const
        {
            return m_scalarFnName;
        }

        SEScalarFnID GetScalarFnID() const
        {
            return m_scalarFnID;
        }

        // The call has more than two arguments.
        bool HasConvertTypeParameter() const
        {
            return m_hasConvertTypeParameter;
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
        // SEInvalidOperationException naming "SetArguments". Nothing is
        // worked out again.
        void SetArguments(Support::AutoPtr<AEValueList> in_arguments);

        // One type per argument, in argument order; owned by the node.
        Support::Span<const Support::SqlTypeMetadata* const> GetExpectedArgMetadata() const;

    protected:
        AEScalarFn(const AEScalarFn& in_other);

    private:
        // Owns the pointers of io_argMetadata, which comes back empty; what
        // the node held before is freed.
        void TakeArgMetadata(std::vector<Support::SqlTypeMetadata*>& io_argMetadata);

        // The node's column metadata names nothing.
        void MakeUnnamed();

        Support::vireo_wstring m_scalarFnName;
        SEScalarFnID m_scalarFnID;
        AEOperandSlot<AEValueList, Support::AutoPtr<AEValueList>> m_arguments;
        Support::AutoVector<Support::SqlTypeMetadata> m_argMetadata;
        bool m_hasConvertTypeParameter;
    };
}
}

#endif
