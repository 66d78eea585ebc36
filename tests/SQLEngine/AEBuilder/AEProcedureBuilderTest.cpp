/*
 * Builds procedure call escapes with AEProcedureBuilder and compares the arguments, the
 * return-value target and the engine's parameter lists with expected text. CallOutcome handles one
 * case from start to end: it declares p on a new engine, parses the call, builds it and writes out
 * either the tree or the error. A separate engine for each case keeps declarations and parameter
 * lists from passing into the next one. The last test leaves the procedure undeclared instead, to
 * see which catalog, schema and name the engine is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RUR/RURParameterType.h"
#include "SQLEngine/AEBuilder/Relational/AEProcedureBuilder.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/ErrorException.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEQueryBuildFixture;

namespace
{
    // What p declares: a return value, the inputs a and b, both or neither. The trace of a failing
    // row shows the enumerator's number, so "2 {CALL p}" means DECLARES_RETURN_A_B.
    enum ProcedureDeclaration
    {
        DECLARES_NOTHING,
        DECLARES_RETURN_ONLY,
        DECLARES_RETURN_A_B,
        DECLARES_A_B
    };

    // The parentheses are written even when the error has no parameters, which gives "error
    // Key()". Parameters are joined by commas without spaces, and the expected rows rely on that.
    std::string ProcedureErrorText(const ErrorException& in_error)
    {
        std::string text = "error " + in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
        const std::vector<std::string> params = EngineTestHelpers::ParamsOf(in_error);
        for (size_t i = 0; i < params.size(); ++i)
        {
            text += ((0 == i) ? "" : ",") + params[i];
        }
        return text + ")";
    }

    // Each index is preceded by a space, so 2 and 3 give " 2 3" and an empty list gives nothing.
    // That is why a call without parameters ends in "defaults; markers".
    std::string ParameterIndexes(const std::vector<AEParameter*>& in_parameters)
    {
        std::string text;
        for (const AEParameter* parameter : in_parameters)
        {
            text += " " + std::to_string(parameter->GetIndex());
        }
        return text;
    }

    class AEProcedureBuilderTest : public AEQueryBuildFixture
    {
    protected:
        // The call built over an engine of its own that knows procedure p as
        // declared: its arguments (a marker as ?index, "d" when it stands
        // for the default; anything else in brief), "ret" for a return-value
        // target, and the indexes of the context's default parameters and
        // markers; or "error Key(p1,p2)".
        static std::string CallOutcome(ProcedureDeclaration in_declaration, const std::string& in_sql)
        {
            TestSqlDataEngine engine;
            SharedPtr<TestDeclaredProcedure> procedure(new TestDeclaredProcedure("p"));
            // Both declarations with inputs share this list, so they differ in the return value
            // alone.
            const std::vector<TestDeclaredParameter> ab = {
                { "a", Vireo::RUR::RUR_PARAM_INPUT, 4, true, false },
                { "b", Vireo::RUR::RUR_PARAM_INPUT, 12, true, false },
            };
            switch (in_declaration)
            {
                case DECLARES_NOTHING:
                    break;
                // An empty list with a second argument declares a return value and no inputs;
                // leaving the second argument out, as for DECLARES_A_B, declares no return value.
                case DECLARES_RETURN_ONLY:
                    procedure->Declare({}, 4);
                    break;
                case DECLARES_RETURN_A_B:
                    procedure->Declare(ab, 4);
                    break;
                case DECLARES_A_B:
                    procedure->Declare(ab);
                    break;
            }
            // The procedure has to be known to the engine before Build runs, because the builder
            // looks it up there by name.
            engine.AddProcedure(SharedPtr<RURExtProcedure>(procedure.Get()));
            std::unique_ptr<PSRootParseNode> tree = engine.Parse(in_sql);
            std::string text = "args";
            // The context lists the call's markers only while the call lives.
            AutoPtr<AEProcedure> call;
            try
            {
                AEProcedureBuilder builder(&engine);
                call = builder.Build(tree->GetRootNode());
                const AEValueList* arguments = call->GetArguments();
                for (vireo_uint32 i = 0; i < arguments->GetChildCount(); ++i)
                {
                    const AENode* argument = arguments->GetChild(i);
                    // A declared return value takes index 1 even when the call has no target for
                    // it. "{CALL p()}" therefore gives "?2d ?3d" when p returns a value and "?1d
                    // ?2d" when it does not.
                    if (AE_NT_VX_PARAMETER == argument->GetNodeType())
                    {
                        const AEParameter* marker = static_cast<const AEParameter*>(argument);
                        text += " ?" + std::to_string(marker->GetIndex()) + (marker->UseDefaultValue() ? "d" : "");
                    }
                    else
                    {
                        // Anything that is not a parameter goes through the fixture's Brief, so
                        // the literal in "p(?, 5)" appears as " 5".
                        text += " " + Brief(argument);
                    }
                }
                text += call->HasReturnValue() ? "; ret" : "";
            }
            catch (const ErrorException& error)
            {
                // A refused call returns here, so error outcomes never carry the lists of defaults
                // and markers.
                return ProcedureErrorText(error);
            }
            // The lists are read while call is still in scope; once it is destroyed, its markers
            // would no longer be listed.
            RURExtDataEngineContext& context = engine.GetContext();
            return text + "; defaults" + ParameterIndexes(context.GetDefaultParameters()) + "; markers" +
                   ParameterIndexes(context.GetNonDefaultParameters());
        }
    };
}

TEST_F(AEProcedureBuilderTest, CallFormsAgainstDeclaredParameters)
{
    // The numbers in InvalidNumberProcedureParameters(p,2,1) are the declared inputs and the
    // arguments given. Neither counts the return value: "{? = CALL p(?)}" has two markers but only
    // one argument. Places left empty, as in "p(,)", become default parameters that show 65535 in
    // place of a position.
    const struct
    {
        ProcedureDeclaration m_declaration;
        const char* m_sql;
        const char* m_outcome;
    } rows[] = {
        { DECLARES_NOTHING, "{CALL p}", "args; defaults; markers" },
        { DECLARES_NOTHING, "{CALL p()}", "args; defaults; markers" },
        { DECLARES_RETURN_ONLY, "{CALL p()}", "args; defaults; markers" },
        { DECLARES_RETURN_A_B, "{CALL p()}", "args ?2d ?3d; defaults 2 3; markers" },
        { DECLARES_A_B, "{CALL p()}", "args ?1d ?2d; defaults 1 2; markers" },
        // Without parentheses nothing is defaulted: the procedure refuses.
        { DECLARES_A_B, "{CALL p}", "error InvalidNumberProcedureParameters(p,2,0)" },
        { DECLARES_A_B, "{CALL p(?, 5)}", "args ?1 5; defaults; markers 1" },
        { DECLARES_RETURN_A_B, "{? = CALL p(?, ?)}", "args ?1 ?2 ?3; ret; defaults; markers 1 2 3" },
        { DECLARES_RETURN_ONLY, "{? = CALL p()}", "args ?1; ret; defaults; markers 1" },
        // The procedure's own argument checks refuse a short call.
        { DECLARES_RETURN_A_B, "{? = CALL p(?)}", "error InvalidNumberProcedureParameters(p,2,1)" },
        { DECLARES_A_B, "{CALL p(,)}", "args ?65535d ?65535d; defaults 65535 65535; markers" },
        // The rest of the declarations by call forms: a count the procedure
        // does not declare is refused by its own checks.
        { DECLARES_NOTHING, "{CALL p(?, 5)}", "error InvalidNumberProcedureParameters(p,0,2)" },
        { DECLARES_NOTHING, "{? = CALL p(?)}", "error InvalidNumberProcedureParameters(p,0,1)" },
        { DECLARES_NOTHING, "{CALL p(,)}", "error InvalidNumberProcedureParameters(p,0,2)" },
        { DECLARES_RETURN_ONLY, "{CALL p}", "args; defaults; markers" },
        { DECLARES_RETURN_ONLY, "{CALL p(?, 5)}", "error InvalidNumberProcedureParameters(p,0,2)" },
        { DECLARES_RETURN_ONLY, "{? = CALL p(?)}", "error InvalidNumberProcedureParameters(p,0,1)" },
        { DECLARES_RETURN_ONLY, "{CALL p(,)}", "error InvalidNumberProcedureParameters(p,0,2)" },
        { DECLARES_RETURN_A_B, "{CALL p}", "error InvalidNumberProcedureParameters(p,2,0)" },
        { DECLARES_RETURN_A_B, "{CALL p(?, 5)}", "args ?1 5; defaults; markers 1" },
        { DECLARES_RETURN_A_B, "{CALL p(,)}", "args ?65535d ?65535d; defaults 65535 65535; markers" },
        { DECLARES_A_B, "{? = CALL p(?)}", "error InvalidNumberProcedureParameters(p,2,1)" },
        // The status target of a procedure that returns nothing comes first.
        { DECLARES_A_B, "{? = CALL p(?, ?)}", "args ?1 ?2 ?3; ret; defaults; markers 1 2 3" },
    };
    for (const auto& row : rows)
    {
        // The SQL text alone would not identify a row, since the same call form is tried against
        // several declarations.
        SCOPED_TRACE(std::to_string(row.m_declaration) + " " + row.m_sql);
        EXPECT_EQ(row.m_outcome, CallOutcome(row.m_declaration, row.m_sql));
    }
}

TEST_F(AEProcedureBuilderTest, ArgumentsSeeNoTable)
{
    // The statement's tables are not in the call's scope.
    EXPECT_EQ("error ColumnNotFound(a)", CallOutcome(DECLARES_A_B, "{CALL p(a, 1)}"));
}

TEST_F(AEProcedureBuilderTest, AMissingProcedureIsNamedWithItsAdjustedParts)
{
    // Requests read "catalog|schema|name". With catalogs and schemas in use, "{CALL s.q}" takes
    // the current catalog, so the request is "cur|s|q" and the message says "cur:s:q". For "{CALL
    // q}" the request also carries the catalog, "cur||q", but with no schema between them the
    // message gives the bare name "q".
    const struct
    {
        const char* m_catalogs;
        const char* m_schemaTerm;
        const char* m_sql;
        const char* m_request;
        const char* m_name;
    } rows[] = {
        { "N", "", "{CALL q}", "||q", "q" },
        { "Y", "schema", "{CALL q}", "cur||q", "q" },
        { "Y", "schema", "{CALL s.q}", "cur|s|q", "cur:s:q" },
        { "Y", "schema", "{CALL c.s.q}", "c|s|q", "c:s:q" },
        // A lone schema where the store has no schemas becomes the catalog.
        { "Y", "", "{CALL s.q}", "s||q", "q" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_catalogs) + "/" + row.m_schemaTerm + " " + row.m_sql);
        TestSqlDataEngine engine;
        // These texts are set before the build, which adjusts the name's parts by them. The
        // current catalog is "cur" in every row, yet the "N" row must leave it out of the request.
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME, row.m_catalogs);
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_SCHEMA_TERM, row.m_schemaTerm);
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, "cur");
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME_SEPARATOR, ":");
        std::unique_ptr<PSRootParseNode> tree = engine.Parse(row.m_sql);
        AEProcedureBuilder builder(&engine);
        // No procedure was added to this engine, so the lookup finds nothing and the error has to
        // name the adjusted parts.
        EngineTestHelpers::ExpectError<SESqlErrorException>([&] { builder.Build(tree->GetRootNode()); },
                                                            { "HY000", 4, "StoredProcedureNotFound", { row.m_name } });
        // Comparing whole vectors also demands that there was exactly one request: a second try
        // with other parts would fail the row.
        EXPECT_EQ(std::vector<std::string>{ row.m_request }, engine.GetProcedureRequests());
    }
}
