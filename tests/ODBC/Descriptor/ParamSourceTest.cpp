// The parameter sources as the data store sees them: what each kind reads,
// writes and refuses, and the binding-changed flag each one captures.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/AutoPopulateParamSource.h"
#include "ODBC/Descriptor/ParamDescriptorTestFixture.h"
#include "ODBC/ExecuteParamSource.h"
#include "ODBC/PushParamSource.h"
#include "RUR/BadStateException.h"
#include "RUR/CallbackException.h"
#include "RUR/NoDataInputParamException.h"
#include "RUR/ReadFromOutputParamException.h"
#include "RUR/WriteToDefaultParamException.h"
#include "RUR/WriteToInputParamException.h"
#include "Support/AttributeData.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::ODBC;
using namespace ParamDescriptorTestFixture;
using Vireo::RUR::IParameterSource;
using Vireo::Support::AutoPtr;
using Vireo::Support::ErrorException;
using Vireo::Support::vireo_wstring;

namespace
{
    // What one call did: the key of the callback error it threw, or "" when
    // it returned.
    std::string SourceOutcome(const std::function<void()>& in_call)
    {
        // The handler for CallbackException has to come first: KeyOfError takes it as an
        // ErrorException, so the general handler would otherwise catch it and add its prefix. An
        // exception of another kind passes through and fails the test.
        try
        {
            in_call();
            return "";
        }
        catch (const Vireo::RUR::CallbackException& e)
        {
            return KeyOfError(e);
        }
        catch (const ErrorException& e)
        {
            return "not a callback error: " + KeyOfError(e);
        }
    }

    class ParamSourceTest : public ParamDescriptorTest
    {
    protected:
        void SetUp() override
        {
            ParamDescriptorTest::SetUp();
            // Number 2 rather than NewRecord's default of 1, so a source that made up its number
            // instead of asking the record would show.
            m_record = NewRecord(2);
            WriteRecordField<SQLSMALLINT>(*m_record, SQL_DESC_CONCISE_TYPE, SQL_INTEGER);
        }

        void TearDown() override
        {
            m_record.reset();
            ParamDescriptorTest::TearDown();
        }

        std::unique_ptr<ImplParamDescriptorRecord> m_record;
    };
}

TEST_F(ParamSourceTest, TheGettersReadTheRecordInUse)
{
    WriteRecordField<SQLSMALLINT>(*m_record, SQL_DESC_CONCISE_TYPE, SQL_DECIMAL);
    WriteRecordField<SQLSMALLINT>(*m_record, SQL_DESC_PRECISION, 12);
    WriteRecordField<SQLSMALLINT>(*m_record, SQL_DESC_SCALE, 4);
    WriteRecordField<SQLSMALLINT>(*m_record, SQL_DESC_NULLABLE, SQL_NO_NULLS);
    WriteRecordField<SQLSMALLINT>(*m_record, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_INPUT_OUTPUT);
    WriteRecordField<SQLINTEGER>(*m_record, SQL_DESC_CASE_SENSITIVE, 0);
    const char16_t name[] = u"rate";
    // SQL_NTS makes the record find the terminator itself. The cast is needed because SetField
    // takes a pointer to non-const.
    m_record->SetField(SQL_DESC_NAME, const_cast<char16_t*>(name), SQL_NTS);

    // The first flag picks the side, true for input and false for output. The second tells the
    // source to work on its own copy of the record; with false it refers to this very record.
    ExecuteParamSource source(*m_record, true, false);
    EXPECT_EQ(SQL_DECIMAL, source.GetSqlType());
    EXPECT_EQ(12, source.GetPrecision());
    EXPECT_EQ(4, source.GetScale());
    EXPECT_EQ(Vireo::RUR::RUR_NO_NULLS, source.IsNullable());
    EXPECT_EQ(Vireo::RUR::RUR_PARAM_INPUT_OUTPUT, source.GetParameterType());
    EXPECT_FALSE(source.IsCaseSensitive());
    EXPECT_FALSE(source.IsUnnamed());
    EXPECT_EQ("rate", source.GetName().GetAsUTF8());
    EXPECT_EQ(2, source.GetParameterNumber());
    EXPECT_EQ(&m_record->GetMetadata(), source.GetMetadata());
    EXPECT_EQ(m_record->GetMetadata().GetLength(), source.GetLength());
    EXPECT_EQ(m_record->GetMetadata().GetOctetLength(), source.GetOctetLength());
}

// The record stores these values unchecked, so it is the source that has to refuse them when it
// maps them for the data store. It must do so with a callback error; SourceOutcome would mark
// another ErrorException with its prefix.
TEST_F(ParamSourceTest, FieldValuesOutsideTheMappingsAreCallbackErrors)
{
    struct Row
    {
        const char* m_name;
        SQLSMALLINT m_field;
        std::function<void(IParameterSource&)> m_call;
        const char* m_key;
    };
    const Row rows[] = {
        { "nullable 3", SQL_DESC_NULLABLE, [](IParameterSource& s) { s.IsNullable(); }, "DescFieldNotRecg" },
        { "unnamed 2", SQL_DESC_UNNAMED, [](IParameterSource& s) { s.IsUnnamed(); }, "DescFieldNotRecg" },
        { "case sensitive 2", SQL_DESC_CASE_SENSITIVE, [](IParameterSource& s) { s.IsCaseSensitive(); },
          "DescFieldNotRecg" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        auto record = NewRecord();
        // The record takes any value for these fields.
        if (SQL_DESC_CASE_SENSITIVE == row.m_field)
        {
            WriteRecordField<SQLINTEGER>(*record, row.m_field, 2);
        }
        else
        {
            // The numbers lie just outside the valid ones: nullability ends at 2, and the unnamed
            // flag knows 0 and 1. Case sensitivity is written as SQLINTEGER above because that
            // field is 32 bits wide, while these two have 16.
            WriteRecordField<SQLSMALLINT>(*record, row.m_field, (SQL_DESC_NULLABLE == row.m_field) ? 3 : 2);
        }
        AutoPopulateParamSource source(*record);
        EXPECT_EQ(row.m_key, SourceOutcome([&]() { row.m_call(source); }));
    }
}

TEST_F(ParamSourceTest, AutoPopulateSettersWriteTheRecordAndMapTheirValues)
{
    AutoPopulateParamSource source(*m_record);
    struct Row
    {
        const char* m_name;
        std::function<void()> m_set;
        SQLSMALLINT m_field;
        SQLSMALLINT m_stored;
    };
    // The stored value is not always the one given. A return value is stored as an output
    // parameter, and a nullability of 7 falls back to SQL_NULLABLE_UNKNOWN instead of being
    // refused. The order matters too: input/output is the last parameter type set, and the refusal
    // check further down expects to find it still there.
    const Row rows[] = {
        { "return value", [&]() { source.SetParameterType(Vireo::RUR::RUR_PARAM_RETURN_VALUE); },
          SQL_DESC_PARAMETER_TYPE, SQL_PARAM_OUTPUT },
        { "input/output", [&]() { source.SetParameterType(Vireo::RUR::RUR_PARAM_INPUT_OUTPUT); },
          SQL_DESC_PARAMETER_TYPE, SQL_PARAM_INPUT_OUTPUT },
        { "nullable 7", [&]() { source.SetNullable(static_cast<Vireo::RUR::RURNullable>(7)); }, SQL_DESC_NULLABLE,
          SQL_NULLABLE_UNKNOWN },
        { "no nulls", [&]() { source.SetNullable(Vireo::RUR::RUR_NO_NULLS); }, SQL_DESC_NULLABLE, SQL_NO_NULLS },
        { "named", [&]() { source.SetUnnamed(false); }, SQL_DESC_UNNAMED, SQL_NAMED },
        { "unsigned", [&]() { source.SetUnsigned(true); }, SQL_DESC_UNSIGNED, 1 },
        { "type", [&]() { source.SetSQLType(SQL_BIGINT); }, SQL_DESC_CONCISE_TYPE, SQL_BIGINT },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Cleared first, so that the check after the call shows that this very setter raised the
        // flag.
        m_record->SetBindingChanged(false);
        row.m_set();
        EXPECT_EQ(row.m_stored, ReadRecordField<SQLSMALLINT>(*m_record, row.m_field));
        EXPECT_TRUE(m_record->HasBindingChanged());
    }
    source.SetCaseSensitive(false);
    EXPECT_EQ(0, ReadRecordField<SQLINTEGER>(*m_record, SQL_DESC_CASE_SENSITIVE));
    // The type becomes VARCHAR before the length is set. VARCHAR is also what must survive the
    // refused SQL_C_SLONG below, which is a C type code and no SQL type.
    source.SetSQLType(SQL_VARCHAR);
    source.SetLength(64);
    EXPECT_EQ(64u, ReadRecordField<SQLULEN>(*m_record, SQL_DESC_LENGTH));
    source.SetName(vireo_wstring(L"who"));
    EXPECT_EQ("who", m_record->GetName().GetAsUTF8());

    // A refused value writes nothing.
    EXPECT_EQ("InvalidParameterType",
              SourceOutcome([&]() { source.SetParameterType(static_cast<Vireo::RUR::RURParameterType>(3)); }));
    EXPECT_EQ(SQL_PARAM_INPUT_OUTPUT, ReadRecordField<SQLSMALLINT>(*m_record, SQL_DESC_PARAMETER_TYPE));
    // The record's own refusal reaches the data store as a callback error
    // with the record's diagnostic.
    EXPECT_EQ("IllegalDescConciseType", SourceOutcome([&]() { source.SetSQLType(SQL_C_SLONG); }));
    EXPECT_EQ(SQL_VARCHAR, ReadRecordField<SQLSMALLINT>(*m_record, SQL_DESC_CONCISE_TYPE));

    AutoPtr<Vireo::Support::SqlTypeMetadata> metadata(
        m_rurConnection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(SQL_WCHAR, false,
                                                                                Vireo::Support::ZUZ_BUFFER_OWNED));
    // Remembered before the AutoPtr is handed over, so the address can be compared afterwards. The
    // record must hold this very object, and its concise type must follow the new metadata from
    // VARCHAR to SQL_WCHAR.
    Vireo::Support::SqlTypeMetadata* raw = metadata.Get();
    source.SetMetadata(metadata);
    EXPECT_EQ(raw, &m_record->GetMetadata());
    EXPECT_EQ(SQL_WCHAR, ReadRecordField<SQLSMALLINT>(*m_record, SQL_DESC_CONCISE_TYPE));
}

// Runs a matrix of operations against the four kinds. An empty key means the call is served.
// Auto-populate accepts the standard setters and refuses to hand out values, while the other three
// refuse the setters; the input and output sides differ in the direction of data they serve.
TEST_F(ParamSourceTest, EachKindServesOrRefusesEachOperation)
{
    // Every kind over its own record of an INTEGER input/output parameter.
    auto autoRecord = NewRecord();
    auto inputRecord = NewRecord();
    auto outputRecord = NewRecord();
    auto pushRecord = NewRecord();
    for (ImplParamDescriptorRecord* record : { autoRecord.get(), inputRecord.get(), outputRecord.get(), pushRecord.get() })
    {
        WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, SQL_INTEGER);
    }
    AutoPopulateParamSource autoSource(*autoRecord);
    ExecuteParamSource inputSource(*inputRecord, true, false);
    ExecuteParamSource outputSource(*outputRecord, false, false);
    PushParamSource pushSource(*pushRecord);
    // This order is shared by m_keys in the rows and by kinds below. The loop index joins the
    // three, so a new kind has to be added at the same position in each.
    IParameterSource* sources[] = { &autoSource, &inputSource, &outputSource, &pushSource };

    struct Row
    {
        const char* m_name;
        std::function<void(IParameterSource&)> m_call;
        // For auto-populate, input, output and push sources.
        const char* m_keys[4];
    };
    const char* const CANNOT_SET = "CannotSetParmSrcAttrDuringPushData";
    const char* const POPULATE = "CannotQueryParmSrcDuringPopulate";
    // The metadata of standard types has no custom fields: the record's
    // refusal, as a callback error when the data store writes one.
    const char* const NO_CUSTOM_FIELDS = "InvalidOperation";
    // Reading reaches the caller as a plain ErrorException, so SourceOutcome adds its prefix,
    // whereas writing the same field wraps the refusal in a callback error.
    const char* const NO_CUSTOM_FIELDS_READ = "not a callback error: InvalidOperation";
    vireo_uint32 length = 0;
    // The sources are kept across the rows, so effects of an earlier row remain: the auto-populate
    // record is a BIGINT from the first row on. No row fills in a value; the input rows test
    // permission, not content.
    const Row rows[] = {
        { "set type", [](IParameterSource& s) { s.SetSQLType(SQL_BIGINT); }, { "", CANNOT_SET, CANNOT_SET, CANNOT_SET } },
        { "set length", [](IParameterSource& s) { s.SetLength(4); }, { "", CANNOT_SET, CANNOT_SET, CANNOT_SET } },
        { "set name", [](IParameterSource& s) { s.SetName(vireo_wstring(L"x")); },
          { "", CANNOT_SET, CANNOT_SET, CANNOT_SET } },
        { "set nullable", [](IParameterSource& s) { s.SetNullable(Vireo::RUR::RUR_NULLABLE); },
          { "", CANNOT_SET, CANNOT_SET, CANNOT_SET } },
        { "set custom field",
          [](IParameterSource& s) {
              s.SetCustomField(20000, AutoPtr<Vireo::Support::AttributeData>(
                                          Vireo::Support::AttributeData::MakeNewInt32AttributeData(1)));
          },
          { NO_CUSTOM_FIELDS, CANNOT_SET, CANNOT_SET, CANNOT_SET } },
        { "custom field", [](IParameterSource& s) { s.GetCustomField(20000); },
          { POPULATE, NO_CUSTOM_FIELDS_READ, NO_CUSTOM_FIELDS_READ, NO_CUSTOM_FIELDS_READ } },
        { "output value", [](IParameterSource& s) { s.GetSqlDataForOutput(); },
          { POPULATE, "WriteToInputParam", "", CANNOT_SET } },
        { "pushed", [](IParameterSource& s) { s.IsPushedValue(); },
          { "PushValueStatusUnknown", "", "", "PushValueStatusUnknown" } },
        { "null", [](IParameterSource& s) { s.IsNull(); }, { POPULATE, "", "", "" } },
        { "default", [](IParameterSource& s) { s.IsInputDefaultValue(); }, { POPULATE, "", "", "" } },
        { "input bytes", [&](IParameterSource& s) { s.GetInputData(length); },
          { POPULATE, "", "CannotReadFromOutputParam", "" } },
        { "input value", [](IParameterSource& s) { s.GetInputSqlData(); },
          { POPULATE, "", "CannotReadFromOutputParam", "" } },
    };
    const char* const kinds[] = { "auto-populate", "input", "output", "push" };
    for (const Row& row : rows)
    {
        for (int kind = 0; kind < 4; ++kind)
        {
            SCOPED_TRACE(std::string(row.m_name) + " on " + kinds[kind]);
            EXPECT_EQ(row.m_keys[kind], SourceOutcome([&]() { row.m_call(*sources[kind]); }));
        }
    }
    // The "output value" row asked for this source's buffer, and the source has kept note of it.
    EXPECT_TRUE(outputSource.WasSqlDataForOutputRequested());
}

TEST_F(ParamSourceTest, InputValuesAreReadAccordingToTheirState)
{
    // Both sources refer to the same record, yet the default and pushed marks belong to the
    // source: input is still marked when push is cleared and read.
    ExecuteParamSource input(*m_record, true, false);
    PushParamSource push(*m_record);

    // A new execution value is NULL: no bytes, the length left alone.
    vireo_uint32 length = 77;
    EXPECT_TRUE(input.IsNull());
    EXPECT_EQ(nullptr, input.GetInputData(length));
    EXPECT_EQ(77u, length);

    // The value must be marked as not NULL, and then 42 is written straight into the INTEGER
    // buffer of 4 bytes, which is the length reported.
    input.GetSqlData().SetNull(false);
    *static_cast<vireo_int32*>(input.GetSqlData().GetBuffer()) = 42;
    const void* bytes = input.GetInputData(length);
    ASSERT_NE(nullptr, bytes);
    EXPECT_EQ(4u, length);
    EXPECT_EQ(42, *static_cast<const vireo_int32*>(bytes));

    input.SetInputDefaultValue(true);
    // The source is an input as well, so writing would be refused in either case; the default mark
    // takes precedence and decides the error. Without it, further down, the same call yields
    // WriteToInputParamException.
    EXPECT_EQ("WriteToDefaultParam", SourceOutcome([&]() { input.GetSqlDataForOutput(); }));
    // Both marks are now set, and for reading the pushed mark wins: the error names the pushed
    // parameter, not the default one.
    input.SetPushedValue(true);
    EXPECT_EQ("CannotReadFromPushedParam", SourceOutcome([&]() { input.GetInputData(length); }));
    EXPECT_EQ("CannotReadFromPushedParam", SourceOutcome([&]() { input.GetInputSqlData(); }));
    EXPECT_TRUE(input.IsPushedValue());

    push.SetInputDefaultValue(true);
    EXPECT_EQ("CannotReadFromDefaultParam", SourceOutcome([&]() { push.GetInputData(length); }));
    EXPECT_EQ("CannotReadFromDefaultParam", SourceOutcome([&]() { push.GetInputSqlData(); }));
    push.SetInputDefaultValue(false);
    EXPECT_EQ(&push.GetSqlData(), push.GetInputSqlData());

    // The exception classes the data store may tell apart.
    EXPECT_THROW(push.IsPushedValue(), Vireo::RUR::BadStateException);
    // The pushed mark from above stays set, which is why reading the bytes still throws once the
    // default mark is gone.
    input.SetInputDefaultValue(false);
    EXPECT_THROW(input.GetSqlDataForOutput(), Vireo::RUR::WriteToInputParamException);
    EXPECT_THROW(input.GetInputData(length), Vireo::RUR::NoDataInputParamException);
    ExecuteParamSource output(*m_record, false, false);
    EXPECT_THROW(output.GetInputSqlData(), Vireo::RUR::ReadFromOutputParamException);
    input.SetInputDefaultValue(true);
    EXPECT_THROW(input.GetSqlDataForOutput(), Vireo::RUR::WriteToDefaultParamException);
}

// Building a source takes over the record's binding-changed flag and normally clears it. The
// exception is the input side of an input/output parameter, which leaves it set so that an output
// side built afterwards can see it as well.
TEST_F(ParamSourceTest, EachKindCapturesAndClearsTheBindingChangedFlag)
{
    struct Row
    {
        const char* m_name;
        SQLSMALLINT m_parameterType;
        std::function<IParameterSource*(ImplParamDescriptorRecord&)> m_make;
        bool m_recordFlagAfter;
    };
    const Row rows[] = {
        { "auto-populate", SQL_PARAM_INPUT,
          [](ImplParamDescriptorRecord& r) { return new AutoPopulateParamSource(r); }, false },
        { "input of an input", SQL_PARAM_INPUT,
          [](ImplParamDescriptorRecord& r) { return new ExecuteParamSource(r, true, false); }, false },
        { "input of an input/output", SQL_PARAM_INPUT_OUTPUT,
          [](ImplParamDescriptorRecord& r) { return new ExecuteParamSource(r, true, false); }, true },
        { "output of an input/output", SQL_PARAM_INPUT_OUTPUT,
          [](ImplParamDescriptorRecord& r) { return new ExecuteParamSource(r, false, false); }, false },
        { "output of an output", SQL_PARAM_OUTPUT,
          [](ImplParamDescriptorRecord& r) { return new ExecuteParamSource(r, false, false); }, false },
        { "push", SQL_PARAM_INPUT, [](ImplParamDescriptorRecord& r) { return new PushParamSource(r); }, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        auto record = NewRecord();
        WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, SQL_INTEGER);
        WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_PARAMETER_TYPE, row.m_parameterType);
        std::unique_ptr<IParameterSource> source(row.m_make(*record));
        EXPECT_TRUE(source->HasBindingChanged());
        EXPECT_EQ(row.m_recordFlagAfter, record->HasBindingChanged());
        // A second source sees what the first left behind: true for the input side of an
        // input/output parameter, false in the other rows, although nothing was written to the
        // record in between.
        std::unique_ptr<IParameterSource> later(row.m_make(*record));
        EXPECT_EQ(row.m_recordFlagAfter, later->HasBindingChanged());
    }
}

TEST_F(ParamSourceTest, BothSidesOfAnInputOutputParameterSeeTheChangeOnce)
{
    WriteRecordField<SQLSMALLINT>(*m_record, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_INPUT_OUTPUT);
    ExecuteParamSource input(*m_record, true, false);
    // The output side works on its own copy, as the output parameter set
    // builds it.
    ExecuteParamSource output(*m_record, false, true);
    // Input comes first and leaves the record's flag set; output then captures and clears it.
    // Built the other way round, input would find it already cleared.
    EXPECT_TRUE(input.HasBindingChanged());
    EXPECT_TRUE(output.HasBindingChanged());
    // Cleared on the shared record although the output side keeps a copy, so sources built later
    // do not see the same change again.
    EXPECT_FALSE(m_record->HasBindingChanged());
    EXPECT_NE(m_record.get(), &output.GetIpdRecord());
    EXPECT_EQ(m_record.get(), &input.GetIpdRecord());
}

TEST_F(ParamSourceTest, ASourceOwningACopyOfItsRecordCannotBeCopied)
{
    ExecuteParamSource shared(*m_record, true, false);
    // Without a clone, copying just repeats the reference to the fixture's record, as the equal
    // addresses show.
    ExecuteParamSource sharedCopy(shared);
    EXPECT_EQ(&shared.GetIpdRecord(), &sharedCopy.GetIpdRecord());

    ExecuteParamSource owning(*m_record, false, true);
    try
    {
        // The clone has a single owner, so the copy constructor throws rather than share or
        // duplicate it. Reaching the next line means that a copy was made.
        ExecuteParamSource copy(owning);
        ADD_FAILURE() << "copied";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("Vireo::ODBC::ImplParamSource::ImplParamSource(const ImplParamSource&): Cannot copy an "
                     "ImplParamSource with a cloned IPD record.",
                     e.what());
    }
}
