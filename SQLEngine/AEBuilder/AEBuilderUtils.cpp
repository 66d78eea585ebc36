#include "SQLEngine/AEBuilder/AEBuilderUtils.h"

#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IConnection.h"
#include "RUR/RURNullable.h"
#include "RUR/IStatement.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/RURExt/IColumnFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/NumberConverter.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const BUILDER_UTILS_FILE = "AEBuilder/AEBuilderUtils";

    bool IsOmittedPassingPart(Vireo::SQLEngine::PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        return Vireo::SQLEngine::PS_DT_NULL == in_node->GetDataType();
    }

    // The connection's factory of fresh type metadata.
    SqlTypeMetadataFactory* PassingMetadataFactory(Vireo::SQLEngine::RURExtDataEngineContext& in_context)
    {
        SqlTypeMetadataFactory* factory = in_context.GetStatement()->GetParentConnection()->GetSqlTypeMetadataFactory();
        VIREO_ASSERT(factory);
        return factory;
    }

    // The metadata a declared PASSING type stands for.
    SqlTypeMetadata* DeclaredPassingType(Vireo::SQLEngine::PSParseNode* in_type,
                                         Vireo::SQLEngine::RURExtDataEngineContext& in_context)
    {
        using namespace Vireo::SQLEngine;
        if (PS_DT_INTERVAL_DATATYPE == in_type->GetDataType())
        {
            // An interval type carries its SQL type and precisions itself.
            PSIntervalDataTypeParseNode* interval = static_cast<PSIntervalDataTypeParseNode*>(in_type);
            SqlTypeMetadata* metadata =
                PassingMetadataFactory(in_context)->CreateNewSqlTypeMetadata(interval->GetSqlType(), false,
                                                                             ZUZ_BUFFER_OWNED);
            metadata->SetIntervalPrecision(static_cast<vireo_int32>(interval->GetLeadingFieldPrecision()));
            metadata->SetPrecision(static_cast<vireo_int16>(interval->GetFractionalSecondsPrecision()));
            return metadata;
        }
        PSParseNode* name = in_type->GetChild(0);
        VIREO_ASSERT(name);
        if (PS_DT_INTERVAL_DATATYPE == name->GetDataType())
        {
            return DeclaredPassingType(name, in_context);
        }
        // The declared length or precision does not reach the metadata.
        const vireo_wstring typeName = IsOmittedPassingPart(name) ? vireo_wstring(L"") : name->ToString();
        return PassingMetadataFactory(in_context)->CreateNewSqlTypeMetadata(
            in_context.GetSqlTypeForTypeName(typeName), false, ZUZ_BUFFER_OWNED);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    bool ReadColumnDataType(PSParseNode& in_dataType, RURExtDataEngineContext& in_context, vireo_wstring& out_typeName,
                            std::vector<vireo_wstring>& out_parameters)
    {
        PSParseNode* type = in_dataType.GetChild(0);
        VIREO_ASSERT(type);
        if (PS_DT_INTERVAL_DATATYPE == type->GetDataType())
        {
            PSIntervalDataTypeParseNode* interval = static_cast<PSIntervalDataTypeParseNode*>(type);
            out_parameters.push_back(NumberConverter::ConvertUInt32ToWString(interval->GetLeadingFieldPrecision()));
            out_parameters.push_back(
                NumberConverter::ConvertUInt32ToWString(interval->GetFractionalSecondsPrecision()));
            out_typeName =
                in_context.GetStatement()->GetParentConnection()->GetSqlDataTypeUtilities()->GetStringForSqlType(
                    interval->GetSqlType());
            return true;
        }
        out_typeName = IsOmittedPassingPart(type) ? vireo_wstring(L"") : type->ToString();
        PSParseNode* typeParameters = in_dataType.GetChild(1);
        VIREO_ASSERT(typeParameters);
        if (!IsOmittedPassingPart(typeParameters))
        {
            for (vireo_uint32 i = 0; i < typeParameters->GetChildCount(); ++i)
            {
                PSParseNode* parameter = typeParameters->GetChild(i);
                out_parameters.push_back(IsOmittedPassingPart(parameter) ? vireo_wstring(L"") : parameter->ToString());
            }
        }
        return false;
    }

    RUR::IColumn* CreateColumn(PSParseNode* in_node, AEQueryScope& in_queryScope)
    {
        VIREO_ASSERT(in_node);
        const PSNonTerminalType kind = in_node->GetNonTerminalType();
        VIREO_ASSERT((PS_NT_COLUMN_DEFINITION == kind) || (PS_NT_RETURNING_CLAUSE == kind));
        vireo_wstring columnName;
        PSParseNode* dataType = nullptr;
        if (PS_NT_COLUMN_DEFINITION == kind)
        {
            VIREO_ASSERT(3 == in_node->GetChildCount());
            PSParseNode* name = in_node->GetChild(0);
            VIREO_ASSERT(name);
            columnName = IsOmittedPassingPart(name) ? vireo_wstring(L"") : name->ToString();
            dataType = in_node->GetChild(1);
        }
        else
        {
            dataType = in_node->GetChild(0);
        }
        VIREO_ASSERT(dataType);
        RURExtDataEngineContext* context = in_queryScope.GetDataEngine()->GetContext();

        vireo_wstring typeName;
        std::vector<vireo_wstring> parameters;
        ReadColumnDataType(*dataType, *context, typeName, parameters);
        IColumnFactory* factory = context->GetCustomBehaviorProvider()->GetColumnFactory();
        VIREO_ASSERT(factory);
        return factory->CreateColumn(vireo_wstring(L""), vireo_wstring(L""), vireo_wstring(L""), columnName, typeName,
                                     parameters, RUR::RUR_NULLABLE_UNKNOWN);
    }

    void BuildNativePassingClause(PSParseNode& in_passingClauseNode, const SharedPtr<AEQueryScope>& in_queryScope,
                                  AEValueList& out_values, AutoVector<SqlTypeMetadata>& out_metadata,
                                  std::vector<vireo_wstring>& out_names)
    {
        VIREO_ASSERT(PS_NT_PASSING_CLAUSE_LIST == in_passingClauseNode.GetNonTerminalType());
        RURExtDataEngineContext* context = in_queryScope->GetDataEngine()->GetContext();
        AEValueExprBuilder valueBuilder(in_queryScope);
        for (vireo_uint32 i = 0; i < in_passingClauseNode.GetChildCount(); ++i)
        {
            PSParseNode* definition = in_passingClauseNode.GetChild(i);
            VIREO_ASSERT(definition);
            VIREO_ASSERT(PS_NT_PASSING_CLAUSE_DEFINITION == definition->GetNonTerminalType());
            VIREO_ASSERT(3 == definition->GetChildCount());

            PSParseNode* name = definition->GetChild(0);
            if (PS_DT_IDENTIFIER == name->GetDataType())
            {
                out_names.push_back(name->ToString());
            }
            else if (IsOmittedPassingPart(name))
            {
                out_names.push_back(vireo_wstring());
            }
            else
            {
                SE_THROW_INVALID_PT(BUILDER_UTILS_FILE);
            }

            SharedPtr<AEValueExpr> value = valueBuilder.Build(definition->GetChild(1));

            PSParseNode* type = definition->GetChild(2);
            const bool isDeclared = !IsOmittedPassingPart(type);
            if (isDeclared && (PS_DT_INTERVAL_DATATYPE != type->GetDataType()) &&
                ((PS_DT_PARENT != type->GetDataType()) || (PS_NT_DATA_TYPE != type->GetNonTerminalType())))
            {
                SE_THROW_INVALID_PT(BUILDER_UTILS_FILE);
            }
            if (isDeclared)
            {
                out_metadata.push_back(DeclaredPassingType(type, *context));
            }
            else if (AEUtils::IsDynamicParameter(*value))
            {
                // Asking now would fix its type before the statement is
                // known; the data store may fill the entry.
                out_metadata.push_back(nullptr);
            }
            else
            {
                out_metadata.push_back(value->GetMetadata()->Clone());
            }
            out_values.AddNode(value);
        }
    }

    RURExtDataEngineContext* GetScopeContext(const AEQueryScope& in_queryScope)
    {
        RURExtSqlDataEngine* engine = in_queryScope.GetDataEngine();
        VIREO_ASSERT(engine);
        return engine->GetContext();
    }

    void RequirePresentChildren(PSParseNode& in_node, vireo_uint32 in_count, const char* in_file)
    {
        if (in_count != in_node.GetChildCount())
        {
            SE_THROW_INVALID_PT(in_file);
        }
        for (vireo_uint32 i = 0; i < in_count; ++i)
        {
            PSParseNode* child = in_node.GetChild(i);
            if ((nullptr == child) || (PS_DT_NULL == child->GetDataType()))
            {
                SE_THROW_INVALID_PT(in_file);
            }
        }
    }

    bool IsNegatedPredicate(PSParseNode& in_node, vireo_uint32 in_flagIndex)
    {
        PSParseNode* flag = in_node.GetChild(in_flagIndex);
        VIREO_ASSERT(flag);
        VIREO_ASSERT(PS_NT_IS_OR_IS_NOT == flag->GetNonTerminalType());
        return PS_FLAG_NOT == flag->GetFlagValue();
    }

    AutoPtr<AESubQuery> BuildPredicateSubQuery(PSParseNode* in_query, const SharedPtr<AEQueryScope>& in_queryScope,
                                               AEQSClauseType in_clause, bool in_singleColumn)
    {
        AERelationalExprBuilder queryBuilder(in_queryScope, true);
        AutoPtr<AERelationalExpr> query = queryBuilder.Build(in_query);
        AutoPtr<AESubQuery> subQuery(
            new AESubQuery(std::move(query), vireo_wstring(), queryBuilder.IsQueryCorrelated(), in_clause));
        if (in_singleColumn)
        {
            AESemantics::RejectSQWithMultiExprs(subQuery.Get());
        }
        return subQuery;
    }
}
}
