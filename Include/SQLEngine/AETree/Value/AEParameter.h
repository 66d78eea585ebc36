#ifndef VIREO_SQLENGINE_AEPARAMETER_H
#define VIREO_SQLENGINE_AEPARAMETER_H

#include "RUR/RURNullable.h"
#include "RUR/RURParameterType.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A parameter marker. Its type is not written in the statement: the
    // first request for it infers the type from where the marker stands
    // (the other operand of a comparison, IN, LIKE or arithmetic, the other
    // values of its list), else SQL_INTEGER. Only these rules stand yet;
    // functions, procedures, INSERT, SET, CASE and TOP add theirs with their
    // nodes, and the widening to the literal limits with the data engine's
    // properties.
    class AEParameter : public AETerminalExprT<AEValueExpr>
    {
    public:
        // Index 0, or 0xFFFF (a stand-in for a default value) without
        // in_useDefault, raises SEInvalidArgumentException; a null context
        // fails the assertion.
        AEParameter(vireo_uint16 in_index, bool in_useDefault, RURExtDataEngineContext* in_deContext);

        ~AEParameter() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEParameter* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Another parameter of the same index and direction.
        bool IsEqual(const AENode* in_another) const override;

        // The type, inferred on the first request; the node must be attached.
        Support::SqlTypeMetadata* GetMetadata() const override;

        // A type known from outside the tree replaces any other; null raises
        // SEInvalidArgumentException.
        void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata);

        // Installs a copy of a type found around the node.
        void SetMetadataFromContext(const Support::SqlTypeMetadata& in_metadata);

        AEParameter* GetAsParameter() override;
        const AEParameter* GetAsParameter() const override;

        vireo_uint16 GetIndex() const
        {
            return m_index;
        }

        bool IsStaticDefault() const;

        RUR::RURParameterType GetParameterType() const
        {
            return m_parameterType;
        }

        RUR::RURNullable GetNullable() const
        {
            return m_nullable;
        }

        bool UseDefaultValue() const
        {
            return m_useDefaultValue;
        }

    private:
        AEParameter(const AEParameter& in_other);

        void InitializeMetadata();

        RUR::RURParameterType m_parameterType;
        vireo_uint16 m_index;
        RUR::RURNullable m_nullable;
        bool m_useDefaultValue;
        // Set while the type is inferred: a request from the nodes asked
        // meanwhile (a cycle of parameters) ends in the default type.
        bool m_inferring;
    };
}
}

#endif
