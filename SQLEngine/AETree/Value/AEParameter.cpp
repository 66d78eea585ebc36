#include "SQLEngine/AETree/Value/AEParameter.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "Support/EncodingInfo.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const PARAMETER_FILE = "AETree/Value/AEParameter";

    // The index of a parameter that only stands for a default value.
    const vireo_uint16 STATIC_DEFAULT_INDEX = 0xFFFF;

    // The type found for a parameter and the attributes that come with it.
    struct SiblingType
    {
        const SqlTypeMetadata* m_type = nullptr;
        Vireo::RUR::RURNullable m_nullable = Vireo::RUR::RUR_NULLABLE_UNKNOWN;
        bool m_caseSensitive = true;
    };

    SiblingType TakeSiblingFrom(const AENode& in_node)
    {
        SiblingType found;
        // The other operand of IN may be a sub-query, which gives no type.
        if (!in_node.IsValueExpr())
        {
            return found;
        }
        const AEValueExpr* value = in_node.GetAsValueExpr();
        found.m_type = value->GetMetadata();
        found.m_nullable = value->IsNullable();
        found.m_caseSensitive = value->IsCaseSensitive();
        return found;
    }

    AENode* ParameterParentOf(const AENode* in_node)
    {
        AENode* parent = in_node->GetParent();
        VIREO_ASSERT_MSG(nullptr != parent, "%s", "parent");
        return parent;
    }

    // The result of a WHEN clause of either kind (child 1).
    const AENode* WhenClauseResult(const AENode& in_whenClause)
    {
        return in_whenClause.GetChild(1);
    }

    // The first WHEN result of a searched CASE that is not a parameter, else
    // its ELSE unless that is one; nothing when all are.
    SiblingType GetFirstNonParameterMetadata(const AESearchedCase& in_case)
    {
        const AEValueList* whenClauses = in_case.GetWhenClauseList();
        const vireo_uint32 count = (nullptr == whenClauses) ? 0 : whenClauses->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            const AENode* result = WhenClauseResult(*whenClauses->GetChild(i));
            if (!AEUtils::IsDynamicParameter(*result))
            {
                return TakeSiblingFrom(*result);
            }
        }
        if (in_case.HasElseClause() && !AEUtils::IsDynamicParameter(*in_case.GetElseClause()))
        {
            return TakeSiblingFrom(*in_case.GetElseClause());
        }
        return SiblingType();
    }

    // A parameter that is a WHEN value takes the CASE operand's type, one
    // that is a THEN result the type of another result or of the ELSE.
    SiblingType GetSimpleWhenClauseSibling(const AENode& in_clause, const AENode* in_child)
    {
        const AENode* list = ParameterParentOf(&in_clause);
        const AESimpleCase* simpleCase = ParameterParentOf(list)->GetAsValueExpr()->GetAsSimpleCase();
        if (in_clause.GetChild(0) == in_child)
        {
            // A parameter operand comes back here; the parameter's own guard
            // ends that cycle.
            return TakeSiblingFrom(*simpleCase->GetCaseOperand());
        }
        for (vireo_uint32 i = 0; i < list->GetChildCount(); ++i)
        {
            const AENode* clause = list->GetChild(i);
            if ((clause != &in_clause) && !AEUtils::IsDynamicParameter(*WhenClauseResult(*clause)))
            {
                return TakeSiblingFrom(*clause);
            }
        }
        if (simpleCase->HasElseClause() && !AEUtils::IsDynamicParameter(*simpleCase->GetElseClause()))
        {
            return TakeSiblingFrom(*simpleCase->GetElseClause());
        }
        return SiblingType();
    }

    SiblingType GetSiblingMetadata(const AENode* in_parent, const AENode* in_child);

    SiblingType GetValueListSibling(const AENode* in_list, const AENode* in_child)
    {
        const AENode* grand = in_list->GetParent();
        const AENodeType grandType = (nullptr == grand) ? AE_NT_VALUELIST : grand->GetNodeType();
        if ((nullptr != grand) && (AE_NT_RX_SELECT == grandType))
        {
            return SiblingType();
        }
        // The members of a select or grouping list are unrelated.
        if ((nullptr == grand) || ((AE_NT_RX_PROJECT != grandType) && (AE_NT_RX_AGGREGATE != grandType)))
        {
            for (vireo_uint32 i = 0; i < in_list->GetChildCount(); ++i)
            {
                const AENode* member = in_list->GetChild(i);
                if ((member != in_child) && !AEUtils::IsDynamicParameter(*member))
                {
                    return TakeSiblingFrom(*member);
                }
            }
        }
        if ((nullptr != grand) && (grand != in_child) &&
            ((AE_NT_BX_COMPARISON == grandType) || (AE_NT_BX_IN == grandType)))
        {
            return GetSiblingMetadata(grand, in_list);
        }
        return SiblingType();
    }

    SiblingType GetSiblingMetadata(const AENode* in_parent, const AENode* in_child)
    {
        switch (in_parent->GetNodeType())
        {
            case AE_NT_BX_COMPARISON:
            case AE_NT_BX_IN:
            case AE_NT_BX_LIKE:
            case AE_NT_VX_ADD:
            case AE_NT_VX_SUBTRACT:
            case AE_NT_VX_MULTIPLY:
            case AE_NT_VX_DIVIDE:
            {
                const AENode* other = in_parent->GetChild(0);
                if (other == in_child)
                {
                    other = in_parent->GetChild(1);
                }
                VIREO_ASSERT_MSG(nullptr != other, "%s", "child");
                if (AEUtils::IsDynamicParameter(*other))
                {
                    return SiblingType();
                }
                if (AE_NT_VALUELIST == other->GetNodeType())
                {
                    return GetSiblingMetadata(other, in_parent);
                }
                return TakeSiblingFrom(*other);
            }
            case AE_NT_VALUELIST:
                return GetValueListSibling(in_parent, in_child);
            case AE_NT_VX_NEGATE:
            case AE_NT_VX_RENAME:
                return GetSiblingMetadata(ParameterParentOf(in_parent), in_parent);
            case AE_NT_SETCLAUSE:
                return TakeSiblingFrom(*in_parent->GetChild(0));
            case AE_NT_VX_SEARCHEDWHENCLAUSE:
                return GetFirstNonParameterMetadata(
                    *ParameterParentOf(ParameterParentOf(in_parent))->GetAsValueExpr()->GetAsSearchedCase());
            case AE_NT_VX_SEARCHEDCASE:
                return GetFirstNonParameterMetadata(*in_parent->GetAsValueExpr()->GetAsSearchedCase());
            case AE_NT_VX_SIMPLECASE:
            {
                const AESimpleCase* simpleCase = in_parent->GetAsValueExpr()->GetAsSimpleCase();
                if (simpleCase->HasElseClause() && (simpleCase->GetElseClause() == in_child))
                {
                    return GetSiblingMetadata(simpleCase->GetWhenClauseList(), in_child);
                }
                SiblingType found;
                found.m_nullable = Vireo::RUR::RUR_NULLABLE_UNKNOWN;
                found.m_caseSensitive = true;
                found.m_type = simpleCase->GetWhenClauseMetadata();
                return found;
            }
            case AE_NT_VX_SIMPLEWHENCLAUSE:
                return GetSimpleWhenClauseSibling(*in_parent, in_child);
            case AE_NT_RX_SUBQUERY:
            case AE_NT_RX_TOP:
            case AE_NT_RX_TOPNSORT:
            case AE_NT_VX_AGGR_FN:
            case AE_NT_VX_CUSTOM_AGGR_FN:
                return SiblingType();
            default:
                AE_THROW_INVALID_AET(PARAMETER_FILE);
        }
    }

    // The position of in_node among in_parent's children, or the count.
    vireo_uint32 ChildPositionOf(const AENode& in_parent, const AENode* in_node)
    {
        const vireo_uint32 count = in_parent.GetChildCount();
        vireo_uint32 i = 0;
        while ((i < count) && (in_parent.GetChild(i) != in_node))
        {
            ++i;
        }
        return i;
    }

    // The procedure parameter argument in_argument fills: the call's list
    // starts with the return-value target when the call names one, the
    // procedure's list with its return value when it has one.
    size_t ProcedureParameterFor(size_t in_argument, bool in_callReturns, bool in_procedureReturns)
    {
        if (in_callReturns && !in_procedureReturns)
        {
            return in_argument - 1;
        }
        if (in_procedureReturns && !in_callReturns)
        {
            return in_argument + 1;
        }
        return in_argument;
    }

    // Widens a character or binary length below the limit to the limit; the
    // octet length follows when the type stores its own.
    void WidenToLiteralLimit(SqlTypeMetadata& io_type, size_t in_charLimit, size_t in_binaryLimit)
    {
        if (io_type.IsAnyCharacterType())
        {
            const vireo_uint64 limit = static_cast<vireo_uint64>(in_charLimit);
            if (io_type.GetLength() < limit)
            {
                const bool octetLengthStored = io_type.IsOctetLengthStored();
                io_type.SetLength(limit);
                if (octetLengthStored)
                {
                    io_type.SetOctetLength(limit * EncodingInfo::GetMaxBytesInCodePoint(io_type.GetEncoding()));
                }
            }
        }
        else if (io_type.IsBinaryType())
        {
            const vireo_uint64 limit = static_cast<vireo_uint64>(in_binaryLimit);
            if (io_type.GetLength() < limit)
            {
                const bool octetLengthStored = io_type.IsOctetLengthStored();
                io_type.SetLength(limit);
                if (octetLengthStored)
                {
                    io_type.SetOctetLength(limit);
                }
            }
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEParameter::AEParameter(vireo_uint16 in_index, bool in_useDefault, RURExtDataEngineContext* in_deContext) :
        m_parameterType(RUR::RUR_PARAM_INPUT),
        m_inputData(nullptr),
        m_outputData(nullptr),
        m_index(in_index),
        m_inputDataLength(0),
        m_maxCharLiteralLength(0),
        m_maxBinaryLiteralLength(0),
        m_nullable(RUR::RUR_NULLABLE),
        m_hasDefaultValue(false),
        m_useDefaultValue(in_useDefault),
        m_valueVariesDuringExecution(false),
        m_widenToLiteralLimits(false),
        m_inferring(false)
    {
        VIREO_ASSERT(in_deContext);
        if ((0 == in_index) || ((STATIC_DEFAULT_INDEX == in_index) && !in_useDefault))
        {
            SE_THROW_INVALID_ARG(PARAMETER_FILE);
        }
        m_maxBinaryLiteralLength = in_deContext->GetProperty(RUR::RUR_CONN_MAX_BINARY_LITERAL_LEN)->GetUInt32Value();
        m_maxCharLiteralLength = in_deContext->GetProperty(RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN)->GetUInt32Value();
        const AttributeData* widen = in_deContext->GetProperty(RUREXT_DATAENGINE_WIDEN_PARAMETER_LENGTHS);
        m_widenToLiteralLimits = vireo_wstring(L"Y") == widen->GetWStringValue();
        m_isDynamicParameterExpr = true;
        m_colMetadata->m_collatingCoercibility = AE_COERCIBLE;
    }

    AEParameter::AEParameter(const AEParameter& in_other) :
        AETerminalExprT(in_other),
        m_parameterType(in_other.m_parameterType),
        m_inputData(in_other.m_inputData),
        m_outputData(in_other.m_outputData),
        m_index(in_other.m_index),
        m_inputDataLength(in_other.m_inputDataLength),
        m_maxCharLiteralLength(in_other.m_maxCharLiteralLength),
        m_maxBinaryLiteralLength(in_other.m_maxBinaryLiteralLength),
        m_nullable(in_other.m_nullable),
        m_hasDefaultValue(in_other.m_hasDefaultValue),
        m_useDefaultValue(in_other.m_useDefaultValue),
        m_valueVariesDuringExecution(in_other.m_valueVariesDuringExecution),
        m_widenToLiteralLimits(in_other.m_widenToLiteralLimits),
        m_inferring(false)
    {
    }

    AEParameter::~AEParameter()
    {
    }

    void AEParameter::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitParameter(this);
    }

    AEParameter* AEParameter::Clone() const
    {
        return new AEParameter(*this);
    }

    AENodeType AEParameter::GetNodeType() const
    {
        return AE_NT_VX_PARAMETER;
    }

    vireo_wstring AEParameter::GetLogString() const
    {
        return vireo_wstring(L"AEParameter");
    }

    bool AEParameter::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (AE_NT_VX_PARAMETER != in_another->GetNodeType())
        {
            return false;
        }
        const AEParameter* other = in_another->GetAsValueExpr()->GetAsParameter();
        return (m_index == other->m_index) && (m_parameterType == other->m_parameterType);
    }

    SqlTypeMetadata* AEParameter::GetMetadata() const
    {
        if (m_typeMetadata.IsNull())
        {
            // Inference only reads other nodes; what it finds is this node's
            // own type, fixed from then on.
            const_cast<AEParameter*>(this)->InitializeMetadata();
        }
        return m_typeMetadata.Get();
    }

    void AEParameter::SetMetadata(AutoPtr<SqlTypeMetadata> in_metadata)
    {
        if (in_metadata.IsNull())
        {
            SE_THROW_INVALID_ARG(PARAMETER_FILE);
        }
        m_typeMetadata.Reset(in_metadata.Relinquish());
    }

    void AEParameter::SetMetadataFromContext(const SqlTypeMetadata& in_metadata)
    {
        AutoPtr<SqlTypeMetadata> type(in_metadata.Clone());
        if (m_widenToLiteralLimits)
        {
            WidenToLiteralLimit(*type, m_maxCharLiteralLength, m_maxBinaryLiteralLength);
        }
        m_typeMetadata = std::move(type);
    }

    void AEParameter::SetMetadataFromCopy(const AEParameter& in_copy)
    {
        VIREO_ASSERT(in_copy.m_index == m_index);
        // The copy's type is settled first: asking for it may infer it.
        AutoPtr<SqlTypeMetadata> type(in_copy.GetMetadata()->Clone());
        m_typeMetadata = std::move(type);
        m_nullable = in_copy.m_nullable;
        m_colMetadata->m_nullable = in_copy.m_colMetadata->m_nullable;
        m_colMetadata->m_caseSensitive = in_copy.m_colMetadata->m_caseSensitive;
    }

    AEParameter* AEParameter::GetAsParameter()
    {
        return this;
    }

    const AEParameter* AEParameter::GetAsParameter() const
    {
        return this;
    }

    bool AEParameter::IsStaticDefault() const
    {
        return STATIC_DEFAULT_INDEX == m_index;
    }

    void AEParameter::SetIndex(vireo_uint16 in_index)
    {
        if (0 == in_index)
        {
            SE_THROW_INVALID_ARG(PARAMETER_FILE);
        }
        m_index = in_index;
    }

    void AEParameter::CheckValueIsFixed() const
    {
        if (m_valueVariesDuringExecution)
        {
            SETHROW(SESqlErrorException(SE_ERR_CANNOT_QUERY_PARAMETER_VALUE_DURING_PASSDOWN));
        }
    }

    bool AEParameter::UseDefaultValue() const
    {
        CheckValueIsFixed();
        return m_useDefaultValue;
    }

    void AEParameter::SetInputData(const void* in_data, size_t in_length)
    {
        m_inputData = in_data;
        m_inputDataLength = in_length;
    }

    const void* AEParameter::GetInputData(size_t& out_length) const
    {
        CheckValueIsFixed();
        out_length = m_inputDataLength;
        return m_inputData;
    }

    void AEParameter::InitializeMetadata()
    {
        VIREO_ASSERT(m_typeMetadata.IsNull());
        if (m_inferring)
        {
            // Inference came back to this parameter: it takes the default
            // now, and the inference under way keeps it.
            SetDefaultType();
            return;
        }
        const AENode* parent = ParameterParentOf(this);
        if (AE_NT_RX_TOP == parent->GetNodeType())
        {
            // A row count is unsigned; a percentage may have a fraction.
            const bool isPercent = parent->GetAsRelationalExpr()->GetAsTop()->IsPercent();
            m_typeMetadata.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                isPercent ? SQL_DOUBLE : SQL_BIGINT, !isPercent, ZUZ_BUFFER_OWNED));
            return;
        }
        m_inferring = true;
        SiblingType found;
        try
        {
            if ((AE_NT_VALUELIST == parent->GetNodeType()) && InferFromList(*parent->GetAsValueList()))
            {
                m_inferring = false;
                return;
            }
            found = GetSiblingMetadata(parent, this);
        }
        catch (...)
        {
            m_inferring = false;
            throw;
        }
        m_inferring = false;
        if (!m_typeMetadata.IsNull())
        {
            // A cycle of parameters gave this one the default meanwhile.
            return;
        }
        if (nullptr != found.m_type)
        {
            SetMetadataFromContext(*found.m_type);
            m_colMetadata->m_nullable = found.m_nullable;
            m_colMetadata->m_caseSensitive = found.m_caseSensitive;
            return;
        }
        SetDefaultType();
    }

    bool AEParameter::InferFromList(const AEValueList& in_list)
    {
        AENode* grand = in_list.GetParent();
        if (nullptr == grand)
        {
            return false;
        }
        switch (grand->GetNodeType())
        {
            case AE_NT_VX_CUSTOM_SCALAR_FN:
            {
                const AECustomScalarFn* function = grand->GetAsValueExpr()->GetAsCustomScalarFn();
                InferFunctionArgument(*function->GetArguments(), function->GetExpectedArgMetadata());
                return true;
            }
            case AE_NT_VX_SCALAR_FN:
            case AE_NT_VX_CAST_FN:
            {
                const AEScalarFn* function = grand->GetAsValueExpr()->GetAsScalarFn();
                InferFunctionArgument(*function->GetArguments(), function->GetExpectedArgMetadata());
                return true;
            }
            case AE_NT_RX_PROCEDURE:
                InferProcedureArgument(*grand->GetAsRelationalExpr()->GetAsProcedure());
                return true;
            case AE_NT_RX_TABLECONSTRUCTOR:
            case AE_NT_RX_INSERTIONTABLE:
            {
                AENode* insert = grand->GetParent();
                if ((nullptr == insert) || (AE_NT_STMT_INSERT != insert->GetNodeType()))
                {
                    return false;
                }
                InferInsertValue(in_list, *insert->GetAsStatement()->GetAsInsert());
                return true;
            }
            default:
                return false;
        }
    }

    void AEParameter::InferFunctionArgument(const AEValueList& in_arguments,
                                            Span<const SqlTypeMetadata* const> in_expected)
    {
        const vireo_uint32 count = in_arguments.GetChildCount();
        vireo_uint32 i = 0;
        while ((i < count) && !in_arguments.GetChild(i)->IsEquivalent(this))
        {
            ++i;
        }
        if (i == count)
        {
            SE_THROW_LOGIC_ERROR(PARAMETER_FILE);
        }
        // A data store's function may expect fewer arguments than the call
        // gives; nothing is known of the others.
        if ((i >= in_expected.size()) || (nullptr == in_expected.data()[i]))
        {
            SetDefaultType();
            return;
        }
        SetMetadataFromContext(*in_expected.data()[i]);
    }

    void AEParameter::InferProcedureArgument(const AEProcedure& in_procedure)
    {
        const AEValueList* arguments = in_procedure.GetArguments();
        const vireo_uint32 position = ChildPositionOf(*arguments, this);
        if (position == arguments->GetChildCount())
        {
            SE_THROW_LOGIC_ERROR(PARAMETER_FILE);
        }
        const bool callReturns = in_procedure.HasReturnValue();
        RURExtProcedure& procedure = *in_procedure.GetProcedure();
        const bool procedureReturns = procedure.HasReturnValue();
        if (callReturns && !procedureReturns && (0 == position))
        {
            // The target of a procedure that returns nothing: the status.
            SetDefaultType();
            m_parameterType = RUR::RUR_PARAM_OUTPUT;
            return;
        }
        const size_t parameterIndex = ProcedureParameterFor(position, callReturns, procedureReturns);
        const std::vector<RURExtParameterMetadata*>* parameters = procedure.GetParameters();
        const Span<const SqlTypeMetadata* const> expected = in_procedure.GetExpectedArgMetadata();
        if ((nullptr == parameters) || (parameterIndex >= parameters->size()) ||
            (parameterIndex >= expected.size()))
        {
            SE_THROW_LOGIC_ERROR(PARAMETER_FILE);
        }
        SetMetadataFromContext(*expected.data()[parameterIndex]);
        RURExtParameterMetadata& parameter = *(*parameters)[parameterIndex];
        m_hasDefaultValue = parameter.HasDefaultValue();
        m_parameterType = parameter.GetParameterType();
        m_colMetadata->m_caseSensitive = parameter.IsCaseSensitive();
        if (!parameter.IsUnnamed())
        {
            m_colMetadata->m_name = parameter.GetName();
            m_colMetadata->m_unnamed = false;
        }
    }

    void AEParameter::InferInsertValue(const AEValueList& in_row, AEInsert& in_insert)
    {
        const vireo_uint32 position = ChildPositionOf(in_row, this);
        VIREO_ASSERT_MSG(position < in_row.GetChildCount(), "%s", "Shouldn't reach here.");
        const AEValueList* listed = in_insert.GetInsertColumns();
        const RUR::IColumn* column = nullptr;
        if ((nullptr != listed) && (0 != listed->GetChildCount()))
        {
            column = listed->GetValueExpr(position);
        }
        else
        {
            column = in_insert.GetChild(0)->GetAsRelationalExpr()->GetColumn(static_cast<vireo_uint16>(position));
        }
        SetMetadataFromContext(*column->GetMetadata());
        m_nullable = column->IsNullable();
        m_colMetadata->m_caseSensitive = column->IsCaseSensitive();
    }

    void AEParameter::SetDefaultType()
    {
        m_typeMetadata.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    }
}
}
