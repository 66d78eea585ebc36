#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "RUR/IParameterManager.h"
#include "RUR/RURException.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETResultFactory.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    typedef std::vector<IParameterSource*> SourceList;

    AutoPtr<SqlTypeMetadata> TypeOf(vireo_int16 in_sqlType)
    {
        return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_sqlType, false, ZUZ_BUFFER_OWNED));
    }

    // A source as the statement layer binds it, with an output buffer of
    // its own and a NULL input when asked.
    class BindingSource : public TestExecutionDoubles::FakeSource
    {
    public:
        explicit BindingSource(vireo_uint16 in_number) : FakeSource(in_number, 0)
        {
        }

        SqlData* GetSqlDataForOutput() override
        {
            return m_output.Get();
        }

        bool IsNull() override
        {
            return m_isNull;
        }

        AutoPtr<SqlData> m_output;
        bool m_isNull = false;
    };

    class BindingSourceManager : public IParameterManager
    {
    public:
        IParameterSource* RegisterParameter(vireo_uint16 in_number) override
        {
            m_sources.emplace_back(new BindingSource(in_number));
            return m_sources.back().get();
        }

        std::vector<std::unique_ptr<BindingSource>> m_sources;
    };

    // The binding operations of a factory, driven directly.
    class BindingFactory : public ETResultFactory
    {
    public:
        explicit BindingFactory(RURExtExecutorContext& in_context) : ETResultFactory(in_context, false, false)
        {
        }

        vireo_wstring GetETreeLog() override
        {
            return vireo_wstring();
        }

        AutoPtr<Execution> Execute(vireo_uint32, bool, RURExtExecutionContext&) override
        {
            return AutoPtr<Execution>();
        }

        AutoPtr<IResults> GetResults(AutoPtr<Execution>, IParameterSetStatusSet&) override
        {
            return AutoPtr<IResults>();
        }

        using ETResultFactory::UpdateAETrees;
    };

    // A statement built from SQL text and prepared as far as binding needs:
    // the executor took its parameters and described them to the statement
    // layer, whose sources are here, one per marker.
    class BindingBench
    {
    public:
        // T3(a INTEGER) = 1, 2, 3, and procedure p as declared.
        explicit BindingBench(const std::vector<TestDeclaredParameter>& in_declared = {},
                              vireo_int16 in_returnType = 0) :
            m_procedure(new TestDeclaredProcedure("p"))
        {
            m_engine.AddTable(RowTablePtr(new TestRowTable("T3", { TypedColumn("a", SQL_INTEGER) },
                                                           { { IntCell(1) }, { IntCell(2) }, { IntCell(3) } },
                                                           false)));
            m_procedure->Declare(in_declared, in_returnType);
            m_engine.AddProcedure(SharedPtr<RURExtProcedure>(m_procedure.Get()));
        }

        void Prepare(const std::string& in_sql)
        {
            m_build.reset(new TestStatementBuild(TestStatementBuild::Run(m_engine, in_sql)));
            m_build->Rethrow();
            m_executor.reset(new RURExtQueryExecutor(AutoPtr<AEStatements>(new AEStatements()),
                                                     SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()),
                                                     nullptr));
            m_executor->PopulateParameters(&m_manager);
            m_factory.reset(new BindingFactory(*m_executor->GetContext()));
        }

        // The source of marker in_number, bound with direction in_direction
        // (in the input list, the output list or both, as the statement
        // layer lists it), DEFAULT or these input bytes, metadata of
        // in_sqlType and an output buffer.
        BindingSource& Bind(vireo_uint16 in_number, RURParameterType in_direction, bool in_default,
                            const std::string& in_bytes = "", vireo_int16 in_sqlType = SQL_BIGINT)
        {
            BindingSource& source = *m_manager.m_sources.at(in_number - 1);
            source.m_type = in_direction;
            source.m_default = in_default;
            source.m_bindingChanged = true;
            source.Push(in_bytes);
            source.SetMetadata(TypeOf(in_sqlType));
            source.m_output = m_engine.GetContext().GetSqlDataFactory()->CreateNewSqlData(*source.GetMetadata());
            AddSource(source);
            return source;
        }

        // A source of any number, listed by its direction.
        void AddSource(BindingSource& in_source)
        {
            if ((RUR_PARAM_INPUT == in_source.m_type) || (RUR_PARAM_INPUT_OUTPUT == in_source.m_type))
            {
                m_inputs.push_back(&in_source);
            }
            if (RUR_PARAM_INPUT != in_source.m_type)
            {
                m_outputs.push_back(&in_source);
            }
        }

        // A new parameter set over the same sources.
        void ClearLists()
        {
            m_inputs.clear();
            m_outputs.clear();
        }

        void UpdateParameters(bool in_validateTypes, bool in_hasExecuted,
                              ETResultFactory::PushedData* in_pushed = nullptr)
        {
            m_factory->UpdateParameters(m_inputs, m_outputs, in_pushed, in_validateTypes, in_hasExecuted,
                                        *m_build->GetStatement());
        }

        const RURExtStatementParameters& Parameters() const
        {
            return m_executor->GetContext()->GetStatementParameters();
        }

        AEParameter& Marker(vireo_uint16 in_number) const
        {
            return *Parameters().GetNonDefaultParameters().at(in_number - 1);
        }

        // The statement's nodes of one type, in walk order.
        std::vector<AENode*> NodesOfType(AENodeType in_type) const
        {
            std::vector<AENode*> nodes;
            AETreeWalker walker(m_build->GetStatement());
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (in_type == node->GetNodeType())
                {
                    nodes.push_back(node);
                }
            }
            return nodes;
        }

        TestSqlDataEngine m_engine;
        SharedPtr<TestDeclaredProcedure> m_procedure;
        std::unique_ptr<TestStatementBuild> m_build;
        BindingSourceManager m_manager;
        std::unique_ptr<RURExtQueryExecutor> m_executor;
        std::unique_ptr<BindingFactory> m_factory;
        SourceList m_inputs;
        SourceList m_outputs;
    };

    std::string InputOf(const AEParameter& in_node)
    {
        size_t length = 0;
        const void* bytes = in_node.GetInputData(length);
        return (nullptr == bytes) ? "none/" + std::to_string(length)
                                  : std::string(static_cast<const char*>(bytes), length);
    }

    template <typename T>
    std::string BytesOf(T in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(T));
    }

    // What a binding did: "in=<bytes> out default" as the marker holds it,
    // or the class, SQLSTATE, key and parameters of the error it raised.
    std::string Outcome(const std::function<void()>& in_bind, const AEParameter& in_marker,
                        const SqlData* in_output)
    {
        try
        {
            in_bind();
        }
        catch (const ErrorException& e)
        {
            std::string params;
            for (const std::string& param : ParamsOf(e))
            {
                params += (params.empty() ? "" : ",") + param;
            }
            const char* name = (typeid(RURException) == typeid(e))           ? "RURException"
                               : (typeid(SESqlErrorException) == typeid(e)) ? "SESqlErrorException"
                                                                            : typeid(e).name();
            return std::string(name) + " " + SQLState(e.GetStateKey()).c_str() + " " +
                   e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(" + params + ")";
        }
        std::string text = "in=" + InputOf(in_marker);
        if (nullptr != in_marker.GetOutputData())
        {
            text += (in_output == in_marker.GetOutputData()) ? " out" : " out=other";
        }
        return text + (in_marker.UseDefaultValue() ? " default" : "");
    }

    // A marker of direction P: the only argument of p, or the target of
    // p's return value.
    std::string CallFor(RURParameterType in_direction)
    {
        return (RUR_PARAM_RETURN_VALUE == in_direction) ? "{? = call p()}" : "{call p(?)}";
    }

    const char* const INCOMPATIBLE = "RURException HY105 IncompatibleParameterTypes(1)";
    const char* const DEFAULT_FOR_OUTPUT = "SESqlErrorException HY000 InvalidDefaultParam(0)";
    const char* const NO_DEFAULT = "SESqlErrorException HY000 DefaultSpecForNonDefaultParam(0)";
}

// Every direction of a parameter against every direction of its binding,
// with and without DEFAULT, in the first binding: an input-output binding
// suits every parameter, output and return value count as one, a default is
// resolved (and refused) before the directions are compared.
TEST(ETResultFactoryBindingTest, DirectionsAndDefaultsOfTheFirstBinding)
{
    const RURParameterType I = RUR_PARAM_INPUT;
    const RURParameterType IO = RUR_PARAM_INPUT_OUTPUT;
    const RURParameterType O = RUR_PARAM_OUTPUT;
    const RURParameterType R = RUR_PARAM_RETURN_VALUE;
    const struct
    {
        RURParameterType m_parameter;
        RURParameterType m_binding;
        bool m_default;
        const char* m_outcome;
    } rows[] = {
        { I, I, false, "in=7" },
        { I, I, true, "in=none/0 default" },
        { I, IO, false, "in=7" },
        { I, IO, true, "in=none/0 default" },
        { I, O, false, INCOMPATIBLE },
        { I, O, true, INCOMPATIBLE },
        { I, R, false, INCOMPATIBLE },
        { I, R, true, INCOMPATIBLE },
        { IO, I, false, INCOMPATIBLE },
        { IO, I, true, INCOMPATIBLE },
        { IO, IO, false, "in=7 out" },
        { IO, IO, true, "in=none/0 out default" },
        { IO, O, false, INCOMPATIBLE },
        { IO, O, true, INCOMPATIBLE },
        { IO, R, false, INCOMPATIBLE },
        { IO, R, true, INCOMPATIBLE },
        { O, I, false, INCOMPATIBLE },
        { O, I, true, DEFAULT_FOR_OUTPUT },
        { O, IO, false, "in=none/0 out" },
        { O, IO, true, DEFAULT_FOR_OUTPUT },
        { O, O, false, "in=none/0 out" },
        { O, O, true, DEFAULT_FOR_OUTPUT },
        { O, R, false, "in=none/0 out" },
        { O, R, true, DEFAULT_FOR_OUTPUT },
        // A return value has no default.
        { R, I, false, INCOMPATIBLE },
        { R, I, true, NO_DEFAULT },
        { R, IO, false, "in=none/0 out" },
        { R, IO, true, NO_DEFAULT },
        { R, O, false, "in=none/0 out" },
        { R, O, true, NO_DEFAULT },
        { R, R, false, "in=none/0 out" },
        { R, R, true, NO_DEFAULT },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.m_parameter) + " bound as " + std::to_string(row.m_binding) +
                     (row.m_default ? " DEFAULT" : ""));
        const bool returns = RUR_PARAM_RETURN_VALUE == row.m_parameter;
        // A procedure refuses an output parameter declared with a default.
        const bool hasDefault = RUR_PARAM_OUTPUT != row.m_parameter;
        BindingBench bench(returns ? std::vector<TestDeclaredParameter>()
                                   : std::vector<TestDeclaredParameter>{ { "x", row.m_parameter, SQL_INTEGER,
                                                                           hasDefault, false } },
                           returns ? SQL_INTEGER : 0);
        bench.Prepare(CallFor(row.m_parameter));
        AEParameter& marker = bench.Marker(1);
        ASSERT_EQ(row.m_parameter, marker.GetParameterType());
        BindingSource& source = bench.Bind(1, row.m_binding, row.m_default, "7");
        const std::string outcome =
            Outcome([&] { bench.UpdateParameters(true, false); }, marker, source.m_output.Get());
        EXPECT_EQ(row.m_outcome, outcome);
        if ('i' == outcome[0])
        {
            // Accepted: the parameter describes itself with the binding's type.
            EXPECT_EQ(SQL_BIGINT, marker.GetMetadata()->GetSqlType());
            EXPECT_NE(source.GetMetadata(), marker.GetMetadata());
        }
    }
}

TEST(ETResultFactoryBindingTest, DefaultForAParameterWithoutOneIsRefused)
{
    for (RURParameterType direction : { RUR_PARAM_INPUT, RUR_PARAM_INPUT_OUTPUT })
    {
        SCOPED_TRACE(direction);
        BindingBench bench({ { "x", direction, SQL_INTEGER, false, false } });
        bench.Prepare("{call p(?)}");
        BindingSource& source = bench.Bind(1, direction, true);
        EXPECT_EQ(NO_DEFAULT,
                  Outcome([&] { bench.UpdateParameters(true, false); }, bench.Marker(1), source.m_output.Get()));
    }
}

// BETWEEN builds its tested value twice: both nodes of marker 1 take its
// value and the binding's metadata, which the comparison's operands read.
TEST(ETResultFactoryBindingTest, EveryNodeOfAMarkerIsBound)
{
    BindingBench bench;
    bench.Prepare("SELECT a FROM T3 WHERE ? BETWEEN a AND a");
    ASSERT_EQ(1u, bench.Parameters().GetNonDefaultParameters().size());
    BindingSource& source = bench.Bind(1, RUR_PARAM_INPUT, false, BytesOf<vireo_int64>(2));
    bench.UpdateParameters(true, false);

    const std::vector<AENode*> markers = bench.NodesOfType(AE_NT_VX_PARAMETER);
    ASSERT_EQ(2u, markers.size());
    EXPECT_NE(markers[0], markers[1]);
    for (AENode* node : markers)
    {
        const AEParameter& marker = *node->GetAsValueExpr()->GetAsParameter();
        EXPECT_EQ(1u, marker.GetIndex());
        EXPECT_EQ(BytesOf<vireo_int64>(2), InputOf(marker));
        EXPECT_EQ(SQL_BIGINT, marker.GetMetadata()->GetSqlType());
        EXPECT_NE(source.GetMetadata(), marker.GetMetadata());
    }
}

// The new type of a parameter reaches every expression above it, operands
// before the expressions over them: the product reads the sum's new type
// (integer arithmetic is DOUBLE here, with a NUMERIC operand DECIMAL).
TEST(ETResultFactoryBindingTest, TheFirstBindingDerivesTheTypesAboveTheParametersAgain)
{
    BindingBench bench;
    bench.Prepare("SELECT (? + a) * a FROM T3");
    const std::vector<AENode*> sums = bench.NodesOfType(AE_NT_VX_ADD);
    const std::vector<AENode*> products = bench.NodesOfType(AE_NT_VX_MULTIPLY);
    ASSERT_EQ(1u, sums.size());
    ASSERT_EQ(1u, products.size());
    ASSERT_EQ(SQL_INTEGER, bench.Marker(1).GetMetadata()->GetSqlType());
    ASSERT_EQ(SQL_DOUBLE, products[0]->GetAsValueExpr()->GetMetadata()->GetSqlType());

    bench.Bind(1, RUR_PARAM_INPUT, false, "1.5", SQL_NUMERIC);
    bench.UpdateParameters(true, false);
    EXPECT_EQ(SQL_DECIMAL, sums[0]->GetAsValueExpr()->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_DECIMAL, products[0]->GetAsValueExpr()->GetMetadata()->GetSqlType());
}

// Once an input-output parameter takes its default it keeps it, in the
// algebraic and in the execution node; an input parameter follows each set.
TEST(ETResultFactoryBindingTest, AnInputOutputDefaultSticksOverExecutions)
{
    const struct
    {
        RURParameterType m_direction;
        bool m_defaultInSecond;
    } rows[] = {
        { RUR_PARAM_INPUT_OUTPUT, true },
        { RUR_PARAM_INPUT, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_direction);
        BindingBench bench({ { "x", row.m_direction, SQL_INTEGER, true, false } });
        bench.Prepare("{call p(?)}");
        AEParameter& marker = bench.Marker(1);
        TestETParameter materialized(nullptr);
        marker.SetMaterializedExpr(&materialized);

        BindingSource& source = bench.Bind(1, row.m_direction, true, "7");
        bench.UpdateParameters(true, false);
        EXPECT_TRUE(marker.UseDefaultValue());
        EXPECT_TRUE(materialized.IsDefaultValue());

        source.m_default = false;
        bench.UpdateParameters(false, true);
        EXPECT_EQ(row.m_defaultInSecond, marker.UseDefaultValue());
        EXPECT_EQ(row.m_defaultInSecond, materialized.IsDefaultValue());
        marker.SetMaterializedExpr(nullptr);
    }
}

// A source numbered 0 or N + 1 is refused with N before it is used as an
// index, in the first binding and in every later one.
TEST(ETResultFactoryBindingTest, AStrayParameterNumberIsRefusedInEveryBinding)
{
    const struct
    {
        bool m_first;
        vireo_uint16 m_number;
        RURParameterType m_direction;
    } rows[] = {
        { true, 0, RUR_PARAM_INPUT },
        { true, 3, RUR_PARAM_OUTPUT },
        { false, 3, RUR_PARAM_INPUT },
        { false, 0, RUR_PARAM_OUTPUT },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_first ? "first " : "later ") + std::to_string(row.m_number));
        BindingBench bench;
        bench.Prepare("SELECT a FROM T3 WHERE a = ? OR a = ?");
        bench.Bind(1, RUR_PARAM_INPUT, false, BytesOf<vireo_int64>(1));
        bench.Bind(2, RUR_PARAM_INPUT, false, BytesOf<vireo_int64>(2));
        if (!row.m_first)
        {
            bench.UpdateParameters(true, false);
        }
        BindingSource stray(row.m_number);
        stray.m_type = row.m_direction;
        bench.AddSource(stray);
        ExpectSqlError([&] { bench.UpdateParameters(row.m_first, !row.m_first); }, "07002",
                       "InvalidNumberParameters", { "2" });
    }
}

// A value pushed at execution comes from the executor's first piece, a NULL
// input is no bytes, any other input the source's bytes; a parameter whose
// source is missing is a programmer error.
TEST(ETResultFactoryBindingTest, ValuesComeFromPushedDataOrTheSource)
{
    BindingBench bench;
    bench.Prepare("SELECT a FROM T3 WHERE a = ? OR a = ? OR a = ?");
    bench.Bind(1, RUR_PARAM_INPUT, false, "ignored").m_pushed = true;
    bench.Bind(2, RUR_PARAM_INPUT, false, "ignored").m_isNull = true;
    bench.Bind(3, RUR_PARAM_INPUT, false, BytesOf<vireo_int64>(3));
    ETResultFactory::PushedData pushed;
    const std::string whole = BytesOf<vireo_int64>(1);
    pushed[1].emplace_back(SQL_C_SBIGINT, static_cast<vireo_uint32>(whole.size()), whole.data());
    bench.UpdateParameters(true, false, &pushed);
    EXPECT_EQ(whole, InputOf(bench.Marker(1)));
    EXPECT_EQ("none/0", InputOf(bench.Marker(2)));
    EXPECT_EQ(BytesOf<vireo_int64>(3), InputOf(bench.Marker(3)));

    bench.m_inputs.pop_back();
    ExpectInvalidArgument([&] { bench.UpdateParameters(false, true, &pushed); });
}

// The first binding describes every parameter; later ones redescribe an
// input only when a new tree is built for a changed binding, and an output
// only then too.
TEST(ETResultFactoryBindingTest, MetadataIsRefreshedOnlyWhenItCanHaveChanged)
{
    const struct
    {
        RURParameterType m_direction;
        bool m_validateTypes;
        bool m_hasExecuted;
        bool m_bindingChanged;
        vireo_int16 m_type;
    } rows[] = {
        { RUR_PARAM_INPUT, true, false, false, SQL_DOUBLE },
        { RUR_PARAM_INPUT, false, false, false, SQL_DOUBLE },
        { RUR_PARAM_INPUT, true, true, true, SQL_DOUBLE },
        { RUR_PARAM_INPUT, true, true, false, SQL_INTEGER },
        { RUR_PARAM_INPUT, false, true, true, SQL_INTEGER },
        { RUR_PARAM_OUTPUT, true, false, true, SQL_DOUBLE },
        { RUR_PARAM_OUTPUT, true, false, false, SQL_INTEGER },
        { RUR_PARAM_OUTPUT, false, false, true, SQL_INTEGER },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.m_direction) + (row.m_validateTypes ? " validating" : "") +
                     (row.m_hasExecuted ? " executed" : "") + (row.m_bindingChanged ? " changed" : ""));
        BindingBench bench({ { "x", row.m_direction, SQL_INTEGER, false, false } });
        bench.Prepare("{call p(?)}");
        bench.Bind(1, row.m_direction, false, BytesOf<double>(1.5), SQL_DOUBLE).m_bindingChanged =
            row.m_bindingChanged;
        bench.UpdateParameters(row.m_validateTypes, row.m_hasExecuted);
        EXPECT_EQ(row.m_type, bench.Marker(1).GetMetadata()->GetSqlType());
    }
}

TEST(ETResultFactoryBindingTest, MarkedParametersCannotBeRead)
{
    BindingBench bench;
    bench.Prepare("SELECT a FROM T3 WHERE a = ? OR a = ?");
    std::vector<AEParameter*> markers = bench.Parameters().GetNonDefaultParameters();
    ETResultFactory::SetParameterVariabilty(markers, true);
    for (AEParameter* marker : markers)
    {
        size_t length = 0;
        ExpectSqlError([&] { marker->GetInputData(length); }, "HY000", "CannotQueryParameterValueDuringPassdown");
    }
    ETResultFactory::SetParameterVariabilty(markers, false);
    EXPECT_FALSE(markers[0]->UseDefaultValue());
    markers.push_back(nullptr);
    ExpectAssertion([&] { ETResultFactory::SetParameterVariabilty(markers, true); }, "param");
}

namespace
{
    // A node whose metadata depends on the nodes a test names.
    class DependentNode : public TestTerminal
    {
    public:
        explicit DependentNode(const std::string& in_name) : TestTerminal(in_name)
        {
        }

        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override
        {
            out_dependencies.insert(out_dependencies.end(), m_dependencies.begin(), m_dependencies.end());
        }

        std::vector<AENode*> m_dependencies;
    };
}

TEST(ETResultFactoryBindingTest, ADependencyCycleIsAnInvalidTree)
{
    BindingBench bench;
    bench.Prepare("SELECT a FROM T3");
    DependentNode* first = new DependentNode("first");
    DependentNode* second = new DependentNode("second");
    TestTernary root("root", NodePtr(first), NodePtr(second), LeafPtr(new TestLeaf("leaf")));
    first->m_dependencies = { second };
    second->m_dependencies = { first };
    ExpectError<AEInvalidAetException>([&] { bench.m_factory->UpdateAETrees(root); },
                                       { "HY000", SQL_ENGINE_ERROR, "InvalidAET", { "*", "*" } });

    // The same nodes in a chain are in order.
    second->m_dependencies.clear();
    bench.m_factory->UpdateAETrees(root);
}
