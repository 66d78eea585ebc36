/*
 * Supplies what the diagnostics tests need to run a real DiagManager without a driver, a catalogue
 * of messages or a driver manager around it. A test sets up Utf16Platform first, then a
 * RenderingMessageSource and a TestDiagManager built on it; results reach the manager as
 * FakeResult objects. The read helpers go through the manager's public ODBC calls and decode its
 * UTF-16LE output to UTF-8 strings. They rely on the encoding that Utf16Platform sets for the
 * whole process, so it must be alive during every read.
 */
#ifndef VIREO_TESTS_DIAGTESTDOUBLES_H
#define VIREO_TESTS_DIAGTESTDOUBLES_H

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/DiagManager.h"
#include "RUR/IResult.h"
#include "Support/IMessageSource.h"
#include "Support/Platform.h"
#include "Support/vireo_wstring.h"

namespace DiagTestDoubles
{
    using Vireo::Support::vireo_wstring;

    // Renders "<locale>:<key>(<p1>,<p2>)" with the native code chosen for the
    // key, and answers -1 with "No message <key>" for a key it does not know.
    // Counts its lookups per key.
    class RenderingMessageSource : public Vireo::Support::IMessageSource
    {
    public:
        using Vireo::Support::IMessageSource::LoadMessage;

        RenderingMessageSource()
        {
            m_nativeCodes = { { "GenErr", 11 },          { "Warn", 12 },
                              { "StrRightTruncWarn", 13 }, { "CancelTreatedAsCloseWarn", 14 },
                              { "NullIndPtrNotSupplied", 15 }, { "InvalidAttrVal", 16 },
                              { "InvalidDiagIdent", 17 } };
        }

        // The component id plays no part; the key alone decides. The -1 for an unknown key doubles
        // as the marker LoadMessage tests, so no known key may be given -1 as its code.
        vireo_int32 GetNativeErrorCode(const vireo_wstring& in_msgKey, vireo_int32) override
        {
            const auto found = m_nativeCodes.find(in_msgKey.GetAsUTF8());
            return (m_nativeCodes.end() == found) ? -1 : found->second;
        }

        // Forwards with an empty parameter list, so a lookup is counted once and the text keeps
        // its parentheses, as in "en-US:Warn()".
        void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                         vireo_int32 in_componentId, vireo_wstring& out_message,
                         vireo_int32& out_nativeErrorCode) override
        {
            LoadMessage(in_locale, in_msgKey, in_componentId, std::vector<vireo_wstring>(),
                        out_message, out_nativeErrorCode);
        }

        void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                         vireo_int32 in_componentId,
                         const std::vector<vireo_wstring>& in_msgParams,
                         vireo_wstring& out_message, vireo_int32& out_nativeErrorCode) override
        {
            const std::string key = in_msgKey.GetAsUTF8();
            // Counted before the key is checked, so lookups of unknown keys are counted too. A key
            // seen for the first time starts from 0.
            ++m_loads[key];
            out_nativeErrorCode = GetNativeErrorCode(in_msgKey, in_componentId);
            if (-1 == out_nativeErrorCode)
            {
                out_message = vireo_wstring("No message " + key);
                return;
            }
            // For the locale en-US, the key InvalidDiagIdent and the parameter 1 this builds
            // "en-US:InvalidDiagIdent(1)". Locale, key and parameters all show in the text, so a
            // test can tell from a message which of them was used.
            std::string text = in_locale + ":" + key + "(";
            for (std::size_t i = 0; i < in_msgParams.size(); ++i)
            {
                text += (0 == i ? "" : ",") + in_msgParams[i].GetAsUTF8();
            }
            out_message = vireo_wstring(text + ")");
        }

        // Public, so a test can add a key or change a code before it posts.
        std::map<std::string, vireo_int32> m_nativeCodes;
        std::map<std::string, int> m_loads;
    };

    // A result with a chosen row count, result type and statement kind.
    class FakeResult : public Vireo::RUR::IResult
    {
    public:
        using Vireo::RUR::IResult::GetRowCount;

        // The type is a plain int so that a test can pass a value outside the enumeration. The
        // statement kind is kept by reference and must outlive the result.
        FakeResult(int in_resultType, bool in_hasCount, vireo_uint64 in_count,
                   const Vireo::RUR::ExecutedSQLInfo& in_info) :
            m_resultType(in_resultType),
            m_hasCount(in_hasCount),
            m_count(in_count),
            m_info(in_info)
        {
        }

        // Fetches nothing. The members for cursors, columns and fetching are inert; only the type,
        // the count and the statement kind carry test data.
        vireo_uint32 BulkFetch(vireo_uint32,
                               const std::vector<Vireo::RUR::IBulkProcessor*>&) override
        {
            return 0;
        }
        void CloseCursor() override {}
        void SetDataNeeded(vireo_uint16, bool) override {}
        bool GetDataNeeded(vireo_uint16) override { return false; }
        void MarkCell(vireo_uint16) override {}
        // The cast does not check the value, so a 2 given to the constructor reaches the manager
        // unchanged.
        Vireo::RUR::ResultType GetResultType() override
        {
            return static_cast<Vireo::RUR::ResultType>(m_resultType);
        }
        bool HasRowCount() override { return m_hasCount; }
        bool GetRowCount(vireo_uint64& out_rowCount) override
        {
            // Written even when the answer is false, so the caller has to go by the return value
            // and not by the number.
            out_rowCount = m_count;
            return m_hasCount;
        }
        Vireo::RUR::IColumns* GetSelectColumns() override { return nullptr; }
        bool IsBulkFetchSupported(std::set<vireo_uint32>&) override { return false; }
        void SetCursorType(Vireo::RUR::RURCursorType) override {}
        void SetFetchRowsetSize(vireo_uint32) override {}
        bool Move(Vireo::RUR::RURDirection, vireo_int32) override { return false; }
        const Vireo::RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override
        {
            return m_info;
        }

    private:
        const int m_resultType;
        const bool m_hasCount;
        const vireo_uint64 m_count;
        const Vireo::RUR::ExecutedSQLInfo& m_info;
    };

    // A manager whose driver-manager answers the test chooses: a unit-test
    // process has no driver manager on its stack.
    class TestDiagManager : public Vireo::ODBC::DiagManager
    {
    public:
        explicit TestDiagManager(Vireo::Support::IMessageSource& in_source) :
            DiagManager(in_source, vireo_wstring(""), vireo_wstring(""))
        {
        }

        // On by default, so a test that expects more than 511 characters from SQLGetDiagRecW has
        // to switch it off first.
        bool m_needsWorkaround = true;
        std::string m_driverManagerName = "unixODBC";

    protected:
        bool NeedsDiagMessageTruncWorkaround() const override
        {
            return m_needsWorkaround;
        }

        // Returns a reference to the member, so a name changed by the test is also seen through a
        // reference obtained earlier.
        const std::string& GetDriverManagerName() const override
        {
            return m_driverManagerName;
        }
    };

    // The platform with UTF-16LE wide text for one test: the manager writes
    // every text through the process converter.
    class Utf16Platform
    {
    public:
        // The old encoding is saved in the initializer list, before the body replaces it. The new
        // one is set before the platform is initialized, so that initialization already finds
        // UTF-16LE.
        Utf16Platform() : m_saved(vireo_wstring::GetDriverManagerEncoding())
        {
            vireo_wstring::SetDriverManagerEncoding(Vireo::Support::ENC_UTF16_LE);
            Vireo::Support::Platform::InitializePlatform();
        }

        // Undoes the constructor in reverse order. The encoding belongs to the process, so leaving
        // it changed would affect the tests that run afterwards.
        ~Utf16Platform()
        {
            Vireo::Support::Platform::UninitializePlatform();
            vireo_wstring::SetDriverManagerEncoding(m_saved);
        }

    private:
        const Vireo::Support::EncodingType m_saved;
    };

    // One record as SQLGetDiagRecW returns it, texts decoded from UTF-16LE.
    struct ReadRecord
    {
        // The defaults describe a read that delivered nothing. A text length of -1 cannot be
        // mistaken for an empty message, whose length is 0.
        SQLRETURN m_result = SQL_ERROR;
        std::string m_sqlState;
        SQLINTEGER m_native = 0;
        std::string m_message;
        SQLSMALLINT m_textLength = -1;
    };

    // Stops at the first zero unit, so the text must be terminated. The converter takes a length
    // in bytes: "one" is 3 units and is passed as 6. Surrogate pairs are copied unit by unit and
    // decoded together.
    inline std::string FromUtf16(const char16_t* in_text)
    {
        std::u16string units;
        for (; 0 != *in_text; ++in_text)
        {
            units.push_back(*in_text);
        }
        return vireo_wstring(reinterpret_cast<const unsigned char*>(units.data()),
                             static_cast<vireo_int32>(units.size() * 2),
                             Vireo::Support::ENC_UTF16_LE)
            .GetAsUTF8();
    }

    // The buffer length counts characters, as SQLGetDiagRecW does, and must not be negative, since
    // it also sizes the local buffer.
    inline ReadRecord ReadRec(Vireo::ODBC::DiagManager& in_manager, SQLSMALLINT in_recNumber,
                              SQLSMALLINT in_bufferLength = 1024)
    {
        ReadRecord read;
        char16_t sqlState[6] = { 0 };
        // One unit more than the manager is told about, and all zero. The text is thus terminated
        // even with a length of 0 or when the call writes nothing, as for SQL_NO_DATA.
        std::vector<char16_t> message(static_cast<std::size_t>(in_bufferLength) + 1, 0);
        // The casts only satisfy the signature. The manager writes two-byte units here, even where
        // wchar_t has four bytes.
        read.m_result = in_manager.SQLGetDiagRecW(
            in_recNumber, reinterpret_cast<wchar_t*>(sqlState), &read.m_native,
            reinterpret_cast<wchar_t*>(message.data()), in_bufferLength, &read.m_textLength);
        read.m_sqlState = FromUtf16(sqlState);
        read.m_message = FromUtf16(message.data());
        return read;
    }

    // A string field read with SQLGetDiagFieldW.
    inline std::string GetStringOf(Vireo::ODBC::DiagManager& in_manager,
                                   SQLSMALLINT in_recNumber, SQLSMALLINT in_identifier)
    {
        // Zeroed, so a failed call yields an empty string. The call gets the size in bytes, 256,
        // which leaves room for 127 characters; a longer text would not return SQL_SUCCESS and
        // would fail the expectation.
        char16_t buffer[128] = { 0 };
        SQLSMALLINT length = 0;
        EXPECT_EQ(SQL_SUCCESS, in_manager.SQLGetDiagFieldW(in_recNumber, in_identifier, buffer,
                                                           sizeof(buffer), &length));
        return FromUtf16(buffer);
    }

    // An integer field read with SQLGetDiagFieldW.
    template <typename T>
    T GetValueOf(Vireo::ODBC::DiagManager& in_manager, SQLSMALLINT in_recNumber, SQLSMALLINT in_identifier)
    {
        // T must have exactly the width of the field, such as SQLLEN for the row counts and
        // SQLINTEGER for the number of records. The call passes a length of 0, so nothing stops it
        // from writing past a narrower variable.
        T value = 0;
        EXPECT_EQ(SQL_SUCCESS,
                  in_manager.SQLGetDiagFieldW(in_recNumber, in_identifier, &value, 0, nullptr));
        return value;
    }

    // The number of records is a header field, hence record number 0, and asking for it does not
    // change the area.
    inline SQLINTEGER CountOf(Vireo::ODBC::DiagManager& in_manager)
    {
        return GetValueOf<SQLINTEGER>(in_manager, 0, SQL_DIAG_NUMBER);
    }
}

#endif
