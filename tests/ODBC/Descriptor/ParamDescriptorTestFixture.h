/*
 * Builds an implementation parameter descriptor for each test and reads and writes its fields by
 * C++ type. SetUp runs the shared fixture first, then sets the ODBC version, then creates the
 * descriptor; TearDown releases the descriptor before the shared fixture. Tests either go through
 * the descriptor with Read and look at its first diagnostic, or work on a separate record from
 * NewRecord with ReadRecordField and WriteRecordField, which bypass the descriptor.
 */
#ifndef VIREO_TESTS_ODBC_PARAMDESCRIPTORTESTFIXTURE_H
#define VIREO_TESTS_ODBC_PARAMDESCRIPTORTESTFIXTURE_H

#include <cstdint>
#include <memory>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Descriptor/DescriptorTestFixture.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "RUR/IConnection.h"
#include "RUR/IEnvironment.h"
#include "RUR/RUREnvPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"

namespace ParamDescriptorTestFixture
{
    inline SQLPOINTER AsParamValue(intptr_t in_value)
    {
        return reinterpret_cast<SQLPOINTER>(in_value);
    }

    // The message key an error carries (empty for one without).
    inline std::string KeyOfError(const Vireo::Support::ErrorException& in_error)
    {
        const Vireo::Support::vireo_wstring key = in_error.GetMessageKeyOrText();
        return key.GetAsUTF8();
    }

    // A statement's implementation parameter descriptor over the shared
    // connection double, with helpers to read fields and diagnostics.
    class ParamDescriptorTest : public DescriptorTestFixture::DescriptorTest
    {
    protected:
        void SetUp() override
        {
            DescriptorTest::SetUp();
            // Needs the connection and statement from the base SetUp, and comes before the
            // descriptor is built so that it starts out under ODBC 3.
            SetOdbcVersion(SQL_OV_ODBC3);
            m_ipd.reset(new Vireo::ODBC::ImplParamDescriptor(&m_messages, nullptr, *m_statement));
        }

        void TearDown() override
        {
            m_ipd.reset();
            DescriptorTest::TearDown();
        }

        // Keeps the version in step in two places, the connection's environment and the statement
        // double. Changing just one would let code that asks the other see a different version.
        void SetOdbcVersion(vireo_int32 in_version)
        {
            m_rurConnection->GetParentEnvironment()->SetProperty(
                Vireo::RUR::RUR_ENV_ODBC_VERSION,
                Vireo::Support::AttributeData::MakeNewInt32AttributeData(in_version));
            m_statement->m_odbcVersion = static_cast<vireo_uint32>(in_version);
        }

        std::unique_ptr<Vireo::ODBC::ImplParamDescriptorRecord> NewRecord(vireo_uint16 in_number = 1)
        {
            return std::unique_ptr<Vireo::ODBC::ImplParamDescriptorRecord>(
                new Vireo::ODBC::ImplParamDescriptorRecord(m_rurConnection, in_number));
        }

        template <typename T>
        static T ReadRecordField(const Vireo::ODBC::ImplParamDescriptorRecord& in_record, SQLSMALLINT in_field)
        {
            // Starts from zero, so a field that is left unwritten reads as 0. T has to match the
            // field's width, since its size is passed as the buffer length.
            T value = T();
            in_record.GetField(nullptr, in_field, &value, static_cast<SQLINTEGER>(sizeof(T)), nullptr, false);
            return value;
        }

        template <typename T>
        static void WriteRecordField(Vireo::ODBC::ImplParamDescriptorRecord& io_record, SQLSMALLINT in_field,
                                     T in_value)
        {
            // The value goes in by address here, unlike SQLSetDescFieldW, which takes integers in
            // the pointer argument itself.
            io_record.SetField(in_field, &in_value, static_cast<SQLINTEGER>(sizeof(T)));
        }

        template <typename T>
        SQLRETURN Read(SQLSMALLINT in_rec, SQLSMALLINT in_field, T& out_value)
        {
            return m_ipd->SQLGetDescFieldW(in_rec, in_field, &out_value, sizeof(T), nullptr);
        }

        std::string State()
        {
            return DescriptorTestFixture::FirstDiagnostic(m_ipd->GetDiagManager()).m_sqlState;
        }

        // Whether the first diagnostic names the key.
        bool HasKey(const std::string& in_key)
        {
            return std::string::npos !=
                   DescriptorTestFixture::FirstDiagnostic(m_ipd->GetDiagManager()).m_message.find(in_key);
        }

        std::unique_ptr<Vireo::ODBC::ImplParamDescriptor> m_ipd;
    };
}

#endif
