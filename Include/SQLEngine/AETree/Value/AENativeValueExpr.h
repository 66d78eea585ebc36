#ifndef VIREO_SQLENGINE_AENATIVEVALUEEXPR_H
#define VIREO_SQLENGINE_AENATIVEVALUEEXPR_H

#include <vector>

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEValueList;
    class RURExtNativeValueExpression;

    // A pass-through value: the store computes it from its own text, fed
    // with the PASSING values (the one child, possibly empty) as named,
    // typed parameters. Its type is the one the statement declares.
    class AENativeValueExpr : public AEValueExpr
    {
    public:
        // Shares the native value, takes the list (its parent from now on),
        // moves the metadata entries out of in_paramMetadata and keeps a
        // copy of the declared type and of the names. A null list raises
        // SEInvalidArgumentException.
        AENativeValueExpr(const Support::SharedPtr<RURExtNativeValueExpression>& in_nativeValue,
                          const Support::SqlTypeMetadata& in_declaredType, Support::AutoPtr<AEValueList> in_paramList,
                          Support::AutoVector<Support::SqlTypeMetadata>& in_paramMetadata,
                          const std::vector<Support::vireo_wstring>& in_paramNames);

        ~AENativeValueExpr() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Owns copies of the parameters and their types; shares the native
        // value.
        AENativeValueExpr* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;

        // Index 0 is the parameter list; another index raises
        // SEInvalidArgumentException.
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // Without a native value, a list or a type: AEInvalidAetException;
        // an untyped parameter: SQL error "InvalidSqlDataTypeSpecified".
        void Validate() override;

        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;

        bool HasParamsList() const
        {
            return !m_paramList.IsNull();
        }

        // None: SEInvalidOperationException.
        AEValueList* GetParamList() const;

        // Entry i types parameter i; the caller may change the entries.
        Support::AutoVector<Support::SqlTypeMetadata>& GetParamMetadata()
        {
            return m_paramMetadata;
        }

        const std::vector<Support::vireo_wstring>& GetParamNames() const
        {
            return m_paramNames;
        }

        // None: SEInvalidOperationException.
        Support::SharedPtr<RURExtNativeValueExpression> GetNativeValue() const;

    private:
        AENativeValueExpr(const AENativeValueExpr& in_other);

        Support::AutoPtr<AEValueList> m_paramList;
        Support::SharedPtr<RURExtNativeValueExpression> m_nativeValue;
        Support::AutoVector<Support::SqlTypeMetadata> m_paramMetadata;
        std::vector<Support::vireo_wstring> m_paramNames;
    };
}
}

#endif
