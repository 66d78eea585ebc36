/*
 * Builds the node for a stored procedure call from its parse tree. The name is split into catalog,
 * schema and procedure, adjusted to the connection and looked up through the data engine, and a
 * failed lookup ends the build with an SQL error. Only then is the argument list built, since a
 * call with empty parentheses takes its arguments from the parameters the opened procedure
 * declares. The pieces travel between the steps in an AEProcCallInfo, which the last step turns
 * into an AEProcedure.
 */
#include "SQLEngine/AEBuilder/Relational/AEProcedureBuilder.h"

#include <utility>
#include <vector>

#include "RUR/RURParameterType.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEUtils.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    const char* const PROCEDURE_BUILDER_FILE = "AEBuilder/Relational/AEProcedureBuilder";

    // Empty parentheses: every declared parameter but the return value is
    // called with its default, numbered by its declared position counted
    // from 1, the return value's included.
    void AddDefaultedProcedureArguments(Vireo::SQLEngine::RURExtProcedure& in_procedure,
                                        Vireo::SQLEngine::RURExtDataEngineContext* in_context,
                                        Vireo::SQLEngine::AEValueList& io_arguments)
    {
        using namespace Vireo::SQLEngine;
        // Nothing is added if the procedure gives no parameter list or declares a return value
        // alone.
        const std::vector<RURExtParameterMetadata*>* declared = in_procedure.GetParameters();
        if ((nullptr == declared) ||
            ((1 == declared->size()) && (Vireo::RUR::RUR_PARAM_RETURN_VALUE == (*declared)[0]->GetParameterType())))
        {
            return;
        }
        VIREO_ASSERT(in_context);
        for (size_t i = 0; i < declared->size(); ++i)
        {
            if (Vireo::RUR::RUR_PARAM_RETURN_VALUE == (*declared)[i]->GetParameterType())
            {
                continue;
            }
            // The number is the declared position plus one. With a return value at index 0 and two
            // inputs at 1 and 2, the inputs become parameters 2 and 3; without the return value
            // they would be 1 and 2.
            SharedPtr<AEParameter> parameter(
                new AEParameter(VIREO_NUMBER_CAST(vireo_uint16, i + 1), true, in_context));
            // The context and the argument list refer to the same parameter object, not to two
            // copies.
            in_context->AddParameter(parameter.Get());
            io_arguments.AddNode(SharedPtr<AEValueExpr>(parameter.Get()));
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // The builder takes the data engine in place of a query scope, since a call is not part of a
    // query. The engine is used throughout the build and must outlive it.
    AEProcedureBuilder::AEProcedureBuilder(RURExtSqlDataEngine* in_dataEngine) : m_dataEngine(in_dataEngine)
    {
        VIREO_ASSERT(in_dataEngine);
    }

    AEProcedureBuilder::~AEProcedureBuilder()
    {
    }

    void AEProcedureBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_PROCEDURE_CALL == in_node->GetNonTerminalType());
        BuildProcedureCall(in_node);
        VIREO_ASSERT(!m_nodePtr.IsNull());
    }

    void AEProcedureBuilder::BuildProcedureCall(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_PROCEDURE_CALL == in_node->GetNonTerminalType());
        // Child 0 is the return value marker and may be a null node; child 1 is the procedure and
        // is required.
        if ((2 != in_node->GetChildCount()) || (nullptr == in_node->GetChild(1)) || IsNull(in_node->GetChild(1)))
        {
            SE_THROW_INVALID_PT(PROCEDURE_BUILDER_FILE);
        }
        AEProcCallInfo info;
        BuildProcInfo(in_node, info);
        m_nodePtr.Reset(new AEProcedure(info.m_procedure, std::move(info.m_arguments), info.m_hasReturnValue));
    }

    void AEProcedureBuilder::BuildProcInfo(PSParseNode* in_node, AEProcCallInfo& out_info)
    {
        VIREO_ASSERT(in_node);
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(PROCEDURE_BUILDER_FILE);
        }
        PSParseNode* procedure = in_node->GetChild(1);
        VIREO_ASSERT(procedure);
        // The name is nested: child 0 of the procedure is the name node, whose child 1 is the bare
        // identifier and whose child 0 is the qualifier. The qualifier holds the catalog and then
        // the schema.
        PSParseNode* nameNode = procedure->GetChild(0);
        VIREO_ASSERT(nameNode);
        PSParseNode* identifier = nameNode->GetChild(1);
        VIREO_ASSERT(identifier);
        const vireo_wstring name = identifier->ToString();

        vireo_wstring catalog;
        vireo_wstring schema;
        PSParseNode* qualifier = nameNode->GetChild(0);
        VIREO_ASSERT(qualifier);
        if (!IsNull(qualifier))
        {
            catalog = GetIdentifier(qualifier->GetChild(0));
            schema = GetIdentifier(qualifier->GetChild(1));
        }
        RURExtDataEngineContext* context = m_dataEngine->GetContext();
        // Both parts are adjusted in place before the lookup, so the error below reports the names
        // that were searched for, which can differ from those written in the statement.
        AEUtils::AdjustCatalogAndSchema(context, catalog, schema, true);

        // The parts go to the store as names to look up, never as text of
        // another statement.
        out_info.m_procedure = m_dataEngine->OpenProcedure(catalog, schema, name);
        // The engine reports an unknown procedure by a null pointer, which is turned into an SQL
        // error here. BuildParamsList dereferences the procedure and relies on this.
        if (out_info.m_procedure.IsNull())
        {
            const AttributeData* separator = context->GetProperty(RUR::RUR_CONN_CATALOG_NAME_SEPARATOR);
            VIREO_ASSERT(separator);
            // A schema moved into the catalog leaves the bare name.
            const std::vector<vireo_wstring> params(1, GetSchemaQualifiedNameForEntity(!schema.IsEmpty(), catalog,
                                                                                       schema, name,
                                                                                       separator->GetWStringValue()));
            SETHROW(SESqlErrorException(SE_ERR_STORED_PROCEDURE_NOT_FOUND, params));
        }
        BuildParamsList(in_node, out_info);
    }

    // Fills in the arguments and the return value flag. The procedure in io_info must already be
    // open, because the case of empty parentheses reads its declared parameters.
    void AEProcedureBuilder::BuildParamsList(PSParseNode* in_node, AEProcCallInfo& io_info)
    {
        VIREO_ASSERT(in_node);
        io_info.m_hasReturnValue = false;
        io_info.m_arguments.Reset(new AEValueList());

        // Arguments are built in a scope made from the engine alone, so there are no tables of a
        // surrounding query for them to refer to.
        SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(*m_dataEngine);
        AEValueExprBuilder argumentBuilder(scope);

        PSParseNode* returnValue = in_node->GetChild(0);
        VIREO_ASSERT(returnValue);
        if (!IsNull(returnValue))
        {
            io_info.m_hasReturnValue = true;
            // The return value takes the first place in the list. A call with a return value and
            // the arguments 1 and 2 thus gives three entries, with the flag set to tell the first
            // one apart.
            io_info.m_arguments->AddNode(argumentBuilder.Build(returnValue));
        }

        PSParseNode* procedure = in_node->GetChild(1);
        VIREO_ASSERT(procedure);
        VIREO_ASSERT(2 <= procedure->GetChildCount());
        PSParseNode* arguments = procedure->GetChild(1);
        VIREO_ASSERT(arguments);
        // A missing argument list differs from an empty one: with no list nothing is added, while
        // an empty list brings in the declared parameters with their defaults.
        if (IsNull(arguments))
        {
            return;
        }
        const vireo_uint32 count = arguments->GetChildCount();
        if (0 == count)
        {
            AddDefaultedProcedureArguments(*io_info.m_procedure, m_dataEngine->GetContext(), *io_info.m_arguments);
            return;
        }
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            PSParseNode* argument = arguments->GetChild(i);
            VIREO_ASSERT(argument);
            io_info.m_arguments->AddNode(argumentBuilder.Build(argument));
        }
    }
}
}
