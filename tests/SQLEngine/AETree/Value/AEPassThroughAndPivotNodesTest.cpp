/*
 * Builds the value-tree nodes for native value expressions, pivot columns and unpivot groups, and
 * checks how they report, copy and refuse. The fixture's helpers turn plain strings into value
 * lists, with "?" becoming a parameter marker and other text a literal, and pass those lists on to
 * the nodes. The first test runs one table of nodes through the same checks on kind, log string,
 * children, parent links and cloning; the later ones cover sharing, validation and refused
 * arguments. The native expressions are counted test objects, and the teardown expects none of
 * them to be left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SQLEngine/AETree/Value/AENativeValueExpr.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "support/TestSqlDataEngine/TestNativeValue.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEValueFixture;

namespace
{
    // Returns a bare pointer that the caller must take over: the tests put it into an AutoVector,
    // an AutoPtr or an owning slot.
    SqlTypeMetadata* NewPassThroughType(vireo_int16 in_sqlType)
    {
        return SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(in_sqlType, false,
                                                                                                  ZUZ_BUFFER_OWNED);
    }

    class AEPassThroughAndPivotNodesTest : public AEValueFixture
    {
    protected:
        void TearDown() override
        {
            // The test body's locals are gone by now, so a native value still counted after the
            // base teardown is held by a reference that was never released.
            AEValueFixture::TearDown();
            EXPECT_EQ(0, TestNativeValue::Live());
        }

        // Literals, or a parameter marker for "?".
        AutoPtr<AEValueList> List(const std::vector<std::string>& in_values)
        {
            AutoPtr<AEValueList> list(new AEValueList());
            for (const std::string& value : in_values)
            {
                list->AddNode(("?" == value) ? m_engine.MakeParameter() : MakeLiteralValue(value));
            }
            return list;
        }

        SharedPtr<AEValueList> SharedList(const std::vector<std::string>& in_values)
        {
            // Relinquish empties the AutoPtr as the shared pointer takes the list, so that just
            // one of them deletes it.
            return SharedPtr<AEValueList>(List(in_values).Relinquish());
        }

        // A pass-through INTEGER value over the values; a type per value
        // (0: untyped).
        AutoPtr<AENativeValueExpr> Native(const std::vector<std::string>& in_values,
                                          const std::vector<vireo_int16>& in_types,
                                          const SharedPtr<RURExtNativeValueExpression>& in_native)
        {
            AutoVector<SqlTypeMetadata> metadata;
            std::vector<vireo_wstring> names;
            for (vireo_int16 type : in_types)
            {
                // An untyped value still pushes a null entry, which keeps types, names and values
                // aligned by position: types { 4, 0 } give an INTEGER type for the first value and
                // null for the second.
                metadata.push_back((0 == type) ? nullptr : NewPassThroughType(type));
                // The size is read before the push, so the first name is "p1" and the second "p2".
                names.push_back(vireo_wstring::CreateFromUTF8("p" + std::to_string(names.size() + 1)));
            }
            AutoPtr<SqlTypeMetadata> declared(NewPassThroughType(4));
            // The declared type stays owned here and is deleted on return, so the node cannot lean
            // on this object later. The parameter types go the other way: the emptied vector
            // checked below shows that the node took them over.
            AutoPtr<AENativeValueExpr> node(new AENativeValueExpr(in_native, *declared, List(in_values), metadata, names));
            EXPECT_TRUE(metadata.empty());
            return node;
        }

        SharedPtr<AEPivotColumn> PivotColumn(const std::vector<std::string>& in_values, const char* in_name)
        {
            SharedPtr<AEPivotColumn> column(new AEPivotColumn(SharedList(in_values)));
            // A null in_name has to skip the call, because SetName refuses null and empty names;
            // the column then stays unnamed.
            if (nullptr != in_name)
            {
                column->SetName(vireo_wstring::CreateFromUTF8(in_name));
            }
            return column;
        }

        SharedPtr<AEUnpivotGroupDefinition> Group(bool in_withAliases)
        {
            // Without aliases the group gets a null list, not an empty one, and reports one child
            // instead of two.
            return SharedPtr<AEUnpivotGroupDefinition>(new AEUnpivotGroupDefinition(
                List({ "1", "2" }), in_withAliases ? List({ "'k'" }) : AutoPtr<AEValueList>()));
        }
    };
}

TEST_F(AEPassThroughAndPivotNodesTest, KindsChildrenLogStringsAndDeepClones)
{
    const SharedPtr<RURExtNativeValueExpression> native(new TestNativeValue());
    const struct
    {
        const char* m_name;
        // Each call yields a new tree that the caller must delete. Rows whose helper returns a
        // shared pointer hand out a clone, since a shared object cannot be given up; their later
        // clone is thus a copy of a copy.
        std::function<AENode*()> m_make;
        AENodeType m_type;
        const char* m_log;
        // Counts direct children. A value list is one child however many values it holds, so the
        // native value has 1 both without parameters and with two.
        vireo_uint32 m_children;
    } rows[] = {
        { "native, no parameters", [&] { return Native({}, {}, native).Relinquish(); }, AE_NT_VX_NATIVE,
          "AENativeValueExpr", 1 },
        { "native, two parameters", [&] { return Native({ "1", "?" }, { 4, 0 }, native).Relinquish(); },
          AE_NT_VX_NATIVE, "AENativeValueExpr", 1 },
        { "pivot column", [&] { return PivotColumn({ "1", "'a'" }, nullptr)->Clone(); }, AE_NT_PIVOTCOLUMN,
          "AEPivotColumn", 1 },
        { "named pivot column", [&] { return PivotColumn({ "1" }, "x")->Clone(); }, AE_NT_PIVOTCOLUMN,
          "AEPivotColumn: x", 1 },
        { "pivot column list",
          [&] {
              AEPivotColumnList* list = new AEPivotColumnList();
              list->AddNode(PivotColumn({ "1" }, "x"));
              list->AddNode(PivotColumn({ "2" }, nullptr));
              return list;
          },
          AE_NT_PIVOTCOLUMNLIST, "AEPivotColumnList", 2 },
        { "group without aliases", [&] { return Group(false)->Clone(); }, AE_NT_UNPIVOTGROUPDEFINITION,
          "AEUnpivotGroupDefinition", 1 },
        { "group with aliases", [&] { return Group(true)->Clone(); }, AE_NT_UNPIVOTGROUPDEFINITION,
          "AEUnpivotGroupDefinition", 2 },
        { "group list",
          [&] {
              AEUnpivotGroupDefinitionList* list = new AEUnpivotGroupDefinitionList();
              list->AddNode(Group(false));
              return list;
          },
          AE_NT_UNPIVOTGROUPDEFINITIONLIST, "AEUnpivotGroupDefinitionList", 1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        std::unique_ptr<AENode> node(row.m_make());
        std::unique_ptr<AENode> clone(node->Clone());
        for (const AENode* each : { node.get(), clone.get() })
        {
            EXPECT_EQ(row.m_type, each->GetNodeType());
            EXPECT_EQ(row.m_log, U8(each->GetLogString()));
            ASSERT_EQ(row.m_children, each->GetChildCount());
            // Children are numbered from 0, so the count itself is the first index out of range.
            EngineTestHelpers::ExpectInvalidArgument([&] { each->GetChild(row.m_children); });
            std::vector<AENode*> dependencies;
            const_cast<AENode*>(each)->GetDirectDependencies(dependencies);
            // This has to stop the test on a mismatch, because the loop below indexes the
            // dependencies by the child count.
            ASSERT_EQ(row.m_children, dependencies.size());
            for (vireo_uint32 i = 0; i < row.m_children; ++i)
            {
                EXPECT_EQ(each->GetChild(i), dependencies[i]);
                EXPECT_EQ(each, each->GetChild(i)->GetParent());
            }
        }
        EXPECT_EQ(nullptr, clone->GetParent());
        for (vireo_uint32 i = 0; i < row.m_children; ++i)
        {
            // Different addresses with equal log strings show that the clone has children of its
            // own that describe the same thing.
            EXPECT_NE(node->GetChild(i), clone->GetChild(i));
            EXPECT_EQ(node->GetChild(i)->GetLogString(), clone->GetChild(i)->GetLogString());
        }
    }
}

TEST_F(AEPassThroughAndPivotNodesTest, NativeValueSharesTheStoresObjectAndOwnsItsParameters)
{
    const SharedPtr<RURExtNativeValueExpression> native(new TestNativeValue());
    AutoPtr<AENativeValueExpr> node = Native({ "1", "2" }, { 4, 12 }, native);
    EXPECT_EQ(4, node->GetMetadata()->GetSqlType());
    EXPECT_FALSE(node->IsDynamicParameterExpr());
    EXPECT_EQ("p2", U8(node->GetParamNames()[1]));
    node->Validate();

    AutoPtr<AENativeValueExpr> clone(node->Clone());
    EXPECT_EQ(native.Get(), clone->GetNativeValue().Get());
    EXPECT_EQ(native.Get(), node->GetNativeValue().Get());
    // The slot owns its type through a bare pointer, so the old type is deleted before the slot is
    // overwritten; the assignment alone would leak it. The node's own type must stay 4 while the
    // clone's becomes 5.
    delete clone->GetParamMetadata()[0];
    clone->GetParamMetadata()[0] = NewPassThroughType(5);
    EXPECT_EQ(4, node->GetParamMetadata()[0]->GetSqlType());
    EXPECT_EQ(5, clone->GetParamMetadata()[0]->GetSqlType());

    // A marker among the values marks the node from construction on, and a
    // parameter without type refuses validation.
    AutoPtr<AENativeValueExpr> untyped = Native({ "?" }, { 0 }, native);
    EXPECT_TRUE(untyped->IsDynamicParameterExpr());
    EXPECT_TRUE(AutoPtr<AENativeValueExpr>(untyped->Clone())->IsDynamicParameterExpr());
    EngineTestHelpers::ExpectSqlError([&] { untyped->Validate(); }, "42000", "InvalidSqlDataTypeSpecified",
                                      { "NULL" });

    // Without the store's object the node is no valid tree.
    AutoPtr<AENativeValueExpr> orphan = Native({}, {}, SharedPtr<RURExtNativeValueExpression>());
    // A null native value is accepted by the constructor and refused on use, by Validate as well
    // as by the getter.
    EngineTestHelpers::ExpectInvalidAetAt([&] { orphan->Validate(); }, "AETree/Value/AENativeValueExpr");
    EngineTestHelpers::ExpectInvalidOperationAt([&] { orphan->GetNativeValue(); }, "GetNativeValue",
                                                "AETree/Value/AENativeValueExpr");

    AutoVector<SqlTypeMetadata> none;
    AutoPtr<SqlTypeMetadata> declared(NewPassThroughType(4));
    // A null value list is refused at construction, even with no parameter types or names. A call
    // without parameters passes an empty list instead, as Native({}, {}, native) does.
    EngineTestHelpers::ExpectInvalidArgument(
        [&] { AENativeValueExpr(native, *declared, AutoPtr<AEValueList>(), none, std::vector<vireo_wstring>()); });
}

TEST_F(AEPassThroughAndPivotNodesTest, PivotColumnNamesAndMarkers)
{
    SharedPtr<AEPivotColumn> column = PivotColumn({ "1" }, "x");
    // Both refused names must leave the earlier name "x" in place, which the check after them
    // reads back.
    EngineTestHelpers::ExpectInvalidArgument([&] { column->SetName(vireo_wstring(L"")); });
    EngineTestHelpers::ExpectInvalidArgument([&] { column->SetName(vireo_wstring()); });
    EXPECT_EQ("x", U8(column->GetName()));
    EngineTestHelpers::ExpectInvalidArgument([&] { AEPivotColumn(SharedPtr<AEValueList>()); });

    AEPivotColumnList list;
    EXPECT_FALSE(list.HasDynamicParameterExpr());
    list.AddNode(PivotColumn({ "1", "2" }, nullptr));
    EXPECT_FALSE(list.HasDynamicParameterExpr());
    // The marker is the second value of the second column, so the list has to look at each
    // column's whole value list. The entries still answer for themselves: entry 0 stays false
    // while entry 1 and the list turn true.
    list.AddNode(PivotColumn({ "3", "?" }, nullptr));
    EXPECT_TRUE(list.HasDynamicParameterExpr());
    EXPECT_EQ(&list, list.GetAsPivotColumnList());
    EXPECT_FALSE(list.GetEntry(0)->HasDynamicParameterExpr());
    EXPECT_TRUE(list.GetEntry(1)->HasDynamicParameterExpr());
}
