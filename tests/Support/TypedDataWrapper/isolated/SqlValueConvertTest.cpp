/*
 * Tests how SqlData and SqlCData pass a conversion to the converter factory installed for the
 * process, and what becomes of the converter and its result. A fake factory supplies converters
 * that copy one 32-bit integer and then answer as a shared static Script tells them. The tests run
 * both directions and read the outcome from the script's deletion count and from a recording
 * listener. An instance must be installed before the code that looks it up runs, and the fixture
 * removes the instances after each test.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "../MetadataTestHelpers.h"
#include "../RecordingWarningListener.h"
#include "../ValueErrorCapture.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataPool.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"

using namespace Vireo::Support;
using TypedDataTestFakes::RecordingWarningListener;
using TypedDataTestHelpers::ErrorOf;

namespace
{
    // What the fake converters report; each instance counts its deletions.
    struct Script
    {
        // Cloned for each conversion, so the caller gets an object of its own and this pointer can
        // serve several calls. Null means the converter has nothing to report.
        const ConversionResult* m_result = nullptr;
        // Looked at by the C-to-SQL fake only; the SQL-to-C fake ignores it.
        bool m_throw = false;
        int m_converted = 0;
        // Not reset within a test, so the expected values are running totals.
        int m_deleted = 0;
    };

    class FakeCToSql : public ICToSqlConverter
    {
    public:
        explicit FakeCToSql(Script& io_script) : m_script(io_script) {}
        // Counted through the reference, so the number outlives the converter and shows that it
        // was destroyed, even when Convert has thrown.
        ~FakeCToSql() override { ++m_script.m_deleted; }

        ConversionResult* Convert(SqlCData& io_source, SqlData& io_target) override
        {
            ++m_script.m_converted;
            if (m_script.m_throw)
            {
                throw std::runtime_error("converter failed");
            }
            *static_cast<vireo_int32*>(io_target.GetBuffer()) =
                *static_cast<vireo_int32*>(io_source.GetBuffer());
            return (nullptr == m_script.m_result) ? nullptr : m_script.m_result->Clone();
        }

    private:
        Script& m_script;
    };

    class FakeSqlToC : public ISqlToCConverter
    {
    public:
        explicit FakeSqlToC(Script& io_script) : m_script(io_script) {}
        ~FakeSqlToC() override { ++m_script.m_deleted; }

        ConversionResult* Convert(SqlData& io_source, SqlCData& io_target) override
        {
            ++m_script.m_converted;
            *static_cast<vireo_int32*>(io_target.GetBuffer()) =
                *static_cast<vireo_int32*>(io_source.GetBuffer());
            return (nullptr == m_script.m_result) ? nullptr : m_script.m_result->Clone();
        }

    private:
        Script& m_script;
    };

    // Takes every pair with an integer on both sides.
    class FakeConverterFactory : public SqlConverterFactory
    {
    public:
        // Static, so a test can set it without a pointer to the installed factory, and converters
        // made at any time see the same script.
        static Script s_script;

    protected:
        AutoPtr<ISqlToCConverter> CreateNewCustomSqlToCConverter(const SqlData& in_source,
                                                                 const SqlCData&,
                                                                 IWarningListener*) override
        {
            // Only the SQL side's type decides. An empty pointer means there is no converter for
            // the pair, which ends in the not-supported error that the GUID case expects.
            return (ZUZ_SQL_SINTEGER == in_source.GetMetadata()->GetZUZType())
                       ? AutoPtr<ISqlToCConverter>(new FakeSqlToC(s_script))
                       : AutoPtr<ISqlToCConverter>();
        }

        AutoPtr<ICToSqlConverter> CreateNewCustomCToSqlConverter(const SqlCData&,
                                                                 const SqlData& in_target,
                                                                 IWarningListener*) override
        {
            return (ZUZ_SQL_SINTEGER == in_target.GetMetadata()->GetZUZType())
                       ? AutoPtr<ICToSqlConverter>(new FakeCToSql(s_script))
                       : AutoPtr<ICToSqlConverter>();
        }
    };

    Script FakeConverterFactory::s_script;

    // The process-wide instance of T removed, as before any start-up.
    template <typename T>
    void Uninstall()
    {
        // Deleting null does nothing, so this also works for a type the test never installed.
        // Clearing the pointer keeps a later lookup from finding a deleted object.
        delete SingletonWrapperT<T>::s_instance;
        SingletonWrapperT<T>::s_instance = nullptr;
    }

    // Each test starts with none of the instances its tests install, in
    // whatever order they run.
    class SqlValueConvertTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        void SetUp() override
        {
            // The script is static and would otherwise carry its settings and counts over into the
            // next test.
            FakeConverterFactory::s_script = Script();
        }

        // GoogleTest calls this after a failed ASSERT too, so a test that stops early leaves no
        // instance behind.
        void TearDown() override
        {
            Uninstall<SqlConverterFactory>();
            Uninstall<SqlCTypeMetadataFactory>();
            Uninstall<SqlCDataTypeUtilities>();
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlDataFactory m_dataFactory;
    };
}

TEST_F(SqlValueConvertTest, WithoutAnInstalledFactoryTheAssertionFires)
{
    // Has utilities of its own, so building the buffer needs no installed instance and the errors
    // below come from the conversion itself.
    SqlCTypeMetadataFactory cFactory(&m_cUtilities);
    const std::unique_ptr<SqlTypeMetadata> metadata = Create(SQL_INTEGER);
    AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
    SqlCData buffer(cFactory, SQL_C_LONG);
    RecordingWarningListener listener;
    EXPECT_NE(std::string::npos, ErrorOf([&] { value->Convert(buffer, &listener); }).find("s_instance"));
    EXPECT_NE(std::string::npos, ErrorOf([&] { buffer.Convert(*value, &listener); }).find("s_instance"));

    // The pool and a factory without utilities of its own need theirs too.
    EXPECT_NE(std::string::npos, ErrorOf([] { SqlCDataPool pool; }).find("s_instance"));
    SqlCTypeMetadataFactory bare;
    EXPECT_NE(std::string::npos,
              ErrorOf([&] { bare.ShouldCallCreateNewCustomSqlCTypeMetadata(1); }).find("s_instance"));
    SingletonWrapperT<SqlCDataTypeUtilities>::SetInstance(new SqlCDataTypeUtilities());
    EXPECT_FALSE(bare.ShouldCallCreateNewCustomSqlCTypeMetadata(1));
    // This factory has no utilities of its own either and depends on the ones installed just
    // before.
    SingletonWrapperT<SqlCTypeMetadataFactory>::SetInstance(new SqlCTypeMetadataFactory());
    SqlCDataPool pool;
    AutoPtr<SqlCData> entry = pool.Get(SQL_C_LONG);
    // The pool was given no factory, so its entries must refer to the installed one; the addresses
    // are compared.
    EXPECT_EQ(SingletonWrapperT<SqlCTypeMetadataFactory>::GetInstance(), &entry->GetFactory());
    pool.Release(entry);
}

TEST_F(SqlValueConvertTest, ConversionsRouteThroughTheInstalledFactory)
{
    // The singleton holds the raw pointer from here on, and TearDown deletes it.
    SingletonWrapperT<SqlConverterFactory>::SetInstance(new FakeConverterFactory());
    Script& script = FakeConverterFactory::s_script;
    SqlCTypeMetadataFactory cFactory(&m_cUtilities);
    const std::unique_ptr<SqlTypeMetadata> metadata = Create(SQL_INTEGER);
    AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
    SqlCData buffer(cFactory, SQL_C_LONG);
    vireo_int32 number = 42;
    // The buffer works directly on number, so a later conversion into the buffer shows up in this
    // variable.
    buffer.SetBuffer(&number);
    RecordingWarningListener listener;

    // Convert is called on the target and takes the source, so 42 goes from the C buffer into the
    // SQL value. The converter is already deleted when the call returns.
    value->Convert(buffer, &listener);
    EXPECT_EQ(42, *static_cast<vireo_int32*>(value->GetBuffer()));
    EXPECT_EQ(1, script.m_deleted);
    EXPECT_TRUE(listener.m_records.empty());

    // A warning is posted for row 0, column 0; an error is thrown.
    script.m_result = ConversionResult::MAKE_STRING_TRUNCATION();
    *static_cast<vireo_int32*>(value->GetBuffer()) = 7;
    // The other direction: 7 goes from the SQL value into number. Truncation is only a warning, so
    // the call returns normally with the data written.
    buffer.Convert(*value, &listener);
    EXPECT_EQ(7, number);
    ASSERT_EQ(1u, listener.m_records.size());
    EXPECT_EQ("PostWarning", listener.m_records[0].m_call);
    EXPECT_EQ(0, listener.m_records[0].m_row);
    EXPECT_EQ(0, listener.m_records[0].m_column);
    EXPECT_EQ(2, script.m_deleted);

    script.m_result = ConversionResult::MAKE_INVALID_DATA();
    // An error result becomes an exception in both directions. Each call still deletes its
    // converter, which takes the total from 2 to 4, and the listener gets no new record.
    EXPECT_THROW(value->Convert(buffer, &listener), ErrorException);
    EXPECT_THROW(buffer.Convert(*value, &listener), ErrorException);
    EXPECT_EQ(4, script.m_deleted);
    EXPECT_EQ(1u, listener.m_records.size());

    // The fake throws before it clones a result, so there is nothing to check afterwards; the
    // converter must be deleted all the same, which makes 5.
    script.m_throw = true;
    EXPECT_THROW(value->Convert(buffer, &listener), std::runtime_error);
    EXPECT_EQ(5, script.m_deleted);

    // A pair no converter takes is refused with both type names.
    const std::unique_ptr<SqlTypeMetadata> text = Create(SQL_GUID);
    AutoPtr<SqlData> textValue = m_dataFactory.CreateNewSqlData(*text);
    // The type in the compared text is the source's: the C buffer here, the GUID value in the next
    // call. The buffer was created as SQL_C_LONG but is reported as SQL_C_SLONG.
    EXPECT_EQ("DataConvAlgorithmNotSupported|SQL_C_SLONG",
              ErrorOf([&] { textValue->Convert(buffer, &listener); }));
    EXPECT_EQ("DataConvAlgorithmNotSupported|SQL_GUID",
              ErrorOf([&] { buffer.Convert(*textValue, &listener); }));
    // The script is still set to throw, so an error that names in_listener shows that the listener
    // is checked before the converter runs.
    EXPECT_NE(std::string::npos, ErrorOf([&] { value->Convert(buffer, nullptr); }).find("in_listener"));

    // Both pointers are null here and the listener is the one named, so it is checked first.
    EXPECT_NE(std::string::npos,
              ErrorOf([&] {
                  ConversionUtilities::CheckConversionResultUnsafe(nullptr, nullptr, 0, 0);
              }).find("in_warningListener"));
    EXPECT_NE(std::string::npos,
              ErrorOf([&] {
                  ConversionUtilities::CheckConversionResultUnsafe(&listener, nullptr, 0, 0);
              }).find("in_conversionResult"));
    // The column comes before the row in the arguments: -1 is recorded as the column and 5 as the
    // row.
    ConversionUtilities::CheckConversionResultUnsafe(
        &listener, ConversionResult::MAKE_STRING_TRUNCATION(), -1, 5);
    ASSERT_EQ(2u, listener.m_records.size());
    EXPECT_EQ(-1, listener.m_records[1].m_column);
    EXPECT_EQ(5, listener.m_records[1].m_row);
}
