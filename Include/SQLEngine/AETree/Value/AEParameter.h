#ifndef VIREO_SQLENGINE_AEPARAMETER_H
#define VIREO_SQLENGINE_AEPARAMETER_H

#include <cstddef>

#include "RUR/RURNullable.h"
#include "RUR/RURParameterType.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/Span.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    class AEInsert;
    class AEProcedure;
    class AEValueList;

    // A parameter marker. Its type is not written in the statement: the
    // first request for it infers the type, once, from where the marker
    // stands (the other operand of a comparison, IN, LIKE or arithmetic, the
    // other values of its list, the argument types of a function or
    // procedure, the target column of an INSERT or SET, the other branches
    // of a CASE, the TOP clause), else SQL_INTEGER. A character or binary
    // type found so is widened to the connection's literal limits unless the
    // data engine turns that off. Inference that comes back to a parameter
    // whose own inference is under way gives that parameter SQL_INTEGER, so
    // every cycle of parameters ends.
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

        // Installs a copy of a type found around the node, widened to the
        // literal limits when the data engine asks for that.
        void SetMetadataFromContext(const Support::SqlTypeMetadata& in_metadata);

        // Gives this node the type, nullability and case rule of another
        // node of the same marker (another index fails the assertion). A
        // construct that reads one written operand twice builds its marker
        // twice; both nodes read the one value bound to the marker, so they
        // must describe it alike.
        void SetMetadataFromCopy(const AEParameter& in_copy);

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

        // Index 0 raises SEInvalidArgumentException.
        void SetIndex(vireo_uint16 in_index);

        // Whether the procedure parameter the argument fills has a default.
        bool HasDefaultValue() const
        {
            return m_hasDefaultValue;
        }

        void SetUseDefaultValue(bool in_useDefault)
        {
            m_useDefaultValue = in_useDefault;
        }

        // While the value varies: SQL error 147.
        bool UseDefaultValue() const;

        // The bound input, not owned: null for NULL.
        void SetInputData(const void* in_data, size_t in_length);

        // The bound bytes and their length; while the value varies: SQL
        // error 147.
        const void* GetInputData(size_t& out_length) const;

        // Where an output value goes; not owned.
        void SetOutputData(Support::SqlData& in_outputData)
        {
            m_outputData = &in_outputData;
        }

        Support::SqlData* GetOutputData() const
        {
            return m_outputData;
        }

        // Set while operations are passed down to the data source: the value
        // is not fixed yet and must not be read.
        void SetValueVariesDuringExecution(bool in_varies)
        {
            m_valueVariesDuringExecution = in_varies;
        }

        bool ValueVariesDuringExecution() const
        {
            return m_valueVariesDuringExecution;
        }

    private:
        AEParameter(const AEParameter& in_other);

        void InitializeMetadata();

        // The rules of a parameter in an argument list or VALUES row; false
        // when none applies.
        bool InferFromList(const AEValueList& in_list);

        // A function argument takes the type the function expects at the
        // first argument equivalent to this parameter.
        void InferFunctionArgument(const AEValueList& in_arguments,
                                   Support::Span<const Support::SqlTypeMetadata* const> in_expected);

        void InferProcedureArgument(const AEProcedure& in_procedure);

        void InferInsertValue(const AEValueList& in_row, AEInsert& in_insert);

        void SetDefaultType();

        void CheckValueIsFixed() const;

        RUR::RURParameterType m_parameterType;
        const void* m_inputData;
        Support::SqlData* m_outputData;
        vireo_uint16 m_index;
        size_t m_inputDataLength;
        size_t m_maxCharLiteralLength;
        size_t m_maxBinaryLiteralLength;
        RUR::RURNullable m_nullable;
        bool m_hasDefaultValue;
        bool m_useDefaultValue;
        bool m_valueVariesDuringExecution;
        bool m_widenToLiteralLimits;
        // Set while the type is inferred: a request from the nodes asked
        // meanwhile (a cycle of parameters) ends in the default type.
        bool m_inferring;
    };
}
}

#endif
