#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/ServerSemantics.h"
#include "RUR/TypeDescriptor.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ZUZGuid.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace Vireo::TestDriver;
using namespace RURTestHelpers;

namespace
{
    // The default hooks never touch the objects they are handed, so any
    // storage stands in for a connection, statement or metadata.
    alignas(16) unsigned char g_storage[256];

    template <typename T>
    T& Unused()
    {
        return *reinterpret_cast<T*>(g_storage);
    }

    class SemanticsTest : public testing::Test
    {
    protected:
        void SetUp() override { ResetTestDriver(); }
        void TearDown() override { ResetTestDriver(); }
    };
}

TEST_F(SemanticsTest, ODBCHooksGiveThePlainAnswers)
{
    TestRURDriver driver;
    AutoPtr<ODBCSemantics> semantics(driver.CreateODBCSemantics());
    IConnection& connection = Unused<IConnection>();
    IStatement& statement = Unused<IStatement>();
    const SqlTypeMetadata& metadata = Unused<SqlTypeMetadata>();
    AutoPtr<AttributeData> value(AttributeData::MakeNewUInt32AttributeData(1));

    EXPECT_TRUE(semantics->CanBeChangedWhileCursorOpened(statement, static_cast<RURStmtPropertyKey>(3),
                                                         *value));
    EXPECT_EQ(0u, semantics->GetRowLimit(statement));
    EXPECT_FALSE(semantics->AllowFakeTransactions(connection));
    EXPECT_TRUE(semantics->EnableAutoIPDByDefault(connection));
    EXPECT_TRUE(semantics->StrictFowardOnlyCursorOrientation(connection));
    EXPECT_EQ(vireo_wstring::CASE_FOLD_BY_LOCALE,
              semantics->GetCaseInsensitiveBehaviourForConnSettings(connection));
    EXPECT_FALSE(semantics->HandleParameterSetStatuses(Unused<IQueryExecutor>(), nullptr, nullptr, 0));

    const struct
    {
        vireo_int32 m_context;
        bool m_expected;
    } contexts[] = { { 0, true }, { 1, true }, { 2, false } };
    for (const auto& c : contexts)
    {
        SCOPED_TRACE(c.m_context);
        EXPECT_EQ(c.m_expected,
                  semantics->FetchAndConvertExtraDataToComputeConvertedLength(
                      static_cast<ODBCSemantics::FetchAndConvertContext>(c.m_context), metadata));
    }

    bool userAsNull = true;
    bool passwordAsNull = true;
    semantics->SQLConnectEmptyStringAsNull(userAsNull, passwordAsNull);
    EXPECT_FALSE(userAsNull);
    EXPECT_FALSE(passwordAsNull);

    vireo_wstring setting(L"secret");
    semantics->GetSensitiveKeyValue(connection, vireo_wstring(L"PWD"), setting,
                                    ODBCSemantics::SettingsMap());
    EXPECT_EQ("secret", Narrow(setting));
}

TEST_F(SemanticsTest, RowLimitReachedOnTheBaseIsAnAssertion)
{
    ODBCSemantics semantics;
    EXPECT_NE(std::string::npos,
              AssertionText([&] { semantics.OnRowLimitReached(Unused<IStatement>()); })
                  .find("Should never be called, unless GetRowLimit is overriden."));
}

TEST_F(SemanticsTest, ServerHooksAcceptNoVersionAndReportTheDriverVersion)
{
    TestRURDriver driver;
    AutoPtr<ServerSemantics> server(driver.CreateServerSemantics());
    const std::vector<vireo_wstring> offered = { vireo_wstring(L"1"), vireo_wstring(L"2"),
                                                 vireo_wstring(L"3") };
    vireo_wstring chosen(L"untouched");
    EXPECT_TRUE(offered.end() ==
                server->NegotiateRURVersionOnConnection(Unused<IConnection>(), offered, true, chosen));
    EXPECT_EQ("untouched", Narrow(chosen));
    EXPECT_EQ("10.03.1000", Narrow(server->GetRURVersion()));
    EXPECT_TRUE(server->GetRURConfig().IsEmpty());
    EXPECT_TRUE(server->GetServerSettingPrefix().IsEmpty());
    EXPECT_FALSE(server->GetRURType().IsValid);
    EXPECT_TRUE(server->ProvideRemoteIPDuringConnect(Unused<IConnection>()));
    // Every connection is taken, whatever the moment and the features.
    for (vireo_uint32 value : { 0u, 1u, 0xFFFFFFFFu })
    {
        SCOPED_TRACE(value);
        const ServerSemantics::ConnRejection answer = server->ShouldAcceptConnection(
            ServerSemantics::ConnRejectionContext{ static_cast<vireo_int32>(value) },
            Unused<IConnection>(), ServerSemantics::SupportedFeatures{ value });
        EXPECT_EQ(0u, answer.m_reason);
    }
}

TEST_F(SemanticsTest, StandardDescriptorsFollowTheValueLayouts)
{
    const TypeDescriptor& timestamp = TypeDescriptor::s_timestampTypeDesc;
    EXPECT_EQ(7u, timestamp.GetFields().size());
    EXPECT_EQ(16u, timestamp.GetTypeSize());

    const TypeDescriptor& guid = TypeDescriptor::s_guidTypeDesc;
    EXPECT_EQ(20u, guid.GetTypeSize());
    ASSERT_EQ(5u, guid.GetFields().size());
    EXPECT_EQ(Field::FIELD_BYTES, guid.GetFields()[3].GetType());
    EXPECT_EQ(8u, guid.GetFields()[3].GetOffset());
    EXPECT_EQ(8u, guid.GetFields()[3].GetSize());

    // Every fixed layout ends inside its whole size, as the value types are.
    const struct
    {
        const TypeDescriptor* m_desc;
        vireo_uint32 m_size;
    } layouts[] = { { &TypeDescriptor::s_exactNumericTypeDesc, 68 },
                    { &TypeDescriptor::s_timeTypeDesc, 12 },
                    { &TypeDescriptor::s_dateTypeDesc, 6 },
                    { &TypeDescriptor::s_singleFieldIntervalTypeDesc, 8 },
                    { &TypeDescriptor::s_daySecondIntervalTypeDesc, 24 },
                    { &TypeDescriptor::s_hourSecondIntervalTypeDesc, 20 },
                    { &TypeDescriptor::s_minuteSecondIntervalTypeDesc, 16 } };
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(layout.m_size);
        EXPECT_EQ(layout.m_size, layout.m_desc->GetTypeSize());
    }
    EXPECT_EQ(sizeof(ZUZGuid), guid.GetTypeSize());
}

TEST_F(SemanticsTest, DescriptorConstructionRefusesBadLayouts)
{
    EXPECT_NO_THROW(TypeDescriptor({ Field(Field::FIELD_UINT32, 4, 0), Field(Field::FIELD_UINT8, 0, 0) }, 8));
    EXPECT_EQ("Vireo::TypeDescriptor::TypeDescriptor(): Fields overlap.",
              AssertionText([] {
                  TypeDescriptor({ Field(Field::FIELD_UINT32, 0, 0), Field(Field::FIELD_UINT8, 3, 0) }, 0);
              }));
    EXPECT_EQ("Vireo::TypeDescriptor::TypeDescriptor(): Only highest-offset field may be of type "
              "FIELD_VAR_BYTES.",
              AssertionText([] {
                  TypeDescriptor({ Field(Field::FIELD_VAR_BYTES, 0, 2), Field(Field::FIELD_UINT8, 4, 0) }, 0);
              }));
    EXPECT_EQ("Vireo::TypeDescriptor::TypeDescriptor(): in_fields is empty.",
              AssertionText([] { TypeDescriptor(std::vector<Field>(), 0); }));
    EXPECT_NE(std::string::npos, AssertionText([] {
                                     TypeDescriptor(Field(Field::FIELD_UINT32, 4, 0), 6);
                                 }).find("too small for given field."));
    EXPECT_EQ(8u, Field(Field::FIELD_UINT64, 0, 3).GetSize());
    EXPECT_EQ(3u, Field(Field::FIELD_BYTES, 0, 3).GetSize());
}
