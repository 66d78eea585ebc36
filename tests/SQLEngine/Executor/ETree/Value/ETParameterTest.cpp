/*
 * Checks how the value of a dynamic parameter is stored, shared and read. ETParameter nodes read
 * from an ETParameterData that holds the input bytes, the NULL state and the default mark, so a
 * change made through the data or through one node is seen by the others on the same data. Cache
 * listeners registered on either side are told when that state changes and left alone when it
 * repeats. The remaining tests cover refused calls, reading in pieces and the plain node
 * interface.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETValueLeafTestSupport.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectLeafAssertion;
using EngineTestHelpers::LeafBytes;
using EngineTestHelpers::LeafOutcomeOf;

namespace
{
    const char PARAM_DATA_FILE[] = "Executor/ETree/Value/ETParameterData";

    // A cache built from the parameter: its flag says whether it was told.
    class ParamListener : public ETCacheInvalidationListener
    {
    public:
        // Starts with a clear flag, so a set flag means that a notice arrived.
        ParamListener()
        {
            SetCacheInvalid(false);
        }

        // Whether it was told since the last look; looking clears it.
        bool TakeTold()
        {
            // Copied before the reset below, which would wipe the answer.
            const bool told = IsCacheInvalid();
            SetCacheInvalid(false);
            return told;
        }
    };

    class ETParameterTest : public EngineTestHelpers::ValueLeafTest
    {
    protected:
        ETParameterTest() : m_integer(LeafType(SQL_INTEGER)), m_request(*m_integer, true)
        {
        }

        // The value an INTEGER reader gets: the number, "NULL", or the key
        // of what it raised.
        std::string ReadInteger(ETValueExpr& io_node)
        {
            SqlData& holder = *m_request.GetSqlData();
            // Clears the null flag and puts -1 in the buffer, so a result left from an earlier
            // read can't pass for a new one; the tests here store 5 and 6.
            holder.SetNull(false);
            *static_cast<vireo_int32*>(holder.GetBuffer()) = -1;
            // Starts as true, so the false expected below has to come from RetrieveData.
            bool more = true;
            const EngineTestHelpers::LeafOutcome raised = LeafOutcomeOf([&] { more = io_node.RetrieveData(m_request); });
            if (!raised.m_key.empty())
            {
                // Nothing was copied.
                EXPECT_EQ(-1, *static_cast<const vireo_int32*>(holder.GetBuffer()));
                return raised.m_key;
            }
            EXPECT_FALSE(more);
            // Null is tested before the buffer is read, since for NULL the buffer holds no value.
            if (holder.IsNull())
            {
                return "NULL";
            }
            return std::to_string(*static_cast<const vireo_int32*>(holder.GetBuffer()));
        }

        // Has to stay declared before m_request, which is constructed from it; members are
        // initialized in order of declaration.
        AutoPtr<SqlTypeMetadata> m_integer;
        DataRequest m_request;
    };

    // Counts the visits to parameters.
    class ParamVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitParameter(ETParameter* in_node) override
        {
            // Keeps the last parameter visited, so a test can compare it with the node it expects.
            m_visited = in_node;
        }

        ETParameter* m_visited = nullptr;
    };

    const vireo_int32 PARAM_FIVE = 5;
    const vireo_int32 PARAM_SIX = 6;
    // Same number as PARAM_SIX but eight bytes long, so a refusal can only be due to the length.
    const vireo_int64 PARAM_WIDE = 6;
}

TEST_F(ETParameterTest, ListenersAreToldOnlyOfARealChange)
{
    // SELECT * FROM t WHERE a = ? ORDER BY b, executed once per parameter set:
    // the sort below the filter keeps its rows while the set repeats.
    SharedPtr<ETParameterData> data(new ETParameterData(&PARAM_FIVE, sizeof(PARAM_FIVE), false, nullptr));
    // One listener registers through the node and the other directly with the data; both are
    // expected to hear the same changes.
    ETParameter node(data);
    ParamListener listener;
    node.RegisterCacheInvalidationListener(&listener);
    // Registered twice, it stays one entry.
    node.RegisterCacheInvalidationListener(&listener);
    ParamListener second;
    data->RegisterCacheInvalidationListener(&second);

    struct Step
    {
        const char* m_name;
        std::function<void()> m_action;
        // Expected for both listeners alike.
        bool m_told;
        // What ReadInteger has to return after the step: a number, "NULL" or the key of the error.
        std::string m_read;
        bool m_isDefault;
    };
    // The order matters, because each step starts from the state the one before it left. The first
    // repeats the initial 5 and is quiet; the second NULL is quiet only because the step before it
    // stored NULL. Setting the same 6 after the default mark does count as a change, since it also
    // clears the mark.
    const Step steps[] = {
        { "the same bytes", [&] { data->SetInputData(&PARAM_FIVE, sizeof(PARAM_FIVE)); }, false, "5", false },
        { "new bytes", [&] { data->SetInputData(&PARAM_SIX, sizeof(PARAM_SIX)); }, true, "6", false },
        { "a value then NULL", [&] { data->SetInputData(nullptr, 0); }, true, "NULL", false },
        { "NULL then NULL", [&] { data->SetInputData(nullptr, 0); }, false, "NULL", false },
        { "NULL then the bytes stored before it", [&] { data->SetInputData(&PARAM_SIX, sizeof(PARAM_SIX)); }, true,
          "6", false },
        { "the default mark", [&] { node.SetIsDefaultValue(true); }, true, "InvalidOperation", true },
        { "the default mark again", [&] { data->SetIsDefaultValue(true); }, false, "InvalidOperation", true },
        { "after the default, the same bytes as before",
          [&] { data->SetInputData(&PARAM_SIX, sizeof(PARAM_SIX)); }, true, "6", false },
        { "the default mark set", [&] { data->SetIsDefaultValue(true); }, true, "InvalidOperation", true },
        { "and cleared: the stored value counts again", [&] { data->SetIsDefaultValue(false); }, true, "6", false },
        { "the default mark once more", [&] { data->SetIsDefaultValue(true); }, true, "InvalidOperation", true },
        { "after the default, NULL", [&] { data->SetInputData(nullptr, 0); }, true, "NULL", false },
        { "a zero-length input", [&] { data->SetInputData("", 0); }, true, "InvalidOperation", false },
        { "the zero-length input again", [&] { data->SetInputData("", 0); }, false, "InvalidOperation", false },
        // A stored length other than the fixed-size target's is refused and
        // nothing is copied.
        { "eight bytes for an INTEGER", [&] { data->SetInputData(&PARAM_WIDE, sizeof(PARAM_WIDE)); }, true,
          "InvalidOperation", false },
        { "the same eight bytes", [&] { data->SetInputData(&PARAM_WIDE, sizeof(PARAM_WIDE)); }, false,
          "InvalidOperation", false },
        { "four bytes again", [&] { data->SetInputData(&PARAM_FIVE, sizeof(PARAM_FIVE)); }, true, "5", false },
    };
    // Drops any flag raised during the setup, so the first step is measured from a clear state.
    listener.TakeTold();
    second.TakeTold();
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.m_name);
        step.m_action();
        EXPECT_EQ(step.m_told, listener.TakeTold());
        EXPECT_EQ(step.m_told, second.TakeTold());
        EXPECT_EQ(step.m_isDefault, node.IsDefaultValue());
        // The read comes after both flags were taken, so a notice caused by reading would show up
        // at the next quiet step.
        EXPECT_EQ(step.m_read, ReadInteger(node));
    }
}

TEST_F(ETParameterTest, TheRefusalsNameTheirOperationOrReason)
{
    // The data starts out marked as default, and reading a default value is refused.
    SharedPtr<ETParameterData> data(new ETParameterData(nullptr, 0, true, nullptr));
    ETParameter node(data);
    ExpectInvalidOperationAt([&] { node.RetrieveData(m_request); }, "RetrieveData", PARAM_DATA_FILE);
    ExpectInvalidArgumentAt([&] { node.RegisterCacheInvalidationListener(nullptr); }, PARAM_DATA_FILE);

    // With the mark cleared, the next read gets past the default check and reaches the check of
    // the request.
    data->SetIsDefaultValue(false);
    // Moving the request takes its data holder away. From here on m_request can't serve
    // ReadInteger, which dereferences that holder.
    DataRequest moved(std::move(m_request));
    ASSERT_EQ(nullptr, m_request.GetSqlData());
    ExpectLeafAssertion(LeafOutcomeOf([&] { node.RetrieveData(m_request); }), "RetrieveData",
                        "io_dataRequest.GetSqlData()");

    // The extra parentheses matter: without them the statement would declare a function named none
    // instead of constructing a node.
    ExpectLeafAssertion(LeafOutcomeOf([] { ETParameter none((SharedPtr<ETParameterData>())); }), "ETParameter",
                        "!m_data.IsNull()");
}

TEST_F(ETParameterTest, CharacterInputIsDeliveredByteForByteInPieces)
{
    // SELECT ? with '0123456789' bound, read three bytes at a time; a
    // UTF-16 reader gets the same bytes, never aligned to code units.
    for (const vireo_int16 sqlType : { SQL_VARCHAR, SQL_WVARCHAR, SQL_VARBINARY })
    {
        SCOPED_TRACE(sqlType);
        AutoPtr<SqlTypeMetadata> type = LeafType(sqlType);
        DataRequest request(*type, true);
        // The length 10 counts the digits and leaves out the literal's terminating zero.
        SharedPtr<ETParameterData> data(new ETParameterData("0123456789", 10, false, nullptr));
        ETParameter node(data);
        request.SetMaxSize(3);
        // Ten bytes read three at a time start at offsets 0, 3, 6 and 9. The flag says whether
        // more is left, so it turns false with the single byte "9".
        const std::pair<const char*, bool> pieces[] = { { "012", true }, { "345", true }, { "678", true },
                                                         { "9", false } };
        vireo_int32 offset = 0;
        for (const auto& piece : pieces)
        {
            // Offsets count bytes for each of the three types, the UTF-16 one included.
            request.SetOffset(offset);
            EXPECT_EQ(piece.second, node.RetrieveData(request));
            EXPECT_EQ(piece.first, LeafBytes(*request.GetSqlData()));
            EXPECT_FALSE(request.GetSqlData()->IsNull());
            offset += 3;
        }

        // A zero-length input is an empty value, not NULL.
        data->SetInputData("", 0);
        request.SetOffset(0);
        // Set beforehand, so the read has to clear the flag itself for the last check to pass.
        request.GetSqlData()->SetNull(true);
        EXPECT_FALSE(node.RetrieveData(request));
        EXPECT_EQ(0u, request.GetSqlData()->GetLength());
        EXPECT_FALSE(request.GetSqlData()->IsNull());
    }
}

TEST_F(ETParameterTest, TheNodesOfOneMarkerShareItsData)
{
    // SELECT ? , ? + 1 with one marker number: two nodes, one data.
    DataRequest output(*m_integer, true);
    // The last argument is the holder for output; the data hands back the same pointer through
    // each node's GetOutputData.
    SharedPtr<ETParameterData> data(new ETParameterData(&PARAM_FIVE, sizeof(PARAM_FIVE), false, output.GetSqlData()));
    SharedPtr<ETParameter> first(new ETParameter(data));
    SharedPtr<ETParameter> second(new ETParameter(data));
    EXPECT_EQ(output.GetSqlData(), first->GetOutputData());
    // Set once on the data, yet both nodes read 6 and not the 5 they were built over.
    data->SetInputData(&PARAM_SIX, sizeof(PARAM_SIX));
    EXPECT_EQ("6", ReadInteger(*first));
    EXPECT_EQ("6", ReadInteger(*second));
    first->SetIsDefaultValue(true);
    EXPECT_TRUE(second->IsDefaultValue());
    EXPECT_TRUE(data->IsDefaultValue());

    // The node surface.
    ETValueExpr& node = *first;
    EXPECT_EQ(ET_NT_PARAMETER, node.GetNodeType());
    EXPECT_EQ("ETParameter", node.GetLogString().GetAsUTF8());
    EXPECT_EQ(0u, node.GetChildCount());
    // A parameter has no children, so even index 0 is refused, and by the node's own source rather
    // than the data's.
    ExpectInvalidArgumentAt([&] { node.GetChild(0); }, "Executor/ETree/Value/ETParameter");
    EXPECT_EQ(first.Get(), node.GetAsParameter());
    EXPECT_EQ(first.Get(), static_cast<const ETValueExpr&>(node).GetAsParameter());
    ParamVisitRecorder visitor;
    node.AcceptVisitor(&visitor);
    EXPECT_EQ(first.Get(), visitor.m_visited);
    ExpectLeafAssertion(LeafOutcomeOf([&] { node.AcceptVisitor(nullptr); }), "AcceptVisitor", "in_visitor");
    // Open before Open is called and still open after Close: neither call changes the state of a
    // parameter.
    EXPECT_TRUE(node.IsOpen());
    node.Open();
    node.Close();
    EXPECT_TRUE(node.IsOpen());
}
